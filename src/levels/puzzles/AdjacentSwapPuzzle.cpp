/*
 * Two presses exchange the pictures of linked tiles until every tile shows a frame accepted for
 * its place. The tiles themselves stay where they are and trade frames, while the clips t1 and t2
 * slide across in their stead. Both start and reset go through strt, which lays out the start
 * frames and wires the tiles to press. The first press leaves its selection in state for the
 * second, which may start the slides; the end of t2's slide calls exchanged, which brings the
 * tiles back and tests for the solution.
 */
#include "levels/puzzles/AdjacentSwapPuzzle.h"

#include <algorithm>

namespace qh::puzzles {

std::shared_ptr<rt::Clip> AdjacentSwapPuzzle::child(const std::string& name) const {
  auto p = puzz_.lock();
  return p ? p->childAs<rt::Clip>(name) : nullptr;
}

void AdjacentSwapPuzzle::attach(const std::shared_ptr<rt::Clip>& puzz) { attachStart<AdjacentSwapPuzzle>(puzz); }

void AdjacentSwapPuzzle::start(rt::Clip& puzz) {
  puzz.halt();
  takeClip(puzz);
  strt();
}

void AdjacentSwapPuzzle::clearGlows() const {
  for (int i = 1; i <= setup_.tiles; ++i)
    if (auto t = tile(i)) t->clearEffects();
}

void AdjacentSwapPuzzle::strt() {
  for (const char* n : {"t1", "t2"})
    if (auto t = child(n)) t->setShown(false);
  // Row 0 stays empty so that a tile's number is its row; the assign also drops the rows of an
  // earlier start.
  state.genarrr.assign(1, {});
  for (std::size_t i = 1; i < setup_.neighbours.size(); ++i)
    state.genarrr.emplace_back(setup_.neighbours[i].begin(), setup_.neighbours[i].end());
  if (c_.gameMc)
    if (rt::NodePtr cover = c_.gameMc->childNamed(setup_.cover)) cover->setShown(false);
  // A selection made before the reset would name a frame its tile no
  // longer shows: the next press starts a new one.
  state.countt = false;
  clearGlows();
  for (int i = 1; i <= setup_.tiles; ++i) {
    auto t = tile(i);
    if (!t) continue;
    const std::size_t at = static_cast<std::size_t>(i);
    t->jump(rt::FrameNo{at < setup_.startFrames.size() ? setup_.startFrames[at] : 1}, rt::After::Stop);
    t->setButtonMode(true);
    t->listen(rt::PointerKind::Press, handler(this, &AdjacentSwapPuzzle::press));
  }
}

void AdjacentSwapPuzzle::press(rt::PointerEvent& e) {
  if (!e.current) return;
  const int32_t n = numberOf(e.current->name());
  auto pressed = tile(n);
  if (!pressed) return;
  state.st31 = n;
  state.cf3 = pressed->frame().n;
  state.sx3 = pressed->x();
  state.sy3 = pressed->y();
  if (!state.countt) {
    state.st3 = state.st31;
    state.cf31 = state.cf3;
    state.sx31 = state.sx3;
    state.sy31 = state.sy3;
    state.countt = true;
    pressed->setEffects({setup_.selectionGlow == SelectionGlow::Glow ? c_.glow : c_.glow1});
    return;
  }
  // The second press ends the selection whether or not an exchange follows, so a refused tile does
  // not become the new first one.
  state.countt = false;
  const auto sel = static_cast<std::size_t>(state.st3);
  // Only the first tile's row is searched, so a link can work one way: with 7 listing 5 but 5 not
  // listing 7, pressing 7 then 5 swaps, 5 then 7 does not.
  const bool neighbour =
      sel < state.genarrr.size() && std::ranges::find(state.genarrr[sel], state.st31) != state.genarrr[sel].end();
  auto selected = tile(state.st3);
  auto t1 = child("t1");
  auto t2 = child("t2");
  if (neighbour && selected && t1 && t2) {
    if (c_.gameMc)
      if (rt::NodePtr cover = c_.gameMc->childNamed(setup_.cover)) cover->setShown(true);
    t1->setPos(state.sx3, state.sy3);
    t1->jump(rt::FrameNo{state.cf3}, rt::After::Stop);
    t2->setPos(state.sx31, state.sy31);
    t2->jump(rt::FrameNo{state.cf31}, rt::After::Stop);
    t1->setShown(true);
    t2->setShown(true);
    selected->setShown(false);
    pressed->setShown(false);
    selected->jump(rt::FrameNo{state.cf3}, rt::After::Stop);
    pressed->jump(rt::FrameNo{state.cf31}, rt::After::Stop);
    // Kept apart from state, whose tile numbers a later press overwrites.
    exchangedA_ = state.st3;
    exchangedB_ = state.st31;
    slideTo(t1, state.sx31, state.sy31, kSwapSeconds, {});
    slideTo(t2, state.sx3, state.sy3, kSwapSeconds, [this] { exchanged(); });
  }
  clearGlows();
}

void AdjacentSwapPuzzle::exchanged() {
  if (c_.gameMc)
    if (rt::NodePtr cover = c_.gameMc->childNamed(setup_.cover)) cover->setShown(false);
  for (const char* n : {"t1", "t2"})
    if (auto t = child(n)) t->setShown(false);
  for (int32_t i : {exchangedA_, exchangedB_})
    if (auto t = tile(i)) t->setShown(true);
  // One missing tile, missing row or unaccepted frame leaves the puzzle unsolved and the tiles
  // pressable.
  for (int i = 1; i <= setup_.tiles; ++i) {
    auto t = tile(i);
    const std::size_t at = static_cast<std::size_t>(i);
    if (!t || at >= setup_.accepted.size() || !linked(setup_.accepted[at], t->frame().n)) return;
  }
  for (int i = 1; i <= setup_.tiles; ++i)
    if (auto t = tile(i)) {
      // Presses end here so that the solved layout cannot change during the delay before solve.
      t->setButtonMode(false);
      t->unlisten(rt::PointerKind::Press, rt::HandlerKey::member(this, &AdjacentSwapPuzzle::press));
    }
  solvedByPlay(setup_.exit);
  later(kSwapSolvedDelayMs, [this] { solve(setup_.exit); });
}

void AdjacentSwapPuzzle::reset() { strt(); }

}  // namespace qh::puzzles
