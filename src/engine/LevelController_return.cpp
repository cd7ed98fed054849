// LevelController: the skip disarmed by play and the return from a
// mini-puzzle to the scene it leads to.
#include <cmath>

#include "engine/LevelController.h"
#include "engine/PlayNodes.h"
#include "runtime/core/Runtime.h"

namespace qh {

using namespace play;

void LevelController::puzzleSolvedByPlay(int puzzle) {
  if (puzzle != 61 && puzzle != 62) return;
  for (const char* name : {"skip_btn", "reset_btn"}) {
    rt::NodePtr button = artNode(name);
    showNode(button, false);
    if (rt::Interactive* i = interactive(button)) {
      i->setButtonMode(false);
      i->clearListeners();
    }
  }
  if (LevelHostApi* host = shellHost()) host->withdrawSkipPuzzle();
}

void LevelController::holdInputUntilOpened() { holdInput_ = true; }

void LevelController::returnFromPuzzle(std::string_view label, ReturnLock lock) {
  if (!gameMc || label.empty()) return;
  holdInput_ = false;
  if (lock == ReturnLock::Lock) enablefalse();
  gameMc->jump(std::string(label), rt::After::Stop);
  if (lock == ReturnLock::NoLock) return;
  // The arrival's clip scripts run at the next frame tick; the unlock comes
  // just after it.
  const int afterTick = static_cast<int>(std::ceil(rt::Runtime::get().framePeriodMs())) + 1;
  std::weak_ptr<rt::Node> weak = weak_from_this();
  rt::Scheduler::after(
      afterTick,
      [weak] {
        auto self = std::static_pointer_cast<LevelController>(weak.lock());
        if (self && !self->holdInput_) self->enabletrue();
      },
      levelLife());
}

}  // namespace qh
