#pragma once
// What the window tests share: the virtual X server they run the window app
// under, and reading the screenshot the app leaves.
//
// QH_NEED_XVFB(tools) at the top of a test skips it where Xvfb (and, with
// XvfbTools::WithXdotool, xdotool) is not installed; with CI set in
// the environment a missing tool is a failure, so that CI never passes
// without its window tests. The window app
// opens its default window of 1280 by 720, in which the 1600 by 900 design
// is scaled by 0.8.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/RunProcess.h"
#include "runtime/movie/Png.h"

namespace qhtest {

enum class XvfbTools { Server, WithXdotool };

// Why a window test cannot run here, or empty when it can.
inline std::string xvfbMissing(XvfbTools tools) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return "Xvfb is not installed";
  if (tools == XvfbTools::WithXdotool && std::system("command -v xdotool >/dev/null 2>&1") != 0)
    return "xdotool is not installed";
  return {};
}

// True where the CI environment variable is set (to anything but empty,
// "0" or "false").
inline bool underCi() {
  const char* ci = std::getenv("CI");
  return ci && *ci && std::string(ci) != "0" && std::string(ci) != "false";
}

#define QH_NEED_XVFB(tools)                                                   \
  do {                                                                        \
    const std::string qhXvfbMissing = ::qhtest::xvfbMissing(tools);           \
    if (!qhXvfbMissing.empty() && ::qhtest::underCi()) GTEST_FAIL() << qhXvfbMissing;  \
    if (!qhXvfbMissing.empty()) GTEST_SKIP() << qhXvfbMissing;                \
  } while (false)

// Runs a command line (the window app, or a shell script that starts it)
// under a fresh virtual X server with a 1920 by 1080 screen and SDL's
// dummy audio driver. The server takes a free display number itself and
// reports it once it accepts clients (-displayfd), so window tests run side
// by side: choosing a number before starting the server, as xvfb-run -a
// does, races with the other tests starting theirs. Fails (status 1, the
// server's log on standard error) when the server does not come up in 10 s.
inline testing_app::ProcessResult runUnderXvfb(const std::string& commandLine) {
  const std::string script =
      "d=$(mktemp -d) || exit 1\n"
      "Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>\"$d/display\" 2>\"$d/log\" &\n"
      "x=$!\n"
      "i=0\n"
      "until [ -s \"$d/display\" ]; do\n"
      "  i=$((i + 1))\n"
      "  if [ $i -gt 200 ] || ! kill -0 $x 2>/dev/null; then cat \"$d/log\" >&2; kill $x 2>/dev/null; "
      "rm -rf \"$d\"; exit 1; fi\n"
      "  sleep 0.05\n"
      "done\n"
      "DISPLAY=:$(cat \"$d/display\") SDL_AUDIODRIVER=dummy sh -c " +
      testing_app::shellWord(commandLine) +
      "\n"
      "s=$?\n"
      "kill $x\n"
      "wait $x\n"
      "rm -rf \"$d\"\n"
      "exit $s\n";
  return testing_app::runProcess("sh -c " + testing_app::shellWord(script));
}

// The screenshot at `path`, decoded; null, with a test failure, when it is
// missing or does not decode.
inline std::shared_ptr<rt::Image> readScreenshot(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = rt::decodePng(bytes);
  if (!decoded.ok()) {
    ADD_FAILURE() << path << ": " << decoded.error().reason;
    return nullptr;
  }
  return decoded.value();
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  uint32_t hex() const { return static_cast<uint32_t>(r << 16 | g << 8 | b); }
};

// The colour of the window pixel (x, y).
inline Rgb pixel(const rt::Image& img, int x, int y) {
  std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

// The colour at a design point of the default window.
inline Rgb designPixel(const rt::Image& img, double x, double y) {
  return pixel(img, static_cast<int>(x * 0.8), static_cast<int>(y * 0.8));
}

// Checks that a screenshot is of the default window and shows a scene, not
// a blank or single-coloured window (more than 50 colours in a sample).
inline void expectDefaultWindowNotBlank(const rt::Image& img) {
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  std::set<uint32_t> colours;
  for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4 * 7)
    colours.insert(static_cast<uint32_t>(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]));
  EXPECT_GT(colours.size(), 50u) << "the window looks blank";
}

}  // namespace qhtest
