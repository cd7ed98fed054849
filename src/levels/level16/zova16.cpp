// zova16: level 16's tables and the class that runs from them.
//
// Four rooms, sixteen views, three close-ups and the two mini-puzzle views.
// The road: the note of "zoom1" opens the three-dial box of "zoom2" (item
// 1), whose cover hides the keypad order of "zoom3" (item 2); item 2's
// socket takes item 3 from the safe of "zoom5" (clue: the picture of
// "zoom4") and lights the code of the chest of "zoom6" (item 4). The
// poster of "zoom8" opens the box of "zoom9" (item 6), the water of
// "zoom10" (item 7) shows the code of the cabinet of "zoom11" (item 8), and
// the chalkboard of "zoom12" gives the two buttons of "zoom13" (item 9).
// The door of "zoom7" leads to the ring slide of "zoom61" and opens on the
// crowbar (item 5). Items 4, 5, 6, 8 and 9 fill the panel of "zoom14"
// (item 10, a card), the reader of "zoom15" turns the card into item 11,
// and item 11 in the exit's lock of "zoom16" ends the level. No spot leads
// to "zoom62"; its swap puzzle returns to "zoom14".
#include "levels/level16/zova16.h"

namespace qh {

namespace {

// --- the item tables ---------------------------------------------------------------------

// Items that open a close-up when pressed.
constexpr CloseUpRow kCloseUps[] = {{"i1", "iner1"}, {"i2", "iner2"}, {"i7", "iner3"}};
constexpr int32_t kItem1[] = {1};
constexpr int32_t kItem2[] = {2};
constexpr int32_t kItem7[] = {7};
// Close-up items leave the strip once the step they serve is done.
constexpr ConsumedCloseUpRow kConsumed[] = {{"puzzle3", 1, kItem1}, {"puzzle6", 1, kItem2}, {"puzzle11", 1, kItem7}};
constexpr std::string_view kPanelItems[] = {"i4", "i5", "i6", "i8", "i9"};
constexpr ItemUseRule kItemUse[] = {
    ItemPanelRule{"zoom14", "zm14_mc", kPanelItems, "puzzle14"},
    DropTargetRule{"zoom15", "i10", "zm15_mc", 1},
    DropTargetRule{"zoom16", "i11", "zm16_mc", 1},
    DropTargetRule{"iner2", "i3", "in2_mc", 1},
};

LevelParameterSet level16Params() {
  LevelParameterSet p{16};
  p.closeUps = kCloseUps;
  p.consumedCloseUps = kConsumed;
  p.itemUseRules = kItemUse;
  return p;
}

// --- the kind instances --------------------------------------------------------------------

// The dial locks' answers: index 0 a placeholder, entry k the frame dial q<k> must show.
constexpr int32_t ansarrzzm2_mc[] = {0, 12, 10, 4};
constexpr int32_t ansarrzzm5_mc[] = {0, 5, 2, 3, 4};
constexpr int32_t ansarrzzm6_mc[] = {0, 9, 5, 3, 10, 6};
constexpr int32_t ansarrzzm9_mc[] = {0, 3, 4, 5, 2};
constexpr int32_t ansarrzzm11_mc[] = {0, 4, 3, 2, 5};

constexpr DialLockKind kLock2{"zm2_mc", 3, "puzzle2", "puzzle1", ansarrzzm2_mc, {"obj1", 1, {}}};
constexpr DialLockKind kLock5{"zm5_mc", 4, "puzzle5", "puzzle4", ansarrzzm5_mc, {"obj3", 3, {}}};
constexpr DialLockKind kLock6{"zm6_mc", 5, "puzzle6", "i3_hit", ansarrzzm6_mc, {"obj4", 4, {}}};
constexpr DialLockKind kLock9{"zm9_mc", 4, "puzzle9", "puzzle8", ansarrzzm9_mc, {"obj6", 6, {}}};
constexpr DialLockKind kLock11{"zm11_mc", 4, "puzzle11", "puzzlein3", ansarrzzm11_mc, {"obj8", 8, {}}};

// The sequences' orders (zm3_mcfrmarr, zm13_mcfrmarr without their placeholder).
constexpr int32_t kZoom3Order[] = {1, 2, 3, 4, 5};
constexpr int32_t kZoom13Order[] = {1, 2, 1, 2, 1, 1};
// The keypad of nine: buttons 6 to 9 are in no sequence.
constexpr puzzles::ButtonSequenceSetup kKeypad{
    "zm3_mc", 9, kZoom3Order, puzzles::SequenceVariant::Pulse, "puzzlein1", "puzzle3",
    puzzles::SequenceEnding::Reward, 2};
constexpr puzzles::ButtonSequenceSetup kTwoButtons{
    "zm13_mc", 2, kZoom13Order, puzzles::SequenceVariant::Pulse, "puzzle12", "puzzle13",
    puzzles::SequenceEnding::Reward, 9};
constexpr SequenceKind kSequence3{&kKeypad};
constexpr SequenceKind kSequence13{&kTwoButtons};

constexpr PuzzleDoorKind kDoor{"zoom7", "zm7_mc", 61, "puzzle51", {"obj5", 5, "puzzle7"}, {}, 1};
constexpr FreeItemKind kWater{"obj7", 7, "puzzle10"};
constexpr ItemPanelKind kPanel{"zoom14", "zm14_mc", "puzzle14", {"obj10", 10, {}}};
constexpr DropTargetKind kReader{"zm15_mc", "i10_hit", {"obj11", 11, "puzzle15"}};
constexpr DropTargetKind kExitLock{"zm16_mc", "i11_hit", {}, StepEnd::LevelEnd};
constexpr ClickOpenKind kCover{"in1_mc", "puzzlein1"};
constexpr DropTargetKind kSocket{"in2_mc", "i3_hit"};
constexpr ClickOpenKind kLabel{"in3_mc", "puzzlein3"};

// --- the ring slide of "zoom61" --------------------------------------------------------------

// Seventeen places: the outer ring q1, q3 .. q15 (spoke k's outer place is
// q<2k-1>), the inner ring q2, q4 .. q16 (spoke k's inner place q<2k>), and
// the centre q17, which starts empty (frame 9). The goal puts picture k on
// both places of spoke k.
constexpr std::array<int32_t, 18> kRingStart{0, 8, 7, 6, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<puzzles::Links, 18> kRingNeighbours{{
    {},
    puzzles::links<2, 15, 3>,        puzzles::links<17, 16, 4, 1>,  puzzles::links<1, 5, 4>,
    puzzles::links<2, 6, 17, 3>,     puzzles::links<3, 7, 6>,       puzzles::links<4, 8, 17, 5>,
    puzzles::links<9, 5, 8>,         puzzles::links<10, 6, 17, 7>,  puzzles::links<11, 7, 10>,
    puzzles::links<12, 8, 9, 17>,    puzzles::links<13, 12, 9>,     puzzles::links<14, 10, 11, 17>,
    puzzles::links<11, 14, 15>,      puzzles::links<16, 12, 13, 17>, puzzles::links<13, 1, 16>,
    puzzles::links<15, 17, 14, 2>,   puzzles::links<2, 4, 6, 8, 10, 12, 14, 16>,
}};
constexpr std::array<int32_t, 18> kRingGoal{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9};
// Back to the door of "zoom7", which opens once.
constexpr puzzles::SlideSetup kRingSlide{17, kRingStart, kRingNeighbours, kRingGoal, {"puzzle61", "zoom61", "zoom7"}};

// --- the rooms -------------------------------------------------------------------------------

constexpr std::string_view kMain1Spots[] = {"zoom4", "zoom8", "zoom13"};
constexpr std::string_view kMain2Spots[] = {"zoom2", "zoom3", "zoom6", "zoom10", "zoom11"};
constexpr std::string_view kMain3Spots[] = {"zoom1", "zoom7", "zoom9", "zoom12"};
constexpr std::string_view kMain4Spots[] = {"zoom5", "zoom14", "zoom15", "zoom16"};
constexpr std::string_view kMain1Exits[] = {"main2", "main3", "main4"};
constexpr std::string_view kMain2Exits[] = {"main1", "main3", "main4"};
constexpr std::string_view kMain3Exits[] = {"main1", "main2", "main4"};
constexpr std::string_view kMain4Exits[] = {"main1", "main2", "main3"};
constexpr std::string_view kMain2Props[] = {"obj7"};

// A spot goes once its item is taken; a clue's spot once the lock or
// sequence it serves is solved.
constexpr SpotRule kMain1Rules[] = {{"zoom4", "puzzle5"}, {"zoom8", "puzzle9"}, {"zoom13", "puzzle13", 2}};
constexpr SpotRule kMain2Rules[] = {{"zoom2", "puzzle2", 2}, {"zoom3", "puzzle3", 2},  {"zoom6", "puzzle6", 2},
                                    {"obj7", "puzzle10"},    {"zoom10", "puzzle10"},   {"zoom11", "puzzle11", 2}};
constexpr SpotRule kMain3Rules[] = {
    {"zoom1", "puzzle2"}, {"zoom7", "puzzle7"}, {"zoom9", "puzzle9", 2}, {"zoom12", "puzzle13"}};
constexpr SpotRule kMain4Rules[] = {
    {"zoom5", "puzzle5", 2}, {"zoom14", "puzzle14", 2}, {"zoom15", "puzzle15"}, {"zoom16", "i11_hit"}};

constexpr KindStep kMain1Minis[] = {kSequence13};
constexpr KindStep kMain2Minis[] = {kLock2, kSequence3, kLock6, kLock11};
constexpr KindStep kMain3Minis[] = {kDoor, kLock9};
constexpr KindStep kMain4Minis[] = {kLock5, kPanel, kReader, kExitLock};

constexpr RoomContent kRooms[] = {
    {"main1", kMain1Spots, kMain1Exits, {}, kMain1Rules, kMain1Minis},
    {"main2", kMain2Spots, kMain2Exits, kMain2Props, kMain2Rules, kMain2Minis},
    {"main3", kMain3Spots, kMain3Exits, {}, kMain3Rules, kMain3Minis},
    {"main4", kMain4Spots, kMain4Exits, {}, kMain4Rules, kMain4Minis},
};

// --- the views and close-ups -------------------------------------------------------------------

constexpr KindStep kZoom1[] = {ClueKind{"puzzle1"}};
constexpr KindStep kZoom2[] = {kLock2};
constexpr KindStep kZoom3[] = {kSequence3};
constexpr KindStep kZoom4[] = {ClueKind{"puzzle4"}};
constexpr KindStep kZoom5[] = {kLock5};
constexpr KindStep kZoom6[] = {kLock6};
constexpr KindStep kZoom7[] = {kDoor};
constexpr KindStep kZoom8[] = {ClueKind{"puzzle8"}};
constexpr KindStep kZoom9[] = {kLock9};
constexpr KindStep kZoom10[] = {kWater};
constexpr KindStep kZoom11[] = {kLock11};
constexpr KindStep kZoom12[] = {ClueKind{"puzzle12"}};
constexpr KindStep kZoom13[] = {kSequence13};
constexpr KindStep kZoom14[] = {kPanel};
constexpr KindStep kZoom15[] = {kReader};
constexpr KindStep kZoom16[] = {kExitLock};

// The plain views 17 to 48 hold nothing but their back label; the movie
// carries none of them.
constexpr ViewContent kViews[] = {
    {"zoom1", "main3", kZoom1},   {"zoom2", "main2", kZoom2},   {"zoom3", "main2", kZoom3},
    {"zoom4", "main1", kZoom4},   {"zoom5", "main4", kZoom5},   {"zoom6", "main2", kZoom6},
    {"zoom7", "main3", kZoom7},   {"zoom8", "main1", kZoom8},   {"zoom9", "main3", kZoom9},
    {"zoom10", "main2", kZoom10}, {"zoom11", "main2", kZoom11}, {"zoom12", "main3", kZoom12},
    {"zoom13", "main1", kZoom13}, {"zoom14", "main4", kZoom14}, {"zoom15", "main4", kZoom15},
    {"zoom16", "main4", kZoom16}, {"zoom17", "main4", {}},      {"zoom18", "main7", {}},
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

constexpr KindStep kIner1[] = {kCover};
constexpr KindStep kIner2[] = {kSocket};
constexpr KindStep kIner3[] = {kLabel};
constexpr CloseUpContent kCloseUpScenes[] = {{"iner1", kIner1}, {"iner2", kIner2}, {"iner3", kIner3}};

// The ring slide returns to its door, the swap to the panel of "zoom14"; a
// solve and a skip both leave by the puzzle's own exit.
constexpr MiniPuzzleContent kPuzzles[] = {
    {61, &kRingSlide, "main3", LevelController::SkipReturn::WhileShowing},
    {62, &puzzles::kGrid4Swap, "main4", LevelController::SkipReturn::WhileShowing},
};

constexpr LevelContent kContent{kRooms, kViews, kCloseUpScenes, kPuzzles, {}};

// The members of the engine's families that the level's content reads or
// writes; every other member stays at its default through a game.
constexpr std::string_view kMembers[] = {
    "puzzle1", "puzzle2", "puzzle3", "puzzle4", "puzzle5", "puzzle6", "puzzle7", "puzzle8", "puzzle9",
    "puzzle10", "puzzle11", "puzzle12", "puzzle13", "puzzle14", "puzzle15", "puzzle51", "puzzle61", "puzzle62",
    "puzzlein1", "puzzlein3", "i3_hit", "i4_hit", "i5_hit", "i6_hit", "i8_hit", "i9_hit", "i10_hit", "i11_hit",
};

}  // namespace

const LevelTables& zova16::tables() {
  // Rooms 1 to 5 follow the language; the level ends 1000 ms after its last
  // animation; a solved puzzle's view stops its puzzle clip. Glows: glow the
  // platform's plain glow (the slide puzzle turns it yellow at every start),
  // glow1 white, which the swap puzzle's selection shows.
  static const LevelTables t{level16Params(), KindsSetup{&kContent, 5, 1000, SolvedPuzzleClip::Stop},
                             glows::plain(), glows::white(), kMembers};
  return t;
}

zova16::zova16() : KindsLevel(tables()) {}

puzzles::ButtonSequencePuzzle& zova16::zm3_mc() { return *sequence(&kKeypad); }
puzzles::ButtonSequencePuzzle& zova16::zm13_mc() { return *sequence(&kTwoButtons); }
puzzles::SlideTilePuzzle& zova16::slide61() { return *miniPuzzleAs<puzzles::SlideTilePuzzle>(61); }
puzzles::AdjacentSwapPuzzle& zova16::swap62() { return *miniPuzzleAs<puzzles::AdjacentSwapPuzzle>(62); }

}  // namespace qh
