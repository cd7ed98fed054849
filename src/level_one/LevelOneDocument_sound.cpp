// LevelOneDocument: the level's sound. Effects by library name at a low
// volume while the host's effects are on; the looping music, always
// restarted from its beginning; and the reset that brings both in line with
// the host's switches. The library is the one the host hands the level: the
// level's own, which falls back to the shell's.
#include "level_one/LevelOneDocument.h"
#include "level_one/Wiring.h"
#include "runtime/movie/Library.h"

namespace qh::levelone {

rt::SoundClipPtr LevelOneDocument::librarySound(std::string_view name) const {
  if (!theParent) return nullptr;
  auto library = theParent->soundLibrary();
  return library ? library->sound(name) : nullptr;
}

void LevelOneDocument::playsound(std::string_view name) {
  // Lids, the drawer and the hint box ask for "draw", which the level has
  // never had a sound for.
  if (!theParent || !theParent->shellValues().main_effctsound || pausemusic || name == "draw") return;
  rt::SoundClipPtr clip = librarySound(name);
  if (!clip) return;
  subSoundChannel = rt::Mixer::play(clip);
  subSoundChannel->setVolume(kEffectVolume);
}

void LevelOneDocument::soundreset() {
  if (!theParent) return;
  const ShellValues host = theParent->shellValues();
  pausesound = host.main_bgsoundon;
  pausemusic = host.main_effctsound;
  setTimelineFlag("pausevar", false);
  rt::Mixer::silenceAll();
  // Each switch turns the flag it reads over: afterwards pausemusic is true
  // exactly when the effects are off, pausesound when the music is.
  sound_fun();
  mute_fun();
}

void LevelOneDocument::sound_fun() {
  rt::Clip* game = gameMc();
  rt::Node* state = game ? game->childNamed("soundbtn").get() : nullptr;
  if (!pausemusic) {
    if (subSoundChannel) subSoundChannel->stop();
    wiring::showFrame(state, rt::FrameNo{2});
    pausemusic = true;
  } else {
    wiring::showFrame(state, rt::FrameNo{1});
    pausemusic = false;
  }
}

void LevelOneDocument::mute_fun() {
  rt::Clip* game = gameMc();
  rt::Node* state = game ? game->childNamed("mutebtn").get() : nullptr;
  if (!pausesound) {
    rt::Mixer::silenceAll();
    if (bgchannel) bgchannel->stop();
    wiring::showFrame(state, rt::FrameNo{2});
    pausesound = true;
  } else {
    if (!bgsndobj) bgsndobj = librarySound("bgSound");
    bgchannel = bgsndobj ? rt::Mixer::play(bgsndobj, 0, rt::Mixer::kUntilStopped) : rt::Voice::silent();
    bgchannel->setVolume(kMusicVolume);
    wiring::showFrame(state, rt::FrameNo{1});
    pausesound = false;
  }
}

}  // namespace qh::levelone
