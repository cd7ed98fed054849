// The adjacent-swap puzzle: selection, exchanges under the cover, the
// solved exit and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <queue>

#include "levels/puzzles/AdjacentSwapPuzzle.h"
#include "levels/puzzles/PuzzleFixture.h"

namespace qh {
namespace {

using namespace puzzles;
using test::PuzzleWorld;

// Level 15's "zoom62": nine tiles in a 3 by 3 square that also pair across
// some corners, `a7` with the centre in one direction only; it starts in
// order and accepts four end layouts.
constexpr std::array<Links, 10> kSquareNeighbours{{
    {},
    links<2, 4>, links<5, 4, 6, 3, 1>, links<2, 6>,
    links<1, 2, 5, 8, 7>, links<2, 4, 6, 8>, links<2, 3, 5, 8, 9>,
    links<4, 5, 8>, links<4, 5, 6, 7, 9>, links<8, 6>,
}};
// Slot 0 is padding in each table, so tile numbers 1 to 9 index directly; here tile i starts on
// frame i.
constexpr std::array<int32_t, 10> kSquareStart{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// Each list holds the frames a place may show at the end. Places 1 and 4 may hold 7 and 4 either
// way round, and places 2, 5 and 6 may hold 2, 3, 5 or 5, 2, 3, which makes the four layouts.
constexpr std::array<Links, 10> kSquareAccepted{{
    {},
    links<7, 4>, links<2, 5>, links<6>,
    links<4, 7>, links<3, 2>, links<5, 3>,
    links<1>, links<8>, links<9>,
}};
constexpr SwapSetup kSquareSwap{
    9, kSquareNeighbours, kSquareStart, kSquareAccepted, "hide_puzz62", {"puzzle62", "zoom62", "zoom5"}};

// A level hosted in memory with one swap puzzle attached, already standing on the puzzle's view
// with the start laid out.
struct SwapWorld : PuzzleWorld {
  // Must stay declared before `puzzle`: makeLevel runs while `puzzle` is being initialised and
  // reads the tile count and return label through this reference.
  const SwapSetup& setup;
  AdjacentSwapPuzzle puzzle;
  std::shared_ptr<rt::Clip> puzz;

  explicit SwapWorld(const SwapSetup& s = kGrid4Swap, int columns = 4)
      : setup(s), puzzle(makeLevel(columns), s) {
    // Gives the selection a known glow, which the tests compare with the effects of the pressed
    // tile.
    c->glow1 = glows::white();
    // The puzzle clip is placed on the fourth frame, the one labelled "zoom62", so the timeline
    // has to be there before the clip is looked up and attached.
    go("zoom62");
    puzz = art->childAs<rt::Clip>("puzz62");
    puzzle.attach(puzz);
    movie.h.tick();
  }
  LevelController& makeLevel(int columns) {
    std::vector<rt::PlacementDesc> tiles;
    // Tiles fill the rows from the left, 60 apart: with 4 columns a7 sits at (120, 60), with 3
    // columns at (0, 120).
    for (int i = 1; i <= setup.tiles; ++i)
      tiles.push_back(
          at("Tile", "a" + std::to_string(i), 1, 1, 60.0 * ((i - 1) % columns), 60.0 * ((i - 1) / columns)));
    tiles.push_back(at("Tile", "t1", 1, 1, 0, 0));
    tiles.push_back(at("Tile", "t2", 1, 1, 0, 0));
    movie.lib->shape("Sheet").shapes[0] = rt::ShapeItem::rect(0, 0, 400, 400, rt::Color::rgb(0x202020));
    clip("Tile", 16);
    clip("Cover", 1, {at("Sheet", "", 1, 1, -50, -50)});
    clip("Puzz", 1, tiles);
    // The setup's return label must exist on this timeline, or the solved exit would have nowhere
    // to arrive.
    host({"blank", "main4", std::string(setup.exit.returnLabel), "zoom62"},
         {at("Puzz", "puzz62", 4, 4, 100, 100), at("Cover", "hide_puzz62", 4, 4, 100, 100)});
    return *c;
  }
  std::shared_ptr<rt::Clip> tile(int i) const { return puzz->childAs<rt::Clip>("a" + std::to_string(i)); }
  rt::NodePtr cover() const { return art->childNamed("hide_puzz62"); }
  int frame(int i) const { return tile(i)->frame().n; }
  std::vector<int> frames() const {
    std::vector<int> out;
    for (int i = 1; i <= setup.tiles; ++i) out.push_back(frame(i));
    return out;
  }
  int glowing() const {
    int n = 0;
    for (int i = 1; i <= setup.tiles; ++i) n += !tile(i)->effects().empty();
    return n;
  }
  // Presses the two tiles and lets the exchange (if any) end.
  void exchange(int first, int second) {
    press(*tile(first));
    press(*tile(second));
    wait(600);
  }
};

TEST(AdjacentSwapPuzzle, StartLaysOutReversedFramesWithEverythingHidden) {
  SwapWorld w;
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(w.frame(i), 17 - i) << i;
  EXPECT_FALSE(w.cover()->shown());
  EXPECT_FALSE(w.puzz->childNamed("t1")->shown());
  EXPECT_FALSE(w.puzz->childNamed("t2")->shown());
  // a14 is in the bottom row of the 4 by 4 grid, so it has a left, an upper and a right neighbour
  // but none below.
  EXPECT_EQ(w.puzzle.state.genarrr[14], (std::vector<int32_t>{13, 10, 15}));
}

TEST(AdjacentSwapPuzzle, OnlyANeighbourOfTheSelectedTileExchanges) {
  // With a1 selected, the second press on each tile.
  for (int second = 1; second <= 16; ++second) {
    // A fresh world for each second press, so that no exchange carries over into the next case.
    SwapWorld w;
    w.press(*w.tile(1));
    ASSERT_TRUE(w.puzzle.state.countt);
    ASSERT_EQ(w.glowing(), 1);
    EXPECT_EQ(w.tile(1)->effects(), rt::GlowList{glows::white()});
    w.press(*w.tile(second));
    // a1 is the top left corner: only a2 to its right and a5 below it are neighbours.
    const bool exchanges = second == 2 || second == 5;
    EXPECT_FALSE(w.puzzle.state.countt) << second;
    EXPECT_EQ(w.glowing(), 0) << second;
    EXPECT_EQ(w.cover()->shown(), exchanges) << second;
    EXPECT_EQ(w.tile(1)->shown(), !exchanges) << second;
    // The frames change hands at the press itself, while the tiles are still hidden: with a5
    // second, a1 already shows 12 and a5 shows 16.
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
  // Each exchange tile starts on one pressed tile, carrying that tile's picture: t1 on a7 with 10,
  // t2 on a6 with 11. Comparing x is enough because a6 and a7 share a row.
  EXPECT_EQ(std::make_pair(t1->x(), t1->frame().n), std::make_pair(a7->x(), 10));
  EXPECT_EQ(std::make_pair(t2->x(), t2->frame().n), std::make_pair(a6->x(), 11));
  // Input as a whole stays open during an exchange; it is the cover that keeps presses off the
  // tiles.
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
  // Puts the tiles in order, then crosses the pictures of a1 and a5, so that a single exchange of
  // those neighbours solves the puzzle.
  for (int i = 1; i <= 16; ++i) w.tile(i)->jump(rt::FrameNo{i}, rt::After::Stop);
  w.tile(1)->jump(rt::FrameNo{5}, rt::After::Stop);
  w.tile(5)->jump(rt::FrameNo{1}, rt::After::Stop);
  w.press(*w.tile(5));
  w.press(*w.tile(1));
  w.wait(400);
  // The solution is tested when the exchange ends, not at the press, so the skip is still on offer
  // at 400 ms.
  EXPECT_TRUE(w.skipOffered());
  w.wait(200);
  // The test has passed: the tiles and the skip are done with at once.
  EXPECT_FALSE(w.tile(3)->buttonMode());
  EXPECT_FALSE(w.art->childNamed("skip_btn")->shown());
  EXPECT_FALSE(w.art->childNamed("reset_btn")->shown());
  EXPECT_EQ(w.shell->withdrawn, 1);
  // Passing the test does not yet record the puzzle; the record and the move to the return label
  // come together after a further delay.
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
  // Leaves a selection pending on a3. Had the reset kept it, the press on its neighbour a4 below
  // would exchange the two and show the cover.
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

TEST(AdjacentSwapPuzzle, OnlyTheFirstTilesListDecidesAnExchange) {
  struct Case {
    int first, second;
    bool exchanges;
  };
  // a7 lists a5 but a5 does not list a7, so that pair works in one order only; a2 and a4 list each
  // other across a corner.
  const Case cases[] = {
      {7, 5, true}, {5, 7, false}, {1, 5, false}, {3, 5, false}, {2, 4, true}, {4, 2, true}, {2, 2, false},
  };
  for (const Case& k : cases) {
    SwapWorld w(kSquareSwap, 3);
    w.exchange(k.first, k.second);
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9};
    if (k.exchanges)
      std::swap(expected[static_cast<std::size_t>(k.first - 1)], expected[static_cast<std::size_t>(k.second - 1)]);
    EXPECT_EQ(w.frames(), expected) << k.first << " then " << k.second;
    EXPECT_FALSE(w.puzzle.state.countt) << k.first << " then " << k.second;
  }
}

// Over level 15's table, the fewest exchanges from the ordered start to a
// layout the test accepts are four; played press by press, such a route
// solves the puzzle and leaves for the door.
TEST(AdjacentSwapPuzzle, LevelFifteensShortestSolutionTakesFourExchanges) {
  using Layout = std::array<int32_t, 9>;
  auto accepted = [](const Layout& l) {
    for (std::size_t i = 0; i < l.size(); ++i)
      if (!linked(kSquareAccepted[i + 1], l[i])) return false;
    return true;
  };
  // How a layout was first reached: the number of exchanges, the layout before the last one, and
  // the two tiles pressed for it.
  struct Reached {
    int exchanges;
    Layout from;
    int first, second;
  };
  Layout start{};
  for (std::size_t i = 0; i < start.size(); ++i) start[i] = kSquareStart[i + 1];
  std::map<Layout, Reached> seen{{start, {0, start, 0, 0}}};
  std::queue<Layout> todo;
  todo.push(start);
  std::optional<Layout> solved;
  // A breadth-first search: layouts leave the queue in order of exchanges made, so the first
  // accepted one found needs the fewest.
  while (!todo.empty() && !solved) {
    const Layout s = todo.front();
    todo.pop();
    for (std::size_t a = 1; a <= 9 && !solved; ++a)
      for (int32_t b : kSquareNeighbours[a]) {
        Layout t = s;
        std::swap(t[a - 1], t[static_cast<std::size_t>(b - 1)]);
        // A layout seen before keeps its first, shortest route and is not queued again.
        if (!seen.try_emplace(t, Reached{seen[s].exchanges + 1, s, static_cast<int>(a), b}).second) continue;
        if (accepted(t)) {
          solved = t;
          break;
        }
        todo.push(t);
      }
  }
  ASSERT_TRUE(solved);
  // One such route is 1-4, 4-7, 3-6, 5-6, which turns 1 to 9 into 4 2 6 7 3 5 1 8 9.
  EXPECT_EQ(seen[*solved].exchanges, 4);

  std::vector<std::pair<int, int>> route;
  // Walks back from the solution to the start, so the steps come out last first and are reversed
  // before being played.
  for (Layout s = *solved; s != start; s = seen[s].from) route.emplace_back(seen[s].first, seen[s].second);
  std::ranges::reverse(route);
  SwapWorld w(kSquareSwap, 3);
  for (auto [a, b] : route) w.exchange(a, b);
  // The last exchange has already ended within its own wait; this covers the delay before the
  // exit.
  w.wait(300);
  EXPECT_EQ(w.c->puzzle[62], 1);
  EXPECT_EQ(w.label(), "zoom5");
}

}  // namespace
}  // namespace qh
