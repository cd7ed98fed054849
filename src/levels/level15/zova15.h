#pragma once
// zova15: the controller of level 15, on the interaction kinds. Its content is data
// (zova15.cpp): the content table, the parameter set and the family members it uses. Rooms that
// follow the language on entry: "main1" to "main4"; the level ends 1000 ms after its last
// animation.
//
// Its puzzles, owned by the kinds and built from the table: the button sequences of "zoom13"
// and "zoom17", the rotation puzzle of "zoom61" and the nine-tile adjacent-swap puzzle of
// "zoom62" (white selection glow, glow1).
#include "levels/puzzles/LevelTables.h"

namespace qh {

class zova15 : public KindsLevel {
public:
  zova15();
  static const LevelTables& tables();

  // The sequences of "zoom13" (two flashing pads) and "zoom17" (sixteen lit pads); their state
  // is zm13_mcfrmarr and zm17_mcfrmarr with the try's counters zm13_mccount, zm13_mcnum,
  // zm13_mcload and the same for zm17.
  puzzles::ButtonSequencePuzzle& zm13_mc();
  puzzles::ButtonSequencePuzzle& zm17_mc();
  // The puzzle of "zoom61", which holds puzz61arrWheel0 to puzz61arrWheel4 and the turn's state.
  puzzles::RotationPuzzle& rotation61();
  // The puzzle of "zoom62".
  puzzles::AdjacentSwapPuzzle& swap62();
};

}  // namespace qh
