/*
 * Plays clips through the mixer with a recording backend in place of real sound and compares the
 * events that reach it with the calls made on the voices. A call that should be ignored is proved
 * by the absence of a new event. Ends reported by the backend reach a voice only when the
 * runtime's loop runs, so the fixture resets the runtime before installing the recorder.
 */
#include "runtime/sound/Mixer.h"

#include <gtest/gtest.h>

#include "runtime/core/Runtime.h"

using rt::Mixer;
using rt::RecordingAudio;
using Kind = rt::RecordingAudio::Event::Kind;

namespace {

rt::SoundClipPtr clip(const char* name) {
  auto c = std::make_shared<rt::SoundClip>();
  c->name = name;
  return c;
}

class MixerTest : public ::testing::Test {
protected:
  void SetUp() override {
    rt::Runtime::resetVirtual();
    // A plain pointer to the backend that the mixer now uses; the fixture does not delete it.
    rec_ = &Mixer::useRecording();
  }
  RecordingAudio* rec_ = nullptr;
};

}  // namespace

TEST_F(MixerTest, RepeatCountsMapToPlaysOrUntilStopped) {
  // Counts below 1 still play once, and 2^31 - 2 is the largest passed on as it is. The 2^40 case
  // would become 0 if cut to 32 bits, so it guards the wide type.
  struct Case { int64_t given; int64_t backend; };
  const Case cases[] = {
      {0, 1}, {1, 1}, {-3, 1}, {5, 5},
      {2147483646, 2147483646},
      {Mixer::kUntilStopped, -1},           // 2^31 - 1 means until stopped
      {int64_t{1} << 40, -1},
  };
  for (const auto& c : cases) {
    // Drops the previous case's events, so index 0 is this play.
    rec_->clear();
    Mixer::play(clip("music"), 0, c.given);
    ASSERT_EQ(rec_->events().size(), 1u);
    EXPECT_EQ(rec_->events()[0].plays, c.backend) << c.given;
  }
}

TEST_F(MixerTest, VoicesAreIndependentAndIgnoreCallsOnceStopped) {
  rt::SoundAsset click(clip("click"));
  auto a = click.play();
  auto b = click.play();  // effects overlap freely
  ASSERT_NE(a->id(), b->id());
  a->setVolume(0.2);
  a->setVolume(1.7);  // clamped
  b->stop();
  b->stop();
  b->setVolume(0.5);  // ignored: already stopped
  EXPECT_TRUE(a->playing());
  EXPECT_FALSE(b->playing());

  std::vector<std::pair<Kind, double>> seen;
  // Only volume events carry a value worth comparing; the others get 0. The list is exact, so the
  // second stop and the late volume change must leave no trace.
  for (const auto& e : rec_->events()) seen.push_back({e.kind, e.kind == Kind::Volume ? e.volume : 0});
  const std::vector<std::pair<Kind, double>> expected = {
      {Kind::Play, 0}, {Kind::Play, 0}, {Kind::Volume, 0.2}, {Kind::Volume, 1.0}, {Kind::Stop, 0}};
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(rec_->active().size(), 1u);
  EXPECT_EQ(rec_->active()[0].voice, a->id());
  EXPECT_EQ(rec_->active()[0].volume, 1.0);
}

TEST_F(MixerTest, SilenceAllStopsEveryVoiceAndLaterPlaysWork) {
  auto music = Mixer::play(clip("bgsound"), 0, Mixer::kUntilStopped);
  Mixer::play(clip("click"));  // handle dropped: the effect plays on
  EXPECT_EQ(rec_->active().size(), 2u);

  Mixer::silenceAll();
  EXPECT_FALSE(music->playing());
  EXPECT_TRUE(rec_->active().empty());
  EXPECT_EQ(rec_->events().back().kind, Kind::StopAll);
  music->setVolume(0.5);
  music->stop();
  EXPECT_EQ(rec_->events().back().kind, Kind::StopAll);  // nothing reached the backend

  auto again = Mixer::play(clip("bgsound"), 0, Mixer::kUntilStopped);
  EXPECT_TRUE(again->playing());
  // The count covers the whole recording, including the play that was silenced.
  EXPECT_EQ(rec_->playsOf("bgsound"), 2);
}

TEST_F(MixerTest, AVoiceThatEndsByItselfIsReportedThroughTheLoop) {
  auto v = Mixer::play(clip("door"));
  rec_->finish(v->id());
  EXPECT_TRUE(v->playing());  // not inside the backend's call
  // Turns the loop, which delivers the end noted by finish(); until then the voice still counts as
  // playing.
  rt::Runtime::get().settle();
  EXPECT_FALSE(v->playing());
  v->stop();
  // The last event is still the play, so stopping an ended voice sent nothing to the backend.
  EXPECT_EQ(rec_->events().back().kind, Kind::Play);
}

TEST_F(MixerTest, SilentPlaceholderNeverPlays) {
  auto s = rt::Voice::silent();
  EXPECT_FALSE(s->playing());
  s->setVolume(0.3);
  s->stop();
  EXPECT_TRUE(rec_->events().empty());
  // The result is used without a check, so a null clip must still give a voice object, one that is
  // not playing.
  EXPECT_FALSE(Mixer::play(nullptr)->playing());
}
