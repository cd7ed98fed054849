// Level 15's rooms on its built art: what each shows by progress, the hint
// that blinks the marks of the spots still shown, and the rooms' copies of
// view clips, acted on directly where the spot in front of them takes the
// finger in play.
#include <gtest/gtest.h>

#include "levels/level15/Level15Fixture.h"

namespace qh::test {
namespace {

// Resumes a room with chosen progress fields, then reads which of its children show or works the
// clips drawn in it. The tests that visit several rooms pair each resume() with a leave() before
// the next, so a case starts from its own fields and strip. Where a spot lies over a clip,
// copyBehind() hides the spot first and the test then acts on the clip. Progress is read back
// through field(), the items gained through strip().
class Level15Rooms : public Level15 {
protected:
  // The room shown, and every one of `children` shown or not.
  std::string showing(const std::vector<std::string>& children) const {
    // Names are joined in the order of `children`, not of the display list, so an expected string
    // must follow the order of the list passed in. A child the scene lacks counts as not shown,
    // and an empty result means none of them shows.
    std::string out;
    for (const std::string& n : children)
      if (child(n) && child(n)->shown()) out += (out.empty() ? "" : " ") + n;
    return out;
  }
  // The copy of a view clip in the room, with the spot in front of it put aside.
  std::shared_ptr<rt::Clip> copyBehind(const std::string& spot, const std::string& name) {
    // The spot is dereferenced unchecked, so the room that draws it must be showing already. It
    // stays hidden for the rest of that visit.
    child(spot)->setShown(false);
    return clip(name);
  }
};

TEST_F(Level15Rooms, EachRoomHidesWhatIsDoneAndNothingElse) {
  struct Case {
    const char* what;
    const char* room;
    Fields fields;
    std::string shown;  // of the room's spots and drawings
  };
  // These are the names of all four rooms, main1's first six, then main2's four, main3's six and
  // main4's five. Each room is asked for the whole list, so a spot of another room turning up in
  // it fails the comparison too.
  const std::vector<std::string> all = {"obj1",  "obj2",  "zoom1",  "zoom2",  "zoom5",  "zoom14", "zoom3",  "zoom4",
                                        "zoom7", "zoom18", "zoom6", "zoom9", "zoom11", "zoom12", "zoom13", "zoom16",
                                        "zoom8", "zoom10", "zoom15", "zoom17", "zoom19"};
  // Rows come in pairs around a threshold. In main1, zoom2 stays with puzzle3 alone at 1 and goes
  // once puzzle4 is 1 as well, while zoom5 stays at puzzle5 = 1 and goes at 2. In main2 the same
  // puzzle3 and puzzle4 at 1 still leave zoom3 and zoom4 shown.
  const Case cases[] = {
      {"a new game", "main1", {}, "obj1 obj2 zoom1 zoom2 zoom5 zoom14"},
      {"item 1 taken", "main1", {{"puzzle1", 1}}, "obj2 zoom1 zoom2 zoom5 zoom14"},
      {"both buttons taken", "main1", {{"puzzle1", 1}, {"puzzle35", 1}}, "zoom2 zoom5 zoom14"},
      {"one lock of the chalkboard open", "main1", {{"puzzle3", 1}}, "obj1 obj2 zoom1 zoom2 zoom5 zoom14"},
      {"both locks of the chalkboard open", "main1", {{"puzzle3", 1}, {"puzzle4", 1}},
       "obj1 obj2 zoom1 zoom5 zoom14"},
      {"the vault open, the key taken", "main1",
       {{"puzzle5", 1}, {"puzzle62", 1}, {"puzzle52", 1}, {"puzzle36", 1}}, "obj1 obj2 zoom1 zoom2 zoom5 zoom14"},
      {"the vault emptied", "main1", {{"puzzle5", 2}, {"puzzle62", 1}, {"puzzle52", 1}, {"puzzle36", 1}},
       "obj1 obj2 zoom1 zoom2 zoom14"},
      {"the safe emptied", "main1", {{"puzzle14", 2}}, "obj1 obj2 zoom1 zoom2 zoom5"},
      {"a new game", "main2", {}, "zoom3 zoom4 zoom7 zoom18"},
      {"the locks open, their items lying", "main2", {{"puzzle3", 1}, {"puzzle4", 1}}, "zoom3 zoom4 zoom7 zoom18"},
      {"the locks emptied, the machine's lock open, the shelf emptied", "main2",
       {{"puzzle3", 2}, {"puzzle4", 2}, {"puzzle8", 1}, {"puzzle18", 2}}, ""},
      {"a new game", "main3", {}, "zoom6 zoom9 zoom11 zoom12 zoom13 zoom16"},
      {"everything done", "main3",
       {{"puzzle6", 2}, {"puzzle10", 1}, {"puzzle11", 2}, {"puzzle12", 2}, {"puzzle14", 1}, {"puzzle17", 1}}, ""},
      {"a new game", "main4", {}, "zoom8 zoom10 zoom15 zoom17 zoom19"},
      {"everything but the book done", "main4",
       {{"puzzle8", 2}, {"puzzle10", 2}, {"puzzle15", 2}, {"puzzle17", 2}}, "zoom19"},
  };
  for (const Case& k : cases) {
    resume(k.room, k.fields);
    EXPECT_EQ(showing(all), k.shown) << k.room << ", " << k.what;
    // The untouched main1 is also where the vault's copy is looked into: it must rest on frame 1
    // with its three inner pieces hidden.
    if (std::string(k.room) == "main1" && k.fields.empty()) {
      for (int s = 1; s <= 3; ++s) EXPECT_FALSE(inClip("zm5_mc", "i" + std::to_string(s))->shown()) << s;
      EXPECT_EQ(frameOf("zm5_mc"), 1);
    }
    leave();
  }
}

TEST_F(Level15Rooms, TheHintBlinksTheMarksOfTheSpotsStillShownForASecond) {
  // With both fields at 1 the room hides zoom1, so hzoom1 is the mark that must stay dark while
  // the other three light.
  resume("main1", {{"puzzle1", 1}, {"puzzle35", 1}});
  // What blinks is the "mc" inside the mark, not the mark itself, so the mark has to be a group
  // holding a child of that name.
  auto mark = [&](const char* m) { return std::dynamic_pointer_cast<rt::Group>(child(m))->childNamed("mc")->shown(); };
  tap(child("hint_btn"));
  EXPECT_FALSE(mark("hzoom1")) << "its spot is hidden";
  for (const char* m : {"hzoom2", "hzoom5", "hzoom14"}) EXPECT_TRUE(mark(m)) << m;
  h.step(1100);
  for (const char* m : {"hzoom2", "hzoom5", "hzoom14"}) EXPECT_FALSE(mark(m)) << m;
}

TEST_F(Level15Rooms, TheCopiesInRoomsTwoAndFourEachGiveTheirOwnItemOnce) {
  struct Case {
    const char* room;
    Fields fields;
    std::vector<std::tuple<const char*, const char*, const char*, int, const char*>> copies;  // spot, clip, obj, item, field
  };
  // Each progress field named in a copy starts at 1, open with the item still lying there, and has
  // to reach 2 when the item is taken.
  const Case cases[] = {
      {"main2", {{"puzzle2", 1}, {"puzzle3", 1}, {"puzzle4", 1}},
       {{"zoom3", "zm3_mc", "obj3", 3, "puzzle3"}, {"zoom4", "zm4_mc", "obj4", 4, "puzzle4"}}},
      {"main4", {{"puzzle8", 1}, {"puzzle10", 1}, {"puzzle15", 1}, {"puzzle17", 1}},
       {{"zoom8", "zm8_mc", "obj7", 7, "puzzle8"},
        {"zoom10", "zm10_mc", "obj8", 8, "puzzle10"},
        {"zoom15", "zm15_mc", "obj12", 12, "puzzle15"},
        {"zoom17", "zm17_mc", "obj13", 13, "puzzle17"}}},
  };
  for (const Case& k : cases) {
    resume(k.room, k.fields);
    h.step(50);
    // Filled as items are taken, so the comparison after the loop checks the strip's order as well
    // as its contents: 7, 8, 12, 13 for main4.
    std::vector<int> expected;
    for (const auto& [spot, name, obj, item, progress] : k.copies) {
      auto copy = copyBehind(spot, name);
      // A field at 1 must already put the copy on its last frame, with no opening to wait for. The
      // assertions stop the test before an absent item would be used.
      ASSERT_EQ(copy->frame().n, copy->frameCount()) << name;
      ASSERT_TRUE(armed(copy->childNamed(obj))) << name;
      take(copy->childNamed(obj));
      expected.push_back(item);
      EXPECT_EQ(field(progress), 2) << name;
      EXPECT_FALSE(copy->childNamed(obj)->shown()) << name;
    }
    EXPECT_EQ(strip(), expected) << k.room;
    leave();
  }
}

TEST_F(Level15Rooms, TheDrawersCopyOpensInTheRoomAndALocksCopyIgnoresItsDials) {
  resume("main4");
  auto drawer = copyBehind("zoom15", "zm15_mc");
  // The tap goes to the clip itself, with no view entered, and the field turns 1 at once; the
  // opening then gets a second to reach its last frame and release input.
  tap(drawer);
  EXPECT_EQ(field("puzzle15"), 1);
  h.step(1000);
  EXPECT_EQ(drawer->frame().n, drawer->frameCount());
  EXPECT_TRUE(armed(drawer->childNamed("obj12")));
  EXPECT_FALSE(locked());
  leave();

  resume("main1", {{"puzzle13", 1}});
  auto safe = copyBehind("zoom14", "zm14_mc");
  // Repeated taps on a dial of the copy must neither turn it from frame 1 nor make a click.
  for (int t = 0; t < 3; ++t) tap(safe->childNamed("q1"));
  EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(safe->childNamed("q1"))->frame().n, 1);
  EXPECT_EQ(audio->playsOf("click"), 0);
}

TEST_F(Level15Rooms, APressOnAPadBoxsCopyCountsAndTheRoomHasNoBarToShow) {
  resume("main3", {{"puzzlein3", 1}}, {10});
  auto box = copyBehind("zoom13", "zm13_mc");
  EXPECT_FALSE(child("loadMc1"));
  // A reference into the controller, so the count read after the presses is the live one.
  const puzzles::ButtonSequencePuzzle& seq = c->zm13_mc();
  for (int b : {1, 1, 2}) {
    pressAt(box->childNamed("q" + std::to_string(b)));
    h.step(150);
  }
  // The count stands one above the right presses made: it begins at 1, and 1, 1, 2 bring it to 4.
  EXPECT_EQ(seq.state.mccount, 4);
  // These six complete the order 1 1 2 2 2 1 2 2 1. The try must carry on from the three presses
  // above, as a restart would leave the box unsolved.
  for (int b : {2, 2, 1, 2, 2, 1}) {
    pressAt(box->childNamed("q" + std::to_string(b)));
    h.step(150);
  }
  EXPECT_EQ(field("puzzle13"), 1);
  h.step(1000);
  EXPECT_EQ(box->frame().n, box->frameCount());
  EXPECT_FALSE(locked());
  // The card leaves the strip at the next back tap, here from the poster.
  tap(child("zoom9"));
  tap(child("downbtn"));
  EXPECT_TRUE(strip().empty());
}

}  // namespace
}  // namespace qh::test
