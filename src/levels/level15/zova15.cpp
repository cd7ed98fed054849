// zova15: level 15's tables and the class that runs from them.
//
// Four rooms, nineteen views, three close-ups and the two mini-puzzle views,
// with "main6" an empty room that the rotation puzzle's back button leads
// to. The road: items 1, 3 and 4 fill the panel of "zoom5", which is the
// door of the nine-tile swap "zoom62"; solved, it opens on the crowbar
// (item 5) and the key of "iner1" (item 15). Key, machine, poster, the
// panel of "zoom11" and its key (item 9, "iner2") lead through the locks
// to the clue card of "iner3" (item 10), which arms the pads of "zoom13",
// whose solve is the clue of "zoom14"; with the drawer of "zoom15" and the
// pads of "zoom17" the shelf of "zoom18" gives the book (item 14), which
// ends the level in "zoom19". No spot leads to "zoom61"; its rotation
// puzzle leads to "zoom13".
#include "levels/level15/zova15.h"

namespace qh {

namespace {

// --- the item tables ---------------------------------------------------------------------

// Items that open a close-up when pressed.
constexpr CloseUpRow kCloseUps[] = {{"i15", "iner1"}, {"i9", "iner2"}, {"i10", "iner3"}};
constexpr int32_t kVaultKey[] = {15};
constexpr int32_t kPanelKey[] = {9};
constexpr int32_t kClueCard[] = {10};
// Close-up items leave the strip once the step they serve is done.
constexpr ConsumedCloseUpRow kConsumed[] = {
    {"puzzle6", 1, kVaultKey}, {"puzzle12", 1, kPanelKey}, {"puzzle13", 1, kClueCard}};
constexpr std::string_view kVaultItems[] = {"i1", "i3", "i4"};
constexpr std::string_view kPanelItems[] = {"i2", "i5", "i7", "i8"};
constexpr std::string_view kShelfItems[] = {"i11", "i12", "i13"};
constexpr ItemUseRule kItemUse[] = {
    ItemPanelRule{"zoom5", "zm5_mc", kVaultItems, "puzzle5"},
    DropTargetRule{"zoom7", "i6", "zm7_mc", 1},
    ItemPanelRule{"zoom11", "zm11_mc", kPanelItems, "puzzle11"},
    ItemPanelRule{"zoom18", "zm18_mc", kShelfItems, "puzzle18"},
    DropTargetRule{"zoom19", "i14", "zm19_mc", 1},
};

LevelParameterSet level15Params() {
  LevelParameterSet p{15};
  p.closeUps = kCloseUps;
  p.consumedCloseUps = kConsumed;
  p.itemUseRules = kItemUse;
  return p;
}

// --- the kind instances --------------------------------------------------------------------

// The dial locks' answers: index 0 a placeholder, entry k the frame dial q<k> must show.
constexpr int32_t ansarrzzm3_mc[] = {0, 9, 2, 8, 5};
constexpr int32_t ansarrzzm4_mc[] = {0, 4, 2, 3};
constexpr int32_t ansarrzzm6_mc[] = {0, 5, 4, 2, 3};
constexpr int32_t ansarrzzm8_mc[] = {0, 8, 4, 9, 5};
constexpr int32_t ansarrzzm10_mc[] = {0, 4, 2, 4, 2};
constexpr int32_t ansarrzzm12_mc[] = {0, 5, 2, 9, 3, 5};
constexpr int32_t ansarrzzm14_mc[] = {0, 7, 11, 5, 7, 11};

// The pad orders: nine presses on two pads, and pads 1 to 7 of sixteen.
constexpr int32_t zm13_mcfrmarr[] = {1, 1, 2, 2, 2, 1, 2, 2, 1};
constexpr int32_t zm17_mcfrmarr[] = {1, 2, 3, 4, 5, 6, 7};
constexpr puzzles::ButtonSequenceSetup kPads13{
    "zm13_mc", 2, zm13_mcfrmarr, puzzles::SequenceVariant::Pulse, "puzzlein3", "puzzle13",
    puzzles::SequenceEnding::Nothing};
constexpr puzzles::ButtonSequenceSetup kPads17{
    "zm17_mc", 16, zm17_mcfrmarr, puzzles::SequenceVariant::LitPad, "puzzle16", "puzzle17",
    puzzles::SequenceEnding::Reward, 13};

constexpr FreeItemKind kButton1{"obj1", 1, "puzzle1", 1};
constexpr FreeItemKind kButton2{"obj2", 2, "puzzle35", 2};
constexpr DialLockKind kLock3{"zm3_mc", 4, "puzzle3", "puzzle2", ansarrzzm3_mc, {"obj3", 3, {}}};
constexpr DialLockKind kLock4{"zm4_mc", 3, "puzzle4", "puzzle2", ansarrzzm4_mc, {"obj4", 4, {}}};
constexpr DialLockKind kLock6{"zm6_mc", 4, "puzzle6", "puzzlein1", ansarrzzm6_mc, {"obj6", 6, {}}};
constexpr DialLockKind kLock8{"zm8_mc", 4, "puzzle8", "i6_hit", ansarrzzm8_mc, {"obj7", 7, {}}};
constexpr DialLockKind kLock10{"zm10_mc", 4, "puzzle10", "puzzle9", ansarrzzm10_mc, {"obj8", 8, {}}};
constexpr DialLockKind kLock12{"zm12_mc", 5, "puzzle12", "puzzlein2", ansarrzzm12_mc, {"obj10", 10, {}}};
constexpr DialLockKind kLock14{"zm14_mc", 5, "puzzle14", "puzzle13", ansarrzzm14_mc, {"obj11", 11, {}}};
constexpr ClickOpenKind kDrawer{"zm15_mc", "puzzle15", {"obj12", 12, {}}};
// The vault door of "zoom5" is the panel of items 1, 3 and 4; full, it
// leads to the swap puzzle, and solved, it opens on the crowbar (on the
// panel's field) and the key (on a field of its own).
constexpr PuzzleDoorKind kVault{
    "zoom5", "zm5_mc", 62, "puzzle52", {"obj5", 5, {}}, {}, 1, "puzzle5", {"obj15", 15, "puzzle36"}, {}};
constexpr DropTargetKind kMachine{"zm7_mc", "i6_hit"};
constexpr ItemPanelKind kPanel{"zoom11", "zm11_mc", "puzzle11", {"obj9", 9, {}}};
constexpr ItemPanelKind kShelf{"zoom18", "zm18_mc", "puzzle18", {"obj14", 14, {}}};
constexpr DropTargetKind kLectern{"zm19_mc", "i14_hit", {}, StepEnd::LevelEnd};
constexpr SequenceKind kPadBox{&kPads13};
constexpr SequenceKind kPadBoard{&kPads17};
constexpr ClickOpenKind kVaultKeyTag{"in1_mc", "puzzlein1"};
constexpr ClickOpenKind kPanelKeyTag{"in2_mc", "puzzlein2"};

// "zoom62": nine tiles, a1 a2 a3 the top row; row and column neighbours,
// the middle-edge tiles across the corners between them, and a7 with the
// centre in one direction only. It starts in order and accepts four end
// layouts (a1 and a4 show one piece of the picture between them).
constexpr std::array<puzzles::Links, 10> kSquareNeighbours{{
    {},
    puzzles::links<2, 4>, puzzles::links<5, 4, 6, 3, 1>, puzzles::links<2, 6>,
    puzzles::links<1, 2, 5, 8, 7>, puzzles::links<2, 4, 6, 8>, puzzles::links<2, 3, 5, 8, 9>,
    puzzles::links<4, 5, 8>, puzzles::links<4, 5, 6, 7, 9>, puzzles::links<8, 6>,
}};
constexpr std::array<int32_t, 10> kSquareStart{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<puzzles::Links, 10> kSquareAccepted{{
    {},
    puzzles::links<7, 4>, puzzles::links<2, 5>, puzzles::links<6>,
    puzzles::links<4, 7>, puzzles::links<3, 2>, puzzles::links<5, 3>,
    puzzles::links<1>, puzzles::links<8>, puzzles::links<9>,
}};
constexpr puzzles::SwapSetup kSquareSwap{
    9, kSquareNeighbours, kSquareStart, kSquareAccepted, "hide_puzz62", {"puzzle62", "zoom62", "zoom5"}};

// --- the rooms -------------------------------------------------------------------------------

constexpr std::string_view kMain1Spots[] = {"zoom1", "zoom2", "zoom5", "zoom14"};
constexpr std::string_view kMain2Spots[] = {"zoom3", "zoom4", "zoom7", "zoom18"};
constexpr std::string_view kMain3Spots[] = {"zoom6", "zoom9", "zoom11", "zoom12", "zoom13", "zoom16"};
constexpr std::string_view kMain4Spots[] = {"zoom8", "zoom10", "zoom15", "zoom17", "zoom19"};
constexpr std::string_view kMain1Exits[] = {"main2", "main3", "main4"};
constexpr std::string_view kMain2Exits[] = {"main1", "main3", "main4"};
constexpr std::string_view kMain3Exits[] = {"main1", "main2", "main4"};
constexpr std::string_view kMain4Exits[] = {"main1", "main2", "main3"};
constexpr std::string_view kMain6Exits[] = {"main1", "main2", "main3", "main4"};
// The desk's two buttons, drawn in the room until each is taken in "zoom1".
constexpr std::string_view kMain1Props[] = {"obj1", "obj2"};

constexpr SpotRule kMain1Rules[] = {
    {"obj1", "puzzle1"},
    {"obj2", "puzzle35"},
    {"zoom1", {{{"puzzle35", 1}, {"puzzle1", 1}}}},
    {"zoom2", {{{"puzzle3", 1}, {"puzzle4", 1}}}},
    {"zoom5", {{{"puzzle5", 2}, {"puzzle36", 1}}}},
    {"zoom14", "puzzle14", 2},
};
constexpr SpotRule kMain2Rules[] = {
    {"zoom3", "puzzle3", 2}, {"zoom4", "puzzle4", 2}, {"zoom7", "puzzle8", 1}, {"zoom18", "puzzle18", 2}};
constexpr SpotRule kMain3Rules[] = {{"zoom6", "puzzle6", 2},   {"zoom9", "puzzle10", 1},  {"zoom11", "puzzle11", 2},
                                    {"zoom12", "puzzle12", 2}, {"zoom13", "puzzle14", 1}, {"zoom16", "puzzle17", 1}};
constexpr SpotRule kMain4Rules[] = {{"zoom8", "puzzle8", 2},   {"zoom10", "puzzle10", 2}, {"zoom15", "puzzle15", 2},
                                    {"zoom17", "puzzle17", 2}, {"zoom19", "i14_hit", 1}};

constexpr KindStep kMain1Minis[] = {kVault, kLock14};
constexpr KindStep kMain2Minis[] = {kLock3, kLock4, kMachine, kShelf};
constexpr KindStep kMain3Minis[] = {kLock6, kPanel, kLock12, kPadBox};
constexpr KindStep kMain4Minis[] = {kLock8, kLock10, kDrawer, kPadBoard, kLectern};

constexpr RoomContent kRooms[] = {
    {"main1", kMain1Spots, kMain1Exits, kMain1Props, kMain1Rules, kMain1Minis},
    {"main2", kMain2Spots, kMain2Exits, {}, kMain2Rules, kMain2Minis},
    {"main3", kMain3Spots, kMain3Exits, {}, kMain3Rules, kMain3Minis},
    {"main4", kMain4Spots, kMain4Exits, {}, kMain4Rules, kMain4Minis},
    // The empty room behind the rotation puzzle, with a way to each room.
    {"main6", {}, kMain6Exits, {}, {}, {}},
};

// --- the views and close-ups -------------------------------------------------------------------

constexpr KindStep kZoom1[] = {kButton1, kButton2};
constexpr KindStep kZoom2[] = {ClueKind{"puzzle2"}};
constexpr KindStep kZoom3[] = {kLock3};
constexpr KindStep kZoom4[] = {kLock4};
constexpr KindStep kZoom5[] = {kVault};
constexpr KindStep kZoom6[] = {kLock6};
constexpr KindStep kZoom7[] = {kMachine};
constexpr KindStep kZoom8[] = {kLock8};
constexpr KindStep kZoom9[] = {ClueKind{"puzzle9"}};
constexpr KindStep kZoom10[] = {kLock10};
constexpr KindStep kZoom11[] = {kPanel};
constexpr KindStep kZoom12[] = {kLock12};
constexpr KindStep kZoom13[] = {kPadBox};
constexpr KindStep kZoom14[] = {kLock14};
constexpr KindStep kZoom15[] = {kDrawer};
constexpr KindStep kZoom16[] = {ClueKind{"puzzle16"}};
constexpr KindStep kZoom17[] = {kPadBoard};
constexpr KindStep kZoom18[] = {kShelf};
constexpr KindStep kZoom19[] = {kLectern};

// The plain views 20 to 48 hold nothing but their back label.
constexpr ViewContent kViews[] = {
    {"zoom1", "main1", kZoom1},   {"zoom2", "main1", kZoom2},   {"zoom3", "main2", kZoom3},
    {"zoom4", "main2", kZoom4},   {"zoom5", "main1", kZoom5},   {"zoom6", "main3", kZoom6},
    {"zoom7", "main2", kZoom7},   {"zoom8", "main4", kZoom8},   {"zoom9", "main3", kZoom9},
    {"zoom10", "main4", kZoom10}, {"zoom11", "main3", kZoom11}, {"zoom12", "main3", kZoom12},
    {"zoom13", "main3", kZoom13}, {"zoom14", "main1", kZoom14}, {"zoom15", "main4", kZoom15},
    {"zoom16", "main3", kZoom16}, {"zoom17", "main4", kZoom17}, {"zoom18", "main2", kZoom18},
    {"zoom19", "main4", kZoom19}, {"zoom20", "main4", {}},      {"zoom21", "main2", {}},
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

constexpr KindStep kIner1[] = {kVaultKeyTag};
constexpr KindStep kIner2[] = {kPanelKeyTag};
constexpr KindStep kIner3[] = {ClueKind{"puzzlein3"}};
constexpr CloseUpContent kCloseUpScenes[] = {{"iner1", kIner1}, {"iner2", kIner2}, {"iner3", kIner3}};

// The rotation puzzle leads to "zoom13", its paid skip from wherever it is
// answered; the swap goes back to its door.
constexpr MiniPuzzleContent kPuzzles[] = {
    {61, &puzzles::kLevel15Rotation, "main6", LevelController::SkipReturn::Always},
    {62, &kSquareSwap, "main1", LevelController::SkipReturn::WhileShowing},
};

constexpr LevelContent kContent{kRooms, kViews, kCloseUpScenes, kPuzzles, {}};

// The members of the engine's families that the level's content reads or
// writes; every other member stays at its default through a game.
constexpr std::string_view kMembers[] = {
    "puzzle1", "puzzle2", "puzzle3", "puzzle4", "puzzle5", "puzzle6", "puzzle8", "puzzle9", "puzzle10",
    "puzzle11", "puzzle12", "puzzle13", "puzzle14", "puzzle15", "puzzle16", "puzzle17", "puzzle18", "puzzle35",
    "puzzle36", "puzzle52", "puzzle61", "puzzle62", "puzzlein1", "puzzlein2", "puzzlein3", "i1_hit", "i2_hit",
    "i3_hit", "i4_hit", "i5_hit", "i6_hit", "i7_hit", "i8_hit", "i11_hit", "i12_hit", "i13_hit", "i14_hit",
};

}  // namespace

const LevelTables& zova15::tables() {
  // A solved puzzle's view leaves its puzzle clip running. Glows: glow1 white, which the swap
  // puzzle's selection shows; glow stays the platform's plain glow.
  static const LevelTables t{level15Params(), KindsSetup{&kContent, 4, 1000, SolvedPuzzleClip::Leave},
                             glows::plain(), glows::white(), kMembers};
  return t;
}

zova15::zova15() : KindsLevel(tables()) {}

puzzles::ButtonSequencePuzzle& zova15::zm13_mc() { return *sequence(&kPads13); }
puzzles::ButtonSequencePuzzle& zova15::zm17_mc() { return *sequence(&kPads17); }
puzzles::RotationPuzzle& zova15::rotation61() { return *miniPuzzleAs<puzzles::RotationPuzzle>(61); }
puzzles::AdjacentSwapPuzzle& zova15::swap62() { return *miniPuzzleAs<puzzles::AdjacentSwapPuzzle>(62); }

}  // namespace qh
