// zova13: level 13's tables and the class that runs from them.
//
// Four rooms hold the level. The chain of play: two free buttons fill the
// panel of "zoom3", whose button opens the close-up "iner1", where a lid
// holds the crowbar (item 16). The clue of "zoom4" opens the lock of "zoom5"
// (items 4 and 5); with the free items 6 to 9 they fill the two-stage panel
// of "zoom21", which the crowbar then opens: the player is carried to
// "main4", whose exit in "main2" shows from then on. There the door of
// "zoom12" leads to the token puzzle; opened, it gives the key (item 17),
// which arms the lock of "zoom16", whose open lock arms the buttons of
// "zoom17". The clues of "zoom14" and "zoom18" open the locks of "zoom15"
// and "zoom19"; their rewards, the sequence's book and the key fill the
// panel of "zoom20", whose animation ends the level.
#include "levels/level13/zova13.h"

namespace qh {

namespace {

using puzzles::kGrid4Swap;
using puzzles::kLevel13Token;
using puzzles::kLevel13Zoom17;

// --- the dial locks' answers: index 0 a placeholder, then dials q1 to q5 ----------------------

constexpr int32_t ansarrzzm5_mc[] = {0, 3, 2, 5, 7};
constexpr int32_t ansarrzzm15_mc[] = {0, 7, 2, 9, 6, 3};
constexpr int32_t ansarrzzm16_mc[] = {0, 2, 3, 4, 5, 6};
constexpr int32_t ansarrzzm19_mc[] = {0, 1, 2, 3, 4, 5};

// --- the kind instances of the views, shared by their rooms' mini-views -----------------------

constexpr ItemPanelKind kZm3{"zoom3", "zm3_mc", "puzzle3", {"obj3", 3, {}}};
// Two rewards at once: item 4 on the lock's own field, item 5 on a field of
// its own and the second pick-up channel.
constexpr DialLockKind kZm5{"zm5_mc", 4, "puzzle5", "puzzle4", ansarrzzm5_mc, {"obj4", 4, {}}, {"obj5", 5, "puzzle35"}};
constexpr DropTargetKind kZm11{"zm11_mc", "i10_hit"};
constexpr PuzzleDoorKind kZm12{"zoom12", "zm12_mc", 61, "puzzle51", {"obj17", 17, "puzzle12"}, {}};
constexpr DialLockKind kZm15{"zm15_mc", 5, "puzzle15", "puzzle14", ansarrzzm15_mc, {"obj13", 13, {}}};
// Taking the door's key arms it; it gives nothing, its open lock arms the
// buttons of "zoom17".
constexpr DialLockKind kZm16{"zm16_mc", 5, "puzzle16", "puzzle12", ansarrzzm16_mc, {}};
constexpr SequenceKind kZm17{&kLevel13Zoom17};
constexpr DialLockKind kZm19{"zm19_mc", 5, "puzzle19", "puzzle18", ansarrzzm19_mc, {"obj15", 15, {}}};
// The way out: its last frame ends the level, in the view and in "main2".
constexpr ItemPanelKind kZm20{"zoom20", "zm20_mc", "puzzle20", {}, StepEnd::LevelEnd};
// Full after six items it rests on frame 2; item 16 opens it, and the open
// panel carries the player to "main4".
constexpr ItemPanelKind kZm21{"zoom21", "zm21_mc", "puzzle21", {}, StepEnd::Rest, "i16_hit", "main4"};

// --- the rooms ----------------------------------------------------------------------------------

constexpr std::string_view kMain1Spots[] = {"zoom1", "zoom3", "zoom5", "zoom7", "zoom9", "zoom19"};
constexpr std::string_view kMain1Exits[] = {"main2", "main3"};
constexpr std::string_view kMain1Props[] = {"obj1", "obj7", "obj9"};
constexpr SpotRule kMain1Rules[] = {
    {"obj1", "puzzle1", 1},
    {"zoom1", "puzzle1", 1},
    {"zoom3", "puzzle3", 2},
    // Both of the lock's rewards taken.
    {"zoom5", {{{"puzzle5", 2}, {"puzzle35", 1}}}},
    {"obj7", "puzzle7", 1},
    {"zoom7", "puzzle7", 1},
    {"obj9", "puzzle9", 1},
    {"zoom9", "puzzle9", 1},
    {"zoom19", "puzzle19", 2},
};
constexpr KindStep kMain1Minis[] = {kZm3, kZm5, kZm19};

constexpr std::string_view kMain2Spots[] = {"zoom2",  "zoom4",  "zoom6",  "zoom8", "zoom10",
                                            "zoom11", "zoom15", "zoom16", "zoom20"};
constexpr std::string_view kMain2Exits[] = {"main1", "main3", "main4"};
constexpr std::string_view kMain2Props[] = {"obj2", "obj6", "obj8", "obj10"};
constexpr SpotRule kMain2Rules[] = {
    // The way to "main4" opens with the panel of "zoom21".
    {"main4", {{{"i16_hit", 1}}}, SpotRule::Effect::Show},
    {"obj2", "puzzle2", 1},
    {"zoom2", "puzzle2", 1},
    // The clue goes once its lock is open.
    {"zoom4", "puzzle5", 1},
    {"obj6", "puzzle6", 1},
    {"zoom6", "puzzle6", 1},
    {"obj8", "puzzle8", 1},
    {"zoom8", "puzzle8", 1},
    {"obj10", "puzzle10", 1},
    {"zoom10", "puzzle10", 1},
    {"zoom11", "i10_hit", 1},
    {"zoom15", "puzzle15", 2},
    // The open lock shows the sequence's order until the sequence is solved.
    {"zoom16", "puzzle17", 1},
    {"zoom20", "puzzle20", 1},
};
constexpr KindStep kMain2Minis[] = {kZm11, kZm15, kZm16, kZm20};

constexpr std::string_view kMain3Spots[] = {"zoom21"};
constexpr std::string_view kMain3Exits[] = {"main1", "main2"};
constexpr SpotRule kMain3Rules[] = {{"zoom21", "i16_hit", 1}};
constexpr KindStep kMain3Minis[] = {kZm21};

constexpr std::string_view kMain4Spots[] = {"zoom12", "zoom14", "zoom17", "zoom18"};
constexpr std::string_view kMain4Exits[] = {"main1", "main2", "main3"};
constexpr SpotRule kMain4Rules[] = {
    // The open door shows the code of "zoom16" until that lock is open too.
    {"zoom12", {{{"puzzle12", 1}, {"puzzle16", 1}}}},
    {"zoom14", "puzzle15", 1},
    {"zoom17", "puzzle17", 2},
    {"zoom18", "puzzle19", 1},
};
constexpr KindStep kMain4Minis[] = {kZm12, kZm17};

constexpr RoomContent kRooms[] = {
    {"main1", kMain1Spots, kMain1Exits, kMain1Props, kMain1Rules, kMain1Minis},
    {"main2", kMain2Spots, kMain2Exits, kMain2Props, kMain2Rules, kMain2Minis},
    {"main3", kMain3Spots, kMain3Exits, {}, kMain3Rules, kMain3Minis},
    {"main4", kMain4Spots, kMain4Exits, {}, kMain4Rules, kMain4Minis},
};

// --- the views, each with its room as the back label ---------------------------------------------

constexpr KindStep kZoom1[] = {FreeItemKind{"obj1", 1, "puzzle1"}};
constexpr KindStep kZoom2[] = {FreeItemKind{"obj2", 2, "puzzle2"}};
constexpr KindStep kZoom3[] = {kZm3};
constexpr KindStep kZoom4[] = {ClueKind{"puzzle4"}};
constexpr KindStep kZoom5[] = {kZm5};
constexpr KindStep kZoom6[] = {FreeItemKind{"obj6", 6, "puzzle6"}};
constexpr KindStep kZoom7[] = {FreeItemKind{"obj7", 7, "puzzle7"}};
constexpr KindStep kZoom8[] = {FreeItemKind{"obj8", 8, "puzzle8"}};
constexpr KindStep kZoom9[] = {FreeItemKind{"obj9", 9, "puzzle9"}};
constexpr KindStep kZoom10[] = {FreeItemKind{"obj10", 10, "puzzle10"}};
constexpr KindStep kZoom11[] = {kZm11};
constexpr KindStep kZoom12[] = {kZm12};
constexpr KindStep kZoom14[] = {ClueKind{"puzzle14"}};
constexpr KindStep kZoom15[] = {kZm15};
constexpr KindStep kZoom16[] = {kZm16};
constexpr KindStep kZoom17[] = {kZm17};
constexpr KindStep kZoom18[] = {ClueKind{"puzzle18"}};
constexpr KindStep kZoom19[] = {kZm19};
constexpr KindStep kZoom20[] = {kZm20};
constexpr KindStep kZoom21[] = {kZm21};

// "zoom13" and "zoom22" to "zoom48" hold nothing; the art carries none of
// them, so only their back labels are kept.
constexpr ViewContent kViews[] = {
    {"zoom1", "main1", kZoom1},   {"zoom2", "main2", kZoom2},   {"zoom3", "main1", kZoom3},
    {"zoom4", "main2", kZoom4},   {"zoom5", "main1", kZoom5},   {"zoom6", "main2", kZoom6},
    {"zoom7", "main1", kZoom7},   {"zoom8", "main2", kZoom8},   {"zoom9", "main1", kZoom9},
    {"zoom10", "main2", kZoom10}, {"zoom11", "main2", kZoom11}, {"zoom12", "main4", kZoom12},
    {"zoom13", "main4", {}},      {"zoom14", "main4", kZoom14}, {"zoom15", "main2", kZoom15},
    {"zoom16", "main2", kZoom16}, {"zoom17", "main4", kZoom17}, {"zoom18", "main4", kZoom18},
    {"zoom19", "main1", kZoom19}, {"zoom20", "main2", kZoom20}, {"zoom21", "main3", kZoom21},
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

// --- the close-up of item 3: a lid that opens on a tap and holds item 16 -------------------------

constexpr KindStep kIner1[] = {ClickOpenKind{"in1_mc", "puzzlein1", {"obj16", 16, {}}}};
constexpr CloseUpContent kCloseUps[] = {{"iner1", kIner1}};

// The token puzzle behind the door: solved, or skipped from wherever its
// skip dialog is answered, it returns to the door. The swap puzzle, which no
// spot leads to, returns to the clue view "zoom14". Both back buttons lead
// to "main4".
constexpr MiniPuzzleContent kPuzzles[] = {
    {61, &kLevel13Token, "main4", LevelController::SkipReturn::Always},
    {62, &kGrid4Swap, "main4", LevelController::SkipReturn::WhileShowing},
};

constexpr LevelContent kContent{kRooms, kViews, kCloseUps, kPuzzles, {}};

// --- the item tables ------------------------------------------------------------------------------

// Item 11 is never given, so its row can never open "iner2".
constexpr CloseUpRow kCloseUpRows[] = {{"i3", "iner1"}, {"i11", "iner2"}};

constexpr int32_t kItem3[] = {3};
constexpr int32_t kItem11[] = {11};
// Item 3 leaves the strip once item 16 is taken from its close-up; nothing
// sets puzzle11, so the second row never applies.
constexpr ConsumedCloseUpRow kConsumedRows[] = {{"puzzlein1", 2, kItem3}, {"puzzle11", 1, kItem11}};

constexpr std::string_view kZm3Items[] = {"i1", "i2"};
constexpr std::string_view kZm20Items[] = {"i13", "i14", "i15", "i17"};
constexpr std::string_view kZm21Items[] = {"i4", "i5", "i6", "i7", "i8", "i9"};
// Tested in this order at every release of a dragged item. A panel's row
// holds its items in slot order (item J shows the panel's child i<J>), so
// the fourteen item uses take five rows. The panel of "zoom21" rests on
// frame 2 when full, where item 16 plays it on.
constexpr ItemUseRule kItemUseRules[] = {
    ItemPanelRule{"zoom3", "zm3_mc", kZm3Items, "puzzle3"},
    DropTargetRule{"zoom11", "i10", "zm11_mc", 1},
    ItemPanelRule{"zoom20", "zm20_mc", kZm20Items, "puzzle20"},
    ItemPanelRule{"zoom21", "zm21_mc", kZm21Items, "puzzle21", ItemPanelRule::Finish::StopOnFrame2},
    DropTargetRule{"zoom21", "i16", "zm21_mc", 2},
};

LevelParameterSet levelParams() {
  LevelParameterSet p{13};
  p.closeUps = kCloseUpRows;
  p.consumedCloseUps = kConsumedRows;
  p.itemUseRules = kItemUseRules;
  return p;
}

// The members of the engine's families that the level's content reads or
// writes; every other member stays at its default through a game.
constexpr std::string_view kMembers[] = {
    "puzzle1", "puzzle2", "puzzle3", "puzzle4", "puzzle5", "puzzle6", "puzzle7", "puzzle8", "puzzle9",
    "puzzle10", "puzzle11", "puzzle12", "puzzle14", "puzzle15", "puzzle16", "puzzle17", "puzzle18", "puzzle19",
    "puzzle20", "puzzle21", "puzzle35", "puzzle51", "puzzle61", "puzzle62", "puzzlein1", "i1_hit", "i2_hit",
    "i4_hit", "i5_hit", "i6_hit", "i7_hit", "i8_hit", "i9_hit", "i10_hit", "i13_hit", "i14_hit", "i15_hit",
    "i16_hit", "i17_hit",
};

}  // namespace

const LevelTables& zova13::tables() {
  // A solved puzzle's view leaves its puzzle clip running. Glows: glow1 the platform's plain
  // glow (the token puzzle turns it white and inner, for its swap as well).
  static const LevelTables t{levelParams(), KindsSetup{&kContent, 4, 1000, SolvedPuzzleClip::Leave},
                             glows::plain(), glows::plain(), kMembers};
  return t;
}

zova13::zova13() : KindsLevel(tables()) {}

}  // namespace qh
