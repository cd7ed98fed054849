// Level 16's tables, and the scenes its movie does not carry, run on a small
// timeline in memory that has them: rooms 5 to 8, the plain views and the
// empty close-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "levels/PlainScenesFixture.h"
#include "levels/level16/zova16.h"
#include "levels/puzzles/TableNames.h"
#include "runtime/display/Find.h"

namespace qh::test {
namespace {

using Names = std::set<std::string>;

// The members of the families that level 16 uses, family by family.
Names levelSixteensMembers() {
  Names out;
  auto range = [&](const char* family, int from, int to, const char* suffix = "") {
    for (int n = from; n <= to; ++n) out.insert(family + std::to_string(n) + suffix);
  };
  range("puzzle", 1, 15);
  for (int n : {51, 61, 62}) range("puzzle", n, n);
  for (int n : {1, 3}) range("puzzlein", n, n);
  range("i", 3, 6, "_hit");
  range("i", 8, 11, "_hit");
  return out;
}

TEST(Level16Tables, TheFieldsTheTablesNameAreExactlyTheFamilyMembersTheLevelUses) {
  const LevelTables& t = zova16::tables();
  const Names named = namesIn(t);
  for (const std::string& f : named) EXPECT_TRUE(LevelController::hasField(f)) << f;
  Names withSkips = levelSixteensMembers();
  withSkips.insert({"puzz61Skip", "puzz62Skip"});
  EXPECT_EQ(named, withSkips);
  EXPECT_EQ(Names(t.members.begin(), t.members.end()), levelSixteensMembers());
}

// The ring slide as a wheel of eight spokes: outer place 2k-1 joins its two
// ring neighbours and inner place 2k; inner place 2k joins its two ring
// neighbours, outer place 2k-1 and the centre 17; every join both ways. It
// starts with the centre empty and wants picture k on both places of spoke k.
TEST(Level16Tables, TheRingSlideIsAWheelOfEightSpokesWithEveryJoinBothWays) {
  const auto* slide = std::get<const puzzles::SlideSetup*>(zova16::tables().setup.content->miniPuzzle(61)->setup);
  ASSERT_EQ(slide->tiles, 17);
  auto ring = [](int k) { return (k + 7) % 8 + 1; };  // spoke k's neighbour spoke, k from 0 to 9
  std::vector<std::set<int32_t>> want(18);
  for (int k = 1; k <= 8; ++k) {
    const int outer = 2 * k - 1, inner = 2 * k;
    want[static_cast<std::size_t>(outer)] = {2 * ring(k - 1) - 1, 2 * ring(k + 1) - 1, inner};
    want[static_cast<std::size_t>(inner)] = {2 * ring(k - 1), 2 * ring(k + 1), outer, 17};
    want[17].insert(inner);
  }
  for (std::size_t p = 1; p <= 17; ++p) {
    const puzzles::Links row = slide->neighbours[p];
    EXPECT_EQ(std::set<int32_t>(row.begin(), row.end()), want[p]) << "q" << p;
    EXPECT_EQ(row.size(), want[p].size()) << "q" << p << " names a neighbour twice";
  }
  for (int k = 1; k <= 8; ++k) {
    for (int place : {2 * k - 1, 2 * k}) EXPECT_EQ(slide->goalFrames[static_cast<std::size_t>(place)], k) << place;
    EXPECT_EQ(std::count(slide->startFrames.begin() + 1, slide->startFrames.end(), k), 2) << "picture " << k;
  }
  EXPECT_EQ(slide->startFrames[17], puzzles::kSlideEmptyFrame);
  EXPECT_EQ(slide->goalFrames[17], puzzles::kSlideEmptyFrame);
}

// --- the scenes the movie lacks -----------------------------------------------------------

std::vector<int> from(int first, int last) {
  std::vector<int> out;
  for (int k = first; k <= last; ++k) out.push_back(k);
  return out;
}

TEST(Level16AbsentScenes, RoomsSixToEightRunOnlyTheCommonSteps) {
  expectRoomsRunOnlyTheCommonSteps(zova16::tables(), from(6, 8));
}

// Room 5 follows the language on entry as the four rooms of the movie do,
// and keeps the language taken from the shell in the record; rooms 6 to 8
// keep the caption's frame of the art.
TEST(Level16AbsentScenes, OnlyRoomFiveOfTheAbsentRoomsFollowsTheLanguage) {
  for (int room = 5; room <= 8; ++room) {
    PlainScenes w(zova16::tables(), {room}, {}, {}, "french");
    const std::string label = "main" + std::to_string(room);
    w.enter(label);
    auto caption = std::dynamic_pointer_cast<rt::Clip>(rt::findPath(*w.art, "hint_btn.lang_mc"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->labelHere().value_or(""), room == 5 ? "french" : "english") << label;
    EXPECT_EQ(w.c->sharedobj.data.contains("languge"), room == 5) << label;
  }
}

TEST(Level16AbsentScenes, EachPlainViewSetsItsBackLabel) {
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
  expectPlainViewsSetTheirBackLabels(zova16::tables(), backs);
}

TEST(Level16AbsentScenes, TheEmptyCloseUpsChangeNothing) {
  expectEmptyCloseUpsChangeNothing(zova16::tables(), 17, "main4", from(4, 16));
}

}  // namespace
}  // namespace qh::test
