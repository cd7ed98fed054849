// Diagnostics carry the tag the app gives, and none of their own.
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, LinesCarryTheAppsTagOrStandAlone) {
  struct Case {
    const char* tag;
    const char* expected;
  } cases[] = {
      {"", "frame 3 refused\n"},
      {"somegame", "somegame: frame 3 refused\n"},
  };
  for (const Case& c : cases) {
    rt::setLogTag(c.tag);
    testing::internal::CaptureStderr();
    rt::logLine("frame %d refused", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
  rt::setLogTag("");
}
