#pragma once
// Headless input injection: player actions at design (stage) coordinates,
// the Back key and the window's life-cycle, fed through the same entry
// points the window backend uses. Nothing here advances time; step the
// runtime to let timers and frames run.

#include "runtime/display/Affine.h"

namespace rt {
class StageRoot;
}

namespace rt::headless {

void press(StageRoot& stage, double x, double y);
void move(StageRoot& stage, double x, double y);
void release(StageRoot& stage, double x, double y);
// A press and a release at the same point.
void tap(StageRoot& stage, double x, double y);

// The Back key (Escape); another key by its raw code.
void keyBack();
void keyOther(int rawCode);

void activate();
void deactivate();
// The user closes the window: exiting fires, then the app quits.
void requestExit();

}  // namespace rt::headless
