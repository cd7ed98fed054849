#pragma once
// LevelParameterSet: what differs between the controller-driven levels
// inside the engine. The core holds the level number and the save file name
// formed from it; the item tables of a level join it with the play engine.
#include <span>
#include <string>

#include "engine/ItemUseTables.h"

namespace qh {

struct LevelParameterSet {
  LevelParameterSet() = default;
  LevelParameterSet(int level) : levelNumber(level) {}  // NOLINT: a level number reads as its set

  // 11 to 16; also the number handed to the shell's walkthrough and rate calls.
  int levelNumber = 0;

  // "Zova" followed by the level number and ".config".
  std::string saveFileName() const { return "Zova" + std::to_string(levelNumber) + ".config"; }

  // The level's item tables (see ItemUseTables.h), constexpr arrays of the
  // level; empty by default.
  std::span<const CloseUpRow> closeUps;
  std::span<const ConsumedCloseUpRow> consumedCloseUps;
  std::span<const ItemUseRule> itemUseRules;
};

}  // namespace qh
