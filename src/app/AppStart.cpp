#include "app/AppStart.h"

#include <filesystem>

#include "level_one/LevelOneClasses.h"

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/net/NetSettings.h"
#include "runtime/storage/AppDirs.h"
#include "runtime/system/Chance.h"
#include "runtime/system/LocalDeviceServices.h"
#include "runtime/system/WallClock.h"
#include "shell/GameShell.h"
#include "shell/ShellStart.h"

namespace app {

void nameApp(const std::string& logTag) {
  rt::AppDirs::setFolderName(kDataFolderName);
  rt::setLogTag(logTag);
}

void addStartOptions(CLI::App& cli, StartOptions& o) {
  cli.add_option("--data-dir", o.dataDir, "app-private storage directory");
  cli.add_option("--assets", o.assets, "the app's folder (movies)");
  cli.add_option("--level-server", o.levelServer, "base URL of the level server");
  cli.add_option("--ca-file", o.caFile, "PEM file of trusted certificate authorities");
  cli.add_option("--probe-url", o.probeUrl, "URL of the connectivity probe");
  cli.add_option("--clock", o.clockMs, "wall clock at start, milliseconds since 1970");
  cli.add_option("--seed", o.seed, "seed of the random numbers");
  cli.add_option("--movie", o.movie, "run this movie file instead of the shell");
}

void applyServices(const StartOptions& o) {
  if (!o.dataDir.empty()) rt::AppDirs::setDataDir(o.dataDir);
  if (!o.assets.empty()) rt::netSettings().appFolder = o.assets;
  rt::netSettings().caFile = o.caFile;
  if (o.clockMs) rt::WallClock::set(*o.clockMs);
  if (o.seed) rt::Chance::seed(*o.seed);
}

namespace {

rt::Result<Session> showMovie(rt::StageRoot& stage, rt::MoviePtr movie) {
  const auto& h = movie->header();
  rt::Runtime::get().setFrameRate(h.frameRate);
  stage.setBackground(h.background);
  rt::NodePtr doc = movie->buildRoot(&stage);
  if (!doc) return rt::fail("the movie's document could not be built");
  return Session{std::move(movie), std::move(doc)};
}

// Starts the app shell from the shell movie in the app's folder. The level
// classes are bound first, so that a level movie the shell opens later
// builds with them.
rt::Result<Session> startShell(rt::StageRoot& stage, const StartOptions& o) {
  qh::levelone::registerLevelOneClasses();
  qh::ShellOptions so;
  so.levelServer = o.levelServer;
  so.probeUrl = o.probeUrl;
  if (!o.assets.empty()) so.moviePath = (std::filesystem::path(o.assets) / "shell.qhm").string();
  auto shell = qh::startShell(stage, so);
  if (!shell) return rt::fail(shell.error().reason);
  // The consent form and the adverts are drawn in the shell's own art.
  if (auto* gameShell = dynamic_cast<qh::GameShell*>(shell.value().get()))
    rt::LocalDeviceServices::setPanelArt(gameShell->devicePanelArt());
  return Session{nullptr, shell.value()};
}

}  // namespace

rt::Result<Session> startApp(rt::StageRoot& stage, const StartOptions& o) {
  // The app's own consent form and advert panels are drawn on this stage.
  rt::LocalDeviceServices::setStage(std::static_pointer_cast<rt::StageRoot>(stage.self()));
  if (o.movie.empty()) return startShell(stage, o);
  auto movie = rt::Movie::fromFile(o.movie);
  if (!movie) return rt::fail("cannot load " + o.movie + ": " + movie.error().reason);
  return showMovie(stage, std::move(movie).value());
}

}  // namespace app
