/*
 * Shows a stage in an SDL window and turns SDL events into pointer, key and app notifications.
 * open() looks for a display, starts the video system and fills an Impl, which owns the window,
 * renderer and texture; attach() then lets the runtime call pump() and present(). pump() hands its
 * events to Impl::handle(), which sets needPresent when the window has to be drawn again, and
 * present() paints the stage, uploads what changed and swaps. Both work on the same Impl without a
 * lock, so they belong on one thread.
 */
#include "runtime/backend/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "runtime/display/Input.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/AppEvents.h"

namespace rt {

struct SdlWindow::Impl {
  std::shared_ptr<StageRoot> stage;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texW = 0, texH = 0;
  Renderer painter;
  // Forces a swap although the stage reports no changed rectangle; true at first so that the first
  // frame is shown.
  bool needPresent = true;
  // The finger that acts as the pointer, when a touch is down.
  bool fingerDown = false;
  // Meaningful only while fingerDown is true.
  SDL_FingerID finger = 0;

  // Releases in reverse order of creation, because the texture belongs to the renderer and the
  // renderer draws to the window.
  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    // When no window could be created, open() shuts the video system down itself; both pointers
    // are null then, so it is not shut down twice.
    if (window || renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Scales by window coordinates, the unit of SDL's mouse events, not by pixels, which differ on a
  // high-DPI display. With a stage 1600 wide and a window 1280 wide, x = 640 gives 800. The lower
  // bound of 1 avoids a division by zero.
  Point toDesign(double wx, double wy) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {wx * stage->width() / std::max(1, w), wy * stage->height() / std::max(1, h)};
  }
  // SDL gives touch positions as fractions of the window, so its size is not needed: 0.25 on a
  // stage 1600 wide is 400.
  Point fingerToDesign(float nx, float ny) const { return {nx * stage->width(), ny * stage->height()}; }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        AppEvents::notifyExiting();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            AppEvents::notifyActivated();
            needPresent = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            // The release of a press or drag under way would go elsewhere
            // or never come: the press ends here, before the app pauses.
            fingerDown = false;
            // With fingerDown cleared, a later lift of that finger fails the test under
            // SDL_FINGERUP, so the stage gets no second release.
            PointerInput::cancel(*stage);
            AppEvents::notifyDeactivated();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            AppEvents::notifyExiting();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            // The stage itself has not changed here, so without the flag present() would find
            // nothing dirty and skip the swap.
            needPresent = true;
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        // A held key is reported once, not again for each automatic repeat.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
          AppEvents::notifyKeyDown(Key::Back, e.key.keysym.sym);
        else
          AppEvents::notifyKeyDown(Key::Other, e.key.keysym.sym);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        PointerInput::press(*stage, toDesign(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        PointerInput::release(*stage, toDesign(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        PointerInput::move(*stage, toDesign(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
        if (fingerDown) break;
        fingerDown = true;
        finger = e.tfinger.fingerId;
        PointerInput::press(*stage, fingerToDesign(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (fingerDown && e.tfinger.fingerId == finger)
          PointerInput::move(*stage, fingerToDesign(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (!fingerDown || e.tfinger.fingerId != finger) break;
        fingerDown = false;
        PointerInput::release(*stage, fingerToDesign(e.tfinger.x, e.tfinger.y));
        break;
      default:
        break;
    }
  }

  // Makes the texture match the painter's image size. A new texture has no usable content, so the
  // caller must then upload the whole image. If creation fails, the null texture makes the next
  // call try again.
  bool ensureTexture() {
    int w = painter.width(), h = painter.height();
    if (texture && w == texW && h == texH) return true;
    if (texture) SDL_DestroyTexture(texture);
    // ARGB8888 is a native-endian 32-bit 0xAARRGGBB word: the renderer's
    // premultiplied pixels go in as they are (the texture is not blended).
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    texW = w;
    texH = h;
    return texture != nullptr;
  }

  void present() {
    const auto& dirty = painter.render(*stage);
    // Has to be worked out before ensureTexture(), which replaces the texture and updates texW and
    // texH, hiding the difference.
    bool fresh = !texture || painter.width() != texW || painter.height() != texH;
    // Nothing is lost by leaving here: needPresent is untouched, and the missing texture makes the
    // next frame a full upload.
    if (!ensureTexture()) return;
    if (fresh) {
      SDL_UpdateTexture(texture, nullptr, painter.pixels(), painter.stride());
    } else {
      for (const auto& r : dirty) {
        SDL_Rect sr{r.x, r.y, r.w, r.h};
        // The source pointer is the rectangle's first pixel: whole rows in bytes, then 4 bytes per
        // pixel. For r.x = 3, r.y = 2 and a stride of 6400 the offset is 12812.
        SDL_UpdateTexture(texture, &sr, painter.pixels() + static_cast<std::ptrdiff_t>(r.y) * painter.stride() + r.x * 4,
                          painter.stride());
      }
    }
    if (dirty.empty() && !needPresent && !fresh) return;
    needPresent = false;
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);  // stretched to the whole window
    SDL_RenderPresent(renderer);
  }
};

Result<std::unique_ptr<SdlWindow>> SdlWindow::open(std::shared_ptr<StageRoot> stage, const Options& options) {
  if (!stage) return fail("no stage to show");
  // Touch is handled as touch; the mouse is not turned into touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const bool chosenDriver = std::getenv("SDL_VIDEODRIVER") != nullptr;
  // A display variable that is set but empty counts as missing, while SDL_VIDEODRIVER counts as
  // chosen as soon as it exists.
  auto named = [](const char* var) { return std::getenv(var) && *std::getenv(var); };
  if (!chosenDriver && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) return fail(kNoDisplay);
  // SDL backs a software renderer's window with a GL texture unless told
  // not to, which would load the GL driver after all.
  const bool software = options.renderMode == RenderMode::Software;
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("cannot start the video system: ") + SDL_GetError());
  // Without a reachable display SDL falls back to drivers that show nothing.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosenDriver && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(kNoDisplay);
  }
  auto impl = std::make_unique<Impl>();
  impl->stage = std::move(stage);
  // The longer side becomes the width, so options of 720 by 1280 still open a window of 1280 by
  // 720.
  int w = std::max(options.width, options.height), h = std::min(options.width, options.height);
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, w),
                                  std::max(1, h), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    // Copied before the shutdown, since further SDL calls may replace the error text.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail("cannot open the window: " + why);
  }
  if (!software) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
  // Serves both the Software mode and an accelerated renderer that could not be created.
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  // Returning destroys impl, whose destructor closes the window and shuts the video system down.
  if (!impl->renderer) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
  SDL_SetRenderDrawColor(impl->renderer, 0, 0, 0, 255);
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
SdlWindow::~SdlWindow() = default;

void SdlWindow::attach(Runtime& runtime) {
  runtime.setEventPump([this](double maxWaitMs) { pump(maxWaitMs); });
  runtime.setRenderHook([this] { present(); });
}

// Waits for the first event at most, then drains the queue without waiting. Rounding down keeps
// the wait from overrunning the caller's limit: 4.7 ms waits 4, and 0.6 ms only polls.
void SdlWindow::pump(double maxWaitMs) {
  SDL_Event e;
  int wait = static_cast<int>(std::floor(maxWaitMs));
  bool got = wait > 0 ? SDL_WaitEventTimeout(&e, wait) != 0 : SDL_PollEvent(&e) != 0;
  while (got) {
    impl_->handle(e);
    got = SDL_PollEvent(&e) != 0;
  }
}

void SdlWindow::present() { impl_->present(); }

Point SdlWindow::toDesign(double windowX, double windowY) const { return impl_->toDesign(windowX, windowY); }

Result<std::monostate> SdlWindow::screenshot(const std::string& path) {
  int w = 0, h = 0;
  // This is the size in pixels, which can exceed the window size on a high-DPI display.
  if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return fail(std::string("cannot read the window size: ") + SDL_GetError());
  // Draw the current frame into the back buffer again, so what is read is
  // the stage as shown, whatever the last swap left there.
  impl_->present();
  if (impl_->texture) {
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  }
  // The cast comes first so that the product is computed in size_t and not in int.
  std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0)
    return fail(std::string("cannot read the window: ") + SDL_GetError());
  // Swapped only after the read, because SDL leaves the back buffer's content undefined after a
  // present.
  SDL_RenderPresent(impl_->renderer);
  // What a window shows is opaque.
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return writePngArgb(px.data(), w, h, w * 4, path);
}

}  // namespace rt
