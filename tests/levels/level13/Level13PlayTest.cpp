// Level 13 played by the real shell on the built Zova13 movie, through the
// level's own controller: what the playthrough scenarios cannot see (input
// locks, glows, what an arrival does tick by tick) and the level's own
// turns (the door before the token puzzle, the two-stage panel, the close-up
// of item 3, the sequence's gate, the resumed ends).
#include <gtest/gtest.h>

#include "engine/HostedLevelFixture.h"
#include "levels/level13/zova13.h"
#include "runtime/display/Find.h"
#include "runtime/display/Input.h"

namespace qh {
namespace {

using rt::Value;

class Level13Play : public test::HostedLevel<zova13> {
protected:
  void SetUp() override {
    startOnMap(13, QH_LEVEL13_MOVIE, [] { return std::make_shared<zova13>(); });
  }

  rt::NodePtr node(std::string_view path) const { return rt::findPath(*c->gameMc, path); }
  std::shared_ptr<rt::Clip> clip(std::string_view path) const {
    return std::dynamic_pointer_cast<rt::Clip>(node(path));
  }
  // A tap on the node at `path`, and the frame tick after it, which runs the
  // scripts a scene's entry attached.
  void tap(std::string_view path) {
    rt::NodePtr n = node(path);
    ASSERT_TRUE(n) << path;
    HostedLevel::tap(n);
    h.tick();
  }
  // A tap on tile K of the swap puzzle, at its origin: its picture is a
  // masked part of a larger one.
  void tapTile(int k) {
    rt::NodePtr n = node("puzz62.a" + std::to_string(k));
    ASSERT_TRUE(n) << k;
    rt::PointerInput::press(h.stage(), origin(*n));
    rt::PointerInput::release(h.stage(), origin(*n));
    h.tick();
  }
  // Drags item F from its slot onto the child at `target` (and lets a frame
  // tick pass, unless `tick` is false).
  void drag(int item, std::string_view target, bool tick = true) {
    rt::NodePtr to = node(target);
    ASSERT_TRUE(to) << target;
    use(item, to);
    if (tick) h.tick();
  }
  // Plays a clip's animation to its end.
  void settle() { h.step(1000); }

  int frameOf(std::string_view path) const {
    auto k = clip(path);
    return k ? k->frame().n : 0;
  }
  bool shown(std::string_view path) const {
    rt::NodePtr n = node(path);
    return n && n->shown();
  }
  Value saved(const char* key) const {
    Value file = dir.decoded("Zova13.config");
    return file.isMap() ? file.map()->get(key) : Value();
  }
};

// --- the swap puzzle's glow, shared with the token puzzle ------------------------------

TEST_F(Level13Play, TheSwapShowsThePlainGlowUntilTheTokenPuzzleHasStartedInThisHosting) {
  rt::GlowSpec whiteInner = glows::plain();
  glows::makeWhiteInner(whiteInner);
  auto selectedGlow = [&] {
    tapTile(1);
    rt::GlowList g = node("puzz62.a1")->effects();
    tapTile(1);  // the second press drops the selection
    return g;
  };
  resume("zoom62");
  EXPECT_EQ(selectedGlow(), rt::GlowList{glows::plain()});

  c->gameMc->jump(std::string("zoom61"), rt::After::Stop);
  h.tick();  // the token puzzle starts
  c->gameMc->jump(std::string("zoom62"), rt::After::Stop);
  h.tick();
  EXPECT_EQ(selectedGlow(), rt::GlowList{whiteInner});
  tap("downbtn");  // away to "main4" and back
  c->gameMc->jump(std::string("zoom62"), rt::After::Stop);
  h.tick();
  EXPECT_EQ(selectedGlow(), rt::GlowList{whiteInner});

  // A new hosting makes its glow afresh.
  leave();
  ASSERT_TRUE(open());
  tap("btnContinue");
  EXPECT_EQ(label(), "zoom62");
  EXPECT_EQ(selectedGlow(), rt::GlowList{glows::plain()});
}

// --- the door of "zoom12" and the token puzzle --------------------------------------------

TEST_F(Level13Play, TheClosedDoorLeadsToAFreshTokenPuzzleWithInputLockedUntilItStarts) {
  resume("main4");
  tap("zoom12");
  EXPECT_EQ(label(), "zoom12");
  EXPECT_TRUE(locked());
  h.step(90);
  EXPECT_EQ(label(), "zoom12");
  h.step(20);
  EXPECT_EQ(label(), "zoom61");
  h.tick();
  EXPECT_FALSE(locked());
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(frameOf("puzz61.i" + std::to_string(i)), puzzles::kLevel13TokenStart[i]) << i;

  // A move, then away by the back button, and in again by the door: the start layout, nothing selected.
  tap("puzz61.i2");
  tap("puzz61.i4");
  h.step(300);
  EXPECT_EQ(frameOf("puzz61.i4"), 2);
  tap("downbtn");
  EXPECT_EQ(label(), "main4");
  EXPECT_EQ(frameOf("zm12_mc"), 1);  // the door's copy in the room never leads to the puzzle
  h.step(200);
  EXPECT_EQ(label(), "main4");
  tap("zoom12");
  h.step(110);
  h.tick();
  EXPECT_EQ(label(), "zoom61");
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(frameOf("puzz61.i" + std::to_string(i)), puzzles::kLevel13TokenStart[i]) << i;
    EXPECT_TRUE(node("puzz61.i" + std::to_string(i))->effects().empty()) << i;
  }
}

TEST_F(Level13Play, ASolvedTokenPuzzleOffersNoButtonsAndItsNodesDoNotReact) {
  resume("zoom61", {{"puzzle61", 1}});
  for (const char* b : {"skip_btn", "reset_btn", "hint_btn"}) EXPECT_FALSE(shown(b)) << b;
  tap("puzz61.i2");
  EXPECT_TRUE(node("puzz61.i2")->effects().empty());
}

TEST_F(Level13Play, TheSolvedPuzzleOpensTheDoorOnceAndLaterVisitsShowItOpen) {
  resume("zoom12", {{"puzzle61", 1}});
  EXPECT_EQ(field("puzzle51"), 1);
  EXPECT_FALSE(locked());  // the door opens with input on
  settle();
  auto door = clip("zm12_mc");
  EXPECT_EQ(door->frame().n, door->frameCount());
  tap("zm12_mc.obj17");
  h.step(900);
  EXPECT_EQ(field("puzzle12"), 1);
  EXPECT_NE(slotOf(17), 0);

  tap("downbtn");
  c->gameMc->jump(std::string("zoom12"), rt::After::Stop);
  h.tick();
  EXPECT_EQ(frameOf("zm12_mc"), door->frameCount());
  EXPECT_FALSE(shown("zm12_mc.obj17"));
  EXPECT_EQ(field("puzzle51"), 1);
}

TEST_F(Level13Play, APaidSkipOfTheTokenPuzzleReachesTheDoorWithInputNeverLocked) {
  resume("zoom61");
  tap("skip_btn");
  ASSERT_TRUE(rt::findPath(*shell, "coin_puzzle_skip")->shown());
  rt::NodePtr yes = rt::findPath(*shell, "coin_puzzle_skip.btn1");
  ASSERT_TRUE(yes);
  HostedLevel::tap(yes);
  h.tick();
  // Paid: the file has the skip and not yet the solved flag, and the player stands at the door.
  EXPECT_EQ(saved("puzz61Skip"), Value(true));
  EXPECT_TRUE(saved("puzzle61").isUndefined());  // still 0
  EXPECT_EQ(label(), "zoom12");
  for (int t = 0; t < 40; ++t) {
    EXPECT_FALSE(locked()) << "tick " << t;
    h.tick();
  }
  EXPECT_EQ(field("puzzle51"), 1);
  EXPECT_EQ(frameOf("zm12_mc"), clip("zm12_mc")->frameCount());
  EXPECT_TRUE(shown("zm12_mc.obj17"));
}

// --- the swap puzzle's return to the clue view "zoom14" ----------------------------------

TEST_F(Level13Play, TheSwapSolvedByPlayOrSkippedLeavesThePlayerInZoom14WithInputOn) {
  for (bool bySkip : {false, true}) {
    SCOPED_TRACE(bySkip ? "skipped" : "solved by play");
    resume("zoom62");
    if (bySkip) {
      tap("skip_btn");
      HostedLevel::tap(rt::findPath(*shell, "coin_puzzle_skip.btn1"));
      h.tick();
    } else {
      // Every tile but the last two already right: one exchange solves it.
      for (int i = 1; i <= 14; ++i) clip("puzz62.a" + std::to_string(i))->jump(rt::FrameNo{i}, rt::After::Stop);
      clip("puzz62.a15")->jump(rt::FrameNo{16}, rt::After::Stop);
      clip("puzz62.a16")->jump(rt::FrameNo{15}, rt::After::Stop);
      tapTile(15);
      tapTile(16);
      h.step(600);  // the exchange
      h.step(300);  // and the solved puzzle's delay
    }
    EXPECT_EQ(label(), "zoom14");
    EXPECT_EQ(field("puzzle62"), 1);
    h.tick();
    EXPECT_FALSE(locked());
    EXPECT_EQ(field("puzzle14"), 1);
    leave();
  }
}

// --- the panel of "zoom3", the drop target of "zoom11", the lock of "zoom16" ----------------------

TEST_F(Level13Play, ThePanelOfZoom3ShowsItsItemsInEitherOrderAndPlaysAfterTheSecond) {
  for (auto [first, second] : {std::pair{1, 2}, std::pair{2, 1}}) {
    SCOPED_TRACE("item " + std::to_string(first) + " first");
    resume("zoom3", {}, {1, 2});
    drag(first, "zm3_mc");
    EXPECT_TRUE(shown("zm3_mc.i" + std::to_string(first)));
    EXPECT_FALSE(shown("zm3_mc.i" + std::to_string(second)));
    EXPECT_EQ(field("puzzle3"), 0);
    drag(second, "zm3_mc", false);
    EXPECT_TRUE(shown("zm3_mc.i" + std::to_string(second)));
    EXPECT_EQ(field("puzzle3"), 1);
    EXPECT_TRUE(locked());
    h.step(5);
    EXPECT_EQ(frameOf("zm3_mc"), 1);
    h.step(10);
    EXPECT_GE(frameOf("zm3_mc"), 2);
    settle();
    EXPECT_TRUE(shown("zm3_mc.obj3"));
    EXPECT_FALSE(locked());
    leave();
  }
}

TEST_F(Level13Play, TheDropTargetOfZoom11PlaysOnceGivesNothingAndStaysDone) {
  resume("zoom11", {}, {10});
  drag(10, "zm11_mc", false);
  EXPECT_EQ(field("i10_hit"), 1);
  EXPECT_TRUE(locked());
  settle();
  auto target = clip("zm11_mc");
  EXPECT_EQ(target->frame().n, target->frameCount());
  EXPECT_FALSE(locked());
  EXPECT_EQ(slotOf(10), 0);
  EXPECT_FALSE(c->placed[1]);  // nothing came in its place
  tap("downbtn");
  EXPECT_FALSE(shown("zoom11"));
  c->gameMc->jump(std::string("zoom11"), rt::After::Stop);
  h.tick();
  EXPECT_EQ(frameOf("zm11_mc"), target->frameCount());
}

TEST_F(Level13Play, TheLockOfZoom16OpensOnItsAnswerOnlyOnceTheKeyIsTakenAndGivesNothing) {
  // Each dial starts on frame 1 and steps a frame a tap: dial d takes its answer less one taps.
  auto dialIn = [&] {
    const auto& lock = std::get<DialLockKind>(zova13::tables().setup.content->view("zoom16")->steps.front());
    for (int d = 1; d <= lock.dials; ++d)
      for (int k = 1; k < lock.answers[static_cast<std::size_t>(d)]; ++k) tap("zm16_mc.q" + std::to_string(d));
  };
  resume("zoom16");
  dialIn();
  EXPECT_EQ(field("puzzle16"), 0);
  EXPECT_EQ(frameOf("lock1"), 1);
  leave();

  resume("zoom16", {{"puzzle12", 1}});
  dialIn();
  EXPECT_EQ(field("puzzle16"), 1);
  settle();
  auto lock = clip("zm16_mc");
  EXPECT_EQ(lock->frame().n, lock->frameCount());
  EXPECT_FALSE(locked());
  for (std::size_t i = 0; i < lock->childCount(); ++i)
    EXPECT_NE(lock->childAt(i)->name().rfind("obj", 0), 0u) << lock->childAt(i)->name();
}

// --- the two-stage panel of "zoom21" ---------------------------------------------------------

TEST_F(Level13Play, TheFullPanelRestsOnFrameTwoWhereOnlyItem16OpensIt) {
  resume("zoom21", {}, {4, 5, 6, 7, 8, 9, 16});
  drag(16, "zm21_mc");  // before the six: nothing, and item 16 goes home
  EXPECT_EQ(field("i16_hit"), 0);
  EXPECT_NE(slotOf(16), 0);
  for (int item = 4; item <= 9; ++item) {
    EXPECT_EQ(frameOf("zm21_mc"), 1);
    drag(item, "zm21_mc", item < 9);  // the sixth is looked at before the panel's 10 ms are over
    EXPECT_TRUE(shown("zm21_mc.i" + std::to_string(item - 3))) << item;
  }
  EXPECT_EQ(field("puzzle21"), 1);
  EXPECT_TRUE(locked());
  h.step(20);
  EXPECT_EQ(frameOf("zm21_mc"), 2);
  EXPECT_FALSE(locked());
  h.step(500);
  EXPECT_EQ(frameOf("zm21_mc"), 2);  // no animation
  tap("downbtn");
  EXPECT_EQ(frameOf("zm21_mc"), 2);  // the room's copy shows the full panel too
  tap("zoom21");
  EXPECT_EQ(frameOf("zm21_mc"), 2);
}

TEST_F(Level13Play, TheOpenPanelCarriesThePlayerToRoomFourAlsoAfterTheBackButton) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "back tapped meanwhile" : "waiting");
    resume("zoom21", {{"puzzle21", 1}}, {16});
    drag(16, "zm21_mc");
    EXPECT_EQ(field("i16_hit"), 1);
    EXPECT_TRUE(locked());
    auto panel = clip("zm21_mc");
    while (panel->frame().n < panel->frameCount()) h.tick();
    EXPECT_FALSE(locked());
    if (back) {
      tap("downbtn");
      EXPECT_EQ(label(), "main3");
      EXPECT_FALSE(shown("zoom21"));
    }
    h.step(240);  // the move waits 300 ms from the panel's last frame
    EXPECT_NE(label(), "main4");
    h.step(70);
    EXPECT_EQ(label(), "main4");
    tap("main2");
    EXPECT_TRUE(shown("main4"));  // the way back to room 4 now shows
    leave();
  }
}

// --- the close-up of item 3 --------------------------------------------------------------------

TEST_F(Level13Play, ItemThreeOpensItsCloseUpAndGoesOnlyOnceItem16IsTaken) {
  resume("zoom3", {{"puzzle3", 2}}, {3});
  rt::PointerInput::press(h.stage(), centre(*c->slotClip(1)));
  EXPECT_EQ(label(), "iner1");
  rt::PointerInput::release(h.stage(), centre(*c->slotClip(1)));
  h.tick();
  tap("in1_mc");
  EXPECT_EQ(field("puzzlein1"), 1);
  settle();
  EXPECT_TRUE(shown("in1_mc.obj16"));
  tap("closeBtn");  // item 16 left lying: item 3 stays
  EXPECT_EQ(label(), "zoom3");
  EXPECT_NE(slotOf(3), 0);

  press(c->slotClip(slotOf(3)));
  h.tick();
  auto lid = clip("in1_mc");
  EXPECT_EQ(lid->frame().n, lid->frameCount());  // already open, item 16 shown again
  tap("in1_mc.obj16");
  h.step(900);
  EXPECT_NE(slotOf(16), 0);
  tap("closeBtn");
  EXPECT_EQ(slotOf(3), 0);
  EXPECT_NE(slotOf(16), 0);
}

// --- the sequence of "zoom17" and its gate ------------------------------------------------------

TEST_F(Level13Play, TheSequenceAnswersOnlyOnceTheLockOfZoom16IsOpen) {
  resume("zoom17");
  EXPECT_FALSE(shown("hint_btn"));
  tap("zm17_mc.q1");
  EXPECT_EQ(frameOf("zm17_mc.q1"), 1);
  EXPECT_EQ(frameOf("loadMc1"), 1);
  leave();

  resume("zoom17", {{"puzzle12", 1}, {"puzzle16", 1}});
  EXPECT_TRUE(shown("hint_btn"));
  tap("zm17_mc.q1");
  tap("zm17_mc.q2");
  EXPECT_EQ(frameOf("loadMc1"), 4);
  tap("zm17_mc.q9");  // a decoy starts the try over
  EXPECT_EQ(frameOf("loadMc1"), 1);
  for (int32_t b : puzzles::kLevel13Zoom17Order) tap("zm17_mc.q" + std::to_string(b));
  EXPECT_EQ(field("puzzle17"), 1);
  h.step(300);
  settle();
  auto seq = clip("zm17_mc");
  EXPECT_EQ(seq->frame().n, seq->frameCount());
  EXPECT_FALSE(shown("hint_btn"));
  EXPECT_TRUE(shown("zm17_mc.obj14"));
}

// --- resumed games ------------------------------------------------------------------------------

TEST_F(Level13Play, AGameContinuedAtTheFullEndPanelEndsASecondLater) {
  resume("zoom20", {{"puzzle20", 1}});
  EXPECT_TRUE(locked());
  h.step(990);
  EXPECT_EQ(label(), "zoom20");
  h.step(20);
  EXPECT_EQ(label(), "cong");
  EXPECT_FALSE(locked());
}

TEST_F(Level13Play, AContinuedGameShowsTheTwoStagePanelAsItsFieldsSay) {
  resume("zoom21", {{"puzzle21", 1}});
  EXPECT_EQ(frameOf("zm21_mc"), 2);
  tap("downbtn");
  EXPECT_EQ(label(), "main3");
  EXPECT_EQ(frameOf("zm21_mc"), 2);
  leave();

  resume("zoom21", {{"puzzle21", 1}, {"i16_hit", 1}});
  h.step(310);
  EXPECT_EQ(label(), "main4");
}

// --- spots that wait for two fields, and the exit shown by progress ---------------------------

TEST_F(Level13Play, SpotsOfTwoConditionsStayUntilBothHoldAndTheExitShowsOnlyOnceThePanelIsOpen) {
  struct Case {
    const char* room;
    test::Fields fields;
    const char* child;
    bool visible;
  };
  const Case cases[] = {
      {"main1", {{"puzzle5", 2}}, "zoom5", true},
      {"main1", {{"puzzle5", 1}, {"puzzle35", 1}}, "zoom5", true},
      {"main1", {{"puzzle5", 2}, {"puzzle35", 1}}, "zoom5", false},
      {"main4", {{"puzzle12", 1}}, "zoom12", true},
      {"main4", {{"puzzle12", 1}, {"puzzle16", 1}}, "zoom12", false},
      {"main2", {{"puzzle16", 1}}, "zoom16", true},
      {"main2", {{"puzzle17", 1}}, "zoom16", false},
      {"main2", {{"puzzle21", 1}}, "main4", false},
      {"main2", {{"i16_hit", 1}}, "main4", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + " " + k.child);
    resume(k.room, k.fields);
    EXPECT_EQ(shown(k.child), k.visible);
    leave();
  }
}

}  // namespace
}  // namespace qh
