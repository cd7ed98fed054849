#pragma once
// The scenes a level's movie does not carry, run from the level's own tables
// on a small timeline in memory that has them: rooms 5 to 8 (each with a
// spot, its hint mark and the room's hint button), the plain views 17 to 48
// and the close-ups from `firstCloseUp` to 16, all empty of content. A
// level's tables test enters them to show that their handlers do the
// common steps alone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "levels/kinds/KindsFixture.h"
#include "levels/puzzles/LevelTables.h"
#include "runtime/display/Find.h"

namespace qh::test {

struct AbsentScenes : KindsWorld {
  AbsentScenes(const LevelTables& t, int firstCloseUp, std::string language = "english") : KindsWorld(Symbols{}) {
    std::vector<SceneArt> scenes;
    for (int room = 5; room <= 8; ++room)
      scenes.push_back({"main" + std::to_string(room),
                        {on("Button", "zoom3", 100, 100), on("Mark", "hzoom3", 100, 160),
                         on("RoomHint", "hint_btn", 900, 100)}});
    for (int view = 17; view <= 48; ++view) scenes.push_back({"zoom" + std::to_string(view), {}});
    for (int closeUp = firstCloseUp; closeUp <= 16; ++closeUp) scenes.push_back({"iner" + std::to_string(closeUp), {}});
    build(t.params, t.setup, scenes, std::move(language));
  }
  // The room's hint mark lit.
  bool markShown() const {
    return std::dynamic_pointer_cast<rt::Group>(child("hzoom3"))->childNamed("mc")->shown();
  }
  // The plain views 17 to 48 by the back label each sets on entry, the
  // resume label checked on the way.
  std::map<std::string, std::vector<int>> plainViewBacks() {
    std::map<std::string, std::vector<int>> out;
    for (int view = 17; view <= 48; ++view) {
      const std::string label = "zoom" + std::to_string(view);
      enter(label);
      EXPECT_EQ(c->currentlabel, label);
      out[c->backFrame].push_back(view);
    }
    return out;
  }
  // The frame label of the room's hint caption.
  std::string caption() const {
    return std::dynamic_pointer_cast<rt::Clip>(rt::findPath(*art, "hint_btn.lang_mc"))->labelHere().value_or("");
  }
};

}  // namespace qh::test
