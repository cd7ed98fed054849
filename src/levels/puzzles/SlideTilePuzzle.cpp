/*
 * Runs a sliding puzzle in which tiles stay at fixed places and only their frames are exchanged.
 * arm() records each tile's home and listens for taps; tap() finds the empty place beside the
 * tapped tile and starts two crossing slides. tweenEnd() waits for both, puts the tiles home with
 * their frames swapped, and schedules check(). The two tiles of a move are held in `clip1z75` and
 * `tempz75` from the tap until the second slide ends.
 */
#include "levels/puzzles/SlideTilePuzzle.h"

namespace qh::puzzles {

SlideTilePuzzle::SlideTilePuzzle(LevelController& c, const SlideSetup& setup) : PuzzleBase(c), setup_(setup) {
  tables.frmArrz75.assign(setup.startFrames.begin(), setup.startFrames.end());
  tables.finalArrayz75.assign(setup.goalFrames.begin(), setup.goalFrames.end());
  tables.cArrz75.clear();
  for (Links row : setup.neighbours) tables.cArrz75.emplace_back(row.begin(), row.end());
}

std::shared_ptr<rt::Clip> SlideTilePuzzle::tile(int i) const {
  auto p = puzz_.lock();
  // Gives null once the puzzle clip is gone or when it has no such child, so callers test the
  // result before use.
  return p ? p->childAs<rt::Clip>("q" + std::to_string(i)) : nullptr;
}

void SlideTilePuzzle::attach(const std::shared_ptr<rt::Clip>& puzz) { attachStart<SlideTilePuzzle>(puzz); }

void SlideTilePuzzle::start(rt::Clip& puzz) {
  puzz.halt();
  takeClip(puzz);
  strt();
}

void SlideTilePuzzle::strt() {
  glows::makeYellow(c_.glow);
  arm();
}

void SlideTilePuzzle::arm() {
  for (int i = 1; i <= setup_.tiles; ++i) {
    auto t = tile(i);
    if (!t) continue;
    t->setButtonMode(true);
    const std::size_t at = static_cast<std::size_t>(i);
    // A place beyond the start table gets frame 1.
    t->jump(rt::FrameNo{at < tables.frmArrz75.size() ? tables.frmArrz75[at] : 1}, rt::After::Stop);
    t->setProp("num", rt::Value(i));
    // The home must be known before any slide, because tweenEnd() restores positions from `hx` and
    // `hy` alone.
    t->setProp("hx", rt::Value(t->x()));
    t->setProp("hy", rt::Value(t->y()));
    t->listen(rt::PointerKind::Tap, handler(this, &SlideTilePuzzle::tap));
  }
}

void SlideTilePuzzle::tap(rt::PointerEvent& e) {
  auto tapped = e.current ? tile(numberOf(e.current->name())) : nullptr;
  if (!tapped) return;
  tables.clip1z75 = tapped;
  if (tapped->frame().n == kSlideEmptyFrame) return;
  // `num` is the tile's place and selects its row in the neighbour table. In the level 12 start, a
  // tap on q3 reads 2, 1, 9: q2 shows 7, q1 shows 8 and q9 shows 9, so q9 is the empty place.
  const auto k = static_cast<std::size_t>(tapped->propOr("num").toInt32());
  std::shared_ptr<rt::Clip> empty;
  if (k < tables.cArrz75.size())
    for (int32_t p : tables.cArrz75[k])
      if (auto t = tile(p); t && t->frame().n == kSlideEmptyFrame) {
        empty = t;
        break;
      }
  if (!empty) return;
  tables.tempz75 = empty;
  tapped->setEffects({c_.glow});
  // The tapped frame is saved so that tweenEnd() can hand it to the other tile. In the q3 example
  // it is 6, so q9 ends on 6 and q3 on 9.
  tappedFrame_ = tapped->frame().n;
  emptyFrame_ = empty->frame().n;
  c_.enablefalse();
  const double tx = tapped->x(), ty = tapped->y();
  slideTo(empty, tx, ty, kSlideMoveSeconds, [this] { tweenEnd(); });
  slideTo(tapped, empty->x(), empty->y(), kSlideMoveSeconds, [this] { tweenEnd(); });
}

void SlideTilePuzzle::tweenEnd() {
  // Both slides report here, in either order. The first only raises the count to 1; the second
  // resets it for the next move and finishes this one.
  if (++tables.correctCountz75 < 2) return;
  tables.correctCountz75 = 0;
  auto tapped = tables.clip1z75.lock();
  auto empty = tables.tempz75.lock();
  for (const auto& t : {tapped, empty}) {
    // The tiles are held weakly during the move, so either may have gone by now; the other is
    // still restored.
    if (!t) continue;
    t->setPos(t->propOr("hx").toNumber(), t->propOr("hy").toNumber());
    t->clearEffects();
  }
  if (empty) empty->jump(rt::FrameNo{tappedFrame_}, rt::After::Stop);
  if (tapped) tapped->jump(rt::FrameNo{kSlideEmptyFrame}, rt::After::Stop);
  tables.clip1z75.reset();
  tables.tempz75.reset();
  c_.enabletrue();
  // The test holds the puzzle clip: a player who leaves the view within the
  // delay takes the clip off the stage, and the test must still see the
  // frames the tiles were left with, to record the solve (without a jump).
  later(kSlideTestDelayMs, [this, keep = puzz_.lock()] { check(); });
}

void SlideTilePuzzle::check() {
  for (int i = 1; i <= setup_.tiles; ++i) {
    auto t = tile(i);
    const std::size_t at = static_cast<std::size_t>(i);
    // One wrong, missing or untabled place ends the test. It has no side effects until all places
    // match, so it can run after every move.
    if (!t || at >= tables.finalArrayz75.size() || t->frame().n != tables.finalArrayz75[at]) return;
  }
  for (int i = 1; i <= setup_.tiles; ++i)
    if (auto t = tile(i)) t->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &SlideTilePuzzle::tap));
  solvedByPlay(setup_.exit);
  solve(setup_.exit);
}

void SlideTilePuzzle::reset() { strt(); }

}  // namespace qh::puzzles
