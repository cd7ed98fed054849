// The level tables' JSON form, on the fixture level: each form of value
// (struct, variant, pointer, enum, span with its placeholder, text) comes
// out as the art source and the playthrough generator read it.
#include <gtest/gtest.h>

#include "TablesJson.h"
#include "levels/fixture/FixtureLevel.h"

namespace qh {
namespace {

TEST(TablesJson, FixtureLevelInEveryForm) {
  const auto j = tablesJson(test::fixtureTables());
  EXPECT_EQ(j["level"], 11);
  EXPECT_EQ(j["params"]["saveFile"], "Zova11.config");
  EXPECT_EQ(j["setup"]["solvedPuzzleClip"], "stop");
  EXPECT_EQ(j["items"].size(), 31u);
  EXPECT_EQ(j["items"][7], "Water");
  EXPECT_EQ(j["members"][0], "puzzle1");

  // A kind step: its alternative's name, then its members; a span keeps its
  // index-0 placeholder; a struct member is an object.
  const auto& dial = j["views"][0]["steps"][0];
  EXPECT_EQ(dial.begin().key(), "kind");
  EXPECT_EQ(dial["kind"], "dialLock");
  EXPECT_EQ(dial["answers"], nlohmann::ordered_json::parse("[0, 3, 7, 1]"));
  EXPECT_EQ(dial["reward"]["obj"], "obj2");

  // A pointer is the object it points to; enums are lower camel case.
  const auto& sequence = j["views"][5]["steps"][0];
  EXPECT_EQ(sequence["kind"], "sequence");
  EXPECT_EQ(sequence["setup"]["order"], nlohmann::ordered_json::parse("[2, 4, 1, 3]"));
  EXPECT_EQ(sequence["setup"]["ending"], "levelEnd");
  const auto& swap = j["puzzles"][1];
  EXPECT_EQ(swap["setup"]["kind"], "swap");
  EXPECT_EQ(swap["setup"]["exit"]["returnLabel"], "zoom14");
  EXPECT_EQ(swap["skip"], "whileShowing");
  EXPECT_EQ(swap["setup"]["neighbours"][0], nlohmann::ordered_json::array());
  EXPECT_EQ(swap["setup"]["neighbours"][1], nlohmann::ordered_json::parse("[2, 5]"));
  EXPECT_EQ(j["rooms"][0]["rules"][0]["when"][0]["cmp"], "atLeast");
  EXPECT_EQ(j["rooms"][0]["rules"][0]["effect"], "hide");

  // Item-use rules are variants too.
  EXPECT_EQ(j["params"]["itemUseRules"][0]["kind"], "panel");
  EXPECT_EQ(j["params"]["itemUseRules"][0]["finish"], "stopOnFrame2");
  EXPECT_EQ(j["params"]["itemUseRules"][1]["kind"], "drop");
}

}  // namespace
}  // namespace qh
