// Level 12's tables: the names they hand to the engine are the members of
// the engine's families that the level uses, no more and no fewer, and the
// two skip flags every level has.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/level12/zova12.h"
#include "levels/puzzles/TableNames.h"

namespace qh::test {
namespace {

using Names = std::set<std::string>;

// The members of the families that level 12 uses.
Names levelTwelvesMembers() {
  Names out;
  auto range = [&](const char* family, int from, int to, const char* suffix = "") {
    for (int n = from; n <= to; ++n) out.insert(family + std::to_string(n) + suffix);
  };
  range("puzzle", 1, 4);
  range("puzzle", 6, 24);
  for (int n : {51, 61, 62}) range("puzzle", n, n);
  range("puzzlein", 2, 5);
  range("i", 1, 5, "_hit");
  for (int n : {8, 10, 11}) range("i", n, n, "_hit");
  range("i", 13, 16, "_hit");
  range("i", 18, 19, "_hit");
  return out;
}

TEST(Level12Tables, TheFieldsTheTablesNameAreExactlyTheFamilyMembersTheLevelUses) {
  const LevelTables& t = zova12::tables();
  const Names named = namesIn(t);
  for (const std::string& f : named) EXPECT_TRUE(LevelController::hasField(f)) << f;
  Names withSkips = levelTwelvesMembers();
  withSkips.insert({"puzz61Skip", "puzz62Skip"});
  EXPECT_EQ(named, withSkips);
  EXPECT_EQ(Names(t.members.begin(), t.members.end()), levelTwelvesMembers());
}

}  // namespace
}  // namespace qh::test
