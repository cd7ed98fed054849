#pragma once
// zova14: the controller of level 14, on the interaction kinds. Its content is data
// (zova14.cpp): the content table, the parameter set and the family members it uses.
// Rooms that follow the language on entry: "main1" to "main4"; the level ends 1000 ms after
// its last animation.
//
// Its puzzles, owned by the kinds and built from the table: the five-tile swap of "zoom61"
// and the 3 by 3 slide of "zoom62". Both highlight a tile with the one filter `glow`, white
// from the controller's making until the slide first starts, yellow from then on.
#include <cstdint>
#include <vector>

#include "levels/puzzles/LevelTables.h"

namespace qh {

class zova14 : public KindsLevel {
public:
  zova14();
  static const LevelTables& tables();

  // The puzzles of "zoom61" and "zoom62".
  puzzles::AdjacentSwapPuzzle& swap61() { return swap_; }
  puzzles::SlideTilePuzzle& slide62() { return slide_; }

  // The swap's steps by the level's names: its start (the table, the start frames and the
  // tiles' wiring, all in one step of the kind), a press on a tile, the end of an exchange
  // with its solved test.
  void strt61() { swap_.strt(); }
  void startfun() { swap_.strt(); }
  void click_fun(rt::PointerEvent& e) { swap_.press(e); }
  void truefun() { swap_.exchanged(); }

private:
  puzzles::AdjacentSwapPuzzle& swap_;
  puzzles::SlideTilePuzzle& slide_;

public:
  // The swap's state by the level's names, the kind's own fields: the neighbour table
  // filled at every start; a selection pending; the first tile pressed (number, frame,
  // position) and the tile pressed now.
  std::vector<std::vector<int32_t>>& genarr;
  bool& count;
  int32_t &st, &cf1;
  double &sx1, &sy1;
  int32_t &st1, &cf;
  double &sx, &sy;
};

}  // namespace qh
