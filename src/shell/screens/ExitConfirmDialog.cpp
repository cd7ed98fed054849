/*
 * Asks one question per frame and lets a single yes handler choose the action from the frame on
 * show when it is tapped. The no and close buttons share the other handler. Wiring is done by a
 * script on each frame and again by showFrame.
 */
#include "shell/screens/ExitConfirmDialog.h"

#include "runtime/system/AppEvents.h"
#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void ExitConfirmDialog::onConstruct() {
  // FrameIdx counts from 0 and FrameNo from 1, so index 0 here is the frame that showFrame(1)
  // jumps to.
  for (int f = 0; f < frameCount(); ++f) setFrameScript(rt::FrameIdx{f}, [this] { wire(); });
}

void ExitConfirmDialog::wire() {
  halt();
  auto close = handlerOf(this, &ExitConfirmDialog::appgameexitmc_closebtnfun);
  listenClick(childNamed("close_btn").get(), close);
  listenClick(childNamed("btn2").get(), close);
  listenClick(childNamed("btn1").get(), handlerOf(this, &ExitConfirmDialog::appgameexit_confirm_btnfun));
}

void ExitConfirmDialog::showFrame(int frame) {
  setShown(true);
  jump(rt::FrameNo{frame}, rt::After::Stop);
  wire();
  if (GameShell* shell = GameShell::of(this))
    for (const char* caption : {"txt", "btn1", "btn2"}) shell->localise(childNamed(caption).get());
}

void ExitConfirmDialog::appgameexitmc_closebtnfun(const rt::PointerEvent*) { closeWithClick(*this); }

void ExitConfirmDialog::appgameexit_confirm_btnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  shell->enablefalse();
  shell->enabletrue();
  setShown(false);
  // Any frame other than kQuitApp falls through to leaving the level.
  if (frame().n == kQuitApp) {
    rt::AppEvents::quit();
    return;
  }
  // A level in play is stopped first, as its own Home button does; on its
  // title or completion screen nothing of it runs.
  rt::Clip* timeline = shell->hostedLevelTimeline();
  // Without a timeline, or with a falsy `sount`, the leave routine is skipped and only
  // backhomefunction runs.
  if (timeline && timeline->propOr("sount").truthy()) shell->runHostedLeaveRoutine();
  shell->backhomefunction();
}

}  // namespace qh
