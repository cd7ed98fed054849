// Play hosted by the real shell: the built shell movie on a headless stage,
// the engine tests' own level movie hosted as level 11 and driven by the
// engine alone, real save files in a temporary directory, recorded sound and
// links. Buttons are pressed and tapped through the pointer input, so the
// kind of event each one answers counts. The fixture level's movie, hosted
// with its own class, shows the engine's steps on real level art.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/HostedShell.h"
#include "engine/LevelController.h"
#include "levels/fixture/FixtureLevel.h"
#include "runtime/backend/headless/Harness.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Input.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/Movie.h"
#include "runtime/sound/Mixer.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/storage/RecordFile.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "shell/GameShell.h"
#include "shell/ShellStart.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::Value;

class HostedPlay : public test::HostedShell {
protected:
  void SetUp() override {
    startOnMap(11, QH_HOSTED_LEVEL_MOVIE, [] { return std::make_shared<LevelController>(LevelParameterSet{11}); });
  }
  // Hosts level 11 and lets it reach its start screen.
  std::shared_ptr<LevelController> open() {
    auto c = hostLevel<LevelController>();
    if (c) h.ticks(2);
    return c;
  }
  void leave() {
    shell->backhomefunction();
    h.tick();
  }
  std::string label(const LevelController& c) { return c.gameMc->labelHere().value_or(""); }
  rt::Point centre(const rt::Node& n) {
    rt::Rect r = rt::boundsIn(n, nullptr);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void press(const rt::NodePtr& n) {
    ASSERT_TRUE(n);
    rt::PointerInput::press(h.stage(), centre(*n));
    rt::PointerInput::release(h.stage(), {-50, -50});  // released elsewhere: no tap
  }
  void tap(const rt::NodePtr& n) {
    ASSERT_TRUE(n);
    tapAt(centre(*n));
  }
  void tapAt(rt::Point p) {
    rt::PointerInput::press(h.stage(), p);
    rt::PointerInput::release(h.stage(), p);
  }
  std::string text(const LevelController& c, std::string_view name) {
    auto t = std::dynamic_pointer_cast<rt::TextBox>(c.artNode(name));
    return t ? t->text() : "<none>";
  }
  Value savedFile() { return dir.decoded("Zova11.config"); }
  void writeSavedGame(int seconds) {
    auto m = std::make_shared<rt::ValueMap>();
    m->set("saved", Value("saved"));
    m->set("labelname", Value("main1"));
    m->set("timeCount", Value(seconds));
    m->set("puzzle61", Value(1));
    ASSERT_TRUE(rt::RecordFile::write("Zova11.config", Value(m)));
  }
  int musicStarts() const { return audio->playsOf("soundBg"); }
};

TEST_F(HostedPlay, StartScreenShowsContinueOnlyForASavedGame) {
  auto fresh = open();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(label(*fresh), "start");
  EXPECT_FALSE(fresh->artNode("btnContinue")->shown());
  EXPECT_EQ(text(*fresh, "txtCoins"), std::to_string(shell->tcoin));
  rt::NodePtr panel = fresh->artNode("mc_Indication");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->shown());
  leave();

  writeSavedGame(300);
  auto saved = open();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->artNode("btnContinue")->shown());
  EXPECT_EQ(saved->timeCount, 300);
  EXPECT_EQ(saved->puzzle[61], 1);
  press(saved->artNode("btnContinue"));
  EXPECT_EQ(label(*saved), "main1");
  EXPECT_EQ(saved->timeCount, 300);
  // A continued game keeps the bar's own text until the first tick.
  EXPECT_NE(text(*saved, "timeText"), "0:0");
  h.step(1000);
  EXPECT_EQ(text(*saved, "timeText"), "05:01");
}

TEST_F(HostedPlay, StoredPlayTimeContinuesWithinTheClocksRange) {
  struct Case {
    const char* stored;  // the JSON under timeCount
    int32_t restored, afterTick;
    const char* shown;   // the clock after that tick
  };
  const Case cases[] = {
      {"-100", 0, 1, "00:01"},
      {"\"abc\"", 0, 1, "00:01"},
      {"3000000000", 2147483647, 2147483647, "35791394:07"},
  };
  for (const Case& k : cases) {
    dir.writeRaw("Zova11.config",
                 std::string(R"({"saved":"saved","labelname":"main1","timeCount":)") + k.stored + "}");
    auto c = open();
    ASSERT_TRUE(c);
    press(c->artNode("btnContinue"));
    EXPECT_EQ(c->timeCount, k.restored) << k.stored;
    h.step(1000);
    EXPECT_EQ(c->timeCount, k.afterTick) << k.stored;
    EXPECT_EQ(text(*c, "timeText"), k.shown) << k.stored;
    leave();
  }
}

TEST_F(HostedPlay, PlayWipesTheSavedGameOnDiskAtOnce) {
  writeSavedGame(300);
  auto c = open();
  ASSERT_TRUE(c);
  press(c->artNode("btnPlay"));
  EXPECT_EQ(savedFile(), Value::newMap());
  EXPECT_EQ(label(*c), "main1");
  EXPECT_EQ(c->timeCount, 0);
  EXPECT_EQ(c->puzzle[61], 0);
  EXPECT_EQ(text(*c, "timeText"), "0:0");
  h.step(1000);
  EXPECT_EQ(text(*c, "timeText"), "00:01");
  EXPECT_EQ(c->sharedobj.data.get("timeCount"), Value(1));
}

TEST_F(HostedPlay, BannerCounterAdvancesOncePerEntryAndWrapsAtTheLastFrame) {
  // The shell's banner has three frames.
  const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 3}, {3, 1}, {9, 1}};
  for (auto [stored, shown] : cases) {
    shell->moregamespromo1 = stored;
    auto c = open();
    ASSERT_TRUE(c);
    auto banner = std::dynamic_pointer_cast<rt::Clip>(c->artNode("Adsmc"));
    ASSERT_TRUE(banner);
    EXPECT_NE(banner, c->gameMc->childNamed("Adsmc")) << "the shell's banner takes the art's place";
    EXPECT_EQ(banner->frame().n, shown) << stored;
    EXPECT_EQ(shell->moregamespromo1, shown);
    EXPECT_EQ(shell->shareobjmain.data().get("moregamespromo1"), Value(shown));
    // A press on frame k asks for promotion entry k - 1.
    rt::Links::clearRecorded();
    press(banner);
    EXPECT_EQ(rt::Links::recorded().size(), 1u) << stored;
    leave();
  }
}

TEST_F(HostedPlay, ClockHoldsWhilePausedAndGoesOnFromThePopupsContinue) {
  auto c = open();
  ASSERT_TRUE(c);
  press(c->artNode("btnPlay"));
  h.step(2000);
  EXPECT_EQ(c->timeCount, 2);
  int musicBefore = musicStarts();
  EXPECT_EQ(musicBefore, 1);

  press(c->gameMc->ref<rt::Node>("pausebut"));
  EXPECT_TRUE(c->gameMc->propOr("pausevar").truthy());
  EXPECT_TRUE(audio->active().empty());  // music and effects silenced at once
  h.step(5000);
  EXPECT_EQ(c->timeCount, 2);
  EXPECT_EQ(text(*c, "timeText"), "00:02");

  shell->LevelGamemcpausebtnfun();
  EXPECT_FALSE(c->gameMc->propOr("pausevar").truthy());
  EXPECT_EQ(musicStarts(), musicBefore + 1);  // the loop starts again from its beginning
  h.step(1000);
  EXPECT_EQ(c->timeCount, 3);
  EXPECT_EQ(savedFile().map()->get("timeCount"), Value(2));  // the continue saved the paused game

  // The settings dialog does not hold the clock.
  tap(c->gameMc->ref<rt::Node>("settingbtn"));
  h.step(1000);
  EXPECT_EQ(c->timeCount, 4);
}

TEST_F(HostedPlay, BarButtonsReachTheShellWithTheLevelNumber) {
  auto c = open();
  ASSERT_TRUE(c);
  press(c->artNode("btnPlay"));
  rt::Links::clearRecorded();
  press(c->gameMc->ref<rt::Node>("WalkThroughMc"));  // a press alone is no tap
  EXPECT_TRUE(rt::Links::recorded().empty());
  tap(c->gameMc->ref<rt::Node>("WalkThroughMc"));
  ASSERT_EQ(rt::Links::recorded().size(), 1u);
  EXPECT_EQ(rt::Links::recorded()[0].url, settings::app_game_walkarr[11]);
}

TEST_F(HostedPlay, HomeInPlayStopsTheClockSavesTheGameAndLeaves) {
  auto c = open();
  ASSERT_TRUE(c);
  press(c->artNode("btnPlay"));
  h.step(3000);
  rt::TimerId clock = c->id;
  ASSERT_TRUE(rt::Scheduler::active(clock));
  press(c->artNode("Home_btn"));
  EXPECT_FALSE(rt::Scheduler::active(clock));
  EXPECT_FALSE(shell->currentLevelGameMc);
  Value file = savedFile();
  ASSERT_TRUE(file.isMap());
  EXPECT_EQ(file.map()->get("saved"), Value("saved"));
  EXPECT_EQ(file.map()->get("timeCount"), Value(3));
}

TEST_F(HostedPlay, CompletionRatesPaysClearsTheGameAndPlaysAgainFromTheStart) {
  shell->moregamespromo1 = 1;
  auto c = open();
  ASSERT_TRUE(c);
  press(c->artNode("btnPlay"));
  c->timeCount = 425;  // three stars
  const int coins = shell->tcoin;
  const int musicBefore = musicStarts();
  // The level-end step of the content: input locked, the leave routine, "cong".
  auto slot = c->artNode("mcContent")->asGroup()->childAs<rt::Clip>("mcContainer")->childAs<rt::Interactive>("i1");
  ASSERT_TRUE(slot);
  auto zoomKey = rt::HandlerKey::member(c.get(), &LevelController::zoomFun);
  auto slotKey = rt::HandlerKey::member(c.get(), &LevelController::downFun);
  auto releaseKey = rt::HandlerKey::member(c.get(), &LevelController::upFun);
  ASSERT_TRUE(c->gameMc->hasListener(rt::PointerKind::Tap, zoomKey));
  ASSERT_TRUE(slot->hasListener(rt::PointerKind::Press, slotKey));
  ASSERT_TRUE(h.stage().hasListener(rt::PointerKind::Release, releaseKey));
  c->enablefalse();
  c->removel();
  c->removel();  // harmless twice
  EXPECT_FALSE(c->gameMc->hasListener(rt::PointerKind::Tap, zoomKey));
  EXPECT_FALSE(slot->hasListener(rt::PointerKind::Press, slotKey));
  EXPECT_FALSE(h.stage().hasListener(rt::PointerKind::Release, releaseKey));
  EXPECT_FALSE(c->gameMc->ref<rt::Interactive>("pausebut")->hasListeners(rt::PointerKind::Press));
  EXPECT_TRUE(c->gameMc->ref<rt::Interactive>("WalkThroughMc")->hasListeners(rt::PointerKind::Tap));
  EXPECT_FALSE(rt::Scheduler::active(c->id));
  c->gameMc->jump(std::string("cong"), rt::After::Stop);

  auto stars = std::dynamic_pointer_cast<rt::Clip>(c->artNode("starMc"));
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->frame().n, 3);
  EXPECT_EQ(shell->LevelNcompletedstardata[11], 3);
  EXPECT_EQ(shell->tcoin, coins + 95);
  EXPECT_EQ(text(*c, "rewardcointxt"), "95");
  EXPECT_EQ(text(*c, "txtCoins"), std::to_string(coins + 95));  // the panel's own coin text
  EXPECT_EQ(text(*c, "timetxt"), "07:05");
  EXPECT_FALSE(c->gameMc->propOr("sount").truthy());
  EXPECT_FALSE(c->gameMc->inputLocked());
  EXPECT_EQ(savedFile(), Value::newMap());
  EXPECT_EQ(c->timeCount, 0);

  // The pause popup's continue brings no music back.
  shell->LevelGamepopMcFun();
  shell->LevelGamemcpausebtnfun();
  EXPECT_EQ(musicStarts(), musicBefore);

  // Next does nothing; play again shows the start screen without Continue
  // and advances the banner.
  tap(c->artNode("Nextbtn"));
  EXPECT_EQ(label(*c), "cong");
  tap(c->artNode("playagnbtn"));
  EXPECT_EQ(label(*c), "start");
  EXPECT_FALSE(c->artNode("btnContinue")->shown());
  EXPECT_EQ(shell->moregamespromo1, 3);
  EXPECT_EQ(text(*c, "txtCoins"), std::to_string(coins + 95));  // the art's coin text again

  // A second completion replaces the rating; 420 s is the four-star band's
  // upper edge.
  press(c->artNode("btnPlay"));
  EXPECT_EQ(label(*c), "main1");
  EXPECT_EQ(text(*c, "timeText"), "0:0");
  h.step(1000);
  EXPECT_EQ(c->timeCount, 1);  // one clock runs
  c->timeCount = 420;
  c->removel();
  c->gameMc->jump(std::string("cong"), rt::After::Stop);
  EXPECT_EQ(shell->LevelNcompletedstardata[11], 4);
  EXPECT_EQ(shell->tcoin, coins + 95 + 105);
}

TEST_F(HostedPlay, SwitchesDecideMusicAndEffects) {
  struct Case {
    bool music, effects;
  };
  for (const Case& k : {Case{true, false}, Case{false, true}}) {
    shell->main_bgsoundon = k.music;
    shell->main_effctsound = k.effects;
    auto c = open();
    ASSERT_TRUE(c);
    audio->clear();
    press(c->artNode("btnPlay"));
    EXPECT_EQ(musicStarts(), k.music ? 1 : 0);
    c->playsound("click");
    c->playsound("arrowsnd");
    c->playsound("arrowsnd");  // effects overlap
    EXPECT_EQ(audio->playsOf("arrowsnd"), k.effects ? 2 : 0);
    EXPECT_EQ(audio->playsOf("click"), k.effects ? 1 : 0);
    if (k.music) {
      // One looping track: effects off leave it playing.
      std::vector<rt::RecordingAudio::Active> music;
      for (const auto& a : audio->active())
        if (a.sound == "soundBg") music.push_back(a);
      ASSERT_EQ(music.size(), 1u);
      EXPECT_EQ(music[0].plays, -1);
    }
    // Switching music off while playing stops every sound; switching it on
    // again starts the track from its beginning.
    shell->main_bgsoundon = false;
    c->soundreset();
    EXPECT_TRUE(audio->active().empty());
    shell->main_bgsoundon = true;
    int before = musicStarts();
    c->soundreset();
    EXPECT_EQ(musicStarts(), before + 1);
    leave();
  }
}

// --- the fixture level's real art, played by its own class ---------------------------------

class HostedFixturePlay : public HostedPlay {
protected:
  void SetUp() override {
    startOnMap(test::kFixtureLevelNumber, QH_FIXTURE_MOVIE, [] { return std::make_shared<test::FixtureLevel>(); });
  }
  std::shared_ptr<LevelController> play() {
    auto c = open();
    if (c) press(c->artNode("btnPlay"));
    return c;
  }
  bool skipDialogShown() const {
    const rt::Node* dialog = shell->nodeAt("coin_puzzle_skip");
    return dialog && dialog->shown();
  }
};

TEST_F(HostedFixturePlay, TheStripScrollsFromItsFirstSlotAtTheWindowsTopToItsLastAtTheWindowsBottom) {
  auto c = play();
  ASSERT_TRUE(c);
  auto box = c->slotContainer();
  ASSERT_TRUE(box && c->slotClip(1) && c->slotClip(34));
  // The window runs from the bar's band to the bottom edge; the scroll
  // moves the container by its height less the window's.
  constexpr double kWindowTop = 100, kWindowBottom = 900;
  EXPECT_EQ(rt::boundsIn(*c->slotClip(1), nullptr).y, kWindowTop);
  c->update(1);
  h.step(600);
  EXPECT_EQ(box->y(), -(rt::extentH(*box) - 800));
  EXPECT_EQ(rt::boundsIn(*c->slotClip(34), nullptr).bottom(), kWindowBottom);
  c->update(0);
  h.step(600);
  EXPECT_EQ(rt::boundsIn(*c->slotClip(1), nullptr).y, kWindowTop);
}

TEST_F(HostedFixturePlay, TheSwapsSolvingExchangeWithdrawsTheSkipBeforeItsExit) {
  auto c = play();
  ASSERT_TRUE(c);
  shell->tcoin = 50;
  shell->UpdateCointxtfun();
  c->gameMc->jump(std::string("zoom62"), rt::After::Stop);
  h.tick();  // the puzzle starts
  auto puzz = c->gameMc->childAs<rt::Clip>("puzz62");
  ASSERT_TRUE(puzz);
  auto tile = [&](int i) { return puzz->childAs<rt::Clip>("a" + std::to_string(i)); };
  // One exchange from solved: every tile on its own picture but 1 and 2.
  for (int i = 1; i <= 16; ++i) tile(i)->jump(rt::FrameNo{i == 1 ? 2 : i == 2 ? 1 : i}, rt::After::Stop);
  rt::NodePtr skip = c->artNode("skip_btn"), reset = c->artNode("reset_btn");
  ASSERT_TRUE(skip && reset && skip->shown() && reset->shown());
  const rt::Point skipAt = centre(*skip);

  // A tile's picture is a part of the whole one, masked: its origin, the
  // middle of its square, is where a finger meets it.
  for (int i : {1, 2}) tapAt(tile(i)->localToGlobal({0, 0}));
  h.step(200);  // the exchange's tween is under way
  tap(skip);
  ASSERT_TRUE(skipDialogShown());
  const rt::Point yesAt = centre(*shell->nodeAt("coin_puzzle_skip.btn1"));

  // The tween ends and the solved test passes: both buttons and the
  // waiting dialog go at once, before the exit's delay.
  h.step(350);
  EXPECT_EQ(c->intField("puzzle62"), 0);
  EXPECT_FALSE(skip->shown());
  EXPECT_FALSE(reset->shown());
  EXPECT_FALSE(skipDialogShown());
  tapAt(skipAt);
  EXPECT_FALSE(skipDialogShown());
  EXPECT_EQ(label(*c), "zoom62");

  // The exit; the dialog's yes, tapped where it stood, takes no coins.
  h.step(300);
  EXPECT_EQ(c->intField("puzzle62"), 1);
  EXPECT_EQ(label(*c), "zoom14");
  tapAt(yesAt);
  EXPECT_EQ(shell->tcoin, 50);
}

}  // namespace
}  // namespace qh
