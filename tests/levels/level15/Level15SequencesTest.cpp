// Level 15's two pad sequences on its built art: the two flashing pads of
// "zoom13" and the sixteen lit pads of "zoom17", their wrong presses, their
// clue, the progress bar and the solve.
#include <gtest/gtest.h>

#include "levels/level15/Level15Fixture.h"

namespace qh::test {
namespace {

class Level15Sequences : public Level15 {
protected:
  rt::NodePtr pad(const std::string& clipName, int b) const { return inClip(clipName, "q" + std::to_string(b)); }
  int padFrame(const std::string& clipName, int b) const {
    return std::dynamic_pointer_cast<rt::Clip>(pad(clipName, b))->frame().n;
  }
  // Presses pads and returns the bar's frame after each, every press 150 ms apart.
  std::vector<int> press(const std::string& clipName, const std::vector<int>& pads) {
    std::vector<int> bar;
    for (int b : pads) {
      pressAt(pad(clipName, b));
      bar.push_back(frameOf("loadMc1"));
      h.step(150);
    }
    return bar;
  }
};

TEST_F(Level15Sequences, AWrongPressStartsTheTryOverAndIsNotItsFirstPress) {
  resume("zoom13", {{"puzzlein3", 1}}, {10});
  // The third entry is 2: a third 1 is wrong, and the 1 after it is the new try's first.
  EXPECT_EQ(press("zm13_mc", {1, 1, 1, 1}), (std::vector<int>{2, 4, 1, 2}));
  EXPECT_EQ(audio->playsOf("click"), 4);
}

TEST_F(Level15Sequences, EachFlashingPadGoesOutHundredMillisecondsAfterItsOwnPress) {
  resume("zoom13", {{"puzzlein3", 1}}, {10});
  pressAt(pad("zm13_mc", 1));
  h.step(60);
  pressAt(pad("zm13_mc", 2));
  EXPECT_EQ(std::make_pair(padFrame("zm13_mc", 1), padFrame("zm13_mc", 2)), std::make_pair(2, 2));
  h.step(50);
  EXPECT_EQ(std::make_pair(padFrame("zm13_mc", 1), padFrame("zm13_mc", 2)), std::make_pair(1, 2));
  h.step(60);
  EXPECT_EQ(padFrame("zm13_mc", 2), 1);
}

TEST_F(Level15Sequences, ALitPadPressedAgainPutsEveryPadOutAndPadsEightToSixteenAreNeverRight) {
  resume("zoom17", {{"puzzle16", 1}});
  EXPECT_EQ(press("zm17_mc", {1, 2, 1}), (std::vector<int>{2, 4, 1}));
  for (int b = 1; b <= 16; ++b) EXPECT_EQ(padFrame("zm17_mc", b), 1) << b;
  for (int b = 8; b <= 16; ++b) {
    EXPECT_EQ(press("zm17_mc", {b}), (std::vector<int>{1})) << b;
    EXPECT_EQ(padFrame("zm17_mc", b), 1) << b;
  }
}

TEST_F(Level15Sequences, BeforeTheClueThePadsTakeTheFingerButNoPressAndNoHintShows) {
  struct Case {
    const char* view;
    const char* clip;
  };
  for (const Case& k : {Case{"zoom13", "zm13_mc"}, Case{"zoom17", "zm17_mc"}}) {
    resume(k.view);
    EXPECT_FALSE(child("hint_btn")->shown()) << k.view;
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::Interactive>(pad(k.clip, 1))->buttonMode()) << k.view;
    EXPECT_EQ(press(k.clip, {1}), (std::vector<int>{1})) << k.view;
    EXPECT_EQ(padFrame(k.clip, 1), 1) << k.view;
    EXPECT_EQ(audio->playsOf("click"), 0) << k.view;
    leave();
  }
}

TEST_F(Level15Sequences, TheBarShowsTwiceTheRightPressesTheSolvePlaysLaterAndEveryEntryStartsAgain) {
  resume("zoom17", {{"puzzle16", 1}});
  EXPECT_EQ(press("zm17_mc", {1, 2, 3, 4, 5, 6}), (std::vector<int>{2, 4, 6, 8, 10, 12}));
  tap(child("downbtn"));
  tap(child("zoom17"));
  h.tick();
  EXPECT_EQ(frameOf("loadMc1"), 1);
  for (int b = 1; b <= 7; ++b) EXPECT_EQ(padFrame("zm17_mc", b), 1) << b;
  EXPECT_EQ(press("zm17_mc", {1, 2, 3, 4, 5, 6}).back(), 12);
  pressAt(pad("zm17_mc", 7));
  EXPECT_EQ(frameOf("loadMc1"), 14);
  EXPECT_EQ(field("puzzle17"), 1);
  EXPECT_TRUE(locked());
  h.step(290);
  EXPECT_EQ(frameOf("zm17_mc"), 1);
  h.step(20);
  EXPECT_GT(frameOf("zm17_mc"), 1) << "the board plays 300 ms after the last press";
  h.step(1000);
  EXPECT_FALSE(locked());
  take(inClip("zm17_mc", "obj13"));
  EXPECT_EQ(field("puzzle17"), 2);
  EXPECT_EQ(strip(), (std::vector<int>{13}));
}

}  // namespace
}  // namespace qh::test
