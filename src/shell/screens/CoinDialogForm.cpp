/*
 * Shows a two-frame coin dialog and binds the buttons of whichever frame is up, using handlers
 * supplied by the dialog that owns them. Store and video requests are passed on to the shell found
 * above the dialog, and do nothing without one.
 */
#include "shell/screens/CoinDialogForm.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh::coinform {

void wire(rt::Clip& dialog, const Buttons& b) {
  dialog.halt();
  listenClick(dialog.childNamed("close_btn").get(), b.close);
  if (dialog.frame().n == kConfirm) {
    listenClick(dialog.childNamed("btn2").get(), b.close);
    listenClick(dialog.childNamed("btn1").get(), b.confirm);
  } else {
    listenClick(dialog.childNamed("earncoin_btn").get(), b.store);
    listenClick(dialog.childNamed("watchad_btn").get(), b.watch);
  }
}

void show(rt::Clip& dialog, int frame, const Buttons& b) {
  dialog.setShown(true);
  // The jump comes before wiring, because wire reads the current frame to choose which buttons to
  // bind.
  dialog.jump(rt::FrameNo{frame}, rt::After::Stop);
  wire(dialog, b);
  GameShell* shell = GameShell::of(&dialog);
  // Without a shell the dialog is still shown and wired; only its captions are left as they are.
  if (!shell) return;
  const char* const confirm[] = {"txt", "btn1", "btn2"};
  const char* const notEnough[] = {"txt", "earncoin_btn", "watchad_btn"};
  for (const char* caption : frame == kConfirm ? confirm : notEnough) shell->localise(dialog.childNamed(caption).get());
}

void close(rt::Clip& dialog) { closeWithClick(dialog); }

void toStore(rt::Clip& dialog) {
  GameShell* shell = GameShell::of(&dialog);
  if (!shell) return;
  dialog.setShown(false);
  shell->app_storebtn_fun(nullptr);
}

void watchVideo(rt::Clip& dialog, int need) {
  GameShell* shell = GameShell::of(&dialog);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_loadinganimfun();
  shell->app_clickplay_sound();
  shell->app_monitorcheck();
  shell->rewardadviewcallbackfunshow(need);
}

}  // namespace qh::coinform
