#pragma once
// The kinds of content state a level class holds for its own puzzles: dial
// lock answers, button sequences, the working state of the slide and
// adjacent-swap puzzles, and the glow presets of chosen tiles. A level
// class declares the slots its puzzles use (`ansarrzzm8_mc`,
// `zm16_mcfrmarr`, ...) with these types and gives the lists their values.
// None of it is saved, and resets() leaves it alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Glow.h"

namespace qh {

// Index 0 is a placeholder; entry k is the frame dial k must show.
using DialAnswers = std::vector<int32_t>;

// A button-sequence puzzle of one view: the order of the buttons to press
// (index 0 a placeholder) and the progress through it.
struct ButtonSequence {
  std::vector<int32_t> frmarr{0};
  int32_t mccount = 1;  // the position the next press must match
  int32_t mcnum = 0;    // the button just pressed
  int32_t mcload = 0;   // the frame the progress clip shows
  // Back to the first position, as when the clip starts unsolved or after a
  // wrong press.
  void restart() {
    mccount = 1;
    mcload = 0;
  }
};

// The slide puzzle: its tables (index 0 a placeholder) and working state.
struct SlidePuzzle {
  std::vector<int32_t> frmArrz75{0};             // starting frame of each tile
  std::vector<std::vector<int32_t>> cArrz75{{}};  // neighbours of each tile position
  std::vector<int32_t> finalArrayz75{0};         // solved frame of each tile
  std::weak_ptr<rt::Clip> clip1z75;              // the tapped tile
  std::weak_ptr<rt::Clip> tempz75;               // the empty tile it changes places with
  double correctCountz75 = 0;                    // slide animations that have ended
};

// The adjacent-swap puzzle's working state.
struct SwapPuzzle {
  std::vector<std::vector<int32_t>> genarrr;  // neighbours, filled when the puzzle starts
  int32_t st3 = 0, cf31 = 0;                  // first tile chosen: number, frame
  double sx31 = 0, sy31 = 0;                  // and position
  int32_t st31 = 0, cf3 = 0;                  // tile tapped now: number, frame
  double sx3 = 0, sy3 = 0;                    // and position
  bool countt = false;                        // one tile is chosen
};

// The rotation puzzle: the tiles each button turns, the layout's tables and
// the turn under way.
struct RotationState {
  // The groups of buttons n1..n5 (puzz61arrWheel<k-1> for button k), each in
  // turning order: a turn moves each tile's colour to the next tile listed,
  // the last tile's to the first.
  std::vector<int32_t> puzz61arrWheel0, puzz61arrWheel1, puzz61arrWheel2, puzz61arrWheel3, puzz61arrWheel4;
  std::vector<int32_t> puzz61mainArray;        // the tile numbers in layout order
  std::vector<int32_t> puzz61array;            // the start frame of each tile, in that order
  std::vector<int32_t> puzz61final_array{0};   // the goal frame of tile k at index k
  std::vector<int32_t> puzz61arrRotate;        // the group turning now; empty between turns
  int32_t puzz61frame = 0;                     // the group's last tile's frame when the turn began
  int count1 = 0;                              // the turn's tweens that have ended

  // The group of button k (1 to 5); empty for any other number.
  const std::vector<int32_t>& wheel(int k) const {
    static const std::vector<int32_t> none;
    switch (k) {
      case 1: return puzz61arrWheel0;
      case 2: return puzz61arrWheel1;
      case 3: return puzz61arrWheel2;
      case 4: return puzz61arrWheel3;
      case 5: return puzz61arrWheel4;
      default: return none;
    }
  }
};

// Glow presets of the chosen tile or token.
namespace glows {
// White: 0xFFFFFF, alpha 1, blur 5 by 5, strength 4, quality 4, outer.
inline rt::GlowSpec white() { return {0xFFFFFF, 1, 5, 5, 4, 4, false, false}; }
// The platform's plain glow: pure red, blur 6 by 6, strength 2, quality 1.
inline rt::GlowSpec plain() { return {}; }
// Made yellow: alpha 1, blur 20 by 20, 0xFFFF00, outer; strength and quality kept.
inline void makeYellow(rt::GlowSpec& g) {
  g.alpha = 1;
  g.blurX = g.blurY = 20;
  g.rgb = 0xFFFF00;
  g.inner = false;
}
// Made white and inner: alpha 1, blur 10 by 10, 0xFFFFFF, inner; the rest kept.
inline void makeWhiteInner(rt::GlowSpec& g) {
  g.alpha = 1;
  g.blurX = g.blurY = 10;
  g.rgb = 0xFFFFFF;
  g.inner = true;
}
}  // namespace glows

}  // namespace qh
