#pragma once
// zova11: the controller of level 11, on the interaction kinds. Its content is data
// (zova11.cpp): the content table, the parameter set and the family members it uses. Rooms that
// follow the language on entry: none; the level ends 2500 ms after its last animation.
#include "levels/puzzles/LevelTables.h"

namespace qh {

class zova11 : public KindsLevel {
public:
  zova11();
  static const LevelTables& tables();
};

}  // namespace qh
