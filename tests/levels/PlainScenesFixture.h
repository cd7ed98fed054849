#pragma once
// The scenes a level's movie does not carry (rooms without content, plain
// views, empty close-ups), on a small timeline in memory that has them and
// runs the level's own tables, and what each of them must do: a room only
// its common steps, a plain view only its resume label and back label, an
// empty close-up nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "levels/puzzles/KindsFixture.h"
#include "levels/puzzles/LevelTables.h"

namespace qh::test {

struct PlainScenes : KindsWorld {
  PlainScenes(const LevelTables& t, const std::vector<int>& rooms, const std::vector<int>& views,
              const std::vector<int>& closeUps, std::string language = "english")
      : KindsWorld(Symbols{}) {
    std::vector<SceneArt> scenes;
    for (int room : rooms)
      scenes.push_back({"main" + std::to_string(room),
                        {on("Button", "zoom3", 100, 100), on("Mark", "hzoom3", 100, 160),
                         on("RoomHint", "hint_btn", 900, 100)}});
    for (int view : views) scenes.push_back({"zoom" + std::to_string(view), {}});
    for (int closeUp : closeUps) scenes.push_back({"iner" + std::to_string(closeUp), {}});
    build(t.params, t.setup, scenes, std::move(language));
  }
  bool markShown() const {
    return std::dynamic_pointer_cast<rt::Group>(child("hzoom3"))->childNamed("mc")->shown();
  }
  rt::Value record() const { return rt::Value(std::make_shared<rt::ValueMap>(c->sharedobj.data)); }
};

// Each room stores its label and the marker and nothing else, and its hint
// button blinks the marks for 1000 ms; a room of `blinkDirect` blinks them
// without the hint routine, which records the label it was pressed on.
inline void expectRoomsRunOnlyTheCommonSteps(const LevelTables& t, const std::vector<int>& rooms,
                                             const std::set<int>& blinkDirect = {}) {
  for (int room : rooms) {
    PlainScenes w(t, rooms, {}, {});
    const std::string label = "main" + std::to_string(room);
    auto expected = std::make_shared<rt::ValueMap>(w.c->sharedobj.data);
    expected->set("labelname", rt::Value(label));
    expected->set("saved", rt::Value("saved"));
    w.enter(label);
    EXPECT_EQ(w.c->currentlabel, label);
    EXPECT_EQ(w.record(), rt::Value(expected)) << label;
    EXPECT_FALSE(w.markShown());
    w.tap(*w.child("hint_btn"));
    EXPECT_TRUE(w.markShown()) << label;
    EXPECT_EQ(w.c->gamezoomlabelname, blinkDirect.contains(room) ? "" : label) << label;
    w.movie.h.step(1100);
    EXPECT_FALSE(w.markShown()) << label;
  }
}

// Each plain view, by its back room: the view's back label and resume label.
inline void expectPlainViewsSetTheirBackLabels(const LevelTables& t,
                                               const std::map<std::string, std::vector<int>>& backs) {
  std::vector<int> views;
  for (const auto& [room, vs] : backs) views.insert(views.end(), vs.begin(), vs.end());
  PlainScenes w(t, {}, views, {});
  for (const auto& [room, vs] : backs)
    for (int view : vs) {
      const std::string label = "zoom" + std::to_string(view);
      w.enter(label);
      EXPECT_EQ(w.c->backFrame, room) << label;
      EXPECT_EQ(w.c->currentlabel, label);
    }
}

// After the plain view `view` (whose back room is `back`), no empty
// close-up changes the record, the resume label or the back label.
inline void expectEmptyCloseUpsChangeNothing(const LevelTables& t, int view, const std::string& back,
                                             const std::vector<int>& closeUps) {
  PlainScenes w(t, {}, {view}, closeUps);
  const std::string label = "zoom" + std::to_string(view);
  w.enter(label);
  const rt::Value before = w.record();
  for (int closeUp : closeUps) {
    w.enter("iner" + std::to_string(closeUp));
    EXPECT_EQ(w.record(), before) << closeUp;
    EXPECT_EQ(w.c->currentlabel, label);
    EXPECT_EQ(w.c->backFrame, back);
  }
}

}  // namespace qh::test
