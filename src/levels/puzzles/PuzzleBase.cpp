/*
 * Carries a mini-puzzle from its start to its exit. Delayed calls, tween endings and clip scripts
 * pass through guarded(), which tests a weak copy of guard_ that expires with the puzzle; timers
 * and tweens also carry the level's life token. When the solved test passes, solvedByPlay() comes
 * first, and solve() then stores progress and returns.
 */
#include "levels/puzzles/PuzzleBase.h"

#include <algorithm>
#include <charconv>

namespace qh::puzzles {

bool linked(Links row, int32_t n) { return std::ranges::find(row, n) != row.end(); }

// The whole rest of the name must be a number: "zoom61" with prefix 4 gives 61, while "t12a", a
// bare prefix or an overflowing value gives 0.
int32_t PuzzleBase::numberOf(std::string_view name, std::size_t prefix) {
  if (name.size() <= prefix) return 0;
  int32_t n = 0;
  const char* first = name.data() + prefix;
  const char* last = name.data() + name.size();
  auto [end, ec] = std::from_chars(first, last, n);
  return ec == std::errc{} && end == last ? n : 0;
}

rt::LifeToken PuzzleBase::life() const { return c_.levelLife(); }

void PuzzleBase::takeClip(rt::Clip& puzz) {
  c_.enabletrue();
  puzz_ = std::static_pointer_cast<rt::Clip>(puzz.self());
}

std::function<void()> PuzzleBase::guarded(std::function<void()> fn) const {
  std::weak_ptr<int> g = guard_;
  return [g, fn = std::move(fn)] {
    if (!g.expired()) fn();
  };
}

void PuzzleBase::later(int ms, std::function<void()> fn) const {
  rt::Scheduler::after(ms, guarded(std::move(fn)), life());
}

void PuzzleBase::slideTo(const rt::NodePtr& node, double x, double y, double seconds,
                         std::function<void()> done) const {
  if (!node) return;
  rt::MotionGoal goal;
  goal.x = x;
  goal.y = y;
  // An empty callback stays null, because wrapping it would give a non-empty function that throws
  // when called.
  rt::Motion::to(node, seconds, goal, rt::Ease::QuadOut, done ? guarded(std::move(done)) : nullptr, life());
}

rt::Script PuzzleBase::clipScript(const std::shared_ptr<rt::Clip>& clip, void (*fn)(PuzzleBase&, rt::Clip&)) {
  std::weak_ptr<rt::Clip> weak = clip;
  return guarded([this, weak, fn] {
    if (auto c = weak.lock()) fn(*this, *c);
  });
}

bool PuzzleBase::showing(std::string_view label) const {
  return c_.gameMc && c_.gameMc->labelHere().value_or("") == label;
}

void PuzzleBase::solvedByPlay(const MiniPuzzleExit& exit) {
  // A test that passes again after the view was left (the drag kind's
  // pending tests) finds no skip to disarm. The view label names the
  // puzzle: "zoom61" is puzzle 61.
  if (showing(exit.viewLabel)) c_.puzzleSolvedByPlay(numberOf(exit.viewLabel, 4));
}

void PuzzleBase::solve(const MiniPuzzleExit& exit) {
  // Stored whether or not the view still shows, so leaving early keeps the solve; only the return
  // depends on the view.
  c_.storeField(exit.progressField, rt::Value(1));
  if (showing(exit.viewLabel)) c_.returnFromPuzzle(exit.returnLabel, LevelController::ReturnLock::Lock);
}

}  // namespace qh::puzzles
