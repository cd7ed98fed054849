#pragma once
// A test fixture for a level controller hosted by the real shell: the built
// shell movie on a headless stage, already on the level map, real save
// files in a temporary directory, recorded links and sound, and a level
// movie hosted the way an arrived download is. Tests give the level number,
// the movie file and the controller that the level is hosted with.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "runtime/backend/headless/Harness.h"
#include "runtime/movie/Movie.h"
#include "runtime/sound/Mixer.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "shell/GameShell.h"
#include "shell/ShellStart.h"
#include "support/TempDataDir.h"

namespace qh::test {

class HostedShell : public ::testing::Test {
protected:
  // Starts the shell and goes to the level map; level `levelNumber` (11 to
  // 16) is the movie at `moviePath`, and its controller comes from `factory`.
  void startOnMap(int levelNumber, std::string moviePath, ControllerFactory factory) {
    level = levelNumber;
    levelMovie = std::move(moviePath);
    for (const std::string& m : {std::string(QH_SHELL_MOVIE), levelMovie})
      if (!std::filesystem::exists(m)) GTEST_FAIL() << "a movie is not built: " << m;
    rt::AppEvents::reset();
    rt::LocalStore::closeAll();
    rt::Links::setMode(rt::Links::Mode::Record);
    rt::Links::clearRecorded();
    audio = &rt::Mixer::useRecording();
    // The test's controller stands in for the level's own until TearDown.
    replaced = std::exchange(gameMcsrcArr()[static_cast<std::size_t>(level)], std::move(factory));
    ShellOptions options;
    options.moviePath = QH_SHELL_MOVIE;
    auto started = startShell(h.stage(), options);
    ASSERT_TRUE(started) << started.error().reason;
    shell = started.value();
    h.step(20000);
    shell->Appstart_last_playbtnfun();
    h.tick();
    shell->setShownAt("mcLang", false);
    shell->app_playbtn_fun();
    h.tick();
  }
  void TearDown() override {
    if (shell) {
      shell->backhomefunction();
      h.stage().take(*shell);
    }
    if (level > 0) gameMcsrcArr()[static_cast<std::size_t>(level)] = std::move(replaced);
    rt::AppEvents::reset();
    rt::LocalStore::closeAll();
  }

  // Hosts the level the way an arrived download is hosted; returns its
  // controller (the art timeline's `instance`), or null when hosting failed.
  template <class Controller>
  std::shared_ptr<Controller> hostLevel() {
    rt::MovieLoadOptions options;
    options.parent = shell->library();
    auto loaded = rt::Movie::fromFile(levelMovie, options);
    if (!loaded) {
      ADD_FAILURE() << loaded.error().reason;
      return nullptr;
    }
    movie = loaded.value();
    shell->GameLevelnumber = shell->tmpGameLevelnumber = level;
    if (!shell->hostArrivedLevel(std::dynamic_pointer_cast<rt::Clip>(movie->buildRoot()))) return nullptr;
    return shell->currentLevelGameMc->ref<Controller>("instance");
  }

  int level = 0;
  std::string levelMovie;
  ControllerFactory replaced;
  TempDataDir dir;
  rt::headless::Harness h;
  std::shared_ptr<GameShell> shell;
  rt::MoviePtr movie;
  rt::RecordingAudio* audio = nullptr;
};

}  // namespace qh::test
