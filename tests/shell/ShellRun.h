#pragma once
// One app run of the shell movie on a headless stage for the advert and gift
// flows: fake device services, a settable wall clock, recorded sounds, real
// save files in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/backend/headless/Harness.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextBox.h"
#include "runtime/sound/Mixer.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/FakeDeviceServices.h"
#include "runtime/system/LocalDeviceServices.h"
#include "runtime/system/WallClock.h"
#include "shell/ShellRunBase.h"
#include "shell/ShellStart.h"
#include "support/TempDataDir.h"

namespace qh::test {

inline constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00:00 UTC

class ShellRun : public ShellRunBase {
public:
  ShellRun(const TempDataDir& dir, int64_t startMs = kStartMs) : dir_(dir) {
    rt::AppEvents::reset();
    rt::DeviceServices::install(fake_);
    audio_ = &rt::Mixer::useRecording();
    rt::WallClock::set(startMs);
    start({});
  }
  ~ShellRun() {
    if (shell_) h_.stage().take(*shell_);
    rt::AppEvents::reset();
    rt::DeviceServices::install(std::make_shared<rt::LocalDeviceServices>());
  }

  rt::FakeDeviceServices& fake() { return *fake_; }
  // Lets the loader bar run out, presses play and closes the language
  // dialog if it greets.
  void toHome() {
    h_.step(20000);
    ASSERT_TRUE(tap("LoaderBar._playbtn"));
    ASSERT_EQ(shell_->labelHere(), "App_play");
    if (shown("mcLang")) {
      ASSERT_TRUE(tap("mcLang.close_btn"));
    }
  }
  // Ends the consent step (a failed update) so that the adverts exist.
  void withAdverts() {
    ASSERT_TRUE(fake_->fireConsentUpdateFailure());
    h_.step(1);
    ASSERT_EQ(fake_->count("createRewarded"), 2);
  }
  rt::FakeRewardedAd* video() { return advert(rt::AdKind::RewardedVideo); }
  rt::FakeRewardedAd* inter() { return advert(rt::AdKind::RewardedInterstitial); }
  rt::Value saved(std::string_view key) {
    rt::Value v = dir_.decoded(MainSaveRecord::kFileName);
    return v.isMap() ? v.map()->get(key) : rt::Value();
  }
  int clicks() {
    int n = 0;
    for (const auto& e : audio_->events())
      if (e.kind == rt::RecordingAudio::Event::Kind::Play && e.sound == "uiclick") ++n;
    return n;
  }
  // Sets the balance and shows it everywhere, as a save of that balance would.
  void setCoins(int coins) {
    shell_->tcoin = coins;
    shell_->UpdateCointxtfun();
  }

private:
  rt::FakeRewardedAd* advert(rt::AdKind kind) {
    for (auto& a : fake_->adverts())
      if (a->kind() == kind) return a.get();
    return nullptr;
  }
  const TempDataDir& dir_;
  std::shared_ptr<rt::FakeDeviceServices> fake_ = std::make_shared<rt::FakeDeviceServices>();
  rt::RecordingAudio* audio_ = nullptr;
};

class ShellMovieTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(QH_SHELL_MOVIE)) GTEST_FAIL() << "the shell movie is not built: " << QH_SHELL_MOVIE;
  }
  TempDataDir dir;
};

}  // namespace qh::test
