/*
 * Pairs the shared coinform behaviour with the confirm step for unlocking a level. The dialog does
 * no coin arithmetic: confirming hands over to the shell, and the video path passes on
 * settings::coin_levelneed.
 */
#include "shell/screens/UnlockLevelCoinDialog.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"
#include "shell/screens/CoinDialogForm.h"

namespace qh {

void UnlockLevelCoinDialog::onConstruct() {
  // Each frame has its own script, so the buttons are wired on whichever frame the dialog lands.
  for (int f = 0; f < frameCount(); ++f) setFrameScript(rt::FrameIdx{f}, [this] { coinform::wire(*this, buttons()); });
}

coinform::Buttons UnlockLevelCoinDialog::buttons() {
  // Positions decide the roles here; swapping two entries would swap what their buttons do.
  return {handlerOf(this, &UnlockLevelCoinDialog::level_unlock_closebtnfun),
          handlerOf(this, &UnlockLevelCoinDialog::level_confirm_btnfun),
          handlerOf(this, &UnlockLevelCoinDialog::app_level_storebtn_fun1),
          handlerOf(this, &UnlockLevelCoinDialog::app_level_watchadbtn_fun1)};
}

void UnlockLevelCoinDialog::showFrame(int frame) { coinform::show(*this, frame, buttons()); }

void UnlockLevelCoinDialog::level_unlock_closebtnfun(const rt::PointerEvent*) { coinform::close(*this); }

void UnlockLevelCoinDialog::level_confirm_btnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // Declared before the click and released on return, so input is locked through the sound, the
  // hiding and the unlock routine.
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  setShown(false);
  shell->app_levelunllockconfirmbtnfun();
}

void UnlockLevelCoinDialog::app_level_storebtn_fun1(const rt::PointerEvent*) { coinform::toStore(*this); }

void UnlockLevelCoinDialog::app_level_watchadbtn_fun1(const rt::PointerEvent*) {
  coinform::watchVideo(*this, settings::coin_levelneed);
}

}  // namespace qh
