// quillhaven: the game in a desktop window.
#include <iostream>

#include "app/AppStart.h"
#include "levels/Levels.h"
#include "runtime/backend/sdl/SdlAudio.h"
#include "runtime/system/Links.h"
#include "runtime/backend/sdl/Window.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Scheduler.h"
#include "runtime/storage/DataDirLock.h"
#include "runtime/display/Clip.h"
#include "runtime/system/AppEvents.h"

// Returns 0 after a normal run and 1 when the data lock, the window or the app cannot be had, or
// when the requested screenshot fails.
int main(int argc, char** argv) {
  app::nameApp("quillhaven");
  CLI::App cli{"Quillhaven, an escape-room game."};
  app::StartOptions options;
  app::addStartOptions(cli, options);
  std::string screenshot;
  int quitAfterMs = 0;
  cli.add_option("--screenshot", screenshot, "with --quit-after: write what the window shows to this PNG file first");
  // 0 passes the check and sets no timer, the same as leaving the option out; -5 is refused.
  cli.add_option("--quit-after", quitAfterMs, "quit after this many milliseconds")->check(CLI::NonNegativeNumber);
  std::string renderer = "accelerated";
  cli.add_option("--renderer", renderer, "accelerated (on the graphics card, the default) or software")
      ->check(CLI::IsMember({"accelerated", "software"}));
  // On a parse error or a request for help this macro returns from main with the parser's own exit
  // code.
  CLI11_PARSE(cli, argc, argv);
  qh::registerLevelControllers();

  rt::Runtime& runtime = rt::Runtime::resetReal();
  auto stage = std::make_shared<rt::StageRoot>();
  rt::attachStageToRuntime(stage);
  app::applyServices(options);
  // Before anything reads the data folder: a second copy of the game on it
  // would overwrite what this one saves.
  auto dataLock = rt::DataDirLock::acquire();
  // dataLock stays in scope past runtime.run(), so the folder is held until main returns.
  if (!dataLock) {
    std::cerr << "quillhaven: " << dataLock.error().reason << "\n";
    return 1;
  }

  rt::SdlWindow::Options windowOptions;
  windowOptions.title = "Quillhaven";
  // The check on --renderer lets just two words through, so "accelerated" keeps the default render
  // mode.
  if (renderer == "software") windowOptions.renderMode = rt::SdlWindow::RenderMode::Software;
  auto window = rt::SdlWindow::open(stage, windowOptions);
  if (!window) {
    if (window.error().reason == rt::SdlWindow::kNoDisplay)
      std::cerr << "quillhaven: no display: set DISPLAY, or use quillhaven-script for headless runs\n";
    else
      std::cerr << "quillhaven: " << window.error().reason << "\n";
    return 1;
  }
  window.value()->attach(runtime);
  rt::SdlAudio::install();
  // The window app hands links to the desktop; headless runs only record them.
  rt::Links::setMode(rt::Links::Mode::System);

  auto session = app::startApp(*stage, options);
  if (!session) {
    std::cerr << "quillhaven: " << session.error().reason << "\n";
    return 1;
  }

  int status = 0;
  if (quitAfterMs > 0) {
    // Runs inside runtime.run(), while the locals it captures by reference are still alive. With
    // --quit-after 2000 and a screenshot file, it writes the picture about 2000 ms in and then
    // quits; a failed write sets status to 1 but still quits.
    rt::Scheduler::after(quitAfterMs, [&] {
      if (!screenshot.empty()) {
        auto shot = window.value()->screenshot(screenshot);
        if (!shot) {
          std::cerr << "quillhaven: " << shot.error().reason << "\n";
          status = 1;
        }
      }
      rt::AppEvents::quit();
    });
  }
  runtime.run();
  return status;
}
