/*
 * Plays sounds through SDL_mixer from a single worker thread. The public calls only queue
 * commands; the worker takes them in order, decodes clips, picks channels and starts or stops
 * voices. A voice that ends by itself is reported through postEnded() by SDL's channel callback,
 * which shares the channel-to-voice map with the worker under `chanMutex`. open() brings up the
 * device before the worker, and the destructor ends the worker before it takes the device down.
 */
#include "runtime/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "runtime/core/Log.h"

namespace rt {

namespace {

// One request to the worker. start() and setVolume() fill it by position, so the order of the
// fields matters.
struct Command {
  enum class Kind { Start, Volume, Stop, StopAll, Quit } kind = Kind::Quit;
  VoiceId id = 0;
  SoundClipPtr clip;
  int64_t plays = 1;
  double volume = 1;
};

Command command(Command::Kind kind, VoiceId id = 0) {
  Command c;
  c.kind = kind;
  c.id = id;
  return c;
}

// Scales to the mixer's integer range and rounds to the nearest step: with a maximum of 128, a
// volume of 0.3 gives 38.4 and so 38.
int mixVolume(double v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5); }

// Releases SDL's globals too when audio was the last subsystem in use
// (a window keeps them alive).
void quitAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace

struct SdlAudio::Impl {
  // Channel to voice, shared with SDL's audio thread (the channel-finished
  // callback). Only the worker assigns channels, and a channel is free only
  // once it is absent from this map, so a late callback for a voice can
  // never be mistaken for the voice that reuses its channel.
  std::mutex chanMutex;
  std::unordered_map<int, VoiceId> channelVoice;
  int channels = 16;

  std::mutex queueMutex;
  std::condition_variable queueCv;
  std::deque<Command> queue;
  std::thread worker;

  // Worker-only state.
  std::map<const SoundClip*, std::pair<SoundClipPtr, Mix_Chunk*>> chunks;
  // Clips that failed once, so that later starts neither decode nor log them again.
  std::set<const SoundClip*> undecodable;
  // May still list voices that ended by themselves, since the callback does not touch it. An entry
  // counts only while `channelVoice` agrees.
  std::unordered_map<VoiceId, int> voiceChannel;

  // SDL's callback receives just a channel number, so it finds the object through this pointer. It
  // also limits the process to one open device.
  static inline std::atomic<Impl*> current{nullptr};

  void push(Command c) {
    {
      std::lock_guard<std::mutex> lock(queueMutex);
      queue.push_back(std::move(c));
    }
    queueCv.notify_one();
  }

  void run() {
    for (;;) {
      Command c;
      {
        std::unique_lock<std::mutex> lock(queueMutex);
        // The condition covers false wake-ups and commands queued before the wait began.
        queueCv.wait(lock, [&] { return !queue.empty(); });
        // The command is moved out and the lock released before the work, so callers can go on
        // queueing while a clip is decoded.
        c = std::move(queue.front());
        queue.pop_front();
      }
      switch (c.kind) {
        case Command::Kind::Start: startVoice(c); break;
        case Command::Kind::Volume:
          // Without the ownership test, a late volume change could hit another sound: if voice 7
          // has ended on channel 3 and voice 9 now plays there, the change for 7 must be dropped.
          if (auto it = voiceChannel.find(c.id); it != voiceChannel.end() && owns(it->second, c.id))
            Mix_Volume(it->second, mixVolume(c.volume));
          break;
        case Command::Kind::Stop: stopVoice(c.id); break;
        case Command::Kind::StopAll: {
          // The numbers are copied first because stopVoice() erases from `voiceChannel`, which
          // would break a loop running over it.
          std::vector<VoiceId> ids;
          for (auto& [id, ch] : voiceChannel) ids.push_back(id);
          for (VoiceId id : ids) stopVoice(id);
          break;
        }
        case Command::Kind::Quit: return;
      }
    }
  }

  bool owns(int ch, VoiceId id) {
    std::lock_guard<std::mutex> lock(chanMutex);
    auto it = channelVoice.find(ch);
    return it != channelVoice.end() && it->second == id;
  }

  Mix_Chunk* chunkFor(const SoundClipPtr& clip) {
    if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.second;
    if (undecodable.count(clip.get())) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
    // The second argument makes the loader close `rw` itself, whether or not it succeeds.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      logLine("sound \"%s\" could not be decoded: %s", clip->name.c_str(), Mix_GetError());
      undecodable.insert(clip.get());
      return nullptr;
    }
    // The clip pointer is stored with its chunk to keep the clip alive; otherwise its address, the
    // key, could be reused by another clip.
    chunks.emplace(clip.get(), std::make_pair(clip, chunk));
    return chunk;
  }

  int freeChannel() {
    std::lock_guard<std::mutex> lock(chanMutex);
    for (int ch = 0; ch < channels; ++ch)
      if (!channelVoice.count(ch)) return ch;
    // All channels are taken, so the number doubles and the first new one is used: 16 busy
    // channels become 32 and the result is 16.
    int next = channels;
    channels *= 2;
    Mix_AllocateChannels(channels);
    return next;
  }

  void startVoice(const Command& c) {
    pruneEnded();
    Mix_Chunk* chunk = chunkFor(c.clip);
    if (!chunk) {
      // A voice that cannot play is reported as ended, so it does not count as running for ever.
      postEnded(c.id);
      return;
    }
    int ch = freeChannel();
    {
      std::lock_guard<std::mutex> lock(chanMutex);
      // Must precede the play call: a very short sound may finish at once, and the callback
      // reports only channels it finds in the map.
      channelVoice[ch] = c.id;
    }
    voiceChannel[c.id] = ch;
    Mix_Volume(ch, mixVolume(c.volume));
    // SDL_mixer counts repeats after the first playing, so 3 plays become 2 loops; a negative
    // count becomes -1, which loops endlessly. The cap keeps large counts within an int.
    int loops = c.plays < 0 ? -1 : static_cast<int>(std::min<int64_t>(c.plays - 1, 1 << 30));
    if (Mix_PlayChannel(ch, chunk, loops) < 0) {
      release(ch, c.id);
      voiceChannel.erase(c.id);
      postEnded(c.id);
    }
  }

  // Forgets voices that ended by themselves (their channel went to the
  // finished callback or to a newer voice).
  void pruneEnded() {
    // Cleaning waits until the map has twice as many entries as there are channels, 32 for 16, so
    // most starts skip the scan.
    if (voiceChannel.size() < static_cast<std::size_t>(channels) * 2) return;
    std::lock_guard<std::mutex> lock(chanMutex);
    for (auto it = voiceChannel.begin(); it != voiceChannel.end();) {
      auto owner = channelVoice.find(it->second);
      if (owner == channelVoice.end() || owner->second != it->first) it = voiceChannel.erase(it);
      else ++it;
    }
  }

  bool release(int ch, VoiceId id) {
    std::lock_guard<std::mutex> lock(chanMutex);
    auto it = channelVoice.find(ch);
    // False tells the caller that the voice no longer owns the channel, so stopVoice() does not
    // halt a newer sound there.
    if (it == channelVoice.end() || it->second != id) return false;
    channelVoice.erase(it);
    return true;
  }

  void stopVoice(VoiceId id) {
    auto it = voiceChannel.find(id);
    if (it == voiceChannel.end()) return;
    int ch = it->second;
    voiceChannel.erase(it);
    // Drop the mapping first, so the finished callback that the halt fires
    // reports nothing: the game already knows this voice stopped.
    if (release(ch, id)) Mix_HaltChannel(ch);
  }

  // SDL's audio thread (or the worker, inside Mix_HaltChannel).
  static void channelFinished(int ch) {
    Impl* self = current.load();
    if (!self) return;
    VoiceId id = 0;
    {
      // Mix_HaltChannel can bring the worker here as well, so it must not be called with
      // `chanMutex` held: the mutex is not recursive and the thread would block itself.
      std::lock_guard<std::mutex> lock(self->chanMutex);
      auto it = self->channelVoice.find(ch);
      if (it == self->channelVoice.end()) return;
      id = it->second;
      self->channelVoice.erase(it);
    }
    postEnded(id);
  }

  static void postEnded(VoiceId id) { SdlAudio::postEnded(id); }
};

std::shared_ptr<SdlAudio> SdlAudio::open(std::string* why) {
  auto failWith = [&](const char* what) -> std::shared_ptr<SdlAudio> {
    if (why) *why = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (Impl::current.load()) {
    if (why) *why = "the audio device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // The message is built before the clean-up, which may change SDL's error text.
    auto r = failWith("no audio subsystem");
    quitAudio();
    return r;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    auto r = failWith("no audio device");
    Mix_Quit();
    quitAudio();
    return r;
  }
  auto impl = std::make_unique<Impl>();
  Mix_AllocateChannels(impl->channels);
  // The pointer is set before the callback is registered, and the worker starts last, when
  // everything it uses is ready.
  Impl::current.store(impl.get());
  Mix_ChannelFinished(&Impl::channelFinished);
  Impl* raw = impl.get();
  impl->worker = std::thread([raw] { raw->run(); });
  return std::shared_ptr<SdlAudio>(new SdlAudio(std::move(impl)));
}

bool SdlAudio::install() {
  std::string why;
  if (auto audio = open(&why)) {
    Mixer::setBackend(std::move(audio));
    return true;
  }
  // The reason is logged only on the first failure; each failed call still installs the silent
  // backend, so the mixer has one to talk to.
  static bool said = false;
  if (!said) {
    said = true;
    logLine("%s; running without sound", why.c_str());
  }
  Mixer::setBackend(std::make_shared<SilentAudio>());
  return false;
}

SdlAudio::SdlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudio::~SdlAudio() {
  // Quit joins the end of the queue, so commands queued earlier are still carried out before the
  // join returns.
  impl_->push(command(Command::Kind::Quit));
  impl_->worker.join();
  // The callback is removed before the halt, so the voices cut off here are not reported as ended.
  // Chunks are freed only after the halt, because playing channels read from them.
  Mix_ChannelFinished(nullptr);
  Impl::current.store(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : impl_->chunks) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  Mix_Quit();
  quitAudio();
}

// The third argument is ignored by this backend.
void SdlAudio::start(VoiceId id, const SoundClipPtr& clip, double, int64_t plays, double volume) {
  impl_->push({Command::Kind::Start, id, clip, plays, volume});
}
void SdlAudio::setVolume(VoiceId id, double volume) { impl_->push({Command::Kind::Volume, id, nullptr, 1, volume}); }
void SdlAudio::stop(VoiceId id) { impl_->push(command(Command::Kind::Stop, id)); }
void SdlAudio::stopAll() { impl_->push(command(Command::Kind::StopAll)); }

}  // namespace rt
