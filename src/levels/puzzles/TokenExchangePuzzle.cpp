/*
 * Runs a puzzle in which tokens step along the links of a graph into empty nodes. tap() either
 * selects a token or, with one selected, starts its move; tweenEnd() completes the move when both
 * slides are done and calls check(). Nodes keep their places, and a move ends as an exchange of
 * frames. The selection `puzz61num2` and the target `puzz61second` carry the move between these
 * methods, with `from_` and `to_` holding the frames and positions as they were before it.
 */
#include "levels/puzzles/TokenExchangePuzzle.h"

namespace qh::puzzles {

std::shared_ptr<rt::Clip> TokenExchangePuzzle::node(int i) const {
  auto p = puzz_.lock();
  // Number 0 stands for no node, so node(puzz61num2) is null when nothing is selected.
  return p && i > 0 ? p->childAs<rt::Clip>("i" + std::to_string(i)) : nullptr;
}

void TokenExchangePuzzle::attach(const std::shared_ptr<rt::Clip>& puzz) { attachStart<TokenExchangePuzzle>(puzz); }

void TokenExchangePuzzle::start(rt::Clip& puzz) {
  puzz.halt();
  takeClip(puzz);
  strt();
}

void TokenExchangePuzzle::clearGlows() const {
  for (int i = 1; i <= setup_.nodes; ++i)
    if (auto n = node(i)) n->clearEffects();
}

void TokenExchangePuzzle::strt() {
  glows::makeWhiteInner(c_.glow1);
  if (auto p = puzz_.lock()) p->jump(rt::FrameNo{1}, rt::After::Stop);
  puzz61num2 = 0;
  puzz61second = 0;
  puzz61correctCount = 0;
  clearGlows();
  for (int i = 1; i <= setup_.nodes; ++i) {
    auto n = node(i);
    if (!n) continue;
    const std::size_t at = static_cast<std::size_t>(i);
    // A node without a start entry begins empty.
    n->jump(rt::FrameNo{at < setup_.startFrames.size() ? setup_.startFrames[at] : kTokenEmptyFrame}, rt::After::Stop);
    n->setButtonMode(true);
    n->listen(rt::PointerKind::Tap, handler(this, &TokenExchangePuzzle::tap));
  }
}

void TokenExchangePuzzle::tap(rt::PointerEvent& e) {
  if (!e.current) return;
  const int32_t k = numberOf(e.current->name());
  auto tapped = node(k);
  if (!tapped) return;
  puzz61num1 = k;
  // Any token may be tapped, whatever was selected before: the old glow goes and the selection
  // passes to the new node.
  if (tapped->frame().n != kTokenEmptyFrame) {
    clearGlows();
    tapped->setEffects({c_.glow1});
    puzz61num2 = k;
    return;
  }
  auto selected = node(puzz61num2);
  // An empty node means nothing without a selected token, and a move already under way must finish
  // first.
  if (!selected || puzz61second != 0) return;
  const auto sel = static_cast<std::size_t>(puzz61num2);
  // The row of the selected node decides, not that of the tapped one, so a two-way link needs an
  // entry in both rows. In level 13, with node 2 selected, its row 1, 3, 4 allows a step to node 4
  // but not to node 5.
  if (sel >= setup_.neighbours.size() || !linked(setup_.neighbours[sel], k)) {
    // Not a step along the graph: the selection goes and nothing moves.
    selected->clearEffects();
    puzz61num2 = 0;
    return;
  }
  puzz61second = k;
  // Both ends are recorded before the slides change the positions; tweenEnd() needs these values
  // to put each node back and swap the frames.
  from_ = {selected->frame().n, selected->x(), selected->y()};
  to_ = {tapped->frame().n, tapped->x(), tapped->y()};
  c_.enablefalse();
  slideTo(selected, to_.x, to_.y, kTokenMoveSeconds, [this] { tweenEnd(); });
  slideTo(tapped, from_.x, from_.y, kTokenMoveSeconds, [this] { tweenEnd(); });
}

void TokenExchangePuzzle::tweenEnd() {
  // Two slides make one move, so only the second call goes on.
  if (++puzz61correctCount < 2) return;
  puzz61correctCount = 0;
  auto left = node(puzz61num2);
  auto reached = node(puzz61second);
  if (left) {
    left->setPos(from_.x, from_.y);
    left->jump(rt::FrameNo{to_.frame}, rt::After::Stop);
    left->clearEffects();
  }
  if (reached) {
    reached->setPos(to_.x, to_.y);
    reached->jump(rt::FrameNo{from_.frame}, rt::After::Stop);
    reached->setEffects({c_.glow1});
  }
  // The selection follows the token: after a step from node 2 to node 4 it is 4, and a tap on node
  // 5 can continue the path. Clearing `puzz61second` lets the next move start.
  puzz61num2 = puzz61second;
  puzz61second = 0;
  c_.enabletrue();
  check();
}

void TokenExchangePuzzle::check() {
  for (int i = 1; i <= setup_.nodes; ++i) {
    auto n = node(i);
    const std::size_t at = static_cast<std::size_t>(i);
    // Only frames are compared, so tokens of the same kind are interchangeable.
    if (!n || at >= setup_.goalFrames.size() || n->frame().n != setup_.goalFrames[at]) return;
  }
  for (int i = 1; i <= setup_.nodes; ++i)
    if (auto n = node(i)) {
      n->setButtonMode(false);
      n->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &TokenExchangePuzzle::tap));
    }
  solvedByPlay(setup_.exit);
  solve(setup_.exit);
}

void TokenExchangePuzzle::reset() { strt(); }

}  // namespace qh::puzzles
