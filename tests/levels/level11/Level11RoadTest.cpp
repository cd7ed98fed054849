// The road of level 11 on its built art: the edge cases of its door, its
// last lock, its closing sequence, the close-up items that leave together,
// and a level end saved before "cong".
#include <gtest/gtest.h>

#include "levels/level11/Level11Fixture.h"

namespace qh::test {
namespace {

class Level11Road : public Level11 {
protected:
  // Releasing far outside the button shows that the press alone counts. The 120 ms step then
  // passes before the next press.
  void pressButton(int b) {
    rt::PointerInput::press(h.stage(), centre(*inClip("zm16_mc", "q" + std::to_string(b))));
    rt::PointerInput::release(h.stage(), {-50, -50});
    h.step(120);
  }
  int load() { return clip("loadMc1")->frame().n; }
};

// The crowbar is in the strip but puzzlein1 is unset, so a full second brings no jump.
TEST_F(Level11Road, TheDoorBeforeTheCrowbarIsOpenedStaysClosedAndNeverJumps) {
  resume("main4", {{"puzzle5", 2}}, {5});
  go("zoom6");
  h.step(1000);
  EXPECT_EQ(label(), "zoom6");
  EXPECT_EQ(clip("zm6_mc")->frame().n, 1);
  EXPECT_FALSE(locked());
  // With the crowbar opened the same entry leads to the puzzle.
  set({{"puzzlein1", 1}});
  // The view has to be left and entered again, as its entry is what checks the field.
  go("main4");
  go("zoom6");
  h.step(150);
  EXPECT_EQ(label(), "zoom61");
}

// The field turns 1 at the right answer, while input stays locked until the opening has played.
// Neither strip changes the outcome.
TEST_F(Level11Road, TheLastLockOpensOnceTheTagIsOpenedWithOrWithoutThePieces) {
  for (bool pieces : {false, true}) {
    resume("zoom14", {{"puzzlein4", 1}}, pieces ? std::vector<int>{6, 8, 10, 12} : std::vector<int>{9});
    dialAnswer("zoom14");
    EXPECT_EQ(field("puzzle14"), 1) << pieces;
    EXPECT_EQ(clip("lock1")->frame().n, 2);
    EXPECT_TRUE(locked());
    h.step(1000);  // the opening
    EXPECT_FALSE(locked()) << pieces;
    EXPECT_TRUE(armed(inClip("zm14_mc", "obj13"))) << pieces;
    leave();
  }
}

TEST_F(Level11Road, TheButtonsWaitForTheBookThenOneTwoOneStartsOverAndOneTwoThreeThreeSolves) {
  resume("zoom16", {}, {13});
  pressButton(1);
  EXPECT_EQ(load(), 1) << "no book laid in: the buttons do nothing";
  EXPECT_EQ(audio->playsOf("click"), 0);
  leave();

  resume("zoom16", {{"i14_hit", 1}}, {13});
  std::vector<int> frames;
  // The comma keeps both calls in the loop body, so the bar is read after each press: 1 and 2
  // bring it to 2 and 4, and the wrong third press sends it back to 1.
  for (int b : {1, 2, 1}) pressButton(b), frames.push_back(load());
  EXPECT_EQ(frames, (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(audio->playsOf("click"), 3);
  frames.clear();
  for (int b : {1, 2, 3}) pressButton(b), frames.push_back(load());
  EXPECT_EQ(frames, (std::vector<int>{2, 4, 6}));
  // The last press is written out because pressButton would use up 120 ms of the wait measured
  // below, at 290 and then 310 ms.
  rt::PointerInput::press(h.stage(), centre(*inClip("zm16_mc", "q3")));
  rt::PointerInput::release(h.stage(), {-50, -50});
  EXPECT_EQ(load(), 8);
  EXPECT_EQ(field("puzzle16"), 1);
  EXPECT_TRUE(locked());
  h.step(290);
  EXPECT_EQ(clip("zm16_mc")->frame().n, 1);
  h.step(20);
  EXPECT_GT(clip("zm16_mc")->frame().n, 1) << "the view plays 300 ms after the last press";
}

TEST_F(Level11Road, ThePiecesLeaveTogetherAtTheFirstBackCloseOrStartAfterTheLastLockOpened) {
  enum class Way { Back, Close, Start };
  const std::vector<int> strip = {6, 8, 10, 12, 14};
  for (Way way : {Way::Back, Way::Close, Way::Start}) {
    const char* what = way == Way::Back ? "back" : way == Way::Close ? "close" : "start";
    // Here the lock is already open in the saved fields, so the pieces must be gone as soon as the
    // level starts, with no view left or closed.
    if (way == Way::Start) {
      resume("main2", {{"puzzlein4", 1}, {"puzzle14", 1}}, strip);
    } else {
      resume("zoom14", {{"puzzlein4", 1}}, strip);
      dialAnswer("zoom14");
      h.step(1000);
      // The member function needs this-> because the local list has the same name.
      EXPECT_EQ(strip, this->strip()) << what << ": nothing leaves while the view shows";
      if (way == Way::Back) {
        tap(child("downbtn"));
      } else {
        pressItem(6);
        EXPECT_EQ(label(), "iner3");
        tap(child("closeBtn"));
      }
      h.tick();
    }
    EXPECT_EQ(this->strip(), (std::vector<int>{14})) << what;
    leave();
  }
}

TEST_F(Level11Road, ASavedSolvedSequenceEndsTheLevelWhenItsViewOrItsRoomShowsAgain) {
  for (const char* scene : {"zoom16", "main3"}) {
    resume(scene, {{"i14_hit", 1}, {"puzzle16", 1}}, {});
    EXPECT_TRUE(locked()) << scene;
    // The end is bracketed: still in the scene at 2400 ms, in "cong" by 2600 ms, and only then is
    // input free again.
    h.step(2400);
    EXPECT_EQ(label(), scene);
    h.step(200);
    EXPECT_EQ(label(), "cong") << scene;
    EXPECT_FALSE(locked()) << scene;
    leave();
  }
}

}  // namespace
}  // namespace qh::test
