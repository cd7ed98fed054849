// The window app under a virtual X server: it opens, shows the fixture
// movie stretched over the whole window, and quits on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunProcess.h"
#include "runtime/movie/Png.h"

namespace {

using testing_app::shellWord;
using testing_app::runProcess;

TEST(QuillhavenWindow, ShowsTheMovieInARealWindow) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string png = testing_app::tempPath("display.png");
  std::filesystem::remove(png);
  auto r = runProcess("SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1920x1080x24' " + shellWord(QH_WINDOW_EXE) +
                      " --movie " + shellWord(QH_ROOM_MOVIE) + " --screenshot " + shellWord(png) + " --quit-after 1500");
  ASSERT_EQ(r.status, 0) << r.err;

  std::ifstream in(png, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = rt::decodePng(bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error().reason;
  const rt::Image& img = *decoded.value();
  // The default window is 1280 by 720; the 1600 by 900 design fills it.
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  auto px = [&](int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
    return (img.rgba[i] << 16) | (img.rgba[i + 1] << 8) | img.rgba[i + 2];
  };
  EXPECT_EQ(px(4, 4), 0xd8c8a8);        // wall in the top corner
  EXPECT_EQ(px(640, 480), 0xd8c8a8);    // wall just above the floor line (design y 600)
  EXPECT_EQ(px(640, 520), 0x7a5a3a);    // floor below it (design y 650)
  EXPECT_EQ(px(1275, 715), 0x7a5a3a);   // floor in the bottom corner
  EXPECT_EQ(px(1048, 616), 0x2e8b57);   // the OK button at design (1310, 770)
}

TEST(QuillhavenWindow, WithoutADisplayItSaysSoAndFails) {
  const std::string dir = testing_app::tempPath("data");
  const char* environments[] = {
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      // A display that nothing serves.
      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7919",
  };
  for (const char* environment : environments) {
    SCOPED_TRACE(environment);
    auto r = runProcess(std::string(environment) + " SDL_AUDIODRIVER=dummy " + shellWord(QH_WINDOW_EXE) +
                        " --data-dir " + shellWord(dir) + " --movie " + shellWord(QH_ROOM_MOVIE) + " --quit-after 3000");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("quillhaven: no display: set DISPLAY, or use quillhaven-script for headless runs\n"),
              std::string::npos)
        << r.err;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
