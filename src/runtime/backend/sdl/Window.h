#pragma once
// SdlWindow: the desktop window of the app (video and input; audio is
// SdlAudio's).
//
// The window is resizable and starts in landscape. The stage's design area
// (1600 by 900) is stretched to fill the whole window in both directions,
// without keeping proportions, so every window pixel shows the game. Mouse
// and touch positions are mapped back to design coordinates and fed to
// PointerInput; touch counts as the one pointer (the first finger down;
// others are ignored until it lifts), and the mouse events SDL synthesises
// from touch are dropped so a tap is not seen twice. Focus and minimise are
// activate/deactivate, closing the window is exiting (then the app quits),
// Escape (and the hardware back key) is the Back key. Losing the focus or
// being minimised while the pointer is down cancels the press (the stage
// hears a release, no tap follows).
//
// Frames are painted on demand by the Renderer into its image, the changed
// rectangles are copied into a streaming texture, and the texture is
// presented with vsync. attach() installs the event pump and the render
// hook on the current Runtime; the window must outlive the runtime's run().
//
// The accelerated renderer (the default) stretches the texture on the
// graphics card; without a card (a virtual X server) the system's software
// GL driver stands in for it, at about 90 MB of memory. The software
// renderer stretches on the processor and puts the frame on screen without
// any GL.

#include <memory>
#include <string>
#include <variant>

#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Affine.h"
#include "runtime/display/Stage.h"

namespace rt {

class SdlWindow {
public:
  enum class RenderMode { Accelerated, Software };
  struct Options {
    std::string title;  // the window title; the app gives its name
    int width = 1280, height = 720;  // the initial window size
    RenderMode renderMode = RenderMode::Accelerated;
  };

  // The reason open() gives when there is no display to show a window on:
  // no X or Wayland display named in the environment, or one the video
  // system cannot reach (it would fall back to drawing off screen, which
  // nobody sees). SDL_VIDEODRIVER, when set, is taken as given.
  static constexpr const char* kNoDisplay = "no display";

  // Opens the window; an error says why (no display, no renderer).
  static Result<std::unique_ptr<SdlWindow>> open(std::shared_ptr<StageRoot> stage, const Options& options);
  static Result<std::unique_ptr<SdlWindow>> open(std::shared_ptr<StageRoot> stage) { return open(std::move(stage), Options{}); }
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Sets the runtime's event pump and render hook to this window.
  void attach(Runtime& runtime);

  // Handles window events, waiting up to maxWaitMs for the first one.
  void pump(double maxWaitMs);
  // Paints what changed and presents it (also after the window was exposed
  // or resized).
  void present();

  // A window position (in window coordinates) in design coordinates.
  Point toDesign(double windowX, double windowY) const;

  // Reads back what the window shows, at the window's pixel size, and
  // writes it as a PNG file.
  Result<std::monostate> screenshot(const std::string& path);

  struct Impl;

private:
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
