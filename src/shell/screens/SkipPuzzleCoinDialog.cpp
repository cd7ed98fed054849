#include "shell/screens/SkipPuzzleCoinDialog.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void SkipPuzzleCoinDialog::onConstruct() {
  for (int f = 0; f < frameCount(); ++f) setFrameScript(rt::FrameIdx{f}, [this] { wire(); });
}

void SkipPuzzleCoinDialog::wire() {
  halt();
  listenClick(childNamed("close_btn").get(), handlerOf(this, &SkipPuzzleCoinDialog::unlock_skippuzzleclosebtnfun));
  if (frame().n == kConfirm) {
    listenClick(childNamed("btn2").get(), handlerOf(this, &SkipPuzzleCoinDialog::unlock_skippuzzleclosebtnfun));
    listenClick(childNamed("btn1").get(), handlerOf(this, &SkipPuzzleCoinDialog::level_skippuzzleconfirm_btnfun));
  } else {
    listenClick(childNamed("earncoin_btn").get(), handlerOf(this, &SkipPuzzleCoinDialog::app_level_storebtn_fun3));
    listenClick(childNamed("watchad_btn").get(), handlerOf(this, &SkipPuzzleCoinDialog::app_level_watchadbtn_fun3));
  }
}

void SkipPuzzleCoinDialog::showFrame(int frame) {
  setShown(true);
  jump(rt::FrameNo{frame}, rt::After::Stop);
  wire();
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  if (frame == kConfirm) {
    for (const char* caption : {"txt", "btn1", "btn2"}) shell->localise(childNamed(caption).get());
  } else {
    for (const char* caption : {"txt", "earncoin_btn", "watchad_btn"}) shell->localise(childNamed(caption).get());
  }
}

void SkipPuzzleCoinDialog::unlock_skippuzzleclosebtnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  setShown(false);
}

void SkipPuzzleCoinDialog::level_skippuzzleconfirm_btnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  setShown(false);
  shell->appgame_skippuzzleconfirmhint_btnfun();
}

void SkipPuzzleCoinDialog::app_level_storebtn_fun3(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  setShown(false);
  shell->app_storebtn_fun(nullptr);
}

void SkipPuzzleCoinDialog::app_level_watchadbtn_fun3(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_loadinganimfun();
  shell->app_clickplay_sound();
  shell->app_monitorcheck();
  shell->rewardadviewcallbackfunshow(settings::coin_puzzleSkipneed);
}

}  // namespace qh
