// The six controller-driven levels: what registering puts at positions 11
// to 16 of the shell's table, each class with its own tables.
#include <gtest/gtest.h>

#include <set>

#include "levelhost/LevelHostApi.h"
#include "levels/Levels.h"

namespace qh {
namespace {

// Registers the level controllers, then calls the factory at each position from 11 to 16 and
// compares the level it makes with a row of expected values. The position table is shared state,
// so the first test empties those entries when it ends. The second test registers nothing and
// reads the level tables directly.
TEST(LevelClasses, EachPositionHostsItsOwnLevelWithTheValuesItsScenesRelyOn) {
  struct Case {
    int level;
    int relabelRooms;
    int levelEndDelayMs;
    SolvedPuzzleClip solvedClip;
    rt::GlowSpec glow, glow1;
  };
  // Level 11 is the odd one out, with no relabelled rooms and a 2500 ms end delay against 1000 for
  // the rest. Level 14 alone has a white first glow, and level 13 alone has both glows plain.
  const Case cases[] = {
      {11, 0, 2500, SolvedPuzzleClip::Stop, glows::plain(), glows::white()},
      {12, 4, 1000, SolvedPuzzleClip::Stop, glows::plain(), glows::white()},
      {13, 4, 1000, SolvedPuzzleClip::Leave, glows::plain(), glows::plain()},
      {14, 4, 1000, SolvedPuzzleClip::Stop, glows::white(), glows::plain()},
      {15, 4, 1000, SolvedPuzzleClip::Leave, glows::plain(), glows::white()},
      {16, 5, 1000, SolvedPuzzleClip::Stop, glows::plain(), glows::white()},
  };
  registerLevelControllers();
  for (const Case& k : cases) {
    const auto n = static_cast<std::size_t>(k.level);
    // Checked first because the next line calls this entry.
    ASSERT_TRUE(gameMcsrcArr()[n]) << k.level;
    auto level = std::dynamic_pointer_cast<KindsLevel>(gameMcsrcArr()[n]());
    ASSERT_TRUE(level) << k.level;
    EXPECT_EQ(level->params().levelNumber, k.level);
    EXPECT_EQ(level->params().saveFileName(), "Zova" + std::to_string(k.level) + ".config");
    EXPECT_EQ(level->setup().relabelRooms, k.relabelRooms) << k.level;
    EXPECT_EQ(level->setup().levelEndDelayMs, k.levelEndDelayMs) << k.level;
    EXPECT_EQ(level->setup().solvedPuzzleClip, k.solvedClip) << k.level;
    EXPECT_EQ(level->glow, k.glow) << k.level;
    EXPECT_EQ(level->glow1, k.glow1) << k.level;
    ASSERT_TRUE(level->setup().content) << k.level;
    EXPECT_TRUE(level->setup().content->room("main1")) << k.level;
    // The hosted level must use the very content its table holds, which ties each class to its own
    // level number.
    EXPECT_EQ(levelTables(k.level)->setup.content, level->setup().content) << k.level;
  }
  // Registering must leave these positions empty; below, 10 and 17 probe just outside both ends of
  // the table range.
  for (std::size_t n : {0u, 1u, 10u}) EXPECT_FALSE(gameMcsrcArr()[n]) << n;
  EXPECT_FALSE(levelTables(10));
  EXPECT_FALSE(levelTables(17));
  for (std::size_t n = 11; n <= 16; ++n) gameMcsrcArr()[n] = nullptr;
}

// The member tables name only members of the engine's families, each once.
TEST(LevelClasses, TheFamilyMemberTablesNameRealMembersOnce) {
  for (int level = 11; level <= 16; ++level) {
    // The set starts empty for each level, so two levels may list the same member but one level
    // may not list it twice.
    std::set<std::string_view> seen;
    for (std::string_view name : levelTables(level)->members) {
      EXPECT_TRUE(LevelController::hasField(name)) << level << " " << name;
      // Inserting a name already in the set reports false, which is how a repeat shows up.
      EXPECT_TRUE(seen.insert(name).second) << level << " " << name << " twice";
    }
  }
}

}  // namespace
}  // namespace qh
