#include "shell/screens/UnlockLevelCoinDialog.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void UnlockLevelCoinDialog::onConstruct() {
  for (int f = 0; f < frameCount(); ++f) setFrameScript(rt::FrameIdx{f}, [this] { wire(); });
}

void UnlockLevelCoinDialog::wire() {
  halt();
  listenClick(childNamed("close_btn").get(), handlerOf(this, &UnlockLevelCoinDialog::level_unlock_closebtnfun));
  if (frame().n == kConfirm) {
    listenClick(childNamed("btn2").get(), handlerOf(this, &UnlockLevelCoinDialog::level_unlock_closebtnfun));
    listenClick(childNamed("btn1").get(), handlerOf(this, &UnlockLevelCoinDialog::level_confirm_btnfun));
  } else {
    listenClick(childNamed("earncoin_btn").get(), handlerOf(this, &UnlockLevelCoinDialog::app_level_storebtn_fun1));
    listenClick(childNamed("watchad_btn").get(), handlerOf(this, &UnlockLevelCoinDialog::app_level_watchadbtn_fun1));
  }
}

void UnlockLevelCoinDialog::showFrame(int frame) {
  setShown(true);
  jump(rt::FrameNo{frame}, rt::After::Stop);
  wire();
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  const char* const confirm[] = {"txt", "btn1", "btn2"};
  const char* const notEnough[] = {"txt", "earncoin_btn", "watchad_btn"};
  for (const char* caption : frame == kConfirm ? confirm : notEnough) shell->localise(childNamed(caption).get());
}

void UnlockLevelCoinDialog::level_unlock_closebtnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  setShown(false);
}

void UnlockLevelCoinDialog::level_confirm_btnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  setShown(false);
  shell->app_levelunllockconfirmbtnfun();
}

void UnlockLevelCoinDialog::app_level_storebtn_fun1(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // The store takes the input lock and plays the click itself.
  setShown(false);
  shell->app_storebtn_fun(nullptr);
}

void UnlockLevelCoinDialog::app_level_watchadbtn_fun1(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_loadinganimfun();
  shell->app_clickplay_sound();
  shell->app_monitorcheck();
  shell->rewardadviewcallbackfunshow(settings::coin_levelneed);
}

}  // namespace qh
