#pragma once
// soundMc: the music player of one play set-up of a controller-driven level.
// It sits hidden on the art timeline, holds one instance of the shell's
// looping track `soundBg` and plays it while the controller's `bgsoundon`
// is on, at the controller's `volumse`. A new player is made at every entry
// to "game"; the previous game's music was silenced when that game ended.
//
// The sound panel it is given (`fgamesoundUI`) is hidden for good; the only
// trace of it is `bgsoundBtn`, kept at frame 1 while music plays and at
// frame 2 while it is off.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/sound/Mixer.h"

namespace qh {

class LevelController;

class soundMc : public rt::Group {
public:
  soundMc() { setTakesPointer(false); }

  // Keeps the panel and the controller, shows the panel's two switches at
  // frame 1, starts the music by Soundinit and hides the panel.
  void init(std::shared_ptr<rt::Group> panel, LevelController& controller);
  // Music on: the track again from its beginning, looping for the rest of
  // play. Music off: the track stopped and every other sound with it.
  void Soundinit();

  // The controller this player serves (in the player this field holds the
  // controller, not the art timeline).
  std::weak_ptr<rt::Node> gameMc;
  rt::SoundClipPtr bgsound;
  rt::VoicePtr mySoundChanel;
  double mySoundTransform = 1;
  std::weak_ptr<rt::Group> panel;
};

}  // namespace qh
