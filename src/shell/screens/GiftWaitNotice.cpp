/*
 * Wires the close button to the closeWithClick helper that other screens use too; it keeps no
 * state.
 */
#include "shell/screens/GiftWaitNotice.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void GiftWaitNotice::onConstruct() {
  listenClick(childNamed("close_btn").get(), handlerOf(this, &GiftWaitNotice::waitgiftclosebtnfun));
}

void GiftWaitNotice::waitgiftclosebtnfun(const rt::PointerEvent*) { closeWithClick(*this); }

}  // namespace qh
