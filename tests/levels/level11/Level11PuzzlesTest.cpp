// Level 11's two mini-puzzles on its built art: the drag-to-target puzzle of
// "zoom61" behind the boarded door, and the adjacent-swap puzzle of
// "zoom62", reached through a written resume label; their solves and skips
// and where each returns.
#include <gtest/gtest.h>

#include "levels/level11/Level11Fixture.h"
#include "runtime/display/Find.h"

namespace qh::test {
namespace {

class Level11Puzzles : public Level11 {
protected:
  // In "zoom61" with the door's way open (the crowbar opened in its close-up).
  void atDrag() {
    resume("zoom6", {{"puzzle5", 2}, {"puzzlein1", 1}}, {5});
    h.step(150);
    ASSERT_EQ(label(), "zoom61");
  }
  std::shared_ptr<rt::Clip> piece(int i) const { return clip("puzz61")->childAs<rt::Clip>("q" + std::to_string(i)); }
  std::shared_ptr<rt::Clip> target(int i) const { return clip("puzz61")->childAs<rt::Clip>("hit" + std::to_string(i)); }
  void place(int i) { drag(origin(*piece(i)), origin(*target(i))); }
  int filled() const {
    int n = 0;
    for (int i = 1; i <= 9; ++i) n += target(i)->frame().n == 2;
    return n;
  }
  std::vector<std::pair<double, double>> positions() const {
    std::vector<std::pair<double, double>> out;
    for (int i = 1; i <= 9; ++i) out.emplace_back(piece(i)->x(), piece(i)->y());
    return out;
  }
  std::shared_ptr<rt::Clip> tile(int i) const { return clip("puzz62")->childAs<rt::Clip>("a" + std::to_string(i)); }
  // Tiles 1 to 16 on the frames given (the view's own start replaced).
  void layTiles(const std::vector<int>& frames) {
    for (int i = 1; i <= 16; ++i) tile(i)->jump(rt::FrameNo{frames[static_cast<std::size_t>(i - 1)]}, rt::After::Stop);
  }
  void pressTile(int i) {
    rt::PointerInput::press(h.stage(), origin(*tile(i)));
    rt::PointerInput::release(h.stage(), origin(*tile(i)));
  }
};

TEST_F(Level11Puzzles, APieceFillsOnlyItsOwnTargetEvenInPart) {
  struct Case {
    const char* what;
    int onto;  // the target it is let go over; 0: none
    double dx;  // how far beside that target's centre, in the target's widths
    bool placed;
  };
  const Case cases[] = {
      {"its own target", 4, 0, true},
      {"its own target, overlapping in part", 4, 0.6, true},
      {"another piece's target", 5, 0, false},
      {"no target", 0, 0, false},
  };
  for (const Case& k : cases) {
    atDrag();
    const auto home = std::make_pair(piece(4)->x(), piece(4)->y());
    rt::Point to = k.onto ? origin(*target(k.onto)) : rt::Point{700, 450};
    if (k.onto) to.x += k.dx * rt::extentW(*target(k.onto)) * 1.7;  // the board is shown at 1.7 times
    drag(origin(*piece(4)), to);
    EXPECT_EQ(c->drag61().stzm61, 4) << k.what;
    EXPECT_EQ(!piece(4)->shown(), k.placed) << k.what;
    EXPECT_EQ(filled(), k.placed ? 1 : 0) << k.what;
    if (!k.placed) {
      EXPECT_EQ(std::make_pair(piece(4)->x(), piece(4)->y()), home) << k.what;
    }
    leave();
  }
}

TEST_F(Level11Puzzles, EightPlacedAndAResetLayTheRowOutAgainAtTheResetPositions) {
  atDrag();
  const auto first = positions();
  for (int i = 1; i <= 8; ++i) place(i);
  ASSERT_EQ(filled(), 8);
  tap(child("reset_btn"));
  EXPECT_EQ(filled(), 0);
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(piece(i)->shown()) << i;
  // The art lays the pieces at the reset positions, so a reset looks like a first visit.
  EXPECT_EQ(positions(), first);
  h.step(300);
  EXPECT_EQ(field("puzzle61"), 0);
}

TEST_F(Level11Puzzles, TheNinthPieceOpensTheDoorWhichOffersItemSix) {
  atDrag();
  for (int i = 1; i <= 9; ++i) place(i);
  h.step(190);
  EXPECT_EQ(label(), "zoom61");
  h.step(20);
  EXPECT_FALSE(child("skip_btn") && child("skip_btn")->shown());
  EXPECT_EQ(field("puzzle61"), 1);
  EXPECT_EQ(label(), "zoom6");
  h.step(1000);
  EXPECT_FALSE(locked());
  EXPECT_EQ(field("puzzle51"), 1);
  EXPECT_TRUE(armed(inClip("zm6_mc", "obj6")));
  take(inClip("zm6_mc", "obj6"));
  EXPECT_EQ(field("puzzle6"), 1);
  EXPECT_EQ(strip(), (std::vector<int>{5, 6}));
}

TEST_F(Level11Puzzles, LeavingAndComingBackThroughTheDoorStartsAfresh) {
  atDrag();
  for (int i = 1; i <= 3; ++i) place(i);
  h.step(300);
  tap(child("downbtn"));
  EXPECT_EQ(label(), "main4");
  tap(child("zoom6"));
  h.step(150);
  ASSERT_EQ(label(), "zoom61");
  EXPECT_EQ(filled(), 0);
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(piece(i)->shown()) << i;
}

TEST_F(Level11Puzzles, AReleaseOutsideTheWindowEndsTheDragAndSendsThePieceHome) {
  atDrag();
  const auto home = std::make_pair(piece(2)->x(), piece(2)->y());
  drag(origin(*piece(2)), {1700, 450});  // beyond the design area's right edge
  EXPECT_EQ(std::make_pair(piece(2)->x(), piece(2)->y()), home);
  place(2);
  EXPECT_EQ(filled(), 1);
}

// The ninth piece placed and the view left before its test: the test still
// sees that visit's targets, records the solve without moving the player,
// and the door opens on the next visit.
TEST_F(Level11Puzzles, ASolveWhoseTestFallsDueAfterLeavingIsKept) {
  atDrag();
  for (int i = 1; i <= 9; ++i) place(i);
  tap(child("downbtn"));
  h.step(300);
  EXPECT_EQ(label(), "main4");
  EXPECT_EQ(field("puzzle61"), 1);
  EXPECT_EQ(c->sharedobj.data.get("puzzle61"), rt::Value(1));
  EXPECT_FALSE(locked());
  tap(child("zoom6"));
  h.step(1000);
  EXPECT_EQ(label(), "zoom6");
  EXPECT_TRUE(armed(inClip("zm6_mc", "obj6")));
}

TEST_F(Level11Puzzles, TheSkipJumpsToTheDoorWithInputLockedUntilItsSecondFrame) {
  shell->tcoin = 120;
  atDrag();
  buySkip();
  EXPECT_EQ(shell->tcoin, 70);
  EXPECT_EQ(label(), "zoom6");
  EXPECT_TRUE(locked());
  EXPECT_EQ(clip("zm6_mc")->frame().n, 1);
  h.tick();  // the door's first frame sends it to the second, which opens it
  EXPECT_GE(clip("zm6_mc")->frame().n, 3);
  EXPECT_FALSE(locked());
  h.step(1000);
  EXPECT_TRUE(armed(inClip("zm6_mc", "obj6")));
}

TEST_F(Level11Puzzles, TheSwapsSelectionGlowsWhite) {
  resume("zoom62");
  pressTile(6);
  ASSERT_EQ(tile(6)->effects().size(), 1u);
  EXPECT_EQ(tile(6)->effects().front(), glows::white());
}

// "zoom62" has no spot; a written resume label reaches it. Solved by play
// or skipped, it returns to "zoom14" with input on, the lock closed or open.
TEST_F(Level11Puzzles, SolvedOrSkippedTheSwapReturnsToTheLastLockWithInputOn) {
  std::vector<int> oneExchangeAway(16);
  for (int i = 1; i <= 16; ++i) oneExchangeAway[static_cast<std::size_t>(i - 1)] = i;
  std::swap(oneExchangeAway[5], oneExchangeAway[6]);  // tiles 6 and 7 crossed
  for (bool skip : {false, true})
    for (int lock : {0, 2}) {
      const std::string what = std::string(skip ? "skip" : "solve") + ", lock " + (lock ? "open" : "closed");
      shell->tcoin = 100;
      resume("zoom62", {{"puzzlein4", 1}, {"puzzle14", lock}});
      if (skip) {
        buySkip();
      } else {
        layTiles(oneExchangeAway);
        pressTile(6);
        pressTile(7);
        h.step(510);  // the exchange's tweens
        // Solved: the tiles inert, skip and reset gone and unbound in the same step.
        for (int i = 1; i <= 16; ++i)
          EXPECT_FALSE(tile(i)->hasListeners(rt::PointerKind::Press)) << what << ": tile " << i;
        for (const char* b : {"skip_btn", "reset_btn"}) {
          EXPECT_FALSE(child(b)->shown()) << what << ": " << b;
          EXPECT_FALSE(std::dynamic_pointer_cast<rt::Interactive>(child(b))->hasListeners(rt::PointerKind::Tap))
              << what << ": " << b;
        }
        EXPECT_EQ(field("puzzle62"), 0) << what;
        h.step(300);
      }
      EXPECT_EQ(field("puzzle62"), 1) << what;
      EXPECT_EQ(label(), "zoom14") << what;
      h.tick();
      EXPECT_FALSE(locked()) << what;
      // Input being on: the back button leads to the lock's room.
      tap(child("downbtn"));
      EXPECT_EQ(label(), "main2") << what;
      leave();
    }
}

}  // namespace
}  // namespace qh::test
