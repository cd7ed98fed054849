/*
 * Runs a puzzle in which a press moves the frames of a group of tiles round by one. strt61() wires
 * the buttons and lays out the tiles, rotateFun() starts one slide per tile of the pressed group,
 * and each slide's end calls tweenEndFun(), which counts them. The last one runs tweenEndFun2(),
 * which turns the finished movement into a change of frames and then calls checkfun(). Between
 * press and last slide, `puzz61arrRotate` holds the group under way; empty means idle, and count1
 * is measured against its size.
 */
#include "levels/puzzles/RotationPuzzle.h"

#include <algorithm>

namespace qh::puzzles {

RotationPuzzle::RotationPuzzle(LevelController& c, const RotationSetup& setup) : PuzzleBase(c), setup_(setup) {
  std::vector<int32_t>* wheels[kRotationButtons] = {&state.puzz61arrWheel0, &state.puzz61arrWheel1,
                                                     &state.puzz61arrWheel2, &state.puzz61arrWheel3,
                                                     &state.puzz61arrWheel4};
  // Row 0 of the groups is a placeholder, so row k fills wheel k - 1. A setup with fewer rows
  // leaves the later wheels unassigned here.
  for (int k = 1; k <= kRotationButtons && static_cast<std::size_t>(k) < setup.groups.size(); ++k)
    wheels[k - 1]->assign(setup.groups[static_cast<std::size_t>(k)].begin(),
                          setup.groups[static_cast<std::size_t>(k)].end());
  for (int i = 1; i <= setup.tiles; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // These two lists are filled in step and get no placeholder, unlike the setup's tables: tile i
    // and its start frame are pushed together, and puzz61getpos() pairs them by position.
    state.puzz61mainArray.push_back(i);
    state.puzz61array.push_back(at < setup.startFrames.size() ? setup.startFrames[at] : 1);
  }
  state.puzz61final_array.assign(setup.goalFrames.begin(), setup.goalFrames.end());
  if (!state.puzz61final_array.empty()) state.puzz61final_array[0] = 0;
}

std::shared_ptr<rt::Clip> RotationPuzzle::child(const std::string& name) const {
  auto p = puzz_.lock();
  return p ? p->childAs<rt::Clip>(name) : nullptr;
}

int RotationPuzzle::buttons() const {
  // The placeholder row is not a button: 6 rows give min(5, 5) = 5. With no rows the result is -1,
  // and the loops from 1 do not run.
  return std::min(kRotationButtons, static_cast<int>(setup_.groups.size()) - 1);
}

void RotationPuzzle::attach(const std::shared_ptr<rt::Clip>& puzz) { attachStart<RotationPuzzle>(puzz); }

void RotationPuzzle::start(rt::Clip& puzz) {
  puzz.halt();
  takeClip(puzz);
  strt61();
}

void RotationPuzzle::strt61() {
  state.count1 = 0;
  state.puzz61arrRotate.clear();
  state.puzz61frame = 0;
  for (int k = 1; k <= buttons(); ++k) {
    auto b = button(k);
    if (!b) continue;
    b->setButtonMode(true);
    b->listen(rt::PointerKind::Tap, handler(this, &RotationPuzzle::rotateFun));
    b->setProp("id", rt::Value(k));
  }
  puzz61getpos();
}

void RotationPuzzle::puzz61getpos() {
  for (std::size_t j = 0; j < state.puzz61mainArray.size(); ++j) {
    auto t = tile(state.puzz61mainArray[j]);
    if (!t) continue;
    t->jump(rt::FrameNo{j < state.puzz61array.size() ? state.puzz61array[j] : 1}, rt::After::Stop);
    // The recorded place serves twice: rotateFun() reads it as the target of the tile before this
    // one, and tweenEndFun2() puts the tile back on it.
    t->setProp("dx", rt::Value(t->x()));
    t->setProp("dy", rt::Value(t->y()));
  }
}

void RotationPuzzle::rotateFun(rt::PointerEvent& e) {
  // Input is locked for the whole of a turn; a press that reaches here
  // meanwhile (by a path that bypasses the lock) starts nothing.
  if (!e.current || !state.puzz61arrRotate.empty()) return;
  const std::vector<int32_t>& group = state.wheel(e.current->propOr("id").toInt32());
  std::vector<std::shared_ptr<rt::Clip>> tiles;
  for (int32_t i : group)
    if (auto t = tile(i)) tiles.push_back(t);
  // A group with a missing tile must not start: fewer slides than group entries would run,
  // tweenEndFun() would never reach its count, and input would stay locked.
  if (tiles.size() != group.size() || tiles.empty()) return;
  state.puzz61arrRotate = group;
  // The last tile is the first to be overwritten in tweenEndFun2(), so its frame is kept here for
  // the front tile.
  state.puzz61frame = tiles.back()->frame().n;
  c_.enablefalse();
  for (std::size_t j = 0; j < tiles.size(); ++j) {
    // The remainder closes the ring: in a group of four, j = 3 gives (3 + 1) % 4 = 0, the first
    // tile.
    const auto& to = tiles[(j + 1) % tiles.size()];
    slideTo(tiles[j], to->propOr("dx").toNumber(), to->propOr("dy").toNumber(), kRotationTurnSeconds,
            [this] { tweenEndFun(); });
  }
}

void RotationPuzzle::tweenEndFun() {
  // With four tiles, the first three calls leave count1 at 1, 2 and 3 and return; the fourth
  // finishes the turn.
  if (++state.count1 < static_cast<int>(state.puzz61arrRotate.size())) return;
  tweenEndFun2();
  state.count1 = 0;
}

void RotationPuzzle::tweenEndFun2() {
  const std::vector<int32_t> group = state.puzz61arrRotate;
  for (int32_t i : group)
    if (auto t = tile(i)) t->setPos(t->propOr("dx").toNumber(), t->propOr("dy").toNumber());
  // Runs from the back so that each tile reads its predecessor's frame before that is replaced.
  // Group 3, 8, 13, 10 showing 4, 3, 1, 2 becomes 4, 4, 3, 1 here, and the kept 2 then goes to
  // tile 3, giving 2, 4, 3, 1.
  for (std::size_t j = group.size(); j-- > 1;)
    if (auto t = tile(group[j]), before = tile(group[j - 1]); t && before)
      t->jump(rt::FrameNo{before->frame().n}, rt::After::Stop);
  if (!group.empty())
    if (auto first = tile(group.front())) first->jump(rt::FrameNo{state.puzz61frame}, rt::After::Stop);
  state.puzz61arrRotate.clear();
  c_.enabletrue();
  checkfun();
}

void RotationPuzzle::checkfun() {
  for (int i = 1; i <= setup_.tiles; ++i) {
    auto t = tile(i);
    const auto at = static_cast<std::size_t>(i);
    // A missing tile or a goal table too short for the tile count means unsolved.
    if (!t || at >= state.puzz61final_array.size() || t->frame().n != state.puzz61final_array[at]) return;
  }
  for (int k = 1; k <= buttons(); ++k)
    if (auto b = button(k)) {
      b->setButtonMode(false);
      b->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &RotationPuzzle::rotateFun));
    }
  solvedByPlay(setup_.exit);
  solve(setup_.exit);
}

void RotationPuzzle::reset() { strt61(); }

}  // namespace qh::puzzles
