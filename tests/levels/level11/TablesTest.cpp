// Level 11's tables, and the scenes its movie does not carry, run on a small
// timeline in memory that has them: rooms 5 to 8, the plain views and the
// empty close-ups.
#include <gtest/gtest.h>

#include <set>

#include "levels/kinds/KindsFixture.h"
#include "levels/level11/zova11.h"

namespace qh::test {
namespace {

using rt::Value;

// Every progress name the tables and set-ups hand to the engine.
std::set<std::string> namesIn(const LevelTables& t) {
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
              add(k.opened), add(k.extraFlag), add(k.gate), reward(k.reward), add("puzzle" + std::to_string(k.puzzle));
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

// The members the level's content may use: its row of the family table, and
// the two skip flags.
std::set<std::string> levelMembers() {
  std::set<std::string> out{"puzzle51", "puzzle61", "puzzle62", "puzz61Skip", "puzz62Skip", "i11_hit", "i14_hit"};
  for (int n = 1; n <= 16; ++n) out.insert("puzzle" + std::to_string(n));
  for (int n = 1; n <= 4; ++n) out.insert("puzzlein" + std::to_string(n)), out.insert("i" + std::to_string(n) + "_hit");
  return out;
}

TEST(Level11Tables, EveryNameResolvesAndLiesWithinTheLevelsMembers) {
  const std::set<std::string> names = namesIn(zova11::tables());
  const std::set<std::string> allowed = levelMembers();
  const std::set<std::string_view> declared(zova11::tables().members.begin(), zova11::tables().members.end());
  EXPECT_GE(names.size(), 30u);  // the walk reached the whole table
  for (const std::string& n : names) {
    EXPECT_TRUE(LevelController::hasField(n)) << n;
    EXPECT_TRUE(allowed.contains(n)) << n << " is no member of level 11's";
    if (!n.starts_with("puzz6")) {
      EXPECT_TRUE(declared.contains(n)) << n << " is missing from the member table";
    }
  }
}

// --- the scenes the movie lacks -----------------------------------------------------------

struct Absent : KindsWorld {
  Absent() : KindsWorld(Symbols{}) {
    std::vector<SceneArt> scenes;
    for (int room = 5; room <= 8; ++room)
      scenes.push_back({"main" + std::to_string(room),
                        {on("Button", "zoom3", 100, 100), on("Mark", "hzoom3", 100, 160),
                         on("RoomHint", "hint_btn", 900, 100)}});
    for (int view = 17; view <= 48; ++view) scenes.push_back({"zoom" + std::to_string(view), {}});
    for (int closeUp = 6; closeUp <= 16; ++closeUp) scenes.push_back({"iner" + std::to_string(closeUp), {}});
    build(zova11::tables().params, zova11::tables().setup, scenes);
  }
  bool markShown() const {
    return std::dynamic_pointer_cast<rt::Group>(child("hzoom3"))->childNamed("mc")->shown();
  }
};

TEST(Level11AbsentScenes, RoomsFiveToEightRunOnlyTheCommonStepsAndRoomSixBlinksDirectly) {
  for (int room = 5; room <= 8; ++room) {
    Absent w;
    const std::string label = "main" + std::to_string(room);
    // The resume label and the marker are all that change.
    auto expected = std::make_shared<rt::ValueMap>(w.c->sharedobj.data);
    expected->set("labelname", Value(label));
    expected->set("saved", Value("saved"));
    w.enter(label);
    EXPECT_EQ(w.c->currentlabel, label);
    EXPECT_EQ(Value(std::make_shared<rt::ValueMap>(w.c->sharedobj.data)), Value(expected)) << label;
    EXPECT_FALSE(w.markShown());
    w.tap(*w.child("hint_btn"));
    EXPECT_TRUE(w.markShown()) << label;
    EXPECT_EQ(w.c->gamezoomlabelname, room == 6 ? "" : label) << label;
    w.movie.h.step(1100);
    EXPECT_FALSE(w.markShown()) << label;
  }
}

TEST(Level11AbsentScenes, EachPlainViewSetsItsBackLabel) {
  const std::map<std::string, std::vector<int>> backs = {
      {"main1", {19, 28, 36, 39, 41, 45}},
      {"main2", {21, 25, 27, 32, 46}},
      {"main3", {22, 23, 37, 40, 42, 44}},
      {"main4", {17, 20, 24, 26, 29, 30, 31, 33, 34, 35, 38, 43, 47, 48}},
      {"main7", {18}},
  };
  Absent w;
  int seen = 0;
  for (const auto& [room, views] : backs)
    for (int view : views) {
      const std::string label = "zoom" + std::to_string(view);
      w.enter(label);
      EXPECT_EQ(w.c->backFrame, room) << label;
      EXPECT_EQ(w.c->currentlabel, label);
      ++seen;
    }
  EXPECT_EQ(seen, 32);
}

TEST(Level11AbsentScenes, TheEmptyCloseUpsChangeNothing) {
  Absent w;
  w.enter("zoom17");
  const rt::Value before = Value(std::make_shared<rt::ValueMap>(w.c->sharedobj.data));
  for (int closeUp = 6; closeUp <= 16; ++closeUp) {
    w.enter("iner" + std::to_string(closeUp));
    EXPECT_EQ(Value(std::make_shared<rt::ValueMap>(w.c->sharedobj.data)), before) << closeUp;
    EXPECT_EQ(w.c->currentlabel, "zoom17");
    EXPECT_EQ(w.c->backFrame, "main4");
  }
}

}  // namespace
}  // namespace qh::test
