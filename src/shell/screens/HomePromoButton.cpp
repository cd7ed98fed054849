/*
 * Advances the promotion from a script on the first frame, so the shell's counter steps whenever
 * that script runs.
 */
#include "shell/screens/HomePromoButton.h"

#include "shell/GameShell.h"

namespace qh {

void HomePromoButton::onConstruct() { setFrameScript(rt::FrameIdx{0}, [this] { showNextPromotion(); }); }

void HomePromoButton::showNextPromotion() {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // The counter steps even if the child is absent.
  int frame = shell->stepHomePromoCounter();
  if (auto admc = childAs<rt::Clip>("android_admc")) admc->jump(rt::FrameNo{frame}, rt::After::Stop);
}

}  // namespace qh
