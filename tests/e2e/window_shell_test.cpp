// The window app as a player starts it: the real shell in a window under a
// virtual X server, showing the start screen once the loader bar has run.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/RunProcess.h"
#include "runtime/movie/Png.h"

namespace {

using testing_app::runProcess;
using testing_app::shellWord;

TEST(WindowShell, StartScreenShowsAfterTheLoaderBar) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string png = testing_app::tempPath("start.png");
  std::string data = testing_app::tempPath("data");
  std::filesystem::remove(png);
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // The bar runs for about two seconds; its last frame holds the play button.
  // The screenshot waits well past that, for a machine busy with other tests.
  auto r = runProcess("SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1920x1080x24' " + shellWord(QH_WINDOW_EXE) +
                      " --data-dir " + shellWord(data) + " --screenshot " + shellWord(png) + " --quit-after 6000");
  ASSERT_EQ(r.status, 0) << r.err;
  // The shell wrote its record on the way: this was the shell, not a blank window.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "Brindlemoor-KZP\xE2\x80\x93ver1.0.config"));
  std::filesystem::remove_all(data);

  std::ifstream in(png, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = rt::decodePng(bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error().reason;
  const rt::Image& img = *decoded.value();
  // The default window is 1280 by 720; the 1600 by 900 design fills it.
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  auto px = [&](double designX, double designY) {
    int x = static_cast<int>(designX * 0.8), y = static_cast<int>(designY * 0.8);
    std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
    return std::array<int, 3>{img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
  };
  std::set<uint32_t> colours;
  for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4 * 7)
    colours.insert((img.rgba[i] << 16) | (img.rgba[i + 1] << 8) | img.rgba[i + 2]);
  EXPECT_GT(colours.size(), 50u) << "the window looks blank";

  auto corner = px(5, 5);  // the start screen's deep navy sky
  EXPECT_LT(corner[0], 60);
  EXPECT_LT(corner[2], 90);
  EXPECT_GT(corner[2], corner[0]);
  // The play button that replaces the bar on its last frame is green.
  auto play = px(605, 810);
  EXPECT_GT(play[1], play[0] + 60);
  EXPECT_GT(play[1], play[2] + 60);
}

// A player's click in the real window: the play button under the finished
// loader bar leads to the home screen, whose set-up saves the promotion
// counter.
TEST(WindowShell, ClickingPlayInTheWindowOpensTheHomeScreen) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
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
  auto r = runProcess("SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1920x1080x24' sh " + shellWord(script));
  ASSERT_EQ(r.status, 0) << r.err;
  std::string record = testing_app::slurp((std::filesystem::path(data) / "Brindlemoor-KZP\xE2\x80\x93ver1.0.config").string());
  std::filesystem::remove_all(data);
  // The home screen's banner step moved the counter from its default 1 to 3.
  EXPECT_NE(record.find("\"moregamespromo2\":3"), std::string::npos) << record;
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
