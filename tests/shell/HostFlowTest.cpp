// Hosting and leaving levels through the real shell: the built shell movie on
// a headless stage, fixture levels (a self-contained level 1 movie and an
// art-only level 11 driven by a fixture controller), real save files in a
// temporary directory, links and sounds recorded.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/backend/headless/Harness.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Input.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/Movie.h"
#include "runtime/net/NetSettings.h"
#include "runtime/sound/Mixer.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "runtime/system/WallClock.h"
#include "shell/ShellRunBase.h"
#include "shell/ShellStart.h"
#include "shell/HostFixtures.h"
#include "support/MovieVariant.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::Value;
using test::TestLevelController;
using test::TestSelfContainedLevel;

constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00:00 UTC

// One complete run of the shell, from start-up to the level map. It keeps only a reference to the
// data directory, so the directory must outlive it. Much of what it sets up is shared by the whole
// process, so one run has to end before the next begins.
class HostRun : public test::ShellRunBase {
public:
  explicit HostRun(const test::TempDataDir& dir, std::string probeUrl = {}) : dir_(dir) {
    rt::AppEvents::reset();
    // Stores left open by an earlier run would carry their data into this one. Closing them first
    // makes the shell read from the files.
    rt::LocalStore::closeAll();
    rt::Links::setMode(rt::Links::Mode::Record);
    rt::Links::clearRecorded();
    audio_ = &rt::Mixer::useRecording();
    rt::WallClock::set(kStartMs);
    test::StrayFires::count = 0;
    TestSelfContainedLevel::registerClass();
    // Level 11 gets the only controller factory set up here. Another number, such as 12, can be
    // used to show a level that has none.
    gameMcsrcArr()[11] = [] { return std::make_shared<TestLevelController>(); };
    ShellOptions options;
    options.probeUrl = std::move(probeUrl);
    start(options);
    // A constructor can't return a result, so a failed start leaves shell_ null. The destructor
    // checks it again for the same reason.
    if (!shell_) return;
    h_.step(20000);
    shell_->Appstart_last_playbtnfun();
    h_.tick();
    shell_->setShownAt("mcLang", false);  // the greeting language dialog, closed
    shell_->app_playbtn_fun();
    h_.tick();
  }
  ~HostRun() {
    if (shell_) {
      // The level is left before the shell is taken off the stage, so that leaving still runs with
      // the display list in place.
      shell_->backhomefunction();
      h_.stage().take(*shell_);
    }
    // The factory table outlives the run, so the entry is cleared to keep the test controller out
    // of later tests.
    gameMcsrcArr()[11] = nullptr;
    rt::AppEvents::reset();
    rt::LocalStore::closeAll();
  }

  rt::Group* container() { return dynamic_cast<rt::Group*>(node("game")); }
  using ShellRunBase::text;
  std::string text(rt::Node* n) {
    auto* t = dynamic_cast<rt::TextBox*>(n);
    return t ? t->text() : "<none>";
  }
  // Reads the save file itself rather than the shell's memory, so a value that was changed but
  // never written is not found. If the content is not a map, an empty value comes back.
  Value saved(std::string_view key) {
    Value v = dir_.decoded(MainSaveRecord::kFileName);
    return v.isMap() ? v.map()->get(key) : Value();
  }
  int musicVoices() {
    int n = 0;
    // Only the music is counted, so button sounds playing at the same moment don't disturb the
    // result.
    for (const auto& a : audio_->active())
      if (a.sound == "soundBg") ++n;
    return n;
  }

  // Loads a level movie as the download hands it over (with the shell's
  // library as its parent).
  rt::MoviePtr load(const char* path) {
    rt::MovieLoadOptions options;
    options.parent = shell_->library();
    auto movie = rt::Movie::fromFile(path, options);
    if (!movie) {
      ADD_FAILURE() << movie.error().reason;
      return nullptr;
    }
    return movie_ = movie.value();
  }
  // Loads a level movie and hosts it.
  bool open(int level, const char* path) {
    if (!load(path)) return false;
    // A root that is not a clip becomes null here, and the shell is left to deal with it.
    auto root = std::dynamic_pointer_cast<rt::Clip>(movie_->buildRoot());
    shell_->GameLevelnumber = level;
    shell_->tmpGameLevelnumber = level;
    return shell_->hostArrivedLevel(root);
  }
  // A built level movie arriving at the end of its download, while the
  // download panel shows.
  void arrive(int level, const rt::NodePtr& root) {
    shell_->GameLevelnumber = level;
    shell_->tmpGameLevelnumber = level;
    // The panel is shown before the arrival so that a test can see whether hosting closed it or a
    // failure left it open.
    shell_->setShownAt("server_load", true);
    shell_->gameoncompletedLoaded(std::dynamic_pointer_cast<rt::Clip>(root));
  }
  // Level 11 with its fixture controller, ticked to its start screen.
  std::shared_ptr<TestLevelController> openController() {
    if (!open(11, QH_LEVEL11_MOVIE)) return nullptr;
    // Two ticks are enough for the first frame to bind the labels and for "add" to pass on to
    // "start".
    h_.ticks(2);
    return controller();
  }
  std::shared_ptr<TestLevelController> controller() {
    // The controller is reached through the "instance" reference on its art, since for such a
    // level the shell keeps the art clip as its current level.
    return shell_->currentLevelGameMc ? shell_->currentLevelGameMc->ref<TestLevelController>("instance") : nullptr;
  }
  // Level 11 in play: Play pressed on its start screen.
  std::shared_ptr<TestLevelController> playController() {
    auto c = openController();
    if (!c) return nullptr;
    // Assertions that return early work only in functions without a result, so a failed press is
    // recorded here and the test goes on.
    EXPECT_TRUE(tapNode(c->art()->childNamed("btnPlay").get()));
    EXPECT_EQ(c->art()->labelHere(), "main1");
    return c;
  }
  std::shared_ptr<TestSelfContainedLevel> openLevelOne() {
    if (!open(1, QH_LEVEL1_MOVIE)) return nullptr;
    // For a self-contained level the shell's current level is the level object itself, not a clip
    // inside it, so a cast is enough to reach it.
    return std::dynamic_pointer_cast<TestSelfContainedLevel>(shell_->currentLevelGameMc);
  }
  std::shared_ptr<TestSelfContainedLevel> playLevelOne() {
    auto level = openLevelOne();
    if (!level) return nullptr;
    EXPECT_TRUE(tapNode(level->gameMc()->childNamed("play_btn").get()));
    EXPECT_EQ(level->gameMc()->labelHere(), "main1");
    return level;
  }
  void expectLeft() {
    EXPECT_EQ(shell_->GameLevelnumber, 0);
    EXPECT_EQ(shell_->hostedLevel(), HostedLevelKind::None);
    EXPECT_FALSE(shell_->currentLevelGameMc);
    ASSERT_TRUE(container());
    EXPECT_EQ(container()->childCount(), 0u);
    // An empty container that still took hits over the whole design area would block every tap on
    // the level map beneath it.
    EXPECT_FALSE(container()->hitsWholeDesignArea());
    EXPECT_EQ(rt::Mixer::playingCount(), 0u);
  }

private:
  const test::TempDataDir& dir_;
  rt::RecordingAudio* audio_ = nullptr;
  rt::MoviePtr movie_;
};

// The symbol of a level movie's slot container, inside its strip.
rt::SymbolDesc& slotsOf(qhtest::MovieVariant& v) {
  // The strip is looked up at the frame of the "game" label, so that frame number has to be found
  // first. The result is a reference into the variant, and edits to it change the movie that is
  // built later.
  rt::SymbolDesc& art = v.at("gamecontainer.gameMc");
  int game = 0;
  for (const auto& l : art.timeline.labels)
    if (l.name == "game") game = l.frame;
  return v.childOf(v.childOf(art, "mcContent", game), "mcContainer");
}

class LevelHost : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running, so a movie that was not built gives one
  // clear message instead of many odd ones.
  void SetUp() override {
    for (const char* movie : {QH_SHELL_MOVIE, QH_LEVEL11_MOVIE, QH_LEVEL1_MOVIE})
      if (!std::filesystem::exists(movie)) GTEST_FAIL() << "a movie is not built: " << movie;
  }
  // Each test gets its own directory, but several runs inside one test share it. Saved coins and
  // progress therefore carry over from one run to the next.
  test::TempDataDir dir;
};

TEST_F(LevelHost, SelfContainedLevelIsHandedShellAndStageBeforeStart) {
  HostRun run(dir);
  ASSERT_EQ(run.shell().labelHere(), "App_Level_sel");
  auto level = run.openLevelOne();
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->parentAndStageSetAtStart);
  EXPECT_EQ(level->theParent, &run.shell());
  EXPECT_EQ(level->gameMc()->labelHere(), "start");
  EXPECT_EQ(run.shell().hostedLevel(), HostedLevelKind::SelfContained);
  EXPECT_EQ(run.shell().sndAD, run.shell().library());
  EXPECT_EQ(level->x(), 0);
  // The container covers the level map: a tap where the level's art has
  // nothing lands on the container, never on the map beneath.
  rt::Interactive* hit = rt::hitTarget(run.h().stage(), {5, 895});
  bool inContainer = false;
  // The hit may be the container or something inside it, so the search climbs through the parents.
  // Finding the map instead would never pass the container.
  for (rt::Node* n = hit; n; n = n->parent()) inContainer |= n == run.container();
  EXPECT_TRUE(inContainer);
  // While a level is hosted another is refused.
  EXPECT_FALSE(run.open(1, QH_LEVEL1_MOVIE));
  EXPECT_EQ(run.container()->childCount(), 1u);
  EXPECT_EQ(run.shell().currentLevelGameMc, level);
}

TEST_F(LevelHost, LevelOneOpenedOfflineIsHostedAndThenReportsNoInternet) {
  // Nothing listens on port 1: the probe after arrival fails at once.
  HostRun run(dir, "https://127.0.0.1:1/probe");
  // The application folder is set two steps above the movie file, so the shell finds level 1 by
  // its own relative path, as it would when installed.
  rt::netSettings().appFolder = std::filesystem::path(QH_LEVEL1_MOVIE).parent_path().parent_path();
  run.shell().GameLevelnumber = 1;
  run.shell().tmpGameLevelnumber = 1;
  run.shell().app_addgameload_Handler();
  // Loading and probing run as jobs, so each round waits for them and then ticks to let the shell
  // act on the results. The limit of 20 rounds ends the test if the message never comes.
  for (int i = 0; i < 20 && !run.shown("internetmc"); ++i) {
    run.h().runtime().waitForJobs(2000);
    run.h().tick();
  }
  // Cleared before the first assertion that can return early, so a failure doesn't leave the
  // folder set for later tests.
  rt::netSettings().appFolder.clear();
  auto level = std::dynamic_pointer_cast<TestSelfContainedLevel>(run.shell().currentLevelGameMc);
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->parentAndStageSetAtStart);
  EXPECT_EQ(level->gameMc()->labelHere(), "start");
  EXPECT_FALSE(run.shown("server_load"));
  EXPECT_TRUE(run.shown("internetmc"));
  // The level makes its sounds from its own library, which falls back to the shell's.
  ASSERT_TRUE(run.shell().sndAD);
  // A level handed straight to hostArrivedLevel uses the shell's library for its sounds. Only the
  // path through the loader gives it a library of its own.
  EXPECT_NE(run.shell().sndAD, run.shell().library());
  EXPECT_EQ(run.shell().sndAD->parent(), run.shell().library().get());
}

TEST_F(LevelHost, ControllerIsAttachedInOrderAndReachesItsStartScreen) {
  HostRun run(dir);
  ASSERT_TRUE(run.open(11, QH_LEVEL11_MOVIE));
  auto c = run.controller();
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->initSeen.onHostDisplayList);
  EXPECT_TRUE(c->initSeen.instanceSet);
  EXPECT_TRUE(c->initSeen.artStoppedOnFrame1);
  EXPECT_TRUE(c->initSeen.currentLevelUnset);
  ASSERT_EQ(run.container()->childCount(), 2u);
  EXPECT_EQ(run.container()->childAt(1), c);  // above the movie
  // The shell sets its current level only after init has returned, which is why init saw it unset
  // while it is the art clip here.
  EXPECT_EQ(run.shell().currentLevelGameMc, c->art());
  EXPECT_TRUE(run.shell().sndAD);
  run.h().ticks(2);
  EXPECT_EQ(c->handlers, (std::vector<std::string>{"bind", "add", "start"}));

  // Coin changes and language changes reach the controller.
  run.shell().earncoin_Fun(25);
  // A new save starts with 100 coins, so earning 25 shows 125. The level doesn't ask for the new
  // balance, the shell passes it on.
  EXPECT_EQ(run.text(c->art()->childNamed("txtCoins").get()), "125");
  run.shell().levelsgamelanguagestatus();
  EXPECT_EQ(c->languageCalls, 1);
}

TEST_F(LevelHost, MoviesThatDoNotMeetTheirContractAreNotHosted) {
  struct Case {
    const char* what;
    int level;
    const char* movie;
  };
  // The first two cases swap the movies between the two kinds of level. In the third the movie is
  // good and only the controller is missing.
  for (const Case& k : {Case{"an art-only movie as a self-contained level", 1, QH_LEVEL11_MOVIE},
                        Case{"a self-contained movie as a controller level", 11, QH_LEVEL1_MOVIE},
                        Case{"a level without a registered controller", 12, QH_LEVEL11_MOVIE}}) {
    SCOPED_TRACE(k.what);
    HostRun run(dir);
    EXPECT_FALSE(run.open(k.level, k.movie));
    EXPECT_EQ(run.container()->childCount(), 0u);
    EXPECT_FALSE(run.shell().currentLevelGameMc);
  }
}

TEST_F(LevelHost, ArtLackingTheFlyingItemOrASlotTakesTheDownloadsFailurePath) {
  struct Case {
    const char* what;
    void (*edit)(qhtest::MovieVariant&);
    bool hosted;
  };
  // The unchanged art goes through the same rebuilding as the edited ones. Its success shows that
  // a refusal comes from the removed piece and not from the rebuild.
  for (const Case& k : {Case{"the art as built", [](qhtest::MovieVariant&) {}, true},
                        Case{"no _tween1",
                             [](qhtest::MovieVariant& v) {
                               std::erase_if(v.at("gamecontainer.gameMc").timeline.placements,
                                             [](const auto& p) { return p.name == "_tween1"; });
                             },
                             false},
                        Case{"no slot i34",
                             [](qhtest::MovieVariant& v) {
                               std::erase_if(slotsOf(v).timeline.placements,
                                             [](const auto& p) { return p.name == "i34"; });
                             },
                             false}}) {
    SCOPED_TRACE(k.what);
    HostRun run(dir);
    auto movie = run.load(QH_LEVEL11_MOVIE);
    ASSERT_TRUE(movie);
    qhtest::MovieVariant variant(*movie);
    k.edit(variant);
    // The movie arrives through the download's end rather than straight at the host, because the
    // panel and its refresh button belong to that path.
    run.arrive(11, variant.buildRoot());
    EXPECT_EQ(run.shown("server_load"), !k.hosted);
    EXPECT_EQ(run.shown("server_load.Refresh_btn"), !k.hosted);
    EXPECT_EQ(run.container()->childCount(), k.hosted ? 2u : 0u);
    EXPECT_EQ(static_cast<bool>(run.controller()), k.hosted);
  }
}

// Only leaving during play writes a save. The start screen has nothing to save or stop, so removel
// doesn't run there, and after completion the level has already stopped itself, so its single
// removel comes from complete.
TEST_F(LevelHost, EveryWayOutOfAControllerLevelStopsAndEmptiesIt) {
  enum class Way { HomeInPlay, ExitYesInPlay, ExitYesOnStart, HomeAfterCompletion };
  struct Case {
    const char* what;
    Way way;
    bool savesOnLeave;
    int removelRuns;
  };
  for (const Case& k : {Case{"Home during play", Way::HomeInPlay, true, 1},
                        Case{"exit dialog during play", Way::ExitYesInPlay, true, 1},
                        Case{"exit dialog on the start screen", Way::ExitYesOnStart, false, 0},
                        Case{"Home on the completion panel", Way::HomeAfterCompletion, false, 1}}) {
    SCOPED_TRACE(k.what);
    HostRun run(dir);
    auto c = k.way == Way::ExitYesOnStart ? run.openController() : run.playController();
    ASSERT_TRUE(c);
    run.h().step(3000);
    if (k.way == Way::HomeAfterCompletion) c->complete(5);
    // Counted after complete has run, so that only saves made by leaving are compared.
    int savesBefore = c->saveCalls;
    switch (k.way) {
      case Way::HomeInPlay: ASSERT_TRUE(run.tapNode(c->art()->childNamed("Home_btn").get())); break;
      case Way::ExitYesInPlay:
      case Way::ExitYesOnStart:
        rt::headless::keyBack();
        // Frame 2 of the dialog asks about leaving the level, while frame 1 asks about quitting
        // the application.
        EXPECT_EQ(run.frame("Exit_mc"), 2);
        ASSERT_TRUE(run.tap("Exit_mc.btn1"));
        break;
      case Way::HomeAfterCompletion: run.shell().backhomefunction(); break;
    }
    EXPECT_EQ(c->saveCalls - savesBefore, k.savesOnLeave ? 1 : 0);
    if (k.savesOnLeave) {
      // Leaving is not a pause, so the save must find pausevar clear. A save with it set could
      // store a level that looks paused.
      EXPECT_FALSE(c->pausedAtSave.back());
    }
    EXPECT_EQ(c->removelCalls, k.removelRuns);
    run.expectLeft();
    // Nothing of the left level runs again, its forgotten delay included.
    int counted = c->timeCount;
    // A minute is well past the 30 second delay that the level never cancels, so a delay that
    // outlived the level would have been counted by now.
    run.h().step(60000);
    EXPECT_EQ(c->timeCount, counted);
    EXPECT_EQ(test::StrayFires::count, 0);
    EXPECT_FALSE(c->parent());
    // Leaving again is harmless.
    run.shell().backhomefunction();
    run.expectLeft();
  }
}

TEST_F(LevelHost, SelfContainedLevelLeftByItsHomeButtonIsSavedAndSilenced) {
  HostRun run(dir);
  auto level = run.playLevelOne();
  ASSERT_TRUE(level);
  run.h().step(4000);
  EXPECT_EQ(level->timeCount, 4);
  EXPECT_EQ(run.musicVoices(), 1);
  ASSERT_TRUE(run.tapNode(level->gameMc()->childNamed("Home_btn").get()));
  // The level's own Home handler runs removel, and the shell must not run it a second time on the
  // way out.
  EXPECT_EQ(level->removelCalls, 1);
  EXPECT_EQ(level->saveCalls, 1);
  EXPECT_EQ(rt::LocalStore::open("Zova1")->data().get("saved"), Value("Saved"));
  // The shell takes its pointer back on leaving, so a late call inside the level can't reach a
  // host it no longer belongs to.
  EXPECT_EQ(level->theParent, nullptr);
  run.expectLeft();
  run.h().step(60000);
  EXPECT_EQ(level->timeCount, 4);
  EXPECT_EQ(test::StrayFires::count, 0);
}

TEST_F(LevelHost, IdlePausesAndSavesAControllerLevelAndContinueResumesIt) {
  HostRun run(dir);
  auto c = run.playController();
  ASSERT_TRUE(c);
  ASSERT_EQ(run.musicVoices(), 1);
  run.h().step(61000);  // no input for a minute
  EXPECT_TRUE(run.shown("popupmc"));
  EXPECT_TRUE(c->art()->propOr("pausevar").truthy());
  ASSERT_EQ(c->saveCalls, 1);
  // The pause comes before the save, so the state written down is already the paused one.
  EXPECT_TRUE(c->pausedAtSave.back());
  EXPECT_EQ(run.musicVoices(), 1);  // the music goes on behind the popup
  int counted = c->timeCount;
  run.h().step(5000);
  EXPECT_EQ(c->timeCount, counted);

  ASSERT_TRUE(run.tap("popupmc.continu"));
  EXPECT_FALSE(run.shown("popupmc"));
  // One save came with the idle pause and the second comes with continue, which then calls
  // soundreset to clear pausevar and restart the music.
  EXPECT_EQ(c->saveCalls, 2);
  EXPECT_EQ(c->soundresetCalls, 1);
  EXPECT_FALSE(c->art()->propOr("pausevar").truthy());
  run.h().step(3000);
  EXPECT_EQ(c->timeCount, counted + 3);
}

// The two kinds of level are treated differently. A controller is asked to save and stays paused
// until continue, while a self-contained level has its store flushed directly and gets its clock
// back as soon as the application is active. In both, the music waits for continue.
TEST_F(LevelHost, DeactivationPausesSavesAndSilencesByMethod) {
  {
    SCOPED_TRACE("controller-driven: only continue resumes it");
    HostRun run(dir);
    auto c = run.playController();
    ASSERT_TRUE(c);
    rt::headless::deactivate();
    EXPECT_TRUE(run.shown("popupmc"));
    EXPECT_EQ(c->saveCalls, 1);
    EXPECT_EQ(rt::Mixer::playingCount(), 0u);
    rt::headless::activate();
    EXPECT_TRUE(c->art()->propOr("pausevar").truthy());
    ASSERT_TRUE(run.tap("popupmc.continu"));
    EXPECT_FALSE(c->art()->propOr("pausevar").truthy());
    EXPECT_EQ(run.musicVoices(), 1);
  }
  {
    SCOPED_TRACE("self-contained: flushed unmarked, activation resumes its clock");
    // The run above has already ended with its block, so its clean-up can't disturb this one. It
    // played level 11 only, so the store of level 1 is still unwritten.
    HostRun run(dir);
    auto level = run.playLevelOne();
    ASSERT_TRUE(level);
    run.h().step(2000);
    rt::headless::deactivate();
    EXPECT_TRUE(run.shown("popupmc"));
    EXPECT_TRUE(level->gameMc()->propOr("pausevar").truthy());
    EXPECT_EQ(level->saveCalls, 0);
    EXPECT_TRUE(dir.exists("Zova1.store"));
    EXPECT_TRUE(dir.decoded("Zova1.store").isMap());
    // The file exists but lacks the mark that saveData sets, which proves that the store was
    // flushed without asking the level.
    EXPECT_FALSE(dir.decoded("Zova1.store").map()->contains("saved"));
    EXPECT_EQ(rt::Mixer::playingCount(), 0u);
    rt::headless::activate();
    EXPECT_FALSE(level->gameMc()->propOr("pausevar").truthy());
    EXPECT_TRUE(run.shown("popupmc"));
    EXPECT_EQ(rt::Mixer::playingCount(), 0u);
    ASSERT_TRUE(run.tap("popupmc.continu"));
    // Continue does go through saveData, so the count rises to 1 and the mark reaches the file.
    EXPECT_EQ(level->saveCalls, 1);
    EXPECT_EQ(dir.decoded("Zova1.store").map()->get("saved"), Value("Saved"));
    EXPECT_EQ(run.musicVoices(), 1);
  }
}

TEST_F(LevelHost, PausePopupWithoutALevelOnlyShowsAndHides) {
  HostRun run(dir);
  // The idle timer also runs on the level map, where there is no level to pause or save.
  run.h().step(61000);
  EXPECT_TRUE(run.shown("popupmc"));
  ASSERT_TRUE(run.tap("popupmc.continu"));
  EXPECT_FALSE(run.shown("popupmc"));
  EXPECT_EQ(run.shell().labelHere(), "App_Level_sel");
}

TEST_F(LevelHost, SoundSettingsRestartALevelInPlayButNotBehindThePausePopup) {
  HostRun run(dir);
  auto c = run.openController();
  ASSERT_TRUE(c);
  run.shell().soundreset();  // start screen: not in play
  EXPECT_EQ(c->soundresetCalls, 0);
  ASSERT_TRUE(run.tapNode(c->art()->childNamed("btnPlay").get()));
  run.shell().main_bgsoundon = false;
  run.shell().soundreset();
  EXPECT_EQ(c->soundresetCalls, 1);
  // The level is still asked to reset its sound with music turned off. It silences everything and
  // then stops at the setting, so no voice is left.
  EXPECT_EQ(run.musicVoices(), 0);

  c->pauseGame();
  EXPECT_TRUE(run.shown("popupmc"));
  EXPECT_EQ(c->saveCalls, 0);  // the pause button writes nothing
  run.shell().main_bgsoundon = true;
  run.shell().soundreset();
  // Passing the reset on would clear pausevar and start the clock behind the popup. The count
  // stays at 1 until continue raises it to 2.
  EXPECT_EQ(c->soundresetCalls, 1);
  EXPECT_TRUE(c->art()->propOr("pausevar").truthy());
  ASSERT_TRUE(run.tap("popupmc.continu"));
  EXPECT_EQ(c->soundresetCalls, 2);
  EXPECT_EQ(run.musicVoices(), 1);
}

TEST_F(LevelHost, BackKeyAsksToQuitOutsideALevelAndToLeaveInsideOne) {
  HostRun run(dir);
  // Input is locked on purpose here. The back key has to release the lock, or the buttons of the
  // dialog it opens could not be pressed.
  run.shell().enablefalse();
  rt::headless::keyBack();
  EXPECT_FALSE(run.shell().inputLockedByShell());
  EXPECT_FALSE(run.h().runtime().quitRequested());  // the default was cancelled
  EXPECT_TRUE(run.shown("Exit_mc"));
  EXPECT_EQ(run.frame("Exit_mc"), 1);
  ASSERT_TRUE(run.tap("Exit_mc.btn2"));
  EXPECT_FALSE(run.shown("Exit_mc"));
  EXPECT_FALSE(run.h().runtime().quitRequested());

  auto c = run.playController();
  ASSERT_TRUE(c);
  rt::headless::keyBack();
  EXPECT_EQ(run.frame("Exit_mc"), 2);
  run.h().step(2000);  // the level goes on behind the question
  EXPECT_GE(c->timeCount, 2);
  ASSERT_TRUE(run.tap("Exit_mc.close_btn"));
  // Closing the question changes nothing, so the level is still hosted and has to be left by an
  // explicit call before the next step.
  EXPECT_EQ(run.shell().hostedLevel(), HostedLevelKind::ControllerDriven);
  run.shell().backhomefunction();

  rt::headless::keyBack();
  // The question is chosen anew at each press of the back key. After a level has shown frame 2,
  // the map must get frame 1 again.
  EXPECT_EQ(run.frame("Exit_mc"), 1);
  ASSERT_TRUE(run.tap("Exit_mc.btn1"));
  EXPECT_TRUE(run.h().runtime().quitRequested());
}

TEST_F(LevelHost, PaidSkipWithTooFewCoinsGoesThroughARewardedVideo) {
  HostRun run(dir);
  auto c = run.playController();
  ASSERT_TRUE(c);
  // The skip costs 50, so 49 is the highest balance that still can't pay for it.
  run.shell().tcoin = 49;
  run.shell().UpdateCointxtfun();
  auto savedBalance = [&run] { return run.saved("tcoin").toInt32(); };
  c->requestSkip(savedBalance);
  EXPECT_TRUE(run.shown("coin_puzzle_skip"));
  EXPECT_EQ(run.frame("coin_puzzle_skip"), 2);
  EXPECT_EQ(run.text(run.node("coin_puzzle_skip.coin_mc1.txt")), "49");

  ASSERT_TRUE(run.tap("coin_puzzle_skip.watchad_btn"));
  EXPECT_EQ(run.shell().NoNeedcoinchecksee, 50);
  run.shell().rewardad_rewardHandler();  // the video paid its reward
  // The video pays 25, so 49 becomes 74. That covers the price, and the panel changes to its
  // paying frame, but the level gets no answer until the player confirms.
  EXPECT_EQ(run.shell().tcoin, 74);
  EXPECT_EQ(run.frame("coin_puzzle_skip"), 1);
  EXPECT_TRUE(c->skipAnswers.empty());

  ASSERT_TRUE(run.tap("coin_puzzle_skip.btn1"));
  EXPECT_FALSE(run.shown("coin_puzzle_skip"));
  // Paying takes 50 from 74 and leaves 24.
  EXPECT_EQ(run.shell().tcoin, 24);
  ASSERT_EQ(c->skipAnswers.size(), 1u);
  EXPECT_TRUE(c->skipAnswers[0].value);
  EXPECT_EQ(c->skipAnswers[0].savedBalance, 24);  // saved before the answer
  EXPECT_EQ(run.text(c->art()->childNamed("txtCoins").get()), "24");
  EXPECT_FALSE(run.shell().inputLockedByShell());
}

TEST_F(LevelHost, PaidSkipAnswersOnlyTheLatestRequestOfTheLevelInPlay) {
  HostRun run(dir);
  auto first = run.playController();
  ASSERT_TRUE(first);
  // The balance at the time of the answer doesn't matter in this test, so a fixed 0 is passed.
  auto none = [] { return 0; };
  {
    SCOPED_TRACE("close takes nothing, a second request replaces the first");
    first->requestSkip(none);
    ASSERT_TRUE(run.tap("coin_puzzle_skip.close_btn"));
    EXPECT_EQ(run.shell().tcoin, 100);
    first->requestSkip(none);
    // Counted after the second request is open, so the check below sees only what the payment
    // itself brings: one answer, and 50 coins taken from 100.
    std::size_t before = first->skipAnswers.size();
    ASSERT_TRUE(run.tap("coin_puzzle_skip.btn1"));
    EXPECT_EQ(run.shell().tcoin, 50);
    EXPECT_EQ(first->skipAnswers.size(), before + 1);
  }
  {
    SCOPED_TRACE("a request of a left level is never paid");
    first->requestSkip(none);
    run.shell().backhomefunction();
    EXPECT_FALSE(run.shown("coin_puzzle_skip"));
    auto second = run.playController();
    ASSERT_TRUE(second);
    // The panel is hidden and can't be tapped, so its handler is called directly. It must neither
    // charge the player nor answer the new level for a request made by the old one.
    run.shell().appgame_skippuzzleconfirmhint_btnfun();
    EXPECT_EQ(run.shell().tcoin, 50);
    EXPECT_TRUE(second->skipAnswers.empty());
  }
}

TEST_F(LevelHost, CompletionStoresStarsAndPaysByStars) {
  HostRun run(dir);
  auto c = run.playController();
  ASSERT_TRUE(c);
  // The entry mark is written when play begins, before there is any result.
  EXPECT_EQ(run.saved("Level11entrybol"), Value(true));
  c->complete(3);
  EXPECT_EQ(run.saved("Level11completedstardata"), Value(3));
  EXPECT_EQ(run.saved("Level11completeddonebol"), Value(true));
  // Three stars pay 95, which brings the starting 100 to 195. The same amount has to appear in
  // memory, in the save file and, as the reward alone, on the panel.
  EXPECT_EQ(run.shell().tcoin, 195);
  EXPECT_EQ(run.saved("tcoin"), Value(195));
  EXPECT_EQ(run.text(c->art()->ref<rt::Node>("rewardcointxt").get()), "95");

  // Stars outside 1..5 store and pay nothing; off the completion label the
  // coins are paid but the panel is left alone.
  for (int stars : {0, 6, -1}) {
    run.shell().app_gamestardatasavefun(stars);
    run.shell().app_gamerewardcoinsavefun(stars);
  }
  EXPECT_EQ(run.shell().tcoin, 195);
  EXPECT_EQ(run.saved("Level11completedstardata"), Value(3));
  c->art()->jump(std::string("start"), rt::After::Stop);
  run.shell().app_gamestardatasavefun(1);
  run.shell().app_gamerewardcoinsavefun(1);
  // The latest result is stored even when it is lower than the one before, so the 3 becomes 1.
  EXPECT_EQ(run.saved("Level11completedstardata"), Value(1));
  // One star pays 75, so 195 becomes 270. The panel keeps its 95 because the clip no longer stands
  // on the completion label.
  EXPECT_EQ(run.shell().tcoin, 270);
  EXPECT_EQ(run.text(c->art()->ref<rt::Node>("rewardcointxt").get()), "95");
}

TEST_F(LevelHost, SelfContainedCompletionWritesItsRewardText) {
  HostRun run(dir);
  auto level = run.playLevelOne();
  ASSERT_TRUE(level);
  level->complete(5);
  EXPECT_EQ(run.shell().tcoin, 215);
  EXPECT_EQ(run.saved("Level1completedstardata"), Value(5));
  // Here the reward text is a child of the level's clip, whereas a controller level publishes a
  // reference to it. Five stars pay 115.
  EXPECT_EQ(run.text(level->gameMc()->childNamed("rewardcointxt").get()), "115");
  // The closing script never refreshes the balance itself, so 215 shows that the shell called
  // updateCoins after paying.
  EXPECT_EQ(run.text(level->gameMc()->childNamed("txtCoins").get()), "215");
}

TEST_F(LevelHost, LinksAndStoreOpenFromALevel) {
  HostRun run(dir);
  auto lastLink = [] {
    auto links = rt::Links::recorded();
    return links.empty() ? std::string() : links.back().url;
  };
  run.shell().WalkThroughfun(12);
  EXPECT_EQ(lastLink(), settings::app_game_walkarr[12]);
  for (int outside : {0, 17, -3}) {
    // The record is cleared before each call, so a link opened earlier can't be mistaken for one
    // opened by a number outside the list.
    rt::Links::clearRecorded();
    run.shell().WalkThroughfun(outside);
    EXPECT_TRUE(rt::Links::recorded().empty()) << outside;
  }
  run.shell().rateusfun(11);
  EXPECT_EQ(lastLink(), settings::appStorePage());
  run.shell().Moregamesfun();
  EXPECT_EQ(lastLink(), settings::app_devidpage);
  run.shell().levelgame_storebtn_fun();
  EXPECT_TRUE(run.shown("buystoremc"));
  // Opening the store takes no coins, and the links before it cost nothing either.
  EXPECT_EQ(run.shell().tcoin, 100);
}

}  // namespace
}  // namespace qh
