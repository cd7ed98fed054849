// zova16: level 16's tables and the class that runs from them.
#include "levels/level16/zova16.h"

namespace qh {

namespace {

// The level's scenes: its first room for now.
constexpr RoomContent kRooms[] = {{"main1", {}, {}, {}, {}, {}}};
constexpr LevelContent kContent{kRooms, {}, {}, {}, {}};

// The members of the engine's families that the level's content reads or
// writes; every other member stays at its default through a game.
constexpr std::string_view kMembers[] = {
    "puzzle1", "puzzle2", "puzzle3", "puzzle4", "puzzle5", "puzzle6", "puzzle7", "puzzle8", "puzzle9",
    "puzzle10", "puzzle11", "puzzle12", "puzzle13", "puzzle14", "puzzle15", "puzzle51", "puzzle61", "puzzle62",
    "puzzlein1", "puzzlein3", "i3_hit", "i4_hit", "i5_hit", "i6_hit", "i8_hit", "i9_hit", "i10_hit", "i11_hit",
};

}  // namespace

const LevelTables& zova16::tables() {
  // A solved puzzle's view stops its puzzle clip. Glows: glow the platform's plain glow (the
  // slide puzzle turns it yellow), glow1 white.
  static const LevelTables t{LevelParameterSet{16}, KindsSetup{&kContent, 5, 1000, SolvedPuzzleClip::Stop},
                              glows::plain(), glows::white(), kMembers};
  return t;
}

zova16::zova16() : KindsLevel(tables()) {}

}  // namespace qh
