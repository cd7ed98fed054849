#pragma once
// App start-up shared by both executables: the options every start takes,
// applying them to the runtime's services, and putting the app's document
// on the stage.
//
// Both quillhaven (window, real clock) and quillhaven-script (headless,
// virtual clock) parse the same start options and call startApp() once the
// stage is attached to the runtime, so the headless driver starts the app
// exactly as the window does. With --movie the given movie's document is
// the app's document; without it the shell is started (startShell() is the
// seam where that happens).

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Result.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/Movie.h"

namespace app {

struct StartOptions {
  std::string dataDir;      // app-private storage; empty: the default (or, headless, a fresh temporary one)
  std::string assets;       // the app's folder; empty: "app" next to the executable
  std::string levelServer;  // base URL of the level server; kept for the shell
  std::string caFile;       // trusted authorities for HTTPS; empty: the system store
  std::string probeUrl;     // the connectivity probe's URL; kept for the shell
  std::optional<int64_t> clockMs;  // wall clock at start, ms since 1970
  std::optional<uint64_t> seed;    // seed of the app's random numbers
  std::string movie;        // run this movie instead of the shell
};

// The app's names as the runtime uses them: its folder in the user's data
// directory, and the tag of the runtime's diagnostics (the executable's
// name). Call it first.
inline constexpr const char* kDataFolderName = "quillhaven";
void nameApp(const std::string& logTag);

void addStartOptions(CLI::App& cli, StartOptions& options);

// What a started app consists of.
struct Session {
  rt::MoviePtr movie;   // the movie whose document is shown
  rt::NodePtr document; // the app's document on the stage
};

// Applies the service settings of `options` (data directory, app folder, CA
// file, wall clock, seed). Call it after the runtime has been made, since
// the wall clock follows the runtime's clock.
void applyServices(const StartOptions& options);

// Loads and shows the app's document on `stage` (already attached to the
// current runtime): sets the frame rate and background from the movie.
rt::Result<Session> startApp(rt::StageRoot& stage, const StartOptions& options);

}  // namespace app
