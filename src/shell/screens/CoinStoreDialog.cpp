/*
 * Binds the store's buttons as the dialog is built and passes their taps to the shell above it:
 * the free-coins slot requests a rewarded advert, and the gift button starts the gift handling.
 * Without a shell those two do nothing.
 */
#include "shell/screens/CoinStoreDialog.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void CoinStoreDialog::onConstruct() {
  if (GameShell* shell = GameShell::of(this)) shell->storelanguagestatus();
  listenClick(childNamed("close_btn").get(), handlerOf(this, &CoinStoreDialog::storeclosebtnfun));
  listenClick(childNamed("gifttimerbtn").get(), handlerOf(this, &CoinStoreDialog::giftTapped));
  app_storebtnrestatuschck();
}

void CoinStoreDialog::app_storebtnrestatuschck() {
  listenClick(childNamed("s1").get(), handlerOf(this, &CoinStoreDialog::storebuybtnfun));
}

void CoinStoreDialog::storebuybtnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // Taken before the overlay, sound and advert request, and held until this handler returns.
  ShellInputLock lock(*shell);
  shell->app_loadinganimfun();
  shell->app_clickplay_sound();
  shell->app_monitorcheck();
  // Need 0: the reward only adds coins; no coin dialog is turned.
  shell->rewardadviewcallbackfunshow(0);
}

void CoinStoreDialog::storeclosebtnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  // Closing must work even without a shell, so the dialog hides with no lock or click sound.
  if (!shell) {
    setShown(false);
    return;
  }
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  setShown(false);
}

void CoinStoreDialog::giftTapped(const rt::PointerEvent* e) {
  if (GameShell* shell = GameShell::of(this)) shell->giftboxanimfun(e);
}

}  // namespace qh
