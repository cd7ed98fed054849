// zova14: level 14's tables and the class that runs from them.
#include "levels/level14/zova14.h"

namespace qh {

namespace {

// The level's scenes: its first room for now.
constexpr RoomContent kRooms[] = {{"main1", {}, {}, {}, {}, {}}};
constexpr LevelContent kContent{kRooms, {}, {}, {}, {}};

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
  // A solved puzzle's view stops its puzzle clip. Glows: glow white (the slide puzzle turns it
  // yellow, for its swap as well).
  static const LevelTables t{LevelParameterSet{14}, KindsSetup{&kContent, 4, 1000, SolvedPuzzleClip::Stop},
                              glows::white(), glows::plain(), kMembers};
  return t;
}

zova14::zova14() : KindsLevel(tables()) {}

}  // namespace qh
