#pragma once
// AppEvents: the application's life-cycle and key events, which do not go
// through the display tree (so input locks never stop them).
//
// Game code registers listeners; backends feed the events in:
// - activate / deactivate: the window gained or lost focus (or was restored
//   or minimised). Each transition is reported once; a repeated report of
//   the state already in force is ignored.
// - user idle: fired once when no pointer, touch or key input has arrived
//   for the idle threshold (300 seconds unless set), whatever the input
//   locks say; it fires again only after new input and a full threshold.
// - exiting: the user or the system asked the app to close; after the
//   listeners return, the app quits.
// - key down: each listener gets the key and may cancel its default. The
//   Back key (Escape on the desktop, the hardware or browser back key) quits
//   by default unless a listener cancelled it. No other key has a default.
//   A panel over everything (a consent form, an advert) grabs the keys while
//   it shows: the most recent grab gets every key event, which then reaches
//   no listener and has no default.
// quit() ends the game loop after the current dispatch; it does not fire
// exiting. Listeners run in registration order, each guarded (an exception
// is logged, the others still run).

#include <cstdint>
#include <functional>

namespace rt {

enum class Key { Back, Other };

class KeyEvent {
public:
  KeyEvent(Key key, int rawCode) : key_(key), raw_(rawCode) {}
  Key key() const { return key_; }
  int rawCode() const { return raw_; }
  void cancelDefault() { cancelled_ = true; }
  bool defaultCancelled() const { return cancelled_; }

private:
  Key key_;
  int raw_;
  bool cancelled_ = false;
};

using AppListenerId = uint64_t;

class AppEvents {
public:
  static AppListenerId onActivate(std::function<void()> fn);
  static AppListenerId onDeactivate(std::function<void()> fn);
  static AppListenerId onUserIdle(std::function<void()> fn);
  static AppListenerId onExiting(std::function<void()> fn);
  static AppListenerId onKeyDown(std::function<void(KeyEvent&)> fn);
  // Until the returned id is removed, key events go to fn alone (the latest
  // grab, when there are several).
  static AppListenerId grabKeys(std::function<void(KeyEvent&)> fn);
  // Removing an unknown or removed id does nothing.
  static void remove(AppListenerId id);

  // The idle threshold; the idle watch restarts from now.
  static void setIdleSeconds(int seconds);
  static int idleSeconds();

  // Ends the game loop (Runtime::quit) without firing exiting.
  static void quit();

  // --- fed by the backends ---
  static void notifyActivated();
  static void notifyDeactivated();
  static void notifyExiting();
  static void notifyKeyDown(Key key, int rawCode);
  // Any user input (the pointer layer reports its events here by itself).
  static void notifyUserInput();

  // Drops every listener and restores the defaults (tests, a new runtime).
  static void reset();
};

}  // namespace rt
