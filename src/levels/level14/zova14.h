#pragma once
// zova14: the controller of level 14, on the interaction kinds. Its content is data
// (zova14.cpp): the content table, the parameter set and the family members it uses. Rooms that
// follow the language on entry: "main1" to "main4"; the level ends 1000 ms after its last
// animation.
#include "levels/puzzles/LevelTables.h"

namespace qh {

class zova14 : public KindsLevel {
public:
  zova14();
  static const LevelTables& tables();
};

}  // namespace qh
