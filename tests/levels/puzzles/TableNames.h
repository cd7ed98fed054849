#pragma once
// The progress names a level's tables hand to the engine: the kinds'
// progress fields, clue flags and reward fields, the conditions of the
// rooms' and close-ups' rules, the doors' solved flags, the puzzles' solved
// and skip flags, the consumed rows' fields, and the hit flags and
// completion fields of the item-use rules. A level's tables test checks
// them against the members of the engine's families that the level uses.
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "levels/puzzles/LevelTables.h"

namespace qh::test {

inline std::set<std::string> namesIn(const LevelTables& t) {
  std::set<std::string> out;
  auto add = [&](std::string_view n) {
    if (!n.empty()) out.insert(std::string(n));
  };
  auto reward = [&](const KindReward& r) { add(r.field); };
  auto rules = [&](std::span<const SpotRule> rs) {
    for (const SpotRule& r : rs)
      for (const Condition& k : r.when) add(k.field);
  };
  auto steps = [&](std::span<const KindStep> ss) {
    for (const KindStep& s : ss)
      std::visit(
          [&](const auto& k) {
            using K = std::remove_cvref_t<decltype(k)>;
            if constexpr (std::is_same_v<K, FreeItemKind>) add(k.field);
            if constexpr (std::is_same_v<K, ClueKind>) add(k.flag);
            if constexpr (std::is_same_v<K, DialLockKind>) add(k.progress), add(k.clue), reward(k.reward), reward(k.second);
            if constexpr (std::is_same_v<K, ClickOpenKind>) add(k.flag), reward(k.reward);
            if constexpr (std::is_same_v<K, ItemPanelKind>) add(k.progress), add(k.secondStage), reward(k.reward);
            if constexpr (std::is_same_v<K, DropTargetKind>) add(k.hitFlag), reward(k.reward);
            if constexpr (std::is_same_v<K, PuzzleDoorKind>)
              add(k.opened), add(k.extraFlag), add(k.gate), reward(k.reward), reward(k.second),
                  add("puzzle" + std::to_string(k.puzzle));
            if constexpr (std::is_same_v<K, SequenceKind>) add(k.setup->prerequisite), add(k.setup->progress);
            if constexpr (std::is_same_v<K, ShowRulesKind>) rules(k.rules);
          },
          s);
  };
  const LevelContent& c = *t.setup.content;
  for (const RoomContent& r : c.rooms) rules(r.rules), steps(r.miniViews);
  for (const ViewContent& v : c.views) steps(v.steps);
  for (const CloseUpContent& u : c.closeUps) steps(u.steps);
  for (const MiniPuzzleContent& p : c.puzzles) {
    std::visit([&](const auto* s) { add(s->exit.progressField); }, p.setup);
    add("puzz" + std::to_string(p.puzzle) + "Skip");
  }
  for (const ConsumedCloseUpRow& r : t.params.consumedCloseUps) add(r.field);
  for (const ItemUseRule& rule : t.params.itemUseRules)
    std::visit(
        [&](const auto& r) {
          using R = std::remove_cvref_t<decltype(r)>;
          if constexpr (std::is_same_v<R, ItemPanelRule>) {
            add(r.doneField);
            for (std::string_view item : r.items) add(hitFlagOf(item));
          } else {
            add(hitFlagOf(r.item));
          }
        },
        rule);
  return out;
}

}  // namespace qh::test
