// Level 14's tables: the names they hand to the engine are the members of
// the engine's families that the level uses, no more and no fewer, and the
// two skip flags every level has.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/level14/zova14.h"
#include "levels/puzzles/TableNames.h"

namespace qh::test {
namespace {

using Names = std::set<std::string>;

// The members of the families that level 14 uses.
Names levelFourteensMembers() {
  Names out;
  auto range = [&](const char* family, int from, int to, const char* suffix = "") {
    for (int n = from; n <= to; ++n) out.insert(family + std::to_string(n) + suffix);
  };
  range("puzzle", 1, 7);
  range("puzzle", 9, 11);
  range("puzzle", 13, 20);
  for (int n : {22, 35, 51, 52, 61, 62}) range("puzzle", n, n);
  range("puzzlein", 1, 3);
  range("i", 1, 1, "_hit");
  range("i", 3, 9, "_hit");
  range("i", 12, 13, "_hit");
  range("i", 15, 17, "_hit");
  return out;
}

TEST(Level14Tables, TheFieldsTheTablesNameAreExactlyTheFamilyMembersTheLevelUses) {
  const LevelTables& t = zova14::tables();
  const Names named = namesIn(t);
  for (const std::string& f : named) EXPECT_TRUE(LevelController::hasField(f)) << f;
  Names withSkips = levelFourteensMembers();
  withSkips.insert({"puzz61Skip", "puzz62Skip"});
  EXPECT_EQ(named, withSkips);
  EXPECT_EQ(Names(t.members.begin(), t.members.end()), levelFourteensMembers());
}

}  // namespace
}  // namespace qh::test
