#pragma once
// Small helpers of the play screens for the art nodes they drive (private
// to the engine). Every helper accepts a missing node and then does
// nothing, so art that lacks a child leaves the rest of a screen working.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

namespace qh::play {

inline rt::Interactive* interactive(const rt::NodePtr& n) { return dynamic_cast<rt::Interactive*>(n.get()); }
inline rt::Clip* clip(const rt::NodePtr& n) { return n ? n->asClip() : nullptr; }

// The child of that name of a group node; null otherwise.
inline rt::NodePtr childOf(const rt::NodePtr& n, std::string_view name) {
  rt::Group* g = n ? n->asGroup() : nullptr;
  return g ? g->childNamed(name) : nullptr;
}

// Binds owner's member to an event of the node, as a button (hand cursor).
// Binding the same member again has no effect.
template <class T>
void listenOn(const rt::NodePtr& n, rt::PointerKind kind, T* owner, void (T::*m)(rt::PointerEvent&)) {
  if (rt::Interactive* i = interactive(n)) {
    i->setButtonMode(true);
    i->listen(kind, rt::bindHandler(owner, m));
  }
}

template <class T>
void unlistenFrom(const rt::NodePtr& n, rt::PointerKind kind, const T* owner, void (T::*m)(rt::PointerEvent&)) {
  if (rt::Interactive* i = interactive(n)) i->unlisten(kind, rt::HandlerKey::member(owner, m));
}

// Stops a clip on a frame or label; unknown labels leave it where it is.
inline void stopAt(const rt::NodePtr& n, const rt::FrameRef& where) {
  if (rt::Clip* c = clip(n)) c->jump(where, rt::After::Stop);
}

inline void showNode(const rt::NodePtr& n, bool shown) {
  if (n) n->setShown(shown);
}

// A text field that shows a number or a time: it takes no input.
inline void showText(const rt::NodePtr& n, std::string text) {
  if (auto* t = dynamic_cast<rt::TextBox*>(n.get())) {
    t->setTakesPointer(false);
    t->setText(std::move(text));
  }
}

}  // namespace qh::play
