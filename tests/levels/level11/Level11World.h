#pragma once
// Level 11 hosted by the real shell on its built movie (Zova11.qhm), with
// zova11 as the level's controller (see LevelWorld.h).
#include "levels/LevelWorld.h"
#include "levels/level11/zova11.h"

namespace qh::test {

class Level11 : public LevelWorld<zova11> {
protected:
  Level11() : LevelWorld(11, QH_LEVEL11_MOVIE) {}
};

}  // namespace qh::test
