// Navigation, the inventory strip, item use, dial locks and hints of the
// level engine, on a small level held in memory (PlayFixture.h).
#include <gtest/gtest.h>

#include "engine/PlayFixture.h"
#include "runtime/display/Input.h"

namespace qh {
namespace {

using rt::Value;
using test::PlayWorld;
using Items = std::vector<int>;

// Items 6 and 8 share the one close-up iner1, so tapping either of them in a room or view leads to
// the same label.
constexpr CloseUpRow kCloseUps[] = {{"i6", "iner1"}, {"i8", "iner1"}};
constexpr int32_t kGoneAt14[] = {6, 8}, kGoneAtIn1[] = {10};
// Each row names a progress field, the value at which it applies and the items it removes. At
// puzzle14 = 1 items 6 and 8 go; at puzzlein1 = 1 item 10 still stays, because its row needs 2.
constexpr ConsumedCloseUpRow kConsumed[] = {{"puzzle14", 1, kGoneAt14}, {"puzzlein1", 2, kGoneAtIn1}};
constexpr std::string_view kPanelItems[] = {"i1", "i2", "i3"};
// Item 14 counts on zm9_mc while zoom9 shows. The panel zm5_mc takes i1, i2 and i3 in any order
// while zoom5 shows, and its last item moves puzzle5 on.
constexpr ItemUseRule kRules[] = {
    DropTargetRule{"zoom9", "i14", "zm9_mc", 1},
    ItemPanelRule{"zoom5", "zm5_mc", kPanelItems, "puzzle5"},
};

// Tests that need close-ups, used-up items or drops pass this set to PlayWorld; the others run on
// the fixture's default, which has the same level number 11 and none of these tables.
LevelParameterSet levelWithTables() {
  LevelParameterSet p{11};
  p.closeUps = kCloseUps;
  p.consumedCloseUps = kConsumed;
  p.itemUseRules = kRules;
  return p;
}

// --- navigation ------------------------------------------------------------------------

TEST(Navigation, TappedNamesLeadWhereTheyNameAndOnlyHotSpotsSave) {
  struct Case {
    const char* tapped;
    const char* lands;
    int sounds;
    bool saved;
  };
  // The landing label is derived from the name: bmain1 and dmain3 lose their first letter, zoom21A
  // leads to zoom22, and fzoom2 leads nowhere and stays silent. Of the names that do move the
  // player, zoom7 is the one that also writes the save file.
  const Case cases[] = {
      {"zoom7", "zoom7", 1, true},  {"zoom21A", "zoom22", 1, false}, {"fzoom2", "main1", 0, false},
      {"main2", "main2", 1, false}, {"bmain1", "main1", 1, false},   {"dmain3", "main3", 1, false},
      {"i1", "main1", 0, false},
  };
  // A new world for each row keeps a save file or a changed label from leaking into the next row.
  for (const Case& k : cases) {
    PlayWorld w;
    w.startPlay();
    // Slot 1 needs an item before the i1 row can tap it. Clearing the sounds afterwards leaves the
    // tap as the one source of the counted plays.
    w.give(1, 4);
    w.audio.clear();
    // Slots are fetched by number from the strip, while the other names are direct children of the
    // art.
    auto n = k.tapped[0] == 'i' ? w.slot(1) : w.child(k.tapped);
    ASSERT_TRUE(n) << k.tapped;
    w.tap(*n);
    EXPECT_EQ(w.art->labelHere(), k.lands) << k.tapped;
    EXPECT_EQ(w.audio.playsOf("arrowsnd"), k.sounds) << k.tapped;
    EXPECT_EQ(w.dir.exists("Zova11.config"), k.saved) << k.tapped;
  }
}

TEST(Navigation, AViewEnteredByItsHotSpotIsWhereTheGameContinues) {
  PlayWorld w;
  w.startPlay();
  // The time is set in both the field and the shared record, so the two agree when the tap on the
  // hot spot saves.
  w.c->timeCount = 42;
  w.c->sharedobj.data.set("timeCount", Value(42));
  w.tap(*w.child("zoom7"));
  Value file = w.dir.decoded("Zova11.config");
  ASSERT_TRUE(file.isMap());
  EXPECT_EQ(file.map()->get("labelname"), Value("zoom7"));
  EXPECT_EQ(file.map()->get("timeCount"), Value(42));
  EXPECT_EQ(file.map()->get("inven1"), Value::newList());

  // The game read back from that file resumes in the view.
  w.c->currentlabel = "main1";
  // currentlabel was just overwritten with main1, so finding zoom7 after these two calls shows
  // that it came from the saved game and not from a leftover field.
  w.c->initsharedobj();
  w.c->sharedfun();
  EXPECT_EQ(w.c->currentlabel, "zoom7");

  // Effects off: navigation is silent.
  w.host->main_effctsound = false;
  w.audio.clear();
  // The back button goes to backFrame, which PlayLevel::zoom7Handler set to main1 when the view
  // was entered.
  w.tap(*w.child("downbtn"));
  EXPECT_EQ(w.art->labelHere(), "main1");
  EXPECT_EQ(w.audio.playsOf("arrowsnd"), 0);
}

TEST(Navigation, BackButtonReturnsToTheRoomAndDropsUsedCloseUpItems) {
  {
    // Before any view was entered the back button has nowhere to go.
    PlayWorld fresh;
    // startPlay clears backFrame and jumps straight to zoom22, for which PlayLevel sets no back
    // frame, so the tap on downbtn finds no destination.
    fresh.startPlay("zoom22");
    fresh.tap(*fresh.child("downbtn"));
    EXPECT_EQ(fresh.art->labelHere(), "zoom22");
  }
  PlayWorld w(levelWithTables());
  w.startPlay();
  w.fill({5, 6, 7, 8});
  w.tap(*w.child("zoom7"));
  // The row for puzzle14 starts to apply while the view is open. Going back then removes 6 and 8,
  // and 5 and 7 close up into slots 1 and 2.
  w.c->storeField("puzzle14", Value(1));
  w.tap(*w.child("downbtn"));
  EXPECT_EQ(w.art->labelHere(), "main1");
  EXPECT_EQ(w.strip(), (Items{5, 7}));
}

TEST(Navigation, CloseButtonShowsTheItemAgainOrLetsItGoWhenUsedUp) {
  // Both runs share the same steps up to the close; they differ in whether puzzle14 has reached
  // its threshold by then.
  for (bool usedUp : {false, true}) {
    PlayWorld w(levelWithTables());
    w.startPlay();
    w.fill({5, 6, 7});
    // The close-up is opened from a view rather than the room, so that lastFrame has to carry
    // zoom7 for the way back.
    w.tap(*w.child("zoom7"));
    w.tap(*w.slot(2));  // item 6 opens its close-up
    ASSERT_EQ(w.art->labelHere(), "iner1");
    EXPECT_FALSE(w.slot(2)->shown());
    EXPECT_EQ(w.c->lastobj, "i2");
    EXPECT_EQ(w.c->lastFrame, "zoom7");
    // The item of slot 1 is used meanwhile: the hidden item moves down.
    w.c->visiblefalse(5);
    // Removing item 5 shifts item 6 from slot 2 to slot 1. If lastobj still said i2, closing would
    // act on item 7, which now stands in slot 2, and item 6 would stay hidden.
    EXPECT_EQ(w.c->lastobj, "i1");
    EXPECT_FALSE(w.slot(1)->shown());
    if (usedUp) w.c->storeField("puzzle14", Value(1));
    w.audio.clear();
    w.tap(*w.child("closeBtn"));
    EXPECT_EQ(w.art->labelHere(), "zoom7");
    // The sounds were cleared just before the tap, so both plays belong to the close itself.
    EXPECT_EQ(w.audio.playsOf("arrowsnd"), 2);
    EXPECT_EQ(w.strip(), usedUp ? Items({7}) : Items({6, 7}));
    // Slot 1 shows in both runs, but for different reasons: it holds the returned item 6, or item
    // 7 that moved down after 6 was dropped.
    EXPECT_TRUE(w.slot(1)->shown());
  }
}

// --- inventory -------------------------------------------------------------------------

TEST(Inventory, ANewGameStartsWithThirtyFourFreeHiddenSlots) {
  PlayWorld w;
  w.c->sharedobj.data.set("inven3", InventorySlotRecord::occupiedBy(7));  // no `saved` marker
  // hideinventary runs in here. Without the saved marker it starts the strip afresh, so the item 7
  // left in inven3 must give way to an empty list.
  w.startPlay();
  for (int i = 1; i <= 34; ++i) {
    EXPECT_FALSE(w.c->placed[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(w.slot(i)->shown()) << i;
    // An occupied slot rests on the frame with its item's number, so frame 1 means either item 1
    // or a free slot; the placed flag tells the two apart.
    EXPECT_EQ(w.slot(i)->frame().n, 1) << i;
    EXPECT_EQ(w.c->sharedobj.data.get(InventorySlotRecord::key(i)), Value::newList()) << i;
    // Slots stand 60 units apart, which puts slot 34 at 60 * 33 = 1980.
    EXPECT_EQ(w.c->posYarray[static_cast<std::size_t>(i)], 60.0 * (i - 1)) << i;
  }
  EXPECT_EQ(w.c->checkEmpyplace(), 1);
}

TEST(Inventory, PickUpsFlyIntoTheFirstFreeSlotsOneAtATime) {
  PlayWorld w;
  w.startPlay();
  auto obj1 = w.child("obj1"), obj2 = w.child("obj2");
  const int items[] = {9, 5, 17};
  for (int k = 0; k < 3; ++k) {
    // The two calls arm separate channels. Both objects are armed again in each round, since a
    // taken object stops answering until then.
    w.c->object_takenfun(obj1, items[k], "puzzle3", 1);
    w.c->object_takenfun2(obj2, 2, "puzzle4", 0);
    // The tap of the previous round hid obj1, and a hidden object could not be tapped again.
    obj1->setShown(true);
    w.audio.clear();
    w.tap(*obj1);
    EXPECT_EQ(w.audio.playsOf("itemcollect"), 1);
    EXPECT_FALSE(obj1->shown());
    EXPECT_TRUE(w.art->inputLocked());
    w.tap(*obj2);  // locked out during the flight
    EXPECT_TRUE(obj2->shown());
    // 850 ms outlasts the flight, so the landing has given input back and taken the flying clip
    // off the art.
    w.movie.h.step(850);
    EXPECT_FALSE(w.art->inputLocked());
    EXPECT_FALSE(w.art->childNamed("_tween1"));
  }
  EXPECT_EQ(w.strip(), (Items{9, 5, 17}));
  EXPECT_EQ(w.slot(3)->propOr("strName"), Value("i17"));
  EXPECT_EQ(w.c->sharedobj.data.get("inven2"), InventorySlotRecord::occupiedBy(5));
  EXPECT_EQ(w.c->sharedobj.data.get("saved"), Value("saved"));
  // The progress armed at 1 lands as 2, in memory only until the next save.
  EXPECT_EQ(w.c->puzzle[3], 2);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle3"), Value(2));
  EXPECT_FALSE(w.dir.exists("Zova11.config"));
  // A taken object answers no more.
  obj1->setShown(true);
  w.tap(*obj1);
  EXPECT_FALSE(w.art->inputLocked());
  EXPECT_EQ(w.strip().size(), 3u);
}

TEST(Inventory, EveryFlightStartsAtFullSizeAndLandsAtHalf) {
  PlayWorld w;
  w.startPlay();
  // The clip is held from before the first flight because a landing removes it from the art, after
  // which a lookup by name finds nothing.
  auto flying = w.art->childAs<rt::Clip>("_tween1");
  for (const char* obj : {"obj1", "obj2"}) {
    w.c->object_takenfun(w.child(obj), 4, "puzzle4", 0);
    w.tap(*w.child(obj));
    // On the second pass the same clip still has the 0.5 of its last landing, so each take-off has
    // to reset the scale to 1.
    EXPECT_EQ(flying->scaleX(), 1) << obj;
    EXPECT_EQ(flying->scaleY(), 1) << obj;
    w.movie.h.step(850);
    EXPECT_EQ(flying->scaleX(), 0.5) << obj;
    EXPECT_EQ(flying->scaleY(), 0.5) << obj;
  }
}

TEST(Inventory, ObjectsArmedOnOneChannelEachGiveTheirOwnItem) {
  PlayWorld w;
  w.startPlay();
  auto obj1 = w.child("obj1"), obj2 = w.child("obj2");
  // Both objects go on channel 1. The second call replaces the channel's object, so each tap has
  // to work from data bound to its own object and not from the channel.
  w.c->object_takenfun(obj1, 1, "puzzle1", 0);
  w.c->object_takenfun(obj2, 2, "puzzle2", 0);
  EXPECT_EQ(w.c->pickup[1].Object_Mc.lock(), obj2);  // the channel names the object armed last

  w.tap(*obj1);
  // The first flight must land before obj2 is tapped, because input is locked while an item flies.
  w.movie.h.step(850);
  EXPECT_EQ(w.strip(), (Items{1}));
  EXPECT_EQ(w.c->puzzle[1], 1);
  EXPECT_EQ(w.c->puzzle[2], 0);
  EXPECT_FALSE(obj1->shown());
  EXPECT_TRUE(obj2->shown());

  w.tap(*obj2);
  w.movie.h.step(850);
  EXPECT_EQ(w.strip(), (Items{1, 2}));
  EXPECT_EQ(w.c->puzzle[2], 1);
  EXPECT_FALSE(obj2->shown());

  // A taken object gives nothing again.
  obj1->setShown(true);
  w.tap(*obj1);
  w.movie.h.step(850);
  EXPECT_EQ(w.strip(), (Items{1, 2}));
  EXPECT_EQ(w.c->puzzle[1], 1);
}

TEST(Inventory, AFullStripTakesNothingAndLosesNothing) {
  PlayWorld w;
  w.startPlay();
  // The items run from 1 to 19 and repeat: slot 1 gets 2, slot 19 gets 1, and slot 20 gets 2
  // again.
  for (int i = 1; i <= 34; ++i) w.give(i, 1 + i % 19);
  auto obj = w.child("obj1");
  w.c->object_takenfun(obj, 3, "puzzle3", 0);
  w.tap(*obj);
  // With no free slot no flight begins, so the object stays in the room and input is not locked.
  EXPECT_TRUE(obj->shown());
  EXPECT_FALSE(w.art->inputLocked());
  // Pulling the last slot down mirrors the strip as well.
  w.c->visiblefalse(w.slot(1)->frame().n);
  // Item 2 stands in slots 1 and 20, yet one removal frees exactly one place: everything moves
  // down by one and slot 34 becomes the free one.
  EXPECT_EQ(w.c->sharedobj.data.get("inven34"), Value::newList());
  EXPECT_EQ(w.c->checkEmpyplace(), 34);
}

TEST(Inventory, RemovalClosesTheStripUpAndRewritesTheRecord) {
  struct Case {
    int removed;
    Items after;
  };
  // The rows remove a middle item, the last, the first, and 13, which is not in the strip and must
  // leave it unchanged.
  const Case cases[] = {{7, {5, 9, 11}}, {11, {5, 7, 9}}, {5, {7, 9, 11}}, {13, {5, 7, 9, 11}}};
  for (const Case& k : cases) {
    PlayWorld w;
    w.startPlay();
    w.fill({5, 7, 9, 11});
    w.c->visiblefalse(k.removed);
    EXPECT_EQ(w.strip(), k.after) << k.removed;
    // All four places are checked, so that a place vacated at the end is seen to be both hidden
    // and emptied in the record. After removing 7, slot 4 is that place.
    for (int i = 1; i <= 4; ++i) {
      bool used = i <= static_cast<int>(k.after.size());
      EXPECT_EQ(w.slot(i)->shown(), used) << k.removed << " slot " << i;
      Value expected = used ? InventorySlotRecord::occupiedBy(k.after[static_cast<std::size_t>(i - 1)]) : Value::newList();
      EXPECT_EQ(w.c->sharedobj.data.get(InventorySlotRecord::key(i)), expected) << k.removed << " slot " << i;
    }
  }
}

TEST(Inventory, ContinueRebuildsTheStripFromTheRecordAndClosesItUp) {
  PlayWorld w;
  auto& d = w.c->sharedobj.data;
  // The marker makes startPlay rebuild the strip from the record instead of clearing it, so the
  // whole record has to be in place before that call.
  d.set("saved", Value("saved"));
  d.set("inven1", InventorySlotRecord::occupiedBy(6));  // saved while its close-up was open: shown
  Value damaged = Value::newList();
  *damaged.list() = {Value(true), Value(true), Value(999), Value("i999")};
  // The entry has the layout of an occupied slot but names item 999. It must be dropped without
  // stopping the rebuild, which then moves item 3 from slot 3 to slot 2.
  d.set("inven2", damaged);
  d.set("inven3", InventorySlotRecord::occupiedBy(3));
  w.startPlay();
  EXPECT_EQ(w.strip(), (Items{6, 3}));
  EXPECT_TRUE(w.slot(1)->shown());
  EXPECT_TRUE(w.slot(2)->shown());
  EXPECT_FALSE(w.slot(3)->shown());
  EXPECT_EQ(w.slot(2)->propOr("strName"), Value("i3"));
  EXPECT_EQ(w.c->checkEmpyplace(), 3);
  // The record mirrors the strip as it now stands.
  EXPECT_EQ(d.get("inven2"), InventorySlotRecord::occupiedBy(3));
  EXPECT_EQ(d.get("inven3"), Value::newList());
  EXPECT_TRUE(d.get("inven34").isList());
}

TEST(Inventory, PressingAnItemShowsItsNameUntilTheRelease) {
  PlayWorld w;
  w.startPlay();
  w.give(1, 5);
  rt::Point p = w.centre(*w.slot(1));
  rt::headless::press(w.movie.h.stage(), p.x, p.y);
  EXPECT_EQ(w.name->text(), "Crowbar");
  rt::headless::release(w.movie.h.stage(), p.x, p.y);
  EXPECT_EQ(w.name->text(), "");
  EXPECT_EQ(LevelController::itemName(26), "Puzzle Piece");
  // A number without a name gives an empty text.
  EXPECT_EQ(LevelController::itemName(31), "");
}

TEST(Inventory, TheScrollBarMovesTheSlotContainer) {
  PlayWorld w;
  auto bar = std::make_shared<rt::Group>();
  auto track = std::make_shared<rt::ShapeNode>(), thumb = std::make_shared<rt::ShapeNode>();
  track->setName("track");
  thumb->setName("thumb");
  track->items().push_back(rt::ShapeItem::rect(0, 0, 20, 400, rt::Color::rgb(0x888888)));
  thumb->items().push_back(rt::ShapeItem::rect(0, 0, 20, 40, rt::Color::rgb(0xffffff)));
  bar->put(track);
  bar->put(thumb);
  bar->setPos(1300, 100);
  w.host->put(bar);
  // The property has to be set before the next call, which looks the bar up there and fills
  // mcScrollbar.
  w.art->setProp("_mcScrollbar", Value(bar));
  w.c->ScrollbarContentExampleView();
  ASSERT_TRUE(w.c->mcScrollbar);
  w.startPlay();
  auto box = w.c->slotContainer();
  // The bar sits at y 100 and its track is 400 high, so it ends at 500; a tap at 495 is close
  // enough to the end to scroll all the way.
  w.tapAt(1310, 495);  // the bottom of the track
  w.movie.h.step(600);
  // The last slot starts at 60 * 33 = 1980 and is 40 high, giving a strip of 2020. Less the window
  // of 800 that leaves 1220 units of travel.
  EXPECT_EQ(box->y(), -(60.0 * 33 + 40 - 800));
  w.c->update(0);
  w.movie.h.step(600);
  EXPECT_EQ(box->y(), 0);
  // A pick-up while scrolled flies to where the slot is now.
  w.c->update(0.5);
  w.movie.h.step(600);
  // Half of the 1220 units of travel.
  EXPECT_EQ(box->y(), -610);
  w.c->object_takenfun(w.child("obj1"), 2, "puzzle2", 0);
  w.tap(*w.child("obj1"));
  w.movie.h.step(850);
  EXPECT_EQ(w.strip(), (Items{2}));

  // A strip shorter than its window does not move.
  for (int i = 1; i <= 34; ++i) w.slot(i)->setPos(0, 560.0 * (i - 1) / 33);  // 600 units high
  w.c->update(1);
  w.movie.h.step(600);
  // Slot 34 now ends at 560 + 40 = 600, below the window's 800. The travel formula would give
  // -(600 - 800) = 200 and push the strip down, so the position has to stay 0.
  EXPECT_EQ(box->y(), 0);
}

// --- item use --------------------------------------------------------------------------

TEST(ItemUse, ADropCountsOnlyOnItsTargetInItsScene) {
  PlayWorld w(levelWithTables());
  w.startPlay();
  w.fill({5, 14, 7});
  // The resting place is taken before any drag, to compare against after both the refused drops
  // and the accepted one.
  auto home = w.slot(2)->localToGlobal({0, 0});

  // In another scene, and beside the target: the item snaps back.
  w.art->jump(std::string("zoom7"), rt::After::Stop);
  w.dragTo(2, *w.child("downbtn"));
  w.art->jump(std::string("zoom9"), rt::After::Stop);
  auto target = w.art->childAs<rt::Clip>("zm9_mc");
  // The scene is right this time, but the point lies well away from the target at 300, 300.
  w.dragTo(2, rt::Point{900, 800});
  EXPECT_EQ(w.strip(), (Items{5, 14, 7}));
  EXPECT_EQ(w.slot(2)->localToGlobal({0, 0}).y, home.y);
  EXPECT_EQ(target->frame().n, 1);

  // The accepted drop uses the item up, records the hit in both the field and the shared record,
  // and starts the target from frame 2 with input locked.
  w.dragTo(2, *target);
  EXPECT_EQ(w.strip(), (Items{5, 7}));
  EXPECT_EQ(w.c->i_hit[14], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("i14_hit"), Value(1));
  EXPECT_TRUE(w.art->inputLocked());
  EXPECT_EQ(target->frame().n, 2);
  EXPECT_TRUE(target->isRunning());
  // Slot 2 itself is back in place although its item was used; it now shows item 7, which moved
  // down from slot 3.
  EXPECT_EQ(w.slot(2)->localToGlobal({0, 0}).y, home.y);
  EXPECT_EQ(w.name->text(), "");
}

TEST(ItemUse, AReleaseOrACancelAnywhereEndsThePress) {
  enum class End { ReleaseOutside, Cancel };
  for (End end : {End::ReleaseOutside, End::Cancel}) {
    PlayWorld w(levelWithTables());
    w.startPlay();
    w.fill({5, 7});
    auto& stage = w.movie.h.stage();
    const rt::Point home = w.slot(1)->localToGlobal({0, 0});
    rt::Point p = w.centre(*w.slot(1));
    rt::headless::press(stage, p.x, p.y);
    rt::headless::move(stage, 1700, 450);  // beyond the design area's right edge
    if (end == End::Cancel)
      rt::PointerInput::cancel(stage);
    else
      rt::headless::release(stage, 1700, 450);
    const char* what = end == End::Cancel ? "cancel" : "release outside";
    EXPECT_FALSE(w.c->clicked) << what;
    EXPECT_EQ(w.slot(1)->localToGlobal({0, 0}).x, home.x) << what;
    EXPECT_EQ(w.slot(1)->localToGlobal({0, 0}).y, home.y) << what;
    EXPECT_EQ(w.name->text(), "") << what;
    EXPECT_EQ(w.strip(), (Items{5, 7})) << what;
    // The next press is taken.
    p = w.centre(*w.slot(2));
    rt::headless::press(stage, p.x, p.y);
    // A press that had not been ended would leave clicked set and globalMc on slot 1, so this
    // second press on another slot shows that the state was cleared.
    EXPECT_TRUE(w.c->clicked) << what;
    EXPECT_EQ(w.c->globalMc.lock(), w.slot(2)) << what;
    EXPECT_EQ(w.name->text(), "Water") << what;
    rt::headless::release(stage, p.x, p.y);
  }
}

TEST(ItemUse, APanelPlaysOnceItsLastItemIsPlaced) {
  PlayWorld w(levelWithTables());
  w.startPlay();
  // Item 9 does not belong to the panel and must be left over at the end.
  w.fill({2, 9, 1, 3});
  w.art->jump(std::string("zoom5"), rt::After::Stop);
  auto panel = w.art->childAs<rt::Clip>("zm5_mc");
  // Slot numbers shift after each drop: taking item 1 from slot 3 leaves 2, 9, 3; taking item 2
  // from slot 1 leaves 9, 3; so item 3 is then in slot 2.
  w.dragTo(3, *panel);  // item 1
  w.dragTo(1, *panel);  // item 2
  EXPECT_TRUE(panel->childNamed("i1")->shown());
  EXPECT_TRUE(panel->childNamed("i2")->shown());
  EXPECT_FALSE(panel->childNamed("i3")->shown());
  EXPECT_EQ(panel->frame().n, 1);
  EXPECT_FALSE(w.art->inputLocked());
  EXPECT_EQ(w.c->puzzle[5], 0);
  EXPECT_EQ(w.strip(), (Items{9, 3}));
  w.dragTo(2, *panel);  // item 3
  EXPECT_TRUE(panel->childNamed("i3")->shown());
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle5"), Value(1));
  EXPECT_TRUE(w.art->inputLocked());
  // Input is locked at once, but the panel begins to move with the next time step, so right after
  // the drop it still rests on frame 1.
  EXPECT_EQ(panel->frame().n, 1);
  w.movie.h.step(20);
  EXPECT_GE(panel->frame().n, 2);
  EXPECT_EQ(w.strip(), (Items{9}));
}

TEST(ItemUse, CloseUpItemsOpenTheirCloseUpOnlyOutsideOne) {
  PlayWorld w(levelWithTables());
  w.startPlay();
  w.fill({6, 8});
  w.art->jump(std::string("iner1"), rt::After::Stop);
  // Item 8 has a close-up row, but a close-up is already open. The tap must not hide the item or
  // set lastobj, or the way back would be overwritten.
  w.tap(*w.slot(2));
  EXPECT_EQ(w.art->labelHere(), "iner1");
  EXPECT_TRUE(w.slot(2)->shown());
  EXPECT_TRUE(w.c->lastobj.empty());
}

TEST(ItemUse, ContinueDropsCloseUpItemsWhoseRowApplies) {
  PlayWorld w(levelWithTables());
  auto& d = w.c->sharedobj.data;
  d.set("saved", Value("saved"));
  for (int i = 1; int item : {10, 6, 8, 4}) d.set(InventorySlotRecord::key(i++), InventorySlotRecord::occupiedBy(item));
  // Progress is set before startPlay because the rebuild of the strip checks the rows against it.
  w.c->puzzle[14] = 1;
  w.c->puzzlein[1] = 1;  // below its threshold of 2
  w.startPlay();
  // Items 6 and 8 go because puzzle14 has reached 1, item 10 stays because puzzlein1 is 1 of 2,
  // and item 4 has no row.
  EXPECT_EQ(w.strip(), (Items{10, 4}));
}

// --- dial lock and click-to-open -----------------------------------------------------------

struct LockWorld : PlayWorld {
  std::shared_ptr<rt::Clip> view, lock;
  LockWorld() {
    // The view and the lock are placed on the frame of zoom8, so the jump there must come before
    // they are looked up.
    startPlay("zoom8");
    view = art->childAs<rt::Clip>("zm8_mc");
    lock = art->childAs<rt::Clip>("lock1");
    // Entry 0 of the combination is a filler, so dials q1, q2 and q3 must show frames 3, 2 and 4.
    // puzzle2 is the prerequisite, and opening takes puzzle8 from 0 to 1.
    c->openLock(view, 3, "puzzle8", {0, 3, 2, 4}, "puzzle2", "a1", "q", "slide", lock, 0);
  }
  std::shared_ptr<rt::Clip> q(int i) { return view->childAs<rt::Clip>("q" + std::to_string(i)); }
  void step(int i, int times) {
    for (int k = 0; k < times; ++k) tap(*q(i));
  }
};

TEST(DialLock, ADialCyclesThroughAllButItsLastFrame) {
  LockWorld w;
  std::vector<int> seen;
  for (int k = 0; k < 10; ++k) {
    w.step(3, 1);
    seen.push_back(w.q(3)->frame().n);
  }
  // A dial has 11 frames; the tenth tap goes from 10 back to 1 and skips the last.
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
  EXPECT_EQ(w.audio.playsOf("click"), 10);
}

TEST(DialLock, OpensOnTheRightCombinationOnceThePrerequisiteIsMet) {
  LockWorld w;
  // Dials start on frame 1, so two, one and three taps bring them to 3, 2 and 4.
  w.step(1, 2);
  w.step(2, 1);
  w.step(3, 3);  // right combination, prerequisite still 0
  EXPECT_EQ(w.lock->frame().n, 1);
  EXPECT_EQ(w.audio.playsOf("slide"), 0);
  w.c->puzzle[2] = 1;
  // Meeting the prerequisite opens nothing by itself, and this step takes dial 3 from 4 to 5,
  // which breaks the combination.
  w.step(3, 1);
  EXPECT_EQ(w.lock->frame().n, 1);
  w.audio.clear();
  // From 5, five taps reach 10, the sixth wraps to 1 and three more reach 4, so the combination is
  // complete only on the ninth.
  w.step(3, 9);  // away and back
  EXPECT_EQ(w.audio.playsOf("click"), 9);
  EXPECT_EQ(w.audio.playsOf("slide"), 1);
  EXPECT_EQ(w.lock->frame().n, 2);
  EXPECT_EQ(w.view->frame().n, 2);
  EXPECT_TRUE(w.view->isRunning());
  EXPECT_TRUE(w.art->inputLocked());
  EXPECT_EQ(w.c->puzzle[8], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle8"), Value(1));
  EXPECT_FALSE(w.dir.exists("Zova11.config"));
  // An opened lock's dials answer no more.
  w.c->enabletrue();
  w.audio.clear();
  w.step(1, 1);
  EXPECT_EQ(w.q(1)->frame().n, 3);
  EXPECT_EQ(w.audio.playsOf("click"), 0);
}

TEST(DialLock, DialsOfAMiniViewInARoomDoNotStep) {
  PlayWorld w;
  w.startPlay("main3");
  auto view = w.art->childAs<rt::Clip>("zm8_mc");
  // The combination is the dials' resting position and there is no prerequisite, so a dial that
  // did step would move off frame 1 and click.
  w.c->openLock(view, 3, "puzzle8", {0, 1, 1, 1}, "", "a1", "q", "slide", w.art->childAs<rt::Clip>("lock1"), 0);
  w.audio.clear();
  w.tap(*view->childNamed("q1"));
  EXPECT_EQ(view->childAs<rt::Clip>("q1")->frame().n, 1);
  EXPECT_EQ(w.audio.playsOf("click"), 0);
}

TEST(ClickToOpen, EveryClipArmedInARoomOpensOnItsFirstTapWithItsOwnData) {
  PlayWorld w;
  w.startPlay("main3");
  auto first = w.art->childAs<rt::Clip>("zm14_mc"), second = w.art->childAs<rt::Clip>("zm23_mc");
  // The second call must not replace the data of the first: each clip keeps its own field, sound
  // and starting value, so 0 lands as 1 and 1 lands as 2.
  w.c->Click_Movefun(first, "puzzle14", "a1", "slide", 0);
  w.c->Click_Movefun(second, "puzzle23", "a1", "", 1);
  struct Case {
    std::shared_ptr<rt::Clip> clip;
    const char* field;
    int stored;
    int sounds;  // "slide" plays so far
  };
  // The second clip has an empty sound name, so the count of slide plays stays at 1.
  for (const Case& k : {Case{first, "puzzle14", 1, 1}, Case{second, "puzzle23", 2, 1}}) {
    w.tap(*k.clip);
    EXPECT_TRUE(w.art->inputLocked()) << k.field;
    EXPECT_EQ(w.c->intField(k.field), k.stored);
    EXPECT_EQ(w.c->sharedobj.data.get(k.field), Value(k.stored));
    EXPECT_EQ(k.clip->frame().n, 2) << k.field;  // from "a1"
    EXPECT_TRUE(k.clip->isRunning()) << k.field;
    EXPECT_EQ(w.audio.playsOf("slide"), k.sounds) << k.field;
    // Each opening locks input, so it has to be given back before the next clip can be tapped.
    w.c->enabletrue();
  }
  // A second tap does nothing.
  for (const auto& clip : {first, second}) {
    // Back on frame 1, a clip that opened again would be seen on frame 2.
    clip->jump(rt::FrameNo{1}, rt::After::Stop);
    w.tap(*clip);
    EXPECT_EQ(clip->frame().n, 1);
  }
  EXPECT_FALSE(w.art->inputLocked());
  EXPECT_EQ(w.c->puzzle[14], 1);
  EXPECT_EQ(w.c->puzzle[23], 2);
  EXPECT_EQ(w.audio.playsOf("slide"), 1);
}

TEST(ProgressSteps, AValueAtTheTopOfTheRangeStaysThere) {
  // The largest int32_t value. Opening and picking up normally store the armed value plus one,
  // which would overflow here, so all three ways of progress must stop at the top.
  constexpr int32_t kTop = 2147483647;
  LockWorld w;
  w.c->openLock(w.view, 3, "puzzle8", {0, 3, 2, 4}, "", "a1", "q", "slide", w.lock, kTop);
  w.step(1, 2);
  w.step(2, 1);
  w.step(3, 3);
  EXPECT_EQ(w.c->puzzle[8], kTop);  // the dial lock

  // The dial lock's opening still holds input, which would block the tap in the next scene.
  w.c->enabletrue();
  w.art->jump(std::string("main3"), rt::After::Stop);
  auto opener = w.art->childAs<rt::Clip>("zm14_mc");
  w.c->Click_Movefun(opener, "puzzle14", "a1", "", kTop);
  w.tap(*opener);
  EXPECT_EQ(w.c->puzzle[14], kTop);  // the click-to-open

  w.c->enabletrue();
  w.art->jump(std::string("main1"), rt::After::Stop);
  w.c->object_takenfun(w.child("obj1"), 3, "puzzle3", kTop);
  w.tap(*w.child("obj1"));
  w.movie.h.step(850);
  EXPECT_EQ(w.c->puzzle[3], kTop);  // the pick-up
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle3"), Value(kTop));
}

// --- hints -------------------------------------------------------------------------------

bool markShown(const PlayWorld& w, int i) {
  return w.art->childAs<rt::Group>("hzoom" + std::to_string(i))->childNamed("mc")->shown();
}

TEST(Hints, ARoomBlinksTheMarksOfItsVisibleHotSpotsForOneSecond) {
  PlayWorld w;
  w.startPlay();
  // The marks are hidden first, so one that shows later was lit by the hint. Mark 5 then stays
  // dark because its hot spot is hidden, and mark 11 because it has no hot spot.
  for (int i : {3, 5, 7, 11}) w.art->childAs<rt::Group>("hzoom" + std::to_string(i))->childNamed("mc")->setShown(false);
  w.child("zoom5")->setShown(false);
  auto button = w.art->childAs<rt::Interactive>("hint_btn");
  button->listen(rt::PointerKind::Tap, rt::bindHandler(static_cast<LevelController*>(w.c.get()), &LevelController::hintSeefun));
  w.tap(*button);
  EXPECT_EQ(w.c->gamezoomlabelname, "main1");
  EXPECT_TRUE(markShown(w, 3));
  EXPECT_TRUE(markShown(w, 7));
  EXPECT_FALSE(markShown(w, 5));
  EXPECT_FALSE(markShown(w, 11));
  w.movie.h.step(500);
  w.tap(*button);
  // The second tap came at 500 ms. Marks that are dark at 1010 ms show that it did not extend the
  // blink to 1500 ms.
  w.movie.h.step(510);  // 1010 ms after the first tap
  EXPECT_FALSE(markShown(w, 3));
  EXPECT_FALSE(markShown(w, 7));
  EXPECT_EQ(w.art->labelHere(), "main1");
}

TEST(Hints, AViewsHintButtonOpensAndClosesWhileShown) {
  PlayWorld w;
  w.startPlay("zoom7");
  auto button = w.art->childAs<rt::Clip>("hint_btn");
  auto bindPart = [&] {
    button->childAs<rt::Interactive>("clsbtn")->listen(
        rt::PointerKind::Tap, rt::bindHandler(static_cast<LevelController*>(w.c.get()), &LevelController::hintSeefun));
  };
  // The handler is bound once, on frame 1, although each frame of the button places its own
  // clsbtn; the four taps need it to answer on both frames.
  bindPart();
  w.c->languge = "french";
  std::vector<int> frames;
  for (int k = 0; k < 4; ++k) {
    w.tap(*button->childNamed("clsbtn"));
    frames.push_back(button->frame().n);
    // The caption of the frame now shown speaks the level's language.
    EXPECT_EQ(button->childAs<rt::Clip>("lang_mc")->labelHere(), "french") << k;
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 1, 2, 1}));
  EXPECT_EQ(w.c->gamezoomlabelname, "zoom7");
  button->setShown(false);
  w.c->hintSeefun();
  // From frame 1 a press would open the button to frame 2, so staying there shows that a hidden
  // button ignores the call.
  EXPECT_EQ(button->frame().n, 1);
}

}  // namespace
}  // namespace qh
