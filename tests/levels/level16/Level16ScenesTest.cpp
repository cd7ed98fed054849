// Level 16's scenes on its built art, hosted by the real shell: the rooms'
// hide steps and hint, the copies in the rooms, the five locks with their
// clues, the close-ups and the items that leave the strip, the item panel
// and the drops, and what follows the language.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "levels/level16/Level16Fixture.h"
#include "shell/settings.h"

namespace qh::test {
namespace {

using Level16Scenes = Level16;

// --- rooms -------------------------------------------------------------------------------------

// Which of a room's spots (and main2's drawing of the water) each progress
// hides; a new game shows them all.
TEST_F(Level16Scenes, EachRoomHidesExactlyWhatItsProgressHasUsedUp) {
  // A row names just what is hidden; whatever else the room's tables list must be shown, so a
  // child hidden by mistake fails as surely as one left standing.
  struct Case {
    std::string room;
    Fields fields;
    std::set<std::string> hidden;
  };
  // Several fields are tried at two values to fix the threshold. In main2, zoom2 and zoom3 still
  // show with puzzle2 and puzzle3 at 1 and go at 2. Other spots go at 1 already, such as zoom16,
  // which i11_hit alone hides in main4.
  const Case cases[] = {
      {"main1", {}, {}},
      {"main2", {}, {}},
      {"main3", {}, {}},
      {"main4", {}, {}},
      {"main1", {{"puzzle5", 1}, {"puzzle9", 1}, {"puzzle13", 1}}, {"zoom4", "zoom8"}},
      {"main1", {{"puzzle13", 2}}, {"zoom13"}},
      {"main2", {{"puzzle2", 1}, {"puzzle3", 1}, {"puzzle6", 1}, {"puzzle11", 1}}, {}},
      {"main2", {{"puzzle2", 2}, {"puzzle3", 2}}, {"zoom2", "zoom3"}},
      {"main2", {{"puzzle6", 2}, {"puzzle10", 1}, {"puzzle11", 2}}, {"zoom6", "zoom10", "obj7", "zoom11"}},
      {"main3", {{"puzzle2", 1}, {"puzzle9", 1}}, {"zoom1"}},
      {"main3", {{"puzzle7", 1}, {"puzzle9", 2}, {"puzzle13", 1}}, {"zoom7", "zoom9", "zoom12"}},
      {"main4", {{"puzzle5", 1}, {"puzzle14", 1}}, {}},
      {"main4", {{"puzzle5", 2}, {"puzzle14", 2}, {"puzzle15", 1}}, {"zoom5", "zoom14", "zoom15"}},
      {"main4", {{"i11_hit", 1}}, {"zoom16"}},
  };
  for (const Case& k : cases) {
    resume(k.room, k.fields);
    // The children to check come from the level's own tables, spots and drawings together, so one
    // added there is checked here without a new row and is expected to show unless a row hides it.
    const RoomContent* room = zova16::tables().setup.content->room(k.room);
    std::vector<std::string_view> children(room->spots.begin(), room->spots.end());
    children.insert(children.end(), room->props.begin(), room->props.end());
    for (std::string_view n : children) {
      // Stops on a name the art does not draw, before the next line would dereference it.
      ASSERT_TRUE(child(std::string(n))) << k.room << " draws no " << n;
      EXPECT_EQ(child(std::string(n))->shown(), !k.hidden.contains(std::string(n))) << k.room << " " << n;
    }
    leave();
  }
}

TEST_F(Level16Scenes, ARoomsHintBlinksTheMarksOfItsVisibleSpotsOnly) {
  // These two fields use up zoom2 and zoom10, leaving 3, 6 and 11 as the spots whose marks may
  // light.
  resume("main2", {{"puzzle2", 2}, {"puzzle10", 1}});
  // Builds a path such as "hzoom3.mc" and reads the inner clip. The result is not checked for
  // null, so marks 2 and 10 must exist in the art even though their spots are hidden.
  auto lit = [&](int k) { return rt::findPath(*art(), "hzoom" + std::to_string(k) + ".mc")->shown(); };
  tap(child("hint_btn"));
  for (int k : {3, 6, 11}) EXPECT_TRUE(lit(k)) << k;
  for (int k : {2, 10}) EXPECT_FALSE(lit(k)) << k;
  h.step(1100);
  for (int k : {2, 3, 6, 10, 11}) EXPECT_FALSE(lit(k)) << k;
}

// --- the copies in the rooms, acted on directly (their spots, which cover
// them, set aside) ----------------------------------------------------------------------------

TEST_F(Level16Scenes, EachCopyOfferingARewardInARoomGivesItsOwnItemOnce) {
  struct Case {
    std::string room;
    Fields fields;
    std::vector<std::pair<std::string, std::string>> copies;  // spot, reward path
    Fields taken;
  };
  // The fields put all copies of a room at their offering state together. The panel in zoom14
  // needs its five item flags besides puzzle14. The reader in zoom15 offers its item from i10_hit
  // with puzzle15 still 0, which is why taking that one ends at 1 and the others at 2.
  const Case cases[] = {
      {"main2",
       {{"puzzle1", 1}, {"puzzle2", 1}, {"puzzlein1", 1}, {"puzzle3", 1}, {"i3_hit", 1}, {"puzzle6", 1},
        {"puzzlein3", 1}, {"puzzle11", 1}},
       {{"zoom2", "zm2_mc.obj1"}, {"zoom3", "zm3_mc.obj2"}, {"zoom6", "zm6_mc.obj4"}, {"zoom11", "zm11_mc.obj8"}},
       {{"puzzle2", 2}, {"puzzle3", 2}, {"puzzle6", 2}, {"puzzle11", 2}}},
      {"main4",
       {{"puzzle4", 1}, {"puzzle5", 1}, {"i4_hit", 1}, {"i5_hit", 1}, {"i6_hit", 1}, {"i8_hit", 1}, {"i9_hit", 1},
        {"puzzle14", 1}, {"i10_hit", 1}},
       {{"zoom5", "zm5_mc.obj3"}, {"zoom14", "zm14_mc.obj10"}, {"zoom15", "zm15_mc.obj11"}},
       {{"puzzle5", 2}, {"puzzle14", 2}, {"puzzle15", 1}}},
  };
  for (const Case& k : cases) {
    resume(k.room, k.fields);
    h.step(50);
    std::vector<int> items;
    for (const auto& [spot, reward] : k.copies) {
      child(spot)->setShown(false);
      rt::NodePtr obj = rt::findPath(*art(), reward);
      ASSERT_TRUE(armed(obj)) << reward;
      take(obj);
      // The item's number is cut from the end of the path: "zm14_mc.obj10" gives "10" after the
      // last "obj", hence item 10.
      items.push_back(std::stoi(reward.substr(reward.rfind("obj") + 3)));
      EXPECT_FALSE(obj->shown()) << reward;
      // A second item from this tap would show up in the strip comparison after the loop.
      tap(obj);  // taken: nothing more to take
      h.step(900);
    }
    EXPECT_EQ(strip(), items) << k.room;
    for (const auto& [f, v] : k.taken) EXPECT_EQ(field(f), v) << k.room << " " << f;
    leave();
  }
}

TEST_F(Level16Scenes, ASequencesCopyCountsItsPressesWithoutAProgressClipAndALocksCopyIgnoresItsDials) {
  resume("main2", {{"puzzle1", 1}, {"puzzlein1", 1}});
  // The room has no progress bar, so the presses below must be counted without one to draw on.
  ASSERT_FALSE(child("loadMc1"));
  child("zoom3")->setShown(false);
  pressButton("zm3_mc", 1);
  // The count starts at 1, so the first right press makes it 2.
  EXPECT_EQ(c->zm3_mc().state.mccount, 2);
  // With the 1 already pressed, these finish the keypad's order 1 2 3 4 5. Each press is followed
  // by 120 ms, less than the 300 ms the clip waits before playing, so input is still locked when
  // checked.
  for (int b : {2, 3, 4, 5}) pressButton("zm3_mc", b);
  EXPECT_EQ(field("puzzle3"), 1);
  EXPECT_TRUE(locked());
  h.step(1000);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(armed(inClip("zm3_mc", "obj2")));

  child("zoom2")->setShown(false);
  // The keypad may have clicked already, so the dial's silence is measured against this count and
  // not against zero.
  const int clicks = audio->playsOf("click");
  // The lock's clue, puzzle1, was set at the resume. The dial therefore stays on frame 1 because
  // this is the room's copy, not because the clue is missing.
  tap(inClip("zm2_mc", "q1"));
  EXPECT_EQ(clip("zm2_mc")->childAs<rt::Clip>("q1")->frame().n, 1);
  EXPECT_EQ(audio->playsOf("click"), clicks);
}

// --- the locks and their clues ------------------------------------------------------------------

// Each lock stays shut on its answer until its prerequisite is met the way
// the level meets it; its hint shows only then, and goes when it opens.
TEST_F(Level16Scenes, EachLockOpensOnItsAnswerOnlyOnceItsClueIsFound) {
  struct Case {
    std::string view, room;
    std::vector<int> strip;
    std::function<void()> clue;
  };
  // The view's name is captured by value because the returned function outlives this call: it is
  // stored in a row and run later.
  auto clueView = [this](std::string view) { return [this, view] { go(view); }; };
  const Case cases[] = {
      {"zoom2", "main2", {}, clueView("zoom1")},
      {"zoom5", "main4", {}, clueView("zoom4")},
      {"zoom9", "main3", {}, clueView("zoom8")},
      {"zoom6", "main2", {2, 3},
       [this] {  // item 3 into item 2's socket
         pressItem(2);
         use(3, child("in2_mc"));
         // The socket locks input while it plays, so the close button is tapped after the play has
         // had time to end.
         h.step(1000);
         tap(child("closeBtn"));
         h.tick();
       }},
      {"zoom11", "main2", {7},
       [this] {  // item 7's label wetted
         pressItem(7);
         tap(child("in3_mc"));
         h.step(1000);
         tap(child("closeBtn"));
         h.tick();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.view);
    const DialLockKind& lock = lockOf(k.view);
    const std::string progress(lock.progress);
    // This and the next helper look their object up at each call, so after a go() they read the
    // scene now showing and not one left behind.
    auto hint = [&] { return child("hint_btn")->shown(); };
    auto reward = [&] { return inClip(std::string(lock.clip), std::string(lock.reward.obj)); };
    resume(k.room, {}, k.strip);
    go(k.view);
    EXPECT_FALSE(hint());
    // The right answer is dialled before the clue is found: progress must stay 0 and the lock must
    // stay on its shut frame.
    dialAnswer(k.view);
    EXPECT_EQ(field(progress), 0);
    EXPECT_EQ(clip("lock1")->frame().n, 1);

    k.clue();
    // Read through the field the lock itself names as its clue, so this ties the action just run
    // to the condition the lock tests.
    EXPECT_EQ(field(std::string(lock.clue)), 1);
    // The view is left and entered again, and the hint is expected on this new entry. The same
    // answer as before now opens the lock, taking progress from 0 to 1.
    go(k.room);
    go(k.view);
    EXPECT_TRUE(hint());
    dialAnswer(k.view);
    EXPECT_EQ(field(progress), 1);
    EXPECT_EQ(clip("lock1")->frame().n, 2);
    EXPECT_TRUE(locked());
    h.step(1000);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(hint());
    EXPECT_TRUE(armed(reward()));

    // On re-entry the clip must stand on its last frame at once, with no time stepped: an open
    // lock is shown open, not played again. Taking the reward then moves progress to 2, and a
    // further entry shows neither reward nor hint.
    go(k.room);
    go(k.view);
    EXPECT_EQ(clip("lock1")->frame().n, 2);
    EXPECT_EQ(clip(std::string(lock.clip))->frame().n, clip(std::string(lock.clip))->frameCount());
    EXPECT_FALSE(hint());
    take(reward());
    EXPECT_EQ(field(progress), 2);
    go(k.room);
    go(k.view);
    EXPECT_FALSE(reward()->shown());
    EXPECT_FALSE(hint());
    leave();
  }
}

TEST_F(Level16Scenes, AClueViewSeenAgainChangesNothing) {
  resume("main3");
  go("zoom1");
  EXPECT_EQ(field("puzzle1"), 1);
  // A new map is made from the saved data, because the live one goes on changing and would always
  // equal itself.
  const rt::Value once(std::make_shared<rt::ValueMap>(c->sharedobj.data));
  go("main3");
  go("zoom1");
  // Compares the whole save, so a second visit that wrote to a field other than puzzle1 would fail
  // too.
  EXPECT_EQ(rt::Value(std::make_shared<rt::ValueMap>(c->sharedobj.data)), once);
}

// --- close-ups and the items that leave the strip -------------------------------------------

TEST_F(Level16Scenes, ItemsOneAndSevenOpenTheirCloseUpWithOneClickAndShowItOpenLater) {
  for (const auto& [item, clipName, flag] : {std::tuple{1, "in1_mc", "puzzlein1"}, {7, "in3_mc", "puzzlein3"}}) {
    SCOPED_TRACE(clipName);
    resume("main1", {}, {item});
    pressItem(item);
    EXPECT_EQ(clip(clipName)->frame().n, 1);
    tap(child(clipName));
    EXPECT_EQ(field(flag), 1);
    EXPECT_TRUE(locked());
    // Lands inside the opening, while input is still locked, so the tap that follows comes too
    // early to count.
    h.step(100);
    tap(child(clipName));  // while it opens: nothing more
    EXPECT_EQ(field(flag), 1);
    h.step(1000);
    EXPECT_FALSE(locked());
    EXPECT_EQ(clip(clipName)->frame().n, clip(clipName)->frameCount());
    tap(child("closeBtn"));
    h.tick();
    EXPECT_EQ(label(), "main1");
    // Opening the close-up does not use the item up; it stays on the strip and can be pressed
    // again, now showing the last frame without a tap.
    EXPECT_EQ(strip(), std::vector<int>{item});
    pressItem(item);
    EXPECT_EQ(clip(clipName)->frame().n, clip(clipName)->frameCount());
    leave();
  }
}

// Item 3 counts only dropped on item 2's socket, and only while the socket
// waits: anywhere else it goes back to its slot and nothing is recorded.
TEST_F(Level16Scenes, ItemThreeOpensOnlyTheSocketOfItemTwo) {
  struct Case {
    const char* what;
    std::string scene;
    // A function and not a point, since the target can be measured only once its scene is showing,
    // and one row must set the socket playing just before the drop.
    std::function<rt::Point()> onto;
    bool used;
  };
  const Case cases[] = {
      {"beside the socket", "iner2", [] { return rt::Point{250, 820}; }, false},
      {"on the reader", "zoom15", [this] { return centre(*child("zm15_mc")); }, false},
      {"on the socket while it plays",
       "iner2",
       [this] {
         clip("in2_mc")->jump(rt::FrameNo{2}, rt::After::Play);
         return centre(*child("in2_mc"));
       },
       false},
      {"on the socket", "iner2", [this] { return centre(*child("in2_mc")); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // All rows start in zoom15 with both items; those set in iner2 open that close-up from there
    // by pressing item 2.
    resume("zoom15", {}, {2, 3});
    if (k.scene == "iner2") pressItem(2);
    // Measured before the drag, as the place a refused item has to return to.
    const rt::Point home = centre(*c->slotClip(slotOf(3)));
    drag(home, k.onto());
    EXPECT_EQ(field("i3_hit"), k.used ? 1 : 0);
    // A refused drop must not write even a 0: field() reads 0 for a missing flag, so the key
    // itself is looked for.
    EXPECT_EQ(c->sharedobj.data.contains("i3_hit"), k.used);
    if (k.used) {
      // Item 3 is gone from the strip as soon as it is accepted, before the socket has finished
      // playing, while item 2 stays.
      EXPECT_EQ(strip(), std::vector<int>{2});
      EXPECT_TRUE(locked());
      h.step(1000);
      EXPECT_FALSE(locked());
      EXPECT_EQ(clip("in2_mc")->frame().n, clip("in2_mc")->frameCount());
    } else {
      EXPECT_EQ(strip(), (std::vector<int>{2, 3}));
      const rt::Point back = centre(*c->slotClip(slotOf(3)));
      EXPECT_EQ(std::make_pair(back.x, back.y), std::make_pair(home.x, home.y));
    }
    leave();
  }
}

// Items 1, 2 and 7 leave the strip together at the first back button, close
// button or game start after the step they serve is done, not before.
TEST_F(Level16Scenes, EachCloseUpItemLeavesAtTheFirstBackCloseOrStartAfterItsStep) {
  struct Row {
    int item;
    const char* field;
    // Its own step is never set done, so it must be the one item left at the end; that shows the
    // removal picks out the finished item and does not clear the strip.
    int other;  // another close-up item, whose close-up is closed
  };
  enum class Way { Back, Close, Start };
  for (const Row& r : {Row{1, "puzzle3", 7}, Row{2, "puzzle6", 1}, Row{7, "puzzle11", 1}})
    for (Way way : {Way::Back, Way::Close, Way::Start}) {
      SCOPED_TRACE(std::to_string(r.item) + (way == Way::Back ? " back" : way == Way::Close ? " close" : " start"));
      const std::vector<int> both = {r.item, r.other};
      if (way == Way::Start) {
        // Here the step is already done in the save, so the start itself has to drop the item. The
        // other two ways begin with the step undone and set it while a view shows.
        resume("main1", {{r.field, 1}}, both);
      } else {
        resume("zoom4", {}, both);
        set({{r.field, 1}});
        EXPECT_EQ(strip(), both) << "nothing leaves while the view shows";
        if (way == Way::Back) {
          tap(child("downbtn"));
        } else {
          // The close-up opened and closed belongs to the other item, so the finished item must
          // leave on a close button that is not its own.
          pressItem(r.other);
          tap(child("closeBtn"));
        }
        h.tick();
      }
      EXPECT_EQ(strip(), std::vector<int>{r.other});
      leave();
    }
}

TEST_F(Level16Scenes, TheWaterAndItsPictureInTheRoomGoTogether) {
  resume("main2");
  ASSERT_TRUE(child("obj7")->shown());
  go("zoom10");
  // Taken from the view. The room has a child of the same name, so which "obj7" child() finds
  // depends on the scene showing; one field, puzzle10, hides the room's drawing and its spot.
  take(child("obj7"));
  EXPECT_EQ(field("puzzle10"), 1);
  EXPECT_EQ(strip(), std::vector<int>{7});
  go("main2");
  EXPECT_FALSE(child("obj7")->shown());
  EXPECT_FALSE(child("zoom10")->shown());
}

TEST_F(Level16Scenes, TheReaderOffersItemElevenOnceItTookTheCard) {
  resume("zoom15", {}, {10});
  // Before the card, the reader has no such child at all, which is why its absence is tested and
  // not whether it is shown.
  EXPECT_FALSE(inClip("zm15_mc", "obj11"));
  use(10, child("zm15_mc"));
  EXPECT_EQ(field("i10_hit"), 1);
  EXPECT_TRUE(locked());
  h.step(1000);
  EXPECT_FALSE(locked());
  ASSERT_TRUE(armed(inClip("zm15_mc", "obj11")));
  take(inClip("zm15_mc", "obj11"));
  EXPECT_EQ(field("puzzle15"), 1);
  EXPECT_EQ(strip(), std::vector<int>{11});
}

// The panel takes its items in any order over several visits, shows each
// one's slot at once and on every entry; only the fifth locks input and plays
// the panel 10 ms later.
TEST_F(Level16Scenes, ThePanelTakesItsFiveItemsInAnyOrderAndPlaysOnTheFifth) {
  resume("zoom14", {}, {4, 5, 6, 8, 9});
  // Gives one digit for each slot, 1 when shown. Items 4, 5, 6, 8 and 9 fill slots 1 to 5 in that
  // order, so item 9 alone reads "00001" and adding item 5 gives "01001".
  auto slots = [&] {
    std::string out;
    for (int j = 1; j <= 5; ++j) out += inClip("zm14_mc", "i" + std::to_string(j))->shown() ? '1' : '0';
    return out;
  };
  use(9, child("zm14_mc"));
  EXPECT_EQ(slots(), "00001");
  use(5, child("zm14_mc"));
  EXPECT_EQ(slots(), "01001");
  EXPECT_FALSE(locked());
  // Leaving and returning rebuilds the picture from the saved flags; the two slots must still be
  // filled before the next item is used.
  go("main4");
  go("zoom14");
  EXPECT_EQ(slots(), "01001");
  use(4, child("zm14_mc"));
  use(8, child("zm14_mc"));
  EXPECT_EQ(slots(), "11011");
  EXPECT_FALSE(locked());
  EXPECT_EQ(field("puzzle14"), 0);
  use(6, child("zm14_mc"));
  EXPECT_EQ(field("puzzle14"), 1);
  EXPECT_TRUE(locked());
  // The two steps bracket the 10 ms delay: at 5 ms the panel is still on frame 1, at 15 ms it has
  // moved.
  h.step(5);
  EXPECT_EQ(clip("zm14_mc")->frame().n, 1);
  h.step(10);
  EXPECT_GT(clip("zm14_mc")->frame().n, 1);
  h.step(1000);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(armed(inClip("zm14_mc", "obj10")));
  EXPECT_TRUE(strip().empty());
}

// --- language and the bar -------------------------------------------------------------------------

TEST_F(Level16Scenes, InFrenchTheRoomsHintCaptionsAndTheSkipButtonsShowFrench) {
  // Set before the scenes are resumed, so each one is entered with French already chosen.
  shell->main_languge = "french";
  for (const char* scene : {"main1", "main2", "main3", "main4", "zoom61", "zoom62"}) {
    resume(scene);
    // Rooms carry the caption in a clip inside the hint button, the two puzzle views on the skip
    // button itself. A path that finds no clip gives an empty caption and fails.
    const bool room = std::string(scene).starts_with("main");
    EXPECT_EQ(caption(room ? "hint_btn.lang_mc" : "skip_btn"), "french") << scene;
    leave();
  }
}

TEST_F(Level16Scenes, TheWalkthroughButtonOpensLevelSixteensLink) {
  resume("main1");
  // Empties the record first, so the single link expected below can only come from this tap.
  rt::Links::clearRecorded();
  tap(c->gameMc->ref<rt::Node>("WalkThroughMc"));
  ASSERT_EQ(rt::Links::recorded().size(), 1u);
  EXPECT_EQ(rt::Links::recorded()[0].url, settings::app_game_walkarr[16]);
}

}  // namespace
}  // namespace qh::test
