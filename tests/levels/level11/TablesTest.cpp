// Level 11's tables, and the scenes its movie does not carry, run on a small
// timeline in memory that has them: rooms 5 to 8, the plain views and the
// empty close-ups.
#include <gtest/gtest.h>

#include <set>

#include "levels/kinds/KindsFixture.h"
#include "levels/kinds/TableNames.h"
#include "levels/level11/zova11.h"

namespace qh::test {
namespace {

using rt::Value;

// The members the level's content may use: its row of the family table, and
// the two skip flags.
std::set<std::string> levelMembers() {
  // These seven are listed singly because the loops below cover only unbroken runs. With 16
  // "puzzle" names and four each of the other two runs, the set comes to 31 names.
  std::set<std::string> out{"puzzle51", "puzzle61", "puzzle62", "puzz61Skip", "puzz62Skip", "i11_hit", "i14_hit"};
  for (int n = 1; n <= 16; ++n) out.insert("puzzle" + std::to_string(n));
  for (int n = 1; n <= 4; ++n) out.insert("puzzlein" + std::to_string(n)), out.insert("i" + std::to_string(n) + "_hit");
  return out;
}

TEST(Level11Tables, EveryNameResolvesAndLiesWithinTheLevelsMembers) {
  const std::set<std::string> names = namesIn(zova11::tables());
  const std::set<std::string> allowed = levelMembers();
  // The begin and end iterators come from two separate calls, so tables() has to return the same
  // object each time. The views point into its strings and copy nothing.
  const std::set<std::string_view> declared(zova11::tables().members.begin(), zova11::tables().members.end());
  // With 31 names allowed, at most one of them may go unnamed by the tables.
  EXPECT_GE(names.size(), 30u);  // the walk reached the whole table
  for (const std::string& n : names) {
    EXPECT_TRUE(LevelController::hasField(n)) << n;
    EXPECT_TRUE(allowed.contains(n)) << n << " is no member of level 11's";
    // The prefix exempts just the two skip flags: "puzzle61" starts with "puzzl", so it must still
    // be declared.
    if (!n.starts_with("puzz6")) {
      EXPECT_TRUE(declared.contains(n)) << n << " is missing from the member table";
    }
  }
}

// --- the scenes the movie lacks -----------------------------------------------------------

struct Absent : KindsWorld {
  Absent() : KindsWorld(Symbols{}) {
    std::vector<SceneArt> scenes;
    // Each room gets one spot, its mark and a hint button, which is what a hint tap needs to make
    // something blink.
    for (int room = 5; room <= 8; ++room)
      scenes.push_back({"main" + std::to_string(room),
                        {on("Button", "zoom3", 100, 100), on("Mark", "hzoom3", 100, 160),
                         on("RoomHint", "hint_btn", 900, 100)}});
    for (int view = 17; view <= 48; ++view) scenes.push_back({"zoom" + std::to_string(view), {}});
    for (int closeUp = 6; closeUp <= 16; ++closeUp) scenes.push_back({"iner" + std::to_string(closeUp), {}});
    build(zova11::tables().params, zova11::tables().setup, scenes);
  }
  bool markShown() const {
    // The blink shows on the mark's inner "mc", so that child is read and not "hzoom3" itself.
    return std::dynamic_pointer_cast<rt::Group>(child("hzoom3"))->childNamed("mc")->shown();
  }
};

TEST(Level11AbsentScenes, RoomsFiveToEightRunOnlyTheCommonStepsAndRoomSixBlinksDirectly) {
  for (int room = 5; room <= 8; ++room) {
    // A fresh world for each room keeps one room's saved data and blink out of the next one's
    // checks.
    Absent w;
    const std::string label = "main" + std::to_string(room);
    // The resume label and the marker are all that change.
    auto expected = std::make_shared<rt::ValueMap>(w.c->sharedobj.data);
    // The copy was taken before the entry, so any further key the entry writes makes the two maps
    // differ.
    expected->set("labelname", Value(label));
    expected->set("saved", Value("saved"));
    w.enter(label);
    EXPECT_EQ(w.c->currentlabel, label);
    EXPECT_EQ(Value(std::make_shared<rt::ValueMap>(w.c->sharedobj.data)), Value(expected)) << label;
    EXPECT_FALSE(w.markShown());
    w.tap(*w.child("hint_btn"));
    EXPECT_TRUE(w.markShown()) << label;
    // Rooms 5, 7 and 8 leave their own label here when the hint is tapped; room 6 blinks its mark
    // and leaves the name empty.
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
  // One world serves all the views, so backFrame carries over: "zoom21" is entered with "main1"
  // left by "zoom45" and must replace it with "main2".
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
  // 6 + 5 + 6 + 14 + 1 views, as many as the scenes "zoom17" to "zoom48".
  EXPECT_EQ(seen, 32);
}

TEST(Level11AbsentScenes, TheEmptyCloseUpsChangeNothing) {
  Absent w;
  w.enter("zoom17");
  // Taken after "zoom17" is entered, so what that view itself writes is part of the baseline.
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
