// Level 16's tables, and the scenes its movie does not carry, run on a small
// timeline in memory that has them: rooms 5 to 8, the plain views and the
// empty close-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "levels/kinds/AbsentScenes.h"
#include "levels/kinds/TableNames.h"
#include "levels/level16/zova16.h"

namespace qh::test {
namespace {

using rt::Value;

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

// The scenes level 16's movie lacks, in French; its empty close-ups are 4 to 16.
struct Absent : AbsentScenes {
  Absent() : AbsentScenes(zova16::tables(), 4, "french") {}
};

TEST(Level16AbsentScenes, RoomsFiveToEightRunOnlyTheCommonStepsAndOnlyRoomFiveFollowsTheLanguage) {
  for (int room = 5; room <= 8; ++room) {
    Absent w;
    const std::string label = "main" + std::to_string(room);
    // The resume label and the marker are all that change, and the language
    // that room 5's relabelling takes from the shell.
    auto expected = std::make_shared<rt::ValueMap>(w.c->sharedobj.data);
    expected->set("labelname", Value(label));
    expected->set("saved", Value("saved"));
    if (room == 5) expected->set("languge", Value("french"));
    w.enter(label);
    EXPECT_EQ(w.c->currentlabel, label);
    EXPECT_EQ(Value(std::make_shared<rt::ValueMap>(w.c->sharedobj.data)), Value(expected)) << label;
    EXPECT_EQ(w.caption(), room == 5 ? "french" : "english") << label;
    EXPECT_FALSE(w.markShown());
    w.tap(*w.child("hint_btn"));
    EXPECT_TRUE(w.markShown()) << label;
    w.movie.h.step(1100);
    EXPECT_FALSE(w.markShown()) << label;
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
  Absent w;
  EXPECT_EQ(w.plainViewBacks(), backs);
}

TEST(Level16AbsentScenes, TheEmptyCloseUpsChangeNothing) {
  Absent w;
  w.enter("zoom17");
  const rt::Value before = Value(std::make_shared<rt::ValueMap>(w.c->sharedobj.data));
  for (int closeUp = 4; closeUp <= 16; ++closeUp) {
    w.enter("iner" + std::to_string(closeUp));
    EXPECT_EQ(Value(std::make_shared<rt::ValueMap>(w.c->sharedobj.data)), before) << closeUp;
    EXPECT_EQ(w.c->currentlabel, "zoom17");
    EXPECT_EQ(w.c->backFrame, "main4");
  }
}

}  // namespace
}  // namespace qh::test
