/*
 * Sends both buttons to one close handler, wired once on construction. Captions are localised in
 * showNotice and not on construction, so code that shows the node directly leaves them as they
 * were.
 */
#include "shell/screens/NoInternetNotice.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void NoInternetNotice::onConstruct() {
  listenClick(childNamed("close_btn").get(), handlerOf(this, &NoInternetNotice::intermccheck_closebtnfun));
  listenClick(childNamed("btn1").get(), handlerOf(this, &NoInternetNotice::intermccheck_closebtnfun));
}

void NoInternetNotice::showNotice() {
  setShown(true);
  if (GameShell* shell = GameShell::of(this))
    for (const char* caption : {"txt", "txt1", "btn1"}) shell->localise(childNamed(caption).get());
}

void NoInternetNotice::intermccheck_closebtnfun(const rt::PointerEvent*) { closeWithClick(*this); }

}  // namespace qh
