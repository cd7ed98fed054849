// GameShell: construction, the start screen, the loader bar, the input lock
// and the start of the platform services.
#include <utility>

#include "runtime/display/TextBox.h"
#include "runtime/movie/ClassRegistry.h"
#include "shell/GameShell.h"
#include "shell/GameShellImpl.h"
#include "shell/ShellWiring.h"
#include "shell/screens/ContactPanel.h"
#include "shell/screens/DailyGiftDialog.h"
#include "shell/screens/GiftRewardClip.h"
#include "shell/screens/GiftWaitNotice.h"
#include "shell/screens/LoadingAnimClip.h"
#include "shell/screens/HomePromoButton.h"
#include "shell/screens/LanguageDialog.h"
#include "shell/screens/SettingsDialog.h"

namespace qh {

namespace {
// Builds the shell and takes it from its first frame to the home screen. setStartOptions has to
// run before the shell is constructed, because the constructor copies the stored values and later
// changes do not reach it. onConstruct then ties the set-up methods to frames: startScreenSetup
// loads the save and plays the loader bar, whose last frame arms the play button, and a tap on
// that jumps to App_play. ShellInputLock, used by tap handlers throughout the shell, is defined
// here too.
struct StartOptions {
  ShellOptions options;
  std::shared_ptr<SaveFileIo> io;
  std::shared_ptr<const rt::Library> library;
};
// The constructor takes no arguments, so its inputs wait in this one static object, which is
// created on first use.
StartOptions& startOptions() {
  static StartOptions s;
  return s;
}
}  // namespace

// Tied to a scope, so input is unlocked on early returns as well. It keeps a reference, so the
// shell has to outlive it.
ShellInputLock::ShellInputLock(GameShell& shell) : shell_(shell) { shell_.enablefalse(); }
ShellInputLock::~ShellInputLock() { shell_.enabletrue(); }

// The save falls back to the app's private storage when no SaveFileIo was set. The library has no
// such fallback and may stay null.
GameShell::GameShell()
    : shareobjmain(startOptions().io ? startOptions().io : SaveFileIo::appPrivate()),
      impl_(std::make_unique<Impl>()) {
  impl_->options = startOptions().options;
  impl_->library = startOptions().library;
}

// A level still hosted goes as it goes when left, so that its tree (which
// holds references in cycles) is released with the shell.
GameShell::~GameShell() { discardHostedLevel(Release::Now); }

void GameShell::registerClasses() {
  rt::ClassRegistry::bind<GameShell>(std::string(kLinkName));
  rt::ClassRegistry::bind<SettingsDialog>("SettingsDialog");
  rt::ClassRegistry::bind<LanguageDialog>("LanguageDialog");
  rt::ClassRegistry::bind<ContactPanel>("ContactPanel");
  rt::ClassRegistry::bind<HomePromoButton>("HomePromoButton");
  registerHostClasses();
  registerMapClasses();
  rt::ClassRegistry::bind<DailyGiftDialog>("DailyGiftDialog");
  rt::ClassRegistry::bind<GiftWaitNotice>("GiftWaitNotice");
  rt::ClassRegistry::bind<LoadingAnimClip>("LoadingAnimClip");
  GiftRewardClip::registerLinkages();
}

void GameShell::setStartOptions(ShellOptions options, std::shared_ptr<SaveFileIo> io,
                                std::shared_ptr<const rt::Library> library) {
  startOptions().options = std::move(options);
  startOptions().io = std::move(io);
  startOptions().library = std::move(library);
}

const std::shared_ptr<const rt::Library>& GameShell::library() const { return impl_->library; }

// The search starts at the node itself, so a shell finds itself. A null node, or one with no shell
// above it, gives null, which callers have to handle.
GameShell* GameShell::of(const rt::Node* node) {
  for (const rt::Node* n = node; n; n = n->parent())
    if (auto* shell = dynamic_cast<const GameShell*>(n)) return const_cast<GameShell*>(shell);
  return nullptr;
}

void GameShell::onConstruct() {
  // The screens' set-ups are the scripts of their frames; the fourth frame
  // only stops.
  setFrameScript(rt::FrameIdx{0}, [this] { startScreenSetup(); });
  auto bindLabel = [this](const char* label, rt::Script script) {
    // A label the movie lacks is passed over silently, and its screen then gets no set-up.
    if (auto f = frameOfLabel(label)) setFrameScript(rt::idx(*f), std::move(script));
  };
  bindLabel("App_play", [this] { homeScreenSetup(); });
  bindLabel("App_Level_sel", [this] { levelMapSetup(); });
  if (frameCount() >= 4) setFrameScript(rt::FrameIdx{3}, [this] { halt(); });
}

void GameShell::startScreenSetup() {
  // A second run would put the defaults over the values in play, load the save again and register
  // the life-cycle listeners twice.
  if (impl_->started) return;
  impl_->started = true;
  halt();
  // The stage is the design area stretched to the window by the backend;
  // nothing to set here beyond staying on the start screen.
  jump(std::string("App_Start"), rt::After::Stop);

  Gameserverurl = impl_->options.Gameserverurl();
  probeUrl = impl_->options.probeAddress();
  createLevelLoader();

  // Defaults come before the load; the other way round they would overwrite what was loaded.
  setMainSaveDefaults();
  initmainshare();

  setTextOf(nodeAt("version_mc.numtxt"), std::string(settings::app_versionstr));

  if (rt::Clip* bar = clipAt("LoaderBar")) {
    bar->halt();
    bar->jump(rt::FrameNo{2}, rt::After::Play);
    // Script indexes count from 0, so a bar of 50 frames gets this script at index 49, its last
    // frame.
    bar->setFrameScript(rt::FrameIdx{bar->frameCount() - 1}, [this] { Appstart_loaderbarfun(); });
  }
  registerLifecycleListeners();
}

void GameShell::Appstart_loaderbarfun() {
  rt::Clip* bar = clipAt("LoaderBar");
  if (!bar) return;
  // Without this stop the bar could play on and reach its last frame again, wiring the button a
  // second time.
  bar->halt();
  rt::Node* play = nodeAt("LoaderBar._playbtn");
  localise(play);
  listenClick(play, handlerOf(this, &GameShell::Appstart_last_playbtnfun));
}

void GameShell::Appstart_last_playbtnfun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  if (rt::Node* play = nodeAt("LoaderBar._playbtn")) {
    // The key is built from the same object and method as the handler added in
    // Appstart_loaderbarfun, so it removes that one. A second tap then cannot repeat the jump.
    unlistenClick(play, rt::HandlerKey::member(this, &GameShell::Appstart_last_playbtnfun));
    if (auto* i = dynamic_cast<rt::Interactive*>(play)) i->setButtonMode(false);
  }
  jump(std::string("App_play"), rt::After::Stop);
}

void GameShell::enablefalse() { setInputLocked(true); }
void GameShell::enabletrue() { setInputLocked(false); }
bool GameShell::inputLockedByShell() const { return inputLocked(); }

void GameShell::app_maininit() {
  // The core of DeviceServices is started before GoogleApiInit and IDFAInit use the same object.
  // Nothing here waits for the tracking answer, which arrives through a callback.
  initDeviceServices();
  GoogleApiInit();
  app_advertsinit();
  IDFAInit();
  consentInformationInit();
}

}  // namespace qh
