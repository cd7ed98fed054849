#pragma once
// AdjacentSwapPuzzle: picture tiles `a1`..`aN` of a puzzle clip. A press
// selects a tile (it glows with the controller's `glow1`, or `glow` where
// the instance says so); the next press
// either exchanges the two pictures, when the pressed tile is in the
// selected tile's neighbour list (only that list is read), or just drops
// the selection. An exchange is played by the two exchange tiles `t1` and
// `t2` crossing in 0.5 s tweens under a cover clip of the art timeline
// that takes every press meanwhile; input itself stays on. At the end of
// every exchange the solved test runs: each tile must show one of the
// frames it accepts. Solving takes the tiles' handlers at once and leaves
// through the exit 300 ms later.
//
// The arrangement is not saved: every start and every reset lays out the
// start frames again. A start or reset also drops a pending selection and
// its glow, so the next press always begins a new selection.
#include <span>

#include "engine/ContentSlots.h"
#include "levels/puzzles/PuzzleBase.h"

namespace qh::puzzles {

inline constexpr double kSwapSeconds = 0.5;
inline constexpr int kSwapSolvedDelayMs = 300;

// Which of the controller's two glow filters marks the selected tile. It is
// read at each selection, so a change that another puzzle makes to the
// filter (a slide puzzle's start turns `glow` yellow) shows from then on.
enum class SelectionGlow { Glow, Glow1 };

struct SwapSetup {
  int tiles;                             // N
  std::span<const Links> neighbours;     // row 0 a placeholder
  std::span<const int32_t> startFrames;  // index 0 a placeholder
  std::span<const Links> accepted;       // row 0 a placeholder; frames each tile accepts
  std::string_view cover;                // child of the art timeline
  MiniPuzzleExit exit;
  SelectionGlow selectionGlow = SelectionGlow::Glow1;
};

// The rows follow the grid: tiles 1 to 4 are its top row.
inline constexpr std::array<Links, 17> kGrid4Neighbours{{
    {},
    links<2, 5>, links<1, 6, 3>, links<2, 7, 4>, links<3, 8>,
    links<1, 6, 9>, links<2, 5, 7, 10>, links<3, 6, 8, 11>, links<4, 7, 12>,
    links<5, 10, 13>, links<6, 9, 11, 14>, links<7, 10, 12, 15>, links<8, 11, 16>,
    links<9, 14>, links<13, 10, 15>, links<14, 11, 16>, links<15, 12>,
}};
inline constexpr std::array<int32_t, 17> kGrid4Start{0, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
inline constexpr std::array<Links, 17> kGrid4Accepted{{
    {},
    links<1>, links<2>, links<3>, links<4>,
    links<5>, links<6>, links<7>, links<8>,
    links<9>, links<10>, links<11>, links<12>,
    links<13>, links<14>, links<15>, links<16>,
}};
// The 4 by 4 grid of "zoom62" in levels 11 to 13, back to "zoom14".
inline constexpr SwapSetup kGrid4Swap{
    16, kGrid4Neighbours, kGrid4Start, kGrid4Accepted, "hide_puzz62", {"puzzle62", "zoom62", "zoom14"}};

class AdjacentSwapPuzzle : public PuzzleBase {
public:
  AdjacentSwapPuzzle(LevelController& c, const SwapSetup& setup) : PuzzleBase(c), setup_(setup) {}

  // Binds start() to the clip's first frame.
  void attach(const std::shared_ptr<rt::Clip>& puzz);
  // The first-frame script: stop, input on, keep the clip, then strt().
  void start(rt::Clip& puzz);
  // Exchange tiles and cover hidden, neighbour table filled, start frames
  // laid out, selection dropped, tiles armed.
  void strt();
  void press(rt::PointerEvent& e);
  // The end of an exchange and the solved test.
  void exchanged();
  // The reset button.
  void reset();

  SwapPuzzle state;

private:
  std::shared_ptr<rt::Clip> child(const std::string& name) const;
  std::shared_ptr<rt::Clip> tile(int i) const { return child("a" + std::to_string(i)); }
  void clearGlows() const;
  SwapSetup setup_;
  int32_t exchangedA_ = 0, exchangedB_ = 0;
};

}  // namespace qh::puzzles
