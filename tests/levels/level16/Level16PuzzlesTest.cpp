// Level 16's sequences, its door and its two mini-puzzles on its built art,
// hosted by the real shell: the keypad's and the two buttons' orders, the
// door that leads to the ring slide until it is solved and then opens once,
// the ring slide's moves, test and highlight, and the swap's selection.
#include <gtest/gtest.h>

#include <set>

#include "levels/level16/Level16Fixture.h"
#include "runtime/display/Find.h"

namespace qh::test {
namespace {

class Level16Puzzles : public Level16 {
protected:
  std::shared_ptr<rt::Clip> tile(int i) const { return clip("puzz61")->childAs<rt::Clip>("q" + std::to_string(i)); }
  std::vector<int> frames() const {
    std::vector<int> out;
    for (int i = 1; i <= 17; ++i) out.push_back(tile(i)->frame().n);
    return out;
  }
  static std::vector<int> startFrames() {
    const auto* s = std::get<const puzzles::SlideSetup*>(zova16::tables().setup.content->miniPuzzle(61)->setup);
    return {s->startFrames.begin() + 1, s->startFrames.end()};
  }
  // In "zoom61", led there by its door.
  void atRing() {
    resume("zoom7");
    h.step(150);
    ASSERT_EQ(label(), "zoom61");
  }
  // A tap on tile i and the move it makes, with its solved test.
  void move(int i) {
    tap(tile(i));
    h.step(620);
  }
  std::shared_ptr<rt::Clip> swapTile(int i) const { return clip("puzz62")->childAs<rt::Clip>("a" + std::to_string(i)); }
  void pressSwap(int i) {
    rt::PointerInput::press(h.stage(), origin(*swapTile(i)));
    rt::PointerInput::release(h.stage(), origin(*swapTile(i)));
  }
};

// --- the sequences --------------------------------------------------------------------------------

TEST_F(Level16Puzzles, EachSequencesBarFollowsItsOwnOrderAndAWrongPressStartsTheTryOver) {
  struct Case {
    const char* view;
    std::vector<int> presses, bar;  // loadMc1's frame after each press
  };
  const Case cases[] = {
      {"zoom3", {1, 2, 3}, {2, 4, 6}},
      {"zoom3", {1, 6}, {2, 1}},
      {"zoom3", {6, 7, 8, 9}, {1, 1, 1, 1}},
      {"zoom3", {2, 1}, {1, 2}},
      // The wrong third press is no first press of the next try.
      {"zoom3", {1, 2, 1, 2}, {2, 4, 1, 1}},
      {"zoom13", {1, 2, 1, 2, 1, 2}, {2, 4, 6, 8, 10, 1}},
      {"zoom13", {2, 2, 1}, {1, 1, 2}},
  };
  for (const Case& k : cases) {
    const SequenceKind& seq = kindOf<SequenceKind>(k.view);
    resume(k.view, {{std::string(seq.setup->prerequisite), 1}});
    std::vector<int> bar;
    for (int b : k.presses) pressButton(std::string(seq.setup->clip), b), bar.push_back(load());
    EXPECT_EQ(bar, k.bar) << k.view;
    EXPECT_EQ(field(std::string(seq.setup->progress)), 0) << k.view;
    leave();
  }
}

TEST_F(Level16Puzzles, TheSolvingPressLocksInputAndTheClipPlays300MsLaterOntoItsReward) {
  resume("zoom13", {{"puzzle12", 1}});
  for (int b : {1, 2, 1, 2, 1}) pressButton("zm13_mc", b);
  press(inClip("zm13_mc", "q1"));
  EXPECT_EQ(load(), 12);
  EXPECT_EQ(field("puzzle13"), 1);
  EXPECT_TRUE(locked());
  h.step(290);
  EXPECT_EQ(clip("zm13_mc")->frame().n, 1);
  h.step(20);
  EXPECT_GT(clip("zm13_mc")->frame().n, 1);
  h.step(1000);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(child("hint_btn")->shown());
  take(inClip("zm13_mc", "obj9"));
  EXPECT_EQ(field("puzzle13"), 2);
  EXPECT_EQ(strip(), std::vector<int>{9});
}

TEST_F(Level16Puzzles, EachButtonLightsForOneHundredMsAfterItsOwnPress) {
  resume("zoom3", {{"puzzlein1", 1}});
  auto lit = [&](int b) { return inClip("zm3_mc", "q" + std::to_string(b))->asClip()->frame().n == 2; };
  press(inClip("zm3_mc", "q1"));
  h.step(60);
  press(inClip("zm3_mc", "q2"));
  EXPECT_TRUE(lit(1) && lit(2));
  h.step(50);  // 110 ms after the first press, 50 after the second
  EXPECT_FALSE(lit(1));
  EXPECT_TRUE(lit(2));
  h.step(60);
  EXPECT_FALSE(lit(2));
}

TEST_F(Level16Puzzles, BeforeItsPrerequisiteASequenceIgnoresPressesAndHidesItsHint) {
  resume("zoom3");
  EXPECT_FALSE(child("hint_btn")->shown());
  pressButton("zm3_mc", 1);
  EXPECT_EQ(load(), 1);
  EXPECT_EQ(audio->playsOf("click"), 0);
  EXPECT_EQ(c->zm3_mc().state.mccount, 1);
}

TEST_F(Level16Puzzles, LeavingASequenceHalfwayStartsItsTryAgain) {
  resume("zoom3", {{"puzzlein1", 1}});
  EXPECT_TRUE(child("hint_btn")->shown());
  for (int b : {1, 2}) pressButton("zm3_mc", b);
  ASSERT_EQ(load(), 4);
  go("main2");
  go("zoom3");
  EXPECT_EQ(load(), 1);
  pressButton("zm3_mc", 3);
  EXPECT_EQ(load(), 1);
  pressButton("zm3_mc", 1);
  EXPECT_EQ(load(), 2);
}

// --- the door and the ring slide --------------------------------------------------------------------

TEST_F(Level16Puzzles, TheDoorLeadsToTheRingSlide100MsAfterEveryEntryWhileItIsUnsolved) {
  resume("main3");
  h.step(200);
  EXPECT_EQ(label(), "main3");
  EXPECT_EQ(clip("zm7_mc")->frame().n, 1) << "the room's copy stays shut";
  for (int entry = 1; entry <= 2; ++entry) {
    tap(child("zoom7"));
    h.tick();  // the door's first frame
    EXPECT_EQ(label(), "zoom7") << entry;
    EXPECT_TRUE(locked()) << entry;
    h.step(80);
    EXPECT_EQ(label(), "zoom7") << entry;
    EXPECT_TRUE(locked()) << entry;
    h.step(40);
    EXPECT_EQ(label(), "zoom61") << entry;
    h.tick();
    EXPECT_FALSE(locked()) << entry;
    tap(child("downbtn"));
    EXPECT_EQ(label(), "main3") << entry;
    h.step(200);
    EXPECT_EQ(label(), "main3") << entry;
    EXPECT_EQ(clip("zm7_mc")->frame().n, 1) << entry;
  }
}

// Solved by play or skipped, the puzzle returns to the door, which opens
// once; later entries show it open with item 5 until it is taken.
TEST_F(Level16Puzzles, BackFromTheSolveOrTheSkipTheDoorOpensOnceAndStaysOpen) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skip" : "solve");
    shell->tcoin = 100;
    atRing();
    if (skip) {
      buySkip();
      EXPECT_EQ(shell->tcoin, 50);
    } else {
      // The goal but for the first spoke's inner picture, in the centre.
      std::vector<int> near = {1, 9, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 1};
      for (int i = 1; i <= 17; ++i) tile(i)->jump(rt::FrameNo{near[static_cast<std::size_t>(i - 1)]}, rt::After::Stop);
      tap(tile(17));
      h.step(560);  // the move has ended; its test is due 100 ms after
      EXPECT_EQ(frames(), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9}));
      EXPECT_EQ(label(), "zoom61");
      h.step(100);
    }
    EXPECT_EQ(field("puzzle61"), 1);
    EXPECT_EQ(label(), "zoom7");
    h.step(1000);
    EXPECT_FALSE(locked());
    EXPECT_EQ(field("puzzle51"), 1);
    EXPECT_EQ(clip("zm7_mc")->frame().n, clip("zm7_mc")->frameCount());
    EXPECT_TRUE(armed(inClip("zm7_mc", "obj5")));
    go("main3");
    EXPECT_EQ(clip("zm7_mc")->frame().n, clip("zm7_mc")->frameCount());
    go("zoom7");
    h.step(200);
    EXPECT_EQ(label(), "zoom7");
    take(inClip("zm7_mc", "obj5"));
    EXPECT_EQ(field("puzzle7"), 1);
    go("main3");
    EXPECT_FALSE(child("zoom7")->shown());
    go("zoom7");
    EXPECT_FALSE(inClip("zm7_mc", "obj5")->shown());
    leave();
  }
}

// From the start only the eight inner tiles move, into the centre; once q2
// has moved, exactly q1, q4, q16 and the centre move into its place. A tap
// that moves nothing changes and locks nothing.
TEST_F(Level16Puzzles, OnlyATileBesideTheEmptyPlaceMovesAndTheMoveLocksInputForHalfASecond) {
  atRing();
  const std::vector<int> start = startFrames();
  for (bool afterQ2 : {false, true}) {
    const std::set<int> movers = afterQ2 ? std::set<int>{1, 4, 16, 17} : std::set<int>{2, 4, 6, 8, 10, 12, 14, 16};
    const int empty = afterQ2 ? 2 : 17;
    for (int k = 1; k <= 17; ++k) {
      if (k == 2 && afterQ2) continue;
      SCOPED_TRACE((afterQ2 ? "after q2, q" : "q") + std::to_string(k));
      tap(child("reset_btn"));
      if (afterQ2) move(2);
      const std::vector<int> before = frames();
      tap(tile(k));
      EXPECT_EQ(locked(), movers.contains(k));
      h.step(480);
      EXPECT_EQ(locked(), movers.contains(k));
      h.step(140);
      EXPECT_FALSE(locked());
      std::vector<int> after = before;
      if (movers.contains(k)) std::swap(after[static_cast<std::size_t>(k - 1)], after[static_cast<std::size_t>(empty - 1)]);
      EXPECT_EQ(frames(), after);
    }
  }
  tap(child("reset_btn"));
  EXPECT_EQ(frames(), start);
  EXPECT_EQ(label(), "zoom61");
  EXPECT_EQ(field("puzzle61"), 0);
}

TEST_F(Level16Puzzles, TheMovingTileGlowsYellowWithThePlatformsStrengthAndQuality) {
  EXPECT_EQ(zova16::tables().glow, glows::plain());
  atRing();
  tap(tile(6));
  ASSERT_EQ(tile(6)->effects().size(), 1u);
  const rt::GlowSpec yellow{0xFFFF00, 1, 20, 20, 2, 1, false, false};
  EXPECT_EQ(tile(6)->effects().front(), yellow);
  h.step(620);
  EXPECT_TRUE(tile(6)->effects().empty());
}

TEST_F(Level16Puzzles, ResetAndEveryNewEntryBringBackTheStartLayout) {
  atRing();
  move(2);
  move(1);
  ASSERT_NE(frames(), startFrames());
  tap(child("reset_btn"));
  EXPECT_EQ(frames(), startFrames());
  move(8);
  tap(child("downbtn"));
  tap(child("zoom7"));
  h.step(150);
  ASSERT_EQ(label(), "zoom61");
  EXPECT_EQ(frames(), startFrames());
}

// --- the swap ----------------------------------------------------------------------------------------

TEST_F(Level16Puzzles, TheSwapsSelectionGlowsWhiteAndAResetDropsIt) {
  resume("zoom62");
  pressSwap(6);
  ASSERT_EQ(swapTile(6)->effects().size(), 1u);
  EXPECT_EQ(swapTile(6)->effects().front(), glows::white());
  tap(child("reset_btn"));
  EXPECT_TRUE(swapTile(6)->effects().empty());
  // The next press begins a new selection: its neighbour is not exchanged.
  pressSwap(7);
  h.step(600);
  EXPECT_EQ(swapTile(6)->frame().n, 11);
  EXPECT_EQ(swapTile(7)->frame().n, 10);
  ASSERT_EQ(swapTile(7)->effects().size(), 1u);
}

}  // namespace
}  // namespace qh::test
