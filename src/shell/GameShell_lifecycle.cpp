// GameShell: the answers to the app life-cycle and the Back key, and the
// pause protocol with the hosted level (its pause button, the pause popup
// and its continue).
#include "runtime/sound/Mixer.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/system/AppEvents.h"
#include "shell/GameShell.h"
#include "levelhost/LevelHostApi.h"
#include "shell/screens/ExitConfirmDialog.h"

namespace qh {

namespace {

enum class PauseWrite { SaveMarked, StoreUnchanged };

}  // namespace

// Pauses the hosted level and writes its save while the play gate is open.
// A self-contained level on deactivation writes its store as it is, without
// marking it saved.
static void pauseAndSave(GameShell& shell, PauseWrite write) {
  HostedLevelKind kind = shell.hostedLevel();
  if (kind == HostedLevelKind::None) return;
  shell.setHostedPause(true);
  if (!shell.hostedPlayGateOpen()) return;
  if (kind == HostedLevelKind::SelfContained) {
    auto* movie = dynamic_cast<SelfContainedLevelMovie*>(shell.currentLevelGameMc.get());
    if (!movie) return;
    if (write == PauseWrite::SaveMarked) {
      movie->saveData();
    } else if (auto store = movie->sharedobj()) {
      (void)store->flush();
    }
  } else if (auto c = shell.currentLevelGameMc->ref<HostedController>("instance")) {
    c->saveData();
  }
}

void GameShell::userIdele() {
  pauseAndSave(*this, PauseWrite::SaveMarked);
  // Sounds are left alone: the level's music goes on behind the popup.
  setShownAt("popupmc", true);
}

void GameShell::onDeActivateeve() {
  pauseAndSave(*this, PauseWrite::StoreUnchanged);
  setShownAt("popupmc", true);
  rt::Mixer::silenceAll();
}

void GameShell::onActivateeve() {
  // A self-contained level's clock counts again at once; a controller-driven
  // level stays paused until the popup's continue.
  if (hostedLevel() == HostedLevelKind::SelfContained) setHostedPause(false);
}

void GameShell::LevelGamepopMcFun() {
  if (GameLevelnumber == 0 || hostedLevel() == HostedLevelKind::None) return;
  setHostedPause(true);
  setShownAt("popupmc", true);
}

void GameShell::LevelGamemcpausebtnfun(const rt::PointerEvent*) {
  HostedLevelKind kind = hostedLevel();
  if (GameLevelnumber != 0 && kind != HostedLevelKind::None) {
    setHostedPause(false);
    if (hostedPlayGateOpen()) {
      if (kind == HostedLevelKind::SelfContained) {
        if (auto* movie = dynamic_cast<SelfContainedLevelMovie*>(currentLevelGameMc.get())) movie->saveData();
      } else if (auto c = currentLevelGameMc->ref<HostedController>("instance")) {
        c->saveData();
      }
    }
    restartHostedLevelSound();
  }
  setShownAt("popupmc", false);
}

void GameShell::handleKeys1(rt::KeyEvent& e) {
  if (e.key() != rt::Key::Back) return;
  // The app neither closes nor goes to the background on Back.
  e.cancelDefault();
  enabletrue();
  showExitQuestion();
}

void GameShell::showExitQuestion() {
  auto* dialog = dynamic_cast<ExitConfirmDialog*>(nodeAt("Exit_mc"));
  if (!dialog) return;
  dialog->showFrame(hostedLevel() != HostedLevelKind::None ? ExitConfirmDialog::kLeaveLevel
                                                           : ExitConfirmDialog::kQuitApp);
}

}  // namespace qh
