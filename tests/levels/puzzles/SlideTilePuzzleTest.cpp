// The slide puzzle: which tiles move, a move's lock and frame swap, the
// solved exit, the reset, and the reach of level 12's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <unordered_map>

#include "levels/puzzles/PuzzleFixture.h"
#include "levels/puzzles/SlideTilePuzzle.h"

namespace qh {
namespace {

using namespace puzzles;
using test::PuzzleWorld;

struct SlideWorld : PuzzleWorld {
  SlideTilePuzzle puzzle;
  std::shared_ptr<rt::Clip> puzz;

  SlideWorld() : puzzle(makeLevel(), kLevel12Slide) {
    go("zoom61");
    puzz = art->childAs<rt::Clip>("puzz61");
    puzzle.attach(puzz);
    movie.h.tick();
  }
  LevelController& makeLevel() {
    std::vector<rt::PlacementDesc> tiles;
    for (int i = 1; i <= 9; ++i)
      tiles.push_back(at("Tile", "q" + std::to_string(i), 1, 1, 60.0 * ((i - 1) % 3), 60.0 * ((i - 1) / 3)));
    clip("Tile", 9);
    clip("Puzz", 1, tiles);
    host({"blank", "main1", "zoom5", "zoom61"}, {at("Puzz", "puzz61", 4, 4, 100, 100)});
    return *c;
  }
  std::shared_ptr<rt::Clip> tile(int i) const { return puzz->childAs<rt::Clip>("q" + std::to_string(i)); }
  std::vector<int> frames() const {
    std::vector<int> out;
    for (int i = 1; i <= 9; ++i) out.push_back(tile(i)->frame().n);
    return out;
  }
  void setFrames(const std::vector<int>& f) {
    for (int i = 1; i <= 9; ++i) tile(i)->jump(rt::FrameNo{f[static_cast<std::size_t>(i - 1)]}, rt::After::Stop);
  }
};

const std::vector<int> kStart{8, 7, 6, 5, 4, 3, 2, 1, 9};

TEST(SlideTilePuzzle, FromTheStartOnlyTheEmptyPlacesNeighboursMove) {
  for (int k = 1; k <= 9; ++k) {
    SlideWorld w;
    ASSERT_EQ(w.frames(), kStart);
    w.tap(*w.tile(k));
    const bool moves = k == 3 || k == 6 || k == 7;
    EXPECT_EQ(w.locked(), moves) << k;
    EXPECT_EQ(w.tile(k)->effects().size(), moves ? 1u : 0u) << k;
    w.wait(700);
    std::vector<int> expected = kStart;
    if (moves) std::swap(expected[static_cast<std::size_t>(k - 1)], expected[8]);
    EXPECT_EQ(w.frames(), expected) << k;
    EXPECT_FALSE(w.locked()) << k;
  }
}

TEST(SlideTilePuzzle, AMoveCrossesTheTilesThenSwapsFramesAtHome) {
  SlideWorld w;
  auto tapped = w.tile(3), empty = w.tile(9);
  const rt::Point home3{tapped->x(), tapped->y()}, home9{empty->x(), empty->y()};
  w.tap(*tapped);
  EXPECT_EQ(tapped->effects(), (rt::GlowList{{0xFFFF00, 1, 20, 20, 2, 1, false, false}}));
  w.wait(250);
  EXPECT_GT(tapped->y(), home3.y);  // on its way down to place 9
  EXPECT_TRUE(w.locked());
  w.wait(400);
  EXPECT_EQ(std::make_pair(tapped->x(), tapped->y()), std::make_pair(home3.x, home3.y));
  EXPECT_EQ(std::make_pair(empty->x(), empty->y()), std::make_pair(home9.x, home9.y));
  EXPECT_EQ(tapped->frame().n, kSlideEmptyFrame);
  EXPECT_EQ(empty->frame().n, 6);
  EXPECT_TRUE(tapped->effects().empty());
  EXPECT_EQ(w.puzzle.tables.correctCountz75, 0);
  EXPECT_FALSE(w.puzzle.tables.clip1z75.lock());
  // The empty place now lies at place 3: its neighbours 2 and 1 can move.
  w.tap(*w.tile(2));
  EXPECT_TRUE(w.locked());
}

TEST(SlideTilePuzzle, TheSolvingMoveLeavesForTheDoor) {
  SlideWorld w;
  w.setFrames({1, 2, 3, 4, 5, 9, 7, 8, 6});  // place 9 holds picture 6, place 6 is empty
  w.tap(*w.tile(9));
  w.wait(600);
  EXPECT_EQ(w.label(), "zoom61");
  EXPECT_EQ(w.c->puzzle[61], 0);
  EXPECT_TRUE(w.skipOffered());
  auto skip = w.art->childNamed("skip_btn");
  w.wait(150);
  // The test disarmed the skip in the step it passed and left.
  EXPECT_FALSE(skip->shown());
  EXPECT_EQ(w.shell->withdrawn, 1);
  EXPECT_EQ(w.c->puzzle[61], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle61"), rt::Value(1));
  EXPECT_EQ(w.label(), "zoom5");
  w.wait(100);
  EXPECT_FALSE(w.locked());
}

TEST(SlideTilePuzzle, ResetAndReentryLayTheStartOutAgain) {
  SlideWorld w;
  w.tap(*w.tile(3));
  w.wait(700);
  ASSERT_NE(w.frames(), kStart);
  w.puzzle.reset();
  EXPECT_EQ(w.frames(), kStart);

  w.tap(*w.tile(6));
  w.wait(700);
  w.go("main1");
  w.go("zoom61");
  w.puzz = w.art->childAs<rt::Clip>("puzz61");
  w.puzzle.attach(w.puzz);
  w.movie.h.tick();
  EXPECT_EQ(w.frames(), kStart);
}

// Every arrangement is reachable, and the goal lies 22 moves from the start.
TEST(SlideTilePuzzle, LevelTwelvesTablesReachEveryArrangement) {
  using State = std::array<int32_t, 9>;
  State start{}, goal{};
  for (std::size_t p = 0; p < 9; ++p) {
    start[p] = kLevel12SlideStart[p + 1];
    goal[p] = kLevel12SlideGoal[p + 1];
  }
  // A layout packed into one number, a decimal digit per place.
  auto key = [](const State& s) {
    uint64_t k = 0;
    for (int32_t f : s) k = k * 10 + static_cast<uint64_t>(f);
    return k;
  };
  std::unordered_map<uint64_t, int> dist{{key(start), 0}};
  dist.reserve(400000);
  std::queue<State> todo;
  todo.push(start);
  while (!todo.empty()) {
    State s = todo.front();
    todo.pop();
    const int d = dist[key(s)];
    for (std::size_t k = 0; k < 9; ++k) {
      if (s[k] == kSlideEmptyFrame) continue;
      for (int32_t n : kLevel12SlideNeighbours[k + 1]) {
        if (n == 0) break;
        if (s[static_cast<std::size_t>(n - 1)] != kSlideEmptyFrame) continue;
        State t = s;
        std::swap(t[k], t[static_cast<std::size_t>(n - 1)]);
        if (dist.emplace(key(t), d + 1).second) todo.push(t);
        break;
      }
    }
  }
  EXPECT_EQ(dist.size(), 362880u);
  EXPECT_EQ(dist[key(goal)], 22);
}

}  // namespace
}  // namespace qh
