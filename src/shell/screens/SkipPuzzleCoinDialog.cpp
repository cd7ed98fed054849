/*
 * Supplies the handlers for a coin dialog whose wiring, display, closing, store and video steps
 * are done by the coinform helpers. Its own part is the confirm action and the coin amount passed
 * on for the video.
 */
#include "shell/screens/SkipPuzzleCoinDialog.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"
#include "shell/screens/CoinDialogForm.h"

namespace qh {

void SkipPuzzleCoinDialog::onConstruct() {
  // The handler set is built anew each time a frame script runs, and again in showFrame.
  for (int f = 0; f < frameCount(); ++f) setFrameScript(rt::FrameIdx{f}, [this] { coinform::wire(*this, buttons()); });
}

coinform::Buttons SkipPuzzleCoinDialog::buttons() {
  // The set is filled by position, so the order must stay close, confirm, store, video.
  return {handlerOf(this, &SkipPuzzleCoinDialog::unlock_skippuzzleclosebtnfun),
          handlerOf(this, &SkipPuzzleCoinDialog::level_skippuzzleconfirm_btnfun),
          handlerOf(this, &SkipPuzzleCoinDialog::app_level_storebtn_fun3),
          handlerOf(this, &SkipPuzzleCoinDialog::app_level_watchadbtn_fun3)};
}

void SkipPuzzleCoinDialog::showFrame(int frame) { coinform::show(*this, frame, buttons()); }

void SkipPuzzleCoinDialog::unlock_skippuzzleclosebtnfun(const rt::PointerEvent*) { coinform::close(*this); }

void SkipPuzzleCoinDialog::level_skippuzzleconfirm_btnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  // Hidden before the shell's confirm routine starts; the input lock holds until that routine has
  // returned.
  setShown(false);
  shell->appgame_skippuzzleconfirmhint_btnfun();
}

void SkipPuzzleCoinDialog::app_level_storebtn_fun3(const rt::PointerEvent*) { coinform::toStore(*this); }

void SkipPuzzleCoinDialog::app_level_watchadbtn_fun3(const rt::PointerEvent*) {
  coinform::watchVideo(*this, settings::coin_puzzleSkipneed);
}

}  // namespace qh
