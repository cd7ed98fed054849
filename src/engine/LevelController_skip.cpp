// LevelController: the paid skip of the mini-puzzles "zoom61" and "zoom62".
// The shell takes the coins and answers through the callback; a skip paid
// once in a game is free from then on.
#include "engine/LevelController.h"
#include "engine/PlayNodes.h"

namespace qh {

using namespace play;

namespace {

// A callback that reaches the controller only while it lives and its level
// is hosted.
SkipCallback skipAnswer(LevelController& c, rt::LifeToken life, void (LevelController::*solved)(bool)) {
  std::weak_ptr<rt::Node> weak = c.weak_from_this();
  return [weak, life, solved](bool bol) {
    if (!life.alive()) return;
    if (auto self = weak.lock()) (static_cast<LevelController*>(self.get())->*solved)(bol);
  };
}

}  // namespace

void LevelController::skipfun61(rt::PointerEvent& e) {
  if (puzzle[61] >= 1) return;
  if (puzz61Skip)
    puzzle1Solved61(true);
  else
    onbtnpuzz61(e);
}

void LevelController::skipfun62(rt::PointerEvent& e) {
  if (puzzle[62] >= 1) return;
  if (puzz62Skip)
    puzzle1Solved62(true);
  else
    onbtnpuzz62(e);
}

void LevelController::onbtnpuzz61(rt::PointerEvent&) {
  if (LevelHostApi* host = shellHost())
    host->skipPuzzle(skipAnswer(*this, levelLife(), &LevelController::puzzle1Solved61));
}

void LevelController::onbtnpuzz62(rt::PointerEvent&) {
  if (LevelHostApi* host = shellHost())
    host->skipPuzzle(skipAnswer(*this, levelLife(), &LevelController::puzzle1Solved62));
}

void LevelController::puzzle1Solved61(bool bol) { solvedBySkip(bol, 61, {}, SkipReturn::WhileShowing); }
void LevelController::puzzle1Solved62(bool bol) { solvedBySkip(bol, 62, {}, SkipReturn::WhileShowing); }

void LevelController::solvedBySkip(bool bol, int puzzleNo, std::string_view returnLabel, SkipReturn how) {
  if (!bol || (puzzleNo != 61 && puzzleNo != 62)) return;
  const std::string n = std::to_string(puzzleNo);
  enabletrue();
  // The paid flag reaches the file at once (with the record as it stands,
  // which does not hold the solved puzzle yet): a game resumed from that
  // file skips the puzzle again for free.
  bool& paid = puzzleNo == 61 ? puzz61Skip : puzz62Skip;
  if (!paid) {
    paid = true;
    sharedobj.data.set("puzz" + n + "Skip", rt::Value(true));
    saveData();
  }
  disarmSkipButtons();
  storeField("puzzle" + n, rt::Value(1));
  if (gameMc) {
    if (how == SkipReturn::Always)
      returnFromPuzzle(returnLabel, ReturnLock::NoLock);
    else if (gameMc->labelHere() == "zoom" + n)
      returnFromPuzzle(returnLabel, ReturnLock::Lock);
  }
  updateCoins();
}

void LevelController::disarmSkipButtons() {
  for (const char* name : {"skip_btn", "reset_btn"}) {
    rt::NodePtr button = artNode(name);
    showNode(button, false);
    if (rt::Interactive* i = interactive(button)) {
      i->setButtonMode(false);
      i->clearListeners();
    }
  }
}

void LevelController::puzzleSolvedByPlay(int puzzle) {
  if (puzzle != 61 && puzzle != 62) return;
  disarmSkipButtons();
  if (LevelHostApi* host = shellHost()) host->withdrawSkipPuzzle();
}

}  // namespace qh
