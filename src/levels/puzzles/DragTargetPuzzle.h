#pragma once
// DragTargetPuzzle: pieces `q1`..`qN` of a puzzle clip, each to be dragged
// onto its own target `hit1`..`hitN` (frame 1 empty, frame 2 filled). A
// drop whose box overlaps the piece's own target fills it and hides the
// piece; any other drop sends the piece home. Each release schedules a
// solved test; when every target is filled the clip shows frame 2 and the
// puzzle leaves through its exit.
//
// Which targets are filled lives only in the targets' frames: nothing is
// saved, and every start (an entry of the view) begins afresh. Reset puts
// the pieces at the instance's reset positions and empties every target.
//
// The puzzle keeps the clip of its last start until the next start, even
// after the view is left: a solved test that falls due after the player
// has gone still sees that visit's targets, so a solve made just before
// leaving is recorded (with no return), and the door opens on the next
// visit. A drag ends at a release anywhere, or a pointer cancel.
#include <span>

#include "levels/puzzles/PuzzleBase.h"

namespace qh::puzzles {

struct DragTargetSetup {
  int pieces;
  std::span<const double> resetX;  // index i - 1 for piece i
  double resetY;
  int testDelayMs;
  MiniPuzzleExit exit;
};

inline constexpr std::array<double, 9> kLevel11DragResetX{-271.75, -203.8, -135.85, -67.9, 0.05,
                                                          135.95,  68,     203.9,   272.1};
// Level 11's "zoom61": nine pieces in a row, back to the door in "zoom6".
inline constexpr DragTargetSetup kLevel11Drag{9, kLevel11DragResetX, 202.4, 200, {"puzzle61", "zoom61", "zoom6"}};

class DragTargetPuzzle : public PuzzleBase {
public:
  DragTargetPuzzle(LevelController& c, const DragTargetSetup& setup) : PuzzleBase(c), setup_(setup) {}

  // Binds start() to the clip's first frame.
  void attach(const std::shared_ptr<rt::Clip>& puzz);
  // The first-frame script: stop on frame 1, input on, keep the clip, arm.
  void start(rt::Clip& puzz);
  // Every piece shown on frame 1 and pressable, every target emptied, the
  // pieces' present positions their homes.
  void arm();
  void press(rt::PointerEvent& e);
  void release(rt::PointerEvent& e);
  void check();
  // The reset button: the pieces to the reset positions, then armed.
  void reset();

  int32_t stzm61 = 0;                // the piece being dragged
  std::weak_ptr<rt::Clip> m1zm75mc;  // and its clip

private:
  std::shared_ptr<rt::Clip> child(std::string_view prefix, int i) const;
  DragTargetSetup setup_;
  std::shared_ptr<rt::Clip> visit_;  // the clip of the last start
};

}  // namespace qh::puzzles
