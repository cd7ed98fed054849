/*
 * Keeps the table of live voices in step with the audio backend. play() enters a voice in the
 * table and starts it on the backend; the voice leaves through stop(), silenceAll() or, when its
 * sound runs out, through postEnded() and then noteEnded(). Each way out also clears the playing
 * flag if the handle still exists. The shared state has no lock, so everything but postEnded()
 * belongs on the game thread.
 */
#include "runtime/sound/Mixer.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/core/Runtime.h"

namespace rt {

namespace {

struct MixerState {
  std::shared_ptr<AudioBackend> backend = std::make_shared<RecordingAudio>();
  // Voices the backend may still be playing. Weak, so a dropped effect
  // handle costs nothing; the entry goes when the voice stops or ends.
  std::unordered_map<VoiceId, std::weak_ptr<Voice>> live;
  VoiceId nextId = 1;
};

MixerState& state() {
  static MixerState s;
  return s;
}

double clampVolume(double v) {
  if (!(v >= 0)) return 0;  // NaN included
  return v > 1 ? 1 : v;
}

}  // namespace

void AudioBackend::postEnded(VoiceId id) {
  Runtime::get().post([id] { Mixer::noteEnded(id); });
}

// Id 0 is never given to a real voice, as nextId starts at 1, and the false playing flag makes
// setVolume() and stop() return before they reach the backend.
VoicePtr Voice::silent() { return std::make_shared<Voice>(0, 1.0, false); }

void Voice::setVolume(double volume) {
  if (!playing_) return;
  volume_ = clampVolume(volume);
  state().backend->setVolume(id_, volume_);
}

void Voice::stop() {
  if (!playing_) return;
  playing_ = false;
  state().live.erase(id_);
  state().backend->stop(id_);
}

VoicePtr Mixer::play(const SoundClipPtr& clip, double startMs, int64_t plays) {
  if (!clip) return Voice::silent();
  MixerState& s = state();
  auto voice = std::make_shared<Voice>(s.nextId++, 1.0, true);
  s.live.emplace(voice->id(), voice);
  // Zero and negative counts become 1, 3 stays 3, and 2147483647 or more becomes -1, which tells
  // the backend to repeat.
  int64_t count = plays >= kUntilStopped ? -1 : std::max<int64_t>(plays, 1);
  s.backend->start(voice->id(), clip, std::max(startMs, 0.0), count, voice->volume());
  return voice;
}

void Mixer::silenceAll() {
  MixerState& s = state();
  for (auto& [id, weak] : s.live)
    if (auto v = weak.lock()) v->playing_ = false;
  s.live.clear();
  s.backend->stopAll();
}

void Mixer::setBackend(std::shared_ptr<AudioBackend> backend) {
  // This must come before the swap: afterwards stopAll() would go to the new backend, and the old
  // one would not be told to stop its voices.
  silenceAll();
  state().backend = backend ? std::move(backend) : std::make_shared<SilentAudio>();
}

AudioBackend& Mixer::backend() { return *state().backend; }

RecordingAudio& Mixer::useRecording() {
  auto rec = std::make_shared<RecordingAudio>();
  setBackend(rec);
  return *rec;
}

void Mixer::noteEnded(VoiceId id) {
  MixerState& s = state();
  auto it = s.live.find(id);
  // The voice may have been stopped while the report waited in the loop; its entry is then already
  // gone.
  if (it == s.live.end()) return;
  if (auto v = it->second.lock()) v->playing_ = false;
  s.live.erase(it);
}

std::size_t Mixer::playingCount() {
  std::size_t n = 0;
  for (auto& [id, weak] : state().live)
    if (!weak.expired()) ++n;
  return n;
}

// RecordingAudio

RecordingAudio::Active* RecordingAudio::find(VoiceId id) {
  auto it = std::find_if(active_.begin(), active_.end(), [id](const Active& a) { return a.voice == id; });
  return it == active_.end() ? nullptr : &*it;
}

void RecordingAudio::start(VoiceId id, const SoundClipPtr& clip, double startMs, int64_t plays, double volume) {
  events_.push_back({Event::Kind::Play, id, clip->name, startMs, plays, volume});
  active_.push_back({id, clip->name, plays, volume});
}

void RecordingAudio::setVolume(VoiceId id, double volume) {
  Active* a = find(id);
  if (!a) return;
  a->volume = volume;
  events_.push_back({Event::Kind::Volume, id, a->sound, 0, a->plays, volume});
}

void RecordingAudio::stop(VoiceId id) {
  Active* a = find(id);
  if (!a) return;
  // The event is recorded first because a points into active_, and the erase below invalidates it.
  events_.push_back({Event::Kind::Stop, id, a->sound, 0, a->plays, a->volume});
  active_.erase(active_.begin() + (a - active_.data()));
}

void RecordingAudio::stopAll() {
  Event e;
  e.kind = Event::Kind::StopAll;
  events_.push_back(e);
  active_.clear();
}

int RecordingAudio::playsOf(const std::string& sound) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
    return e.kind == Event::Kind::Play && e.sound == sound;
  }));
}

void RecordingAudio::finish(VoiceId id) {
  Active* a = find(id);
  if (!a) return;
  active_.erase(active_.begin() + (a - active_.data()));
  // No event is recorded, and the handle's playing() stays true until the posted report runs.
  postEnded(id);
}

}  // namespace rt
