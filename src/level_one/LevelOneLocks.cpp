// The dial locks of level 1 and the drawer lock's copy.
#include "level_one/LevelOneLocks.h"

#include "level_one/Wiring.h"

namespace qh::levelone {

// Finds the row by linkage; the copy is given the drawer lock's row, so copy_ alone tells the two
// apart. A clip with no row or fewer than two frames gets no frame scripts.
void DialLock::onConstruct() {
  const rt::SymbolDesc* sym = symbol();
  row_ = sym ? puzzles::dialLockLinked(sym->linkage) : nullptr;
  if (!row_ || frameCount() < 2) return;
  copy_ = sym->linkage == puzzles::kDrawerCopy.linkage;
  setFrameScript(lastIdx(), [this] { opened(); });
  if (copy_) {
    setFrameScript(rt::FrameIdx{0}, [this] { copyRest(); });
    return;
  }
  if (row_->drawer != 0) setFrameScript(rt::FrameIdx{0}, [this] { drawer(); });
  // Frame numbers count from 1 and script indexes from 0: the drawer lock's dialFrame 2 gives
  // index 1, leaving index 0 to drawer(), while the other locks arm on index 0.
  setFrameScript(rt::FrameIdx{row_->dialFrame - 1}, [this] { arm(); });
}

std::shared_ptr<rt::Clip> DialLock::dial(int k) const { return childAs<rt::Clip>("s" + std::to_string(k)); }

void DialLock::arm() {
  halt();
  unlockLevel();
  if (holds(puzzles::solved(row_->progress))) {
    jump(rt::FrameNo{frameCount()}, rt::After::Stop);
    return;
  }
  for (int k = 1; k <= row_->dials; ++k) {
    auto d = dial(k);
    if (!d) continue;
    d->setButtonMode(true);
    d->jump(rt::FrameNo{1}, rt::After::Stop);
    d->listen(rt::PointerKind::Tap, rt::bindHandler(this, &DialLock::clickFun));
  }
}

void DialLock::clickFun(rt::PointerEvent& e) {
  rt::Clip* d = e.current ? e.current->asClip() : nullptr;
  if (!d) return;
  playsound("but2");
  // On its last frame the step only stops the dial there.
  d->stepForward();
  checkFun();
}

// Dial k is compared with answers[k], entry 0 being unused, so lock2 needs its dials on frames 4,
// 2, 5 and 3. A missing dial ends the check here, which is why the loop below uses each dial
// without testing it.
void DialLock::checkFun() {
  for (int k = 1; k <= row_->dials; ++k) {
    auto d = dial(k);
    if (!d || d->frame().n != row_->answers[static_cast<std::size_t>(k)]) return;
  }
  if (!holds(row_->prerequisite)) return;
  lockLevel();
  for (int k = 1; k <= row_->dials; ++k) {
    auto d = dial(k);
    d->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &DialLock::clickFun));
    d->setButtonMode(false);
  }
  // Set before the delay, so a lock left while it waits is found solved by arm() at the next
  // entry.
  setFlag(puzzles::solved(row_->progress));
  later(row_->delayMs, &DialLock::open);
}

// The drawer lock stands on its dial frame by then: playing on from there
// does not arm the dials again.
void DialLock::open() { jump(rt::FrameNo{2}, rt::After::Play); }

void DialLock::opened() {
  halt();
  unlockLevel();
  // Only the zoom17 row has reward 0; the copy shares the drawer lock's row and so hides the same
  // object5 once taken.
  if (row_->reward != 0) {
    hideTaken(row_->reward);
  } else if (LevelOneDocument* doc = level()) {
    doc->removel1();
  }
}

// --- the drawer -------------------------------------------------------------------------

void DialLock::drawer() {
  halt();
  unlockLevel();
  if (holds({Data::Family::open, row_->drawer})) {
    jump(rt::FrameNo{row_->dialFrame}, rt::After::Stop);
    return;
  }
  wiring::onClick(childNamed("mc").get(), this, &DialLock::zm11movfun);
}

void DialLock::zm11movfun() {
  const scenes::Flag open{Data::Family::open, row_->drawer};
  if (holds(open)) return;
  playsound("draw");
  setFlag(open);
  wiring::offClick(childNamed("mc").get(), this, &DialLock::zm11movfun);
  // The dial frame's script stops the lock there.
  run();
}

void DialLock::copyRest() {
  halt();
  unlockLevel();
  if (holds(puzzles::solved(row_->progress))) jump(rt::FrameNo{frameCount()}, rt::After::Stop);
}

}  // namespace qh::levelone
