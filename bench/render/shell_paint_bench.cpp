// Painting a busy screen of the real shell, the way a player enters it: the
// built shell movie started headless and played to the level map (its
// busiest screen until level art exists), then painted by a renderer that
// has painted nothing yet, beside a repaint by one that has painted it.
//
// Target: the first paint under 4 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "runtime/backend/headless/Harness.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/Renderer.h"
#include "runtime/sound/Mixer.h"
#include "runtime/storage/AppDirs.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "shell/ShellStart.h"

namespace {

class LevelMap {
public:
  LevelMap() {
    dir_ = std::filesystem::temp_directory_path() / ("qh-bench-paint-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    rt::AppDirs::setDataDir(dir_);
    // A player who has picked a language already: no dialog over the map.
    std::ofstream(dir_ / "Brindlemoor-KZP\xE2\x80\x93ver1.0.config") << R"({"tcoin": 321, "tmpmain_languge": 1})";
    rt::AppEvents::reset();
    rt::Links::setMode(rt::Links::Mode::Record);
    rt::Mixer::useRecording();
    qh::ShellOptions options;
    options.moviePath = QH_SHELL_MOVIE;
    auto started = qh::startShell(h_.stage(), options);
    if (!started) {
      error_ = started.error().reason;
      return;
    }
    shell_ = started.value();
    h_.step(3000);
    tap("LoaderBar._playbtn");
    h_.step(200);
    tap("playbtn");
    h_.step(100);
    if (shell_->labelHere() != "App_Level_sel") error_ = "the level map did not show";
  }
  ~LevelMap() {
    if (shell_) h_.stage().take(*shell_);
    rt::AppEvents::reset();
    rt::AppDirs::setDataDir({});
    std::filesystem::remove_all(dir_);
  }
  const std::string& error() const { return error_; }
  rt::StageRoot& stage() { return h_.stage(); }

private:
  void tap(std::string_view path) {
    if (rt::Node* n = shell_->nodeAt(path)) {
      rt::Rect box = rt::boundsIn(*n, nullptr);
      rt::headless::tap(h_.stage(), box.x + box.w / 2, box.y + box.h / 2);
      h_.tick();
    }
  }
  std::filesystem::path dir_;
  rt::headless::Harness h_;
  std::shared_ptr<qh::GameShell> shell_;
  std::string error_;
};

void FirstPaintOfTheLevelMap(benchmark::State& state) {
  LevelMap map;
  if (!map.error().empty()) return state.SkipWithError(map.error().c_str());
  for (auto _ : state) {
    rt::Renderer r;
    r.paintAll(map.stage());
    benchmark::DoNotOptimize(r.pixels());
  }
}
BENCHMARK(FirstPaintOfTheLevelMap)->Unit(benchmark::kMillisecond);

void RepaintOfTheLevelMap(benchmark::State& state) {
  LevelMap map;
  if (!map.error().empty()) return state.SkipWithError(map.error().c_str());
  rt::Renderer r;
  r.paintAll(map.stage());
  for (auto _ : state) {
    r.paintAll(map.stage());
    benchmark::DoNotOptimize(r.pixels());
  }
}
BENCHMARK(RepaintOfTheLevelMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
