// Level 14 left and continued at its resume points, the level's end saved
// by deactivation, and the language of its captions, on its built movie.
#include <gtest/gtest.h>

#include "levels/level14/Level14Fixture.h"
#include "runtime/display/Find.h"
#include "runtime/system/AppEvents.h"

namespace qh::test {
namespace {

// Leaves the level at chosen points and continues it from the saved record, checking what is
// restored and what starts afresh. The tests compare the view, the strip, the puzzle layouts and,
// for the level's end, the decoded save files. The name here is that of the main record, which
// holds the coins and the completion stars; the level's own progress is read from a separate file.
constexpr const char* kMainRecord = "Brindlemoor-KZP–ver1.0.config";

class Level14Resume : public Level14 {
protected:
  // Goes out of the level and back in through the Continue button, so what the test sees
  // afterwards comes from the record. A failed ASSERT here returns from this helper only, and the
  // calling test runs on.
  void leaveAndContinue() {
    leave();
    ASSERT_TRUE(open());
    press(art()->childNamed("btnContinue"));
    h.tick();
  }
};

TEST_F(Level14Resume, InsideACloseUpTheGameGoesOnWhereItWasOpenedWithTheItemInItsSlot) {
  resume("zoom9", {}, {2});
  pressItem(2);
  ASSERT_EQ(label(), "iner1");
  leaveAndContinue();
  EXPECT_EQ(label(), "zoom9");
  EXPECT_EQ(strip(), std::vector<int>{2});
  EXPECT_TRUE(c->slotClip(1)->shown());
}

TEST_F(Level14Resume, AnOpenLockArmsItsRewardOnEntry) {
  resume("zoom19", {{"puzzle18", 1}, {"puzzle19", 1}});
  EXPECT_TRUE(atLast("zm19_mc"));
  EXPECT_TRUE(armed(inClip("zm19_mc", "obj16")));
}

TEST_F(Level14Resume, InsideAPuzzleThePuzzleStartsFromItsStartLayout) {
  resume("zoom61", {{"puzzlein1", 1}});
  c->strt61();
  tap(tile("puzz61", 2));
  tap(tile("puzz61", 1));
  h.step(600);
  // Before leaving, a1 and a2 have been exchanged, giving 4 5 3 2 1; the continued game must show
  // the start layout, so moves are not kept.
  leaveAndContinue();
  EXPECT_EQ(label(), "zoom61");
  EXPECT_EQ(frames("puzz61", 5), (std::vector<int>{5, 4, 3, 2, 1}));
  leave();
  resume("zoom62");
  tap(tile("puzz62", 2));
  // The move of q2 gives 8 9 6 5 4 3 2 1 7 and is finished by now, so the layout is left in a
  // settled state.
  h.step(700);
  leaveAndContinue();
  EXPECT_EQ(frames("puzz62", 9), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 9}));
}

TEST_F(Level14Resume, APaidSkipInTheRecordSkipsForFreeAndTheDoorOpensAsAfterASolve) {
  // The last argument is raw text for the record, with a leading comma to join it to the entries
  // before it.
  resume("zoom62", {}, {}, R"(,"puzz62Skip":true)");
  const int32_t coins = shell->tcoin;
  tap(child("skip_btn"));
  h.tick();
  EXPECT_FALSE(rt::findPath(*shell, "coin_puzzle_skip")->shown());
  EXPECT_EQ(shell->tcoin, coins);
  EXPECT_EQ(field("puzzle62"), 1);
  EXPECT_EQ(label(), "zoom11");
  h.step(1000);
  EXPECT_EQ(field("puzzle52"), 1);
  EXPECT_TRUE(atLast("zm11_mc"));
  EXPECT_TRUE(armed(inClip("zm11_mc", "obj9")));
}

TEST_F(Level14Resume, TheEndSavedByDeactivationEndsAgain1000MsAfterTheEntry) {
  resume("zoom21", {}, {17});
  use(17, child("zm21_mc"));
  // Well inside the 1000 ms before the end, so deactivation catches the level with item 17 used
  // but the end view not yet reached.
  h.step(100);
  rt::AppEvents::notifyDeactivated();
  h.tick();
  const rt::Value saved = dir.decoded("Zova14.config");
  ASSERT_TRUE(saved.isMap());
  EXPECT_EQ(saved.map()->get("i17_hit"), rt::Value(1));
  EXPECT_EQ(saved.map()->get("labelname"), rt::Value("zoom21"));
  // Back from the pause that the deactivation showed, then Home and Continue.
  shell->setShownAt("popupmc", false);
  leaveAndContinue();
  ASSERT_EQ(label(), "zoom21");
  EXPECT_TRUE(atLast("zm21_mc"));
  EXPECT_TRUE(locked());
  // The wait counts from the new entry, not from the use of the item: 950 ms is still short of it
  // and 1050 ms is past it.
  h.step(950);
  EXPECT_EQ(label(), "zoom21");
  h.step(100);
  EXPECT_EQ(label(), "cong");
}

TEST_F(Level14Resume, LeavingByTheBackKeyDuringTheEndGivesNoCompletion) {
  resume("zoom21", {{"i17_hit", 1}});
  const int32_t coins = shell->tcoin;
  // Stars and coins are read before leaving, so the comparison holds whatever the record started
  // with.
  const rt::Value stars = dir.decoded(kMainRecord).map()->get("Level14completedstardata");
  h.step(500);
  rt::AppEvents::notifyKeyDown(rt::Key::Back, 27);
  h.tick();
  tap(rt::findPath(*shell, "Exit_mc.btn1"));
  h.tick();
  // With the 500 ms before the key this goes well past the 1000 ms of the end, so an end still
  // pending after the exit would have had time to pay out.
  h.step(1500);
  EXPECT_EQ(shell->GameLevelnumber, 0);
  EXPECT_EQ(shell->tcoin, coins);
  const rt::Value record = dir.decoded(kMainRecord);
  ASSERT_TRUE(record.isMap());
  EXPECT_EQ(record.map()->get("Level14completedstardata"), stars);
  EXPECT_EQ(record.map()->get("tcoin"), rt::Value(coins));
}

TEST_F(Level14Resume, TheRoomHintsAndTheSkipButtonsSpeakTheChosenLanguage) {
  shell->main_languge = "french";
  resume("main1");
  for (const char* room : {"main1", "main2", "main3", "main4"}) {
    go(room);
    // In the rooms the caption is a clip inside the hint button; in the puzzles below the skip
    // button itself carries the language labels.
    EXPECT_EQ(inClip("hint_btn", "lang_mc")->asClip()->labelHere(), "french") << room;
  }
  for (const char* puzzle : {"zoom61", "zoom62"}) {
    go(puzzle);
    EXPECT_EQ(clip("skip_btn")->labelHere(), "french") << puzzle;
  }
}

}  // namespace
}  // namespace qh::test
