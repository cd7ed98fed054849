// The adjacent-swap puzzle: selection, exchanges under the cover, the
// solved exit and the reset.
#include <gtest/gtest.h>

#include "levels/puzzles/AdjacentSwapPuzzle.h"
#include "levels/puzzles/PuzzleFixture.h"

namespace qh {
namespace {

using namespace puzzles;
using test::PuzzleWorld;

struct SwapWorld : PuzzleWorld {
  AdjacentSwapPuzzle puzzle;
  std::shared_ptr<rt::Clip> puzz;

  SwapWorld() : puzzle(makeLevel(), kGrid4Swap) {
    c->glow1 = glows::white();
    go("zoom62");
    puzz = art->childAs<rt::Clip>("puzz62");
    puzzle.attach(puzz);
    movie.h.tick();
  }
  LevelController& makeLevel() {
    std::vector<rt::PlacementDesc> tiles;
    for (int i = 1; i <= 16; ++i)
      tiles.push_back(at("Tile", "a" + std::to_string(i), 1, 1, 60.0 * ((i - 1) % 4), 60.0 * ((i - 1) / 4)));
    tiles.push_back(at("Tile", "t1", 1, 1, 0, 0));
    tiles.push_back(at("Tile", "t2", 1, 1, 0, 0));
    movie.lib->shape("Sheet").shapes[0] = rt::ShapeItem::rect(0, 0, 400, 400, rt::Color::rgb(0x202020));
    clip("Tile", 16);
    clip("Cover", 1, {at("Sheet", "", 1, 1, -50, -50)});
    clip("Puzz", 1, tiles);
    host({"blank", "main4", "zoom14", "zoom62"},
         {at("Puzz", "puzz62", 4, 4, 100, 100), at("Cover", "hide_puzz62", 4, 4, 100, 100)});
    return *c;
  }
  std::shared_ptr<rt::Clip> tile(int i) const { return puzz->childAs<rt::Clip>("a" + std::to_string(i)); }
  rt::NodePtr cover() const { return art->childNamed("hide_puzz62"); }
  int frame(int i) const { return tile(i)->frame().n; }
  int glowing() const {
    int n = 0;
    for (int i = 1; i <= 16; ++i) n += !tile(i)->effects().empty();
    return n;
  }
};

TEST(AdjacentSwapPuzzle, StartLaysOutReversedFramesWithEverythingHidden) {
  SwapWorld w;
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(w.frame(i), 17 - i) << i;
  EXPECT_FALSE(w.cover()->shown());
  EXPECT_FALSE(w.puzz->childNamed("t1")->shown());
  EXPECT_FALSE(w.puzz->childNamed("t2")->shown());
  EXPECT_EQ(w.puzzle.state.genarrr[14], (std::vector<int32_t>{13, 10, 15}));
}

TEST(AdjacentSwapPuzzle, OnlyANeighbourOfTheSelectedTileExchanges) {
  // With a1 selected, the second press on each tile.
  for (int second = 1; second <= 16; ++second) {
    SwapWorld w;
    w.press(*w.tile(1));
    ASSERT_TRUE(w.puzzle.state.countt);
    ASSERT_EQ(w.glowing(), 1);
    EXPECT_EQ(w.tile(1)->effects(), rt::GlowList{glows::white()});
    w.press(*w.tile(second));
    const bool exchanges = second == 2 || second == 5;
    EXPECT_FALSE(w.puzzle.state.countt) << second;
    EXPECT_EQ(w.glowing(), 0) << second;
    EXPECT_EQ(w.cover()->shown(), exchanges) << second;
    EXPECT_EQ(w.tile(1)->shown(), !exchanges) << second;
    EXPECT_EQ(w.frame(1), exchanges ? 17 - second : 16) << second;
    if (second != 1) {
      EXPECT_EQ(w.frame(second), exchanges ? 16 : 17 - second) << second;
    }
  }
}

TEST(AdjacentSwapPuzzle, AnExchangeCrossesTheTwoExchangeTilesUnderTheCover) {
  SwapWorld w;
  auto a6 = w.tile(6), a7 = w.tile(7);
  auto t1 = w.puzz->childAs<rt::Clip>("t1"), t2 = w.puzz->childAs<rt::Clip>("t2");
  w.press(*a6);
  w.press(*a7);
  EXPECT_EQ(std::make_pair(t1->x(), t1->frame().n), std::make_pair(a7->x(), 10));
  EXPECT_EQ(std::make_pair(t2->x(), t2->frame().n), std::make_pair(a6->x(), 11));
  EXPECT_FALSE(w.locked());
  // The cover takes presses meant for the tiles.
  w.press(*w.tile(11));
  EXPECT_FALSE(w.puzzle.state.countt);
  w.wait(600);
  EXPECT_EQ(std::make_pair(t1->x(), t2->x()), std::make_pair(a6->x(), a7->x()));
  EXPECT_FALSE(w.cover()->shown());
  EXPECT_FALSE(t1->shown());
  EXPECT_FALSE(t2->shown());
  EXPECT_TRUE(a6->shown() && a7->shown());
  EXPECT_EQ(std::make_pair(w.frame(6), w.frame(7)), std::make_pair(10, 11));
  EXPECT_EQ(w.label(), "zoom62");
}

TEST(AdjacentSwapPuzzle, TheSolvingExchangeStopsTheTilesAndLeavesLater) {
  SwapWorld w;
  for (int i = 1; i <= 16; ++i) w.tile(i)->jump(rt::FrameNo{i}, rt::After::Stop);
  w.tile(1)->jump(rt::FrameNo{5}, rt::After::Stop);
  w.tile(5)->jump(rt::FrameNo{1}, rt::After::Stop);
  w.press(*w.tile(5));
  w.press(*w.tile(1));
  w.wait(400);
  EXPECT_TRUE(w.skipOffered());
  w.wait(200);
  // The test has passed: the tiles and the skip are done with at once.
  EXPECT_FALSE(w.tile(3)->buttonMode());
  EXPECT_FALSE(w.art->childNamed("skip_btn")->shown());
  EXPECT_FALSE(w.art->childNamed("reset_btn")->shown());
  EXPECT_EQ(w.shell->withdrawn, 1);
  EXPECT_EQ(w.c->puzzle[62], 0);
  w.press(*w.tile(3));
  EXPECT_FALSE(w.puzzle.state.countt);
  w.wait(300);
  EXPECT_EQ(w.c->puzzle[62], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle62"), rt::Value(1));
  EXPECT_EQ(w.label(), "zoom14");
  // The return gives input back once the arrival has settled.
  w.wait(100);
  EXPECT_FALSE(w.locked());
}

TEST(AdjacentSwapPuzzle, ResetRestoresTheStartAndDropsASelection) {
  SwapWorld w;
  w.press(*w.tile(1));
  w.press(*w.tile(2));
  w.wait(600);
  w.press(*w.tile(3));
  w.puzzle.reset();
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(w.frame(i), 17 - i) << i;
  EXPECT_EQ(w.glowing(), 0);
  // The next press selects afresh instead of completing the old selection.
  w.press(*w.tile(4));
  EXPECT_TRUE(w.puzzle.state.countt);
  EXPECT_EQ(w.puzzle.state.st3, 4);
  EXPECT_FALSE(w.cover()->shown());
}

}  // namespace
}  // namespace qh
