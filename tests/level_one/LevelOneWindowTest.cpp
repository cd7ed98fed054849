// Level 1 in the real window under a virtual X server: the pointer clicks
// from the loader bar through the home screen and the level map to level
// 1's title, and on into its first room, or continues a saved game and
// drags an item onto its target; the screenshots show the level's title,
// its room and the opened chest, not a blank window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunProcess.h"
#include "support/TestHttpsServer.h"
#include "support/WindowRun.h"

namespace {

using testing_app::shellWord;

struct Shot {
  std::shared_ptr<rt::Image> image;
  std::string record;  // the main save record at the end
};

// Starts the window app on a fresh data directory (with level 1's store
// when `store` is given) and clicks through to level 1's title, then runs
// the shell commands `then` (click X Y, xdotool). Each step clicks until the
// app's save record shows the screen it leads to, so a slow start still gets
// its clicks: the home screen saves its promotion counter, level 1's title
// the level's. The app takes its screenshot and quits on its own.
Shot runWindow(const std::string& name, const std::string& then, int quitAfterMs, const std::string& store = "") {
  qhtest::TestPki pki;
  qhtest::TestHttpsServer probe(pki);
  probe.serve("/probe", {'o', 'k'});
  std::string png = testing_app::tempPath(name + ".png");
  std::string data = testing_app::tempPath(name + ".data");
  std::string script = testing_app::tempPath(name + ".sh");
  std::filesystem::remove(png);
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  const std::string recordPath = (std::filesystem::path(data) / "Brindlemoor-KZP\xE2\x80\x93ver1.0.config").string();
  // A player who chose a language and answered the consent question before.
  std::ofstream(recordPath) << R"({"tcoin": 100, "tmpmain_languge": 1})";
  std::ofstream(std::filesystem::path(data) / "consent.record") << R"({"answer": "declined"})";
  if (!store.empty()) std::ofstream(std::filesystem::path(data) / "Zova1.store") << store;
  {
    // Window coordinates are design coordinates times 0.8 (1280 by 720).
    std::ofstream sh(script);
    sh << "set -e\n"
       << shellWord(QH_WINDOW_EXE) << " --data-dir " << shellWord(data) << " --probe-url "
       << shellWord(probe.url("/probe")) << " --ca-file " << shellWord(pki.caFile()) << " --screenshot "
       << shellWord(png) << " --quit-after " << quitAfterMs << " &\n"
       << "app=$!\n"
       << "rec=" << shellWord(recordPath) << "\n"
       << "saved() { grep -q \"$1\" \"$rec\" 2>/dev/null; }\n"
       << "win=$(xdotool search --sync --name Quillhaven | head -n 1)\n"
       << "click() { xdotool mousemove --window \"$win\" \"$1\" \"$2\" click 1 || true; }\n"
       << "sleep 2\n"
       // The loader bar's play button, until the home screen is up.
       << "for i in $(seq 1 30); do saved '\"moregamespromo2\":3' && break; click 484 648; sleep 0.5; done\n"
       << "sleep 0.5\n"
       // The home screen's play button, then level 1 on the map, until the title is up.
       << "for i in $(seq 1 6); do\n"
       << "  saved '\"moregamespromo1\":2' && break; click 640 396; sleep 1.2\n"
       << "  saved '\"moregamespromo1\":2' && break; click 282 232; sleep 1.2\n"
       << "done\n";
    sh << then << "wait $app\n";
  }
  auto r = qhtest::runUnderXvfb("sh " + shellWord(script));
  EXPECT_EQ(r.status, 0) << r.err;
  Shot shot;
  shot.record = testing_app::slurp(recordPath);
  shot.image = qhtest::readScreenshot(png);
  std::filesystem::remove_all(data);
  return shot;
}

using qhtest::designPixel;

bool near(qhtest::Rgb c, qhtest::Rgb want, int tolerance = 40) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
         std::abs(c.b - want.b) <= tolerance;
}

TEST(LevelOneWindow, TheLevelMapOpensLevelOnesTitle) {
  QH_NEED_XVFB(qhtest::XvfbTools::WithXdotool);
  Shot shot = runWindow("title", "", 15000);
  EXPECT_NE(shot.record.find("\"moregamespromo1\":2"), std::string::npos) << "the title was not reached: " << shot.record;
  ASSERT_TRUE(shot.image);
  const rt::Image& img = *shot.image;
  qhtest::expectDefaultWindowNotBlank(img);
  auto play = designPixel(img, 1000, 520);  // Play is green
  EXPECT_GT(play.g, play.r + 60);
  EXPECT_GT(play.g, play.b + 60);
  EXPECT_TRUE(near(designPixel(img, 1262, 212), {0x1f, 0x5d, 0x4f})) << "the promotion's second game";
  EXPECT_TRUE(near(designPixel(img, 40, 40), {0x10, 0x18, 0x30}, 30)) << "the night sky behind the house";
}

TEST(LevelOneWindow, PlayOpensTheFirstRoom) {
  QH_NEED_XVFB(qhtest::XvfbTools::WithXdotool);
  Shot shot = runWindow("main1", "sleep 0.5\nclick 640 388\n", 17000);  // the title's Play
  ASSERT_TRUE(shot.image);
  const rt::Image& img = *shot.image;
  qhtest::expectDefaultWindowNotBlank(img);
  EXPECT_TRUE(near(designPixel(img, 320, 600), {0x8a, 0x5a, 0x33})) << "the chest, a hot spot of the hall";
  auto exit = designPixel(img, 1530, 390);  // the exit to room 2: a gold arrow
  EXPECT_TRUE(near(exit, {0xf2, 0xb6, 0x32}));
  EXPECT_TRUE(near(designPixel(img, 1200, 480), {0x2a, 0x56, 0x71}, 30)) << "the hall's blue wall";
  auto bar = designPixel(img, 800, 92);  // the play bar's band across the top
  EXPECT_LT(bar.r + bar.g + bar.b, 150);
}

// Continue, then the clue card dragged from the strip's first slot onto the
// chest: the chest has opened and the slot is empty.
TEST(LevelOneWindow, ACardDraggedOntoTheChestOpensIt) {
  QH_NEED_XVFB(qhtest::XvfbTools::WithXdotool);
  const std::string drag =
      "sleep 0.5\nclick 640 502\nsleep 1\n"  // the title's Continue
      "xdotool mousemove --window \"$win\" 372 676 mousedown 1\n"
      "for p in '450 600' '550 480' '640 360'; do xdotool mousemove --window \"$win\" $p; sleep 0.1; done\n"
      "xdotool mouseup 1\n";
  Shot shot = runWindow("drag", drag, 21000,
                        R"({"saved": "Saved", "currentlabel": "zoom1", "inv1": [true, 1, 1, 1], "obj_taken1": true})");
  ASSERT_TRUE(shot.image);
  const rt::Image& img = *shot.image;
  qhtest::expectDefaultWindowNotBlank(img);
  EXPECT_TRUE(near(designPixel(img, 560, 260), {0x6e, 0x45, 0x26}, 30)) << "the chest's lid stands open";
  auto slot = designPixel(img, 445, 855);  // where the card showed in the strip
  EXPECT_LT(slot.r + slot.g + slot.b, 200) << "the card has left its slot";
}

}  // namespace
