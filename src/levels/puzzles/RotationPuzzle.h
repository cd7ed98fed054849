#pragma once
// RotationPuzzle: colour tiles `i1`..`iN` of a puzzle clip in groups that
// the buttons `n1`..`nB` turn. A press on button k turns its group one
// step: input is locked and each tile of the group slides, in a 0.2 s
// tween, to the place of the next tile listed (the last to the first's).
// When the last of those tweens ends, the tiles go back home and take the
// frame of the tile before them in the group, so the colours have moved one
// step while no tile changed place; input comes back and the solved test
// runs at once: every tile shows its goal frame. Solving unwires the
// buttons and leaves through the exit at once.
//
// The tiles and buttons are looked up inside the puzzle clip only: the
// inventory slots of the art timeline carry the tiles' names. The layout
// is not saved: every start and every reset lays out the start frames, and
// neither runs the solved test, so a start is never reported solved.
//
// The working state and tables are the engine's qh::RotationState
// (`puzz61arrWheel0`..`puzz61arrWheel4`, `puzz61final_array`, ...), filled
// from the setup. A tile keeps its home as the properties `dx` and `dy`, a
// button its number as `id`.
#include <span>

#include "engine/ContentSlots.h"
#include "levels/puzzles/PuzzleBase.h"

namespace qh::puzzles {

inline constexpr double kRotationTurnSeconds = 0.2;
inline constexpr int kRotationButtons = 5;  // the state names the groups of n1..n5

struct RotationSetup {
  int tiles;                             // N
  std::span<const Links> groups;         // row 0 a placeholder; row k the group of button n<k>, in turning order
  std::span<const int32_t> startFrames;  // index 0 a placeholder
  std::span<const int32_t> goalFrames;   // index 0 a placeholder
  MiniPuzzleExit exit;
};

// Level 15's "zoom61": four groups of four and the cross group of n3, which
// takes one tile of each; the colours start in the reverse order of the
// groups. Solved or skipped, it leads to "zoom13".
inline constexpr std::array<Links, 6> kLevel15RotationGroups{{
    {}, links<1, 2, 3, 4>, links<5, 6, 7, 8>, links<3, 8, 13, 10>, links<9, 10, 11, 12>, links<13, 14, 15, 16>,
}};
inline constexpr std::array<int32_t, 17> kLevel15RotationStart{0, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1};
inline constexpr std::array<int32_t, 17> kLevel15RotationGoal{0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
inline constexpr RotationSetup kLevel15Rotation{
    16, kLevel15RotationGroups, kLevel15RotationStart, kLevel15RotationGoal, {"puzzle61", "zoom61", "zoom13"}};

class RotationPuzzle : public PuzzleBase {
public:
  RotationPuzzle(LevelController& c, const RotationSetup& setup);

  // Binds start() to the clip's first frame.
  void attach(const std::shared_ptr<rt::Clip>& puzz);
  // The first-frame script: stop, input on, keep the clip, then strt61().
  void start(rt::Clip& puzz);
  // No turn under way, the buttons wired with their numbers, the tiles laid out.
  void strt61();
  // Every tile on its start frame, its present position recorded as its home.
  void puzz61getpos();
  // A press on a rotate button: its group turns one step.
  void rotateFun(rt::PointerEvent& e);
  // One tile's tween has ended; the group's last runs tweenEndFun2.
  void tweenEndFun();
  // The turn's end: tiles home, colours one step on, input back, the test.
  void tweenEndFun2();
  void checkfun();
  // The reset button: strt61 again.
  void reset();

  RotationState state;

private:
  std::shared_ptr<rt::Clip> child(const std::string& name) const;
  std::shared_ptr<rt::Clip> tile(int32_t i) const { return child("i" + std::to_string(i)); }
  std::shared_ptr<rt::Clip> button(int k) const { return child("n" + std::to_string(k)); }
  int buttons() const;
  RotationSetup setup_;
};

}  // namespace qh::puzzles
