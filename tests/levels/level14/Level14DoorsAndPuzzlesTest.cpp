// Level 14's two doors and the puzzles behind them, on its built movie: the
// five-tile swap of "zoom61" (behind the star door of "zoom4") and the 3 by
// 3 slide of "zoom62" (behind the tile door of "zoom11").
#include <gtest/gtest.h>

#include "levels/level14/Level14Fixture.h"

namespace qh::test {
namespace {

// Follows both doors from their rooms, through the timed jump into the puzzle, to the solve and
// the reward lying in the opened door. The door tests set progress through resume and touch no
// tile, while the swap and slide classes resume inside their puzzle in SetUp and begin at its
// start layout. A tile's frame number is its value, so a layout is read as a list of frames.
// Several checks look just before and just after a delay, so the h.step amounts must stay on their
// side of it.
class Level14Doors : public Level14 {};

TEST_F(Level14Doors, TheStarDoorRestsShutUntilTheTubeIsOpened) {
  resume("main3");
  tap(child("zoom4"));
  h.step(300);
  EXPECT_EQ(label(), "zoom4");
  EXPECT_FALSE(locked());
  EXPECT_EQ(clip("zm4_mc")->frame().n, 1);
}

// Either door, once its way is open, leads to its puzzle 100 ms after every entry with input
// locked in between; the puzzle's back button leads to the door's room.
TEST_F(Level14Doors, EachOpenDoorLeadsToItsPuzzleOnEveryEntry) {
  struct Door {
    const char* room;
    const char* spot;
    const char* puzzle;
    Fields fields;
  };
  // The way to zoom61 needs puzzlein1 set first; the one to zoom62 has no condition, hence its
  // empty field list.
  for (const Door& d : {Door{"main3", "zoom4", "zoom61", {{"puzzlein1", 1}}}, Door{"main1", "zoom11", "zoom62", {}}}) {
    SCOPED_TRACE(d.spot);
    resume(d.room, d.fields);
    for (int entry = 1; entry <= 2; ++entry) {
      tap(child(d.spot));
      // 50 ms falls inside the 100 ms wait, so the door's own view is still up; the next step
      // brings the total to 150 ms, past the jump.
      h.step(50);
      EXPECT_EQ(label(), d.spot);
      EXPECT_TRUE(locked());
      h.step(100);
      EXPECT_EQ(label(), d.puzzle);
      EXPECT_FALSE(locked());
      tap(child("downbtn"));
      h.tick();
      EXPECT_EQ(label(), d.room);
    }
    leave();
  }
}

TEST_F(Level14Doors, ASolvedDoorOpensOnceAndThenShowsItsLastFrameWithTheReward) {
  struct Door {
    const char* view;
    const char* room;
    const char* clip;
    const char* opened;
    const char* obj;
    const char* taken;
    Fields fields;
  };
  // The puzzle's solve is already in the record, so entering the view is what starts the opening.
  // The opened flag is 1 at once, before the clip has reached its last frame.
  for (const Door& d : {Door{"zoom4", "main3", "zm4_mc", "puzzle51", "obj3", "puzzle4", {{"puzzlein1", 1}, {"puzzle61", 1}}},
                        Door{"zoom11", "main1", "zm11_mc", "puzzle52", "obj9", "puzzle11", {{"puzzle62", 1}}}}) {
    SCOPED_TRACE(d.view);
    resume(d.view, d.fields);
    EXPECT_EQ(field(d.opened), 1);
    EXPECT_FALSE(atLast(d.clip)) << "the opening plays";
    h.step(1000);
    EXPECT_TRUE(atLast(d.clip));
    EXPECT_TRUE(armed(inClip(d.clip, d.obj)));
    go(d.room);
    go(d.view);
    EXPECT_TRUE(atLast(d.clip)) << "no second opening";
    take(inClip(d.clip, d.obj));
    EXPECT_EQ(field(d.taken), 1);
    leave();
  }
}

class Level14Swap : public Level14 {
protected:
  void SetUp() override {
    Level14::SetUp();
    resume("zoom61", {{"puzzlein1", 1}});
    ASSERT_EQ(label(), "zoom61");
  }
  // Steps no time itself, so a test can look at count and at the glow between the two presses of a
  // pair.
  void pressTile(int k) {
    rt::PointerInput::press(h.stage(), centre(*tile("puzz61", k)));
    rt::PointerInput::release(h.stage(), centre(*tile("puzz61", k)));
  }
  void exchange(int a, int b) {
    pressTile(a);
    pressTile(b);
    h.step(600);
  }
  std::vector<int> layout() const { return frames("puzz61", 5); }
  // The fewest exchanges from the start, up to the end of the solving one.
  void solve() {
    // From 5 4 3 2 1 the exchanges give 4 5 3 2 1, then 2 5 3 4 1, then 5 2 3 4 1; the last pair,
    // a1 with a5, gives 1 2 3 4 5.
    exchange(1, 2);
    exchange(1, 4);
    exchange(1, 2);
    pressTile(1);
    pressTile(5);
    // Shorter than the 600 ms of exchange: the slide is over, but the 300 ms before the return to
    // the door are not, and the tests that call this depend on that gap.
    h.step(560);
  }
  int glowing() const {
    int n = 0;
    // A tile counts as glowing when its effect list is not empty; the bool adds 0 or 1.
    for (int k = 1; k <= 5; ++k) n += !tile("puzz61", k)->effects().empty();
    return n;
  }
};

TEST_F(Level14Swap, OnlyJoinedTilesExchangeAndEverySecondPressEndsTheSelection) {
  struct Case {
    const char* what;
    int first, second;
    std::vector<int> after;
  };
  const Case cases[] = {
      {"a2 then a1 exchange", 2, 1, {4, 5, 3, 2, 1}},
      {"a2 then a3 are not joined", 2, 3, {5, 4, 3, 2, 1}},
      {"one tile twice", 2, 2, {5, 4, 3, 2, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Needed because the first case leaves its two tiles exchanged, while each expected layout is
    // worked out from 5 4 3 2 1.
    c->resetPuzzle(61);
    pressTile(k.first);
    EXPECT_TRUE(c->count);
    EXPECT_EQ(glowing(), 1);
    pressTile(k.second);
    EXPECT_FALSE(c->count);
    EXPECT_EQ(glowing(), 0);
    h.step(600);
    EXPECT_EQ(layout(), k.after);
  }
}

TEST_F(Level14Swap, OneExchangeOfA1AndA5DoesNotSolveIt) {
  exchange(1, 5);
  // a1 and a5 are right now, but a2 and a4 still hold 4 and 2. The extra 400 ms outlast the 300 ms
  // a solve takes to be recorded, so a wrongly accepted layout would show below.
  h.step(400);
  EXPECT_EQ(layout(), (std::vector<int>{1, 4, 3, 2, 5}));
  EXPECT_EQ(field("puzzle61"), 0);
  EXPECT_EQ(label(), "zoom61");
}

TEST_F(Level14Swap, TheSolvingExchangeDisarmsSkipAndResetAtOnceAndReturnsToTheDoor) {
  solve();
  EXPECT_EQ(layout(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(child("skip_btn")->shown());
  EXPECT_FALSE(child("reset_btn")->shown());
  EXPECT_EQ(label(), "zoom61");
  EXPECT_EQ(field("puzzle61"), 0);
  h.step(300);
  EXPECT_EQ(field("puzzle61"), 1);
  EXPECT_EQ(label(), "zoom4");
  h.tick();
  EXPECT_GE(clip("zm4_mc")->frame().n, 2);
  EXPECT_FALSE(locked());
  EXPECT_EQ(field("puzzle51"), 1);
}

TEST_F(Level14Swap, ResetLaysOutTheStartAndLeavesNothingSelected) {
  exchange(1, 2);
  pressTile(3);
  c->resetPuzzle(61);
  EXPECT_EQ(layout(), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_FALSE(c->count);
  EXPECT_EQ(glowing(), 0);
  pressTile(4);
  pressTile(3);
  h.step(600);
  EXPECT_EQ(layout(), (std::vector<int>{5, 4, 2, 3, 1})) << "the next press began a new selection";
}

TEST_F(Level14Swap, ASelectedTileGlowsWhiteUntilTheSlideHasStartedYellowFromThen) {
  // makeYellow alters the spec it is given, so it works on a copy of the white one.
  rt::GlowSpec yellow = glows::white();
  glows::makeYellow(yellow);
  pressTile(2);
  EXPECT_EQ(tile("puzz61", 2)->effects(), rt::GlowList{glows::white()});
  go("zoom62");
  go("zoom61");
  // Had the selection of a2 outlived the trip to zoom62, this press would be the second of a pair
  // and would end the glow instead of starting one.
  pressTile(2);
  EXPECT_EQ(tile("puzz61", 2)->effects(), rt::GlowList{yellow});
}

// A back tap in the 300 ms between the solving exchange and the return keeps the solve; the
// door then opens in the room's copy.
TEST_F(Level14Swap, LeavingRightAfterTheSolvingExchangeRecordsTheSolveWithoutTheJump) {
  solve();
  tap(child("downbtn"));
  h.step(400);
  EXPECT_EQ(field("puzzle61"), 1);
  EXPECT_EQ(label(), "main3");
  // zoom4 has not been entered since the solve, so the opening checked below comes from the rooms
  // alone.
  go("main1");
  go("main3");
  EXPECT_EQ(field("puzzle51"), 1);
  h.step(1000);
  EXPECT_TRUE(atLast("zm4_mc"));
  go("zoom4");
  EXPECT_TRUE(atLast("zm4_mc"));
  EXPECT_TRUE(armed(inClip("zm4_mc", "obj3")));
}

class Level14Slide : public Level14 {
protected:
  void SetUp() override {
    Level14::SetUp();
    resume("zoom62");
    ASSERT_EQ(label(), "zoom62");
  }
  void tapTile(int k) { tap(tile("puzz62", k)); }
  std::vector<int> layout() const { return frames("puzz62", 9); }
};

TEST_F(Level14Slide, FromTheStartOnlyTheTilesBesideTheHoleMove) {
  // Frame 9 is the hole, and q9 is the centre of the board, not a corner: the names do not follow
  // the rows. That is why four tiles lie beside the hole at the start.
  const std::vector<int> start{8, 7, 6, 5, 4, 3, 2, 1, 9};
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE("q" + std::to_string(k));
    c->resetPuzzle(62);
    tapTile(k);
    const bool moves = k == 2 || k == 4 || k == 5 || k == 7;
    EXPECT_EQ(locked(), moves);
    h.step(450);
    EXPECT_EQ(locked(), moves) << "a move locks input for its 0.5 s";
    // Brings the total to 650 ms, past the end of the move and past the 100 ms wait before the
    // solved test.
    h.step(200);
    EXPECT_FALSE(locked());
    std::vector<int> expected = start;
    // The moved tile and the hole trade frames, q9 being index 8: for q2 the result is 8 9 6 5 4 3
    // 2 1 7.
    if (moves) std::swap(expected[static_cast<std::size_t>(k - 1)], expected[8]);
    EXPECT_EQ(layout(), expected);
  }
}

// One move from the goal: the hole at q2, the 2 in the centre.
TEST_F(Level14Slide, TheSolvedTestWaits100MsAfterAMoveAndThenLeadsToTheDoor) {
  const int nearly[] = {1, 9, 3, 4, 5, 6, 7, 8, 2};
  // Jumping the frames sets up a position without playing moves to it. Tapping q9 then sends the 2
  // to q2 and the hole to the centre.
  for (int k = 1; k <= 9; ++k) tile("puzz62", k)->jump(rt::FrameNo{nearly[k - 1]}, rt::After::Stop);
  tapTile(9);
  h.step(560);
  EXPECT_EQ(layout(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(label(), "zoom62");
  EXPECT_EQ(field("puzzle62"), 0);
  h.step(100);
  EXPECT_EQ(field("puzzle62"), 1);
  EXPECT_EQ(label(), "zoom11");
}

}  // namespace
}  // namespace qh::test
