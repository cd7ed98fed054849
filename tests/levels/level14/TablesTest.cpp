// Level 14's tables: every progress field, hit flag and family member they
// name is a member of the engine's families, and the members the level
// declares are exactly those its tables use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "levels/level14/zova14.h"

namespace qh {
namespace {

// An empty name means the table row leaves that field unset, so it is dropped here and callers can
// pass optional fields unchecked. The set keeps one copy of a name that several rows share, and it
// owns its text, so a view of a temporary string may be passed in.
void add(std::set<std::string>& names, std::string_view n) {
  if (!n.empty()) names.emplace(n);
}

void addReward(std::set<std::string>& names, const KindReward& r) { add(names, r.field); }

// Each branch picks out the name fields of one step kind. A name field added to a kind must be
// added to its branch too, or the comparison with the declared members no longer covers it.
void addSteps(std::set<std::string>& names, std::span<const KindStep> steps) {
  for (const KindStep& step : steps)
    std::visit(
        [&](const auto& k) {
          using K = std::remove_cvref_t<decltype(k)>;
          if constexpr (std::is_same_v<K, FreeItemKind>) {
            add(names, k.field);
          } else if constexpr (std::is_same_v<K, ClueKind>) {
            add(names, k.flag);
          } else if constexpr (std::is_same_v<K, DialLockKind>) {
            add(names, k.progress), add(names, k.clue), addReward(names, k.reward), addReward(names, k.second);
          } else if constexpr (std::is_same_v<K, ClickOpenKind>) {
            add(names, k.flag), addReward(names, k.reward);
          } else if constexpr (std::is_same_v<K, ItemPanelKind>) {
            add(names, k.progress), addReward(names, k.reward);
          } else if constexpr (std::is_same_v<K, DropTargetKind>) {
            add(names, k.hitFlag), addReward(names, k.reward);
          } else if constexpr (std::is_same_v<K, PuzzleDoorKind>) {
            add(names, k.opened), add(names, k.extraFlag), addReward(names, k.reward);
            // The step holds its puzzle as a number, so the field name is built from it: 62 gives
            // "puzzle62".
            add(names, "puzzle" + std::to_string(k.puzzle));
          } else {
            // This branch compiles for every other kind in the variant and fails only when a table
            // really holds such a step; the walk then goes on without that step's names.
            ADD_FAILURE() << "level 14 has no step of this kind";
          }
        },
        step);
}

// Every family member that level 14's tables name.
std::set<std::string> namedByTheTables() {
  const LevelTables& t = zova14::tables();
  std::set<std::string> names;
  for (const RoomContent& r : t.setup.content->rooms) {
    // Fields that a rule only reads in its conditions count as used, just like those a step
    // writes.
    for (const SpotRule& rule : r.rules)
      for (const Condition& c : rule.when) add(names, c.field);
    addSteps(names, r.miniViews);
  }
  for (const ViewContent& v : t.setup.content->views) addSteps(names, v.steps);
  for (const CloseUpContent& c : t.setup.content->closeUps) addSteps(names, c.steps);
  // The setup variant holds pointers to different setup types; the generic lambda needs each to
  // have an exit with a progress field.
  for (const MiniPuzzleContent& p : t.setup.content->puzzles)
    add(names, std::visit([](const auto* s) { return s->exit.progressField; }, p.setup));
  for (const ConsumedCloseUpRow& row : t.params.consumedCloseUps) add(names, row.field);
  for (const ItemUseRule& rule : t.params.itemUseRules)
    std::visit(
        [&](const auto& r) {
          using R = std::remove_cvref_t<decltype(r)>;
          // A drop target rule names a single item and has no done field, so its hit flag is all
          // there is to gather.
          if constexpr (std::is_same_v<R, DropTargetRule>) {
            add(names, hitFlagOf(r.item));
          } else {
            add(names, r.doneField);
            for (std::string_view item : r.items) add(names, hitFlagOf(item));
          }
        },
        rule);
  return names;
}

TEST(Level14Tables, EveryNameTheyUseIsAFieldOfTheEngine) {
  for (const std::string& name : namedByTheTables()) EXPECT_TRUE(LevelController::hasField(name)) << name;
}

// Comparing sets catches both an undeclared name and a declared but unused one, while the order
// and repeats of the declared list do not matter.
TEST(Level14Tables, TheDeclaredMembersAreThoseTheTablesUse) {
  const LevelTables& t = zova14::tables();
  const std::set<std::string> declared(t.members.begin(), t.members.end());
  EXPECT_EQ(declared, namedByTheTables());
}

}  // namespace
}  // namespace qh
