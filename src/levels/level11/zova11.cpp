// zova11: level 11's tables and the class that runs from them.
#include "levels/level11/zova11.h"

namespace qh {

namespace {

// The level's scenes: its first room for now.
constexpr RoomContent kRooms[] = {{"main1", {}, {}, {}, {}, {}}};
constexpr LevelContent kContent{kRooms, {}, {}, {}, {}};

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
  // A solved puzzle's view stops its puzzle clip. Glows: glow1 white; glow stays the
  // platform's plain glow.
  static const LevelTables t{LevelParameterSet{11}, KindsSetup{&kContent, 0, 2500, SolvedPuzzleClip::Stop},
                              glows::plain(), glows::white(), kMembers};
  return t;
}

zova11::zova11() : KindsLevel(tables()) {}

}  // namespace qh
