/*
 * Makes a level by calling its entry in the level table, and returns it only if it is a
 * KindsLevel.
 */
#include "LevelClasses.h"

#include "levelhost/LevelHostApi.h"

namespace qh {

std::shared_ptr<KindsLevel> levelClass(int level) {
  auto& table = gameMcsrcArr();
  if (level < 0 || static_cast<std::size_t>(level) >= table.size() || !table[static_cast<std::size_t>(level)])
    return nullptr;
  return std::dynamic_pointer_cast<KindsLevel>(table[static_cast<std::size_t>(level)]());
}

}  // namespace qh
