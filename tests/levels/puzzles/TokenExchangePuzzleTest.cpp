// The token-exchange puzzle: selection, one-step moves that keep the
// selection, dropped selections, the solved exit, the reset, and the length
// of level 13's shortest solution.
#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "levels/puzzles/PuzzleFixture.h"
#include "levels/puzzles/TokenExchangePuzzle.h"

namespace qh {
namespace {

using namespace puzzles;
using test::PuzzleWorld;

// Each test builds a fresh world: ten nodes in a row, and the puzzle attached to their clip.
struct TokenWorld : PuzzleWorld {
  TokenExchangePuzzle puzzle;
  std::shared_ptr<rt::Clip> puzz;

  // The puzzle needs a controller when it is constructed, so makeLevel() builds the whole level
  // inside the initialiser. It may use the base's members, but not puzz, which is constructed
  // later.
  TokenWorld() : puzzle(makeLevel(), kLevel13Token) {
    // The view has to be entered first, as puzz61 is looked up in the art that zoom61 shows.
    go("zoom61");
    puzz = art->childAs<rt::Clip>("puzz61");
    puzzle.attach(puzz);
    movie.h.tick();
  }
  LevelController& makeLevel() {
    std::vector<rt::PlacementDesc> nodes;
    // Node i stands at x = 60 * i, so node 2 is at 120, which a later test relies on.
    for (int i = 1; i <= 10; ++i) nodes.push_back(at("Node", "i" + std::to_string(i), 1, 2, 60.0 * i, 0));
    clip("Node", 3);
    clip("Puzz", 2, nodes);
    host({"blank", "main4", "zoom12", "zoom61"}, {at("Puzz", "puzz61", 4, 4, 100, 100)});
    return *c;
  }
  std::shared_ptr<rt::Clip> node(int i) const { return puzz->childAs<rt::Clip>("i" + std::to_string(i)); }
  std::vector<int> frames() const {
    std::vector<int> out;
    for (int i = 1; i <= 10; ++i) out.push_back(node(i)->frame().n);
    return out;
  }
  std::vector<int> glowing() const {
    std::vector<int> out;
    for (int i = 1; i <= 10; ++i)
      if (!node(i)->effects().empty()) out.push_back(i);
    return out;
  }
  // Taps `from` then `to` and lets the move end.
  void step(int from, int to) {
    // A from of 0 skips the first tap, so the move relies on the selection left by earlier taps.
    if (from) tap(*node(from));
    tap(*node(to));
    wait(300);
  }
};

// Entry i - 1 is the frame of node i. Frame 3 is an empty node, so nodes 4 to 7 are free between
// the two groups of tokens.
const std::vector<int> kStart{2, 2, 2, 3, 3, 3, 3, 1, 1, 1};

TEST(TokenExchangePuzzle, FromTheStartOnlyTwoMovesExist) {
  int moves = 0;
  for (int from : {1, 2, 3, 8, 9, 10})
    for (int to : {4, 5, 6, 7}) {
      // A new world for each of the 24 pairs keeps a move or a selection from one pair out of the
      // next.
      TokenWorld w;
      w.step(from, to);
      const bool moved = w.frames() != kStart;
      EXPECT_EQ(moved, (from == 2 && to == 4) || (from == 9 && to == 7)) << from << "->" << to;
      moves += moved;
    }
  EXPECT_EQ(moves, 2);
}

TEST(TokenExchangePuzzle, AMovedTokenStaysSelectedAndMovesOn) {
  TokenWorld w;
  w.tap(*w.node(2));
  EXPECT_EQ(w.glowing(), (std::vector<int>{2}));
  EXPECT_EQ(w.node(2)->effects(), (rt::GlowList{{0xFFFFFF, 1, 10, 10, 2, 1, true, false}}));
  w.tap(*w.node(4));
  EXPECT_TRUE(w.locked());
  w.wait(300);
  EXPECT_FALSE(w.locked());
  // The frames of nodes 2 and 4 have changed places: 2 now shows the empty frame 3, and 4 shows
  // the token's frame 2.
  EXPECT_EQ(w.frames(), (std::vector<int>{2, 3, 2, 2, 3, 3, 3, 1, 1, 1}));
  EXPECT_EQ(w.glowing(), (std::vector<int>{4}));
  EXPECT_EQ(w.node(2)->x(), 120);  // nodes never change place
  // No token is tapped again here: the selection follows the token from 4 to 5 and then to 6.
  w.step(0, 5);
  w.step(0, 6);
  EXPECT_EQ(w.frames(), (std::vector<int>{2, 3, 2, 3, 3, 2, 3, 1, 1, 1}));
  EXPECT_EQ(w.glowing(), (std::vector<int>{6}));
  // Tapping another token moves the selection to it.
  w.tap(*w.node(9));
  EXPECT_EQ(w.glowing(), (std::vector<int>{9}));
}

TEST(TokenExchangePuzzle, AnEmptyNodeOffThePathDropsTheSelection) {
  TokenWorld w;
  w.tap(*w.node(2));
  // Node 6 is empty but not one step from node 2, so the tap starts no move and takes no lock.
  w.tap(*w.node(6));
  EXPECT_EQ(w.glowing(), (std::vector<int>{}));
  EXPECT_FALSE(w.locked());
  w.step(0, 4);  // nothing selected: nothing happens
  EXPECT_EQ(w.frames(), kStart);
  // A new selection still moves.
  w.step(2, 4);
  EXPECT_EQ(w.node(4)->frame().n, 2);
}

TEST(TokenExchangePuzzle, TheSolvingMoveLeavesForTheDoor) {
  TokenWorld w;
  // Moving 4 to 2 gives 1, 1, 1, 3, 3, 3, 3, 2, 2, 2, the start with its two groups exchanged.
  const std::vector<int> nearly{1, 3, 1, 1, 3, 3, 3, 2, 2, 2};  // one first-kind token at node 4
  for (int i = 1; i <= 10; ++i) w.node(i)->jump(rt::FrameNo{nearly[static_cast<std::size_t>(i - 1)]}, rt::After::Stop);
  EXPECT_TRUE(w.skipOffered());
  // The button is fetched while zoom61 still shows, because the move below ends in another view.
  auto skip = w.art->childNamed("skip_btn");
  w.step(4, 2);
  EXPECT_FALSE(skip->shown());
  EXPECT_EQ(w.shell->withdrawn, 1);
  EXPECT_EQ(w.c->puzzle[61], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle61"), rt::Value(1));
  EXPECT_EQ(w.label(), "zoom12");
  EXPECT_FALSE(w.locked());  // the return settled during the move's wait
  EXPECT_FALSE(w.node(1)->buttonMode());
}

TEST(TokenExchangePuzzle, ResetLaysTheStartOutWithNothingSelected) {
  TokenWorld w;
  // This leaves node 4 selected, so the reset has a selection to clear as well as a layout to
  // restore.
  w.step(2, 4);
  w.puzzle.reset();
  EXPECT_EQ(w.frames(), kStart);
  EXPECT_EQ(w.glowing(), (std::vector<int>{}));
  w.step(0, 5);
  EXPECT_EQ(w.frames(), kStart);
}

// Any token may step onto an empty neighbour; the fewest steps from the
// start to the solved layout are 62.
TEST(TokenExchangePuzzle, LevelThirteensShortestSolutionTakes62Moves) {
  using Layout = std::array<int32_t, 10>;
  // The tables count nodes from 1 and the layouts from 0, hence the + 1 on table indexes and the -
  // 1 on neighbours.
  Layout start{}, goal{};
  for (std::size_t i = 0; i < 10; ++i) {
    start[i] = kLevel13TokenStart[i + 1];
    goal[i] = kLevel13TokenGoal[i + 1];
  }
  // Also serves as the visited set. Three tokens of each kind on ten nodes allow at most 10! / (3!
  // * 3! * 4!) = 4200 layouts, so a full search is cheap.
  std::map<Layout, int> dist{{start, 0}};
  std::queue<Layout> todo;
  todo.push(start);
  while (!todo.empty()) {
    Layout s = todo.front();
    todo.pop();
    for (std::size_t k = 0; k < 10; ++k) {
      if (s[k] == kTokenEmptyFrame) continue;
      for (int32_t n : kLevel13TokenNeighbours[k + 1]) {
        if (n == 0) break;
        const auto to = static_cast<std::size_t>(n - 1);
        // The loop goes on after a move is found, because with four empty nodes one token may have
        // several places to go.
        if (s[to] != kTokenEmptyFrame) continue;
        Layout t = s;
        std::swap(t[k], t[to]);
        // Every move costs one and the queue is first in, first out, so the first distance stored
        // for a layout is its shortest; emplace refuses later ones.
        if (dist.emplace(t, dist[s] + 1).second) todo.push(t);
      }
    }
  }
  // Checked first because dist[goal] would insert a 0 for a layout that was never reached.
  ASSERT_TRUE(dist.contains(goal));
  EXPECT_EQ(dist[goal], 62);
}

}  // namespace
}  // namespace qh
