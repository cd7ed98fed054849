// The interaction kinds of level content on a small level in memory
// (KindsFixture.h): each scene rebuilt from the progress fields, the
// scripts of view clips, mini-views, the mini-puzzle view and the level end.
#include <gtest/gtest.h>

#include "levels/puzzles/KindsFixture.h"

namespace qh {
namespace {

using rt::Value;
using test::KindsWorld;

// --- rooms and views --------------------------------------------------------------------

constexpr std::string_view kBlinkingRoom[] = {"main1"};

// The French host makes the caption tell the two setups apart: frame 2 is Lang's "french" label,
// frame 1 its "english" one. With relabelRooms at 4 the room's caption follows the language; with
// 0 it stays on frame 1. The second row also lists main1 as a blinking room, so both settings
// change together.
TEST(KindsRooms, EnteringARoomRecordsItQuietsTheMarksAndFollowsTheLanguageWhereTheLevelSaysSo) {
  struct Case {
    int relabelRooms;
    int captionFrame;
    std::span<const std::string_view> blinkHintRooms;  // the hint blinks without the routine
  };
  for (const Case k : {Case{4, 2, {}}, Case{0, 1, kBlinkingRoom}}) {
    KindsWorld w({&test::kKindsContent, k.relabelRooms, 1000, SolvedPuzzleClip::Stop, k.blinkHintRooms}, "french");
    w.enter("main1");
    EXPECT_EQ(w.c->currentlabel, "main1");
    EXPECT_EQ(w.c->sharedobj.data.get("labelname"), Value("main1"));
    EXPECT_EQ(w.c->sharedobj.data.get("saved"), Value("saved"));
    auto mark = std::dynamic_pointer_cast<rt::Group>(w.child("hzoom1"));
    EXPECT_FALSE(mark->takesPointer());
    EXPECT_FALSE(mark->childrenTakePointer());
    EXPECT_FALSE(mark->childNamed("mc")->shown());
    auto caption = std::dynamic_pointer_cast<rt::Clip>(w.inClip("hint_btn", "lang_mc"));
    EXPECT_EQ(caption->frame().n, k.captionFrame) << k.relabelRooms;

    // The room's hint button blinks the marks of the visible spots; only
    // the hint routine records the label it was pressed on.
    w.tap(*w.child("hint_btn"));
    // Both setups blink the mark on a tap, and gamezoomlabelname shows by which road it came: the
    // hint routine leaves "main1" there, the blinking room leaves it empty. 1100 ms later the
    // blink must be over in both.
    EXPECT_TRUE(mark->childNamed("mc")->shown());
    EXPECT_EQ(w.c->gamezoomlabelname, k.blinkHintRooms.empty() ? "main1" : "") << k.relabelRooms;
    w.movie.h.step(1100);
    EXPECT_FALSE(mark->childNamed("mc")->shown());
  }
}

TEST(KindsRooms, ViewsSetTheirBackLabelAndCloseUpsRecordNothing) {
  KindsWorld w;
  // zoom6 records itself and names main1 as the place to go back to. The close-up then leaves
  // currentlabel and the stored labelname on zoom6, so the recorded place remains the view visited
  // before it.
  w.enter("zoom6");
  EXPECT_EQ(w.c->currentlabel, "zoom6");
  EXPECT_EQ(w.c->backFrame, "main1");
  w.enter("iner1");
  EXPECT_EQ(w.c->currentlabel, "zoom6");
  EXPECT_EQ(w.c->sharedobj.data.get("labelname"), Value("zoom6"));
}

TEST(KindsRooms, FinishedSpotsHideByProgressOnEveryEntry) {
  struct Case {
    const char* field;
    int value;
    std::vector<std::string> hidden;
  };
  const Case cases[] = {
      {"puzzle1", 0, {}},
      {"puzzle1", 1, {"obj5", "zoom1"}},
      {"puzzle2", 1, {}},
      {"puzzle2", 2, {"zoom2"}},
      {"puzzle3", 2, {"zoom3"}},
  };
  for (const Case& k : cases) {
    KindsWorld w;
    // The value goes in before the entry, since the rules are applied on entering. For puzzle1 the
    // value 1 hides both the picture and the spot. puzzle2 counts 1 for an open lock with the
    // reward still inside, so its spot may go only at 2; puzzle3 works the same way for zoom3.
    w.c->storeField(k.field, Value(k.value));
    w.enter("main1");
    for (const char* n : {"obj5", "zoom1", "zoom2", "zoom3"}) {
      bool hidden = std::find(k.hidden.begin(), k.hidden.end(), n) != k.hidden.end();
      EXPECT_EQ(w.child(n)->shown(), !hidden) << k.field << "=" << k.value << " " << n;
    }
  }
}

// Level 13's rules of several conditions and its exit shown only while a
// condition holds; level 11's close-up "iner3" showing which pieces were
// found.
inline constexpr SpotRule kL13Main1Rules[] = {{"zoom5", {{{"puzzle5", 2}, {"puzzle35", 1}}}}};
// Effect::Show turns a rule round: main4 is visible only while i16_hit holds 1, where a rule
// without an effect hides its node once its conditions hold.
inline constexpr SpotRule kL13Main2Rules[] = {{"main4", {{{"i16_hit", 1}}}, SpotRule::Effect::Show}};
inline constexpr SpotRule kL13Main4Rules[] = {{"zoom12", {{{"puzzle12", 1}, {"puzzle16", 1}}}}};
// The dotted name reaches a child inside a clip: "in3_mc.i1" is i1 within in3_mc. The pieces do
// not share one threshold; two of them need 2 and two need 1.
inline constexpr SpotRule kIner3Rules[] = {{"in3_mc.i1", {{{"puzzle6", 1}}}, SpotRule::Effect::Show},
                                           {"in3_mc.i2", {{{"puzzle8", 2}}}, SpotRule::Effect::Show},
                                           {"in3_mc.i3", {{{"puzzle11", 2}}}, SpotRule::Effect::Show},
                                           {"in3_mc.i4", {{{"puzzle13", 1}}}, SpotRule::Effect::Show}};
inline constexpr KindStep kIner3Steps[] = {ShowRulesKind{kIner3Rules}};
inline constexpr RoomContent kRulesRooms[] = {{"main1", {}, {}, {}, kL13Main1Rules, {}},
                                              {"main2", {}, {}, {}, kL13Main2Rules, {}},
                                              {"main4", {}, {}, {}, kL13Main4Rules, {}}};
inline constexpr CloseUpContent kRulesCloseUps[] = {{"iner3", kIner3Steps}};
inline constexpr LevelContent kRulesContent{kRulesRooms, {}, kRulesCloseUps, {}, {}};

TEST(KindsRooms, RulesOfSeveralConditionsHideOrShowByEveryCombination) {
  // Four bits drive nine fields, and each bit is used in more than one rule. With bits = 1 puzzle5
  // is 2 but puzzle35 is 0, so zoom5 stays; with bits = 3 both conditions hold and it goes. The
  // same two bits show main4 and the pieces i1 and i2, while zoom12 needs bits 2 and 3 together,
  // which first happens at 12.
  for (int bits = 0; bits < 16; ++bits) {
    const auto b = [bits](int k) { return (bits >> k & 1) != 0; };
    KindsWorld w(KindsWorld::Symbols{});
    std::vector<rt::PlacementDesc> pieces{w.at("Big", "", 1, 1, 0, 0)};
    for (int i = 1; i <= 4; ++i) pieces.push_back(w.at("Button", "i" + std::to_string(i), 1, 1, 50.0 * i, 0));
    w.resting("Pieces", 1, {}, pieces);
    w.build(test::kindsParams(), {&kRulesContent},
            {{"main1", {w.on("Button", "zoom5", 100, 100)}},
             {"main2", {w.on("Button", "main4", 100, 100)}},
             {"main4", {w.on("Button", "zoom12", 100, 100)}},
             {"iner3", {w.on("Pieces", "in3_mc", 100, 300)}}});
    // Where a rule asks for 2, the false value stored is 1 and not 0, so a rule that accepted any
    // progress at all would fail here.
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, int>>{
             {"puzzle5", b(0) ? 2 : 1}, {"puzzle35", b(1)}, {"i16_hit", b(0)}, {"puzzle12", b(2)},
             {"puzzle16", b(3)}, {"puzzle6", b(0)}, {"puzzle8", b(1) ? 2 : 1}, {"puzzle11", b(2) ? 2 : 1},
             {"puzzle13", b(3)}})
      w.c->storeField(field, Value(value));
    w.enter("main1");
    EXPECT_EQ(w.child("zoom5")->shown(), !(b(0) && b(1))) << bits;
    w.enter("main2");
    EXPECT_EQ(w.child("main4")->shown(), b(0)) << bits;
    w.enter("main4");
    EXPECT_EQ(w.child("zoom12")->shown(), !(b(2) && b(3))) << bits;
    w.enter("iner3");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(w.inClip("in3_mc", "i" + std::to_string(i))->shown(), b(i - 1)) << bits << " i" << i;
  }
}

// --- free item and clue --------------------------------------------------------------------

TEST(KindsFreeItem, TakenOnceThenGoneFromTheViewAndTheRoom) {
  KindsWorld w;
  w.enter("zoom1");
  w.take(*w.child("obj5"));
  EXPECT_TRUE(w.holds(5));
  EXPECT_EQ(w.field("puzzle1"), 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle1"), Value(1));
  // One field serves three places: the room hides its drawing of the item and the spot by rule,
  // and the free item's own step hides it in the view.
  w.enter("main1");
  EXPECT_FALSE(w.child("obj5")->shown());
  EXPECT_FALSE(w.child("zoom1")->shown());
  w.enter("zoom1");
  EXPECT_FALSE(w.child("obj5")->shown());
}

// Level 15's "zoom1": two items on two pick-up channels.
inline constexpr KindStep kTwoItemSteps[] = {FreeItemKind{"obj1", 1, "puzzle1", 1}, FreeItemKind{"obj2", 2, "puzzle35", 2}};
inline constexpr ViewContent kTwoItemViews[] = {{"zoom1", "main1", kTwoItemSteps}};
inline constexpr LevelContent kTwoItemContent{{}, kTwoItemViews, {}, {}, {}};

TEST(KindsFreeItem, TwoItemsOnTwoChannelsAreTakenInEitherOrder) {
  // The last number of each FreeItemKind is its pick-up channel. obj2 sits on channel 2 with
  // puzzle35, so arming it leaves channel 1 to obj1, and either item can be taken first without
  // giving the other's number or field.
  for (const auto& order : {std::array<int, 2>{1, 2}, std::array<int, 2>{2, 1}}) {
    KindsWorld w(KindsWorld::Symbols{});
    w.build(test::kindsParams(), {&kTwoItemContent},
            {{"main1", {}}, {"zoom1", {w.on("Button", "obj1", 300, 300), w.on("Button", "obj2", 500, 300)}}});
    w.enter("zoom1");
    EXPECT_EQ(w.c->pickup[2].Object_Mc.lock(), w.child("obj2"));
    EXPECT_EQ(w.c->pickup[2].Object_vstr, "puzzle35");
    for (int item : order) w.take(*w.child("obj" + std::to_string(item)));
    EXPECT_TRUE(w.holds(1) && w.holds(2)) << order[0];
    EXPECT_EQ(w.field("puzzle1"), 1) << order[0];
    EXPECT_EQ(w.field("puzzle35"), 1) << order[0];
    EXPECT_FALSE(w.child("obj1")->shown() || w.child("obj2")->shown()) << order[0];
  }
}

// --- dial lock ---------------------------------------------------------------------------------

TEST(KindsDialLock, OpensOnlyAfterItsClueAndRebuildsFromProgress) {
  KindsWorld w;
  // Dials start on frame 1 and a tap moves one frame on, so the answers 3 and 5 take two and four
  // taps. The count assumes fresh dials: run twice in one visit it would overshoot, which is why
  // each call follows an entry of zoom2.
  auto setDials = [&] {
    for (int i = 0; i < 2; ++i) w.tap(*w.inClip("zm2_mc", "q1"));
    for (int i = 0; i < 4; ++i) w.tap(*w.inClip("zm2_mc", "q2"));
  };
  // Without the clue the hint stays hidden and the right answer opens nothing.
  w.enter("zoom2");
  EXPECT_FALSE(w.child("hint_btn")->shown());
  setDials();
  EXPECT_EQ(w.field("puzzle2"), 0);
  EXPECT_EQ(w.clip("lock1")->frame().n, 1);

  // The clue view sets its flag on every entry and never past 1.
  w.enter("zoom6");
  w.enter("zoom6");
  EXPECT_EQ(w.field("puzzle6"), 1);

  w.enter("zoom2");
  EXPECT_TRUE(w.child("hint_btn")->shown());
  auto cls = std::dynamic_pointer_cast<rt::Interactive>(w.inClip("hint_btn", "clsbtn"));
  EXPECT_TRUE(cls->buttonMode());
  setDials();
  EXPECT_EQ(w.field("puzzle2"), 1);
  EXPECT_EQ(w.clip("lock1")->frame().n, 2);
  EXPECT_TRUE(w.art->inputLocked());
  w.movie.h.step(300);
  auto lockView = w.clip("zm2_mc");
  EXPECT_EQ(lockView->frame().n, 4);
  EXPECT_FALSE(w.art->inputLocked());
  EXPECT_FALSE(w.child("hint_btn")->shown());
  // The lock's reward has no field of its own, so taking it advances the lock's puzzle2 from 1 to
  // 2. That single field thus tells closed, open and emptied apart.
  w.take(*w.inClip("zm2_mc", "obj7"));
  EXPECT_TRUE(w.holds(7));
  EXPECT_EQ(w.field("puzzle2"), 2);

  // A later visit shows the open lock at once, the reward gone.
  w.enter("main1");
  w.enter("zoom2");
  // Only the tick of enter() has passed, so frame 4 was reached by a jump and not by playing the
  // opening again.
  EXPECT_EQ(w.clip("zm2_mc")->frame().n, 4);
  EXPECT_EQ(w.clip("lock1")->frame().n, 2);
  EXPECT_FALSE(w.inClip("zm2_mc", "obj7")->shown());
  EXPECT_FALSE(w.child("hint_btn")->shown());
  EXPECT_FALSE(w.art->inputLocked());
}

TEST(KindsDialLock, TheRoomsMiniViewsShowTheirStateAndEachOffersItsOwnUntakenReward) {
  {
    KindsWorld w;
    // The clue is given, so a missing clue cannot be what keeps the dial still; the copy in the
    // room has to be passive by itself.
    w.c->storeField("puzzle6", Value(1));
    w.enter("main1");
    // Dials of a mini-view do not step.
    w.tap(*w.inClip("zm2_mc", "q1"));
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(w.inClip("zm2_mc", "q1"))->frame().n, 1);
    EXPECT_EQ(w.clip("zm2_mc")->frame().n, 1);
  }
  // Two untaken rewards among the room's mini-views: the lock's, armed
  // first, and the panel's, armed after it on the same channel. Taking the
  // first gives its own item and leaves the other armed.
  KindsWorld w;
  // Progress 1 on both fields means two open clips whose rewards wait. If a tap were answered by
  // what was armed last, obj7 would hand out item 9 and raise puzzle3; the checks on both items
  // and both fields rule that out.
  w.c->storeField("puzzle2", Value(1));
  w.c->storeField("puzzle3", Value(1));
  w.enter("main1");
  EXPECT_EQ(w.clip("zm2_mc")->frame().n, 4);
  EXPECT_EQ(w.clip("zm3_mc")->frame().n, 3);
  w.take(*w.inClip("zm2_mc", "obj7"));
  EXPECT_TRUE(w.holds(7));
  EXPECT_FALSE(w.holds(9));
  EXPECT_EQ(w.field("puzzle2"), 2);
  EXPECT_EQ(w.field("puzzle3"), 1);
  EXPECT_FALSE(w.inClip("zm2_mc", "obj7")->shown());
  EXPECT_TRUE(w.inClip("zm3_mc", "obj9")->shown());
  w.take(*w.inClip("zm3_mc", "obj9"));
  EXPECT_TRUE(w.holds(9));
  EXPECT_EQ(w.field("puzzle3"), 2);
}

// Level 14's "zoom13": the last frame keeps the hint while the progress is 1.
inline constexpr int32_t kZoom13Answers[] = {0, 6, 10, 4, 7, 3};
// The last argument is the progress at which the hint stays visible on the lock's last frame. That
// frame is reached with progress 1 at least, so 0 never matches there and the hint goes on
// opening; 1 matches until the reward raises the progress to 2.
inline constexpr DialLockKind zoom13Lock(int32_t lastFrameHint) {
  return {"zm13_mc", 5, "puzzle13", "i9_hit", kZoom13Answers, {"obj10", 10, {}}, {}, lastFrameHint};
}
inline constexpr KindStep kOpenHintSteps[] = {zoom13Lock(0)};
inline constexpr KindStep kRewardHintSteps[] = {zoom13Lock(1)};
inline constexpr ViewContent kOpenHintViews[] = {{"zoom13", "main2", kOpenHintSteps}};
inline constexpr ViewContent kRewardHintViews[] = {{"zoom13", "main2", kRewardHintSteps}};
inline constexpr LevelContent kOpenHintContent{{}, kOpenHintViews, {}, {}, {}};
inline constexpr LevelContent kRewardHintContent{{}, kRewardHintViews, {}, {}, {}};

TEST(KindsDialLock, TheLastFramesHintTestIsTheLocksOwn) {
  struct Case {
    const LevelContent* content;
    bool afterOpening, laterWithReward, laterTaken;
  };
  for (const Case& k : {Case{&kOpenHintContent, false, false, false}, Case{&kRewardHintContent, true, true, false}}) {
    KindsWorld w(KindsWorld::Symbols{});
    std::vector<rt::PlacementDesc> dials{w.at("Big", "", 1, 4, 0, 0), w.at("Button", "obj10", 4, 4, 150, 150)};
    for (int i = 1; i <= 5; ++i) dials.push_back(w.at("Dial", "q" + std::to_string(i), 1, 4, 50.0 * (i - 1), 250));
    w.resting("Lock5", 4, {{"a1", 2}}, dials);
    w.build(test::kindsParams(), {k.content},
            {{"main2", {}},
             {"zoom13", {w.on("Lock5", "zm13_mc", 100, 300), w.on("Two", "lock1", 700, 300),
                         w.on("Hint", "hint_btn", 900, 100)}}});
    const std::string which = k.content == &kOpenHintContent ? "test 0" : "test 1";
    w.c->storeField("i9_hit", Value(1));
    w.enter("zoom13");
    EXPECT_TRUE(w.child("hint_btn")->shown()) << which;
    // A dial needs one tap fewer than its answer, as it starts on frame 1: 5, 9, 3, 6 and 2 taps,
    // 25 in all. Entry 0 of the answers is unused because dials are numbered from 1. The lock
    // opens on the last of these taps, when the fifth dial reaches 3.
    for (int i = 1; i <= 5; ++i)
      for (int t = 1; t < kZoom13Answers[i]; ++t) w.tap(*w.inClip("zm13_mc", "q" + std::to_string(i)));
    EXPECT_EQ(w.field("puzzle13"), 1) << which;
    w.movie.h.step(300);
    EXPECT_EQ(w.child("hint_btn")->shown(), k.afterOpening) << which;
    w.enter("main2");
    w.enter("zoom13");
    EXPECT_EQ(w.child("hint_btn")->shown(), k.laterWithReward) << which;
    w.take(*w.inClip("zm13_mc", "obj10"));
    EXPECT_EQ(w.field("puzzle13"), 2) << which;
    w.enter("main2");
    w.enter("zoom13");
    EXPECT_EQ(w.child("hint_btn")->shown(), k.laterTaken) << which;
  }
}

// --- item panel, drop target and the level end ----------------------------------------------

TEST(KindsItemPanel, FilledOverSeveralVisitsInAnyOrderThenGivesItsReward) {
  KindsWorld w;
  // The strip holds items 3, 1 and 2 in slots 1 to 3. An item goes to the panel place of its own
  // number whatever the order of the drops, and a used one leaves the strip, so slot 1 is the one
  // to drag from each time.
  w.give(1, 3);
  w.give(2, 1);
  w.give(3, 2);
  w.enter("zoom3");
  w.dragTo(1, *w.clip("zm3_mc"));  // item 3, the panel's third place
  EXPECT_EQ(w.field("i3_hit"), 1);
  w.enter("main1");
  w.enter("zoom3");
  EXPECT_FALSE(w.inClip("zm3_mc", "i1")->shown());
  EXPECT_FALSE(w.inClip("zm3_mc", "i2")->shown());
  EXPECT_TRUE(w.inClip("zm3_mc", "i3")->shown());

  w.dragTo(1, *w.clip("zm3_mc"));  // item 1 (the strip closed up)
  w.dragTo(1, *w.clip("zm3_mc"));  // item 2: full
  EXPECT_EQ(w.field("puzzle3"), 1);
  EXPECT_TRUE(w.art->inputLocked());
  // The third item sets puzzle3 and locks input at once, while the clip is still on frame 1; the
  // opening is over within the next 300 ms.
  EXPECT_EQ(w.clip("zm3_mc")->frame().n, 1);
  w.movie.h.step(300);
  EXPECT_EQ(w.clip("zm3_mc")->frame().n, 3);
  EXPECT_FALSE(w.art->inputLocked());

  // The room's copy of the full panel offers the reward not yet taken.
  w.enter("main1");
  EXPECT_EQ(w.clip("zm3_mc")->frame().n, 3);
  w.take(*w.inClip("zm3_mc", "obj9"));
  EXPECT_TRUE(w.holds(9));
  EXPECT_EQ(w.field("puzzle3"), 2);
  w.enter("zoom3");
  EXPECT_FALSE(w.inClip("zm3_mc", "obj9")->shown());
}

// Level 13's two-stage panel in "zoom21": six items fill it and it rests on
// frame 2; item 16 opens it, and 300 ms after the opening the player is in
// "main4". Room "main3" shows it as a mini-view.
inline constexpr ItemPanelKind kTwoStagePanel{"zoom21", "zm21_mc", "puzzle21", {}, StepEnd::Rest, "i16_hit", "main4"};
// The place of an item is its position in this list and not its number: i4 fills the panel's child
// i1, i9 its child i6.
inline constexpr std::string_view kTwoStageItems[] = {"i4", "i5", "i6", "i7", "i8", "i9"};
inline constexpr ItemUseRule kTwoStageRules[] = {
    ItemPanelRule{"zoom21", "zm21_mc", kTwoStageItems, "puzzle21", ItemPanelRule::Finish::StopOnFrame2},
    DropTargetRule{"zoom21", "i16", "zm21_mc", 2}};
inline constexpr KindStep kTwoStageSteps[] = {kTwoStagePanel};
// The spot goes with i16_hit and not with puzzle21, because a full panel still waits for item 16
// and the player must be able to reach it.
inline constexpr SpotRule kTwoStageRoomRules[] = {{"zoom21", "i16_hit", 1}};
inline constexpr std::string_view kTwoStageSpots[] = {"zoom21"};
inline constexpr RoomContent kTwoStageRooms[] = {{"main3", kTwoStageSpots, {}, {}, kTwoStageRoomRules, kTwoStageSteps},
                                                 {"main4", {}, {}, {}, {}, {}}};
inline constexpr ViewContent kTwoStageViews[] = {{"zoom21", "main3", kTwoStageSteps}};
inline constexpr LevelContent kTwoStageContent{kTwoStageRooms, kTwoStageViews, {}, {}, {}};

struct TwoStageWorld : KindsWorld {
  TwoStageWorld() : KindsWorld(Symbols{}) {
    std::vector<rt::PlacementDesc> panel{at("Big", "", 1, 8, 0, 0)};
    for (int i = 1; i <= 6; ++i) panel.push_back(at("Button", "i" + std::to_string(i), 1, 8, 30.0 * (i - 1), 0, false));
    resting("Stages", 8, {}, panel);
    LevelParameterSet params{13};
    params.itemUseRules = kTwoStageRules;
    build(params, {&kTwoStageContent},
          {{"main3", {on("Button", "zoom21", 100, 100), on("Stages", "zm21_mc", 400, 300)}},
           {"main4", {}},
           {"zoom21", {on("Stages", "zm21_mc", 300, 300)}}});
    // Items 4 to 9 take slots 1 to 6 and item 16 takes slot 7. As the strip closes up after each
    // use, seven drags from slot 1 use them in that order, with 16 last.
    for (int item = 4; item <= 9; ++item) give(item - 3, item);
    give(7, 16);
  }
  int panelFrame() const { return clip("zm21_mc")->frame().n; }
  std::vector<bool> slots() const {
    std::vector<bool> out;
    for (int i = 1; i <= 6; ++i) out.push_back(inClip("zm21_mc", "i" + std::to_string(i))->shown());
    return out;
  }
};

TEST(KindsTwoStagePanel, SixItemsRestItOnFrameTwoWhereTheSeventhOpensItAndTheOpenPanelMovesThePlayer) {
  // The 300 ms wait for main4 is not tied to the view. In the second run the player has already
  // gone back to main3 when it ends, and is moved all the same. Both runs are checked shortly
  // before the wait ends and again after it.
  for (bool leaveAtOnce : {false, true}) {
    TwoStageWorld w;
    w.enter("zoom21");
    for (int n = 1; n <= 5; ++n) w.dragTo(1, *w.clip("zm21_mc"));
    EXPECT_EQ(w.slots(), (std::vector<bool>{true, true, true, true, true, false}));
    w.dragTo(1, *w.clip("zm21_mc"));
    EXPECT_EQ(w.field("puzzle21"), 1);
    EXPECT_TRUE(w.art->inputLocked());
    w.movie.h.step(100);
    EXPECT_EQ(w.panelFrame(), 2) << "rests, with no animation";
    EXPECT_FALSE(w.art->inputLocked());

    // The room's copy and a later visit show the full panel resting.
    w.enter("main3");
    EXPECT_EQ(w.panelFrame(), 2);
    w.enter("zoom21");
    EXPECT_EQ(w.panelFrame(), 2);

    w.dragTo(1, *w.clip("zm21_mc"));  // item 16
    EXPECT_EQ(w.field("i16_hit"), 1);
    EXPECT_TRUE(w.art->inputLocked());
    while (w.panelFrame() < 8) w.movie.h.tick();
    EXPECT_FALSE(w.art->inputLocked());
    if (leaveAtOnce) w.enter("main3");  // the back button within the 300 ms
    w.movie.h.step(250);
    EXPECT_EQ(w.art->labelHere(), leaveAtOnce ? "main3" : "zoom21") << leaveAtOnce;
    w.movie.h.step(100);
    EXPECT_EQ(w.art->labelHere(), "main4") << leaveAtOnce;
  }
}

TEST(KindsTwoStagePanel, TheRoomsCopyShowsEachStateAndNeverMovesThePlayer) {
  struct Case {
    int hits, puzzle21, i16;
    int frame;
    std::vector<bool> slots;
  };
  const Case cases[] = {
      {2, 0, 0, 1, {true, true, false, false, false, false}},
      {6, 1, 0, 2, {true, true, true, true, true, true}},
      {6, 1, 1, 8, {true, true, true, true, true, true}},
  };
  // The fields are stored directly, without any drop. With two hits the items 4 and 5 fill places
  // i1 and i2 on frame 1; a full panel rests on frame 2; with item 16 used it stands on frame 8.
  for (const Case& k : cases) {
    TwoStageWorld w;
    for (int item = 4; item < 4 + k.hits; ++item) w.c->storeField("i" + std::to_string(item) + "_hit", Value(1));
    w.c->storeField("puzzle21", Value(k.puzzle21));
    w.c->storeField("i16_hit", Value(k.i16));
    w.enter("main3");
    // 500 ms is longer than the 300 ms after which the view's open panel leads to main4, so a copy
    // that started the same wait would be caught here.
    w.movie.h.step(500);
    EXPECT_EQ(w.art->labelHere(), "main3") << k.frame;
    EXPECT_EQ(w.panelFrame(), k.frame);
    if (k.frame == 1) {
      EXPECT_EQ(w.slots(), k.slots);
    }
    EXPECT_EQ(w.child("zoom21")->shown(), k.i16 == 0) << k.frame;
  }
}

TEST(KindsLevelEnd, TheLastAnimationOrItsSavedStateLeadsToCongWithInputLockedMeanwhile) {
  // The end is reached by dropping item 14 or by entering with i14_hit already stored. Either way
  // the clip is on its last frame after 100 ms, the view still holds at 950 ms and "cong" has come
  // by 1150 ms.
  for (bool restored : {false, true}) {
    KindsWorld w;
    if (restored) {
      w.c->storeField("i14_hit", Value(1));
      w.enter("zoom4");
    } else {
      w.give(1, 14);
      w.enter("zoom4");
      w.dragTo(1, *w.clip("zm4_mc"));
      EXPECT_EQ(w.field("i14_hit"), 1);
    }
    w.movie.h.step(100);
    EXPECT_EQ(w.clip("zm4_mc")->frame().n, 3) << restored;
    EXPECT_TRUE(w.art->inputLocked()) << restored;
    w.movie.h.step(850);
    EXPECT_EQ(w.art->labelHere(), "zoom4") << restored;
    w.movie.h.step(200);
    EXPECT_EQ(w.art->labelHere(), "cong") << restored;
    EXPECT_FALSE(w.art->inputLocked()) << restored;
  }
}

// --- puzzle door and the mini-puzzle view ----------------------------------------------------

TEST(KindsPuzzleDoor, LeadsToThePuzzleOnlyWhenItsConditionHolds) {
  // The door's condition is puzzlein1 at 1. Without it the view stays usable and the player stays
  // there; with it input is locked on entry and the move to zoom61 follows within 150 ms. The door
  // clip is on frame 1 in both cases, so the lock is the first sign.
  for (int extra : {0, 1}) {
    KindsWorld w;
    w.c->storeField("puzzlein1", Value(extra));
    w.enter("zoom5");
    EXPECT_EQ(w.clip("zm5_mc")->frame().n, 1);
    EXPECT_EQ(w.art->inputLocked(), extra == 1);
    w.movie.h.step(150);
    EXPECT_EQ(w.art->labelHere(), extra == 1 ? "zoom61" : "zoom5");
  }
}

TEST(KindsPuzzleDoor, SolvedItOpensOnceAndThenShowsItsLastFrame) {
  KindsWorld w;
  w.c->storeField("puzzlein1", Value(1));
  w.c->storeField("puzzle61", Value(1));
  w.c->enablefalse();  // as the puzzle leaves it
  w.enter("zoom5");
  // puzzle51 is set on entry, before the opening has played to its end.
  EXPECT_EQ(w.field("puzzle51"), 1);
  EXPECT_FALSE(w.art->inputLocked());
  w.movie.h.step(300);
  EXPECT_EQ(w.clip("zm5_mc")->frame().n, 5);
  EXPECT_EQ(w.art->labelHere(), "zoom5");
  w.take(*w.inClip("zm5_mc", "obj8"));
  EXPECT_TRUE(w.holds(8));
  // Unlike the lock's reward, obj8 is recorded in a field of its own, puzzle8. The next visit thus
  // shows the open door on frame 5 without its reward.
  EXPECT_EQ(w.field("puzzle8"), 1);

  w.enter("main1");
  w.enter("zoom5");
  EXPECT_EQ(w.clip("zm5_mc")->frame().n, 5);
  EXPECT_FALSE(w.inClip("zm5_mc", "obj8")->shown());
}

// --- the gated doors: level 12's item door and level 15's panel door --------------------------

// Level 12's "zoom5": the door takes item 4, leads at once to the slide
// puzzle, opens with input locked and then returns to "main1".
inline constexpr PuzzleDoorKind kItemDoor{"zoom5", "zm5_mc", 61, "puzzle51", {}, {}, 1, "i4_hit", {}, "main1"};
inline constexpr ItemUseRule kItemDoorRules[] = {DropTargetRule{"zoom5", "i4", "zm5_mc", 1}};
// The last label is where the puzzle view's way back leads. It is the room and not zoom5, since
// zoom5 with the item placed and the puzzle unsolved sends the player straight to zoom61 again.
inline constexpr MiniPuzzleContent kItemDoorPuzzles[] = {{61, &puzzles::kLevel12Slide, "main1"}};
// Level 15's "zoom5": an item panel of items 1, 3 and 4 that is the door
// of the swap puzzle "zoom62" and offers items 5 and 15 once open.
inline constexpr PuzzleDoorKind kPanelDoor{
    "zoom5", "zm5_mc", 62, "puzzle52", {"obj5", 5, {}}, {}, 1, "puzzle5", {"obj15", 15, "puzzle36"}, {}};
inline constexpr std::string_view kPanelDoorItems[] = {"i1", "i3", "i4"};
inline constexpr ItemUseRule kPanelDoorRules[] = {ItemPanelRule{"zoom5", "zm5_mc", kPanelDoorItems, "puzzle5"}};
inline constexpr puzzles::SwapSetup kDoorSwap{
    16, puzzles::kGrid4Neighbours, puzzles::kGrid4Start, puzzles::kGrid4Accepted, "hide_puzz62",
    {"puzzle62", "zoom62", "zoom5"}};
inline constexpr MiniPuzzleContent kPanelDoorPuzzles[] = {{62, &kDoorSwap, "main1"}};

// Only the item door's room uses this rule. That door has no reward to offer once puzzle51 is 1,
// while the panel door keeps two items inside and its spot stays.
inline constexpr SpotRule kDoorRoomRules[] = {{"zoom5", "puzzle51", 1}};
inline constexpr KindStep kItemDoorSteps[] = {kItemDoor};
inline constexpr KindStep kPanelDoorSteps[] = {kPanelDoor};
inline constexpr std::string_view kDoorSpots[] = {"zoom5"};
inline constexpr RoomContent kItemDoorRooms[] = {{"main1", kDoorSpots, {}, {}, kDoorRoomRules, kItemDoorSteps}};
inline constexpr RoomContent kPanelDoorRooms[] = {{"main1", kDoorSpots, {}, {}, {}, kPanelDoorSteps}};
inline constexpr ViewContent kItemDoorViews[] = {{"zoom5", "main1", kItemDoorSteps}};
inline constexpr ViewContent kPanelDoorViews[] = {{"zoom5", "main1", kPanelDoorSteps}};
inline constexpr LevelContent kItemDoorContent{kItemDoorRooms, kItemDoorViews, {}, kItemDoorPuzzles, {}};
inline constexpr LevelContent kPanelDoorContent{kPanelDoorRooms, kPanelDoorViews, {}, kPanelDoorPuzzles, {}};

enum class Door { Item, Panel };

struct DoorWorld : KindsWorld {
  Door door;
  explicit DoorWorld(Door d) : KindsWorld(Symbols{}), door(d) {
    // Ten frames, so that the opening lasts several ticks.
    resting("Gate", 10, {},
            {at("Big", "", 1, 10, 0, 0), at("Button", "i1", 1, 10, 0, 0, false), at("Button", "i2", 1, 10, 50, 0, false),
             at("Button", "i3", 1, 10, 100, 0, false), at("Button", "obj5", 10, 10, 0, 150),
             at("Button", "obj15", 10, 10, 100, 150)});
    resting("Tile", 9, {}, {at("Pad", "", 1, 9, 0, 0)});
    std::vector<rt::PlacementDesc> tiles;
    // A grid of three columns, 60 apart: q5 gets 60 * (4 % 3) = 60 across and 60 * (4 / 3) = 60
    // down. The integer division in the second term makes the rows.
    for (int i = 1; i <= 9; ++i)
      tiles.push_back(at("Tile", "q" + std::to_string(i), 1, 1, 60.0 * ((i - 1) % 3), 60.0 * ((i - 1) / 3)));
    resting("Slide", 1, {}, tiles);
    std::vector<rt::PlacementDesc> zoom61 = puzzleViewButtons(), zoom62 = puzzleViewButtons();
    zoom61.insert(zoom61.begin(), on("Slide", "puzz61", 100, 300));
    // puzz62 is a clip without tiles, as the swap is not played here; the panel door's puzzle is
    // ended by calling puzzle1Solved62(true).
    zoom62.insert(zoom62.begin(), on("Puzzle", "puzz62", 100, 300));
    LevelParameterSet params{d == Door::Item ? 12 : 15};
    params.itemUseRules = d == Door::Item ? std::span<const ItemUseRule>(kItemDoorRules) : kPanelDoorRules;
    build(params, {d == Door::Item ? &kItemDoorContent : &kPanelDoorContent},
          {{"main1", {on("Button", "zoom5", 100, 100), on("Gate", "zm5_mc", 400, 300)}},
           {"zoom5", {on("Gate", "zm5_mc", 300, 300)}},
           {"zoom61", zoom61},
           {"zoom62", zoom62}});
  }
  const char* name() const { return door == Door::Item ? "item door" : "panel door"; }
  std::string puzzleLabel() const { return door == Door::Item ? "zoom61" : "zoom62"; }
  const char* gate() const { return door == Door::Item ? "i4_hit" : "puzzle5"; }
  const char* solved() const { return door == Door::Item ? "puzzle61" : "puzzle62"; }
  const char* opened() const { return door == Door::Item ? "puzzle51" : "puzzle52"; }
  int doorFrame() const { return clip("zm5_mc")->frame().n; }
  // Ticks until the door's opening has ended; every tick before that has
  // input locked.
  int ticksLockedWhileOpening() {
    // The count covers the ticks spent in zoom5 before frame 10. The limit of 20 ends the loop for
    // a door that does not open, and the label test ends it when the art leaves. One more tick
    // then lets the step after the opening happen, such as the item door's return to main1.
    int locked = 0;
    for (int t = 0; t < 20 && art->labelHere() == "zoom5" && doorFrame() < 10; ++t, movie.h.tick())
      locked += art->inputLocked();
    movie.h.tick();
    return locked;
  }
};

TEST(KindsGatedDoor, EachStateShowsTheSameInTheViewAndNeverMovesTheRoomsCopy) {
  struct Case {
    int gate, solved, opened;
    int roomFrame;              // the mini-view in "main1"
    std::string itemDoorLands;  // where entering "zoom5" ends
    std::string panelDoorLands;
  };
  const Case cases[] = {
      {0, 0, 0, 1, "zoom5", "zoom5"},
      {1, 0, 0, 2, "zoom61", "zoom62"},
      {1, 1, 0, 10, "main1", "zoom5"},
      {1, 1, 1, 10, "main1", "zoom5"},
  };
  // Each row runs for both doors, in the room and in the view. Gate 1 with the puzzle unsolved
  // rests the room's copy on frame 2 but sends the view to the puzzle. Once solved, the room's
  // copy is on frame 10; the item door's view ends in main1, the label its kind names, and the
  // panel door's view stays in zoom5.
  for (const Case& k : cases)
    for (Door d : {Door::Item, Door::Panel}) {
      const std::string at = std::to_string(k.gate) + std::to_string(k.solved) + std::to_string(k.opened);
      for (bool inRoom : {true, false}) {
        DoorWorld w(d);
        w.c->storeField(w.gate(), Value(k.gate));
        w.c->storeField(w.solved(), Value(k.solved));
        w.c->storeField(w.opened(), Value(k.opened));
        w.enter(inRoom ? "main1" : "zoom5");
        w.movie.h.step(500);
        if (inRoom) {
          EXPECT_EQ(w.art->labelHere(), "main1") << w.name() << " " << at;
          EXPECT_EQ(w.doorFrame(), k.roomFrame) << w.name() << " " << at;
        } else {
          EXPECT_EQ(w.art->labelHere(), d == Door::Item ? k.itemDoorLands : k.panelDoorLands) << w.name() << " " << at;
        }
        // The opened field ends equal to the solved one in every row: 1, 1, 0 is raised to 1 by
        // entering either scene, and an unsolved puzzle leaves it 0.
        EXPECT_EQ(w.field(w.opened()), k.solved) << w.name() << " " << at << (inRoom ? " room" : " view");
        EXPECT_FALSE(w.art->inputLocked()) << w.name() << " " << at;
      }
    }
}

TEST(KindsGatedDoor, LevelTwelvesDoorTakesItemFourAndLeadsToThePuzzleAtOnce) {
  DoorWorld w(Door::Item);
  w.give(1, 4);
  w.enter("zoom5");
  w.dragTo(1, *w.clip("zm5_mc"));
  EXPECT_EQ(w.field("i4_hit"), 1);
  EXPECT_EQ(w.art->labelHere(), "zoom61");
  EXPECT_TRUE(w.art->inputLocked());
  w.movie.h.tick();  // the puzzle's start gives input back
  EXPECT_FALSE(w.art->inputLocked());
  // Back in the room the door rests on frame 2; its view leads straight back.
  w.enter("main1");
  EXPECT_EQ(w.doorFrame(), 2);
  w.enter("zoom5");
  EXPECT_EQ(w.art->labelHere(), "zoom61");
}

TEST(KindsGatedDoor, LevelTwelvesDoorOpensWithInputLockedAfterThePuzzleThenLeavesForTheRoom) {
  for (bool skipped : {false, true}) {
    DoorWorld w(Door::Item);
    w.c->storeField("i4_hit", Value(1));
    w.enter("zoom5");
    ASSERT_EQ(w.art->labelHere(), "zoom61");
    w.movie.h.tick();  // the puzzle starts
    if (skipped) {
      w.c->puzzle1Solved61(true);
    } else {
      // The tiles are set after the puzzle's start tick, so the start cannot lay them out anew.
      // Place 9 lies right below place 6 in the grid, so a tap on q9 moves picture 6 up and leaves
      // 1 to 9 in order. The 650 ms then cover the way back to zoom5.
      const int nearly[] = {1, 2, 3, 4, 5, 9, 7, 8, 6};  // place 9 holds picture 6, place 6 is empty
      for (int i = 1; i <= 9; ++i)
        w.clip("puzz61")->childAs<rt::Clip>("q" + std::to_string(i))->jump(rt::FrameNo{nearly[i - 1]}, rt::After::Stop);
      w.tap(*w.inClip("puzz61", "q9"));
      w.movie.h.step(650);
    }
    ASSERT_EQ(w.art->labelHere(), "zoom5") << skipped;
    // Five is a lower bound and not the length of the opening; it shows that input was locked
    // through several ticks and not just at the start.
    EXPECT_GE(w.ticksLockedWhileOpening(), 5) << skipped;
    EXPECT_EQ(w.art->labelHere(), "main1") << skipped;
    EXPECT_FALSE(w.art->inputLocked()) << skipped;
    EXPECT_EQ(w.field("puzzle51"), 1) << skipped;
    EXPECT_FALSE(w.child("zoom5")->shown()) << skipped;
  }
}

TEST(KindsGatedDoor, LevelFifteensPanelDoorFillsLeadsToItsPuzzleAndOpensWithBothItems) {
  DoorWorld w(Door::Panel);
  w.give(1, 3);
  w.give(2, 1);
  w.give(3, 4);
  w.enter("zoom5");
  w.dragTo(1, *w.clip("zm5_mc"));  // item 3, the panel's second slot
  w.enter("main1");
  w.enter("zoom5");
  EXPECT_FALSE(w.inClip("zm5_mc", "i1")->shown());
  EXPECT_TRUE(w.inClip("zm5_mc", "i2")->shown());
  // Items 1 and 4 have moved up to slots 1 and 2, so two drags from slot 1 complete the panel;
  // puzzle5 turns 1 with the third item and opens the way to zoom62.
  w.dragTo(1, *w.clip("zm5_mc"));
  w.dragTo(1, *w.clip("zm5_mc"));
  EXPECT_EQ(w.field("puzzle5"), 1);
  w.movie.h.step(20);
  EXPECT_EQ(w.art->labelHere(), "zoom62");
  w.movie.h.tick();
  EXPECT_FALSE(w.art->inputLocked());

  w.c->puzzle1Solved62(true);
  ASSERT_EQ(w.art->labelHere(), "zoom5");
  EXPECT_GE(w.ticksLockedWhileOpening(), 5);
  EXPECT_EQ(w.art->labelHere(), "zoom5");
  EXPECT_FALSE(w.art->inputLocked());
  EXPECT_EQ(w.field("puzzle52"), 1);
  // The rewards are taken in the reverse of the order in which the kind lists them. obj15 writes
  // its own field, puzzle36; obj5 has none and advances the door's gate puzzle5 from 1 to 2. The
  // door must still count 2 as passed, or the next visit would not stand on frame 10.
  w.take(*w.inClip("zm5_mc", "obj15"));
  w.take(*w.inClip("zm5_mc", "obj5"));
  EXPECT_TRUE(w.holds(5) && w.holds(15));
  EXPECT_EQ(w.field("puzzle5"), 2);
  EXPECT_EQ(w.field("puzzle36"), 1);
  w.enter("main1");
  w.enter("zoom5");
  EXPECT_EQ(w.doorFrame(), 10);
  EXPECT_FALSE(w.inClip("zm5_mc", "obj5")->shown() || w.inClip("zm5_mc", "obj15")->shown());
}

TEST(KindsPuzzleView, UnsolvedStartsThePuzzleWithItsButtonsSolvedHidesThem) {
  {
    // French puts the skip button and the hint's caption on frame 2, where a view that ignored the
    // language would leave them on 1. The level's log shows that entering starts puzzle 61 once
    // and that reset_btn reaches the same puzzle.
    KindsWorld w({&test::kKindsContent}, "french");
    w.enter("zoom61");
    EXPECT_EQ(w.c->backFrame, "zoom5");
    EXPECT_EQ(w.c->puzzleCalls, (std::vector<std::string>{"start61"}));
    EXPECT_TRUE(w.child("skip_btn")->shown());
    EXPECT_EQ(w.clip("skip_btn")->frame().n, 2);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(w.inClip("hint_btn", "lang_mc"))->frame().n, 2);
    w.tap(*w.child("reset_btn"));
    EXPECT_EQ(w.c->puzzleCalls.back(), "reset61");
    w.tap(*w.inClip("hint_btn", "clsbtn"));
    EXPECT_EQ(w.clip("hint_btn")->frame().n, 2);
  }
  // Solved: the buttons go, and the puzzle clip stops unless the level keeps it playing.
  for (SolvedPuzzleClip how : {SolvedPuzzleClip::Stop, SolvedPuzzleClip::Leave}) {
    KindsWorld w({&test::kKindsContent, 4, 1000, how});
    w.c->storeField("puzzle61", Value(1));
    w.enter("zoom61");
    EXPECT_TRUE(w.c->puzzleCalls.empty());
    for (const char* n : {"skip_btn", "reset_btn", "hint_btn"}) EXPECT_FALSE(w.child(n)->shown()) << n;
    // puzz61 is made from a symbol that plays until stopped, so isRunning() can tell the two
    // settings apart.
    EXPECT_EQ(w.clip("puzz61")->isRunning(), how == SolvedPuzzleClip::Leave);
  }
}

// The skip's return comes from the same entry as the puzzle's own exit.
inline constexpr MiniPuzzleContent kAlwaysPuzzles[] = {{61, &test::kDrag, "zoom5", LevelController::SkipReturn::Always}};
inline constexpr LevelContent kAlwaysContent{test::kKindsRooms, test::kKindsViews, test::kKindsCloseUps, kAlwaysPuzzles, {}};

TEST(KindsPuzzleView, ASkipReturnsToTheDoorOfItsEntryWhichOpensAndOffersItsReward) {
  KindsWorld w;
  w.c->storeField("puzzlein1", Value(1));
  w.enter("zoom61");
  w.c->puzzle1Solved61(true);
  EXPECT_EQ(w.art->labelHere(), "zoom5");
  w.movie.h.step(300);
  EXPECT_EQ(w.field("puzzle51"), 1);
  EXPECT_EQ(w.clip("zm5_mc")->frame().n, 5);
  EXPECT_FALSE(w.art->inputLocked());
  w.take(*w.inClip("zm5_mc", "obj8"));
  EXPECT_EQ(w.field("puzzle8"), 1);
}

TEST(KindsPuzzleView, TheEntrysSkipRuleDecidesWhetherASkipAnsweredElsewhereMoves) {
  struct Case {
    const LevelContent* content;
    std::string landsOn;
  };
  for (const Case& k : {Case{&test::kKindsContent, "main1"}, Case{&kAlwaysContent, "zoom5"}}) {
    KindsWorld w({k.content});
    w.enter("zoom61");
    w.enter("main1");  // the dialog's answer comes after the player left the view
    w.c->puzzle1Solved61(true);
    // With the default rule a late answer records the solved puzzle but leaves the player in
    // main1; SkipReturn::Always brings them to zoom5 from the room as well.
    EXPECT_EQ(w.art->labelHere(), k.landsOn);
    EXPECT_EQ(w.field("puzzle61"), 1);
  }
}

// --- a sequence from the table, in its view and as a room's mini-view ---------------------------

inline constexpr std::array<int32_t, 2> kSequenceOrder{2, 1};
// Two entries over three buttons: the order is 2 then 1, and q3 is a decoy. puzzle6 is the
// prerequisite and puzzle7 the progress, with item 10 as the reward.
inline constexpr puzzles::ButtonSequenceSetup kSequence{
    "zm7_mc", 3, kSequenceOrder, puzzles::SequenceVariant::Pulse, "puzzle6", "puzzle7", puzzles::SequenceEnding::Reward, 10};
inline constexpr KindStep kSequenceSteps[] = {SequenceKind{&kSequence}};
inline constexpr RoomContent kSequenceRooms[] = {{"main1", {}, {}, {}, {}, kSequenceSteps}};
inline constexpr ViewContent kSequenceViews[] = {{"zoom7", "main1", kSequenceSteps}};
inline constexpr LevelContent kSequenceContent{kSequenceRooms, kSequenceViews, {}, {}, {}};

struct SequenceWorld : KindsWorld {
  SequenceWorld() : KindsWorld(Symbols{}) {
    resting("Load", 5, {}, {at("Pad", "", 1, 5, 0, 0)});
    resting("Pads", 3, {},
            {at("Big", "", 1, 3, 0, 0), at("Two", "q1", 1, 1, 0, 0), at("Two", "q2", 1, 1, 60, 0),
             at("Two", "q3", 1, 1, 120, 0), at("Button", "obj10", 3, 3, 150, 150)});
    const std::vector<rt::PlacementDesc> scene{on("Pads", "zm7_mc", 300, 300), on("Load", "loadMc1", 700, 300)};
    build(test::kindsParams(), {&kSequenceContent}, {{"main1", scene}, {"zoom7", scene}});
  }
  void pad(int i) { tap(*inClip("zm7_mc", "q" + std::to_string(i))); }
};

TEST(KindsTable, ASequenceRunsInItsViewAndAsTheRoomsMiniView) {
  for (const char* scene : {"zoom7", "main1"}) {
    SequenceWorld w;
    w.c->storeField("puzzle6", Value(1));
    w.enter(scene);
    // The first right press puts loadMc1 on frame 2. The second completes the order and stores
    // puzzle7 at once; the clip's last frame follows within 500 ms. The room's mini-view takes
    // presses just as the view does, unlike the dial lock's.
    w.pad(2);
    EXPECT_EQ(w.clip("loadMc1")->frame().n, 2) << scene;
    w.pad(1);
    EXPECT_EQ(w.field("puzzle7"), 1) << scene;
    w.movie.h.step(500);
    EXPECT_EQ(w.clip("zm7_mc")->frame().n, 3) << scene;
    w.take(*w.inClip("zm7_mc", "obj10"));
    EXPECT_TRUE(w.holds(10)) << scene;
    EXPECT_EQ(w.field("puzzle7"), 2) << scene;
  }
}

// --- level 14's two mini-puzzles share the glow `glow` ---------------------------------------

using puzzles::links;
using puzzles::Links;
// Index 0 is empty, since places count from 1. Place 1 is joined to 2, 5 and 4, and place 3 hangs
// on 4 alone. Each link is written at both ends, as 4 to 3 and 3 to 4, so a changed link means two
// entries to edit.
inline constexpr std::array<Links, 6> kTreeNeighbours{{{}, links<2, 5, 4>, links<1>, links<4>, links<3, 1>, links<1>}};
inline constexpr std::array<int32_t, 6> kTreeStart{0, 5, 4, 3, 2, 1};
inline constexpr std::array<Links, 6> kTreeAccepted{{{}, links<1>, links<2>, links<3>, links<4>, links<5>}};
inline constexpr puzzles::SwapSetup kTreeSwap{
    5, kTreeNeighbours, kTreeStart, kTreeAccepted, "hide_puzz61", {"puzzle61", "zoom61", "zoom4"},
    puzzles::SelectionGlow::Glow};
inline constexpr std::array<int32_t, 10> kSquareStart{0, 8, 7, 6, 5, 4, 3, 2, 1, 9};
// The numbers do not run row by row: place 9, joined to 2, 4, 5 and 7, is the middle of the
// square, so the rows read 1 2 3, 4 9 5 and 6 7 8. kSquareStart reverses 1 to 8 and leaves 9 in
// its own place.
inline constexpr std::array<Links, 10> kSquareNeighbours{{
    {}, links<2, 4>, links<1, 9, 3>, links<2, 5>, links<1, 6, 9>, links<3, 9, 8>,
    links<7, 4>, links<6, 9, 8>, links<5, 7>, links<2, 4, 5, 7>,
}};
inline constexpr std::array<int32_t, 10> kSquareGoal{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
inline constexpr puzzles::SlideSetup kSquareSlide{9, kSquareStart, kSquareNeighbours, kSquareGoal,
                                                  {"puzzle62", "zoom62", "zoom11"}};
inline constexpr MiniPuzzleContent kSharedGlowPuzzles[] = {{61, &kTreeSwap, "main3"}, {62, &kSquareSlide, "main1"}};
inline constexpr LevelContent kSharedGlowContent{{}, {}, {}, kSharedGlowPuzzles, {}};

struct SharedGlowWorld : KindsWorld {
  SharedGlowWorld() : KindsWorld(Symbols{}) {
    resting("Tile", 9, {}, {at("Pad", "", 1, 9, 0, 0)});
    std::vector<rt::PlacementDesc> tiles{at("Tile", "t1", 1, 1, 0, 0), at("Tile", "t2", 1, 1, 0, 0)};
    for (int i = 1; i <= 5; ++i) tiles.push_back(at("Tile", "a" + std::to_string(i), 1, 1, 60.0 * i, 0));
    resting("Swap", 1, {}, tiles);
    tiles.clear();
    for (int i = 1; i <= 9; ++i) tiles.push_back(at("Tile", "q" + std::to_string(i), 1, 1, 60.0 * i, 0));
    resting("Slide", 1, {}, tiles);
    std::vector<rt::PlacementDesc> zoom61 = puzzleViewButtons(), zoom62 = puzzleViewButtons();
    zoom61.insert(zoom61.begin(), on("Swap", "puzz61", 100, 300));
    zoom61.push_back(on("Button", "hide_puzz61", 1200, 600, false));
    zoom62.insert(zoom62.begin(), on("Slide", "puzz62", 100, 300));
    build(test::kindsParams(), {&kSharedGlowContent}, {{"main1", {}}, {"zoom61", zoom61}, {"zoom62", zoom62}});
    // The glow can be set only after build(), which creates the level that c points to.
    c->glow = glows::white();  // level 14 makes `glow` white
  }
  // The effects are read while the tile is selected, before the second tap. The helper thus leaves
  // no selection behind and can be called again in a later visit.
  rt::GlowList selectedGlow(int tile) {
    rt::NodePtr t = inClip("puzz61", "a" + std::to_string(tile));
    tap(*t);
    rt::GlowList shown = std::dynamic_pointer_cast<rt::Clip>(t)->effects();
    tap(*t);  // the same tile again drops the selection
    return shown;
  }
};

TEST(KindsSharedGlow, TheSwapsSelectionTurnsYellowOnceTheSlideHasStarted) {
  SharedGlowWorld w;
  w.enter("zoom61");
  EXPECT_EQ(w.selectedGlow(2), rt::GlowList{glows::white()});
  // Entering zoom62 starts the slide, which turns the level's shared glow yellow. Nothing here
  // turns it back, so the swap shows its selection in yellow on the second visit. The last check
  // reads the field itself, to show that the change is in the level and not just in the tile.
  w.enter("zoom62");
  w.enter("zoom61");
  rt::GlowSpec yellow = glows::white();
  glows::makeYellow(yellow);
  EXPECT_EQ(w.selectedGlow(2), rt::GlowList{yellow});
  EXPECT_EQ(w.c->glow, yellow);
}

// --- click-to-open in a close-up -----------------------------------------------------------------

TEST(KindsClickToOpen, OneClickOpensItAndTheRewardAdvancesTheSameFlag) {
  KindsWorld w;
  w.enter("iner1");
  w.tap(*w.clip("in1_mc"));
  // The click stores 1 and locks input before the clip has opened; frame 3 and the unlocking come
  // within 300 ms. The opener's reward names no field, so taking it raises the same puzzlein2 to
  // 2, and the next visit shows the open clip without obj11.
  EXPECT_EQ(w.field("puzzlein2"), 1);
  EXPECT_TRUE(w.art->inputLocked());
  w.movie.h.step(300);
  EXPECT_EQ(w.clip("in1_mc")->frame().n, 3);
  EXPECT_FALSE(w.art->inputLocked());
  w.take(*w.inClip("in1_mc", "obj11"));
  EXPECT_EQ(w.field("puzzlein2"), 2);
  w.enter("main1");
  w.enter("iner1");
  EXPECT_EQ(w.clip("in1_mc")->frame().n, 3);
  EXPECT_FALSE(w.inClip("in1_mc", "obj11")->shown());
}

}  // namespace
}  // namespace qh
