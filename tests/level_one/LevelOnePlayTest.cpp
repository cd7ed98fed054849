// Level 1's play under a recording host, on the built movie: navigation by
// the tapped name, the pick-up and its flight, the strip's pages, stacks and
// compaction, pressing and dragging items onto the drop rules' targets,
// close-ups, and what the rooms hide once their spots are done.
#include <map>
#include <set>

#include "level_one/LevelOneFixture.h"
#include "level_one/LevelOneItems.h"
#include "runtime/display/Input.h"

namespace qh::levelone::test {
namespace {

using LevelOnePlay = LevelOneMovieTest;

// --- navigation ------------------------------------------------------------------------

TEST_F(LevelOnePlay, ATapGoesWhereTheTappedNameSays) {
  // A row jumps to `from`, taps the child named `tap` and expects to stand on `to`. Where `to`
  // repeats `from`, the tap must have moved the player nowhere.
  struct Case {
    const char* from;
    const char* tap;
    const char* to;
  };
  const Case cases[] = {
      {"zoom9", "backbtn", "main2"},  {"zoom37", "backbtn", "main5"}, {"main1", "zoom3", "zoom3"},
      {"main3", "main2", "main2"},    {"main4", "main8", "main8"},    {"main8", "zoom39", "zoom39"},
      // Names that are no way anywhere.
      {"main1", "hint_btn", "main1"}, {"zoom4", "zm4", "zoom4"},     {"main1", "time_txt", "main1"},
  };
  // One continued game serves every row. Each row first jumps to its own label, so the order of
  // the rows doesn't matter.
  continueGame(seeded("main1"));
  for (const Case& c : cases) {
    ASSERT_TRUE(game()->jump(std::string(c.from), rt::After::Stop)) << c.from;
    tap(c.tap);
    EXPECT_EQ(game()->labelHere(), c.to) << c.tap << " from " << c.from;
  }
}

TEST_F(LevelOnePlay, AWayWithoutItsLabelALockedLevelAndADragGoNowhere) {
  continueGame(seeded("main2", {1}));
  // A spot whose label the timeline lacks.
  auto stray = std::make_shared<rt::Clip>();
  stray->setName("zoom99");
  stray->canvas().push_back(rt::ShapeItem::rect(10, 200, 120, 120, rt::Color::rgb(0xff0000)));
  // The spot becomes a direct child of the game, like the real ways, so only its missing label can
  // hold the player back. It is taken out again below so that the later taps meet the scene as
  // built.
  game()->put(stray);
  tap(*stray);
  EXPECT_EQ(game()->labelHere(), "main2");
  game()->take(*stray);

  // The lock has to stop both kinds of tap: a way (`main3`) and a pick-up (`object3`, which must
  // stay visible). It is lifted before the drag below, because a level still locked would keep the
  // label at `main2` whatever the drag did.
  doc->data().enablefalse();
  tap("main3");
  tap("object3");
  EXPECT_EQ(game()->labelHere(), "main2");
  EXPECT_TRUE(child("object3")->shown());
  doc->data().enabletrue();

  // A release over a hot spot after a drag leaves the player where they are.
  dragSlot(1, *child("zoom7"));
  EXPECT_EQ(game()->labelHere(), "main2");
  EXPECT_EQ(slotFrame(1), 1);
}

// Item 2 leaves the strip once item 9, found in its close-up, is taken: on
// the way back from a view, and at the start of play.
TEST_F(LevelOnePlay, ACloseUpItemWhoseWorkIsDoneLeavesOnTheWayBackAndAtTheStart) {
  // The list fills the strip from slot 1, so item 2 starts in slot 1 and item 3 in slot 2. A
  // slot's frame number is the number of the item it shows.
  continueGame(seeded("zoom9", {2, 3}));
  EXPECT_EQ(slotFrame(1), 2);
  doc->data().setFlag("obj_taken9");
  tap("backbtn");
  EXPECT_EQ(game()->labelHere(), "main2");
  EXPECT_EQ(slotFrame(1), 3);
  // A stored slot reads [true, slot, item, count], and an empty one is []. Item 3 moved from slot
  // 2 to slot 1, so its slot number was rewritten as well.
  EXPECT_EQ(stored("inv1"), "[true,1,3,1]");
  EXPECT_EQ(stored("inv2"), "[]");

  // The same record with the flag already set: no tap follows, so it is the start of play itself
  // that has to drop item 2.
  continueGame(seeded("zoom9", {2, 3}, R"("obj_taken9": true)"));
  EXPECT_EQ(slotFrame(1), 3);
  EXPECT_EQ(stored("inv2"), "[]");
}

// --- picking up ----------------------------------------------------------------------------

TEST_F(LevelOnePlay, APickUpRecordsEverythingAtOnceAndShowsTheItemOnArrival) {
  continueGame(seeded("main2"));
  audio->clear();
  rt::NodePtr card = child("object1");
  tap(*card);
  EXPECT_EQ(audio->playsOf("itemcollect"), 1);
  EXPECT_FALSE(card->shown());
  EXPECT_TRUE(game()->inputLocked());
  // The record holds the item in its slot from the flight's start.
  EXPECT_EQ(stored("obj_taken1"), "true");
  EXPECT_EQ(stored("inv1"), "[true,1,1,1]");
  EXPECT_EQ(stored("saved"), "\"saved\"");
  // `kSlotFrames`, the last frame, is the look of a slot with nothing to show. The record above
  // already has item 1 in slot 1, while the strip waits for the flight to land.
  EXPECT_EQ(slotFrame(1), items::kSlotFrames);
  // The flying copy is the newest child of the game, and its frame is the item's number. Keeping
  // the pointer lets the test see after landing that the copy has no parent any more.
  auto flying = std::dynamic_pointer_cast<rt::Clip>(game()->children().back());
  ASSERT_TRUE(flying);
  EXPECT_EQ(flying->frame().n, 1);
  const rt::Point start = centre(*flying);

  // 250 ms falls inside the flight: input is locked and the copy has moved. At 550 ms in all it
  // has landed, input is free and the slot shows the item. A single item shows no count.
  h.step(250);
  EXPECT_TRUE(game()->inputLocked());
  EXPECT_NE(centre(*flying).y, start.y);
  h.step(300);
  EXPECT_FALSE(game()->inputLocked());
  EXPECT_FALSE(flying->parent());
  EXPECT_EQ(slotFrame(1), 1);
  EXPECT_EQ(slotCount(1), "");
}

// The room flasher's last frame unlocks input while an item flies, so a
// second pick-up and a drop that closes a gap can come mid-flight.
TEST_F(LevelOnePlay, TwoPickUpsInFlightTakeTwoSlots) {
  continueGame(seeded("main2"));
  tap("hint_btn");
  tap("object1");
  while (game()->inputLocked()) h.tick();  // the flasher's frame 6
  // Item 1 is still in the air here. Its slot was recorded when it was tapped, so item 3 finds
  // slot 1 occupied and takes slot 2, although slot 1 still looks empty.
  tap("object3");
  EXPECT_EQ(stored("inv1"), "[true,1,1,1]");
  EXPECT_EQ(stored("inv2"), "[true,2,3,1]");
  h.step(700);
  EXPECT_EQ(slotFrame(1), 1);
  EXPECT_EQ(slotFrame(2), 3);
  EXPECT_FALSE(game()->inputLocked());
}

TEST_F(LevelOnePlay, ACompactionDuringAFlightMovesTheReservation) {
  // Item 3 starts in slot 1 and item 2 in slot 2, so item 1 flies towards slot 3. Using item 3
  // then moves the other two down by one while the flight is still on.
  continueGame(seeded("main2", {3, 2}, R"("obj_taken2": true)"));
  tap("hint_btn");
  tap("object1");
  EXPECT_EQ(stored("inv3"), "[true,3,1,1]");
  while (game()->inputLocked()) h.tick();
  tap(*slot(2));  // item 2's close-up
  ASSERT_EQ(game()->labelHere(), "iner1");
  dragSlot(1, *child("in1"));
  // Item 2 moved to slot 1, still looking away; the flying item's slot moved to 2.
  EXPECT_EQ(stored("inv1"), "[true,1,2,1]");
  EXPECT_EQ(stored("inv2"), "[true,2,1,1]");
  EXPECT_EQ(stored("inv3"), "[]");
  // Both slots look empty for different reasons: slot 1 holds item 2, whose close-up is open, and
  // slot 2 waits for item 1. The landing may fill slot 2 only, and slot 1 has to wait for the
  // close button.
  EXPECT_EQ(slotFrame(1), items::kSlotFrames);
  EXPECT_EQ(slotFrame(2), items::kSlotFrames);
  h.step(600);
  EXPECT_EQ(slotFrame(2), 1);
  EXPECT_EQ(slotFrame(1), items::kSlotFrames);
  EXPECT_EQ(doc->stripSlot(2).arriving, 0);
  tap("closeBtn1");
  EXPECT_EQ(game()->labelHere(), "main2");
  EXPECT_EQ(slotFrame(1), 2);
  EXPECT_EQ(stored("inv2"), "[true,2,1,1]");
}

TEST_F(LevelOnePlay, AFullStripTakesNothing) {
  // Thirty slots of items other than item 1, none of which has done its work.
  std::string record = R"({"saved": "Saved", "currentlabel": "main2")";
  // The item number is 2 + i % 13, which runs from 2 to 14: slot 12 gets item 14 and slot 13 gets
  // item 2. Item 1 never occurs, so the tap below can't add to an existing stack and needs a free
  // slot.
  for (int i = 1; i <= items::kSlots; ++i)
    record += ", \"inv" + std::to_string(i) + "\": [true, " + std::to_string(i) + ", " + std::to_string(2 + i % 13) + ", 1]";
  continueGame(record + "}");
  ASSERT_EQ(slotFrame(items::kSlots), 2 + items::kSlots % 13);
  audio->clear();
  tap("object1");
  // A refused pick-up leaves no trace: the card stays, no sound plays, no flag is set and input
  // isn't locked. A flag set here would lose the item, since it would count as taken without being
  // in any slot.
  EXPECT_TRUE(child("object1")->shown());
  EXPECT_EQ(audio->playsOf("itemcollect"), 0);
  EXPECT_FALSE(doc->data().flag("obj_taken1"));
  EXPECT_FALSE(game()->inputLocked());
}

// Item 2 in the last slot of a full strip leaves it at the start of play,
// its work done: the record's last slot is empty too.
TEST_F(LevelOnePlay, EmptyingTheLastSlotOfAFullStripIsRecorded) {
  // `obj_taken9` marks item 2's work as done. Only the last slot holds item 2 and all the others
  // hold item 3, so slot 30 alone may change.
  std::string record = R"({"saved": "Saved", "currentlabel": "main1", "obj_taken9": true)";
  for (int i = 1; i <= items::kSlots; ++i)
    record += ", \"inv" + std::to_string(i) + "\": [true, " + std::to_string(i) + ", " +
              std::to_string(i == items::kSlots ? 2 : 3) + ", 1]";
  continueGame(record + "}");
  // No slot follows the last one, so nothing moves into it and it has to be emptied by itself.
  // Slot 29 keeps its entry.
  EXPECT_EQ(stored("inv30"), "[]");
  EXPECT_EQ(stored("inv29"), "[true,29,3,1]");
  EXPECT_EQ(slotFrame(items::kSlots), items::kSlotFrames);
}

// --- the strip ------------------------------------------------------------------------------

TEST_F(LevelOnePlay, PagesTurnOnlyWhileThereIsAPageToShow) {
  continueGame(seeded("main2", {2, 4, 5, 6, 7}));
  // The x of slot 1 on page 0 marks the first place in the window. Whichever slot opens the page
  // must stand there: slot 1 on page 0, slot 6 on page 1.
  const double firstX = slot(1)->x();
  // The button clicks once per tap whether or not a page turns, so the sound proves that the tap
  // arrived even where `invcnt` stays the same.
  auto turn = [&](const char* button) {
    audio->clear();
    tap(*inner("inventory_mc", button));
    EXPECT_EQ(audio->playsOf("but1"), 1) << button;
  };
  turn("upbtn");  // page 0 has no page before it
  EXPECT_EQ(doc->invcnt, 0);
  turn("downbtn");  // five items fill one page
  EXPECT_EQ(doc->invcnt, 0);
  EXPECT_EQ(slot(1)->x(), firstX);

  tap("object1");
  h.step(600);
  EXPECT_EQ(slotFrame(6), 1);  // beyond the window on page 0
  turn("downbtn");
  EXPECT_EQ(doc->invcnt, 1);
  EXPECT_EQ(slot(6)->x(), firstX);
  // Slots of an earlier page are parked at `kParkedY`. Turning back must return slot 5 to the row,
  // which the last check reads from the y of slot 6.
  EXPECT_EQ(slot(5)->y(), items::kParkedY);
  turn("upbtn");
  EXPECT_EQ(doc->invcnt, 0);
  EXPECT_EQ(slot(1)->x(), firstX);
  EXPECT_EQ(slot(5)->y(), slot(6)->y());
}

TEST_F(LevelOnePlay, AStackCountsUpAndDown) {
  // Item 1 lies in slot 1 but `obj_taken1` isn't in the record, so the room still offers the card
  // and a second copy can be taken.
  continueGame(R"({"saved": "Saved", "currentlabel": "main2", "inv1": [true, 1, 1, 1]})");
  ASSERT_TRUE(child("object1")->shown());
  tap("object1");
  // The stored count rises to 2 with the tap, while the number on the slot appears only after the
  // flight.
  EXPECT_EQ(stored("inv1"), "[true,1,1,2]");
  EXPECT_EQ(slotCount(1), "");
  h.step(600);
  EXPECT_EQ(slotCount(1), "2");
  game()->jump(std::string("zoom1"), rt::After::Stop);
  // One copy is used up, so the count goes from 2 to 1. The slot keeps its item, and the number
  // disappears because it shows only for more than one.
  dragSlot(1, *child("zm1"));
  EXPECT_EQ(stored("inv1"), "[true,1,1,1]");
  EXPECT_EQ(slotFrame(1), 1);
  EXPECT_EQ(slotCount(1), "");
}

TEST_F(LevelOnePlay, APressShowsTheItemsNameUntilTheRelease) {
  continueGame(seeded("main3", {1, 3, 12, 4}));
  // Slots 1 to 4 hold items 1, 3, 12 and 4. Slot 5 is empty: a press there still shows the field,
  // but with no text in it.
  const std::pair<int, const char*> cases[] = {{1, "Clue"}, {2, "Button"}, {3, "Object"}, {4, "Object"}, {5, ""}};
  for (auto [i, name] : cases) {
    rt::Point p = centre(*slot(i));
    rt::headless::press(h.stage(), p.x, p.y);
    EXPECT_TRUE(child("name_txt")->shown()) << i;
    EXPECT_EQ(text("name_txt"), name) << i;
    rt::headless::release(h.stage(), p.x, p.y);
    EXPECT_FALSE(child("name_txt")->shown()) << i;
  }
  // A press during a drag starts nothing: the first copy stays the only one.
  rt::Point a = centre(*slot(1)), b = centre(*slot(2));
  rt::headless::press(h.stage(), a.x, a.y);
  // Counted after the first press, so the number includes the dragged copy. The second press must
  // leave it unchanged, and the release must bring it down by exactly one.
  const std::size_t children = game()->childCount();
  rt::headless::press(h.stage(), b.x, b.y);
  EXPECT_EQ(game()->childCount(), children);
  EXPECT_EQ(slotFrame(2), 3);
  rt::headless::release(h.stage(), b.x, b.y);
  EXPECT_EQ(slotFrame(1), 1);
  EXPECT_EQ(game()->childCount(), children - 1);
}

// --- drops ------------------------------------------------------------------------------------

TEST_F(LevelOnePlay, EachDropRuleTakesItsItemOnItsTargetOnly) {
  struct Case {
    const char* label;
    int item;
    const char* target;  // the target, or a panel's slot "zm9.s1"
    const char* flag;
    int wrong;  // an item the rule refuses
  };
  const Case cases[] = {{"zoom1", 1, "zm1", "obj_hit1", 12},     {"zoom4", 13, "zm4.s1", "obj_hit12", 6},
                        {"zoom9", 11, "zm9.s1", "obj_hit6", 12}, {"zoom10", 4, "zm10", "obj_hit4", 12},
                        {"zoom12", 5, "zm12", "obj_hit5", 12},   {"iner1", 3, "in1", "obj_hit3", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The right item goes into slot 1 and the refused one into slot 2. Once the right one is used,
    // the refused one must be found in slot 1 with slot 2 empty.
    continueGame(seeded("main1", {c.item, c.wrong}));
    game()->jump(std::string(c.label), rt::After::Stop);
    std::string where(c.target);
    auto dot = where.find('.');
    // A dotted target names a slot inside a panel: "zm4.s1" splits into the panel "zm4" and its
    // child "s1". A name without a dot is a child of the game itself.
    auto target = std::dynamic_pointer_cast<rt::Clip>(dot == std::string::npos ? child(where)
                                                                                : inner(where.substr(0, dot), where.substr(dot + 1)));
    ASSERT_TRUE(target);
    audio->clear();
    // Away from the target, and a wrong item on it: silently back in the slot.
    dragSlot(1, rt::Point{1300, 250});
    dragSlot(2, *target);
    EXPECT_EQ(audio->events().size(), 0u);
    EXPECT_EQ(stored("inv1"), "[true,1," + std::to_string(c.item) + ",1]");
    EXPECT_EQ(target->frame().n, 1);

    dragSlot(1, *target);
    EXPECT_EQ(audio->playsOf("fit"), 1);
    EXPECT_TRUE(doc->data().flag(c.flag));
    EXPECT_EQ(stored(c.flag), "true");
    EXPECT_EQ(stored("inv1"), "[true,1," + std::to_string(c.wrong) + ",1]");
    EXPECT_EQ(stored("inv2"), "[]");
    EXPECT_EQ(slotFrame(1), c.wrong);
    // The target has just left its first frame and is still playing, so the flag and the strip are
    // settled before the animation ends.
    EXPECT_EQ(target->frame().n, 2);
    EXPECT_TRUE(target->isRunning());
  }
}

TEST_F(LevelOnePlay, APanelFillsItsFreeSlotsInOrderAndPlaysWhenFull) {
  continueGame(seeded("zoom4", {13, 12}));
  auto panel = clip("zm4");
  auto s1 = std::dynamic_pointer_cast<rt::Clip>(inner("zm4", "s1"));
  auto s2 = std::dynamic_pointer_cast<rt::Clip>(inner("zm4", "s2"));
  // Item 13 over s1 fills s1: the flag is the slot's.
  dragSlot(1, *s1);
  EXPECT_TRUE(doc->data().flag("obj_hit12"));
  EXPECT_FALSE(doc->data().flag("obj_hit13"));
  EXPECT_EQ(slotFrame(1), 12);
  // Over the filled slot alone it is refused.
  h.step(500);
  // Slot 1 now holds item 12, which moved up when item 13 was used. It is refused here for the
  // place, not for the item: the same item is accepted over `s2` just below.
  dragSlot(1, *s1);
  EXPECT_EQ(slotFrame(1), 12);
  EXPECT_EQ(panel->frame().n, 1);
  // The last slot filled plays the panel.
  dragSlot(1, *s2);
  // Item 12 sets `obj_hit13`, as item 13 set `obj_hit12` before. The flag follows the panel's
  // slot, so the two items can go in either way round.
  EXPECT_TRUE(doc->data().flag("obj_hit13"));
  EXPECT_EQ(s2->frame().n, 2);
  EXPECT_EQ(panel->frame().n, 2);
  EXPECT_TRUE(doc->data().flag("puzzlesolved4"));
  EXPECT_EQ(stored("puzzlesolved4"), "true");
  h.step(500);
  EXPECT_EQ(panel->frame().n, panel->frameCount());

  // A copy over a filled and a free slot fills the free one.
  continueGame(seeded("zoom9", {6, 8}, R"("obj_hit6": true)"));
  // A drop halfway between the two slots touches both. `s1` is already filled through `obj_hit6`,
  // so the item has to land in `s2` and set `obj_hit8`.
  rt::Point a = centre(*inner("zm9", "s1")), b = centre(*inner("zm9", "s2"));
  dragSlot(1, rt::Point{(a.x + b.x) / 2, a.y});
  EXPECT_TRUE(doc->data().flag("obj_hit8"));
  EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(inner("zm9", "s2"))->frame().n, 2);
  EXPECT_EQ(stored("inv1"), "[true,1,8,1]");
}

TEST_F(LevelOnePlay, AReleaseOutsideTheLevelEndsTheDragWithNoDrop) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "release outside");
    continueGame(seeded("zoom1", {1}));
    // The copy is moved over `zm1`, where a normal release would use item 1. The cancel row
    // therefore shows that a cancelled pointer isn't taken for a drop at its last position.
    rt::Point from = centre(*slot(1)), over = centre(*child("zm1"));
    rt::headless::press(h.stage(), from.x, from.y);
    rt::headless::move(h.stage(), over.x, over.y);
    ASSERT_TRUE(doc->clicked);
    if (cancel)
      rt::PointerInput::cancel(h.stage());
    else
      rt::headless::release(h.stage(), 1700, 450);
    EXPECT_FALSE(doc->clicked);
    EXPECT_FALSE(doc->dragMc);
    EXPECT_EQ(slotFrame(1), 1);
    EXPECT_FALSE(doc->data().flag("obj_hit1"));
    EXPECT_FALSE(child("name_txt")->shown());
    // The release listener on the stage exists only during a drag. If it stayed behind, a later
    // release would be handled for a drag that is already over.
    EXPECT_FALSE(h.stage().hasListeners(rt::PointerKind::Release));
  }
}

// --- compaction ---------------------------------------------------------------------------------

TEST_F(LevelOnePlay, UsingAnItemClosesTheGap) {
  continueGame(seeded("zoom10", {1, 4, 5, 6}));
  // Using item 4 from slot 2 moves item 5 from slot 3 to 2 and item 6 from 4 to 3. Slot 1, before
  // the gap, is untouched, and the last used slot becomes empty.
  dragSlot(2, *child("zm10"));
  EXPECT_EQ(stored("inv1"), "[true,1,1,1]");
  EXPECT_EQ(stored("inv2"), "[true,2,5,1]");
  EXPECT_EQ(stored("inv3"), "[true,3,6,1]");
  EXPECT_EQ(stored("inv4"), "[]");
  EXPECT_EQ(slotFrame(2), 5);
  EXPECT_EQ(slotFrame(4), items::kSlotFrames);
}

// --- close-ups ----------------------------------------------------------------------------------

TEST_F(LevelOnePlay, ACloseUpItemOpensItsCloseUpAndCloseReturns) {
  // The four close-up items stand in slots 1 to 4 in the order of `kCloseUpItems`, so slot k opens
  // `iner` k. The table counts from 0, hence the k - 1 in the lookups.
  continueGame(seeded("zoom5", {2, 7, 10, 14}));
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    tap(*slot(k));
    EXPECT_EQ(game()->labelHere(), "iner" + std::to_string(k));
    EXPECT_EQ(slotFrame(k), items::kSlotFrames);
    // Another close-up item opens nothing from here and stays in its slot.
    const int other = k % 4 + 1;
    // `other` is the next slot, wrapping round: 2 for k = 1, and 1 for k = 4.
    tap(*slot(other));
    EXPECT_EQ(game()->labelHere(), "iner" + std::to_string(k));
    EXPECT_EQ(slotFrame(other), items::kCloseUpItems[static_cast<std::size_t>(other - 1)].item);
    // Close returns to the view, whose script runs again.
    doc->backstr.clear();
    tap("closeBtn1");
    EXPECT_EQ(game()->labelHere(), "zoom5");
    EXPECT_EQ(doc->backstr, "main2");
    EXPECT_EQ(slotFrame(k), items::kCloseUpItems[static_cast<std::size_t>(k - 1)].item);
  }
  EXPECT_TRUE(doc->data().flag("Clue19_saw"));  // iner3's entry
  EXPECT_EQ(doc->data().currentlabel(), "zoom5");
}

TEST_F(LevelOnePlay, ACloseUpsItemLeavesOnCloseOnceItsWorkIsDone) {
  continueGame(seeded("zoom1", {1, 2, 3}));
  tap(*slot(2));
  ASSERT_EQ(game()->labelHere(), "iner1");
  // Using item 1 moves item 2 to slot 1, still looking away with its count hidden.
  game()->jump(std::string("zoom1"), rt::After::Stop);
  dragSlot(1, *child("zm1"));
  game()->jump(std::string("iner1"), rt::After::Stop);
  EXPECT_EQ(slotFrame(1), items::kSlotFrames);
  EXPECT_FALSE(slot(1)->childNamed("txt")->shown());
  // Item 3 moved to slot 2 when item 1 was used. Dropping it on `in1` frees that slot, and item 9,
  // taken from `in1` after the animation, lands there.
  dragSlot(2, *child("in1"));
  h.step(1000);
  tap(*inner("in1", "object9"));
  h.step(600);
  EXPECT_EQ(stored("inv1"), "[true,1,2,1]");
  EXPECT_EQ(stored("inv2"), "[true,2,9,1]");
  // Item 9 is taken, so item 2 has no work left. Closing removes it instead of showing it again,
  // and item 9 moves from slot 2 to slot 1 with its count field visible.
  tap("closeBtn1");
  EXPECT_EQ(game()->labelHere(), "zoom1");
  EXPECT_EQ(slotFrame(1), 9);
  EXPECT_EQ(stored("inv1"), "[true,1,9,1]");
  EXPECT_EQ(stored("inv2"), "[]");
  EXPECT_TRUE(slot(1)->childNamed("txt")->shown());
}

// --- targets, panels, lids, gate and holder --------------------------------------------------

TEST_F(LevelOnePlay, PropsTakeWhatTheyShowFromTheFlagsOnEveryEntry) {
  struct Case {
    const char* label;
    const char* clip;
    const char* flags;  // JSON members
    int frame;          // 0 = the last one
    std::vector<const char*> hidden, shown;
  };
  // Some rows set a flag that must not be enough: `obj_hit13` fills only one slot of `zm4`,
  // `open1` isn't the flag of `lid4`, and `obj_taken6` doesn't empty `holder13`.
  const Case cases[] = {
      {"zoom1", "zm1", R"("obj_hit1": true)", 0, {}, {"object2"}},
      {"zoom1", "zm1", R"("obj_hit1": true, "obj_taken2": true)", 0, {"object2"}, {}},
      {"zoom12", "zm12", R"("obj_hit5": true, "obj_taken6": true)", 0, {"object6"}, {"object14"}},
      {"iner1", "in1", R"("obj_hit3": true, "obj_taken9": true)", 0, {"object9"}, {}},
      {"zoom10", "zm10", R"("obj_hit4": true)", 0, {}, {}},
      {"zoom9", "zm9", R"("puzzlesolved9": true, "obj_taken12": true)", 0, {"object12"}, {}},
      {"zoom4", "zm4", R"("obj_hit13": true)", 1, {}, {}},
      {"iner2", "lid2", R"("open2": true)", 2, {}, {}},
      {"iner4", "lid4", "\"open1\": true", 1, {}, {"mc"}},
      {"zoom13", "holder13", R"("obj_taken7": true)", 1, {"object7"}, {}},
      {"zoom13", "holder13", R"("obj_taken6": true)", 1, {}, {"object7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.flags);
    // Play starts in `main1`, so the jump is a real entry and the prop has only the flags to go
    // by. It must stand still on its frame, not play its way there.
    continueGame(seeded("main1", {}, c.flags));
    game()->jump(std::string(c.label), rt::After::Stop);
    auto prop = clip(c.clip);
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->frame().n, c.frame ? c.frame : prop->frameCount());
    EXPECT_FALSE(prop->isRunning());
    for (const char* n : c.hidden) EXPECT_FALSE(prop->childNamed(n)->shown()) << n;
    for (const char* n : c.shown) EXPECT_TRUE(prop->childNamed(n)->shown()) << n;
  }
}

TEST_F(LevelOnePlay, APanelShowsItsFilledSlotsAndCountsAsDoneWhenAllAre) {
  // `obj_hit6` belongs to the first slot of `zm9` and `obj_hit11` to the fourth, which gives the
  // pattern 1, 0, 0, 1. A slot on its last frame counts as filled.
  continueGame(seeded("main1", {}, R"("obj_hit6": true, "obj_hit11": true)"));
  game()->jump(std::string("zoom9"), rt::After::Stop);
  auto panel = clip("zm9");
  std::vector<int> frames;
  for (int k = 1; k <= 4; ++k) {
    auto s = std::dynamic_pointer_cast<rt::Clip>(panel->childNamed("s" + std::to_string(k)));
    frames.push_back(s->frame().n == s->frameCount() ? 1 : 0);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 0, 1}));
  EXPECT_FALSE(doc->data().flag("puzzlesolved9"));

  game()->jump(std::string("main2"), rt::After::Stop);
  // The two missing flags are set directly, with no drop that could complete the panel, so the
  // next entry has to notice that all four slots are filled.
  doc->data().setFlag("obj_hit8");
  doc->data().setFlag("obj_hit9");
  game()->jump(std::string("zoom9"), rt::After::Stop);
  EXPECT_TRUE(doc->data().flag("puzzlesolved9"));
  EXPECT_EQ(stored("puzzlesolved9"), "true");
  // The entry that finds the panel complete records the puzzle but leaves the panel on frame 1.
  // Only the entry after it shows the last frame.
  EXPECT_EQ(clip("zm9")->frame().n, 1);
  EXPECT_FALSE(clip("zm9")->isRunning());
  game()->jump(std::string("main2"), rt::After::Stop);
  game()->jump(std::string("zoom9"), rt::After::Stop);
  EXPECT_EQ(clip("zm9")->frame().n, clip("zm9")->frameCount());
}

TEST_F(LevelOnePlay, ALidOpensOnceAndSilently) {
  continueGame(seeded("main1", {7}));
  tap(*slot(1));
  auto lid = clip("lid2");
  ASSERT_EQ(lid->frame().n, 1);
  audio->clear();
  tap(*lid->childNamed("mc"));
  EXPECT_EQ(lid->frame().n, 2);
  EXPECT_EQ(stored("open2"), "true");
  EXPECT_TRUE(audio->events().empty());
  // The lid stops on frame 2 and doesn't play on. After closing and opening the close-up again it
  // shows frame 2 at once, without another tap.
  h.ticks(3);
  EXPECT_EQ(lid->frame().n, 2);
  tap("closeBtn1");
  tap(*slot(1));
  EXPECT_EQ(clip("lid2")->frame().n, 2);
}

TEST_F(LevelOnePlay, TheDropTargetOfTheLeverGivesBackInputAtRest) {
  continueGame(seeded("main3", {4}));
  // The lock is set before the entry and nothing here lifts it by hand, so it is the entry into
  // `zoom10`, with the lever not yet used, that must free the input.
  doc->data().enablefalse();
  game()->jump(std::string("zoom10"), rt::After::Stop);
  EXPECT_FALSE(game()->inputLocked());
}

TEST_F(LevelOnePlay, TheGateOpensOnceAfterTheLeverAndStaysOpen) {
  continueGame(seeded("main2", {}, R"("obj_hit4": true)"));
  tap("main3");
  auto gate = clip("gate1");
  EXPECT_FALSE(child("main4")->shown());
  EXPECT_TRUE(game()->inputLocked());
  // Keeps the last frame seen with the gate still moving. Ending at `frameCount()` - 1 shows that
  // input stayed locked through to the frame before the last and came back on the last one.
  int lockedUntil = 0;
  while (gate->frame().n < gate->frameCount()) {
    EXPECT_TRUE(game()->inputLocked()) << gate->frame().n;
    lockedUntil = gate->frame().n;
    h.tick();
  }
  EXPECT_EQ(lockedUntil, gate->frameCount() - 1);
  EXPECT_FALSE(game()->inputLocked());
  EXPECT_TRUE(child("main4")->shown());
  EXPECT_TRUE(doc->data().flag("Clue28_saw"));
  EXPECT_EQ(stored("Clue28_saw"), "true");
  EXPECT_TRUE(child("zoom10")->shown());  // until the next entry

  // Leaving and coming back makes a second entry, now with `Clue28_saw` set: the gate stands open
  // at once, input is never held, and the lever's spot and ring are gone.
  tap("main2");
  tap("main3");
  EXPECT_EQ(clip("gate1")->frame().n, clip("gate1")->frameCount());
  EXPECT_FALSE(clip("gate1")->isRunning());
  EXPECT_FALSE(game()->inputLocked());
  EXPECT_TRUE(child("main4")->shown());
  EXPECT_FALSE(child("zoom10")->shown());
  EXPECT_FALSE(child("zom10")->shown());
}

// --- rooms --------------------------------------------------------------------------------------

TEST_F(LevelOnePlay, EachRoomHidesItsDoneSpots) {
  struct Case {
    const char* room;
    const char* flags;
    std::vector<const char*> hidden;
  };
  // Spots not listed as hidden must be visible. In `main3` the way `main4` is hidden in each row
  // without `Clue28_saw`, and `zoom12` goes only when both `obj_taken6` and `obj_taken14` are set.
  const Case cases[] = {
      {"main1", R"("obj_taken2": true)", {"zoom1", "zom1"}},
      {"main1", R"("obj_taken4": true, "obj_taken8": true)", {"zoom2", "zom2", "zoom3", "zom3"}},
      {"main1", R"("puzzlesolved17": true)", {"zoom4", "zom4"}},
      {"main2", R"("obj_taken1": true)", {"zoom5", "zom5", "object1"}},
      {"main2", R"("obj_taken3": true)", {"zoom6", "zom6", "object3"}},
      {"main2", R"("puzzlesolved2": true, "obj_taken10": true)", {"zoom7", "zom7", "zoom8", "zom8"}},
      {"main2", R"("obj_taken12": true)", {"zoom9", "zom9"}},
      {"main3", R"("obj_taken5": true, "obj_taken7": true, "obj_taken13": true)",
       {"zoom11", "zom11", "zoom13", "zom13", "zoom14", "zom14", "main4"}},
      {"main3", R"("obj_taken6": true)", {"main4"}},
      {"main3", R"("obj_taken6": true, "obj_taken14": true)", {"zoom12", "zom12", "main4"}},
      {"main3", R"("Clue28_saw": true)", {"zoom10", "zom10"}},
      {"main4", R"("puzzlesolved11": true)", {"zoom15", "zom15"}},
      {"main4", R"("obj_taken11": true, "puzzlesolved17": true)", {"zoom16", "zom16", "zoom17", "zom17"}},
  };
  const std::map<std::string, std::vector<std::string>> spots = {
      {"main1", {"zoom1", "zoom2", "zoom3", "zoom4"}},
      {"main2", {"zoom5", "zoom6", "zoom7", "zoom8", "zoom9", "object1", "object3"}},
      {"main3", {"zoom10", "zoom11", "zoom12", "zoom13", "zoom14", "main4"}},
      {"main4", {"zoom15", "zoom16", "zoom17"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + c.flags);
    continueGame(seeded(c.room, {}, c.flags));
    ASSERT_EQ(game()->labelHere(), c.room);
    std::set<std::string> hidden(c.hidden.begin(), c.hidden.end());
    for (const std::string& name : spots.at(c.room)) {
      EXPECT_EQ(child(name)->shown(), !hidden.count(name)) << name;
      // The ring's name drops one "o": "zoom12" gives "zom12". Objects and ways have no ring, so
      // the result is used only for names that begin with "zoom".
      std::string ring = "zom" + name.substr(4);
      if (name.rfind("zoom", 0) == 0) EXPECT_EQ(child(ring)->shown(), !hidden.count(name)) << ring;
    }
  }
}

// The room hint flashes every ring of the room; a done spot's ring plays
// all the same, unseen.
TEST_F(LevelOnePlay, TheRoomHintFlashesTheRingsOfDoneSpotsUnseen) {
  continueGame(seeded("main2", {1}));
  ASSERT_FALSE(clip("zom5")->shown());
  tap("hint_btn");
  // The rings needn't move on the same tick, so each one seen past its first frame is collected
  // over 20 ticks and the set is compared at the end.
  std::set<std::string> played;
  for (int t = 0; t < 20; ++t, h.tick())
    for (int n = 5; n <= 9; ++n)
      if (clip("zom" + std::to_string(n))->frame().n > 1) played.insert("zom" + std::to_string(n));
  EXPECT_EQ(played, (std::set<std::string>{"zom5", "zom6", "zom7", "zom8", "zom9"}));
  EXPECT_FALSE(clip("zom5")->shown());
}

TEST_F(LevelOnePlay, TheHintBoxStaysOpenAcrossScenesUntilItsCloseButton) {
  continueGame(seeded("zoom4"));
  tap(*inner("hint_btn", "mc"));
  ASSERT_TRUE(clip("hintbox")->shown());
  game()->jump(std::string("main1"), rt::After::Stop);
  EXPECT_TRUE(clip("hintbox")->shown());
  // The box keeps the label of the scene it was opened in, although the game now stands on
  // `main1`.
  EXPECT_EQ(clip("hintbox")->labelHere(), "zoom4");
  tap(*inner("hintbox", "clo"));
  EXPECT_FALSE(clip("hintbox")->shown());
}

// Leaving from play removes every listener play added, drag included.
TEST_F(LevelOnePlay, LeavingRemovesThePlayListeners) {
  continueGame(seeded("zoom1", {1}));
  rt::Point from = centre(*slot(1));
  // The press is left without a release, so play is left in the middle of a drag. The check that
  // follows makes sure the stage listener was there to be removed.
  rt::headless::press(h.stage(), from.x, from.y);
  ASSERT_TRUE(h.stage().hasListeners(rt::PointerKind::Release));
  doc->removel();
  EXPECT_FALSE(h.stage().hasListeners(rt::PointerKind::Release));
  EXPECT_FALSE(doc->hasListeners(rt::PointerKind::Tap));
  EXPECT_FALSE(doc->hasListeners(rt::PointerKind::Release));
  EXPECT_FALSE(slot(1)->hasListeners(rt::PointerKind::Press));
  EXPECT_FALSE(inner("inventory_mc", "downbtn")->asGroup()->hasListeners(rt::PointerKind::Tap));
  EXPECT_FALSE(doc->dragMc);
}

}  // namespace
}  // namespace qh::levelone::test
