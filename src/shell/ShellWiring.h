#pragma once
// How the shell's code binds its handlers to art: one click (tap) or press
// listener per (node, handler), keyed by the owner and the member function,
// so that binding again on a later screen entry adds nothing.

#include "runtime/display/Group.h"
#include "runtime/display/PointerEvent.h"

namespace qh {

template <class T>
rt::Handler handlerOf(T* owner, void (T::*m)(const rt::PointerEvent*)) {
  return {rt::HandlerKey::member(owner, m),
          rt::detail::ownerCall(owner, [m](T* o, rt::PointerEvent& e) { (o->*m)(&e); })};
}

// Listens for clicks (taps) on node with handler; a node that is not
// interactive, or none, is skipped. Makes the node look like a button.
void listenClick(rt::Node* node, rt::Handler handler);
void listenPress(rt::Node* node, rt::Handler handler);
void unlistenClick(rt::Node* node, const rt::HandlerKey& key);

// The close button of a shell dialog: under the input lock, the click
// sound, then the dialog hides (it hides also when it has no shell above it).
void closeWithClick(rt::Node& dialog);

}  // namespace qh
