/*
 * Keeps one process-wide State with the listeners of all channels in a single vector, and routes
 * the backends' reports to them. Ordinary events run over a copy of the matching listeners, so a
 * callback may add or remove listeners; a key grab is looked up first and bypasses them. Key and
 * pointer input restart the idle timer, the pointer layer through an observer installed on first
 * use.
 */
#include "runtime/system/AppEvents.h"

#include <optional>
#include <vector>

#include "runtime/core/LifeToken.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Input.h"

namespace rt {

namespace {

enum class Channel { Activate, Deactivate, Idle, Exiting, Key, KeyGrab };

struct Listener {
  AppListenerId id;
  Channel channel;
  std::function<void()> plain;
  std::function<void(KeyEvent&)> key;
};

struct State {
  std::vector<Listener> listeners;
  AppListenerId nextId = 1;
  // Empty until the first report, so that one fires whichever state it brings; a plain bool would
  // swallow a report equal to its starting value.
  std::optional<bool> active;
  int idleSeconds = 300;
  bool idleFired = false;
  LifeToken idleTimer;  // closing it drops the pending idle check
  bool hooked = false;
};

State& st() {
  static State s;
  return s;
}

void hookPointer() {
  if (st().hooked) return;
  st().hooked = true;
  PointerInput::setActivityObserver([] { AppEvents::notifyUserInput(); });
}

void fire(Channel ch) {
  std::vector<Listener> copy;
  for (const auto& l : st().listeners)
    if (l.channel == ch) copy.push_back(l);
  // Ids are looked up again before each call: if one callback removes a later listener, that
  // listener is not run. One added meanwhile waits for the next event.
  for (const auto& l : copy) {
    bool still = false;
    for (const auto& live : st().listeners) still = still || live.id == l.id;
    if (still) Runtime::get().guard(l.plain);
  }
}

void armIdle() {
  State& s = st();
  // Closing the old token drops the check scheduled before, so one wait is pending at a time. With
  // a threshold of 300 seconds, input at second 200 moves the check to second 500.
  s.idleTimer.close();
  s.idleTimer = LifeToken::make();
  s.idleFired = false;
  int ms = s.idleSeconds * 1000;
  Scheduler::after(ms, [] {
    State& s2 = st();
    if (s2.idleFired) return;
    s2.idleFired = true;
    fire(Channel::Idle);
  }, s.idleTimer);
}

AppListenerId add(Channel ch, std::function<void()> plain, std::function<void(KeyEvent&)> key) {
  hookPointer();
  State& s = st();
  AppListenerId id = s.nextId++;
  s.listeners.push_back({id, ch, std::move(plain), std::move(key)});
  // If input has already started the watch, a new idle listener joins the wait in progress instead
  // of restarting it.
  if (ch == Channel::Idle && s.idleTimer.empty()) armIdle();
  return id;
}

}  // namespace

AppListenerId AppEvents::onActivate(std::function<void()> fn) { return add(Channel::Activate, std::move(fn), {}); }
AppListenerId AppEvents::onDeactivate(std::function<void()> fn) { return add(Channel::Deactivate, std::move(fn), {}); }
AppListenerId AppEvents::onUserIdle(std::function<void()> fn) { return add(Channel::Idle, std::move(fn), {}); }
AppListenerId AppEvents::onExiting(std::function<void()> fn) { return add(Channel::Exiting, std::move(fn), {}); }
AppListenerId AppEvents::onKeyDown(std::function<void(KeyEvent&)> fn) { return add(Channel::Key, {}, std::move(fn)); }
AppListenerId AppEvents::grabKeys(std::function<void(KeyEvent&)> fn) { return add(Channel::KeyGrab, {}, std::move(fn)); }

void AppEvents::remove(AppListenerId id) {
  auto& ls = st().listeners;
  for (auto it = ls.begin(); it != ls.end(); ++it)
    if (it->id == id) {
      ls.erase(it);
      return;
    }
}

void AppEvents::setIdleSeconds(int seconds) {
  hookPointer();
  st().idleSeconds = seconds < 0 ? 0 : seconds;
  armIdle();
}

int AppEvents::idleSeconds() { return st().idleSeconds; }

void AppEvents::quit() { Runtime::get().quit(); }

void AppEvents::notifyActivated() {
  hookPointer();
  if (st().active == true) return;
  st().active = true;
  fire(Channel::Activate);
}

void AppEvents::notifyDeactivated() {
  hookPointer();
  if (st().active == false) return;
  st().active = false;
  fire(Channel::Deactivate);
}

void AppEvents::notifyExiting() {
  hookPointer();
  fire(Channel::Exiting);
  quit();
}

void AppEvents::notifyKeyDown(Key key, int rawCode) {
  hookPointer();
  notifyUserInput();
  KeyEvent ev(key, rawCode);
  // Listeners are appended, so searching from the back finds the most recent grab first.
  for (auto it = st().listeners.rbegin(); it != st().listeners.rend(); ++it) {
    if (it->channel != Channel::KeyGrab) continue;
    auto grab = it->key;  // the grab may remove itself
    Runtime::get().guard([&] { grab(ev); });
    return;
  }
  std::vector<Listener> copy;
  for (const auto& l : st().listeners)
    if (l.channel == Channel::Key) copy.push_back(l);
  for (const auto& l : copy) {
    bool still = false;
    for (const auto& live : st().listeners) still = still || live.id == l.id;
    if (still) Runtime::get().guard([&] { l.key(ev); });
  }
  // Reached only when no grab took the key. All listeners shared one ev, so a cancel by any of
  // them holds whatever the order.
  if (key == Key::Back && !ev.defaultCancelled()) quit();
}

void AppEvents::notifyUserInput() {
  hookPointer();
  armIdle();
}

void AppEvents::reset() {
  State& s = st();
  s.idleTimer.close();
  // The pointer observer stays installed across a reset, so the flag is carried over to prevent a
  // second installation.
  bool hooked = s.hooked;
  s = State{};
  s.hooked = hooked;
}

}  // namespace rt
