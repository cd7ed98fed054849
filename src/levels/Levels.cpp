/*
 * Ties level numbers 11 to 16 to their classes in two ways: factories in the shell's table, which
 * build a new controller at each call, and a lookup of a class's static tables that needs no
 * controller.
 */
#include "levels/Levels.h"

#include <memory>

#include "levelhost/LevelHostApi.h"
#include "levels/level11/zova11.h"
#include "levels/level12/zova12.h"
#include "levels/level13/zova13.h"
#include "levels/level14/zova14.h"
#include "levels/level15/zova15.h"
#include "levels/level16/zova16.h"

namespace qh {

namespace {

template <class Level>
void put(int n) {
  // The index is not range-checked, so n must stay within 0 to 16.
  gameMcsrcArr()[static_cast<std::size_t>(n)] = [] { return std::make_shared<Level>(); };
}

}  // namespace

void registerLevelControllers() {
  put<zova11>(11);
  put<zova12>(12);
  put<zova13>(13);
  put<zova14>(14);
  put<zova15>(15);
  put<zova16>(16);
}

const LevelTables* levelTables(int level) {
  switch (level) {
    case 11: return &zova11::tables();
    case 12: return &zova12::tables();
    case 13: return &zova13::tables();
    case 14: return &zova14::tables();
    case 15: return &zova15::tables();
    case 16: return &zova16::tables();
    default: return nullptr;
  }
}

}  // namespace qh
