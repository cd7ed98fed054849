/*
 * Forwards the tap with its event to the shell, and does nothing when no shell is found.
 */
#include "shell/screens/PausePopup.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void PausePopup::onConstruct() {
  listenClick(childNamed("continu").get(), handlerOf(this, &PausePopup::continueClicked));
}

void PausePopup::continueClicked(const rt::PointerEvent* e) {
  if (GameShell* shell = GameShell::of(this)) shell->LevelGamemcpausebtnfun(e);
}

}  // namespace qh
