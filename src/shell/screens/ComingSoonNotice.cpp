/*
 * Binds the notice's close button as it is built; the shared dialog close does the hiding.
 */
#include "shell/screens/ComingSoonNotice.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void ComingSoonNotice::onConstruct() {
  listenClick(childNamed("close_btn").get(), handlerOf(this, &ComingSoonNotice::comingsoonmcvis_closebtnfun));
}

void ComingSoonNotice::comingsoonmcvis_closebtnfun(const rt::PointerEvent*) { closeWithClick(*this); }

}  // namespace qh
