// Level 11's tables, and the scenes its movie does not carry, run on a small
// timeline in memory that has them: rooms 5 to 8, the plain views and the
// empty close-ups (see PlainScenesFixture.h).
#include <gtest/gtest.h>

#include <set>

#include "levels/PlainScenesFixture.h"
#include "levels/level11/zova11.h"
#include "levels/puzzles/TableNames.h"

namespace qh::test {
namespace {

using rt::Value;

// The members the level's content may use: its row of the family table, and
// the two skip flags.
std::set<std::string> levelMembers() {
  std::set<std::string> out{"puzzle51", "puzzle61", "puzzle62", "puzz61Skip", "puzz62Skip", "i11_hit", "i14_hit"};
  for (int n = 1; n <= 16; ++n) out.insert("puzzle" + std::to_string(n));
  for (int n = 1; n <= 4; ++n) out.insert("puzzlein" + std::to_string(n)), out.insert("i" + std::to_string(n) + "_hit");
  return out;
}

TEST(Level11Tables, EveryNameResolvesAndLiesWithinTheLevelsMembers) {
  const std::set<std::string> names = namesIn(zova11::tables());
  const std::set<std::string> allowed = levelMembers();
  const std::set<std::string_view> declared(zova11::tables().members.begin(), zova11::tables().members.end());
  EXPECT_GE(names.size(), 30u);  // the walk reached the whole table
  for (const std::string& n : names) {
    EXPECT_TRUE(LevelController::hasField(n)) << n;
    EXPECT_TRUE(allowed.contains(n)) << n << " is no member of level 11's";
    if (!n.starts_with("puzz6")) {
      EXPECT_TRUE(declared.contains(n)) << n << " is missing from the member table";
    }
  }
}

// --- the scenes the movie lacks -----------------------------------------------------------

std::vector<int> from(int first, int last) {
  std::vector<int> out;
  for (int k = first; k <= last; ++k) out.push_back(k);
  return out;
}

TEST(Level11AbsentScenes, RoomsFiveToEightRunOnlyTheCommonStepsAndRoomSixBlinksDirectly) {
  expectRoomsRunOnlyTheCommonSteps(zova11::tables(), from(5, 8), {6});
}

TEST(Level11AbsentScenes, EachPlainViewSetsItsBackLabel) {
  const std::map<std::string, std::vector<int>> backs = {
      {"main1", {19, 28, 36, 39, 41, 45}},
      {"main2", {21, 25, 27, 32, 46}},
      {"main3", {22, 23, 37, 40, 42, 44}},
      {"main4", {17, 20, 24, 26, 29, 30, 31, 33, 34, 35, 38, 43, 47, 48}},
      {"main7", {18}},
  };
  std::size_t seen = 0;
  for (const auto& [room, views] : backs) seen += views.size();
  EXPECT_EQ(seen, 32u);
  expectPlainViewsSetTheirBackLabels(zova11::tables(), backs);
}

TEST(Level11AbsentScenes, TheEmptyCloseUpsChangeNothing) {
  expectEmptyCloseUpsChangeNothing(zova11::tables(), 17, "main4", from(6, 16));
}

}  // namespace
}  // namespace qh::test
