#pragma once
// Mixer: sound playback for the game thread.
//
// Mixer::play(clip, startMs, plays) starts an independent voice and returns
// its handle. `plays` is how many times the sound plays in a row: 0 and 1
// both mean once, and kUntilStopped (2^31 - 1) or more means it repeats
// until stopped. Effects may simply drop the handle: the sound plays on and
// ends by itself. A voice's volume (0..1, clamped) can be set at any time,
// right after starting included; a stopped or finished voice ignores every
// further call. silenceAll() stops every voice of the app; later plays work
// normally. Voice::silent() is a placeholder that never plays.
//
// The actual output goes to an AudioBackend: the SDL backend in the window
// app, RecordingAudio headless (the default), SilentAudio when no device
// could be opened. Backends never call game code from their own threads:
// a voice that ends by itself is reported through Runtime::post, so
// playing() only changes on the game thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/SoundClip.h"

namespace rt {

using VoiceId = uint64_t;

// What a backend does with voices. Every call comes from the game thread;
// ids are unique for the whole run.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  // plays: how many times in a row (at least 1), or -1 until stopped.
  virtual void start(VoiceId id, const SoundClipPtr& clip, double startMs, int64_t plays, double volume) = 0;
  virtual void setVolume(VoiceId id, double volume) = 0;
  virtual void stop(VoiceId id) = 0;
  virtual void stopAll() = 0;

protected:
  // Thread-safe: tells the mixer, through the game loop, that a voice ended
  // by itself.
  static void postEnded(VoiceId id);
};

class Voice {
public:
  static std::shared_ptr<Voice> silent();

  void setVolume(double volume);
  double volume() const { return volume_; }
  void stop();
  bool playing() const { return playing_; }
  VoiceId id() const { return id_; }

  Voice(VoiceId id, double volume, bool playing) : id_(id), volume_(volume), playing_(playing) {}

private:
  friend class Mixer;
  VoiceId id_;
  double volume_;
  bool playing_;
};

using VoicePtr = std::shared_ptr<Voice>;

class Mixer {
public:
  static constexpr int64_t kUntilStopped = 2147483647;

  static VoicePtr play(const SoundClipPtr& clip, double startMs = 0, int64_t plays = 0);
  static void silenceAll();

  // The backend in use (RecordingAudio until one is set). Setting one
  // silences the old backend's voices first.
  static void setBackend(std::shared_ptr<AudioBackend> backend);
  static AudioBackend& backend();
  // Installs a fresh RecordingAudio and returns it (tests, headless runs).
  static class RecordingAudio& useRecording();

  // Called on the game thread when a backend reports a voice's end.
  static void noteEnded(VoiceId id);
  // Voices currently playing (tests, diagnostics).
  static std::size_t playingCount();
};

// A plain sound asset as the game code holds it: a clip that can be played.
class SoundAsset {
public:
  explicit SoundAsset(SoundClipPtr clip) : clip_(std::move(clip)) {}
  VoicePtr play(double startMs = 0, int64_t plays = 0) const { return Mixer::play(clip_, startMs, plays); }
  const SoundClipPtr& clip() const { return clip_; }

private:
  SoundClipPtr clip_;
};

// Drops everything: used when no audio device can be opened.
class SilentAudio final : public AudioBackend {
public:
  void start(VoiceId, const SoundClipPtr&, double, int64_t, double) override {}
  void setVolume(VoiceId, double) override {}
  void stop(VoiceId) override {}
  void stopAll() override {}
};

// Records every call, so tests and headless runs can check what would have
// been heard. Voices never end by themselves here; finish() ends one as if
// its sound had run out.
class RecordingAudio final : public AudioBackend {
public:
  struct Event {
    enum class Kind { Play, Volume, Stop, StopAll } kind = Kind::Play;
    VoiceId voice = 0;
    std::string sound;  // the clip's name (Play, Volume and Stop)
    double startMs = 0;
    int64_t plays = 0;  // as given to the backend: -1 until stopped
    double volume = 0;
  };
  struct Active {
    VoiceId voice;
    std::string sound;
    int64_t plays;
    double volume;
  };

  const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }
  // The voices started and not yet stopped or finished, oldest first.
  const std::vector<Active>& active() const { return active_; }
  // How many times a sound of that name was started.
  int playsOf(const std::string& sound) const;
  // Ends a voice as a finished sound would (reported through the loop).
  void finish(VoiceId id);

  void start(VoiceId id, const SoundClipPtr& clip, double startMs, int64_t plays, double volume) override;
  void setVolume(VoiceId id, double volume) override;
  void stop(VoiceId id) override;
  void stopAll() override;

private:
  Active* find(VoiceId id);
  std::vector<Event> events_;
  std::vector<Active> active_;
};

}  // namespace rt
