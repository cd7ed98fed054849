// Level 12's tables: the fields they name are the members of the engine's
// families that the level uses, no more and no fewer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "levels/level12/zova12.h"

namespace qh {
namespace {

using Names = std::set<std::string, std::less<>>;

// Every field a table names: the kinds' progress fields, clue flags and
// reward fields, the conditions of the rooms' rules, the hit flags of the
// items the rules take, the panels' completion fields, the consumed rows'
// fields and the puzzles' solved flags.
Names fieldsNamed(const LevelTables& t) {
  Names out;
  auto add = [&](std::string_view f) {
    if (!f.empty()) out.emplace(f);
  };
  auto reward = [&](const KindReward& r) { add(r.field); };
  auto step = [&](const KindStep& s) {
    std::visit(
        [&](const auto& k) {
          using K = std::remove_cvref_t<decltype(k)>;
          if constexpr (std::is_same_v<K, FreeItemKind>) add(k.field);
          if constexpr (std::is_same_v<K, ClueKind>) add(k.flag);
          if constexpr (std::is_same_v<K, DialLockKind>) add(k.progress), add(k.clue), reward(k.reward), reward(k.second);
          if constexpr (std::is_same_v<K, ClickOpenKind>) add(k.flag), reward(k.reward);
          if constexpr (std::is_same_v<K, ItemPanelKind>) add(k.progress), add(k.secondStage), reward(k.reward);
          if constexpr (std::is_same_v<K, DropTargetKind>) add(k.hitFlag), reward(k.reward);
          if constexpr (std::is_same_v<K, PuzzleDoorKind>) {
            add("puzzle" + std::to_string(k.puzzle));
            add(k.opened), add(k.extraFlag), add(k.gate), reward(k.reward), reward(k.second);
          }
          if constexpr (std::is_same_v<K, SequenceKind>) add(k.setup->prerequisite), add(k.setup->progress);
          if constexpr (std::is_same_v<K, ShowRulesKind>)
            for (const SpotRule& r : k.rules)
              for (const Condition& c : r.when) add(c.field);
        },
        s);
  };
  const LevelContent& content = *t.setup.content;
  for (const RoomContent& r : content.rooms) {
    for (const SpotRule& rule : r.rules)
      for (const Condition& c : rule.when) add(c.field);
    for (const KindStep& s : r.miniViews) step(s);
  }
  for (const ViewContent& v : content.views)
    for (const KindStep& s : v.steps) step(s);
  for (const CloseUpContent& c : content.closeUps)
    for (const KindStep& s : c.steps) step(s);
  for (const MiniPuzzleContent& p : content.puzzles)
    std::visit([&](const auto* s) { add(s->exit.progressField); }, p.setup);
  for (const ItemUseRule& rule : t.params.itemUseRules)
    std::visit(
        [&](const auto& r) {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r)>, DropTargetRule>) {
            add(hitFlagOf(r.item));
          } else {
            for (std::string_view item : r.items) add(hitFlagOf(item));
            add(r.doneField);
          }
        },
        rule);
  for (const ConsumedCloseUpRow& row : t.params.consumedCloseUps) add(row.field);
  return out;
}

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
  const Names named = fieldsNamed(t);
  for (const std::string& f : named) EXPECT_TRUE(LevelController::hasField(f)) << f;
  EXPECT_EQ(named, levelTwelvesMembers());
  EXPECT_EQ(Names(t.members.begin(), t.members.end()), levelTwelvesMembers());
}

}  // namespace
}  // namespace qh
