#pragma once
// zova11: the controller of level 11, on the interaction kinds. Its content is data
// (zova11.cpp): the content table, the parameter set and the family members it uses.
// Rooms that follow the language on entry: none; the level ends 2500 ms after its last
// animation; the hint button of "main6" blinks the marks directly.
//
// Its puzzles, owned by the kinds and built from the table: the button sequence of
// "zoom16", the drag-to-target puzzle of "zoom61" and the adjacent-swap puzzle of
// "zoom62" (white selection glow, glow1).
#include "levels/puzzles/LevelTables.h"

namespace qh {

class zova11 : public KindsLevel {
public:
  zova11();
  static const LevelTables& tables();

  // The sequence of "zoom16"; its state is zm16_mcfrmarr with the try's counters
  // zm16_mccount, zm16_mcnum and zm16_mcload.
  puzzles::ButtonSequencePuzzle& zm16_mc();
  // The puzzle of "zoom61", which holds stzm61 and m1zm75mc.
  puzzles::DragTargetPuzzle& drag61();
  // The puzzle of "zoom62".
  puzzles::AdjacentSwapPuzzle& swap62();
};

}  // namespace qh
