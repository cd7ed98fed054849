#pragma once
// SlideTilePuzzle: tiles `q1`..`qN` of a puzzle clip at fixed places joined by
// a neighbour table. A tile shows one picture per frame; frame 9 is the
// empty place. Tapping a tile with the empty place among its neighbours
// (only the tapped place's list is read, in list order) slides its picture
// there: the two tiles cross in two 0.5 s tweens with input locked, then
// both go back home and swap frames, so no tile ever changes place. 100 ms
// after every move the solved test compares the frames place by place with
// the goal table (tiles with the same picture are interchangeable); a test
// that passes after the view was left records the solve and leads nowhere.
//
// The arrangement is not saved: every start and every reset lays out the
// start table again. The selected tile glows with the controller's `glow`,
// which each start and reset makes yellow.
//
// The working state and tables are the engine's qh::SlidePuzzle record
// (`frmArrz75`, `cArrz75`, `finalArrayz75`, ...), filled from the setup.
#include <span>

#include "engine/ContentSlots.h"
#include "levels/puzzles/PuzzleBase.h"

namespace qh::puzzles {

inline constexpr int32_t kSlideEmptyFrame = 9;
inline constexpr double kSlideMoveSeconds = 0.5;
inline constexpr int kSlideTestDelayMs = 100;

struct SlideSetup {
  int tiles;                             // N
  std::span<const int32_t> startFrames;  // index 0 a placeholder, then places 1..N
  std::span<const Links> neighbours;     // row 0 a placeholder
  std::span<const int32_t> goalFrames;   // index 0 a placeholder
  MiniPuzzleExit exit;
};

inline constexpr std::array<int32_t, 10> kLevel12SlideStart{0, 8, 7, 6, 5, 4, 3, 2, 1, 9};
inline constexpr std::array<Links, 10> kLevel12SlideNeighbours{{
    {}, links<2, 3, 4, 5>, links<6, 3, 1>, links<2, 1, 9>, links<1, 5, 7>,
    links<1, 8, 4>, links<2, 9>, links<9, 8, 4>, links<7, 5>, links<6, 3, 7>,
}};
inline constexpr std::array<int32_t, 10> kLevel12SlideGoal{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// Level 12's "zoom61": back to the door in "zoom5".
inline constexpr SlideSetup kLevel12Slide{
    9, kLevel12SlideStart, kLevel12SlideNeighbours, kLevel12SlideGoal, {"puzzle61", "zoom61", "zoom5"}};

class SlideTilePuzzle : public PuzzleBase {
public:
  SlideTilePuzzle(LevelController& c, const SlideSetup& setup);

  // Binds start() to the clip's first frame.
  void attach(const std::shared_ptr<rt::Clip>& puzz);
  // The first-frame script: stop, input on, keep the clip, then strt().
  void start(rt::Clip& puzz);
  // The glow made yellow, then the tiles laid out and armed.
  void strt();
  void arm();
  void tap(rt::PointerEvent& e);
  void tweenEnd();
  void check();
  // The reset button.
  void reset();

  qh::SlidePuzzle tables;

private:
  std::shared_ptr<rt::Clip> tile(int i) const;
  SlideSetup setup_;
  int32_t tappedFrame_ = 0, emptyFrame_ = 0;
};

}  // namespace qh::puzzles
