// GameShell: hosting an arrived level movie by either method, leaving it,
// and the two services the shell offers a level while it runs (passing on a
// language change, restarting its sound).
#include <string>
#include <utility>
#include <vector>

#include "levelhost/LevelArtContract.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Find.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/ClassRegistry.h"
#include "runtime/sound/Mixer.h"
#include "shell/GameShell.h"
#include "levelhost/LevelHostApi.h"
#include "shell/screens/ExitConfirmDialog.h"
#include "shell/screens/PausePopup.h"
#include "shell/screens/SkipPuzzleCoinDialog.h"

namespace qh {

void GameShell::registerHostClasses() {
  rt::ClassRegistry::bind<PausePopup>("PausePopup");
  rt::ClassRegistry::bind<ExitConfirmDialog>("ExitConfirmDialog");
  rt::ClassRegistry::bind<SkipPuzzleCoinDialog>("SkipPuzzleCoinDialog");
}

namespace {

std::shared_ptr<rt::Clip> artTimelineOf(const rt::Clip& movie) {
  rt::NodePtr n = rt::findPath(movie, "gamecontainer.gameMc");
  return n && n->asClip() ? std::static_pointer_cast<rt::Clip>(n) : nullptr;
}

}  // namespace

rt::LifeToken GameShell::levelLife() {
  if (levelLife_.empty() || !levelLife_.alive()) levelLife_ = rt::LifeToken::make();
  return levelLife_;
}

// --- hosting -------------------------------------------------------------------

bool GameShell::hostArrivedLevel(const std::shared_ptr<rt::Clip>& movie,
                                 std::shared_ptr<const rt::Library> movieLibrary) {
  // One level at a time: while one is hosted (or anything of one is left in
  // the container) another is never opened.
  auto* container = dynamic_cast<rt::Group*>(nodeAt("game"));
  if (!movie || !container || GameLevelnumber <= 0) return false;
  if (currentLevelGameMc || container->childCount() > 0) return false;
  const auto& methods = settings::Gamech_oldfilesMethodsarr;
  std::size_t chapter = Gamechapternumber >= 0 && static_cast<std::size_t>(Gamechapternumber) < methods.size()
                            ? static_cast<std::size_t>(Gamechapternumber)
                            : 0;
  const bool selfContained = GameLevelnumber <= methods[chapter];

  // Check the movie's contract, with its own symbols so that the slots inside
  // its strip count too, before anything of it reaches the stage.
  auto scMovie = std::dynamic_pointer_cast<SelfContainedLevelMovie>(movie);
  std::shared_ptr<rt::Clip> art;
  ControllerFactory factory;
  if (selfContained) {
    if (!scMovie || !scMovie->gameMc() || !scMovie->gameMc()->frameOfLabel("start")) return false;
  } else {
    if (tmpGameLevelnumber <= 0 || static_cast<std::size_t>(tmpGameLevelnumber) >= gameMcsrcArr().size())
      return false;
    factory = gameMcsrcArr()[static_cast<std::size_t>(tmpGameLevelnumber)];
    if (!factory) return false;
    art = artTimelineOf(*movie);
    if (!art || !meetsLevelArtContract(*art)) return false;
  }

  // The movie at the origin, stopped on frame 1 with its level timeline.
  movie->setPos(0, 0);
  movie->halt();
  movie->jump(rt::FrameNo{1}, rt::After::Stop);
  rt::Clip* timeline = selfContained ? scMovie->gameMc() : artTimelineOf(*movie).get();
  if (!timeline) return false;
  if (!selfContained) art = std::static_pointer_cast<rt::Clip>(timeline->self());
  timeline->jump(rt::FrameNo{1}, rt::After::Stop);
  timeline->halt();

  // Each hosted level gets a life of its own, whatever was handed out before.
  levelLife_.close();
  levelLife_ = rt::LifeToken::make();
  container->put(movie);
  // The container takes every tap the level's art does not, so the level
  // map beneath is never reached while a level is hosted.
  container->setHitsWholeDesignArea(true);

  if (selfContained) {
    currentLevelGameMc = movie;
    scMovie->theParent = this;
    scMovie->theStage = container;
    // A self-contained level carries its own music and effects; its library
    // still finds the shell's sounds through its parent.
    sndAD = movieLibrary ? std::move(movieLibrary) : library();
    scMovie->gameMc()->jump(std::string("start"), rt::After::Stop);
  } else {
    std::shared_ptr<HostedController> controller = factory();
    if (!controller) {
      container->take(*movie);
      container->setHitsWholeDesignArea(false);
      movie->discard();
      return false;
    }
    controller->setPos(0, 0);
    container->put(controller);
    // The container owns the controller; the art names it without keeping
    // it alive, since the controller holds the art.
    art->setProp("instance", rt::Value::weak(controller));
    controller->init(art, *this);
    sndAD = library();
    currentLevelGameMc = art;
  }
  return true;
}

// --- the hosted level's members --------------------------------------------------

rt::Clip* GameShell::hostedLevelTimeline() const {
  switch (hostedLevel()) {
    case HostedLevelKind::SelfContained: {
      auto* movie = dynamic_cast<SelfContainedLevelMovie*>(currentLevelGameMc.get());
      return movie ? movie->gameMc() : nullptr;
    }
    case HostedLevelKind::ControllerDriven: return currentLevelGameMc ? currentLevelGameMc->asClip() : nullptr;
    case HostedLevelKind::None: break;
  }
  return nullptr;
}

namespace {

SelfContainedLevelMovie* selfContainedOf(const rt::NodePtr& current) {
  return dynamic_cast<SelfContainedLevelMovie*>(current.get());
}

std::shared_ptr<HostedController> controllerOf(const rt::NodePtr& current) {
  return current ? current->ref<HostedController>("instance") : nullptr;
}

bool flagOf(const rt::Clip* timeline, const char* name) {
  return timeline && timeline->propOr(name).truthy();
}

}  // namespace

bool GameShell::hostedPlayGateOpen() const {
  HostedLevelKind kind = hostedLevel();
  rt::Clip* timeline = hostedLevelTimeline();
  if (!timeline) return false;
  rt::NodePtr art = timeline->childNamed(kind == HostedLevelKind::SelfContained ? "pausebtn" : "pauseMc");
  if (!art) return false;
  const rt::Clip* clip = art->asClip();
  return !clip || clip->frame().n == 1;
}

void GameShell::setHostedPause(bool paused) {
  if (rt::Clip* timeline = hostedLevelTimeline()) timeline->setProp("pausevar", rt::Value(paused));
}

void GameShell::runHostedLeaveRoutine() {
  switch (hostedLevel()) {
    case HostedLevelKind::SelfContained:
      if (auto* movie = selfContainedOf(currentLevelGameMc)) movie->removel();
      break;
    case HostedLevelKind::ControllerDriven:
      if (auto c = controllerOf(currentLevelGameMc)) c->removel();
      break;
    case HostedLevelKind::None: break;
  }
}

void GameShell::updateHostedLevelCoins(HostedLevelKind kind) {
  if (kind != hostedLevel()) return;
  if (kind == HostedLevelKind::SelfContained) {
    if (auto* movie = selfContainedOf(currentLevelGameMc)) movie->updateCoins();
  } else if (kind == HostedLevelKind::ControllerDriven) {
    if (auto c = controllerOf(currentLevelGameMc)) c->updateCoins();
  }
}

void GameShell::levelsgamelanguagestatus() {
  // A self-contained level reads the language itself where it shows it.
  if (hostedLevel() != HostedLevelKind::ControllerDriven) return;
  if (auto c = controllerOf(currentLevelGameMc)) c->LanguageFun();
}

void GameShell::soundreset() {
  // While the pause popup shows, a controller-driven level stays paused
  // until the popup's continue resumes it; a settings toggle only changes
  // the switches, which the level reads again on continue.
  if (hostedLevel() == HostedLevelKind::ControllerDriven) {
    rt::Node* popup = nodeAt("popupmc");
    if (popup && popup->shown()) return;
  }
  restartHostedLevelSound();
}

void GameShell::restartHostedLevelSound() {
  HostedLevelKind kind = hostedLevel();
  rt::Clip* timeline = hostedLevelTimeline();
  if (kind == HostedLevelKind::None || !flagOf(timeline, "sount")) return;
  if (!hostedPlayGateOpen()) {
    setHostedPause(true);
    return;
  }
  setHostedPause(false);
  if (kind == HostedLevelKind::SelfContained) {
    if (auto* movie = selfContainedOf(currentLevelGameMc)) movie->soundreset();
  } else if (auto c = controllerOf(currentLevelGameMc)) {
    c->soundreset();
  }
}

bool GameShell::getISNextLevel() const {
  const auto& available = settings::ch_GameTotalavailableAesstArr;
  std::size_t chapter = Gamechapternumber >= 0 && static_cast<std::size_t>(Gamechapternumber) < available.size()
                            ? static_cast<std::size_t>(Gamechapternumber)
                            : 0;
  return GameLevelnumber <= available[chapter];
}

// --- leaving ---------------------------------------------------------------------

void GameShell::backhomefunction() {
  setShownAt("coin_level", false);
  setShownAt("coin_puzzle_skip", false);

  // Save a game in progress while the play gate is open.
  HostedLevelKind kind = hostedLevel();
  if (kind != HostedLevelKind::None) {
    setHostedPause(false);
    if (hostedPlayGateOpen()) {
      if (kind == HostedLevelKind::SelfContained) {
        if (auto* movie = selfContainedOf(currentLevelGameMc)) movie->saveData();
      } else if (auto c = controllerOf(currentLevelGameMc)) {
        c->saveData();
      }
    }
  }

  // A pending skip request (with the coin need the adverts remember for it)
  // is forgotten; the call may come from a handler of the level itself, so
  // what it leaves is released one loop step later.
  forgetSkipRequest();
  rt::Mixer::silenceAll();
  discardHostedLevel(Release::NextStep);

  // A level load still under way or held goes with the loader.
  removeeventGameUrlLoader_fun();
  GameLevelnumber = 0;
  Gamechapternumber = 0;
}

void GameShell::discardHostedLevel(Release release) {
  // Nothing of the level may run any more: its timers, delays and motions
  // die with its life.
  levelLife_.close();
  levelLife_ = {};
  if (auto* movie = selfContainedOf(currentLevelGameMc)) {
    movie->theParent = nullptr;
    movie->theStage = nullptr;
  }
  currentLevelGameMc.reset();

  // Empty the level container. The removed objects are discarded, which
  // breaks the reference cycles inside the level's tree.
  std::vector<rt::NodePtr> removed;
  if (auto* container = dynamic_cast<rt::Group*>(nodeAt("game"))) {
    while (container->childCount() > 0) removed.push_back(container->takeAt(0));
    container->setHitsWholeDesignArea(false);
  }
  for (const auto& n : removed) n->discard();
  if (release == Release::NextStep && !removed.empty()) rt::Scheduler::after(0, [keep = std::move(removed)] {});
}

}  // namespace qh
