#include <gtest/gtest.h>

#include "levelhost/StarBands.h"
#include "shell/settings.h"

namespace qh {
namespace {

// Each band includes its upper edge: one second more never earns more.
TEST(StarBandsTest, RatesWholeSecondsOfPlayAndPaysByTheStars) {
  struct Case {
    int seconds, stars, coins;
  };
  const Case cases[] = {{0, 5, 115},   {360, 5, 115}, {361, 4, 105}, {419, 4, 105}, {420, 4, 105},
                        {421, 3, 95},  {479, 3, 95},  {480, 3, 95},  {481, 2, 85},  {539, 2, 85},
                        {540, 2, 85},  {541, 1, 75},  {99999, 1, 75}};
  for (const Case& c : cases) {
    const int stars = StarBands(c.seconds);
    EXPECT_EQ(stars, c.stars) << c.seconds << " s";
    EXPECT_EQ(settings::App_rewardstarcoinsarr[static_cast<std::size_t>(stars)], c.coins) << c.seconds << " s";
  }
}

}  // namespace
}  // namespace qh
