// Level 15's tables, and the scenes its movie does not carry, run on a small
// timeline in memory that has them: rooms 5, 7 and 8, the plain views and the
// empty close-ups (see PlainScenesFixture.h).
#include <gtest/gtest.h>

#include <set>

#include "levels/PlainScenesFixture.h"
#include "levels/level15/zova15.h"
#include "levels/puzzles/TableNames.h"

namespace qh::test {
namespace {

// The members the level's content may use: its row of the family table, and
// the two skip flags.
std::set<std::string> levelMembers() {
  std::set<std::string> out{"puzzle35", "puzzle36", "puzzle52", "puzzle61", "puzzle62", "puzz61Skip", "puzz62Skip"};
  for (int n = 1; n <= 18; ++n)
    if (n != 7) out.insert("puzzle" + std::to_string(n));
  for (int n = 1; n <= 3; ++n) out.insert("puzzlein" + std::to_string(n));
  for (int f : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14}) out.insert("i" + std::to_string(f) + "_hit");
  return out;
}

TEST(Level15Tables, EveryNameResolvesAndLiesWithinTheLevelsMembers) {
  const std::set<std::string> names = namesIn(zova15::tables());
  const std::set<std::string> allowed = levelMembers();
  const std::set<std::string_view> declared(zova15::tables().members.begin(), zova15::tables().members.end());
  EXPECT_EQ(names.size(), allowed.size()) << "the walk reached every member";
  for (const std::string& n : names) {
    EXPECT_TRUE(LevelController::hasField(n)) << n;
    EXPECT_TRUE(allowed.contains(n)) << n << " is no member of level 15's";
    if (!n.starts_with("puzz6")) {
      EXPECT_TRUE(declared.contains(n)) << n << " is missing from the member table";
    }
  }
}

// --- the scenes the movie lacks -----------------------------------------------------------

TEST(Level15AbsentScenes, RoomsFiveSevenAndEightRunOnlyTheCommonSteps) {
  expectRoomsRunOnlyTheCommonSteps(zova15::tables(), {5, 7, 8});
}

TEST(Level15AbsentScenes, EachPlainViewSetsItsBackLabel) {
  const std::map<std::string, std::vector<int>> backs = {
      {"main1", {28, 36, 39, 41, 45}},
      {"main2", {21, 25, 27, 32, 46}},
      {"main3", {22, 23, 37, 40, 42, 44}},
      {"main4", {20, 24, 26, 29, 30, 31, 33, 34, 35, 38, 43, 47, 48}},
  };
  std::size_t seen = 0;
  for (const auto& [room, views] : backs) seen += views.size();
  EXPECT_EQ(seen, 29u);
  expectPlainViewsSetTheirBackLabels(zova15::tables(), backs);
}

TEST(Level15AbsentScenes, TheEmptyCloseUpsChangeNothing) {
  std::vector<int> empty;
  for (int k = 4; k <= 16; ++k) empty.push_back(k);
  expectEmptyCloseUpsChangeNothing(zova15::tables(), 20, "main4", empty);
}

}  // namespace
}  // namespace qh::test
