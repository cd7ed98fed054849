// zova12: level 12's tables and the class that runs from them.
#include "levels/level12/zova12.h"

namespace qh {

namespace {

// The level's scenes: its first room for now.
constexpr RoomContent kRooms[] = {{"main1", {}, {}, {}, {}, {}}};
constexpr LevelContent kContent{kRooms, {}, {}, {}, {}};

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
  static const LevelTables t{LevelParameterSet{12}, KindsSetup{&kContent, 4, 1000, SolvedPuzzleClip::Stop},
                              glows::plain(), glows::white(), kMembers};
  return t;
}

zova12::zova12() : KindsLevel(tables()) {}

}  // namespace qh
