#pragma once
// SlidePuzzle: the slide puzzle of level 1's view zoom8, and room main2's
// copy of it without the skip, both bound by linkage name and run from
// puzzles::kSlide and the slide tables of LevelOnePuzzles.h.
//
// The layout lives in the clip alone: every entry starts from the start
// frames, or shows the last frame once the progress flag is set. A tap on a
// tile beside the blank moves it there: the tapped tile glows, the puzzle
// shuts out its own taps (the skip's too), and two tweens carry the two
// tiles across; when the second ends, both tiles go back home and exchange
// frames, and 100 ms later the puzzle checks whether every tile shows its
// own frame. Solved, it disarms the tiles, sets its progress flag and plays
// its reveal 200 ms later, without the level's input lock. The skip (the
// view's clip only, free) locks the level's input, sets the flag and plays
// the reveal at once. The last frame unlocks the input and shows the
// reward, hidden once taken.
//
// The delays and tweens hold the clip: a move or check under way runs to
// its end after the player has left the view, and the flag it sets stands.

#include <array>

#include "level_one/LevelOnePuzzles.h"
#include "level_one/ClipSupport.h"
#include "runtime/display/Glow.h"

namespace qh::levelone {

class SlidePuzzle : public LevelClip {
public:
  // Tile k (1 to 9) of the tile container, or null.
  std::shared_ptr<rt::Clip> tile(int k) const;

  // The tap on a tile.
  void funz75(rt::PointerEvent& e);
  // The end of one of a move's two tweens.
  void tweenEndFun75();
  // Solved when every tile, the blank included, shows its own frame.
  void checkFunz75();
  // The tap on the skip, and the free skip it applies.
  void puzzle_Func();
  void skipfun61();
  void skipok_btfun1();

protected:
  void onConstruct() override;

private:
  void enter();
  void startm1zm75();
  void fun1z75(int k);
  void removeFilterz75(int k);
  void reveal();
  void opened();

  bool copy_ = false;
  rt::GlowSpec glow;
  // How many tweens of the move under way have ended.
  int correctCountz75 = 0;
  // The tapped tile and the blank of the move under way; 0 between moves.
  int clip1z75 = 0;
  int tempz75 = 0;
  // The frames the two tiles take when the move ends: the blank's (frm1)
  // goes to the tapped tile, the tapped tile's (frm2) to the blank.
  int frm1 = puzzles::kBlank;
  int frm2 = 0;
  // Each tile's home position, where it stands between moves.
  std::array<rt::Point, puzzles::kTiles + 1> home_{};
};

}  // namespace qh::levelone
