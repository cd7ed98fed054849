/*
 * Stands in for a player and a window by forwarding each simulated action straight to the pointer
 * input or the application events.
 */
#include "runtime/backend/headless/Inject.h"

#include "runtime/display/Input.h"
#include "runtime/display/Stage.h"
#include "runtime/system/AppEvents.h"

namespace rt::headless {

namespace {
constexpr int kEscape = 27;
}

void press(StageRoot& stage, double x, double y) { PointerInput::press(stage, {x, y}); }
void move(StageRoot& stage, double x, double y) { PointerInput::move(stage, {x, y}); }
void release(StageRoot& stage, double x, double y) { PointerInput::release(stage, {x, y}); }
void tap(StageRoot& stage, double x, double y) {
  // The press must come first, as in a real tap; no virtual time passes between it and the
  // release.
  press(stage, x, y);
  release(stage, x, y);
}

void keyBack() { AppEvents::notifyKeyDown(Key::Back, kEscape); }
void keyOther(int rawCode) { AppEvents::notifyKeyDown(Key::Other, rawCode); }

void activate() { AppEvents::notifyActivated(); }
void deactivate() { AppEvents::notifyDeactivated(); }
void requestExit() { AppEvents::notifyExiting(); }

}  // namespace rt::headless
