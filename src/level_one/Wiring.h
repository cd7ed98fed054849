#pragma once
// How level 1's code binds its handlers to art: one press or click (tap)
// listener per (node, member function), so that binding again on a later
// entry of a frame adds nothing, and a node that is missing or not
// interactive is skipped. A bound node gets the hand cursor.

#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"

namespace qh::levelone::wiring {

template <class T>
void onPress(rt::Node* node, T* owner, void (T::*m)()) {
  if (auto* i = dynamic_cast<rt::Interactive*>(node)) {
    i->setButtonMode(true);
    i->listen(rt::PointerKind::Press, rt::bindHandler(owner, m));
  }
}

template <class T>
void onClick(rt::Node* node, T* owner, void (T::*m)()) {
  if (auto* i = dynamic_cast<rt::Interactive*>(node)) {
    i->setButtonMode(true);
    i->listen(rt::PointerKind::Tap, rt::bindHandler(owner, m));
  }
}

template <class T>
void offClick(rt::Node* node, T* owner, void (T::*m)()) {
  if (auto* i = dynamic_cast<rt::Interactive*>(node)) {
    i->setButtonMode(false);
    i->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(owner, m));
  }
}

inline void setText(rt::Node* node, const std::string& text) {
  if (auto* t = dynamic_cast<rt::TextBox*>(node)) t->setText(text);
}

// Sends a clip to a frame and stops it there; anything else is skipped.
inline void showFrame(rt::Node* node, const rt::FrameRef& frame) {
  if (auto* c = node ? node->asClip() : nullptr) c->jump(frame, rt::After::Stop);
}

inline void setShown(rt::Node* node, bool shown) {
  if (node) node->setShown(shown);
}

}  // namespace qh::levelone::wiring
