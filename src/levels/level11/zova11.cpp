// zova11: level 11's tables and the class that runs from them.
//
// Four rooms, sixteen views, five close-ups and the two mini-puzzle views.
// The road: items 1 to 4 fill the panel of "zoom5", whose crowbar (item 5)
// is opened in its close-up; then the door of "zoom6" leads to the drag
// puzzle of "zoom61" and opens on item 6. The locks of "zoom8", "zoom10"
// and "zoom11" give items 8, 9 and 10, the box of "zoom13" item 12; with
// the clue of item 9 the lock of "zoom14" gives item 13, whose close-up
// takes the book (item 14) and arms the buttons of "zoom16", the end. No
// spot leads to "zoom62"; its swap puzzle returns to "zoom14".
#include "levels/level11/zova11.h"

namespace qh {

namespace {

using Cmp = Condition::Cmp;
using Effect = SpotRule::Effect;

// --- the item tables ---------------------------------------------------------------------

// Items that open a close-up when pressed.
constexpr CloseUpRow kCloseUps[] = {
    {"i5", "iner1"}, {"i7", "iner2"},  {"i6", "iner3"},  {"i8", "iner3"},
    {"i10", "iner3"}, {"i12", "iner3"}, {"i9", "iner4"}, {"i13", "iner5"},
};
constexpr int32_t kCrowbar[] = {5};
constexpr int32_t kWater[] = {7};
constexpr int32_t kPieces[] = {6, 8, 10, 12};
constexpr int32_t kKey[] = {9};
constexpr int32_t kBookPlace[] = {13};
// Close-up items leave the strip once the step that needs them is done.
constexpr ConsumedCloseUpRow kConsumed[] = {
    {"puzzle51", 1, kCrowbar}, {"puzzle8", 1, kWater}, {"puzzle14", 1, kPieces},
    {"puzzle11", 1, kKey},     {"puzzle16", 1, kBookPlace},
};
constexpr std::string_view kPanelItems[] = {"i1", "i2", "i3", "i4"};
constexpr ItemUseRule kItemUse[] = {
    ItemPanelRule{"zoom5", "zm5_mc", kPanelItems, "puzzle5"},
    DropTargetRule{"zoom13", "i11", "zm13_mc", 1},
    DropTargetRule{"iner5", "i14", "in5_mc", 1},
};

LevelParameterSet level11Params() {
  LevelParameterSet p{11};
  p.closeUps = kCloseUps;
  p.consumedCloseUps = kConsumed;
  p.itemUseRules = kItemUse;
  return p;
}

// --- the kind instances --------------------------------------------------------------------

// The dial locks' answers: index 0 a placeholder, entry k the frame dial q<k> must show.
constexpr int32_t ansarrzzm8_mc[] = {0, 8, 5, 3, 6, 10};
constexpr int32_t ansarrzzm10_mc[] = {0, 4, 5, 2, 6, 3};
constexpr int32_t ansarrzzm11_mc[] = {0, 5, 4, 3, 2};
constexpr int32_t ansarrzzm14_mc[] = {0, 5, 2, 3, 4};

constexpr FreeItemKind kButton1{"obj1", 1, "puzzle1"};
constexpr FreeItemKind kButton2{"obj2", 2, "puzzle2"};
constexpr FreeItemKind kButton3{"obj3", 3, "puzzle3"};
constexpr FreeItemKind kButton4{"obj4", 4, "puzzle4"};
constexpr FreeItemKind kWaterItem{"obj7", 7, "puzzle7"};
constexpr FreeItemKind kButton11{"obj11", 11, "puzzle12"};
constexpr FreeItemKind kBook{"obj14", 14, "puzzle15"};

constexpr ItemPanelKind kPanel{"zoom5", "zm5_mc", "puzzle5", {"obj5", 5, {}}};
constexpr PuzzleDoorKind kDoor{"zoom6", "zm6_mc", 61, "puzzle51", {"obj6", 6, "puzzle6"}, "puzzlein1", 1};
constexpr DialLockKind kLock8{"zm8_mc", 5, "puzzle8", "puzzlein2", ansarrzzm8_mc, {"obj8", 8, {}}};
constexpr DialLockKind kLock10{"zm10_mc", 5, "puzzle10", "puzzle9", ansarrzzm10_mc, {"obj9", 9, {}}};
constexpr DialLockKind kLock11{"zm11_mc", 4, "puzzle11", "puzzlein4", ansarrzzm11_mc, {"obj10", 10, {}}};
constexpr DialLockKind kLock14{"zm14_mc", 4, "puzzle14", "puzzlein4", ansarrzzm14_mc, {"obj13", 13, {}}};
constexpr DropTargetKind kBox{"zm13_mc", "i11_hit", {"obj12", 12, "puzzle13"}};
constexpr SequenceKind kButtons{&puzzles::kLevel11Zoom16};
constexpr ClickOpenKind kCrowbarClip{"in1_mc", "puzzlein1"};
constexpr ClickOpenKind kTag{"in4_mc", "puzzlein4"};
constexpr DropTargetKind kBookPlaceClip{"in5_mc", "i14_hit"};
// "iner3" shows which of the four pieces have been found.
constexpr SpotRule kFoundPieces[] = {
    {"in3_mc.i1", {{{"puzzle6", 1}}}, Effect::Show},
    {"in3_mc.i2", {{{"puzzle8", 2}}}, Effect::Show},
    {"in3_mc.i3", {{{"puzzle11", 2}}}, Effect::Show},
    {"in3_mc.i4", {{{"puzzle13", 1}}}, Effect::Show},
};

// --- the rooms -------------------------------------------------------------------------------

constexpr std::string_view kMain1Spots[] = {"zoom1", "zoom8", "zoom11"};
constexpr std::string_view kMain2Spots[] = {"zoom2", "zoom9", "zoom14", "zoom15"};
constexpr std::string_view kMain3Spots[] = {"zoom3", "zoom7", "zoom10", "zoom12", "zoom16"};
constexpr std::string_view kMain4Spots[] = {"zoom4", "zoom5", "zoom6", "zoom13"};
constexpr std::string_view kMain1Exits[] = {"main2", "main3", "main4"};
constexpr std::string_view kMain2Exits[] = {"main1", "main3", "main4"};
constexpr std::string_view kMain3Exits[] = {"main1", "main2", "main4"};
constexpr std::string_view kMain4Exits[] = {"main1", "main2", "main3"};
constexpr std::string_view kMain1Props[] = {"obj1"};
constexpr std::string_view kMain2Props[] = {"obj2", "obj14"};
constexpr std::string_view kMain3Props[] = {"obj3", "obj7", "obj11"};
constexpr std::string_view kMain4Props[] = {"obj4"};

constexpr SpotRule kMain1Rules[] = {
    {"obj1", "puzzle1"}, {"zoom1", "puzzle1"}, {"zoom8", "puzzle8", 2}, {"zoom11", "puzzle11", 2}};
constexpr SpotRule kMain2Rules[] = {{"obj2", "puzzle2"},        {"zoom2", "puzzle2"},   {"zoom9", "puzzle10"},
                                    {"zoom14", "puzzle14", 2}, {"obj14", "puzzle15"}, {"zoom15", "puzzle15"}};
constexpr SpotRule kMain3Rules[] = {{"obj3", "puzzle3"},       {"zoom3", "puzzle3"},   {"obj7", "puzzle7"},
                                    {"zoom7", "puzzle7"},      {"zoom10", "puzzle10", 2}, {"obj11", "puzzle12"},
                                    {"zoom12", "puzzle12"},    {"zoom16", "puzzle16"}};
constexpr SpotRule kMain4Rules[] = {
    {"obj4", "puzzle4"}, {"zoom4", "puzzle4"}, {"zoom5", "puzzle5", 2}, {"zoom6", "puzzle6"}, {"zoom13", "puzzle13"}};

constexpr KindStep kMain1Minis[] = {kLock8, kLock11};
constexpr KindStep kMain2Minis[] = {kLock14};
constexpr KindStep kMain3Minis[] = {kLock10, kButtons};
constexpr KindStep kMain4Minis[] = {kPanel, kDoor, kBox};

constexpr RoomContent kRooms[] = {
    {"main1", kMain1Spots, kMain1Exits, kMain1Props, kMain1Rules, kMain1Minis},
    {"main2", kMain2Spots, kMain2Exits, kMain2Props, kMain2Rules, kMain2Minis},
    {"main3", kMain3Spots, kMain3Exits, kMain3Props, kMain3Rules, kMain3Minis},
    {"main4", kMain4Spots, kMain4Exits, kMain4Props, kMain4Rules, kMain4Minis},
};

// --- the views and close-ups -------------------------------------------------------------------

constexpr KindStep kZoom1[] = {kButton1};
constexpr KindStep kZoom2[] = {kButton2};
constexpr KindStep kZoom3[] = {kButton3};
constexpr KindStep kZoom4[] = {kButton4};
constexpr KindStep kZoom5[] = {kPanel};
constexpr KindStep kZoom6[] = {kDoor};
constexpr KindStep kZoom7[] = {kWaterItem};
constexpr KindStep kZoom8[] = {kLock8};
constexpr KindStep kZoom9[] = {ClueKind{"puzzle9"}};
constexpr KindStep kZoom10[] = {kLock10};
constexpr KindStep kZoom11[] = {kLock11};
constexpr KindStep kZoom12[] = {kButton11};
constexpr KindStep kZoom13[] = {kBox};
constexpr KindStep kZoom14[] = {kLock14};
constexpr KindStep kZoom15[] = {kBook};
constexpr KindStep kZoom16[] = {kButtons};

// The plain views 17 to 48 hold nothing but their back label.
constexpr ViewContent kViews[] = {
    {"zoom1", "main1", kZoom1},   {"zoom2", "main2", kZoom2},   {"zoom3", "main3", kZoom3},
    {"zoom4", "main4", kZoom4},   {"zoom5", "main4", kZoom5},   {"zoom6", "main4", kZoom6},
    {"zoom7", "main3", kZoom7},   {"zoom8", "main1", kZoom8},   {"zoom9", "main2", kZoom9},
    {"zoom10", "main3", kZoom10}, {"zoom11", "main1", kZoom11}, {"zoom12", "main3", kZoom12},
    {"zoom13", "main4", kZoom13}, {"zoom14", "main2", kZoom14}, {"zoom15", "main2", kZoom15},
    {"zoom16", "main3", kZoom16}, {"zoom17", "main4", {}},      {"zoom18", "main7", {}},
    {"zoom19", "main1", {}},      {"zoom20", "main4", {}},      {"zoom21", "main2", {}},
    {"zoom22", "main3", {}},      {"zoom23", "main3", {}},      {"zoom24", "main4", {}},
    {"zoom25", "main2", {}},      {"zoom26", "main4", {}},      {"zoom27", "main2", {}},
    {"zoom28", "main1", {}},      {"zoom29", "main4", {}},      {"zoom30", "main4", {}},
    {"zoom31", "main4", {}},      {"zoom32", "main2", {}},      {"zoom33", "main4", {}},
    {"zoom34", "main4", {}},      {"zoom35", "main4", {}},      {"zoom36", "main1", {}},
    {"zoom37", "main3", {}},      {"zoom38", "main4", {}},      {"zoom39", "main1", {}},
    {"zoom40", "main3", {}},      {"zoom41", "main1", {}},      {"zoom42", "main3", {}},
    {"zoom43", "main4", {}},      {"zoom44", "main3", {}},      {"zoom45", "main1", {}},
    {"zoom46", "main2", {}},      {"zoom47", "main4", {}},      {"zoom48", "main4", {}},
};

constexpr KindStep kIner1[] = {kCrowbarClip};
constexpr KindStep kIner2[] = {ClueKind{"puzzlein2"}};
constexpr KindStep kIner3[] = {ShowRulesKind{kFoundPieces}};
constexpr KindStep kIner4[] = {kTag};
constexpr KindStep kIner5[] = {kBookPlaceClip};
constexpr CloseUpContent kCloseUpScenes[] = {
    {"iner1", kIner1}, {"iner2", kIner2}, {"iner3", kIner3}, {"iner4", kIner4}, {"iner5", kIner5}};

// Both mini-puzzles go back to "main4"; a solve and a skip both leave by the
// puzzle's own exit.
constexpr MiniPuzzleContent kPuzzles[] = {
    {61, &puzzles::kLevel11Drag, "main4", LevelController::SkipReturn::WhileShowing},
    {62, &puzzles::kGrid4Swap, "main4", LevelController::SkipReturn::WhileShowing},
};

constexpr LevelContent kContent{kRooms, kViews, kCloseUpScenes, kPuzzles, {}};

// The room whose hint button blinks the marks directly.
constexpr std::string_view kBlinkRooms[] = {"main6"};

// The members of the engine's families that the level's content reads or
// writes; every other member stays at its default through a game.
constexpr std::string_view kMembers[] = {
    "puzzle1", "puzzle2", "puzzle3", "puzzle4", "puzzle5", "puzzle6", "puzzle7", "puzzle8", "puzzle9",
    "puzzle10", "puzzle11", "puzzle12", "puzzle13", "puzzle14", "puzzle15", "puzzle16", "puzzle51", "puzzle61",
    "puzzle62", "puzzlein1", "puzzlein2", "puzzlein3", "puzzlein4", "i1_hit", "i2_hit", "i3_hit", "i4_hit",
    "i11_hit", "i14_hit",
};

}  // namespace

const LevelTables& zova11::tables() {
  // The rooms never follow the language; every end of the level waits 2500 ms,
  // as the sequence's does; a solved puzzle's view stops its puzzle clip.
  // Glows: glow1 white, which the swap puzzle's selection shows; glow stays the
  // platform's plain glow.
  static const LevelTables t{level11Params(),
                             KindsSetup{&kContent, 0, puzzles::kLevel11Zoom16.levelEndDelayMs, SolvedPuzzleClip::Stop,
                                        kBlinkRooms},
                             glows::plain(), glows::white(), kMembers};
  return t;
}

zova11::zova11() : KindsLevel(tables()) {}

puzzles::ButtonSequencePuzzle& zova11::zm16_mc() { return *sequence(&puzzles::kLevel11Zoom16); }
puzzles::DragTargetPuzzle& zova11::drag61() { return *miniPuzzleAs<puzzles::DragTargetPuzzle>(61); }
puzzles::AdjacentSwapPuzzle& zova11::swap62() { return *miniPuzzleAs<puzzles::AdjacentSwapPuzzle>(62); }

}  // namespace qh
