// LevelController: the return from a mini-puzzle to the scene it leads to,
// and the hold an arrival's opening puts on input.
#include <utility>

#include "engine/LevelController.h"

namespace qh {

void LevelController::returnFromPuzzle(std::string_view label, ReturnLock lock) {
  if (!gameMc || label.empty() || !gameMc->frameOfLabel(label)) return;
  holdInput_ = false;
  if (lock == ReturnLock::NoLock) {
    gameMc->jump(std::string(label), rt::After::Stop);
    return;
  }
  enablefalse();
  gameMc->jump(std::string(label), rt::After::Stop);
  // The arrival's handler has bound its clips' scripts; they run at the
  // next frame tick in the order they were bound, so a script bound now
  // runs right after them in that tick. Whether some clip then plays says
  // nothing (a decorative loop plays for ever); only an opening that asked
  // for the hold keeps input locked.
  if (!returnWatch_) {
    returnWatch_ = std::make_shared<rt::Clip>();
    returnWatch_->setName("returnWatch");
    returnWatch_->setTakesPointer(false);
    put(returnWatch_);
  }
  returnWatch_->setFrameScript(rt::FrameIdx{0}, scriptFor(&LevelController::endReturn));
}

void LevelController::endReturn() {
  if (!std::exchange(holdInput_, false)) enabletrue();
}

void LevelController::holdInputUntilOpened() {
  holdInput_ = true;
  enablefalse();
}

}  // namespace qh
