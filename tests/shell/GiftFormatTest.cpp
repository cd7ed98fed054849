// The countdown's text and the pick of the gift animation's frame.
#include <gtest/gtest.h>

#include "shell/GameShell.h"
#include "shell/screens/DailyGiftDialog.h"

namespace qh {
namespace {

TEST(GiftCountdown, TimeLeftFormats) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{86400, "24:00:00"}, {86399, "23:59:59"}, {36000, "10:00:00"}, {3600, "01:00:00"},
               {3599, "59:59"},     {61, "01:01"},       {9, "00:09"},         {0, "00:00"},
               {-5, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(GameShell::convertToHHMMSS(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(GameShell::doubleDigitFormat(7), "07");
  EXPECT_EQ(GameShell::doubleDigitFormat(12), "12");
}

// For 15 frames: the four lowest fifteenths all give frame 2, each next one
// its own frame, and the last two frames never come up.
TEST(GiftPick, FrameByDraw) {
  struct Case {
    double draw;
    int frame;
  } cases[] = {{0.0, 2}, {0.1, 2}, {0.26, 2}, {0.27, 3}, {0.55, 7}, {0.9, 12}, {0.9999, 13}};
  for (const Case& c : cases) EXPECT_EQ(DailyGiftDialog::pickedFrame(c.draw, 15), c.frame) << c.draw;
}

}  // namespace
}  // namespace qh
