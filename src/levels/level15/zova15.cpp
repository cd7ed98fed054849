// zova15: level 15's tables and the class that runs from them.
#include "levels/level15/zova15.h"

namespace qh {

namespace {

// The level's scenes: its first room for now.
constexpr RoomContent kRooms[] = {{"main1", {}, {}, {}, {}, {}}};
constexpr LevelContent kContent{kRooms, {}, {}, {}, {}};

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
  // A solved puzzle's view leaves its puzzle clip running. Glows: glow1 white; glow stays the
  // platform's plain glow.
  static const LevelTables t{LevelParameterSet{15}, KindsSetup{&kContent, 4, 1000, SolvedPuzzleClip::Leave},
                              glows::plain(), glows::white(), kMembers};
  return t;
}

zova15::zova15() : KindsLevel(tables()) {}

}  // namespace qh
