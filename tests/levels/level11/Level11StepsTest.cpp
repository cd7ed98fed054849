// Level 11's steps on its built art: every value of every step's progress
// shows the same state whichever way the scene is reached (its own entry,
// the room that shows its spot or mini-view, a Continue).
#include <gtest/gtest.h>

#include "levels/level11/Level11Fixture.h"

namespace qh::test {
namespace {

constexpr int kLast = 99;  // the clip's last frame, whatever its count

// What a scene shows of one step.
struct Seen {
  explicit Seen(int f = 0, std::string r = "", int b = 0, std::string s = "", int hi = -1)
      : frame(f), reward(std::move(r)), bar(b), slots(std::move(s)), hint(hi) {}
  int frame;           // the step's clip's frame (kLast for its last); 0: no clip
  std::string reward;  // "armed", "shown", "hidden", or "" where it is not on the frame
  int bar;             // lock1's (or loadMc1's) frame; 0 where there is none
  std::string slots;   // the clip's children shown among those the step names
  int hint;            // the view's hint button: 1 shown, 0 hidden; -1 none
  int spot = -1;       // the room's spot: 1 shown, 0 hidden; -1 not in a room
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << "{frame " << s.frame << ", reward '" << s.reward << "', bar " << s.bar << ", slots '" << s.slots
           << "', hint " << s.hint << ", spot " << s.spot << "}";
}

struct Step {
  const char* what;
  std::string scene, room;  // room: where its spot or mini-view stands; "" for a close-up
  std::string clip;         // the step's clip; "" for a free item or a clue
  std::string reward;       // the reward object, in the clip (or on the scene for a free item)
  std::vector<std::string> slots;
  std::string spot;
  Fields fields;
  std::vector<int> strip;   // a close-up is opened by pressing the first of these
  Seen view;                // as the scene itself (and Continue) shows it
  int roomSpot = -1;        // the spot's visibility in the room
};

class Level11Steps : public Level11 {
protected:
  Seen look(const Step& k, bool inRoom) {
    Seen s;
    std::shared_ptr<rt::Clip> stepClip = k.clip.empty() ? nullptr : clip(k.clip);
    if (stepClip)
      s.frame = stepClip->frameCount() > 1 && stepClip->frame().n == stepClip->frameCount() ? kLast : stepClip->frame().n;
    rt::NodePtr reward = k.reward.empty()       ? nullptr
                         : stepClip             ? stepClip->childNamed(k.reward)
                                                : child(k.reward);
    if (reward) s.reward = armed(reward) && !inRoom ? "armed" : reward->shown() ? "shown" : "hidden";
    for (const std::string& n : k.slots)
      if (rt::NodePtr slot = stepClip ? stepClip->childNamed(n) : nullptr; slot && slot->shown())
        s.slots += (s.slots.empty() ? "" : " ") + n;
    if (inRoom) {
      if (rt::NodePtr spot = child(k.spot)) s.spot = spot->shown();
      return s;
    }
    for (const char* bar : {"lock1", "loadMc1"})
      if (auto b = clip(bar)) s.bar = b->frame().n == b->frameCount() && std::string(bar) == "loadMc1" ? kLast : b->frame().n;
    if (auto hint = child("hint_btn"); hint && k.scene.find("zoom") != std::string::npos) s.hint = hint->shown();
    return s;
  }
  // The scene (or, for a close-up, the press of its item) after play set the fields.
  void enter(const Step& k, const std::string& where) {
    play();
    for (int item : k.strip) give(item);
    set(k.fields);
    if (k.scene.starts_with("iner")) {
      go(k.room.empty() ? "main1" : k.room);
      pressItem(k.strip.front());
    } else {
      if (label() == where) go("main2");  // a go-to to the frame shown does nothing
      go(where);
    }
  }
};

// Fields of the locks, free items and the others, as each step's chain has them.
const Step kSteps[] = {
    // free items: 0 lying, 1 taken
    {"item 1 lying", "zoom1", "main1", "", "obj1", {}, "zoom1", {}, {}, Seen(0, "armed"), 1},
    {"item 1 taken", "zoom1", "main1", "", "obj1", {}, "zoom1", {{"puzzle1", 1}}, {}, Seen(0, "hidden"), 0},
    {"item 2 taken", "zoom2", "main2", "", "obj2", {}, "zoom2", {{"puzzle2", 1}}, {}, Seen(0, "hidden"), 0},
    {"item 3 lying", "zoom3", "main3", "", "obj3", {}, "zoom3", {}, {}, Seen(0, "armed"), 1},
    {"item 4 taken", "zoom4", "main4", "", "obj4", {}, "zoom4", {{"puzzle4", 1}}, {}, Seen(0, "hidden"), 0},
    {"item 7 lying", "zoom7", "main3", "", "obj7", {}, "zoom7", {}, {}, Seen(0, "armed"), 1},
    {"item 11 taken", "zoom12", "main3", "", "obj11", {}, "zoom12", {{"puzzle12", 1}}, {}, Seen(0, "hidden"), 0},
    {"item 14 lying", "zoom15", "main2", "", "obj14", {}, "zoom15", {}, {}, Seen(0, "armed"), 1},
    {"item 14 taken", "zoom15", "main2", "", "obj14", {}, "zoom15", {{"puzzle15", 1}}, {}, Seen(0, "hidden"), 0},
    // dial locks: 0 closed (hint by the clue), 1 open with the reward, 2 reward taken
    {"zoom8 before its clue", "zoom8", "main1", "zm8_mc", "obj8", {}, "zoom8", {}, {}, Seen(1, "", 1, "", 0), 1},
    {"zoom8 after its clue", "zoom8", "main1", "zm8_mc", "obj8", {}, "zoom8", {{"puzzlein2", 1}}, {}, Seen(1, "", 1, "", 1), 1},
    {"zoom8 open", "zoom8", "main1", "zm8_mc", "obj8", {}, "zoom8", {{"puzzlein2", 1}, {"puzzle8", 1}}, {},
     Seen(kLast, "armed", 2, "", 0), 1},
    {"zoom8 taken", "zoom8", "main1", "zm8_mc", "obj8", {}, "zoom8", {{"puzzlein2", 1}, {"puzzle8", 2}}, {},
     Seen(kLast, "hidden", 2, "", 0), 0},
    {"zoom10 after its clue", "zoom10", "main3", "zm10_mc", "obj9", {}, "zoom10", {{"puzzle9", 1}}, {}, Seen(1, "", 1, "", 1), 1},
    {"zoom10 open", "zoom10", "main3", "zm10_mc", "obj9", {}, "zoom10", {{"puzzle9", 1}, {"puzzle10", 1}}, {},
     Seen(kLast, "armed", 2, "", 0), 1},
    {"zoom11 taken", "zoom11", "main1", "zm11_mc", "obj10", {}, "zoom11", {{"puzzlein4", 1}, {"puzzle11", 2}}, {},
     Seen(kLast, "hidden", 2, "", 0), 0},
    {"zoom14 before its clue", "zoom14", "main2", "zm14_mc", "obj13", {}, "zoom14", {}, {}, Seen(1, "", 1, "", 0), 1},
    {"zoom14 open", "zoom14", "main2", "zm14_mc", "obj13", {}, "zoom14", {{"puzzlein4", 1}, {"puzzle14", 1}}, {},
     Seen(kLast, "armed", 2, "", 0), 1},
    // the panel: its slots by the hit flags, full, reward taken
    {"panel empty", "zoom5", "main4", "zm5_mc", "obj5", {"i1", "i2", "i3", "i4"}, "zoom5", {}, {}, Seen(1), 1},
    {"panel with 1 and 3", "zoom5", "main4", "zm5_mc", "obj5", {"i1", "i2", "i3", "i4"}, "zoom5",
     {{"i1_hit", 1}, {"i3_hit", 1}}, {}, Seen(1, "", 0, "i1 i3"), 1},
    {"panel full", "zoom5", "main4", "zm5_mc", "obj5", {}, "zoom5",
     {{"i1_hit", 1}, {"i2_hit", 1}, {"i3_hit", 1}, {"i4_hit", 1}, {"puzzle5", 1}}, {}, Seen(kLast, "armed"), 1},
    {"panel's crowbar taken", "zoom5", "main4", "zm5_mc", "obj5", {}, "zoom5",
     {{"i1_hit", 1}, {"i2_hit", 1}, {"i3_hit", 1}, {"i4_hit", 1}, {"puzzle5", 2}}, {}, Seen(kLast, "hidden"), 0},
    // the door: closed, open with item 6, item 6 taken
    {"door closed", "zoom6", "main4", "zm6_mc", "obj6", {}, "zoom6", {}, {}, Seen(1), 1},
    {"door open", "zoom6", "main4", "zm6_mc", "obj6", {}, "zoom6", {{"puzzle61", 1}, {"puzzle51", 1}}, {},
     Seen(kLast, "armed"), 1},
    {"door's item taken", "zoom6", "main4", "zm6_mc", "obj6", {}, "zoom6",
     {{"puzzle61", 1}, {"puzzle51", 1}, {"puzzle6", 1}}, {}, Seen(kLast, "hidden"), 0},
    // the box: waiting, item 11 in with item 12, item 12 taken
    {"box waiting", "zoom13", "main4", "zm13_mc", "obj12", {}, "zoom13", {}, {}, Seen(1), 1},
    {"box open", "zoom13", "main4", "zm13_mc", "obj12", {}, "zoom13", {{"i11_hit", 1}}, {}, Seen(kLast, "armed"), 1},
    {"box's item taken", "zoom13", "main4", "zm13_mc", "obj12", {}, "zoom13", {{"i11_hit", 1}, {"puzzle13", 1}}, {},
     Seen(kLast, "hidden"), 0},
    // the sequence: unarmed, armed (its hint shown)
    {"sequence before the book", "zoom16", "main3", "zm16_mc", "", {}, "zoom16", {}, {}, Seen(1, "", 1, "", 0), 1},
    {"sequence after the book", "zoom16", "main3", "zm16_mc", "", {}, "zoom16", {{"i14_hit", 1}}, {},
     Seen(1, "", 1, "", 1), 1},
    // the clue view: seen or not, its spot goes with the lock it serves
    {"poster", "zoom9", "main2", "", "", {}, "zoom9", {}, {}, Seen(), 1},
    {"poster's lock open", "zoom9", "main2", "", "", {}, "zoom9", {{"puzzle10", 1}}, {}, Seen(), 0},
    // close-ups, opened from their item in the strip
    {"crowbar folded", "iner1", "main4", "in1_mc", "", {}, "", {}, {5}, Seen(1), -1},
    {"crowbar ready", "iner1", "main4", "in1_mc", "", {}, "", {{"puzzlein1", 1}}, {5}, Seen(kLast), -1},
    {"tag folded", "iner4", "main1", "in4_mc", "", {}, "", {}, {9}, Seen(1), -1},
    {"tag open", "iner4", "main1", "in4_mc", "", {}, "", {{"puzzlein4", 1}}, {9}, Seen(kLast), -1},
    {"book's place empty", "iner5", "main3", "in5_mc", "", {}, "", {}, {13}, Seen(1), -1},
    {"book laid in", "iner5", "main3", "in5_mc", "", {}, "", {{"i14_hit", 1}}, {13}, Seen(kLast), -1},
    {"no piece found", "iner3", "main2", "in3_mc", "", {"i1", "i2", "i3", "i4"}, "", {}, {6}, Seen(1), -1},
    {"pieces 6 and 12 found", "iner3", "main2", "in3_mc", "", {"i1", "i2", "i3", "i4"}, "",
     {{"puzzle6", 1}, {"puzzle13", 1}, {"puzzle8", 1}, {"puzzle11", 1}}, {6, 12}, Seen(1, "", 0, "i1 i4"), -1},
    {"all four found", "iner3", "main2", "in3_mc", "", {"i1", "i2", "i3", "i4"}, "",
     {{"puzzle6", 1}, {"puzzle8", 2}, {"puzzle11", 2}, {"puzzle13", 1}}, {6, 8, 10, 12}, Seen(1, "", 0, "i1 i2 i3 i4"), -1},
};

TEST_F(Level11Steps, EveryStepShowsTheSameStateInItsSceneItsRoomAndAfterContinue) {
  for (const Step& k : kSteps) {
    enter(k, k.scene);
    h.step(50);
    const Seen inScene = look(k, false);
    EXPECT_EQ(inScene, k.view) << k.what << ": its scene";
    leave();

    if (!k.spot.empty()) {
      enter(k, k.room);
      h.step(50);
      const Seen inRoom = look(k, true);
      Seen expected(k.view.frame, k.view.reward == "armed" ? "shown" : k.view.reward, 0, k.view.slots);
      expected.spot = k.roomSpot;
      // A room shows a mini-view's copy only where the step has a clip.
      if (!k.clip.empty() && !clip(k.clip)) ADD_FAILURE() << k.what << ": no mini-view in " << k.room;
      if (k.clip.empty() && k.reward.empty()) expected.reward = "";
      if (k.clip.empty()) expected.frame = 0;
      EXPECT_EQ(inRoom, expected) << k.what << ": its room";
      leave();
    }

    const bool closeUp = k.scene.starts_with("iner");
    resume(closeUp ? k.room : k.scene, k.fields, k.strip);
    if (closeUp) pressItem(k.strip.front());
    h.step(50);
    EXPECT_EQ(look(k, false), k.view) << k.what << ": after Continue";
    leave();
  }
}

}  // namespace
}  // namespace qh::test
