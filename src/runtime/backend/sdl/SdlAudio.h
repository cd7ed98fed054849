#pragma once
// SdlAudio: the window app's audio output through SDL_mixer.
//
// open() opens the default audio device; install() opens it and makes it
// the Mixer's backend, or, when no device can be opened, installs
// SilentAudio and says so once on standard error (the game runs on without
// sound). Decoding (WAV or Ogg Vorbis from the clip's bytes, cached per clip)
// and every SDL_mixer call happen on a worker thread, so the game thread
// never waits for a decoder; mixing happens on SDL's audio thread. A voice
// that ends by itself is reported to the Mixer through the game loop.
//
// Start offsets are not applied: every sound plays from its beginning.

#include <memory>
#include <string>

#include "runtime/sound/Mixer.h"

namespace rt {

class SdlAudio : public AudioBackend {
public:
  // Null when no audio device could be opened; `why` then holds the reason.
  static std::shared_ptr<SdlAudio> open(std::string* why = nullptr);
  // Opens the device and installs it, or installs SilentAudio. Returns
  // whether real audio is in use.
  static bool install();

  ~SdlAudio() override;

  void start(VoiceId id, const SoundClipPtr& clip, double startMs, int64_t plays, double volume) override;
  void setVolume(VoiceId id, double volume) override;
  void stop(VoiceId id) override;
  void stopAll() override;

  struct Impl;

private:
  explicit SdlAudio(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
