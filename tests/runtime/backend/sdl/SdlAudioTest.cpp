/*
 * Plays small in-memory clips through the mixer and SDL's audio, once with SDL's dummy driver and
 * once with a driver name that does not exist. SDL takes the driver from the environment, so each
 * test sets it before opening audio. The ends of clips are awaited by running the real loop, while
 * the test without a device checks the single notice and that voices can still be started and
 * stopped.
 */
#include "runtime/backend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "runtime/core/Runtime.h"

// The system's SDL keeps a few small allocations of its audio set-up past
// shutdown; they are not ours, so a sanitizer build ignores them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }

namespace {

// A mono 16-bit WAV of the given length, silent.
rt::SoundClipPtr wavClip(const char* name, int ms) {
  // 50 ms gives 22050 * 50 / 1000 = 1102 samples, rounded down, and 2204 bytes. The product is
  // 32-bit, so lengths beyond about 194 seconds would wrap.
  const uint32_t rate = 22050, samples = rate * ms / 1000, dataBytes = samples * 2;
  std::vector<uint8_t> b;
  // WAV numbers are little-endian, so the low byte goes first whatever the host's order.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff); };
  auto u16 = [&](uint16_t v) { b.push_back(v & 0xff); b.push_back(v >> 8); };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
  // data header make 36, plus the samples.
  tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
  tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  tag("data"); u32(dataBytes);
  b.resize(b.size() + dataBytes, 0);
  auto c = std::make_shared<rt::SoundClip>();
  c->name = name;
  c->bytes = std::move(b);
  return c;
}

// Runs the real loop until pred holds or two seconds pass.
template <class Pred>
bool settleUntil(Pred pred) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    // Ends are reported on this thread, so the loop has to run here; the short sleep lets real
    // time pass between rounds.
    rt::Runtime::get().settle();
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

TEST(SdlAudio, PlaysDecodedClipsAndReportsTheirEndOnTheGameThread) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  rt::Runtime::resetReal();
  std::string why;
  auto audio = rt::SdlAudio::open(&why);
  ASSERT_TRUE(audio) << why;
  rt::Mixer::setBackend(audio);

  auto shortOne = rt::Mixer::play(wavClip("blip", 50));
  auto looping = rt::Mixer::play(wavClip("loop", 50), 0, rt::Mixer::kUntilStopped);
  looping->setVolume(0.3);
  // These bytes are no audio format; the voice must still end, or whoever waits for it would wait
  // for ever.
  auto broken = std::make_shared<rt::SoundClip>();
  broken->name = "broken";
  broken->bytes = {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
  auto bad = rt::Mixer::play(broken);

  EXPECT_TRUE(settleUntil([&] { return !shortOne->playing() && !bad->playing(); }));
  EXPECT_TRUE(looping->playing());  // still repeating after its 50 ms
  looping->stop();
  EXPECT_FALSE(looping->playing());

  // The mixer's backend is shared by the whole process, so it is taken out before the next test.
  rt::Mixer::setBackend(nullptr);
  audio.reset();
}

TEST(SdlAudio, NoDeviceMeansSilentWithOneNotice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(rt::SdlAudio::install());
  EXPECT_FALSE(rt::SdlAudio::install());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("running without sound"), std::string::npos) << err;
  // The first and last matches being the same place proves that two installs printed the notice
  // once.
  EXPECT_EQ(err.find("running without sound"), err.rfind("running without sound")) << err;
  auto v = rt::Mixer::play(wavClip("blip", 10));
  EXPECT_TRUE(v->playing());
  v->stop();
  unsetenv("SDL_AUDIODRIVER");
}
