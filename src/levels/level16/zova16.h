#pragma once
// zova16: the controller of level 16, on the interaction kinds. Its content is data
// (zova16.cpp): the content table, the parameter set and the family members it uses. Rooms that
// follow the language on entry: "main1" to "main5"; the level ends 1000 ms after its last
// animation.
//
// Its puzzles, owned by the kinds and built from the table: the button sequences of "zoom3" and
// "zoom13", the ring slide of "zoom61" (seventeen places, the platform's glow turned yellow by
// every start) and the 4 by 4 adjacent-swap puzzle of "zoom62" (white selection glow, glow1).
#include "levels/puzzles/LevelTables.h"

namespace qh {

class zova16 : public KindsLevel {
public:
  zova16();
  static const LevelTables& tables();

  // The keypad of "zoom3" and the two buttons of "zoom13"; their state is zm3_mcfrmarr and
  // zm13_mcfrmarr with each try's counters (zm<K>_mccount, zm<K>_mcnum, zm<K>_mcload).
  puzzles::ButtonSequencePuzzle& zm3_mc();
  puzzles::ButtonSequencePuzzle& zm13_mc();
  // The ring slide of "zoom61", which holds frmArrz75, cArrz75 and finalArrayz75.
  puzzles::SlideTilePuzzle& slide61();
  // The swap puzzle of "zoom62".
  puzzles::AdjacentSwapPuzzle& swap62();
};

}  // namespace qh
