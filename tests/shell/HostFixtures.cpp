/*
 * Plays two small test levels by hanging scripts on the labels of their art clip, and counts the
 * calls that reach them so that tests can read them back. In both, a button press jumps to the
 * next label, and the script there sets up play: a one-second clock, the music, then the move to
 * the room. The flags pausevar and sount live on the clip as properties, where code outside the
 * level can reach them, and the clock looks at pausevar on each tick. Completing a level stores
 * the stars, runs removel and jumps to the closing label, whose script reports those stars to the
 * host.
 */
#include "shell/HostFixtures.h"

#include "runtime/display/Find.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/ClassRegistry.h"
#include "runtime/movie/Library.h"
#include "shell/GameShell.h"

namespace qh::test {

namespace {

// A null node or one that takes no input is passed over without an error, so a button missing from
// the art shows up only as a press that does nothing.
void onPress(rt::Node* node, rt::Handler handler) {
  if (auto* i = dynamic_cast<rt::Interactive*>(node)) i->listen(rt::PointerKind::Press, std::move(handler));
}

void writeText(rt::Node* node, const std::string& text) {
  if (auto* box = dynamic_cast<rt::TextBox*>(node)) box->setText(text);
}

void playMusic(LevelHostApi* host) {
  // Everything is silenced before the setting is checked. A restart therefore never leaves two
  // music voices, and calling this with music turned off simply stops it.
  rt::Mixer::silenceAll();
  if (!host || !host->shellValues().main_bgsoundon || !host->soundLibrary()) return;
  if (auto clip = host->soundLibrary()->sound("soundBg")) rt::Mixer::play(clip, 0, rt::Mixer::kUntilStopped);
}

}  // namespace

// --- the self-contained level ------------------------------------------------------

void TestSelfContainedLevel::registerClass() {
  rt::ClassRegistry::bind<TestSelfContainedLevel>("TestSelfContainedLevel");
}

void TestSelfContainedLevel::onConstruct() {
  rt::Clip* game = gameMc();
  if (!game) return;
  // The clip is stopped so that it changes label only by the jumps below, not by running on
  // through its frames.
  game->halt();
  auto bind = [game](const char* label, std::function<void()> fn) {
    if (auto f = game->frameOfLabel(label)) game->setFrameScript(rt::idx(*f), std::move(fn));
  };
  bind("start", [this] { startScreen(); });
  bind("game", [this] { gameSetup(); });
  bind("end", [this] { endScreen(); });
}

void TestSelfContainedLevel::setFlag(const char* name, bool v) {
  if (rt::Clip* game = gameMc()) game->setProp(name, rt::Value(v));
}

void TestSelfContainedLevel::startScreen() {
  // Taken when the start script runs, because the level needs its shell and stage by then. The
  // stage it was given must also be its parent on the display list.
  parentAndStageSetAtStart = theParent != nullptr && theStage != nullptr && theStage == parent();
  // Until this runs, sharedobj returns null and saveData writes nothing.
  store_ = rt::LocalStore::open("Zova1");
  setFlag("pausevar", false);
  setFlag("sount", false);
  updateCoins();
  rt::Clip* game = gameMc();
  onPress(game->childNamed("play_btn").get(),
          rt::namedHandler("play", [game](rt::PointerEvent&) { game->jump(std::string("game"), rt::After::Stop); }));
  onPress(game->childNamed("Home_btn").get(), rt::namedHandler("home", [this](rt::PointerEvent&) {
            if (theParent) theParent->backhomefunction();
          }));
}

void TestSelfContainedLevel::gameSetup() {
  rt::Clip* game = gameMc();
  setFlag("sount", true);
  rt::LifeToken life = theParent->levelLife();
  clock_ = rt::Scheduler::every(1000, [this] {
    // The clock goes on ticking during a pause and merely stops counting, so clearing pausevar is
    // enough to resume it.
    if (!gameMc()->propOr("pausevar").truthy()) ++timeCount;
  }, life);
  // The timer's id is not kept, so removel can't cancel this delay and only the end of the level's
  // life can. A level still open after 30 seconds adds one to the count as well.
  rt::Scheduler::after(30000, [] { ++StrayFires::count; }, life);
  playMusic(theParent);
  onPress(game->childNamed("Home_btn").get(), rt::namedHandler("home", [this](rt::PointerEvent&) {
            // The level stops its own clock and sound while it is still hosted. Going home comes
            // second because it takes the level off the stage and clears theParent.
            removel();
            if (theParent) theParent->backhomefunction();
          }));
  game->jump(std::string("main1"), rt::After::Stop);
}

void TestSelfContainedLevel::complete(int stars) {
  // The stars must be stored before the jump, because the script on "end" reads them.
  stars_ = stars;
  removel();
  gameMc()->jump(std::string("end"), rt::After::Stop);
}

void TestSelfContainedLevel::endScreen() {
  setFlag("sount", false);
  theParent->app_gamestardatasavefun(stars_);
  theParent->app_gamerewardcoinsavefun(stars_);
}

void TestSelfContainedLevel::updateCoins() {
  ++coinCalls;
  if (theParent && gameMc()) writeText(gameMc()->childNamed("txtCoins").get(), std::to_string(theParent->shellValues().tcoin));
}

void TestSelfContainedLevel::saveData() {
  ++saveCalls;
  if (!store_) return;
  // This mark tells a save made here from a plain flush of the same store, which writes the file
  // without it.
  store_->data().set("saved", rt::Value("Saved"));
  store_->data().set("gameScore", rt::Value(timeCount));
  (void)store_->flush();
}

void TestSelfContainedLevel::soundreset() {
  ++soundresetCalls;
  setFlag("pausevar", false);
  playMusic(theParent);
}

void TestSelfContainedLevel::removel() {
  ++removelCalls;
  rt::Mixer::silenceAll();
  rt::Scheduler::cancel(clock_);
  // Back to the value it has before play, so a second call doesn't cancel the same timer id again.
  clock_ = 0;
}

// --- the controller ---------------------------------------------------------------

void TestLevelController::init(std::shared_ptr<rt::Clip> art, LevelHostApi& shell) {
  // These four facts are read before anything else, while the state is still as the shell left it.
  // The art pointer is moved away a few lines below and can't be asked after that.
  initSeen.onHostDisplayList = LevelHostApi::of(this) == &shell;
  initSeen.instanceSet = art->ref<TestLevelController>("instance").get() == this;
  initSeen.artStoppedOnFrame1 = art->frame().n == 1 && !art->isRunning();
  if (auto* gs = dynamic_cast<GameShell*>(&shell)) initSeen.currentLevelUnset = !gs->currentLevelGameMc;
  gameMc_ = std::move(art);
  mcRoot_ = &shell;
  gameMc_->halt();
  // The labels are bound when the script of the first frame runs, not during init, so the handlers
  // list stays empty until the clip has been ticked.
  gameMc_->setFrameScript(rt::FrameIdx{0}, [this] { bindLabels(); });
}

void TestLevelController::onLabel(const char* label, void (TestLevelController::*handler)()) {
  if (auto f = gameMc_->frameOfLabel(label)) gameMc_->setFrameScript(rt::idx(*f), [this, handler] { (this->*handler)(); });
}

void TestLevelController::bindLabels() {
  handlers.push_back("bind");
  onLabel("add", &TestLevelController::addHandler);
  onLabel("start", &TestLevelController::startHandler);
  onLabel("game", &TestLevelController::gameHandler);
  onLabel("cong", &TestLevelController::congHandler);
  onLabel("main1", &TestLevelController::roomHandler);
}

void TestLevelController::roomHandler() {
  onPress(gameMc_->childNamed("hint_btn").get(), rt::namedHandler("skip", [this](rt::PointerEvent&) {
            // The balance is passed as a function so that it is read when the answer comes.
            // Without a shell it gives -1, which no real balance would match.
            requestSkip([this] { return mcRoot_ ? mcRoot_->shellValues().tcoin : -1; });
          }));
}

void TestLevelController::addHandler() {
  handlers.push_back("add");
  gameMc_->jump(std::string("start"), rt::After::Stop);
}

void TestLevelController::startHandler() {
  handlers.push_back("start");
  updateCoins();
  auto art = gameMc_;
  onPress(art->childNamed("btnPlay").get(),
          rt::namedHandler("play", [art](rt::PointerEvent&) { art->jump(std::string("game"), rt::After::Stop); }));
  onPress(art->childNamed("Home_btn").get(), rt::bindHandler(this, &TestLevelController::Homeclickfun));
}

void TestLevelController::gameHandler() {
  handlers.push_back("game");
  gameMc_->setProp("sount", rt::Value(true));
  if (auto pause = gameMc_->childAs<rt::Clip>("pauseMc")) pause->jump(rt::FrameNo{1}, rt::After::Stop);
  onPress(gameMc_->childNamed("Home_btn").get(), rt::bindHandler(this, &TestLevelController::Homeclickfun));
  updateCoins();
  mcRoot_->app_gamestartgameentrydatasavefun();
  rt::LifeToken life = LevelHostApi::of(this)->levelLife();
  clock_ = rt::Scheduler::every(1000, [this] {
    if (!gameMc_->propOr("pausevar").truthy()) ++timeCount;
  }, life);
  rt::Scheduler::after(30000, [] { ++StrayFires::count; }, life);
  playMusic(LevelHostApi::of(this));
  gameMc_->jump(std::string("main1"), rt::After::Stop);
}

void TestLevelController::congHandler() {
  handlers.push_back("cong");
  LevelHostApi* host = LevelHostApi::of(this);
  host->showPendingInterstitial();
  if (auto box = gameMc_->childAs<rt::Group>("congUI")) {
    if (rt::NodePtr panel = host->soundLibrary()->spawn("fgameCong")) {
      box->put(panel);
      // The reward text is published on the clip before the coins are paid at the end of this
      // handler, since the amount is written into it then. If the panel can't be created, the
      // coins are still paid.
      if (auto* g = panel->asGroup()) gameMc_->setProp("rewardcointxt", rt::Value(g->childNamed("rewardcointxt")));
    }
  }
  gameMc_->setProp("sount", rt::Value(false));
  host->app_gamestardatasavefun(stars_);
  host->app_gamerewardcoinsavefun(stars_);
}

void TestLevelController::Homeclickfun() {
  removel();
  if (LevelHostApi* host = LevelHostApi::of(this)) host->backhomefunction();
}

void TestLevelController::pauseGame() {
  gameMc_->setProp("pausevar", rt::Value(true));
  rt::Mixer::silenceAll();
  LevelHostApi::of(this)->LevelGamepopMcFun();
}

void TestLevelController::requestSkip(std::function<int()> savedBalance) {
  // The balance is read inside the answer, which shows whether the coins were already taken and
  // saved at that moment.
  LevelHostApi::of(this)->skipPuzzle([this, savedBalance](bool ok) { skipAnswers.push_back({ok, savedBalance()}); });
}

void TestLevelController::complete(int stars) {
  stars_ = stars;
  removel();
  gameMc_->jump(std::string("cong"), rt::After::Stop);
}

void TestLevelController::saveData() {
  ++saveCalls;
  // Keeps whether the level was paused at each save, which tells a save made by a pause from one
  // made on leaving.
  pausedAtSave.push_back(gameMc_->propOr("pausevar").truthy());
}

void TestLevelController::updateCoins() {
  if (mcRoot_) writeText(gameMc_->childNamed("txtCoins").get(), std::to_string(mcRoot_->shellValues().tcoin));
}

void TestLevelController::soundreset() {
  ++soundresetCalls;
  gameMc_->setProp("pausevar", rt::Value(false));
  playMusic(mcRoot_);
}

void TestLevelController::removel() {
  ++removelCalls;
  rt::Mixer::silenceAll();
  rt::Scheduler::cancel(clock_);
  clock_ = 0;
}

}  // namespace qh::test
