// Level 1 through the real shell: the built shell movie and the real
// "Asset/Zova1.qhm" on a headless stage, entered from the level map, with
// real files in a temporary directory, a reachability probe that answers on
// 127.0.0.1, and links and sounds recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "level_one/LevelOneClasses.h"
#include "level_one/LevelOneClips.h"
#include "level_one/LevelOneDocument.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Geometry.h"
#include "runtime/movie/Library.h"
#include "runtime/net/NetSettings.h"
#include "runtime/sound/Mixer.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "runtime/system/WallClock.h"
#include "shell/ShellRunBase.h"
#include "support/TempDataDir.h"
#include "support/TestHttpsServer.h"

namespace qh {
namespace {

using levelone::LevelOneDocument;
using rt::Value;

constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00:00 UTC

class LevelOneRun : public test::ShellRunBase {
public:
  explicit LevelOneRun(const test::TempDataDir& dir) : dir_(dir), server_(pki_) {
    rt::AppEvents::reset();
    rt::LocalStore::closeAll();
    rt::Links::setMode(rt::Links::Mode::Record);
    rt::Links::clearRecorded();
    audio = &rt::Mixer::useRecording();
    rt::WallClock::set(kStartMs);
    levelone::registerLevelOneClasses();
    rt::netSettings().appFolder = QH_APP_DIR;
    rt::netSettings().caFile = pki_.caFile();
    server_.serve("/probe", {'o', 'k'});
    ShellOptions options;
    options.probeUrl = server_.url("/probe");
    start(options);
    if (shell_) toLevelMap();
  }
  ~LevelOneRun() {
    if (shell_) {
      shell_->backhomefunction();
      h_.stage().take(*shell_);
    }
    rt::AppEvents::reset();
    rt::LocalStore::closeAll();
    rt::netSettings().appFolder.clear();
    rt::netSettings().caFile.clear();
  }

  // Taps level 1 on the level map and waits until the movie read from the
  // app's folder is hosted (its title shows) and the reachability probe the
  // shell starts on arrival has answered, so that no network work outlives
  // the test.
  LevelOneDocument* open() {
    if (!tap("stagelevels.l1")) return nullptr;
    for (int i = 0; i < 50 && (!doc() || shell_->monitor); ++i) {
      h_.runtime().waitForJobs(2000);
      h_.tick();
    }
    return doc();
  }
  LevelOneDocument* doc() { return dynamic_cast<LevelOneDocument*>(shell_->currentLevelGameMc.get()); }
  rt::Clip* game() { return doc() ? doc()->gameMc() : nullptr; }
  rt::NodePtr level(const std::string& path) {
    rt::NodePtr n = game() ? game()->self() : nullptr;
    for (std::size_t at = 0; n && at <= path.size();) {
      std::size_t dot = std::min(path.find('.', at), path.size());
      auto* g = n->asGroup();
      n = g ? g->childNamed(path.substr(at, dot - at)) : nullptr;
      at = dot + 1;
    }
    return n;
  }
  std::string levelText(const std::string& path) {
    auto* t = dynamic_cast<rt::TextBox*>(level(path).get());
    return t ? t->text() : "<none>";
  }
  int levelFrame(const std::string& path) {
    auto* c = dynamic_cast<rt::Clip*>(level(path).get());
    return c ? c->frame().n : 0;
  }
  bool tapLevel(const std::string& path) { return tapNode(level(path).get()); }
  // A tap that lets no time pass.
  void tapNow(const std::string& path) {
    rt::NodePtr n = level(path);
    ASSERT_TRUE(n) << path;
    rt::Rect b = rt::boundsIn(*n, nullptr);
    rt::headless::tap(h_.stage(), b.x + b.w / 2, b.y + b.h / 2);
  }
  // Play (or Continue) on the title, past the start's delay.
  void play(const char* button = "play_btn") {
    EXPECT_TRUE(tapLevel(button));
    h_.step(10);
  }
  // Lets play time pass with the player's hand on the device: the pointer
  // moves every half minute, so the shell's idle pause never comes.
  void playFor(double ms) {
    while (ms > 0) {
      double step = std::min(ms, 30000.0);
      h_.step(step);
      ms -= step;
      rt::headless::move(h_.stage(), 1590, 450);
    }
  }
  std::string label() { return game() ? game()->labelHere().value_or("") : "<no level>"; }
  bool flag(const char* name) {
    Value v = game() ? game()->propOr(name) : Value();
    return v.truthy();
  }

  Value mainRecord(std::string_view key) {
    Value v = dir_.decoded(MainSaveRecord::kFileName);
    return v.isMap() ? v.map()->get(key) : Value();
  }
  // The level's store on disk; undefined when there is none.
  Value store() { return dir_.exists("Zova1.store") ? dir_.decoded("Zova1.store") : Value(); }
  Value stored(std::string_view key) {
    Value v = store();
    return v.isMap() ? v.map()->get(key) : Value();
  }
  void seedStore(const std::string& json) { dir_.writeRaw("Zova1.store", json); }

  const rt::RecordingAudio::Active* voice(const std::string& sound) {
    for (const auto& a : audio->active())
      if (a.sound == sound) return &a;
    return nullptr;
  }
  std::vector<std::string> links() {
    std::vector<std::string> out;
    for (const auto& l : rt::Links::recorded()) out.push_back(l.url);
    rt::Links::clearRecorded();
    return out;
  }

  rt::RecordingAudio* audio = nullptr;

private:
  const test::TempDataDir& dir_;
  qhtest::TestPki pki_;
  qhtest::TestHttpsServer server_;
};

class LevelOneFlow : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* movie : {QH_SHELL_MOVIE, QH_APP_DIR "/Asset/Zova1.qhm"})
      if (!std::filesystem::exists(movie)) GTEST_FAIL() << "a movie is not built: " << movie;
  }
  test::TempDataDir dir;
};

TEST_F(LevelOneFlow, TheLevelMapOpensTheTitleOfAFreshInstall) {
  LevelOneRun run(dir);
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.open());
  EXPECT_EQ(run.label(), "start");
  EXPECT_TRUE(run.level("play_btn")->shown());
  EXPECT_FALSE(run.level("continue_btn")->shown());
  EXPECT_EQ(run.levelText("txtCoins"), "100");
  // The promotion counter moved on before the banner showed it.
  EXPECT_EQ(run.levelFrame("Adsmc"), 2);
  EXPECT_EQ(run.mainRecord("moregamespromo1"), Value(2));
  EXPECT_EQ(dynamic_cast<rt::Clip&>(*run.level("Adsmc.mc")).labelHere(), "english");
  EXPECT_FALSE(run.flag("sount"));
  EXPECT_FALSE(run.shown("internetmc"));

  // Home leaves for the level map and writes nothing of the level.
  EXPECT_TRUE(run.tapLevel("Home_btn"));
  EXPECT_EQ(run.shell().hostedLevel(), HostedLevelKind::None);
  EXPECT_FALSE(dir.exists("Zova1.store"));

  // In a saved language other than English the banner's caption follows it.
  run.shell().langvar = "german";
  ASSERT_TRUE(run.open());
  EXPECT_EQ(run.levelFrame("Adsmc"), 3);
  EXPECT_EQ(dynamic_cast<rt::Clip&>(*run.level("Adsmc.mc")).labelHere(), "german");
}

TEST_F(LevelOneFlow, TheTitlesButtonsReachTheShell) {
  LevelOneRun run(dir);
  ASSERT_TRUE(run.open());
  EXPECT_TRUE(run.tapLevel("earnbtn"));
  EXPECT_TRUE(run.shown("buystoremc"));
  run.shell().setShownAt("buystoremc", false);
  run.links();
  EXPECT_TRUE(run.tapLevel("mcMoreGames"));
  EXPECT_EQ(run.links(), std::vector<std::string>{std::string(settings::app_devidpage)});
  // A coin change made in the shell shows at once, on the title and in play.
  run.shell().earncoin_Fun(25);
  EXPECT_EQ(run.levelText("txtCoins"), "125");
  run.play();
  run.shell().earncoin_Fun(25);
  EXPECT_EQ(run.levelText("txtCoins"), "150");
}

// The banner at frame k opens promotion entry k - 1; its seventh frame, in
// the cycle only while the shell rotates its promotions, asks for an entry
// beyond the list and opens the developer page.
TEST_F(LevelOneFlow, ThePromotionOpensTheEntryOfItsFrame) {
  LevelOneRun run(dir);
  struct Case {
    int counter;
    bool rotates;
    int frame;
    std::string link;
  };
  const Case cases[] = {{6, false, 1, std::string(settings::KZPpromogamelistArr[0])},
                        {1, false, 2, std::string(settings::KZPpromogamelistArr[1])},
                        {5, false, 6, std::string(settings::KZPpromogamelistArr[5])},
                        {6, true, 7, std::string(settings::app_devidpage)},
                        // A damaged counter below 1 counts as 1.
                        {-3, false, 2, std::string(settings::KZPpromogamelistArr[1])}};
  for (const Case& c : cases) {
    run.shell().moregamespromo1 = c.counter;
    run.shell().NewPromo = c.rotates;
    ASSERT_TRUE(run.open());
    EXPECT_EQ(run.levelFrame("Adsmc"), c.frame);
    run.links();
    EXPECT_TRUE(run.tapLevel("Adsmc"));
    EXPECT_EQ(run.links(), std::vector<std::string>{c.link}) << "frame " << c.frame;
    run.shell().backhomefunction();
    run.h().tick();
  }
}

TEST_F(LevelOneFlow, PlayStartsTheFirstRoomWithItsMusicAndNothingOnDisk) {
  LevelOneRun run(dir);
  ASSERT_TRUE(run.open());
  // The level's own library gives its sounds; the shell's still resolve through it.
  auto library = run.shell().soundLibrary();
  ASSERT_TRUE(library);
  for (const char* sound : {"bgSound", "but1", "but2", "fit", "itemcollect"}) {
    auto found = library->sound(sound);
    ASSERT_TRUE(found) << sound;
    EXPECT_NE(run.shell().library()->sound(sound), found) << sound;
  }
  EXPECT_TRUE(library->sound("uiclick"));

  run.tapNow("play_btn");
  EXPECT_EQ(run.label(), "game");
  EXPECT_EQ(run.audio->playsOf("but1"), 1);
  run.h().step(1);
  EXPECT_EQ(run.label(), "main1");
  EXPECT_EQ(run.levelText("time_txt"), "00:00");
  EXPECT_TRUE(run.flag("sount"));
  ASSERT_TRUE(run.voice("bgSound"));
  EXPECT_DOUBLE_EQ(run.voice("bgSound")->volume, 0.5);
  EXPECT_EQ(run.voice("bgSound")->plays, -1);
  EXPECT_EQ(run.levelFrame("mutebtn"), 1);
  EXPECT_EQ(run.levelFrame("soundbtn"), 1);
  EXPECT_EQ(run.doc()->record()->value("currentlabel"), Value("main1"));
  EXPECT_FALSE(dir.exists("Zova1.store"));
}

// The bar bound on "game" still answers after play moved on to a room, and
// in a continued game that resumes in a view.
TEST_F(LevelOneFlow, TheBarAnswersInARoomAndInAContinuedView) {
  for (const char* resume : {"", "zoom4"}) {
    LevelOneRun run(dir);
    if (*resume) run.seedStore(std::string(R"({"saved": "Saved", "currentlabel": ")") + resume + "\"}");
    ASSERT_TRUE(run.open());
    run.play(*resume ? "continue_btn" : "play_btn");
    EXPECT_EQ(run.label(), *resume ? resume : "main1");

    EXPECT_TRUE(run.tapLevel("settingbtn"));
    EXPECT_TRUE(run.shown("mcSetting")) << resume;
    run.shell().setShownAt("mcSetting", false);
    run.links();
    EXPECT_TRUE(run.tapLevel("WalkThroughMc"));
    EXPECT_TRUE(run.tapLevel("reateusbtnMc"));
    EXPECT_EQ(run.links(), (std::vector<std::string>{std::string(settings::app_game_walkarr[1]), settings::appStorePage()}));

    EXPECT_TRUE(run.tapLevel("pausebut"));
    EXPECT_TRUE(run.flag("pausevar"));
    EXPECT_FALSE(run.voice("bgSound"));
    EXPECT_TRUE(run.shown("popupmc"));
    run.audio->clear();
    EXPECT_TRUE(run.tap("popupmc.continu"));
    EXPECT_FALSE(run.flag("pausevar"));
    EXPECT_EQ(run.stored("saved"), Value("Saved"));
    // The music starts again from its beginning.
    ASSERT_TRUE(run.voice("bgSound"));
    EXPECT_EQ(run.audio->events().back().kind, rt::RecordingAudio::Event::Kind::Volume);
    for (const auto& e : run.audio->events())
      if (e.kind == rt::RecordingAudio::Event::Kind::Play && e.sound == "bgSound") EXPECT_EQ(e.startMs, 0);
  }
}

TEST_F(LevelOneFlow, ASettingsToggleInPlayReappliesTheLevelsSound) {
  LevelOneRun run(dir);
  ASSERT_TRUE(run.open());
  run.play();
  EXPECT_TRUE(run.tapLevel("settingbtn"));
  EXPECT_TRUE(run.tap("mcSetting.set_music_btn"));
  EXPECT_EQ(run.levelFrame("mutebtn"), 2);
  EXPECT_FALSE(run.voice("bgSound"));
  run.shell().setShownAt("mcSetting", false);
  EXPECT_TRUE(run.tapLevel("pausebut"));
  EXPECT_TRUE(run.tap("popupmc.continu"));
  EXPECT_FALSE(run.voice("bgSound"));

  EXPECT_TRUE(run.tapLevel("settingbtn"));
  EXPECT_TRUE(run.tap("mcSetting.set_music_btn"));
  EXPECT_TRUE(run.tap("mcSetting.set_sfx_btn"));
  EXPECT_EQ(run.levelFrame("soundbtn"), 2);
  EXPECT_EQ(run.levelFrame("mutebtn"), 1);
  EXPECT_TRUE(run.voice("bgSound"));
  run.audio->clear();
  run.doc()->playsound("fit");
  EXPECT_EQ(run.audio->playsOf("fit"), 0);
}

TEST_F(LevelOneFlow, TheClockCountsWhilePlayingAndResumesAtOnceOnReactivation) {
  LevelOneRun run(dir);
  ASSERT_TRUE(run.open());
  run.play();
  run.playFor(65000);
  EXPECT_EQ(run.levelText("time_txt"), "01:05");
  EXPECT_EQ(run.doc()->record()->value("timeCount"), Value(65));

  EXPECT_TRUE(run.tapLevel("pausebut"));
  run.h().step(10000);
  EXPECT_EQ(run.levelText("time_txt"), "01:05");
  EXPECT_EQ(run.doc()->record()->value("timeCount"), Value(65));
  EXPECT_TRUE(run.tap("popupmc.continu"));

  rt::headless::deactivate();
  run.h().step(3000);
  EXPECT_EQ(run.levelText("time_txt"), "01:05");
  rt::headless::activate();
  run.h().step(3000);
  EXPECT_TRUE(run.shown("popupmc"));
  EXPECT_EQ(run.levelText("time_txt"), "01:08");
}

// A record that a deactivation flushed before any save holds keys without
// `saved`: no game in progress. Play starts from an empty store, and the
// old flag never comes back, also after the new game's first save.
TEST_F(LevelOneFlow, PlayOverAFlushedRecordStartsFromAnEmptyStore) {
  LevelOneRun run(dir);
  run.seedStore(R"({"Clue5_saw": true, "timeCount": 40, "currentlabel": "zoom5"})");
  ASSERT_TRUE(run.open());
  EXPECT_FALSE(run.level("continue_btn")->shown());
  run.tapNow("play_btn");
  EXPECT_EQ(run.doc()->record()->store().data().size(), 0u);
  EXPECT_FALSE(dir.exists("Zova1.store"));
  run.h().step(1100);
  EXPECT_EQ(run.label(), "main1");
  EXPECT_EQ(run.levelText("time_txt"), "00:01");
  EXPECT_FALSE(run.doc()->data().flag("Clue5_saw"));

  EXPECT_TRUE(run.tapLevel("Home_btn"));  // leaving from play saves
  EXPECT_EQ(run.stored("saved"), Value("Saved"));
  EXPECT_TRUE(run.stored("Clue5_saw").isUndefined());
  rt::LocalStore::closeAll();  // a new run reads the disk copy
  ASSERT_TRUE(run.open());
  EXPECT_TRUE(run.level("continue_btn")->shown());
  EXPECT_FALSE(run.doc()->data().flag("Clue5_saw"));
}

TEST_F(LevelOneFlow, PlayOverASavedGameDiscardsItBeforeTheNewGameWritesAnything) {
  LevelOneRun run(dir);
  run.seedStore(R"({"saved": "Saved", "currentlabel": "zoom4", "timeCount": 300, "obj_taken3": true,
                    "Clue7_saw": true, "puzzlesolved2": true})");
  ASSERT_TRUE(run.open());
  EXPECT_TRUE(run.level("continue_btn")->shown());
  EXPECT_TRUE(run.doc()->data().flag("obj_taken3"));
  run.tapNow("play_btn");
  EXPECT_EQ(run.doc()->record()->store().data().size(), 0u);
  EXPECT_FALSE(dir.exists("Zova1.store"));
  for (const char* f : {"obj_taken3", "Clue7_saw", "puzzlesolved2"}) EXPECT_FALSE(run.doc()->data().flag(f)) << f;
  run.h().step(1100);
  EXPECT_EQ(run.label(), "main1");
  EXPECT_EQ(run.levelText("time_txt"), "00:01");

  // Home from play stores the game; Continue picks it up where it was.
  run.h().step(4000);
  EXPECT_TRUE(run.tapLevel("Home_btn"));
  EXPECT_EQ(run.stored("saved"), Value("Saved"));
  EXPECT_EQ(run.stored("currentlabel"), Value("main1"));
  EXPECT_EQ(run.stored("timeCount"), Value(5));
  EXPECT_EQ(run.stored("gameScore"), Value(5));
  ASSERT_TRUE(run.open());
  run.play("continue_btn");
  EXPECT_EQ(run.label(), "main1");
  run.h().step(1000);
  EXPECT_EQ(run.levelText("time_txt"), "00:06");
}

// The Back key's leave can come in the millisecond between the set-up and
// the start of play: the leave routine then stops a clock that never ran
// and the shell saves the game as it stands.
TEST_F(LevelOneFlow, LeavingByTheBackKeyBeforePlayHasStartedIsClean) {
  LevelOneRun run(dir);
  ASSERT_TRUE(run.open());
  run.tapNow("play_btn");
  ASSERT_EQ(run.label(), "game");
  rt::headless::keyBack();
  ASSERT_TRUE(run.shown("Exit_mc"));
  rt::Rect b = rt::boundsIn(*run.node("Exit_mc.btn1"), nullptr);
  rt::headless::tap(run.h().stage(), b.x + b.w / 2, b.y + b.h / 2);
  EXPECT_EQ(run.shell().hostedLevel(), HostedLevelKind::None);
  EXPECT_EQ(run.stored("saved"), Value("Saved"));
  EXPECT_EQ(run.stored("gameScore"), Value(0));
  EXPECT_TRUE(run.stored("currentlabel").isUndefined());
  run.h().step(5000);
  EXPECT_EQ(run.shell().labelHere(), "App_Level_sel");
  EXPECT_EQ(rt::Mixer::playingCount(), 0u);
}

// Nothing of the level runs on its title or completion panel, so leaving
// from there by the Back key writes nothing: a saved game stays as it was
// on disk, and a completed one stays erased.
TEST_F(LevelOneFlow, TheBackKeyFromTheTitleOrTheEndWritesNothing) {
  LevelOneRun run(dir);
  const std::string seeded = R"({"saved":"Saved","currentlabel":"zoom4","timeCount":125})";
  run.seedStore(seeded);
  auto leaveByBackKey = [&] {
    rt::headless::keyBack();
    ASSERT_TRUE(run.shown("Exit_mc"));
    EXPECT_EQ(run.frame("Exit_mc"), 2);
    EXPECT_TRUE(run.tap("Exit_mc.btn1"));
    EXPECT_EQ(run.shell().hostedLevel(), HostedLevelKind::None);
  };
  ASSERT_TRUE(run.open());
  EXPECT_TRUE(run.level("continue_btn")->shown());
  leaveByBackKey();
  EXPECT_EQ(dir.readRaw("Zova1.store"), seeded);

  ASSERT_TRUE(run.open());
  run.play("continue_btn");
  run.doc()->removel1();
  EXPECT_FALSE(dir.exists("Zova1.store"));
  leaveByBackKey();
  EXPECT_FALSE(dir.exists("Zova1.store"));
}

// "end" is reached here by calling the finish routine, the hook of the
// level's last lock, after the play time of each row.
TEST_F(LevelOneFlow, CompletionRatesByTheSharedBandsAndPaysOnce) {
  struct Case {
    int seconds;
    int stars;
    const char* time;
  };
  for (const Case& c : {Case{360, 5, "06:00"}, Case{361, 4, "06:01"}, Case{420, 4, "07:00"}, Case{541, 1, "09:01"}}) {
    test::TempDataDir fresh;
    LevelOneRun run(fresh);
    ASSERT_TRUE(run.open());
    run.play();
    run.playFor(c.seconds * 1000.0);
    ASSERT_EQ(run.doc()->timeCount, c.seconds);
    run.h().step(500);  // the row's play time, not a second more
    run.doc()->removel1();
    const int reward = settings::App_rewardstarcoinsarr[static_cast<std::size_t>(c.stars)];
    EXPECT_EQ(run.label(), "end");
    EXPECT_FALSE(run.flag("sount"));
    EXPECT_EQ(run.levelFrame("starMc"), c.stars) << c.seconds;
    EXPECT_EQ(run.mainRecord("Level1completedstardata"), Value(c.stars)) << c.seconds;
    EXPECT_EQ(run.mainRecord("tcoin"), Value(100 + reward)) << c.seconds;
    EXPECT_EQ(run.levelText("rewardcointxt"), std::to_string(reward));
    EXPECT_EQ(run.levelText("timetxt"), c.time);
    EXPECT_EQ(run.levelText("txtCoins"), std::to_string(100 + reward));
    EXPECT_FALSE(run.level("Nextbtn")->shown());
    EXPECT_EQ(run.doc()->record()->store().data().size(), 0u);
    EXPECT_FALSE(fresh.exists("Zova1.store"));
    run.h().step(5000);
    EXPECT_EQ(run.mainRecord("tcoin"), Value(100 + reward));

    // Play again shows the title of a new game; Home from "end" writes nothing.
    if (c.stars == 5) {
      EXPECT_TRUE(run.tapLevel("playagnbtn"));
      EXPECT_EQ(run.label(), "start");
      EXPECT_FALSE(run.level("continue_btn")->shown());
      run.play();
      run.doc()->removel1();
    }
    EXPECT_TRUE(run.tapLevel("Homebtn"));
    EXPECT_EQ(run.shell().hostedLevel(), HostedLevelKind::None);
    EXPECT_FALSE(fresh.exists("Zova1.store"));
  }
}

// A language change in the shell reaches no caption already shown; after
// leaving and continuing the captions show the new language.
TEST_F(LevelOneFlow, ALanguageChangeShowsInTheNextHostingOnly) {
  LevelOneRun run(dir);
  ASSERT_TRUE(run.open());
  run.play();
  auto caption = [&] {
    levelone::LanguageClip* found = nullptr;
    std::function<void(rt::Node&)> walk = [&](rt::Node& n) {
      if (!found) found = dynamic_cast<levelone::LanguageClip*>(&n);
      if (auto* g = n.asGroup())
        for (const auto& k : g->children()) walk(*k);
    };
    walk(*run.level("hint_btn"));
    return found ? found->labelHere().value_or("") : "<none>";
  };
  EXPECT_EQ(caption(), "english");
  run.shell().langvar = "german";
  run.shell().levelsgamelanguagestatus();
  run.h().ticks(3);
  EXPECT_EQ(caption(), "english");
  EXPECT_TRUE(run.tapLevel("Home_btn"));
  ASSERT_TRUE(run.open());
  run.play("continue_btn");
  EXPECT_EQ(caption(), "german");
}

}  // namespace
}  // namespace qh
