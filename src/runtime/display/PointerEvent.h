#pragma once
// Pointer events and listener identity.
//
// A listener is (event kind, owner node, handler key). The key is either an
// owner object plus a member-function pointer (bindHandler) or a text given
// by the caller (HandlerKey::named) for lambdas and free functions.
// Registering a listener whose key is already there for that event has no
// effect, so code that binds its buttons again on every entry of a screen
// still gets one call per event. Removing a key that is not there does
// nothing.
//
// bindHandler holds the owner weakly when the owner is a display node: a
// listener left behind on the stage by a dropped node then does nothing
// instead of calling into freed memory.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace rt {

class Interactive;
class Node;

enum class PointerKind { Press, Release, Tap, Move };

struct PointerEvent {
  PointerKind kind = PointerKind::Press;
  // The node the event was resolved to (the stage when nothing took it).
  Interactive* target = nullptr;
  // The node whose listeners run now (the target, then each ancestor).
  Interactive* current = nullptr;
  // The pointer position in stage (design) coordinates.
  double stageX = 0, stageY = 0;
};

class HandlerKey {
public:
  HandlerKey() = default;
  // An explicit key; the owner (optional) keeps two objects' keys apart.
  static HandlerKey named(std::string text, const void* owner = nullptr) {
    HandlerKey k;
    k.owner_ = owner;
    k.text_ = std::move(text);
    return k;
  }
  template <class T, class M>
  static HandlerKey member(const T* owner, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 16>), "member pointer too large");
    HandlerKey k;
    k.owner_ = static_cast<const void*>(owner);
    std::memcpy(k.method_.data(), &method, sizeof(M));
    k.hasMethod_ = true;
    return k;
  }
  friend bool operator==(const HandlerKey&, const HandlerKey&) = default;

private:
  const void* owner_ = nullptr;
  std::array<unsigned char, 16> method_{};
  bool hasMethod_ = false;
  std::string text_;
};

using PointerFn = std::function<void(PointerEvent&)>;

struct Handler {
  HandlerKey key;
  PointerFn fn;
};

namespace detail {
// Calls through a weak reference for display nodes, a plain pointer otherwise.
template <class T, class Call>
PointerFn ownerCall(T* owner, Call call) {
  if constexpr (std::is_base_of_v<Node, T>) {
    std::weak_ptr<Node> weak = owner->weak_from_this();
    if (!weak.expired()) {
      return [weak, call](PointerEvent& e) {
        if (auto strong = weak.lock()) call(static_cast<T*>(strong.get()), e);
      };
    }
  }
  return [owner, call](PointerEvent& e) { call(owner, e); };
}
}  // namespace detail

template <class T>
Handler bindHandler(T* owner, void (T::*m)(PointerEvent&)) {
  return {HandlerKey::member(owner, m), detail::ownerCall(owner, [m](T* o, PointerEvent& e) { (o->*m)(e); })};
}
template <class T>
Handler bindHandler(T* owner, void (T::*m)()) {
  return {HandlerKey::member(owner, m), detail::ownerCall(owner, [m](T* o, PointerEvent&) { (o->*m)(); })};
}
inline Handler namedHandler(std::string key, PointerFn fn, const void* owner = nullptr) {
  return {HandlerKey::named(std::move(key), owner), std::move(fn)};
}

// The listeners of one node, in registration order.
struct ListenerEntry {
  PointerKind kind;
  Handler handler;
  uint64_t serial;  // distinguishes a removed-and-added-again listener during a dispatch
};
using ListenerList = std::vector<ListenerEntry>;

}  // namespace rt
