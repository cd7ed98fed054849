// The level map, unlocking, the level download and the coin store through
// the real runtime: the built shell movie on a headless stage, real save
// files in a temporary directory, and level movies fetched over real HTTPS
// from an in-process server whose certificate authority is made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend/headless/Harness.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/ClassRegistry.h"
#include "runtime/net/NetSettings.h"
#include "runtime/sound/Mixer.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "runtime/system/WallClock.h"
#include "levelhost/LevelHostApi.h"
#include "shell/ShellRunBase.h"
#include "shell/ShellStart.h"
#include "support/Pump.h"
#include "support/TempDataDir.h"
#include "support/TestHttpsServer.h"
#include "support/TestPki.h"

namespace qh {
namespace {

using qhtest::CertMode;
using qhtest::TestHttpsServer;

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector and no error,
// so SetUp checks first that the level movies exist.
std::vector<uint8_t> readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> levelMovie(int n) {
  return readFile(std::filesystem::path(QH_LEVEL_DIR) / ("Zova" + std::to_string(n) + ".qhm"));
}

// A controller that only records that it was started, so that an arrived
// level 11 can be hosted while its real controller does not exist.
class StubController : public HostedController {
public:
  // Static, because the factory makes a new controller for each hosted level while the tests need
  // one count. SetUp sets it back to zero.
  static inline int inits = 0;
  void init(std::shared_ptr<rt::Clip>, LevelHostApi&) override { ++inits; }
  void saveData() override {}
  void updateCoins() override {}
  void LanguageFun() override {}
  void soundreset() override {}
  void removel() override {}
};

// The test app's level 1: the smallest self-contained level.
class TestLevelOne : public SelfContainedLevelMovie {
public:
  void updateCoins() override {}
  void saveData() override {}
  std::shared_ptr<rt::LocalStore> sharedobj() override { return nullptr; }
  void soundreset() override {}
  void removel() override {}
};

// One run of the shell. Construct it after the TempDataDir and the server answers it is to use are
// in place; its destructor takes the shell down again before the fixture's members go.
class MapRun : public test::ShellRunBase {
public:
  MapRun(const std::string& levelServer, const std::string& probeUrl) {
    // Events, links, sound and clock are process-wide, so they are put into a known state before
    // the shell starts. Links and sound are recorded rather than opened or played, and the clock
    // is fixed so that no result depends on the day of the run.
    rt::AppEvents::reset();
    rt::Links::setMode(rt::Links::Mode::Record);
    rt::Links::clearRecorded();
    rt::Mixer::useRecording();
    rt::WallClock::set(1767225600000);
    ShellOptions options;
    options.levelServer = levelServer;
    options.probeUrl = probeUrl;
    start(options);
  }
  ~MapRun() {
    // The shell can be missing if the start failed. Otherwise its loader is dealt with first, as a
    // test may end with a download still running, and then the shell leaves the stage.
    if (shell_) {
      shell_->removeeventGameUrlLoader_fun();
      h_.stage().take(*shell_);
    }
    rt::AppEvents::reset();
  }

  std::size_t hosted() {
    // A missing node and a node that is no group both give a null pointer here and count as
    // nothing hosted.
    auto* g = dynamic_cast<rt::Group*>(node("game"));
    return g ? g->childCount() : 0;
  }
  // Taps only what is shown: a hidden button counts as missing.
  bool tap(std::string_view path) {
    rt::Node* n = node(path);
    return n && n->shown() && tapNode(n);
  }
  // Start screen, home, language dialog closed, level map.
  void toMap() {
    // Enough stage time for the play button to be showing; tap refuses a hidden one.
    h_.step(20000);
    ASSERT_TRUE(tap("LoaderBar._playbtn"));
    // The dialog is closed if it came up; otherwise home is already free to tap.
    if (shown("mcLang")) {
      ASSERT_TRUE(tap("mcLang.close_btn"));
    }
    ASSERT_TRUE(tap("playbtn"));
    // A failed ASSERT in these helpers returns from the helper alone; the test goes on and fails
    // at its next check.
    ASSERT_EQ(shell_->labelHere(), "App_Level_sel");
  }
  // Coins shown everywhere, as a saved balance would be.
  void setCoins(int coins) {
    // Sets the balance in the shell's field and refreshes the texts. It does not save: the file
    // changes with the unlock.
    shell_->tcoin = coins;
    shell_->UpdateCointxtfun();
  }
  // Buys level n with enough coins and so starts its download.
  void buyAndOpen(int n) {
    // 100 is exactly the price of a level, so the balance is 0 after the purchase.
    setCoins(100);
    // One page turn leads to the second page, so n must be a level there that is still locked and
    // not marked as coming soon.
    ASSERT_TRUE(tap("Rbtn"));
    ASSERT_TRUE(tap("stagelevels.l" + std::to_string(n)));
    ASSERT_TRUE(shown("coin_level"));
    // Frame 1 is the confirm dialog; with too few coins the same clip shows frame 2, which has the
    // store button instead.
    ASSERT_EQ(frame("coin_level"), 1);
    ASSERT_TRUE(tap("coin_level.btn1"));
    ASSERT_TRUE(shown("server_load"));
  }
  // The panel's per cent texts seen while the download runs, until it ends
  // (arrived or failed).
  std::vector<std::string> watchDownload(double realMs = 15000) {
    std::vector<std::string> seen;
    qhtest::pumpUntil(
        [&] {
          // An arrival hides the panel and a failure brings up the refresh button, so either one
          // ends the watch.
          bool loading = shown("server_load") && !shown("server_load.Refresh_btn");
          // Repeated texts are listed once. The text is read during loading alone, so the "0%"
          // that a failure puts back does not end up in the list.
          if (loading && (seen.empty() || seen.back() != text("server_load.Progess_txt")))
            seen.push_back(text("server_load.Progess_txt"));
          return !loading;
        },
        realMs);
    // A timeout returns in the same way as an ended download, so callers check the state of the
    // panel afterwards.
    return seen;
  }
  rt::Value saved(std::string_view key, const test::TempDataDir& dir) {
    // Decodes the file afresh on each call, so the answer is what was saved and not what the shell
    // holds. A file without a map gives an empty value.
    rt::Value v = dir.decoded(MainSaveRecord::kFileName);
    return v.isMap() ? v.map()->get(key) : rt::Value();
  }

private:
};

class MapFlowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Both registrations are global and made once for the suite: the class that the test app's
    // level 1 movie asks for, and the factory for level 11.
    rt::ClassRegistry::bind<TestLevelOne>("TestSelfContainedLevel");
    gameMcsrcArr()[11] = [] { return std::make_shared<StubController>(); };
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so an unbuilt movie is reported
    // by name instead of as a failed download.
    for (const char* f : {QH_SHELL_MOVIE, QH_LEVEL_DIR "/Zova11.qhm", QH_LEVEL_DIR "/Zova12.qhm"})
      if (!std::filesystem::exists(f)) GTEST_FAIL() << "not built: " << f;
    // Kept so that TearDown can undo all changes to the global settings, including the short
    // timeouts that the failure cases set.
    saved_ = rt::netSettings();
    // The server's certificate comes from an authority made for this test, which no system store
    // knows. Without this setting the HTTPS requests would fail.
    rt::netSettings().caFile = pki.caFile();
    rt::netSettings().appFolder = QH_TEST_APP_DIR;
    // The network counts as reachable unless a test passes another probe address.
    server.serveStatus("/probe", 200);
    StubController::inits = 0;
  }
  void TearDown() override { rt::netSettings() = saved_; }

  std::string base() const { return server.url("/"); }
  std::string probe() const { return server.url("/probe"); }
  // Nothing accepts connections on this port, so a request fails at once instead of waiting for a
  // timeout.
  static std::string refusedBase() { return "https://127.0.0.1:" + std::to_string(TestHttpsServer::refusedPort()) + "/"; }

  // After a failure: the retry offered, the panel empty, nothing hosted.
  void expectFailedState(MapRun& run) {
    EXPECT_TRUE(run.shown("server_load"));
    EXPECT_TRUE(run.shown("server_load.Refresh_btn"));
    EXPECT_TRUE(run.shown("server_load.Homebtn"));
    EXPECT_EQ(run.text("server_load.Progess_txt"), "0%");
    EXPECT_EQ(run.frame("server_load.Progess_bar"), 1);
    // The input has to be free, or the refresh and home buttons just checked could not be used.
    EXPECT_FALSE(run.shell().inputLockedByShell());
    EXPECT_EQ(run.hosted(), 0u);
    // The failed loader must be let go; a refresh starts a new fetch from zero.
    EXPECT_EQ(run.shell().GameUrlLoader, nullptr);
  }

  // The order matters: the server is built from pki, and members are destroyed in reverse, so the
  // authority outlives the server that uses it.
  qhtest::TestPki pki;
  TestHttpsServer server{pki};
  test::TempDataDir dir;
  rt::NetSettings saved_;
};

TEST_F(MapFlowTest, PagesArrowsLocksAndComingSoon) {
  MapRun run(base(), probe());
  run.toMap();
  // The left arrow is hidden on page 1 and the right arrow on page 3; page 2 shows both.
  EXPECT_FALSE(run.shown("Lbtn"));
  EXPECT_TRUE(run.shown("Rbtn"));
  // Frame 2 of lock_mc is open and frame 1 is locked, as level 11 shows on the next page.
  EXPECT_EQ(run.frame("stagelevels.l1.lock_mc"), 2);
  EXPECT_FALSE(run.shown("stagelevels.l1.comingsoonmc"));
  for (const char* soon : {"stagelevels.l2.comingsoonmc", "stagelevels.l10.comingsoonmc"})
    EXPECT_TRUE(run.shown(soon)) << soon;
  EXPECT_EQ(run.frame("stagelevels.l7.numtxt"), 7);

  // Level 5 stays coming soon even with a stored open flag.
  run.shell().LevelNunlock[5] = true;
  ASSERT_TRUE(run.tap("stagelevels.l5"));
  // The coming-soon mark wins over the open flag: the notice comes up and nothing is hosted.
  EXPECT_TRUE(run.shown("level_comingmc"));
  EXPECT_FALSE(run.shown("coin_level"));
  // The tap records the chosen level even though it opens nothing.
  EXPECT_EQ(run.shell().GameLevelnumber, 5);
  ASSERT_TRUE(run.tap("level_comingmc.close_btn"));
  EXPECT_FALSE(run.shown("level_comingmc"));
  EXPECT_EQ(run.hosted(), 0u);

  ASSERT_TRUE(run.tap("Rbtn"));
  EXPECT_EQ(run.frame("stagelevels"), 2);
  EXPECT_TRUE(run.shown("Lbtn"));
  EXPECT_TRUE(run.shown("Rbtn"));
  EXPECT_EQ(run.frame("stagelevels.l11.lock_mc"), 1);
  // Levels 16 and 17 are the two sides of the border between levels on sale and levels still to
  // come.
  EXPECT_FALSE(run.shown("stagelevels.l16.comingsoonmc"));
  EXPECT_TRUE(run.shown("stagelevels.l17.comingsoonmc"));
  ASSERT_TRUE(run.tap("stagelevels.l17"));
  EXPECT_TRUE(run.shown("level_comingmc"));
  // Level 17 is locked as well, but it must not be offered for sale.
  EXPECT_FALSE(run.shown("coin_level"));
  ASSERT_TRUE(run.tap("level_comingmc.close_btn"));

  ASSERT_TRUE(run.tap("Rbtn"));
  EXPECT_EQ(run.frame("stagelevels"), 3);
  EXPECT_TRUE(run.shown("Lbtn"));
  EXPECT_FALSE(run.shown("Rbtn"));
  // The number clip has one frame per level, counted across the pages: l23 on page 3 shows frame
  // 23.
  EXPECT_EQ(run.frame("stagelevels.l23.numtxt"), 23);
  ASSERT_TRUE(run.tap("Lbtn"));
  EXPECT_EQ(run.frame("stagelevels"), 2);
}

TEST_F(MapFlowTest, PromotionsOpenTheirLinksAndRelabel) {
  MapRun run(base(), probe());
  run.toMap();
  ASSERT_TRUE(run.tap("Rbtn"));
  ASSERT_TRUE(run.tap("Rbtn"));
  for (int i = 1; i <= 5; ++i) {
    // Cleared in each round, so that the one recorded link belongs to this button.
    rt::Links::clearRecorded();
    ASSERT_TRUE(run.tap("stagelevels.promo" + std::to_string(i)));
    auto opened = rt::Links::recorded();
    ASSERT_EQ(opened.size(), 1u) << "promo" << i;
    // The array is indexed from 1 here, like the buttons: promo1 opens element 1, and element 0
    // goes with no button.
    EXPECT_EQ(opened[0].url, settings::levelselappegalistmoregamesArr[static_cast<std::size_t>(i)]);
  }
  run.shell().main_languge = "french";
  // Setting the language alone changes nothing on the stage; this call moves the labels to the new
  // language.
  run.shell().appfrontlanguagestatus();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(run.label("stagelevels.promo" + std::to_string(i) + ".mc"), "french");
  EXPECT_EQ(run.label("stagelevels.levelseltxt"), "french");
}

TEST_F(MapFlowTest, UnlockWith100CoinsSavesOnceAndDownloadsTheLevel) {
  server.serve("/Zova11.qhm", levelMovie(11));
  MapRun run(base(), probe());
  run.toMap();
  run.buyAndOpen(11);
  // The unlock and the balance are on disk before anything arrives.
  EXPECT_EQ(run.saved("tcoin", dir), rt::Value(0));
  // Saved before the download ends, so a failed or aborted fetch does not cost the player the
  // level.
  EXPECT_EQ(run.saved("Level11unlock", dir), rt::Value(true));
  EXPECT_EQ(run.text("coin_mc1.txt"), "0");
  EXPECT_EQ(run.text("server_load.Progess_txt"), "0%");
  EXPECT_FALSE(run.shown("server_load.Refresh_btn"));
  EXPECT_FALSE(run.shell().inputLockedByShell());

  ASSERT_TRUE(qhtest::pumpUntil([&] { return !run.shown("server_load"); }));
  EXPECT_EQ(StubController::inits, 1);
  EXPECT_GE(run.hosted(), 1u);
  EXPECT_EQ(run.shell().GameUrlLoader, nullptr);
  // The lock has moved from frame 1 to frame 2, so the level stays open on the map.
  EXPECT_EQ(run.frame("stagelevels.l11.lock_mc"), 2);
  EXPECT_EQ(server.hits("/Zova11.qhm"), 1);
  // The request asks for a fresh copy, so that no cache on the way answers with an older level.
  EXPECT_EQ(server.lastHeader("/Zova11.qhm", "Cache-Control").find("no-cache") != std::string::npos, true);
  // A probe before the fetch and one after the arrival.
  ASSERT_TRUE(qhtest::pumpUntil([&] { return server.hits("/probe") == 2; }));
  EXPECT_FALSE(run.shown("internetmc"));
  // Leaves the hosted level before the run is taken down.
  run.shell().backhomefunction();
}

TEST_F(MapFlowTest, NotEnoughCoinsOffersTheStoreAndCloseOpensNothing) {
  MapRun run(base(), probe());
  run.toMap();
  // One coin short of the price, the nearest balance that must be refused.
  run.setCoins(99);
  ASSERT_TRUE(run.tap("Rbtn"));
  ASSERT_TRUE(run.tap("stagelevels.l11"));
  ASSERT_TRUE(run.shown("coin_level"));
  EXPECT_EQ(run.frame("coin_level"), 2);
  EXPECT_EQ(run.text("coin_level.coin_mc1.txt"), "99");
  ASSERT_TRUE(run.tap("coin_level.close_btn"));
  EXPECT_FALSE(run.shown("coin_level"));
  // Closing the dialog keeps the chosen level number; leaving a download with the home button sets
  // it to 0.
  EXPECT_EQ(run.shell().GameLevelnumber, 11);
  EXPECT_EQ(run.hosted(), 0u);
  EXPECT_FALSE(run.shown("server_load"));

  // The not-enough frame's store button hides the dialog and opens the
  // store; a confirm at 99 coins would have sold nothing.
  ASSERT_TRUE(run.tap("stagelevels.l11"));
  ASSERT_TRUE(run.tap("coin_level.earncoin_btn"));
  EXPECT_FALSE(run.shown("coin_level"));
  EXPECT_TRUE(run.shown("buystoremc"));
  EXPECT_EQ(run.text("buystoremc.coin_mc.txt"), "99");
  EXPECT_FALSE(run.shell().LevelNunlock[11]);
  // Calls the confirm directly, as the not-enough frame leads to the store. The balance must be
  // checked in the handler too: no unlock and no coins taken.
  run.shell().app_levelunllockconfirmbtnfun();
  EXPECT_FALSE(run.shell().LevelNunlock[11]);
  EXPECT_EQ(run.shell().tcoin, 99);
}

TEST_F(MapFlowTest, ProgressRoundsHalfUp) {
  // 1000 bytes in pieces of 5: the first piece is 0.5% and shows 1%; 995
  // bytes are 99.5% and show 100% before the last piece arrives. The bytes
  // are not the level's, so the download ends failed.
  server.serveDrip("/Zova11.qhm", std::vector<uint8_t>(1000, 7), 5, 15);
  MapRun run(base(), probe());
  run.toMap();
  run.buyAndOpen(11);
  std::vector<std::string> seen = run.watchDownload();
  // At least three texts, so that the accesses to the first, second and last entry below are
  // valid.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), "0%");
  EXPECT_EQ(seen[1], "1%");
  EXPECT_EQ(seen.back(), "100%");
  // 985 bytes are 98.5% and 990 bytes are 99%; both show 99%, which the list holds once. The next
  // piece, at 99.5%, already shows 100%.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "99%"), 1);
  expectFailedState(run);
}

TEST_F(MapFlowTest, UnknownSizeShowsZeroUntilArrival) {
  server.serveUnsized("/Zova11.qhm", levelMovie(11));
  MapRun run(base(), probe());
  run.toMap();
  run.buyAndOpen(11);
  std::vector<std::string> seen = run.watchDownload();
  // Without a total there is no share to work out, so the text stays at "0%" until the panel
  // closes.
  EXPECT_EQ(seen, std::vector<std::string>{"0%"});
  EXPECT_FALSE(run.shown("server_load"));
  EXPECT_EQ(StubController::inits, 1);
  run.shell().backhomefunction();
}

TEST_F(MapFlowTest, EveryFailureTakesTheFailedStateAndKeepsTheLevelBought) {
  // This server uses the same authority as the good one, so its certificate fails on the host name
  // and not on trust.
  qhtest::TestHttpsServer wrongHost(pki, CertMode::WrongHost);
  wrongHost.serve("/Zova11.qhm", levelMovie(11));
  std::vector<uint8_t> tampered = levelMovie(11);
  // One flipped bit leaves the size unchanged. The transfer itself succeeds, and the content has
  // to be refused.
  tampered[tampered.size() / 2] ^= 0x01;
  struct Case {
    const char* what;
    // Called while the run is being constructed, so the answers and timeouts are set before the
    // shell starts.
    std::function<std::string()> setUp;  // returns the level server's base
  } cases[] = {
      {"503", [&] { server.serveStatus("/Zova11.qhm", 503); return base(); }},
      {"refused", [&] { return refusedBase(); }},
      {"stall", [&] {
         // Stays in force for the rows after this one, until TearDown restores the settings.
         rt::netSettings().inactivityTimeoutMs = 300;
         server.serveStalling("/Zova11.qhm", levelMovie(11));
         return base();
       }},
      {"trickle", [&] {
         // A byte every 20 ms keeps the connection busy enough to stay within the 300 ms
         // inactivity limit, so it is the total limit that ends this download.
         rt::netSettings().totalTimeoutMs = 800;
         server.serveDrip("/Zova11.qhm", levelMovie(11), 1, 20);
         return base();
       }},
      {"tampered byte", [&] { server.serve("/Zova11.qhm", tampered); return base(); }},
      {"wrong certificate", [&] { return wrongHost.url("/"); }},
      {"another level's movie", [&] { server.serve("/Zova11.qhm", levelMovie(12)); return base(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs its own save file: with level 11 already bought by an earlier row, the
    // purchase dialog in buyAndOpen would not appear.
    test::TempDataDir fresh;
    MapRun run(c.setUp(), probe());
    run.toMap();
    run.buyAndOpen(11);
    run.watchDownload();
    expectFailedState(run);
    EXPECT_EQ(StubController::inits, 0);
    // The purchase holds on disk whatever made the download fail.
    EXPECT_EQ(run.saved("Level11unlock", fresh), rt::Value(true));
    // The probe after the failure finds the network: no notice.
    ASSERT_TRUE(qhtest::pumpUntil([&] { return server.hits("/probe") >= 2; }));
    EXPECT_FALSE(run.shown("internetmc"));
    // Lets go of the answer that the stall row holds back, so it does not linger in the rows that
    // follow.
    server.releaseStalls();
  }
}

TEST_F(MapFlowTest, RefreshStartsAgainFromZero) {
  server.serveStatus("/Zova11.qhm", 503);
  MapRun run(base(), probe());
  run.toMap();
  run.buyAndOpen(11);
  run.watchDownload();
  expectFailedState(run);

  // Replaces the 503 while the shell is running, so the same address now succeeds.
  server.serve("/Zova11.qhm", levelMovie(11));
  // The balance is 0 by now, so the retry also shows that the level is not paid for again.
  ASSERT_TRUE(run.tap("server_load.Refresh_btn"));
  EXPECT_FALSE(run.shown("server_load.Refresh_btn"));
  EXPECT_EQ(run.text("server_load.Progess_txt"), "0%");
  ASSERT_TRUE(qhtest::pumpUntil([&] { return !run.shown("server_load"); }));
  EXPECT_EQ(StubController::inits, 1);
  run.shell().backhomefunction();
}

TEST_F(MapFlowTest, UnreachableProbeShowsNoInternetNotice) {
  const std::string offline = refusedBase();
  // The base ends in a slash, so the probe address is on the same refused port and neither request
  // can succeed.
  MapRun run(offline, offline + "probe");
  run.toMap();
  run.buyAndOpen(11);
  run.watchDownload();
  expectFailedState(run);
  // Two probes report (one before the fetch, one after its failure); both
  // are in before the notice is closed, so neither shows it again after.
  ASSERT_TRUE(qhtest::pumpUntil(
      [&] { return run.shown("internetmc") && rt::Runtime::get().pendingJobs() == 0; }));
  EXPECT_EQ(run.label("internetmc.txt"), "english");
  ASSERT_TRUE(run.tap("internetmc.btn1"));
  EXPECT_FALSE(run.shown("internetmc"));
  // The notice is independent of the panel: the failed state stays.
  EXPECT_TRUE(run.shown("server_load.Refresh_btn"));
}

TEST_F(MapFlowTest, HomeAbortsTheFetchAndNothingOfItFollows) {
  // A slow drip keeps progress coming until well after the abort.
  server.serveDrip("/Zova11.qhm", levelMovie(11), 64, 5);
  MapRun run(base(), probe());
  run.toMap();
  run.buyAndOpen(11);
  // Waits for the first progress, so that the home button meets a fetch that is really running.
  ASSERT_TRUE(qhtest::pumpUntil([&] { return run.text("server_load.Progess_txt") != "0%"; }));
  ASSERT_TRUE(run.tap("server_load.Homebtn"));
  EXPECT_FALSE(run.shown("server_load"));
  EXPECT_EQ(run.shell().GameLevelnumber, 0);
  EXPECT_EQ(run.hosted(), 0u);
  EXPECT_EQ(run.shell().GameUrlLoader, nullptr);
  EXPECT_FALSE(run.shell().inputLockedByShell());
  // The text is compared with itself later; any late progress event would change it.
  const std::string frozen = run.text("server_load.Progess_txt");

  // Long enough for more progress (and, unaborted, the arrival).
  qhtest::pumpUntil([] { return false; }, 1500);
  EXPECT_FALSE(run.shown("server_load"));
  EXPECT_EQ(run.text("server_load.Progess_txt"), frozen);
  EXPECT_EQ(run.hosted(), 0u);
  EXPECT_EQ(StubController::inits, 0);
  // The abort takes back the choice of level but not the purchase.
  EXPECT_EQ(run.saved("Level11unlock", dir), rt::Value(true));
}

TEST_F(MapFlowTest, LevelOneIsReadFromTheAppFolderWithoutAProbeFirst) {
  if (!std::filesystem::exists(QH_TEST_APP_DIR "/Asset/Zova1.qhm")) GTEST_FAIL() << "the test app is not built";
  // The level server refuses connections, so level 1 can arrive from the app folder alone, while
  // the probe address still answers.
  const std::string offline = refusedBase();
  MapRun run(offline, probe());
  run.toMap();
  // Level 1 is open from the start, so this tap begins the load without a purchase.
  ASSERT_TRUE(run.tap("stagelevels.l1"));
  EXPECT_EQ(run.shell().Add_Gameserverurl, "Asset/Zova1.qhm");
  ASSERT_TRUE(qhtest::pumpUntil([&] { return !run.shown("server_load"); }));
  EXPECT_EQ(run.hosted(), 1u);
  // Only the probe after the arrival ran.
  ASSERT_TRUE(qhtest::pumpUntil([&] { return server.hits("/probe") == 1; }));
  // The condition is never true, so this pumps for the full 200 ms and gives an unwanted second
  // probe time to show up.
  qhtest::pumpUntil([] { return false; }, 200);
  EXPECT_EQ(server.hits("/probe"), 1);
  run.shell().backhomefunction();
}

TEST_F(MapFlowTest, StoreOpensWithTheBalanceAndItsFreeSlotProbesAndAsks) {
  MapRun run(base(), probe());
  run.toMap();
  run.setCoins(140);
  ASSERT_TRUE(run.tap("storebtn"));
  EXPECT_TRUE(run.shown("buystoremc"));
  EXPECT_EQ(run.text("buystoremc.coin_mc.txt"), "140");
  // Set to a value other than 0, so that the reset by the tap can be seen.
  run.shell().NoNeedcoinchecksee = 100;
  ASSERT_TRUE(run.tap("buystoremc.s1"));
  EXPECT_EQ(run.shell().NoNeedcoinchecksee, 0);
  // The store stays open and usable while the probe is still on its way.
  EXPECT_TRUE(run.shown("buystoremc"));
  EXPECT_FALSE(run.shell().inputLockedByShell());
  ASSERT_TRUE(qhtest::pumpUntil([&] { return server.hits("/probe") == 1; }));
  ASSERT_TRUE(run.tap("buystoremc.close_btn"));
  EXPECT_FALSE(run.shown("buystoremc"));
}

}  // namespace
}  // namespace qh
