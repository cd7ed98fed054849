#include "shell/screens/ComingSoonNotice.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void ComingSoonNotice::onConstruct() {
  listenClick(childNamed("close_btn").get(), handlerOf(this, &ComingSoonNotice::comingsoonmcvis_closebtnfun));
}

void ComingSoonNotice::comingsoonmcvis_closebtnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) {
    setShown(false);
    return;
  }
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  setShown(false);
}

}  // namespace qh
