// The level map's pure rules: which taps open, sell or refuse a level, the
// page arrows, the price read from the shown balance, the download per cent
// and where each level's file comes from.
#include <gtest/gtest.h>

#include <string>

#include "shell/LevelFiles.h"
#include "shell/screens/LevelSelectPages.h"

namespace qh {
namespace {

TEST(LevelMapRules, TapOfEachLevelNumber) {
  struct Case {
    int n;
    bool unlocked;
    LevelTap tap;
  } cases[] = {
      {1, true, LevelTap::Open},         {1, false, LevelTap::Locked},
      // Levels 2 to 10 have no code in this app: never sold, also when a
      // stored flag says open.
      {2, false, LevelTap::ComingSoon},  {2, true, LevelTap::ComingSoon},
      {10, true, LevelTap::ComingSoon},  {11, false, LevelTap::Locked},
      {11, true, LevelTap::Open},        {16, false, LevelTap::Locked},
      {17, false, LevelTap::ComingSoon}, {17, true, LevelTap::ComingSoon},
      {30, false, LevelTap::ComingSoon}, {0, true, LevelTap::ComingSoon},
  };
  for (const Case& c : cases)
    EXPECT_EQ(levelTapOf(c.n, c.unlocked), c.tap) << "level " << c.n << " unlocked " << c.unlocked;
}

TEST(LevelMapRules, ArrowsPerPage) {
  struct Case {
    int page;
    bool back, forward;
  } cases[] = {{1, false, true}, {2, true, true}, {3, true, false}};
  for (const Case& c : cases) {
    PageArrows a = pageArrowsOn(c.page, 3);
    EXPECT_EQ(a.back, c.back) << "page " << c.page;
    EXPECT_EQ(a.forward, c.forward) << "page " << c.page;
  }
}

TEST(LevelMapRules, BalanceAfterPriceReadsTheShownText) {
  struct Case {
    const char* shown;
    int left;
  } cases[] = {{"100", 0}, {"99", -1}, {"124", 24}, {"", -100}, {"abc", -100}, {"-5", -105}};
  for (const Case& c : cases) EXPECT_EQ(balanceAfter(c.shown, 100), c.left) << '"' << c.shown << '"';
}

TEST(LevelMapRules, LevelNumberFromButtonName) {
  struct Case {
    const char* name;
    int n;
  } cases[] = {{"l1", 1}, {"l17", 17}, {"l100", 100}, {"l101", 0}, {"l0", 0},
               {"l", 0},  {"x12", 0},  {"l1x", 0},    {"l-3", 0}};
  for (const Case& c : cases) EXPECT_EQ(levelOfButtonName(c.name), c.n) << c.name;
}

TEST(LevelDownloadRules, PercentRoundsHalfUpAndClamps) {
  struct Case {
    uint64_t loaded, total;
    int percent;
  } cases[] = {
      {0, 1000, 0},   {4, 1000, 0},     {5, 1000, 1},       {994, 1000, 99},
      {995, 1000, 100}, {1000, 1000, 100}, {1500, 1000, 100},  // more than declared stays at 100
      {500, 0, 0},    {0, 0, 0},          // unknown size
      {1ull << 62, 1ull << 63, 50},       // no overflow on huge sizes
  };
  for (const Case& c : cases) EXPECT_EQ(percentLoaded(c.loaded, c.total), c.percent) << c.loaded << "/" << c.total;
}

TEST(LevelDownloadRules, FileNamesAndDigests) {
  EXPECT_EQ(levelFileName(1), "Zova1.qhm");
  EXPECT_EQ(levelFileName(16), "Zova16.qhm");
  for (int n = 11; n <= 16; ++n) {
    std::string_view d = levelDigest(n);
    EXPECT_EQ(d.size(), 64u) << "level " << n << " has no compiled-in digest";
    EXPECT_EQ(d.find_first_not_of("0123456789abcdef"), std::string_view::npos) << "level " << n;
  }
  // Bundled and unknown levels have none, so they can never be fetched.
  for (int n : {0, 1, 2, 10, 17}) EXPECT_TRUE(levelDigest(n).empty()) << "level " << n;
  EXPECT_NE(levelDigest(11), levelDigest(12));
}

}  // namespace
}  // namespace qh
