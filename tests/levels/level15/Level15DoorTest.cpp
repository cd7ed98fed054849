// Level 15's vault door of "zoom5" on its built art: the full panel leads to
// the nine-tile swap from inside the door's own second-frame script, the
// room's copy never leads there, and back from a solve or a skip the door
// opens once on its two items.
#include <gtest/gtest.h>

#include "levels/level15/Level15Fixture.h"

namespace qh::test {
namespace {

class Level15Door : public Level15 {
protected:
  // The four exchanges from the ordered start to a layout the test accepts.
  void solveSwap() {
    for (auto [a, b] : {std::pair{1, 4}, {2, 5}, {3, 6}, {4, 7}}) {
      tapAt(swapTile(a));
      tapAt(swapTile(b));
      h.step(600);
    }
    h.step(310);
  }
};

TEST_F(Level15Door, TheFullPanelLeadsToTheSwapAtOnceAndTheRoomsCopyRestsOnItsSecondFrame) {
  resume("zoom5", {{"puzzle2", 1}, {"puzzle3", 2}, {"puzzle4", 2}}, {1, 3, 4});
  use(4, clip("zm5_mc"));
  use(1, clip("zm5_mc"));
  EXPECT_EQ(field("puzzle5"), 0);
  use(3, clip("zm5_mc"));
  EXPECT_EQ(field("puzzle5"), 1);
  EXPECT_TRUE(locked());
  // 10 ms later the panel plays its second frame, whose script leaves for
  // the puzzle and so takes the very clip it runs on off the stage.
  h.step(30);
  EXPECT_EQ(label(), "zoom62");
  h.tick();
  EXPECT_FALSE(locked()) << "the puzzle's start gives input back";
  EXPECT_TRUE(child("skip_btn")->shown());

  tap(child("downbtn"));
  EXPECT_EQ(label(), "main1");
  h.step(500);
  EXPECT_EQ(label(), "main1");
  EXPECT_EQ(frameOf("zm5_mc"), 2);
  EXPECT_FALSE(locked());
  // Its own view leads on again.
  tap(child("zoom5"));
  h.tick();
  EXPECT_EQ(label(), "zoom62");
}

TEST_F(Level15Door, BackFromASolveOrASkipTheDoorOpensOnceOnBothItemsEitherFirst) {
  for (bool skip : {false, true})
    for (int first : {5, 15}) {
      const std::string what = std::string(skip ? "skip" : "solve") + ", item " + std::to_string(first) + " first";
      shell->tcoin = 100;
      resume("zoom62", vaultFull(), {2});
      if (skip)
        buySkip();
      else
        solveSwap();
      ASSERT_EQ(label(), "zoom5") << what;
      EXPECT_EQ(field("puzzle62"), 1) << what;
      h.tick();  // the door's scripts run: its second frame opens it
      EXPECT_EQ(field("puzzle52"), 1) << what;
      EXPECT_TRUE(locked()) << what << ": the opening holds input";
      h.step(1000);
      EXPECT_FALSE(locked()) << what;
      EXPECT_EQ(frameOf("zm5_mc"), lastFrameOf("zm5_mc")) << what;
      const int second = first == 5 ? 15 : 5;
      ASSERT_TRUE(armed(inClip("zm5_mc", "obj" + std::to_string(first)))) << what;
      take(inClip("zm5_mc", "obj" + std::to_string(first)));
      EXPECT_TRUE(armed(inClip("zm5_mc", "obj" + std::to_string(second)))) << what << ": the other channel";
      // The room keeps its spot while an item lies in the open door, and the
      // next entry shows the door open at once.
      tap(child("downbtn"));
      EXPECT_TRUE(child("zoom5")->shown()) << what;
      tap(child("zoom5"));
      h.tick();
      EXPECT_EQ(label(), "zoom5") << what;
      EXPECT_EQ(frameOf("zm5_mc"), lastFrameOf("zm5_mc")) << what;
      EXPECT_FALSE(inClip("zm5_mc", "obj" + std::to_string(first))->shown()) << what;
      take(inClip("zm5_mc", "obj" + std::to_string(second)));
      EXPECT_EQ(field("puzzle5"), 2) << what;
      EXPECT_EQ(field("puzzle36"), 1) << what;
      EXPECT_EQ(field("puzzle52"), 1) << what << ": opened once";
      tap(child("downbtn"));
      EXPECT_FALSE(child("zoom5")->shown()) << what;
      EXPECT_EQ(strip(), (std::vector<int>{2, first, second})) << what;
      leave();
    }
}

}  // namespace
}  // namespace qh::test
