#pragma once
// The fields a level's tables name: the kinds' progress fields, clue flags
// and reward fields, the conditions of the rooms' rules, the hit flags of
// the items its item-use rules take, the panels' completion fields, the
// consumed close-up rows' fields and the mini-puzzles' solved flags. A
// level's test compares them with the members of the engine's families
// that the level uses.
#include <set>
#include <string>
#include <type_traits>

#include "levels/puzzles/LevelTables.h"

namespace qh::test {

using FieldNames = std::set<std::string, std::less<>>;

inline FieldNames fieldsNamed(const LevelTables& t) {
  FieldNames out;
  auto add = [&](std::string_view f) {
    if (!f.empty()) out.emplace(f);
  };
  auto reward = [&](const KindReward& r) { add(r.field); };
  auto rules = [&](std::span<const SpotRule> list) {
    for (const SpotRule& r : list)
      for (const Condition& c : r.when) add(c.field);
  };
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
          if constexpr (std::is_same_v<K, ShowRulesKind>) rules(k.rules);
        },
        s);
  };
  const LevelContent& content = *t.setup.content;
  for (const RoomContent& r : content.rooms) {
    rules(r.rules);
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

}  // namespace qh::test
