/*
 * Runs a drag-and-match puzzle as a chain of handlers: a press notes the piece's number and begins
 * the drag, the release settles that one piece and schedules a test, and the test reads the
 * targets' frames. A start has to come first, because children are looked up through the clip it
 * stores. Arming writes each piece's position into the piece's own properties, and a missed drop
 * reads its way home from there.
 */
#include "levels/puzzles/DragTargetPuzzle.h"

#include "runtime/display/Drag.h"
#include "runtime/display/Geometry.h"

namespace qh::puzzles {

std::shared_ptr<rt::Clip> DragTargetPuzzle::child(std::string_view prefix, int i) const {
  return visit_ ? visit_->childAs<rt::Clip>(std::string(prefix) + std::to_string(i)) : nullptr;
}

void DragTargetPuzzle::attach(const std::shared_ptr<rt::Clip>& puzz) { attachStart<DragTargetPuzzle>(puzz); }

void DragTargetPuzzle::start(rt::Clip& puzz) {
  puzz.jump(rt::FrameNo{1}, rt::After::Stop);
  takeClip(puzz);
  visit_ = std::static_pointer_cast<rt::Clip>(puzz.self());
  arm();
}

void DragTargetPuzzle::arm() {
  for (int i = 1; i <= setup_.pieces; ++i) {
    if (auto piece = child("q", i)) {
      piece->setButtonMode(true);
      piece->jump(rt::FrameNo{1}, rt::After::Stop);
      piece->setShown(true);
      piece->listen(rt::PointerKind::Press, handler(this, &DragTargetPuzzle::press));
      piece->setProp("dx", rt::Value(piece->x()));
      piece->setProp("dy", rt::Value(piece->y()));
    }
    if (auto target = child("hit", i)) target->jump(rt::FrameNo{1}, rt::After::Stop);
  }
}

void DragTargetPuzzle::press(rt::PointerEvent& e) {
  if (!e.current) return;
  int32_t n = numberOf(e.current->name());
  auto piece = child("q", n);
  // Nothing has been recorded yet at this point, so a press that fails here leaves the previous
  // drag's number and clip as they were.
  if (!piece || !c_.gameMc) return;
  stzm61 = n;
  m1zm75mc = piece;
  rt::Drag::begin(piece, rt::Grip::KeepOffset);
  c_.listenReleaseAnywhere(handler(this, &DragTargetPuzzle::release));
}

void DragTargetPuzzle::release(rt::PointerEvent&) {
  rt::Drag::end();
  c_.unlistenReleaseAnywhere(rt::HandlerKey::member(this, &DragTargetPuzzle::release));
  auto piece = child("q", stzm61);
  auto target = child("hit", stzm61);
  if (piece) {
    if (target && rt::boxesOverlap(*piece, *target)) {
      piece->setShown(false);
      target->jump(rt::FrameNo{2}, rt::After::Stop);
    } else {
      piece->setPos(piece->propOr("dx").toNumber(), piece->propOr("dy").toNumber());
    }
  }
  // The test is scheduled after a miss too, and even when the piece is gone; it then finds an
  // unfilled target and returns.
  later(setup_.testDelayMs, [this] { check(); });
}

void DragTargetPuzzle::check() {
  std::shared_ptr<rt::Clip> puzz = visit_;
  if (!puzz) return;
  for (int i = 1; i <= setup_.pieces; ++i) {
    auto target = child("hit", i);
    // A missing target counts as unfilled, so the puzzle cannot be solved without all its `hit`
    // children.
    if (!target || target->frame().n != 2) return;
  }
  solvedByPlay(setup_.exit);
  puzz->jump(rt::FrameNo{2}, rt::After::Stop);
  solve(setup_.exit);
}

void DragTargetPuzzle::reset() {
  // Positions go by piece number, not left to right: in level 11 piece 6 takes resetX[5] = 135.95
  // and piece 7 takes 68. A piece beyond the end of the list stays where it is.
  for (int i = 1; i <= setup_.pieces; ++i)
    if (auto piece = child("q", i); piece && static_cast<std::size_t>(i) <= setup_.resetX.size())
      piece->setPos(setup_.resetX[static_cast<std::size_t>(i - 1)], setup_.resetY);
  // Arming has to follow the moves, since it records the present positions as the homes; before
  // them, a missed drop would send a piece back to its old place.
  arm();
}

}  // namespace qh::puzzles
