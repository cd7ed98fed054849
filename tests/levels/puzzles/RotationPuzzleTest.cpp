// The rotation puzzle: what a turn moves, its lock, the solved test's
// moments, the solved exit and the reset, on level 15's groups.
#include <gtest/gtest.h>

#include "levels/puzzles/PuzzleFixture.h"
#include "levels/puzzles/RotationPuzzle.h"

namespace qh {
namespace {

using namespace puzzles;
using test::PuzzleWorld;

// Level 15's groups with every tile already on its goal frame: the solved
// test passes whenever it runs, so a test that runs shows at once.
constexpr std::array<int32_t, 17> kAllOne{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr RotationSetup kSolvedFromTheStart{
    16, kLevel15RotationGroups, kAllOne, kAllOne, {"puzzle61", "zoom61", "zoom13"}};

struct RotationWorld : PuzzleWorld {
  const RotationSetup& setup;
  RotationPuzzle puzzle;
  std::shared_ptr<rt::Clip> puzz;

  explicit RotationWorld(const RotationSetup& s = kLevel15Rotation) : setup(s), puzzle(makeLevel(), s) {
    go("zoom61");
    puzz = art->childAs<rt::Clip>("puzz61");
    puzzle.attach(puzz);
    movie.h.tick();
  }
  LevelController& makeLevel() {
    // The tiles in a 4 by 4 square, the buttons in a row below it; the art
    // timeline's own inventory slot `i1` stands beside the puzzle.
    std::vector<rt::PlacementDesc> children;
    for (int i = 1; i <= setup.tiles; ++i)
      children.push_back(at("Tile", "i" + std::to_string(i), 1, 1, 60.0 * ((i - 1) % 4), 60.0 * ((i - 1) / 4)));
    for (int k = 1; k <= 5; ++k) children.push_back(at("Button", "n" + std::to_string(k), 1, 1, 60.0 * (k - 1), 300));
    clip("Tile", 4);
    clip("Puzz", 1, children);
    host({"blank", "main6", std::string(setup.exit.returnLabel), "zoom61"},
         {at("Puzz", "puzz61", 4, 4, 100, 100), at("Tile", "i1", 1, 4, 900, 100)});
    return *c;
  }
  std::shared_ptr<rt::Clip> tile(int i) const { return puzz->childAs<rt::Clip>("i" + std::to_string(i)); }
  rt::NodePtr button(int k) const { return puzz->childNamed("n" + std::to_string(k)); }
  std::vector<int> frames() const {
    std::vector<int> out;
    for (int i = 1; i <= setup.tiles; ++i) out.push_back(tile(i)->frame().n);
    return out;
  }
  // Taps button k and lets its turn end.
  void turn(int k) {
    tap(*button(k));
    wait(250);
  }
};

const std::vector<int> kStart{4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1};

TEST(RotationPuzzle, TheCrossButtonMovesOneColourOfEachGroupOnAndFourTurnsOfAnyButtonRestoreIt) {
  RotationWorld w;
  ASSERT_EQ(w.frames(), kStart);
  EXPECT_EQ(w.art->childAs<rt::Clip>("i1")->frame().n, 1) << "the strip's slot i1 is left alone";
  w.turn(3);
  // Tile 3 takes 2 from tile 10, 8 takes 4 from 3, 13 takes 3 from 8, 10 takes 1 from 13.
  std::vector<int> expected = kStart;
  expected[2] = 2, expected[7] = 4, expected[12] = 3, expected[9] = 1;
  EXPECT_EQ(w.frames(), expected);
  for (int k = 1; k <= 5; ++k) {
    RotationWorld fresh;
    // A layout where each tile shows a colour of its own place, so that a
    // lost or doubled colour shows.
    for (int i = 1; i <= 16; ++i) fresh.tile(i)->jump(rt::FrameNo{1 + (i * 7) % 4}, rt::After::Stop);
    const std::vector<int> before = fresh.frames();
    fresh.turn(k);
    EXPECT_NE(fresh.frames(), before) << "n" << k;
    for (int t = 1; t < 4; ++t) fresh.turn(k);
    EXPECT_EQ(fresh.frames(), before) << "n" << k;
  }
}

TEST(RotationPuzzle, ATurnSlidesTheGroupWithInputLockedThenMovesTheColoursAtHome) {
  RotationWorld w;
  std::vector<std::pair<double, double>> home;
  for (int i = 1; i <= 4; ++i) home.emplace_back(w.tile(i)->x(), w.tile(i)->y());
  w.tap(*w.button(1));
  EXPECT_TRUE(w.locked());
  EXPECT_EQ(w.puzzle.state.puzz61arrRotate, (std::vector<int32_t>{1, 2, 3, 4}));
  w.wait(100);
  EXPECT_GT(w.tile(1)->x(), home[0].first) << "tile 1 on its way to tile 2's place";
  // A press on any button meanwhile does nothing.
  w.tap(*w.button(2));
  w.tap(*w.button(1));
  w.wait(150);
  EXPECT_FALSE(w.locked());
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(std::make_pair(w.tile(i)->x(), w.tile(i)->y()), home[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_EQ(w.frames(), kStart) << "a group of one colour looks the same after its turn";
  EXPECT_TRUE(w.puzzle.state.puzz61arrRotate.empty());
  EXPECT_EQ(w.puzzle.state.count1, 0);
  w.turn(3);
  EXPECT_EQ(w.frames()[2], 2) << "input back, the next turn runs";
}

TEST(RotationPuzzle, TheTestRunsAfterEveryTurnButNeverOnEntryOrAfterAReset) {
  {
    RotationWorld w(kSolvedFromTheStart);
    w.wait(300);
    EXPECT_EQ(w.c->puzzle[61], 0) << "entry";
    w.puzzle.reset();
    w.wait(300);
    EXPECT_EQ(w.c->puzzle[61], 0) << "reset";
    EXPECT_TRUE(w.skipOffered());
    w.turn(5);
    EXPECT_EQ(w.c->puzzle[61], 1) << "the first turn";
  }
  RotationWorld w;
  w.turn(3);
  w.turn(1);
  ASSERT_NE(w.frames(), kStart);
  w.puzzle.reset();
  EXPECT_EQ(w.frames(), kStart);
  EXPECT_EQ(w.c->puzzle[61], 0);
}

TEST(RotationPuzzle, TheSolvingTurnUnwiresTheButtonsDisarmsTheSkipAndLeaves) {
  RotationWorld w;
  // One turn of n3 from the goal: the cross group's colours a step back.
  for (int i = 1; i <= 16; ++i)
    w.tile(i)->jump(rt::FrameNo{kLevel15RotationGoal[static_cast<std::size_t>(i)]}, rt::After::Stop);
  const std::pair<int, int> before[] = {{3, 2}, {8, 4}, {13, 3}, {10, 1}};
  for (auto [t, f] : before) w.tile(t)->jump(rt::FrameNo{f}, rt::After::Stop);
  ASSERT_TRUE(w.skipOffered());
  w.tap(*w.button(3));
  w.wait(190);
  EXPECT_EQ(w.c->puzzle[61], 0) << "the tweens still run";
  EXPECT_TRUE(w.skipOffered());
  w.wait(20);
  // Solved in the step the turn ended: buttons inert, skip and reset gone,
  // the return under way with input locked.
  for (int k = 1; k <= 5; ++k) {
    auto* b = dynamic_cast<rt::Interactive*>(w.button(k).get());
    EXPECT_FALSE(b->buttonMode() || b->hasListeners(rt::PointerKind::Tap)) << "n" << k;
  }
  EXPECT_EQ(w.shell->withdrawn, 1);
  EXPECT_EQ(w.c->puzzle[61], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle61"), rt::Value(1));
  EXPECT_EQ(w.label(), "zoom13");
  EXPECT_TRUE(w.locked());
  w.wait(50);
  EXPECT_FALSE(w.locked());
}

}  // namespace
}  // namespace qh
