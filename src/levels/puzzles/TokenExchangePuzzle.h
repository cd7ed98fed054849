#pragma once
// TokenExchangePuzzle: nodes `i1`..`iN` of a puzzle clip joined as a graph,
// each showing a token of the first kind (frame 1), of the second kind
// (frame 2) or nothing (frame 3). A tap on a token selects it (it glows
// with the controller's `glow1`); a tap on an empty neighbour of the
// selected node moves the token one step, in two 0.2 s tweens with input
// locked, after which the moved token stays selected and the solved test
// runs at once. A tap on an empty node that is not a neighbour drops the
// selection. Solved when every node shows its goal frame; the puzzle then
// leaves through its exit.
//
// The layout is not saved: every start and every reset lays out the start
// frames with nothing selected; each also makes `glow1` white and inner.
#include <span>

#include "engine/ContentSlots.h"
#include "levels/puzzles/PuzzleBase.h"

namespace qh::puzzles {

inline constexpr int32_t kTokenEmptyFrame = 3;
inline constexpr double kTokenMoveSeconds = 0.2;

struct TokenSetup {
  int nodes;                             // N
  std::span<const Links> neighbours;     // row 0 a placeholder
  std::span<const int32_t> startFrames;  // index 0 a placeholder
  std::span<const int32_t> goalFrames;   // index 0 a placeholder
  MiniPuzzleExit exit;
};

inline constexpr std::array<Links, 11> kLevel13TokenNeighbours{{
    {}, links<2>, links<1, 3, 4>, links<2>, links<2, 5>, links<4, 6, 7>,
    links<5>, links<5, 9>, links<9>, links<8, 10, 7>, links<9>,
}};
inline constexpr std::array<int32_t, 11> kLevel13TokenStart{0, 2, 2, 2, 3, 3, 3, 3, 1, 1, 1};
inline constexpr std::array<int32_t, 11> kLevel13TokenGoal{0, 1, 1, 1, 3, 3, 3, 3, 2, 2, 2};
// Level 13's "zoom61": back to the door in "zoom12".
inline constexpr TokenSetup kLevel13Token{
    10, kLevel13TokenNeighbours, kLevel13TokenStart, kLevel13TokenGoal, {"puzzle61", "zoom61", "zoom12"}};

class TokenExchangePuzzle : public PuzzleBase {
public:
  TokenExchangePuzzle(LevelController& c, const TokenSetup& setup) : PuzzleBase(c), setup_(setup) {}

  // Binds start() to the clip's first frame.
  void attach(const std::shared_ptr<rt::Clip>& puzz);
  // The first-frame script: stop, input on, keep the clip, then strt().
  void start(rt::Clip& puzz);
  // Glow made white and inner, the clip on frame 1, nothing selected, the
  // nodes laid out and tappable.
  void strt();
  void tap(rt::PointerEvent& e);
  void tweenEnd();
  void check();
  // The reset button.
  void reset();

  // Selection and move state: node numbers, 0 for none.
  int32_t puzz61num2 = 0;    // the selected token's node
  int32_t puzz61num1 = 0;    // the node tapped last
  int32_t puzz61second = 0;  // the empty node the token is moving into
  int puzz61correctCount = 0;

private:
  struct Held {
    int32_t frame = 0;
    double x = 0, y = 0;
  };
  std::shared_ptr<rt::Clip> node(int i) const;
  void clearGlows() const;
  TokenSetup setup_;
  Held from_, to_;
};

}  // namespace qh::puzzles
