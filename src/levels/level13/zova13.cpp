// zova13: level 13's tables and the class that runs from them.
#include "levels/level13/zova13.h"

namespace qh {

namespace {

// The level's scenes: its first room for now.
constexpr RoomContent kRooms[] = {{"main1", {}, {}, {}, {}, {}}};
constexpr LevelContent kContent{kRooms, {}, {}, {}, {}};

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
  static const LevelTables t{LevelParameterSet{13}, KindsSetup{&kContent, 4, 1000, SolvedPuzzleClip::Leave},
                              glows::plain(), glows::plain(), kMembers};
  return t;
}

zova13::zova13() : KindsLevel(tables()) {}

}  // namespace qh
