// Level 13's tables: the names they hand to the engine are the members of
// the engine's families that the level uses, no more and no fewer (the dead
// consumed row of item 11 keeps puzzle11 among them), and the two skip flags
// every level has.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/level13/zova13.h"
#include "levels/puzzles/TableNames.h"

namespace qh::test {
namespace {

using Names = std::set<std::string>;

// The members of the families that level 13 uses.
Names levelThirteensMembers() {
  Names out;
  auto range = [&](const char* family, int from, int to, const char* suffix = "") {
    for (int n = from; n <= to; ++n) out.insert(family + std::to_string(n) + suffix);
  };
  range("puzzle", 1, 12);
  range("puzzle", 14, 21);
  for (int n : {35, 51, 61, 62}) range("puzzle", n, n);
  range("puzzlein", 1, 1);
  range("i", 1, 2, "_hit");
  range("i", 4, 10, "_hit");
  range("i", 13, 17, "_hit");
  return out;
}

TEST(Level13Tables, TheFieldsTheTablesNameAreExactlyTheFamilyMembersTheLevelUses) {
  const LevelTables& t = zova13::tables();
  const Names named = namesIn(t);
  for (const std::string& f : named) EXPECT_TRUE(LevelController::hasField(f)) << f;
  Names withSkips = levelThirteensMembers();
  withSkips.insert({"puzz61Skip", "puzz62Skip"});
  EXPECT_EQ(named, withSkips);
  EXPECT_EQ(Names(t.members.begin(), t.members.end()), levelThirteensMembers());
}

}  // namespace
}  // namespace qh::test
