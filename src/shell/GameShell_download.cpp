// GameShell: opening a level (level 1 from the app folder, every other level
// fetched over HTTPS and verified), the download panel's progress, failure,
// retry and abort, and the reachability probe.
//
// At most one loader is held. Each opening gets its own life token; dropping
// the loader closes it and abandons the load, so no event of a dropped load
// is ever handled, also one already queued in the loop.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Scheduler.h"
#include "runtime/display/Group.h"
#include "runtime/movie/Movie.h"
#include "runtime/net/MovieLoader.h"
#include "runtime/net/NetProbe.h"
#include "shell/GameShell.h"
#include "shell/LevelFiles.h"
#include "shell/screens/LevelDownloadPanel.h"
#include "shell/screens/NoInternetNotice.h"

namespace qh {

namespace {

int chapterEntry(const std::array<int, 3>& table, int chapter) {
  return chapter >= 0 && static_cast<std::size_t>(chapter) < table.size() ? table[static_cast<std::size_t>(chapter)]
                                                                         : table[0];
}

}  // namespace

void GameShell::createLevelLoader() {
  // A loader exists only while a level is being opened.
  removeeventGameUrlLoader_fun();
}

void GameShell::server_ref_visibletrue() {
  auto* panel = dynamic_cast<LevelDownloadPanel*>(nodeAt("server_load"));
  if (!panel) return;
  panel->setShown(true);
  panel->showPercent(0);
  localiseAt("server_load.Check_internetmc");
  localiseAt("server_load.Refresh_btn");
  setShownAt("server_load.Refresh_btn", false);
  setShownAt("server_load.Homebtn", true);
}

void GameShell::app_addgameload_Handler() {
  server_ref_visibletrue();
  const int n = tmpGameLevelnumber;
  const bool bundled = GameLevelnumber <= chapterEntry(settings::ch_GameOffineArr, Gamechapternumber);
  // The file name comes from the level number alone.
  if (bundled)
    Add_Gameserverurl = std::string(kBundledFolder) + levelFileName(n);
  else
    Add_Gameserverurl = Gameserverurl + levelFileName(n);
  if (!bundled) app_monitorcheck();

  // A new opening replaces the one under way.
  removeeventGameUrlLoader_fun();

  levelLoadLife_ = rt::LifeToken::make();
  GameUrlLoader = std::make_shared<rt::MovieLoader>();
  // Art-only levels use the shell's library for the symbols they lack.
  GameUrlLoader->setParentLibrary(library());
  GameUrlLoader->onArrived([this](std::shared_ptr<rt::Clip> movie) { gameoncompletedLoaded(movie); });
  GameUrlLoader->onProgress([this](rt::LoadProgress p) { onprogressLoaded(p); });
  GameUrlLoader->onFailed([this](const rt::LoadFailure& f) { ioError(&f); });

  if (n < 1) {
    // No level chosen: nothing to open; the loader reports the failure.
    GameUrlLoader->startBundled("", levelLoadLife_);
  } else if (bundled) {
    GameUrlLoader->startBundled(Add_Gameserverurl, levelLoadLife_);
  } else {
    // An https address and a compiled-in digest are required; the loader
    // refuses anything else with a failure, which takes the failed state.
    GameUrlLoader->startRemote(Add_Gameserverurl, std::string(levelDigest(n)), levelLoadLife_);
  }
  enabletrue();
}

void GameShell::onprogressLoaded(const rt::LoadProgress& event) {
  auto* panel = dynamic_cast<LevelDownloadPanel*>(nodeAt("server_load"));
  if (panel) panel->showPercent(percentLoaded(event.loaded, event.total));
}

void GameShell::ioError(const rt::LoadFailure*) {
  rt::Node* panel = nodeAt("server_load");
  if (panel && panel->shown()) {
    removeeventGameUrlLoader_fun();
    localiseAt("server_load.Refresh_btn");
    setShownAt("server_load.Refresh_btn", true);
    setShownAt("server_load.Homebtn", true);
    if (auto* p = dynamic_cast<LevelDownloadPanel*>(panel)) p->showPercent(0);
    enabletrue();
  }
  enabletrue();
  checkinternetfun();
}

void GameShell::gameoncompletedLoaded(const std::shared_ptr<rt::Clip>& movie) {
  // The movie is verified and parsed here; hosting checks it against the
  // level contract and starts it. Content that cannot be hosted (it does not
  // meet the contract, or the level has no controller class) is treated as
  // a failed opening: the panel offers a retry and nothing stays behind.
  std::shared_ptr<rt::Movie> arrived = GameUrlLoader ? GameUrlLoader->movie() : nullptr;
  if (!hostArrivedLevel(movie, arrived ? arrived->library() : nullptr)) {
    if (movie) movie->discard();
    ioError(nullptr);
    return;
  }
  setShownAt("server_load", false);
  restatus_applevelgamesMovebtn();
  restatus_applevelsnumberbtn();
  removeeventGameUrlLoader_fun();
  app_monitorcheck();
}

void GameShell::checkinternetfun() { app_monitorcheck(); }

void GameShell::serverRefreshfunLoaded(const rt::PointerEvent*) {
  enablefalse();
  app_addgameload_Handler();
}

void GameShell::removeeventGameUrlLoader_fun() {
  if (!GameUrlLoader) return;
  // Closing the opening's life abandons its load; the loader's listeners go
  // with it. A movie already hosted lives on in the level container.
  levelLoadLife_.close();
  levelLoadLife_ = {};
  GameUrlLoader->abandon();
  std::shared_ptr<rt::MovieLoader> dropped = std::move(GameUrlLoader);
  GameUrlLoader.reset();
  dropped->onArrived(nullptr);
  dropped->onProgress(nullptr);
  dropped->onFailed(nullptr);
  dropped->release();
}

void GameShell::server_homebtnfun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  auto* panel = dynamic_cast<LevelDownloadPanel*>(nodeAt("server_load"));
  if (panel && panel->shown()) {
    if (auto bar = panel->childAs<rt::Clip>("Progess_bar")) bar->jump(rt::FrameNo{1}, rt::After::Stop);
  }
  removeeventGameUrlLoader_fun();
  rt::requestCollection();
  // Whatever reached the level container goes; the objects are released a
  // loop step later, since this runs inside a tap handler.
  std::vector<rt::NodePtr> removed;
  if (auto* container = dynamic_cast<rt::Group*>(nodeAt("game"))) {
    while (container->childCount() > 0) removed.push_back(container->takeAt(0));
  }
  for (const auto& n : removed) n->discard();
  if (!removed.empty()) rt::Scheduler::after(0, [keep = std::move(removed)] {});
  setShownAt("server_load", false);
  GameLevelnumber = 0;
  Gamechapternumber = 0;
}

void GameShell::app_monitorcheck() {
  // Probes end with the shell; a report that still finds no shell does
  // nothing.
  std::weak_ptr<rt::Node> weak = self();
  auto holder = std::make_shared<std::weak_ptr<rt::NetProbe>>();
  auto probe = rt::NetProbe::start(
      probeUrl,
      [weak, holder](bool reachable) {
        auto node = weak.lock();
        auto* shell = dynamic_cast<GameShell*>(node.get());
        if (shell) shell->app_checkHTTP(holder->lock(), reachable);
      },
      probeLife_.token);
  *holder = probe;
  monitor = probe;
}

void GameShell::app_checkHTTP(const std::shared_ptr<rt::NetProbe>& probe, bool reachable) {
  if (!reachable) {
    if (auto* notice = dynamic_cast<NoInternetNotice*>(nodeAt("internetmc"))) notice->showNotice();
  }
  if (probe) probe->stop();
  if (probe && probe == monitor) monitor.reset();
}

}  // namespace qh
