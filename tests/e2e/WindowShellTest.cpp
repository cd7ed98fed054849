// The window app as a player starts it: the real shell in a window under a
// virtual X server, showing the start screen once the loader bar has run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunProcess.h"
#include "support/WindowRun.h"

namespace {

using testing_app::shellWord;

TEST(WindowShell, StartScreenShowsAfterTheLoaderBar) {
  QH_NEED_XVFB(qhtest::XvfbTools::Server);
  std::string png = testing_app::tempPath("start.png");
  std::string data = testing_app::tempPath("data");
  std::filesystem::remove(png);
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // The bar runs for about two seconds; its last frame holds the play button.
  // The screenshot waits well past that, for a machine busy with other tests.
  auto r = qhtest::runUnderXvfb(shellWord(QH_WINDOW_EXE) + " --data-dir " + shellWord(data) + " --screenshot " +
                                shellWord(png) + " --quit-after 6000");
  ASSERT_EQ(r.status, 0) << r.err;
  // The shell wrote its record on the way: this was the shell, not a blank window.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "Brindlemoor-KZP\xE2\x80\x93ver1.0.config"));
  std::filesystem::remove_all(data);

  auto shot = qhtest::readScreenshot(png);
  ASSERT_TRUE(shot);
  const rt::Image& img = *shot;
  qhtest::expectDefaultWindowNotBlank(img);

  auto corner = qhtest::designPixel(img, 5, 5);  // the start screen's deep navy sky
  EXPECT_LT(corner.r, 60);
  EXPECT_LT(corner.b, 90);
  EXPECT_GT(corner.b, corner.r);
  // The play button that replaces the bar on its last frame is green.
  auto play = qhtest::designPixel(img, 605, 810);
  EXPECT_GT(play.g, play.r + 60);
  EXPECT_GT(play.g, play.b + 60);
}

// A player's click in the real window: the play button under the finished
// loader bar leads to the home screen, whose set-up saves the promotion
// counter.
TEST(WindowShell, ClickingPlayInTheWindowOpensTheHomeScreen) {
  QH_NEED_XVFB(qhtest::XvfbTools::WithXdotool);
  std::string png = testing_app::tempPath("home.png");
  std::string data = testing_app::tempPath("data");
  std::string script = testing_app::tempPath("click.sh");
  std::filesystem::remove(png);
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  {
    // The app runs in the background. From the time the bar can have run out,
    // the pointer clicks the play button's place (design 605,810 in the 1280
    // by 720 window) every half second, so a slow start on a busy machine
    // still gets its click; later clicks land on the home screen's dialogs'
    // backdrops and do nothing. The app quits by itself after its screenshot.
    std::ofstream sh(script);
    sh << "set -e\n"
       << shellWord(QH_WINDOW_EXE) << " --data-dir " << shellWord(data) << " --screenshot " << shellWord(png)
       << " --quit-after 9000 &\n"
       << "app=$!\n"
       << "win=$(xdotool search --sync --name Quillhaven | head -n 1)\n"
       << "sleep 3\n"
       << "for i in 1 2 3 4 5 6 7 8; do xdotool mousemove --window \"$win\" 484 648 click 1 || true; sleep 0.5; done\n"
       << "wait $app\n";
  }
  auto r = qhtest::runUnderXvfb("sh " + shellWord(script));
  ASSERT_EQ(r.status, 0) << r.err;
  std::string record = testing_app::slurp((std::filesystem::path(data) / "Brindlemoor-KZP\xE2\x80\x93ver1.0.config").string());
  std::filesystem::remove_all(data);
  // The home screen's banner step moved the counter from its default 1 to 3.
  EXPECT_NE(record.find("\"moregamespromo2\":3"), std::string::npos) << record;
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
