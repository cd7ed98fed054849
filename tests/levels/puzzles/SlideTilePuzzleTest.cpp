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

// Level 16's "zoom61": an outer ring of eight (the odd places), an inner
// ring of eight (the even places) and the centre 17, which starts empty.
// Outer place 2k-1 joins inner place 2k, and every inner place joins the
// centre; the goal shows picture k on both places of spoke k.
constexpr std::array<int32_t, 18> kRingStart{0, 8, 7, 6, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<Links, 18> kRingNeighbours{{
    {},
    links<2, 15, 3>, links<17, 16, 4, 1>, links<1, 5, 4>, links<2, 6, 17, 3>,
    links<3, 7, 6>, links<4, 8, 17, 5>, links<9, 5, 8>, links<10, 6, 17, 7>,
    links<11, 7, 10>, links<12, 8, 9, 17>, links<13, 12, 9>, links<14, 10, 11, 17>,
    links<11, 14, 15>, links<16, 12, 13, 17>, links<13, 1, 16>, links<15, 17, 14, 2>,
    links<2, 4, 6, 8, 10, 12, 14, 16>,
}};
constexpr std::array<int32_t, 18> kRingGoal{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9};
constexpr SlideSetup kRingSlide{17, kRingStart, kRingNeighbours, kRingGoal, {"puzzle61", "zoom61", "zoom7"}};

struct SlideWorld : PuzzleWorld {
  const SlideSetup& setup;
  SlideTilePuzzle puzzle;
  std::shared_ptr<rt::Clip> puzz;

  explicit SlideWorld(const SlideSetup& s = kLevel12Slide) : setup(s), puzzle(makeLevel(), s) {
    go("zoom61");
    puzz = art->childAs<rt::Clip>("puzz61");
    puzzle.attach(puzz);
    movie.h.tick();
  }
  LevelController& makeLevel() {
    std::vector<rt::PlacementDesc> tiles;
    for (int i = 1; i <= setup.tiles; ++i)
      tiles.push_back(at("Tile", "q" + std::to_string(i), 1, 1, 60.0 * ((i - 1) % 5), 60.0 * ((i - 1) / 5)));
    clip("Tile", 9);
    clip("Puzz", 1, tiles);
    host({"blank", "main1", std::string(setup.exit.returnLabel), "zoom61"}, {at("Puzz", "puzz61", 4, 4, 100, 100)});
    return *c;
  }
  std::shared_ptr<rt::Clip> tile(int i) const { return puzz->childAs<rt::Clip>("q" + std::to_string(i)); }
  std::vector<int> frames() const {
    std::vector<int> out;
    for (int i = 1; i <= setup.tiles; ++i) out.push_back(tile(i)->frame().n);
    return out;
  }
  void setFrames(const std::vector<int>& f) {
    for (int i = 1; i <= setup.tiles; ++i) tile(i)->jump(rt::FrameNo{f[static_cast<std::size_t>(i - 1)]}, rt::After::Stop);
  }
};

std::vector<int> startOf(const SlideSetup& s) { return {s.startFrames.begin() + 1, s.startFrames.end()}; }

const std::vector<int> kStart = startOf(kLevel12Slide);

TEST(SlideTilePuzzle, FromTheStartOnlyTheEmptyPlacesNeighboursMove) {
  struct Case {
    const SlideSetup* setup;
    std::vector<int> movers;
  };
  const Case cases[] = {{&kLevel12Slide, {3, 6, 7}}, {&kRingSlide, {2, 4, 6, 8, 10, 12, 14, 16}}};
  for (const Case& c : cases) {
    const std::vector<int> start = startOf(*c.setup);
    const auto empty = static_cast<std::size_t>(std::ranges::find(start, kSlideEmptyFrame) - start.begin());
    for (int k = 1; k <= c.setup->tiles; ++k) {
      SlideWorld w(*c.setup);
      ASSERT_EQ(w.frames(), start);
      w.tap(*w.tile(k));
      const bool moves = std::ranges::find(c.movers, k) != c.movers.end();
      EXPECT_EQ(w.locked(), moves) << c.setup->tiles << " tiles, " << k;
      EXPECT_EQ(w.tile(k)->effects().size(), moves ? 1u : 0u) << k;
      w.wait(700);
      std::vector<int> expected = start;
      if (moves) std::swap(expected[static_cast<std::size_t>(k - 1)], expected[empty]);
      EXPECT_EQ(w.frames(), expected) << c.setup->tiles << " tiles, " << k;
      EXPECT_FALSE(w.locked()) << k;
    }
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

// The player may leave in the 100 ms between the solving move and its test:
// the test still passes on the frames the tiles showed and records the
// solve, but leads nowhere.
TEST(SlideTilePuzzle, ASolveTestedAfterTheViewWasLeftIsRecordedWithoutAJump) {
  SlideWorld w;
  w.setFrames({1, 2, 3, 4, 5, 9, 7, 8, 6});
  w.tap(*w.tile(9));
  w.wait(540);  // the slides have ended, the test is 100 ms away
  ASSERT_FALSE(w.locked());
  w.puzz.reset();  // the puzzle clip goes with its view; nothing here keeps it
  w.go("main1");
  w.wait(200);
  EXPECT_EQ(w.c->puzzle[61], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle61"), rt::Value(1));
  EXPECT_EQ(w.label(), "main1");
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

// The ring's goal is far from its start (the fewest moves are 37), too far
// for a plain breadth-first search over seventeen places. An informed search
// over the kind's moves (a tap moves a picture when the empty place is in
// the tapped place's list), weighted towards each picture's distance to its
// spoke, finds a route; played tap by tap, that route solves the puzzle and
// leaves for the door.
TEST(SlideTilePuzzle, LevelSixteensRingIsSolvedByARouteFoundOverItsTable) {
  const std::size_t n = kRingSlide.tiles;
  // Distances between places over the joins.
  std::vector<std::vector<int>> dist(n + 1, std::vector<int>(n + 1, 1 << 20));
  for (std::size_t a = 1; a <= n; ++a) {
    std::queue<std::size_t> todo;
    dist[a][a] = 0;
    todo.push(a);
    while (!todo.empty()) {
      std::size_t p = todo.front();
      todo.pop();
      for (int32_t q : kRingNeighbours[p])
        if (dist[a][static_cast<std::size_t>(q)] > dist[a][p] + 1) {
          dist[a][static_cast<std::size_t>(q)] = dist[a][p] + 1;
          todo.push(static_cast<std::size_t>(q));
        }
    }
  }
  // A layout is a string of frames, place 1 first.
  auto estimate = [&](const std::string& s) {
    int sum = 0;
    for (std::size_t p = 1; p <= n; ++p) {
      const int f = s[p - 1] - '0';
      if (f == kSlideEmptyFrame) continue;
      const auto spoke = static_cast<std::size_t>(2 * f);
      sum += std::min(dist[p][spoke - 1], dist[p][spoke]);
    }
    return sum;
  };
  std::string start, goal;
  for (std::size_t p = 1; p <= n; ++p) {
    start.push_back(static_cast<char>('0' + kRingStart[p]));
    goal.push_back(static_cast<char>('0' + kRingGoal[p]));
  }
  struct Reached {
    int moves;
    std::string from;
    int tapped;
  };
  std::unordered_map<std::string, Reached> seen{{start, {0, "", 0}}};
  using Open = std::pair<int, std::string>;
  std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
  open.push({2 * estimate(start), start});
  while (!open.empty() && open.top().second != goal) {
    const std::string s = open.top().second;
    open.pop();
    const int moves = seen[s].moves;
    const int32_t empty = static_cast<int32_t>(s.find(static_cast<char>('0' + kSlideEmptyFrame))) + 1;
    for (std::size_t p = 1; p <= n; ++p) {
      if (!linked(kRingNeighbours[p], empty)) continue;
      std::string t = s;
      std::swap(t[p - 1], t[static_cast<std::size_t>(empty - 1)]);
      auto [it, fresh] = seen.try_emplace(t, Reached{moves + 1, s, static_cast<int>(p)});
      if (!fresh && it->second.moves <= moves + 1) continue;
      it->second = {moves + 1, s, static_cast<int>(p)};
      open.push({moves + 1 + 2 * estimate(t), t});
    }
  }
  ASSERT_FALSE(open.empty()) << "no route to the goal";
  std::vector<int> taps;
  for (std::string s = goal; s != start; s = seen[s].from) taps.push_back(seen[s].tapped);
  std::ranges::reverse(taps);

  SlideWorld w(kRingSlide);
  for (int t : taps) {
    ASSERT_EQ(w.label(), "zoom61");
    w.tap(*w.tile(t));
    w.wait(700);
  }
  EXPECT_EQ(w.c->puzzle[61], 1);
  EXPECT_EQ(w.label(), "zoom7");
}

}  // namespace
}  // namespace qh
