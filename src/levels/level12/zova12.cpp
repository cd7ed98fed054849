// zova12: level 12's tables and the class that runs from them.
//
// Four rooms hold the level. The chain of play: three free buttons fill the
// panel of "zoom4", whose button opens the door of "zoom5" onto the slide
// puzzle; a crowbar opens the crate of "zoom7"; six dial locks and two
// button sequences are opened by the clues of click-to-open clips, of the
// close-ups that items 6, 7, 9, 12 and 17 open, and of the clue view
// "zoom18"; their rewards fill the panel of "zoom20", and the three items of
// the panel of "zoom24" end the level.
#include "levels/level12/zova12.h"

namespace qh {

namespace {

using puzzles::kGrid4Swap;
using puzzles::kLevel12Slide;
using puzzles::kLevel12Zoom13;
using puzzles::kLevel12Zoom15;

// --- the dial locks' answers: index 0 a placeholder, then dials q1 to q5 ----------------------

constexpr int32_t ansarrzzm10_mc[] = {0, 5, 4, 2, 3, 6};
constexpr int32_t ansarrzzm11_mc[] = {0, 4, 5, 1, 2, 3};
constexpr int32_t ansarrzzm12_mc[] = {0, 6, 2, 4, 5, 3};
constexpr int32_t ansarrzzm17_mc[] = {0, 6, 2, 4, 3, 5};
constexpr int32_t ansarrzzm19_mc[] = {0, 6, 6, 9, 10, 8};
constexpr int32_t ansarrzzm22_mc[] = {0, 2, 3, 4, 5, 6};

// --- the kind instances of the views, shared by their rooms' mini-views -----------------------

constexpr ItemPanelKind kZm4{"zoom4", "zm4_mc", "puzzle4", {"obj4", 4, {}}};
// The door takes item 4, leads to the slide puzzle at once, opens with input
// locked once the puzzle is solved or skipped, and then returns to "main1".
constexpr PuzzleDoorKind kZm5{"zoom5", "zm5_mc", 61, "puzzle51", {}, {}, 1, "i4_hit", {}, "main1"};
constexpr DropTargetKind kZm7{"zm7_mc", "i5_hit", {"obj6", 6, "puzzle7"}};
constexpr ClickOpenKind kZm9{"zm9_mc", "puzzle9"};
constexpr DialLockKind kZm10{"zm10_mc", 5, "puzzle10", "puzzle9", ansarrzzm10_mc, {"obj8", 8, {}}};
constexpr DialLockKind kZm11{"zm11_mc", 5, "puzzle11", "i8_hit", ansarrzzm11_mc, {"obj15", 15, {}}};
constexpr DialLockKind kZm12{"zm12_mc", 5, "puzzle12", "puzzlein2", ansarrzzm12_mc, {"obj9", 9, {}}};
constexpr SequenceKind kZm13{&kLevel12Zoom13};
constexpr ClickOpenKind kZm14{"zm14_mc", "puzzle14"};
constexpr SequenceKind kZm15{&kLevel12Zoom15};
constexpr DialLockKind kZm17{"zm17_mc", 5, "puzzle17", "puzzlein4", ansarrzzm17_mc, {"obj13", 13, {}}};
constexpr DialLockKind kZm19{"zm19_mc", 5, "puzzle19", "puzzle18", ansarrzzm19_mc, {"obj14", 14, {}}};
constexpr ItemPanelKind kZm20{"zoom20", "zm20_mc", "puzzle20", {"obj16", 16, {}}};
constexpr ClickOpenKind kZm21{"zm21_mc", "puzzle21", {"obj17", 17, {}}};
constexpr DialLockKind kZm22{"zm22_mc", 5, "puzzle22", "puzzlein5", ansarrzzm22_mc, {"obj18", 18, {}}};
constexpr ClickOpenKind kZm23{"zm23_mc", "puzzle23", {"obj19", 19, {}}};
// The way out: its last frame ends the level, in the view and in "main2".
constexpr ItemPanelKind kZm24{"zoom24", "zm24_mc", "puzzle24", {}, StepEnd::LevelEnd};

// --- the rooms ----------------------------------------------------------------------------------

constexpr std::string_view kMain1Spots[] = {"zoom1", "zoom2", "zoom3", "zoom4", "zoom5", "zoom10", "zoom13", "zoom15"};
constexpr std::string_view kMain1Exits[] = {"main2", "main3", "main4"};
constexpr std::string_view kMain1Props[] = {"obj1", "obj2", "obj3"};
constexpr SpotRule kMain1Rules[] = {
    {"obj1", "puzzle1", 1},   {"zoom1", "puzzle1", 1},  {"obj2", "puzzle2", 1},   {"zoom2", "puzzle2", 1},
    {"obj3", "puzzle3", 1},   {"zoom3", "puzzle3", 1},  {"zoom4", "puzzle4", 2},  {"zoom5", "puzzle51", 1},
    {"zoom10", "puzzle10", 2}, {"zoom13", "puzzle13", 2}, {"zoom15", "puzzle15", 2},
};
constexpr KindStep kMain1Minis[] = {kZm4, kZm5, kZm10, kZm13, kZm15};

constexpr std::string_view kMain2Spots[] = {"zoom7", "zoom9", "zoom11", "zoom18", "zoom24"};
constexpr std::string_view kMain2Exits[] = {"main1", "main3", "main4"};
// The clue sources go once the lock they inform is open.
constexpr SpotRule kMain2Rules[] = {
    {"zoom7", "puzzle7", 1}, {"zoom9", "puzzle10", 1}, {"zoom11", "puzzle11", 2},
    {"zoom18", "puzzle19", 1}, {"zoom24", "puzzle24", 1},
};
constexpr KindStep kMain2Minis[] = {kZm7, kZm9, kZm11, kZm24};

constexpr std::string_view kMain3Spots[] = {"zoom6", "zoom12", "zoom20", "zoom21", "zoom22"};
constexpr std::string_view kMain3Exits[] = {"main1", "main2", "main4"};
constexpr std::string_view kMain3Props[] = {"obj5"};
constexpr SpotRule kMain3Rules[] = {
    {"obj5", "puzzle6", 1},   {"zoom6", "puzzle6", 1},   {"zoom12", "puzzle12", 2},
    {"zoom20", "puzzle20", 2}, {"zoom21", "puzzle21", 2}, {"zoom22", "puzzle22", 2},
};
constexpr KindStep kMain3Minis[] = {kZm12, kZm20, kZm21, kZm22};

constexpr std::string_view kMain4Spots[] = {"zoom8", "zoom14", "zoom16", "zoom17", "zoom19", "zoom23"};
constexpr std::string_view kMain4Exits[] = {"main1", "main2", "main3"};
constexpr std::string_view kMain4Props[] = {"obj7", "obj12"};
constexpr SpotRule kMain4Rules[] = {
    {"obj7", "puzzle8", 1},   {"zoom8", "puzzle8", 1},   {"zoom14", "puzzle15", 1}, {"obj12", "puzzle16", 1},
    {"zoom16", "puzzle16", 1}, {"zoom17", "puzzle17", 2}, {"zoom19", "puzzle19", 2}, {"zoom23", "puzzle23", 2},
};
constexpr KindStep kMain4Minis[] = {kZm14, kZm17, kZm19, kZm23};

constexpr RoomContent kRooms[] = {
    {"main1", kMain1Spots, kMain1Exits, kMain1Props, kMain1Rules, kMain1Minis},
    {"main2", kMain2Spots, kMain2Exits, {}, kMain2Rules, kMain2Minis},
    {"main3", kMain3Spots, kMain3Exits, kMain3Props, kMain3Rules, kMain3Minis},
    {"main4", kMain4Spots, kMain4Exits, kMain4Props, kMain4Rules, kMain4Minis},
};

// --- the views, each with its room as the back label ---------------------------------------------

constexpr KindStep kZoom1[] = {FreeItemKind{"obj1", 1, "puzzle1"}};
constexpr KindStep kZoom2[] = {FreeItemKind{"obj2", 2, "puzzle2"}};
constexpr KindStep kZoom3[] = {FreeItemKind{"obj3", 3, "puzzle3"}};
constexpr KindStep kZoom4[] = {kZm4};
constexpr KindStep kZoom5[] = {kZm5};
constexpr KindStep kZoom6[] = {FreeItemKind{"obj5", 5, "puzzle6"}};
constexpr KindStep kZoom7[] = {kZm7};
constexpr KindStep kZoom8[] = {FreeItemKind{"obj7", 7, "puzzle8"}};
constexpr KindStep kZoom9[] = {kZm9};
constexpr KindStep kZoom10[] = {kZm10};
constexpr KindStep kZoom11[] = {kZm11};
constexpr KindStep kZoom12[] = {kZm12};
constexpr KindStep kZoom13[] = {kZm13};
constexpr KindStep kZoom14[] = {kZm14};
constexpr KindStep kZoom15[] = {kZm15};
constexpr KindStep kZoom16[] = {FreeItemKind{"obj12", 12, "puzzle16"}};
constexpr KindStep kZoom17[] = {kZm17};
constexpr KindStep kZoom18[] = {ClueKind{"puzzle18"}};
constexpr KindStep kZoom19[] = {kZm19};
constexpr KindStep kZoom20[] = {kZm20};
constexpr KindStep kZoom21[] = {kZm21};
constexpr KindStep kZoom22[] = {kZm22};
constexpr KindStep kZoom23[] = {kZm23};
constexpr KindStep kZoom24[] = {kZm24};

// "zoom25" to "zoom48" hold nothing; the art carries none of them, so only
// their back labels are kept.
constexpr ViewContent kViews[] = {
    {"zoom1", "main1", kZoom1},   {"zoom2", "main1", kZoom2},   {"zoom3", "main1", kZoom3},
    {"zoom4", "main1", kZoom4},   {"zoom5", "main1", kZoom5},   {"zoom6", "main3", kZoom6},
    {"zoom7", "main2", kZoom7},   {"zoom8", "main4", kZoom8},   {"zoom9", "main2", kZoom9},
    {"zoom10", "main1", kZoom10}, {"zoom11", "main2", kZoom11}, {"zoom12", "main3", kZoom12},
    {"zoom13", "main1", kZoom13}, {"zoom14", "main4", kZoom14}, {"zoom15", "main1", kZoom15},
    {"zoom16", "main4", kZoom16}, {"zoom17", "main4", kZoom17}, {"zoom18", "main2", kZoom18},
    {"zoom19", "main4", kZoom19}, {"zoom20", "main3", kZoom20}, {"zoom21", "main3", kZoom21},
    {"zoom22", "main3", kZoom22}, {"zoom23", "main4", kZoom23}, {"zoom24", "main2", kZoom24},
    {"zoom25", "main2", {}},      {"zoom26", "main4", {}},      {"zoom27", "main2", {}},
    {"zoom28", "main1", {}},      {"zoom29", "main4", {}},      {"zoom30", "main4", {}},
    {"zoom31", "main4", {}},      {"zoom32", "main2", {}},      {"zoom33", "main4", {}},
    {"zoom34", "main4", {}},      {"zoom35", "main4", {}},      {"zoom36", "main1", {}},
    {"zoom37", "main3", {}},      {"zoom38", "main4", {}},      {"zoom39", "main1", {}},
    {"zoom40", "main3", {}},      {"zoom41", "main1", {}},      {"zoom42", "main3", {}},
    {"zoom43", "main4", {}},      {"zoom44", "main3", {}},      {"zoom45", "main1", {}},
    {"zoom46", "main2", {}},      {"zoom47", "main4", {}},      {"zoom48", "main4", {}},
};

// --- the close-ups, opened by items 7, 6, 9, 12 and 17 ------------------------------------------

// Item 8 laid into item 7's close-up is the clue of the lock of "zoom11".
constexpr KindStep kIner1[] = {DropTargetKind{"in1_mc", "i8_hit"}};
constexpr KindStep kIner2[] = {ClickOpenKind{"in2_mc", "puzzlein2"}};
constexpr KindStep kIner3[] = {ClueKind{"puzzlein3"}};
constexpr KindStep kIner4[] = {ClickOpenKind{"in4_mc", "puzzlein4"}};
constexpr KindStep kIner5[] = {ClueKind{"puzzlein5"}};
constexpr CloseUpContent kCloseUps[] = {
    {"iner1", kIner1}, {"iner2", kIner2}, {"iner3", kIner3}, {"iner4", kIner4}, {"iner5", kIner5},
};

// The slide puzzle behind the door, left for "main1"; the swap puzzle, which
// no spot leads to, left for "main4".
constexpr MiniPuzzleContent kPuzzles[] = {{61, &kLevel12Slide, "main1"}, {62, &kGrid4Swap, "main4"}};

constexpr LevelContent kContent{kRooms, kViews, kCloseUps, kPuzzles, {}};

// --- the item tables ------------------------------------------------------------------------------

constexpr CloseUpRow kCloseUpRows[] = {
    {"i7", "iner1"}, {"i6", "iner2"}, {"i9", "iner3"}, {"i12", "iner4"}, {"i17", "iner5"},
};

// A close-up item leaves the strip once the step its close-up informs is done.
constexpr int32_t kItem7[] = {7};
constexpr int32_t kItem6[] = {6};
constexpr int32_t kItem9[] = {9};
constexpr int32_t kItem12[] = {12};
constexpr int32_t kItem17[] = {17};
constexpr ConsumedCloseUpRow kConsumedRows[] = {
    {"puzzle11", 1, kItem7}, {"puzzle12", 1, kItem6}, {"puzzle13", 1, kItem9},
    {"puzzle17", 1, kItem12}, {"puzzle22", 1, kItem17},
};

constexpr std::string_view kZm4Items[] = {"i1", "i2", "i3"};
constexpr std::string_view kZm20Items[] = {"i10", "i11", "i13", "i14", "i15"};
constexpr std::string_view kZm24Items[] = {"i16", "i18", "i19"};
// Tested in this order at every release of a dragged item. A panel's row
// holds its items in slot order (item J shows the panel's child i<J>), so
// the fourteen items take six rows.
constexpr ItemUseRule kItemUseRules[] = {
    ItemPanelRule{"zoom4", "zm4_mc", kZm4Items, "puzzle4"},
    DropTargetRule{"zoom5", "i4", "zm5_mc", 1},
    DropTargetRule{"zoom7", "i5", "zm7_mc", 1},
    ItemPanelRule{"zoom20", "zm20_mc", kZm20Items, "puzzle20"},
    ItemPanelRule{"zoom24", "zm24_mc", kZm24Items, "puzzle24"},
    DropTargetRule{"iner1", "i8", "in1_mc", 1},
};

LevelParameterSet levelParams() {
  LevelParameterSet p{12};
  p.closeUps = kCloseUpRows;
  p.consumedCloseUps = kConsumedRows;
  p.itemUseRules = kItemUseRules;
  return p;
}

// The members of the engine's families that the level's content reads or
// writes; every other member stays at its default through a game.
constexpr std::string_view kMembers[] = {
    "puzzle1", "puzzle2", "puzzle3", "puzzle4", "puzzle6", "puzzle7", "puzzle8", "puzzle9", "puzzle10",
    "puzzle11", "puzzle12", "puzzle13", "puzzle14", "puzzle15", "puzzle16", "puzzle17", "puzzle18", "puzzle19",
    "puzzle20", "puzzle21", "puzzle22", "puzzle23", "puzzle24", "puzzle51", "puzzle61", "puzzle62",
    "puzzlein2", "puzzlein3", "puzzlein4", "puzzlein5", "i1_hit", "i2_hit", "i3_hit", "i4_hit", "i5_hit",
    "i8_hit", "i10_hit", "i11_hit", "i13_hit", "i14_hit", "i15_hit", "i16_hit", "i18_hit", "i19_hit",
};

}  // namespace

const LevelTables& zova12::tables() {
  // A solved puzzle's view stops its puzzle clip. Glows: glow the platform's plain glow (the
  // slide puzzle turns it yellow), glow1 white.
  static const LevelTables t{levelParams(), KindsSetup{&kContent, 4, 1000, SolvedPuzzleClip::Stop}, glows::plain(),
                             glows::white(), kMembers};
  return t;
}

zova12::zova12() : KindsLevel(tables()) {}

}  // namespace qh
