// zova14: level 14's tables and the class that runs from them.
//
// Four rooms, 22 views with content, four close-ups and the two mini-puzzle
// views. The road: the picture of "zoom1" opens the chest of "zoom2" (item
// 1); the capped tube (item 2) opened in "iner1" lets the star door of
// "zoom4" lead to the five-tile swap, behind which lies item 3. Items 1, 3,
// 4 and 7 fill the panel of "zoom10" (item 8). The tile door of "zoom11"
// leads to the slide and gives the key (item 9) that opens the cabinet of
// "zoom12", inside which stand the numbers of the "zoom13" lock (item 10,
// whose unfolded paper in "iner2" shows the numbers of "zoom14"). "zoom14"
// gives items 11 and 12; item 11's close-up shows the switches of "zoom15"
// (item 13). The poster of "zoom22" opens "zoom16" (the book, item 14), the
// page item 12 completes in "iner4" opens "zoom17" (item 15), the note of
// "zoom18" opens "zoom19" (item 16). Items 8, 13, 15 and 16 fill the panel
// of "zoom20", whose key (item 17) opens the exit door of "zoom21": the end.
#include "levels/level14/zova14.h"

namespace qh {

namespace {

using Cmp = Condition::Cmp;

// --- the item tables ---------------------------------------------------------------------

// Items that open a close-up when pressed.
constexpr CloseUpRow kCloseUps[] = {{"i2", "iner1"}, {"i10", "iner2"}, {"i11", "iner3"}, {"i14", "iner4"}};
constexpr int32_t kTube[] = {2};
constexpr int32_t kFoldedPaper[] = {10};
constexpr int32_t kSwitchCard[] = {11};
constexpr int32_t kBook[] = {14};
// Close-up items leave the strip once the door or lock they serve has done its work.
constexpr ConsumedCloseUpRow kConsumed[] = {
    {"puzzle4", 1, kTube}, {"puzzle14", 1, kFoldedPaper}, {"puzzle15", 1, kSwitchCard}, {"puzzle17", 1, kBook}};
constexpr std::string_view kZoom20Items[] = {"i8", "i13", "i15", "i16"};
constexpr std::string_view kZoom10Items[] = {"i1", "i3", "i4", "i7"};
// Tested in this order on every release.
constexpr ItemUseRule kItemUse[] = {
    DropTargetRule{"zoom7", "i5", "zm7_mc", 1},
    DropTargetRule{"zoom8", "i6", "zm8_mc", 1},
    ItemPanelRule{"zoom20", "zm20_mc", kZoom20Items, "puzzle20"},
    ItemPanelRule{"zoom10", "zm10_mc", kZoom10Items, "puzzle10"},
    DropTargetRule{"zoom12", "i9", "zm12_mc", 1},
    DropTargetRule{"zoom21", "i17", "zm21_mc", 1},
    DropTargetRule{"iner4", "i12", "in4_mc", 1},
};

LevelParameterSet level14Params() {
  LevelParameterSet p{14};
  p.closeUps = kCloseUps;
  p.consumedCloseUps = kConsumed;
  p.itemUseRules = kItemUse;
  return p;
}

// --- the kind instances --------------------------------------------------------------------

// The dial locks' answers: index 0 a placeholder, entry k the frame dial q<k> must show. The
// switches of "zoom15" show frame 2 up and frame 1 down.
constexpr int32_t ansarrzzm2_mc[] = {0, 5, 2, 3, 4, 6};
constexpr int32_t ansarrzzm13_mc[] = {0, 6, 10, 4, 7, 3};
constexpr int32_t ansarrzzm14_mc[] = {0, 1, 2, 3, 4, 5, 6};
constexpr int32_t ansarrzzm15_mc[] = {0, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr int32_t ansarrzzm16_mc[] = {0, 6, 3, 5, 2, 4};
constexpr int32_t ansarrzzm17_mc[] = {0, 4, 3, 1, 2, 5};
constexpr int32_t ansarrzzm19_mc[] = {0, 7, 2};

// The last frame of zoom13, zoom15 and zoom16 keeps the hint while the reward lies there; the
// others hide it once open.
constexpr DialLockKind kLock2{"zm2_mc", 5, "puzzle2", "puzzle1", ansarrzzm2_mc, {"obj1", 1, {}}};
constexpr DialLockKind kLock13{"zm13_mc", 5, "puzzle13", "i9_hit", ansarrzzm13_mc, {"obj10", 10, {}}, {}, 1};
constexpr DialLockKind kLock14{"zm14_mc", 6, "puzzle14", "puzzlein2", ansarrzzm14_mc, {"obj11", 11, {}},
                               {"obj12", 12, "puzzle35"}};
constexpr DialLockKind kLock15{"zm15_mc", 16, "puzzle15", "puzzlein3", ansarrzzm15_mc, {"obj13", 13, {}}, {}, 1};
constexpr DialLockKind kLock16{"zm16_mc", 5, "puzzle16", "puzzle22", ansarrzzm16_mc, {"obj14", 14, {}}, {}, 1};
constexpr DialLockKind kLock17{"zm17_mc", 5, "puzzle17", "i12_hit", ansarrzzm17_mc, {"obj15", 15, {}}};
constexpr DialLockKind kLock19{"zm19_mc", 2, "puzzle19", "puzzle18", ansarrzzm19_mc, {"obj16", 16, {}}};

constexpr FreeItemKind kTubeItem{"obj2", 2, "puzzle3"};
constexpr FreeItemKind kButton4{"obj4", 4, "puzzle5"};
constexpr FreeItemKind kCrowbar{"obj5", 5, "puzzle6"};
constexpr FreeItemKind kJug{"obj7", 7, "puzzle9"};

constexpr DropTargetKind kCrate{"zm7_mc", "i5_hit", {"obj6", 6, "puzzle7"}};
constexpr DropTargetKind kSocket{"zm8_mc", "i6_hit"};
constexpr DropTargetKind kCabinet{"zm12_mc", "i9_hit"};
constexpr DropTargetKind kExitDoor{"zm21_mc", "i17_hit", {}, StepEnd::LevelEnd};
constexpr DropTargetKind kPage{"in4_mc", "i12_hit"};

constexpr ItemPanelKind kPanel10{"zoom10", "zm10_mc", "puzzle10", {"obj8", 8, {}}};
constexpr ItemPanelKind kPanel20{"zoom20", "zm20_mc", "puzzle20", {"obj17", 17, {}}};

// The star door leads to its puzzle only once the tube of "iner1" has been opened.
constexpr PuzzleDoorKind kStarDoor{"zoom4", "zm4_mc", 61, "puzzle51", {"obj3", 3, "puzzle4"}, "puzzlein1", 1};
constexpr PuzzleDoorKind kTileDoor{"zoom11", "zm11_mc", 62, "puzzle52", {"obj9", 9, "puzzle11"}, {}};

constexpr ClickOpenKind kCap{"in1_mc", "puzzlein1"};
constexpr ClickOpenKind kFold{"in2_mc", "puzzlein2"};

// --- the mini-puzzles ------------------------------------------------------------------------

// "zoom61": five tiles joined as a tree (a1 to a2, a4 and a5; a4 to a3), laid out in reverse.
constexpr std::array<puzzles::Links, 6> kSwapNeighbours{{
    {}, puzzles::links<2, 5, 4>, puzzles::links<1>, puzzles::links<4>, puzzles::links<3, 1>, puzzles::links<1>,
}};
constexpr std::array<int32_t, 6> kSwapStart{0, 5, 4, 3, 2, 1};
constexpr std::array<puzzles::Links, 6> kSwapGoal{{
    {}, puzzles::links<1>, puzzles::links<2>, puzzles::links<3>, puzzles::links<4>, puzzles::links<5>,
}};
// The selection glows with `glow`, which the slide's starts turn yellow.
constexpr puzzles::SwapSetup kSwap{5, kSwapNeighbours, kSwapStart, kSwapGoal, "hide_puzz61", {"puzzle61", "zoom61", "zoom4"},
                                   puzzles::SelectionGlow::Glow};

// "zoom62": the square q1 q2 q3 / q4 q9 q5 / q6 q7 q8 with the empty place (frame 9) in the
// centre; the start is the goal turned half a turn.
constexpr std::array<int32_t, 10> frmArrz75{0, 8, 7, 6, 5, 4, 3, 2, 1, 9};
constexpr std::array<puzzles::Links, 10> cArrz75{{
    {},
    puzzles::links<2, 4>,
    puzzles::links<1, 9, 3>,
    puzzles::links<2, 5>,
    puzzles::links<1, 6, 9>,
    puzzles::links<3, 9, 8>,
    puzzles::links<7, 4>,
    puzzles::links<6, 9, 8>,
    puzzles::links<5, 7>,
    puzzles::links<2, 4, 5, 7>,
}};
constexpr std::array<int32_t, 10> finalArrayz75{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr puzzles::SlideSetup kSlide{9, frmArrz75, cArrz75, finalArrayz75, {"puzzle62", "zoom62", "zoom11"}};

// A solve and a skip both go back to the door, while the puzzle's view still shows.
constexpr MiniPuzzleContent kPuzzles[] = {
    {61, &kSwap, "main3", LevelController::SkipReturn::WhileShowing},
    {62, &kSlide, "main1", LevelController::SkipReturn::WhileShowing},
};

// --- the rooms -------------------------------------------------------------------------------

constexpr std::string_view kMain1Spots[] = {"zoom1", "zoom7", "zoom8", "zoom11", "zoom16"};
constexpr std::string_view kMain2Spots[] = {"zoom2", "zoom5", "zoom13", "zoom15", "zoom21", "zoom22"};
constexpr std::string_view kMain3Spots[] = {"zoom4", "zoom6", "zoom12", "zoom19", "zoom20"};
constexpr std::string_view kMain4Spots[] = {"zoom3", "zoom9", "zoom10", "zoom14", "zoom17", "zoom18"};
constexpr std::string_view kMain1Exits[] = {"main2", "main3", "main4"};
constexpr std::string_view kMain2Exits[] = {"main1", "main3", "main4"};
constexpr std::string_view kMain3Exits[] = {"main1", "main2", "main4"};
constexpr std::string_view kMain4Exits[] = {"main1", "main2", "main3"};
constexpr std::string_view kMain2Props[] = {"obj4"};
constexpr std::string_view kMain3Props[] = {"obj5"};
constexpr std::string_view kMain4Props[] = {"obj2", "obj7"};

// A room only hides; `zoom21` stays to the end, and `zoom22` also goes once item 17 is used.
constexpr SpotRule kMain1Rules[] = {
    {"zoom1", "puzzle2"}, {"zoom7", "puzzle7"}, {"zoom8", "i6_hit"}, {"zoom11", "puzzle11"}, {"zoom16", "puzzle16", 2}};
constexpr SpotRule kMain2Rules[] = {{"zoom2", "puzzle2", 2},   {"obj4", "puzzle5"},       {"zoom5", "puzzle5"},
                                    {"zoom13", "puzzle13", 2}, {"zoom15", "puzzle15", 2}, {"zoom22", "i17_hit"},
                                    {"zoom22", "puzzle16"}};
constexpr SpotRule kMain3Rules[] = {{"zoom4", "puzzle4"},       {"obj5", "puzzle6"},       {"zoom6", "puzzle6"},
                                    {"zoom12", "puzzle13"},     {"zoom19", "puzzle19", 2}, {"zoom20", "puzzle20", 2}};
constexpr SpotRule kMain4Rules[] = {
    {"obj2", "puzzle3"},
    {"zoom3", "puzzle3"},
    {"obj7", "puzzle9"},
    {"zoom9", "puzzle9"},
    {"zoom10", "puzzle10", 2},
    // Both rewards of the chest taken.
    {"zoom14", {{{"puzzle14", 2, Cmp::AtLeast}, {"puzzle35", 1, Cmp::AtLeast}}}},
    {"zoom17", "puzzle17", 2},
    {"zoom18", "puzzle19"},
};

constexpr KindStep kMain1Minis[] = {kCrate, kSocket, kTileDoor, kLock16};
constexpr KindStep kMain2Minis[] = {kLock2, kLock13, kLock15, kExitDoor};
constexpr KindStep kMain3Minis[] = {kStarDoor, kCabinet, kLock19, kPanel20};
constexpr KindStep kMain4Minis[] = {kPanel10, kLock14, kLock17};

constexpr RoomContent kRooms[] = {
    {"main1", kMain1Spots, kMain1Exits, {}, kMain1Rules, kMain1Minis},
    {"main2", kMain2Spots, kMain2Exits, kMain2Props, kMain2Rules, kMain2Minis},
    {"main3", kMain3Spots, kMain3Exits, kMain3Props, kMain3Rules, kMain3Minis},
    {"main4", kMain4Spots, kMain4Exits, kMain4Props, kMain4Rules, kMain4Minis},
};

// --- the views and close-ups -------------------------------------------------------------------

constexpr KindStep kZoom1[] = {ClueKind{"puzzle1"}};
constexpr KindStep kZoom2[] = {kLock2};
constexpr KindStep kZoom3[] = {kTubeItem};
constexpr KindStep kZoom4[] = {kStarDoor};
constexpr KindStep kZoom5[] = {kButton4};
constexpr KindStep kZoom6[] = {kCrowbar};
constexpr KindStep kZoom7[] = {kCrate};
constexpr KindStep kZoom8[] = {kSocket};
constexpr KindStep kZoom9[] = {kJug};
constexpr KindStep kZoom10[] = {kPanel10};
constexpr KindStep kZoom11[] = {kTileDoor};
constexpr KindStep kZoom12[] = {kCabinet};
constexpr KindStep kZoom13[] = {kLock13};
constexpr KindStep kZoom14[] = {kLock14};
constexpr KindStep kZoom15[] = {kLock15};
constexpr KindStep kZoom16[] = {kLock16};
constexpr KindStep kZoom17[] = {kLock17};
constexpr KindStep kZoom18[] = {ClueKind{"puzzle18"}};
constexpr KindStep kZoom19[] = {kLock19};
constexpr KindStep kZoom20[] = {kPanel20};
constexpr KindStep kZoom21[] = {kExitDoor};
constexpr KindStep kZoom22[] = {ClueKind{"puzzle22"}};

// The plain views 23 to 48 hold nothing but their back room; the movie carries none of them.
constexpr ViewContent kViews[] = {
    {"zoom1", "main1", kZoom1},   {"zoom2", "main2", kZoom2},   {"zoom3", "main4", kZoom3},
    {"zoom4", "main3", kZoom4},   {"zoom5", "main2", kZoom5},   {"zoom6", "main3", kZoom6},
    {"zoom7", "main1", kZoom7},   {"zoom8", "main1", kZoom8},   {"zoom9", "main4", kZoom9},
    {"zoom10", "main4", kZoom10}, {"zoom11", "main1", kZoom11}, {"zoom12", "main3", kZoom12},
    {"zoom13", "main2", kZoom13}, {"zoom14", "main4", kZoom14}, {"zoom15", "main2", kZoom15},
    {"zoom16", "main1", kZoom16}, {"zoom17", "main4", kZoom17}, {"zoom18", "main4", kZoom18},
    {"zoom19", "main3", kZoom19}, {"zoom20", "main3", kZoom20}, {"zoom21", "main2", kZoom21},
    {"zoom22", "main2", kZoom22}, {"zoom23", "main3", {}},      {"zoom24", "main4", {}},
    {"zoom25", "main2", {}},      {"zoom26", "main4", {}},      {"zoom27", "main2", {}},
    {"zoom28", "main1", {}},      {"zoom29", "main4", {}},      {"zoom30", "main4", {}},
    {"zoom31", "main4", {}},      {"zoom32", "main2", {}},      {"zoom33", "main4", {}},
    {"zoom34", "main4", {}},      {"zoom35", "main4", {}},      {"zoom36", "main1", {}},
    {"zoom37", "main3", {}},      {"zoom38", "main4", {}},      {"zoom39", "main1", {}},
    {"zoom40", "main3", {}},      {"zoom41", "main1", {}},      {"zoom42", "main3", {}},
    {"zoom43", "main4", {}},      {"zoom44", "main3", {}},      {"zoom45", "main1", {}},
    {"zoom46", "main2", {}},      {"zoom47", "main4", {}},      {"zoom48", "main4", {}},
};

constexpr KindStep kIner1[] = {kCap};
constexpr KindStep kIner2[] = {kFold};
constexpr KindStep kIner3[] = {ClueKind{"puzzlein3"}};
constexpr KindStep kIner4[] = {kPage};
constexpr CloseUpContent kCloseUpScenes[] = {{"iner1", kIner1}, {"iner2", kIner2}, {"iner3", kIner3}, {"iner4", kIner4}};

constexpr LevelContent kContent{kRooms, kViews, kCloseUpScenes, kPuzzles, {}};

// The members of the engine's families that the level's content reads or
// writes; every other member stays at its default through a game.
constexpr std::string_view kMembers[] = {
    "puzzle1", "puzzle2", "puzzle3", "puzzle4", "puzzle5", "puzzle6", "puzzle7", "puzzle9", "puzzle10",
    "puzzle11", "puzzle13", "puzzle14", "puzzle15", "puzzle16", "puzzle17", "puzzle18", "puzzle19", "puzzle20",
    "puzzle22", "puzzle35", "puzzle51", "puzzle52", "puzzle61", "puzzle62", "puzzlein1", "puzzlein2",
    "puzzlein3", "i1_hit", "i3_hit", "i4_hit", "i5_hit", "i6_hit", "i7_hit", "i8_hit", "i9_hit", "i12_hit",
    "i13_hit", "i15_hit", "i16_hit", "i17_hit",
};

}  // namespace

const LevelTables& zova14::tables() {
  // Rooms main1 to main4 follow the language; the level ends 1000 ms after its last animation;
  // a solved puzzle's view stops its puzzle clip. Glows: glow white, which both puzzles show
  // (the slide's starts turn it yellow); glow1 stays the platform's plain glow, unused.
  static const LevelTables t{level14Params(), KindsSetup{&kContent, 4, 1000, SolvedPuzzleClip::Stop},
                             glows::white(), glows::plain(), kMembers};
  return t;
}

zova14::zova14()
    : KindsLevel(tables()),
      swap_(*miniPuzzleAs<puzzles::AdjacentSwapPuzzle>(61)),
      slide_(*miniPuzzleAs<puzzles::SlideTilePuzzle>(62)),
      genarr(swap_.state.genarrr),
      count(swap_.state.countt),
      st(swap_.state.st3),
      cf1(swap_.state.cf31),
      sx1(swap_.state.sx31),
      sy1(swap_.state.sy31),
      st1(swap_.state.st31),
      cf(swap_.state.cf3),
      sx(swap_.state.sx3),
      sy(swap_.state.sy3) {}

}  // namespace qh
