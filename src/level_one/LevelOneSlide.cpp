// The slide puzzle of level 1 and its copy.
#include "level_one/LevelOneSlide.h"

#include "level_one/Wiring.h"
#include "runtime/core/Motion.h"

namespace qh::levelone {

namespace {

using puzzles::kBlank;
using puzzles::kSlide;
using puzzles::kTiles;

}  // namespace

// A clip with fewer than two frames gets no scripts, since enter() and opened() would both fall on
// the same frame.
void SlidePuzzle::onConstruct() {
  const rt::SymbolDesc* sym = symbol();
  if (!sym || frameCount() < 2) return;
  copy_ = sym->linkage == kSlide.copyLinkage;
  setFrameScript(rt::FrameIdx{0}, [this] { enter(); });
  setFrameScript(lastIdx(), [this] { opened(); });
}

std::shared_ptr<rt::Clip> SlidePuzzle::tile(int k) const {
  auto box = childAs<rt::Clip>("m1zm75");
  return box ? box->childAs<rt::Clip>("q" + std::to_string(k)) : nullptr;
}

// The skip is shown and wired before the progress flag is tested, so it is armed on a solved
// puzzle too; skipok_btfun1 then finds the flag set and does nothing.
void SlidePuzzle::enter() {
  if (!copy_) {
    if (auto skip = childAs<rt::Clip>("skip")) {
      LevelOneDocument* doc = level();
      if (doc && doc->theParent) skip->jump(doc->theParent->shellValues().langvar, rt::After::Stop);
      skip->setShown(true);
      wiring::onClick(skip.get(), this, &SlidePuzzle::puzzle_Func);
    }
  }
  halt();
  glow = rt::GlowSpec{};
  correctCountz75 = 0;
  if (holds(puzzles::solved(kSlide.progress))) {
    jump(rt::FrameNo{frameCount()}, rt::After::Stop);
    return;
  }
  startm1zm75();
}

void SlidePuzzle::startm1zm75() {
  if (auto box = childAs<rt::Clip>("m1zm75")) box->jump(rt::FrameNo{1}, rt::After::Stop);
  glow.rgb = 0xFFFF00;
  glow.alpha = 1;
  glow.blurX = 20;
  glow.blurY = 20;
  for (int k = 1; k <= kTiles; ++k) fun1z75(k);
}

void SlidePuzzle::fun1z75(int k) {
  auto t = tile(k);
  if (!t) return;
  t->setButtonMode(true);
  t->jump(rt::FrameNo{puzzles::kStartFrames[static_cast<std::size_t>(k)]}, rt::After::Stop);
  // Taken before this entry's first move, because tweenEndFun75 puts both tiles of a move back on
  // these points.
  home_[static_cast<std::size_t>(k)] = {t->x(), t->y()};
  t->listen(rt::PointerKind::Tap, rt::bindHandler(this, &SlidePuzzle::funz75));
}

void SlidePuzzle::removeFilterz75(int k) {
  if (auto t = tile(k)) t->setEffects({});
}

void SlidePuzzle::funz75(rt::PointerEvent& e) {
  int k = 0;
  for (int n = 1; n <= kTiles && k == 0; ++n)
    if (tile(n).get() == e.current) k = n;
  // k stays 0 when the event's node is no tile. A tap on the blank ends here too, as only a
  // neighbour can move into it.
  auto tapped = tile(k);
  if (!tapped || tapped->frame().n == kBlank) return;
  std::shared_ptr<rt::Clip> blank;
  for (int n : puzzles::kNeighbours[static_cast<std::size_t>(k)]) {
    auto t = n != 0 ? tile(n) : nullptr;
    if (t && t->frame().n == kBlank) {
      blank = t;
      tempz75 = n;
      tapped->setEffects({glow});
    }
  }
  if (!blank) {
    for (int n = 1; n <= kTiles; ++n) removeFilterz75(n);
    return;
  }
  // Kept for tweenEndFun75. If tile 5 shows frame 3 and its neighbour 6 is the blank, clip1z75 is
  // 5, tempz75 is 6 and frm2 is 3; after the move tile 6 shows frame 3 and tile 5 the blank.
  clip1z75 = k;
  frm1 = kBlank;
  frm2 = tapped->frame().n;
  // Until the move ends no tap reaches the puzzle, the skip's neither.
  setInputLocked(true);
  auto self = std::static_pointer_cast<SlidePuzzle>(shared_from_this());
  auto ended = [self] { self->tweenEndFun75(); };
  rt::MotionGoal toTapped, toBlank;
  // Both goals are read before either tween starts, so each tile heads for the other's resting
  // place and not for a point already moving.
  toTapped.x = tapped->x();
  toTapped.y = tapped->y();
  toBlank.x = blank->x();
  toBlank.y = blank->y();
  // Both with the tweens' default ease.
  const rt::LifeToken life = levelLife();
  rt::Motion::to(blank, kSlide.moveSeconds, toTapped, rt::Ease::QuadOut, ended, life);
  rt::Motion::to(tapped, kSlide.moveSeconds, toBlank, rt::Ease::QuadOut, ended, life);
}

void SlidePuzzle::tweenEndFun75() {
  // The first tween to end is only counted; the second finishes the move.
  if (++correctCountz75 < 2) return;
  correctCountz75 = 0;
  auto blank = tile(tempz75), tapped = tile(clip1z75);
  if (blank && tapped) {
    // Sending the tiles home while they exchange frames leaves the picture as the tweens ended it,
    // but keeps q<k> standing at place k. The neighbour and solved tables are indexed by k and
    // rely on that.
    const rt::Point& b = home_[static_cast<std::size_t>(tempz75)];
    const rt::Point& t = home_[static_cast<std::size_t>(clip1z75)];
    blank->setPos(b.x, b.y);
    tapped->setPos(t.x, t.y);
    blank->jump(rt::FrameNo{frm2}, rt::After::Stop);
    tapped->jump(rt::FrameNo{frm1}, rt::After::Stop);
  }
  removeFilterz75(tempz75);
  removeFilterz75(clip1z75);
  clip1z75 = tempz75 = 0;
  setInputLocked(false);
  later(kSlide.checkMs, &SlidePuzzle::checkFunz75);
}

void SlidePuzzle::checkFunz75() {
  for (int k = 1; k <= kTiles; ++k) {
    // A missing tile counts as unsolved, so the loop below can use each tile without a null test.
    auto t = tile(k);
    if (!t || t->frame().n != puzzles::kSolvedFrames[static_cast<std::size_t>(k)]) return;
  }
  for (int k = 1; k <= kTiles; ++k) {
    auto t = tile(k);
    t->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &SlidePuzzle::funz75));
    t->setButtonMode(false);
  }
  setFlag(puzzles::solved(kSlide.progress));
  later(kSlide.revealMs, &SlidePuzzle::reveal);
}

void SlidePuzzle::reveal() { jump(rt::FrameNo{2}, rt::After::Play); }

// --- the skip -------------------------------------------------------------------------------

void SlidePuzzle::puzzle_Func() { skipfun61(); }

// The level's skip costs nothing: it applies at once.
void SlidePuzzle::skipfun61() { skipok_btfun1(); }

// A puzzle already solved (its reveal under way) has nothing left to skip.
void SlidePuzzle::skipok_btfun1() {
  if (holds(puzzles::solved(kSlide.progress))) return;
  lockLevel();
  setFlag(puzzles::solved(kSlide.progress));
  jump(rt::FrameNo{2}, rt::After::Play);
}

// Reached by the reveal playing out and by enter() jumping here on a solved puzzle. Only the skip
// has locked the level's input by then, yet the unlock runs on each path.
void SlidePuzzle::opened() {
  halt();
  unlockLevel();
  hideTaken(kSlide.reward);
}

}  // namespace qh::levelone
