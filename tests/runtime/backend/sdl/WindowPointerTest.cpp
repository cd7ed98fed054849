// The window's pointer when the window loses the focus or is minimised: a
// press under way ends as a cancel. Events go through SDL's own queue into
// a real window on SDL's dummy video driver (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "runtime/backend/sdl/Window.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Input.h"

// The system's SDL keeps a few allocations of its video set-up past
// shutdown; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }

using namespace rt;
using namespace rt::testing;

namespace {

// What the stage and the button hear from the press, the loss, a late lift,
// and one more press and lift: a late mouse lift is a release without a tap;
// the finger that was cancelled is no longer the pointer, its lift is dropped.
const std::vector<std::string> kMouseHeard = {"release <stage>", "release button", "release button", "tap"};
const std::vector<std::string> kFingerHeard = {"release <stage>", "release button", "tap"};

struct LossCase {
  const char* what;
  bool finger;
  Uint8 windowEvent;
  const std::vector<std::string>& heard;
};

const LossCase kLosses[] = {
    {"mouse, focus lost", false, SDL_WINDOWEVENT_FOCUS_LOST, kMouseHeard},
    {"mouse, minimised", false, SDL_WINDOWEVENT_MINIMIZED, kMouseHeard},
    {"finger, focus lost", true, SDL_WINDOWEVENT_FOCUS_LOST, kFingerHeard},
    {"finger, minimised", true, SDL_WINDOWEVENT_MINIMIZED, kFingerHeard},
};

// A press (down) or release (up) at design (150, 150) of a 1600 by 900
// window, by mouse or by finger.
void pointer(bool finger, bool down) {
  SDL_Event e{};
  if (finger) {
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 150.0f / 1600;
    e.tfinger.y = 150.0f / 900;
  } else {
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 150;
    e.button.y = 150;
  }
  SDL_PushEvent(&e);
}

void windowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  SDL_PushEvent(&e);
}

TEST(WindowPointer, LosingFocusOrMinimisingCancelsAPressUnderWay) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const auto& c : kLosses) {
    Runtime::resetVirtual();
    auto stage = std::make_shared<StageRoot>();
    auto button = pad(*stage, "button", 100, 100, 100, 100);
    std::vector<std::string> seen;
    stage->listen(PointerKind::Release,
                  namedHandler("r", [&](PointerEvent& e) { seen.push_back("release " + nameOf(e.target)); }));
    button->listen(PointerKind::Tap, namedHandler("t", [&](PointerEvent&) { seen.push_back("tap"); }));
    auto window = SdlWindow::open(stage, {"pointer", 1600, 900});
    ASSERT_TRUE(window.ok()) << window.error().reason;

    windowEvent(c.windowEvent);  // no press under way: nothing to cancel
    pointer(c.finger, true);
    window.value()->pump(0);
    EXPECT_TRUE(PointerInput::isDown(*stage)) << c.what;
    windowEvent(c.windowEvent);
    window.value()->pump(0);
    EXPECT_EQ(seen, std::vector<std::string>{"release <stage>"}) << c.what;
    EXPECT_FALSE(PointerInput::isDown(*stage)) << c.what;

    pointer(c.finger, false);
    pointer(c.finger, true);
    pointer(c.finger, false);
    window.value()->pump(0);
    EXPECT_EQ(seen, c.heard) << c.what;
  }
}

}  // namespace
