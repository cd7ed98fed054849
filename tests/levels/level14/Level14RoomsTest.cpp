// Level 14's rooms on its built movie: which spots each room hides at which
// progress, the room hint, and the mini-views acted on directly.
#include <gtest/gtest.h>

#include <set>

#include "levels/level14/Level14Fixture.h"

namespace qh::test {
namespace {

// Checks which spots and props a room shows for a given progress, and how the small copies of the
// close views behave inside a room. A table drives the visibility test: each row is resumed as a
// saved game, and the names to look at come from the level's content table. The remaining tests
// use main4, where spots lie over the copies and must be hidden before a copy can be tapped.
struct RoomCase {
  const char* what;
  std::string room;
  Fields fields;
  std::set<std::string> hidden;  // the room's spots and props hidden; every other one shown
};

// A spot goes when nothing is left to do there, which is not always when its item is used. The
// crate stays after item 5 and goes once item 6 is taken; the chest needs both puzzle14 at 2 and
// puzzle35 at 1, so either one alone hides nothing.
const RoomCase kRooms[] = {
    {"a new game", "main1", {}, {}},
    {"a new game", "main2", {}, {}},
    {"a new game", "main3", {}, {}},
    {"a new game", "main4", {}, {}},
    {"the zoom2 lock open", "main1", {{"puzzle1", 1}, {"puzzle2", 1}}, {"zoom1"}},
    {"the zoom16 lock open", "main2", {{"puzzle22", 1}, {"puzzle16", 1}}, {"zoom22"}},
    {"item 17 used", "main2", {{"i17_hit", 1}}, {"zoom22"}},
    {"item 5 used on the crate", "main1", {{"i5_hit", 1}}, {}},
    {"item 6 taken from the crate", "main1", {{"i5_hit", 1}, {"puzzle7", 1}}, {"zoom7"}},
    {"item 6 used on the socket", "main1", {{"i5_hit", 1}, {"puzzle7", 1}, {"i6_hit", 1}}, {"zoom7", "zoom8"}},
    {"item 9 used on the cabinet", "main3", {{"i9_hit", 1}}, {}},
    {"the zoom13 lock open", "main3", {{"i9_hit", 1}, {"puzzle13", 1}}, {"zoom12"}},
    {"the chest's item 11 taken", "main4", {{"puzzlein2", 1}, {"puzzle14", 2}}, {}},
    {"the chest's item 12 taken", "main4", {{"puzzlein2", 1}, {"puzzle14", 1}, {"puzzle35", 1}}, {}},
    {"both rewards of the chest taken", "main4", {{"puzzlein2", 1}, {"puzzle14", 2}, {"puzzle35", 1}}, {"zoom14"}},
    {"the free items taken", "main4", {{"puzzle3", 1}, {"puzzle9", 1}}, {"zoom3", "obj2", "zoom9", "obj7"}},
    {"the zoom19 lock open", "main4", {{"puzzle18", 1}, {"puzzle19", 1}}, {"zoom18"}},
};

class Level14Rooms : public Level14 {};

TEST_F(Level14Rooms, EachRoomHidesWhatIsDoneAtItsOwnMoment) {
  for (const RoomCase& k : kRooms) {
    SCOPED_TRACE(std::string(k.what) + " in " + k.room);
    resume(k.room, k.fields);
    ASSERT_EQ(label(), k.room);
    // Taking the names from the content table means that a spot or prop which a row does not list
    // as hidden is checked to be shown, so a new one is covered without editing the test.
    const RoomContent* room = zova14::tables().setup.content->room(k.room);
    std::vector<std::string_view> names(room->spots.begin(), room->spots.end());
    names.insert(names.end(), room->props.begin(), room->props.end());
    for (std::string_view n : names) {
      rt::NodePtr node = child(std::string(n));
      ASSERT_TRUE(node) << n;
      EXPECT_EQ(node->shown(), !k.hidden.contains(std::string(n))) << n;
    }
    leave();
  }
}

TEST_F(Level14Rooms, TheHintBlinksTheMarksOfTheVisibleSpotsOnly) {
  resume("main4", {{"puzzlein2", 1}, {"puzzle14", 2}, {"puzzle35", 1}});
  // The mark is a child of a clip named after the spot with an h in front: for zoom14 it is mc
  // inside hzoom14.
  auto mark = [&](const char* spot) { return inClip(std::string("h") + spot, "mc"); };
  tap(child("hint_btn"));
  h.tick();
  EXPECT_FALSE(mark("zoom14")->shown());
  for (const char* spot : {"zoom3", "zoom9", "zoom10", "zoom17", "zoom18"}) EXPECT_TRUE(mark(spot)->shown()) << spot;
  // After 1100 ms the blink is over and the marks are hidden again.
  h.step(1100);
  for (const char* spot : {"zoom3", "zoom10"}) EXPECT_FALSE(mark(spot)->shown()) << spot;
}

// Under its spot, a copy is reached only once the spot is out of the way.
TEST_F(Level14Rooms, ThreeCopiesOfferingRewardsAtOnceEachGiveTheirOwnItemOnce) {
  // Each field puts one copy at the stage where its reward lies ready: the panel complete, the
  // chest open, the lock open.
  resume("main4", {{"puzzle10", 1}, {"puzzlein2", 1}, {"puzzle14", 1}, {"i12_hit", 1}, {"puzzle17", 1}});
  for (const char* spot : {"zoom10", "zoom14", "zoom17"}) child(spot)->setShown(false);
  struct Reward {
    const char* clip;
    const char* obj;
    int item;
    const char* field;
    int taken;
  };
  // The chest comes first and last, so its second reward must survive the taking of the other two.
  // Its rewards use different fields: item 12 sets puzzle35 to 1, item 11 raises puzzle14 to 2.
  // The strip grows in the order taken, ending as 12, 8, 15, 11.
  const Reward rewards[] = {{"zm14_mc", "obj12", 12, "puzzle35", 1},
                            {"zm10_mc", "obj8", 8, "puzzle10", 2},
                            {"zm17_mc", "obj15", 15, "puzzle17", 2},
                            {"zm14_mc", "obj11", 11, "puzzle14", 2}};
  std::vector<int> expected;
  for (const Reward& r : rewards) {
    SCOPED_TRACE(r.obj);
    rt::NodePtr obj = inClip(r.clip, r.obj);
    ASSERT_TRUE(armed(obj));
    take(obj);
    expected.push_back(r.item);
    EXPECT_EQ(strip(), expected);
    EXPECT_EQ(field(r.field), r.taken);
    EXPECT_FALSE(obj->shown());
  }
  // A second round of taps on the rewards already taken must add nothing to the strip.
  for (const Reward& r : rewards) {
    tap(inClip(r.clip, r.obj));
    h.step(900);
  }
  EXPECT_EQ(strip(), expected);
}

TEST_F(Level14Rooms, ALocksCopyIgnoresDialTaps) {
  // i12_hit is the prerequisite of this lock, so a missing prerequisite cannot be the reason that
  // the dial stays on frame 1.
  resume("main4", {{"i12_hit", 1}});
  child("zoom17")->setShown(false);
  rt::NodePtr dial = inClip("zm17_mc", "q1");
  tap(dial);
  h.tick();
  EXPECT_EQ(std::static_pointer_cast<rt::Clip>(dial)->frame().n, 1);
}

}  // namespace
}  // namespace qh::test
