#pragma once
// PuzzleBase: what every mini-puzzle kind shares. A puzzle object is a
// member of its level's controller and drives art children of the
// controller's art timeline. Every listener, timer and tween it starts is
// guarded twice: by the puzzle's own guard (so nothing calls into a puzzle
// that is gone) and by the hosted level's life (so nothing runs after the
// level was left). Puzzles are not copyable: their listeners know their
// address.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/LevelController.h"
#include "runtime/core/Motion.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Clip.h"

namespace qh::puzzles {

// The places a tile, node or cell may change with (or the frames it
// accepts), in list order. Tables index rows by place number; row 0 is a
// placeholder. A row may be of any length; write it as `links<2, 5>`, so
// that a table of rows stays a constexpr array:
//   inline constexpr std::array<Links, 3> kTable{{{}, links<2>, links<1>}};
using Links = std::span<const int32_t>;
template <int32_t... N>
inline constexpr std::array<int32_t, sizeof...(N)> links{N...};

bool linked(Links row, int32_t n);

// Where a solved mini-puzzle leads: its progress field goes to 1, and while
// its own view still shows, the level returns to the return label through
// the engine's return step (input locked until the arrival has settled).
struct MiniPuzzleExit {
  std::string_view progressField;
  std::string_view viewLabel;
  std::string_view returnLabel;
};

class PuzzleBase {
public:
  PuzzleBase(const PuzzleBase&) = delete;
  PuzzleBase& operator=(const PuzzleBase&) = delete;

  // The puzzle clip this puzzle drives, while it lives.
  std::shared_ptr<rt::Clip> clip() const { return puzz_.lock(); }

  // The number in a numbered child's name: the name without its first
  // `prefix` characters, read as an integer; 0 when it is not one.
  static int32_t numberOf(std::string_view name, std::size_t prefix = 1);

protected:
  explicit PuzzleBase(LevelController& c) : c_(c) {}
  ~PuzzleBase() = default;

  rt::LifeToken life() const;
  // Binds `self->start(clip)` as the script of the puzzle clip's first
  // frame, so every entry of the clip starts the puzzle afresh.
  template <class P>
  void attachStart(const std::shared_ptr<rt::Clip>& puzz) {
    if (!puzz) return;
    puzz->setFrameScript(rt::FrameIdx{0},
                         clipScript(puzz, [](PuzzleBase& b, rt::Clip& c) { static_cast<P&>(b).start(c); }));
  }
  // The first part of every start: the clip becomes this puzzle's clip and
  // input comes back.
  void takeClip(rt::Clip& puzz);
  // A pointer handler keyed by (puzzle, member), so binding it again has no
  // effect.
  template <class P>
  rt::Handler handler(P* self, void (P::*m)(rt::PointerEvent&)) {
    std::weak_ptr<int> g = guard_;
    return {rt::HandlerKey::member(self, m), [g, self, m](rt::PointerEvent& e) {
              if (!g.expired()) (self->*m)(e);
            }};
  }
  // A function that runs only while this puzzle lives.
  std::function<void()> guarded(std::function<void()> fn) const;
  void later(int ms, std::function<void()> fn) const;
  // A tween of the node's position with the default ease.
  void slideTo(const rt::NodePtr& node, double x, double y, double seconds, std::function<void()> done) const;
  // A script for a clip's frame that hands the clip (while it lives) to fn.
  rt::Script clipScript(const std::shared_ptr<rt::Clip>& clip, void (*fn)(PuzzleBase&, rt::Clip&));
  bool showing(std::string_view label) const;
  // The moment the solved test passes, before any delay of the exit: while
  // the puzzle's view shows, its skip and reset go, so no skip can be
  // bought for a solved puzzle.
  void solvedByPlay(const MiniPuzzleExit& exit);
  // The progress field set and, while the puzzle's view shows, the return.
  void solve(const MiniPuzzleExit& exit);

  LevelController& c_;
  std::weak_ptr<rt::Clip> puzz_;
  std::shared_ptr<int> guard_ = std::make_shared<int>(0);
};

}  // namespace qh::puzzles
