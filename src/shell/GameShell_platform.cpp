// GameShell: where the shell meets the platform services (pointer
// listeners, the click sound, links, the wall clock, the app life-cycle and
// the device services).
#include "shell/GameShell.h"
#include "shell/GameShellImpl.h"
#include "shell/ShellWiring.h"

#include "runtime/system/AppEvents.h"
#include "runtime/system/DeviceServices.h"
#include "runtime/system/Links.h"
#include "runtime/system/WallClock.h"

namespace qh {

// Joins the shell to pointer input, sound, links, the clock, app events and the device services.
// The listen helpers accept a null or non-interactive node and then do nothing, so callers can
// pass the result of nodeAt unchecked. Callbacks handed to the platform hold the shell weakly and
// do nothing once it is gone.
void listenClick(rt::Node* node, rt::Handler handler) {
  auto* i = dynamic_cast<rt::Interactive*>(node);
  if (!i) return;
  i->setButtonMode(true);
  i->listen(rt::PointerKind::Tap, std::move(handler));
}

void closeWithClick(rt::Node& dialog) {
  // A dialog with no shell above it is just hidden, without lock or sound.
  GameShell* shell = GameShell::of(&dialog);
  if (!shell) {
    dialog.setShown(false);
    return;
  }
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  dialog.setShown(false);
}

void listenPress(rt::Node* node, rt::Handler handler) {
  auto* i = dynamic_cast<rt::Interactive*>(node);
  if (!i) return;
  i->setButtonMode(true);
  i->listen(rt::PointerKind::Press, std::move(handler));
}

// The key has to name the same object and method as the handler that was added. Button mode stays
// on; a caller that wants it off clears it itself.
void unlistenClick(rt::Node* node, const rt::HandlerKey& key) {
  if (auto* i = dynamic_cast<rt::Interactive*>(node)) i->unlisten(rt::PointerKind::Tap, key);
}

void GameShell::makeClickSound() {
  // The sound is made once. Without a library or a matching clip it stays null, which
  // app_clickplay_sound tests, so taps are then silent.
  if (impl_->clickSound || !impl_->library) return;
  if (rt::SoundClipPtr clip = impl_->library->sound(settings::clickSoundName))
    impl_->clickSound = std::make_shared<rt::SoundAsset>(std::move(clip));
}

void GameShell::app_clickplay_sound() {
  if (main_effctsound && impl_->clickSound) impl_->clickSound->play();
}

void GameShell::openLink(const std::string& url) { rt::openExternal(url); }

int64_t GameShell::wallClockSeconds() const {
  // Whole seconds, the fraction dropped (times before 1970 are not expected).
  return rt::WallClock::nowMs() / 1000;
}

void GameShell::registerLifecycleListeners() {
  std::weak_ptr<rt::Node> weak = weak_from_this();
  auto call = [weak](void (GameShell::*m)()) {
    return [weak, m] {
      // The locked pointer keeps the shell alive until the method returns. The cast holds because
      // the weak pointer was taken from this shell.
      if (auto node = weak.lock()) (static_cast<GameShell*>(node.get())->*m)();
    };
  };
  rt::AppEvents::onActivate(call(&GameShell::onActivateeve));
  rt::AppEvents::onDeactivate(call(&GameShell::onDeActivateeve));
  rt::AppEvents::onKeyDown([weak](rt::KeyEvent& e) {
    if (auto node = weak.lock()) static_cast<GameShell*>(node.get())->handleKeys1(e);
  });
  rt::AppEvents::setIdleSeconds(60);
  rt::AppEvents::onUserIdle(call(&GameShell::userIdele));
  // Exiting takes the idle path, so a hosted level is paused and, if its play gate is open, saved.
  rt::AppEvents::onExiting(call(&GameShell::userIdele));
}

void GameShell::initDeviceServices() { rt::DeviceServices::get().initCore(); }

void GameShell::GoogleApiInit() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  rt::PlayServicesCheck check = services.checkPlayServices();
  if (!check.available && check.userCanResolve) services.showPlayServicesDialog();
}

void GameShell::IDFAInit() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  if (!services.trackingSupported()) return;
  std::weak_ptr<rt::Node> weak = weak_from_this();
  // The answer's text is not used: idfaCompleteHandler runs whatever it says.
  services.requestTracking([weak](std::string) {
    if (auto node = weak.lock()) static_cast<GameShell*>(node.get())->idfaCompleteHandler();
  });
}

}  // namespace qh
