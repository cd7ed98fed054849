#pragma once
// zova16: the controller of level 16, on the interaction kinds. Its content is data
// (zova16.cpp): the content table, the parameter set and the family members it uses. Rooms that
// follow the language on entry: "main1" to "main5"; the level ends 1000 ms after its last
// animation.
#include "levels/puzzles/LevelTables.h"

namespace qh {

class zova16 : public KindsLevel {
public:
  zova16();
  static const LevelTables& tables();
};

}  // namespace qh
