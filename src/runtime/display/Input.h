#pragma once
// Pointer input: which node a point hits, and press / release / tap
// dispatch over the display tree.
//
// Backends (the window, the headless injector) call the PointerInput
// functions with positions in design (stage) coordinates; touch is fed in as
// the one pointer. Each event is resolved when it is dispatched, with the
// flags and locks as they are at that moment:
// - Nodes are examined front to back, depth first; hidden nodes (or nodes
//   under a hidden ancestor) never hit. Shapes hit inside their geometry,
//   images and text boxes inside their rectangle; a fully transparent fill
//   still hits.
// - A hit under an input-locked group is absorbed: it goes to the nearest
//   unlocked ancestor of the outermost locked group, and nothing behind it
//   is considered.
// - Otherwise the candidate is the outermost ancestor whose "children take
//   pointer" is off, else the hit node when it is interactive (a text box
//   only while it takes the pointer), else its nearest interactive
//   ancestor. A candidate that does not take the pointer is transparent:
//   the search goes on behind it.
// - A point that hits nothing targets the stage; so does a release outside
//   the design area.
// The target hears the event first, then each ancestor up to the stage. The
// path is fixed when dispatch starts, so a handler that hides or removes the
// target does not keep the ancestors from hearing it. A tap follows a
// release whose target is the press's target, over the release's path.
// Moves go to the stage's Move listeners only; they also move the current
// drag (Drag.h). Listener exceptions are caught and logged per call.

#include <functional>

#include "runtime/display/Affine.h"
#include "runtime/display/Group.h"

namespace rt {

class StageRoot;

// The node an event at stagePoint would go to now (the stage when none).
Interactive* hitTarget(StageRoot& stage, Point stagePoint);

class PointerInput {
public:
  static void press(StageRoot& stage, Point p);
  static void move(StageRoot& stage, Point p);
  static void release(StageRoot& stage, Point p);
  // Ends a press that will see no release (the pointer was lost): the stage
  // hears a release at the last position and no tap follows.
  static void cancel(StageRoot& stage);

  // The last pointer position on this stage, in stage coordinates.
  static Point position(const StageRoot& stage);
  static bool isDown(const StageRoot& stage);

  // Called at every pointer event before it is dispatched, whatever the
  // locks say (the idle watch of the app life-cycle uses it).
  static void setActivityObserver(std::function<void()> fn);
};

}  // namespace rt
