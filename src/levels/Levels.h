#pragma once
// The controller-driven levels 11 to 16: their classes zova11 to zova16 put
// into the shell's table of level classes, and their tables by number (for
// the export and the checks that read a level's data).
#include "levels/puzzles/LevelTables.h"

namespace qh {

// gameMcsrcArr()[11..16] := the classes zova11..zova16. Both executables call
// it at start-up; a test build may replace an entry afterwards.
void registerLevelControllers();

// The tables of level N (11 to 16); null for any other number.
const LevelTables* levelTables(int level);

}  // namespace qh
