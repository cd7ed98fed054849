// Level 14's close-ups, close-up items, panels and item rules on its built
// movie.
#include <gtest/gtest.h>

#include "levels/level14/Level14Fixture.h"

namespace qh::test {
namespace {

// Drives items from the strip into close-ups, panels and a book, and checks the field each use
// sets and whether the item stays. The tests start from a record with chosen fields and a chosen
// strip, so each rule is reached without playing up to it. Where a use starts an animation, input
// is expected to be locked until the clip has played.
class Level14Items : public Level14 {};

TEST_F(Level14Items, TheCappedAndTheFoldedItemOpenWithOneTapAndStayOpen) {
  struct CloseUp {
    int item;
    const char* label;
    const char* clip;
    const char* flag;
  };
  // Opening the item sets its flag at the tap, while the clip still has to play; the item itself
  // is not used up and goes back to its slot.
  for (const CloseUp& k : {CloseUp{2, "iner1", "in1_mc", "puzzlein1"}, CloseUp{10, "iner2", "in2_mc", "puzzlein2"}}) {
    SCOPED_TRACE(k.label);
    resume("main4", {}, {k.item});
    pressItem(k.item);
    ASSERT_EQ(label(), k.label);
    EXPECT_EQ(clip(k.clip)->frame().n, 1);
    tap(child(k.clip));
    EXPECT_EQ(field(k.flag), 1);
    EXPECT_TRUE(locked());
    h.step(1000);
    EXPECT_TRUE(atLast(k.clip));
    EXPECT_FALSE(locked());
    tap(child("closeBtn"));
    h.tick();
    EXPECT_EQ(label(), "main4");
    EXPECT_EQ(strip(), std::vector<int>{k.item});
    EXPECT_TRUE(c->slotClip(1)->shown());
    pressItem(k.item);
    EXPECT_TRUE(atLast(k.clip)) << "a later visit shows it open";
    leave();
  }
}

TEST_F(Level14Items, TheSwitchCardIsSeenOnEveryEntry) {
  resume("main1", {}, {11});
  // The flag is cleared before each press, so the second visit shows that entering writes it again
  // and does not merely find it set.
  for (int visit = 1; visit <= 2; ++visit) {
    set({{"puzzlein3", 0}});
    pressItem(11);
    EXPECT_EQ(label(), "iner3");
    EXPECT_EQ(field("puzzlein3"), 1) << "visit " << visit;
    tap(child("closeBtn"));
    h.tick();
  }
}

TEST_F(Level14Items, ThePageIsTakenOnlyByTheBookOfItsCloseUp) {
  resume("zoom10", {}, {12, 14});
  // The panel of zoom10 refuses item 12, so the strip must be unchanged before the book is tried.
  use(12, child("zm10_mc"));
  h.tick();
  EXPECT_EQ(strip(), (std::vector<int>{12, 14}));
  pressItem(14);
  ASSERT_EQ(label(), "iner4");
  use(12, child("in4_mc"));
  EXPECT_EQ(field("i12_hit"), 1);
  EXPECT_TRUE(locked());
  h.step(1000);
  EXPECT_TRUE(atLast("in4_mc"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(strip(), std::vector<int>{14});
}

// A close-up item stays until the first back or close tap, or game start, after its row holds.
TEST_F(Level14Items, ACloseUpItemLeavesOnlyOnceTheStepItServesIsDone) {
  struct Row {
    int item;
    const char* field;
  };
  for (const Row& r : {Row{2, "puzzle4"}, Row{10, "puzzle14"}, Row{11, "puzzle15"}, Row{14, "puzzle17"}}) {
    SCOPED_TRACE(r.field);
    // Item 7 is there for comparison: it must outlast each removal, which shows that only the item
    // of the finished row leaves the strip.
    resume("zoom1", {}, {r.item, 7});
    set({{r.field, 1}});
    EXPECT_EQ(strip(), (std::vector<int>{r.item, 7}));
    tap(child("downbtn"));
    h.tick();
    EXPECT_EQ(strip(), std::vector<int>{7});
    leave();
    // Here the row already holds in the record, so the item is gone on entry, with no back tap
    // needed.
    resume("main1", {{r.field, 1}}, {r.item, 7});
    EXPECT_EQ(strip(), std::vector<int>{7}) << "a continued game";
    leave();
  }
}

// The panel needs items 1, 3, 4 and 7, each kept in its own hit field. Item 7 shows the part i4
// and item 3 the part i2, so a part's number is not its item's number.
TEST_F(Level14Items, APanelTakesItsItemsInAnyOrderOverSeveralVisits) {
  resume("zoom10", {}, {7, 3, 8});
  use(7, child("zm10_mc"));
  h.tick();
  EXPECT_TRUE(inClip("zm10_mc", "i4")->shown());
  use(8, child("zm10_mc"));
  h.tick();
  EXPECT_EQ(strip(), (std::vector<int>{3, 8})) << "item 8 is no item of this panel";
  go("main4");
  go("zoom10");
  EXPECT_TRUE(inClip("zm10_mc", "i4")->shown());
  EXPECT_FALSE(inClip("zm10_mc", "i2")->shown());
  use(3, child("zm10_mc"));
  h.tick();
  leave();

  // Starts again with two of the four drops recorded, so the drop of item 4 leaves one missing and
  // must not lock input; item 1 completes the panel.
  resume("zoom10", {{"i7_hit", 1}, {"i3_hit", 1}}, {4, 1});
  for (const char* slot : {"i2", "i4"}) EXPECT_TRUE(inClip("zm10_mc", slot)->shown()) << slot;
  use(4, child("zm10_mc"));
  h.tick();
  EXPECT_FALSE(locked());
  use(1, child("zm10_mc"));
  EXPECT_EQ(field("puzzle10"), 1);
  EXPECT_TRUE(locked()) << "the last drop locks input at once";
  // 5 ms is before the 10 ms start of the animation and 25 ms is after it, so the clip is seen at
  // rest first and then moving.
  h.step(5);
  EXPECT_EQ(clip("zm10_mc")->frame().n, 1);
  h.step(20);
  EXPECT_GE(clip("zm10_mc")->frame().n, 2) << "and the panel plays 10 ms later";
  h.step(1000);
  EXPECT_TRUE(armed(inClip("zm10_mc", "obj8")));
}

}  // namespace
}  // namespace qh::test
