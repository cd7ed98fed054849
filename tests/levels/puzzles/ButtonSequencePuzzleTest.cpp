// The button-sequence puzzle: tries in both variants, arming by the
// prerequisite, the pulse timing, the solved animation and its endings.
#include <gtest/gtest.h>

#include "levels/puzzles/ButtonSequencePuzzle.h"
#include "levels/puzzles/PuzzleFixture.h"

namespace qh {
namespace {

using namespace puzzles;
using test::PuzzleWorld;

// The sequence clip has this many frames and carries its reward child on the last one alone, so a
// clip found on this frame has finished the solved animation.
constexpr int kClipFrames = 4;

struct SequenceWorld : PuzzleWorld {
  ButtonSequenceSetup setup;
  std::string view;
  ButtonSequencePuzzle puzzle;

  // Members initialise in declaration order, so setup and view must stay declared above puzzle:
  // makeLevel(), called for puzzle's first argument, reads both. The view's name is cut from the
  // clip's: in "zm13_mc" the underscore is at index 4, substr(2, 2) gives "13" and the view
  // becomes "zoom13".
  SequenceWorld(const ButtonSequenceSetup& s, bool prerequisiteSet = true)
      : setup(s), view("zoom" + std::string(s.clip.substr(2, s.clip.find('_') - 2))), puzzle(makeLevel(), s) {
    // The prerequisite is stored before enter(), because the buttons are armed on entry; a value
    // stored later counts from the next entry.
    if (prerequisiteSet) c->storeField(setup.prerequisite, rt::Value(1));
    enter();
  }
  LevelController& makeLevel() {
    std::vector<rt::PlacementDesc> buttons;
    for (int i = 1; i <= setup.buttons; ++i)
      buttons.push_back(at("Btn", "q" + std::to_string(i), 1, kClipFrames, 50.0 * i, 0));
    buttons.push_back(at("Btn", "obj" + std::to_string(setup.rewardItem), kClipFrames, kClipFrames, 0, 100));
    clip("Btn", 2);
    clip("Seq", kClipFrames, buttons);
    // Two frames for each entry of the order: n right presses in a row leave the clip on frame 2n,
    // and a restart puts it back on frame 1.
    clip("Load", 2 * static_cast<int>(setup.order.size()));
    movie.lib->clip("Lang", 2, {{"english", 1}, {"french", 2}}).timeline.resting = true;
    clip("Hint", 2, {at("Lang", "lang_mc", 1, 2, 0, 0), at("Btn", "clsbtn", 1, 2, 0, 50)});
    host({"blank", "main1", view, "cong"},
         {at("Seq", std::string(setup.clip), 3, 3, 0, 200), at("Load", "loadMc1", 3, 3, 0, 400),
          at("Hint", "hint_btn", 3, 3, 900, 400)});
    return *c;
  }
  void enter() {
    go(view);
    puzzle.enterView();
    movie.h.tick();
  }
  std::shared_ptr<rt::Clip> seq() const { return art->childAs<rt::Clip>(std::string(setup.clip)); }
  std::shared_ptr<rt::Clip> button(int i) const { return seq()->childAs<rt::Clip>("q" + std::to_string(i)); }
  int load() const { return art->childAs<rt::Clip>("loadMc1")->frame().n; }
  void presses(const std::vector<int>& order) {
    for (int b : order) press(*button(b));
  }
  std::vector<int> lit() const {
    std::vector<int> out;
    for (int i = 1; i <= setup.buttons; ++i)
      if (button(i)->frame().n == 2) out.push_back(i);
    return out;
  }
};

TEST(ButtonSequencePuzzle, PressesAdvanceOrRestartTheTry) {
  struct Case {
    const char* what;
    const ButtonSequenceSetup* setup;
    std::vector<int> presses;
    int count;  // the entry expected next
    int load;   // loadMc1's frame
    std::vector<int> lit;
  };
  const Case cases[] = {
      {"a wrong press restarts and does not count", &kLevel12Zoom13, {1, 2, 1}, 1, 1, {1, 2}},
      {"after a restart the first entry is right", &kLevel12Zoom13, {1, 2, 1, 1}, 2, 2, {1, 2}},
      {"six right presses", &kLevel12Zoom13, {1, 2, 3, 4, 5}, 6, 10, {1, 2, 3, 4, 5}},
      {"the same button twice in a row", &kLevel11Zoom16, {1, 2, 3, 3}, 5, 8, {1, 2, 3}},
      {"a decoy restarts", &kLevel11Zoom16, {1, 2, 4}, 1, 1, {1, 2, 4}},
      {"lit pads stay lit", &kLevel12Zoom15, {1, 2, 3}, 4, 6, {1, 2, 3}},
      {"a lit pad pressed again puts all out", &kLevel12Zoom15, {1, 2, 3, 2}, 1, 1, {}},
      {"a lit-pad decoy puts all out", &kLevel12Zoom15, {1, 2, 15}, 1, 1, {}},
  };
  for (const Case& k : cases) {
    // A new world for each row keeps the count, the load clip and the lit pads of one row out of
    // the next. In the row {1, 2, 1, 1} the third press is wrong and is spent on the restart; the
    // fourth is then the first right one, so entry 2 comes next and the load clip is on frame 2.
    SequenceWorld w(*k.setup);
    w.presses(k.presses);
    EXPECT_EQ(w.puzzle.state.mccount, k.count) << k.what;
    EXPECT_EQ(w.load(), k.load) << k.what;
    EXPECT_EQ(w.puzzle.state.mcnum, k.presses.back()) << k.what;
    EXPECT_EQ(w.lit(), k.lit) << k.what;
    EXPECT_EQ(w.audio.playsOf("click"), static_cast<int>(k.presses.size())) << k.what;
  }
}

TEST(ButtonSequencePuzzle, PulsesEndOneHundredMillisecondsAfterTheirOwnPress) {
  SequenceWorld w(kLevel12Zoom13);
  // Button 1 is pressed at 0 ms and button 2 at 60 ms. At 110 ms the first pulse is over and the
  // second is 50 ms old; at 170 ms that one has ended too.
  w.press(*w.button(1));
  w.wait(60);
  w.press(*w.button(2));
  EXPECT_EQ(w.lit(), (std::vector<int>{1, 2}));
  w.wait(50);
  EXPECT_EQ(w.lit(), (std::vector<int>{2}));
  w.wait(60);
  EXPECT_EQ(w.lit(), (std::vector<int>{}));
}

TEST(ButtonSequencePuzzle, ButtonsWaitForThePrerequisite) {
  SequenceWorld w(kLevel12Zoom13, false);
  w.presses({1, 2});
  EXPECT_EQ(w.audio.playsOf("click"), 0);
  EXPECT_EQ(w.lit(), (std::vector<int>{}));
  EXPECT_EQ(w.puzzle.state.mccount, 1);
  EXPECT_FALSE(w.art->childNamed("hint_btn")->shown());

  w.c->storeField("puzzlein3", rt::Value(1));
  w.go("main1");
  w.enter();
  w.presses({1, 2});
  EXPECT_EQ(w.puzzle.state.mccount, 3);
  EXPECT_TRUE(w.art->childNamed("hint_btn")->shown());
}

TEST(ButtonSequencePuzzle, TheLastPressLocksThenPlaysAndArmsTheReward) {
  SequenceWorld w(kLevel12Zoom13);
  w.presses({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(w.load(), 12);
  EXPECT_EQ(w.c->puzzle[13], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle13"), rt::Value(1));
  EXPECT_TRUE(w.locked());
  // 250 ms after the last press the clip is still on frame 1, though progress is already stored;
  // 400 ms later it has played out and input is back.
  w.wait(250);
  EXPECT_EQ(w.seq()->frame().n, 1);
  w.wait(400);
  EXPECT_EQ(w.seq()->frame().n, kClipFrames);
  EXPECT_FALSE(w.locked());
  EXPECT_FALSE(w.art->childNamed("hint_btn")->shown());
  auto reward = w.seq()->childNamed("obj10");
  EXPECT_EQ(w.c->pickup[1].Object_Mc.lock(), reward);
  EXPECT_EQ(w.c->pickup[1].Object_vstr, "puzzle13");
  EXPECT_EQ(w.c->pickup[1].Object_curfrm1, 1);

  // Entering again: the last frame at once, the buttons dead.
  w.go("main1");
  w.enter();
  EXPECT_EQ(w.seq()->frame().n, kClipFrames);
  EXPECT_EQ(w.load(), 12);
  w.c->storeField("puzzle13", rt::Value(2));
  w.go("main1");
  w.enter();
  EXPECT_FALSE(w.seq()->childNamed("obj10")->shown());
}

TEST(ButtonSequencePuzzle, TheLevelEndGoesToCongAfterItsDelay) {
  SequenceWorld w(kLevel11Zoom16);
  // This order has four entries and ends with button 3 twice, so the repeated press is the solving
  // one. The view is still there after 2700 ms and has given way to "cong" by 3300 ms.
  w.presses({1, 2, 3, 3});
  w.wait(700);
  EXPECT_EQ(w.seq()->frame().n, kClipFrames);
  EXPECT_TRUE(w.locked());
  w.wait(2000);
  EXPECT_EQ(w.label(), "zoom16");
  w.wait(600);
  EXPECT_EQ(w.label(), "cong");
  EXPECT_FALSE(w.locked());
}

TEST(ButtonSequencePuzzle, DelayedStepsOfALeftViewDoNothing) {
  SequenceWorld w(kLevel12Zoom13);
  w.presses({1, 2, 3, 4, 5, 6});
  // The pointer keeps the old view's clip readable after the art has moved on.
  auto left = w.seq();
  w.go("main1");
  w.wait(400);
  EXPECT_EQ(left->frame().n, 1);
}

}  // namespace
}  // namespace qh
