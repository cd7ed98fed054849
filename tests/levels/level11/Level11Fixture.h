#pragma once
// Level 11 hosted by the real shell on its built movie (Zova11.qhm), with
// zova11 as the level's controller (see LevelWorld and HostedLevel for its
// helpers).
#include "levels/LevelWorldFixture.h"
#include "levels/level11/zova11.h"

namespace qh::test {

class Level11 : public LevelWorld<zova11> {
protected:
  void SetUp() override {
    startOnMap(11, QH_LEVEL11_MOVIE, [] { return std::make_shared<zova11>(); });
  }
};

}  // namespace qh::test
