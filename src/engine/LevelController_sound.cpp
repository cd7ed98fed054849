// LevelController: level effects, the music player and the re-application
// of the shell's sound switches.
#include "engine/LevelController.h"
#include "engine/PlayNodes.h"
#include "engine/soundMc.h"
#include "runtime/movie/Library.h"

namespace qh {

using namespace play;

void LevelController::playsound(std::string_view name) {
  // The shell's switch is read at every call, so a change in the settings
  // dialog counts from the next effect on.
  LevelHostApi* host = shellHost();
  if (!host || !host->shellValues().main_effctsound) return;
  std::shared_ptr<const rt::Library> library = host->soundLibrary();
  rt::SoundClipPtr clip = library ? library->sound(name) : nullptr;
  if (!clip) return;
  // The voice is not kept: effects overlap and end by themselves.
  rt::Mixer::play(clip)->setVolume(volumse);
}

void LevelController::soundreset() {
  if (LevelHostApi* host = shellHost()) {
    const ShellValues v = host->shellValues();
    bgsoundon = v.main_bgsoundon;
    effctsound = v.main_effctsound;
  }
  if (gameMc) gameMc->setProp("pausevar", rt::Value(false));
  if (auto player = std::dynamic_pointer_cast<soundMc>(soundmc)) player->Soundinit();
}

void soundMc::init(std::shared_ptr<rt::Group> soundPanel, LevelController& controller) {
  panel = soundPanel;
  gameMc = controller.weak_from_this();
  if (soundPanel) {
    stopAt(soundPanel->childNamed("bgsoundBtn"), rt::FrameNo{1});
    stopAt(soundPanel->childNamed("effectsoundBtn"), rt::FrameNo{1});
  }
  LevelHostApi* host = controller.shellHost();
  std::shared_ptr<const rt::Library> library = host ? host->soundLibrary() : nullptr;
  bgsound = library ? library->sound("soundBg") : nullptr;
  mySoundChanel.reset();
  mySoundTransform = controller.volumse;
  Soundinit();
  if (soundPanel) soundPanel->setShown(false);
}

void soundMc::Soundinit() {
  auto owner = gameMc.lock();
  auto* controller = dynamic_cast<LevelController*>(owner.get());
  if (!controller) return;
  rt::NodePtr button = panel.lock() ? panel.lock()->childNamed("bgsoundBtn") : nullptr;
  // At most one channel of this player sounds: the previous one stops
  // before the track starts again.
  if (mySoundChanel) mySoundChanel->stop();
  mySoundChanel.reset();
  if (controller->bgsoundon) {
    if (bgsound) {
      mySoundChanel = rt::Mixer::play(bgsound, 0, rt::Mixer::kUntilStopped);
      mySoundTransform = controller->volumse;
      mySoundChanel->setVolume(mySoundTransform);
    }
    stopAt(button, rt::FrameNo{1});
  } else {
    rt::Mixer::silenceAll();
    stopAt(button, rt::FrameNo{2});
  }
}

}  // namespace qh
