// The window app under a virtual X server: it opens, shows the fixture
// movie stretched over the whole window, and quits on its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunProcess.h"
#include "support/WindowRun.h"

namespace {

using testing_app::shellWord;
using testing_app::runProcess;

TEST(QuillhavenWindow, ShowsTheMovieInARealWindow) {
  QH_NEED_XVFB(qhtest::XvfbTools::Server);
  std::string png = testing_app::tempPath("display.png");
  std::filesystem::remove(png);
  auto r = qhtest::runUnderXvfb(shellWord(QH_WINDOW_EXE) + " --movie " + shellWord(QH_ROOM_MOVIE) + " --screenshot " +
                                shellWord(png) + " --quit-after 1500");
  ASSERT_EQ(r.status, 0) << r.err;

  auto shot = qhtest::readScreenshot(png);
  ASSERT_TRUE(shot);
  const rt::Image& img = *shot;
  // The default window is 1280 by 720; the 1600 by 900 design fills it.
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  auto px = [&](int x, int y) { return qhtest::pixel(img, x, y).hex(); };
  EXPECT_EQ(px(4, 4), 0xd8c8a8u);        // wall in the top corner
  EXPECT_EQ(px(640, 480), 0xd8c8a8u);    // wall just above the floor line (design y 600)
  EXPECT_EQ(px(640, 520), 0x7a5a3au);    // floor below it (design y 650)
  EXPECT_EQ(px(1275, 715), 0x7a5a3au);   // floor in the bottom corner
  EXPECT_EQ(px(1048, 616), 0x2e8b57u);   // the OK button at design (1310, 770)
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
