// The consent step and the rewarded-advert requests on a shell built by hand
// (no movie), with the scriptable fake device services. Fired events arrive
// at the next loop step, so each one is followed by a short step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/backend/headless/Harness.h"
#include "runtime/system/FakeDeviceServices.h"
#include "runtime/system/LocalDeviceServices.h"
#include "shell/GameShell.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::AdEvent;
using rt::ConsentStatus;

// Joins a shell to the fake services for one test. Members are destroyed in reverse order, so the
// shell goes first and the harness, which drives the loop, goes last.
struct AdsFixture {
  rt::headless::Harness h;
  test::TempDataDir dir;
  std::shared_ptr<rt::FakeDeviceServices> fake = std::make_shared<rt::FakeDeviceServices>();
  std::shared_ptr<GameShell> shell;

  AdsFixture() {
    // The fake is installed before the shell exists, so whatever the shell asks of the services
    // from its construction on reaches the fake.
    rt::DeviceServices::install(fake);
    shell = std::make_shared<GameShell>();
    shell->initmainshare();
  }
  // The installed services are global, so local ones replace the fake here and the next test does
  // not inherit it. This body runs while the shell and the fake are still alive.
  ~AdsFixture() { rt::DeviceServices::install(std::make_shared<rt::LocalDeviceServices>()); }

  void settle() { h.step(1); }
  int created() const { return fake->count("createRewarded"); }
  // Finds the first created advert of a kind. The pointer is borrowed from the fake's list, and it
  // is null until the consent step has ended or when that kind is not supported.
  rt::FakeRewardedAd* ad(rt::AdKind kind) {
    for (auto& a : fake->adverts())
      if (a->kind() == kind) return a.get();
    return nullptr;
  }
  rt::FakeRewardedAd* video() { return ad(rt::AdKind::RewardedVideo); }
  rt::FakeRewardedAd* inter() { return ad(rt::AdKind::RewardedInterstitial); }
  // Starts the services and ends the consent step by a failed update.
  void withAdverts() {
    // A failed update is the shortest way through the consent step, as no form has to be loaded or
    // dismissed. The assertion returns only from this helper, so a test carries on after a failure
    // here.
    shell->app_maininit();
    fake->fireConsentUpdateFailure();
    settle();
    ASSERT_EQ(created(), 2);
  }
  int savedCoins() const {
    // Reads the balance from the save file, not from the shell. The result is -1 when the file
    // does not decode to a map, which no real balance in these tests equals.
    rt::Value v = dir.decoded(MainSaveRecord::kFileName);
    return v.isMap() ? v.map()->get("tcoin").toInt32() : -1;
  }
};

TEST(Consent, ServicesStartInOrder) {
  AdsFixture f;
  f.fake->setTrackingSupported(true);
  f.shell->app_maininit();
  // The whole call list is compared, so an extra, missing or reordered call fails. No loop step is
  // needed, because all five calls are made inside app_maininit.
  std::vector<std::string> expected = {"initCore", "checkPlayServices", "initialiseAds", "requestTracking",
                                       "requestConsentUpdate"};
  EXPECT_EQ(f.fake->calls(), expected);
  EXPECT_FALSE(f.fake->lastConsentRequest().testMode);
}

// Every ending of the consent step, with the service's initialised report
// at different places: the adverts are created once, exactly when the step
// ends, and never before.
TEST(Consent, AdvertsAreCreatedOnceWhenTheStepEndsWhicheverWay) {
  enum Step { Init, UpdateOk, UpdateFail, FormOk, FormFail, Dismiss };
  struct Case {
    const char* name;
    bool formAvailable;
    ConsentStatus status;
    std::vector<std::pair<Step, int>> steps;  // event, adverts created after it
    bool formShown;
  } cases[] = {
      {"update fails, then init", true, ConsentStatus::Required, {{UpdateFail, 2}, {Init, 2}}, false},
      {"init, then update fails", true, ConsentStatus::Required, {{Init, 0}, {UpdateFail, 2}}, false},
      {"no form available", false, ConsentStatus::Required, {{Init, 0}, {UpdateOk, 2}}, false},
      {"form fails to load", true, ConsentStatus::Required, {{UpdateOk, 0}, {FormFail, 2}, {Init, 2}}, false},
      {"consent not required", true, ConsentStatus::NotRequired, {{UpdateOk, 0}, {FormOk, 2}}, false},
      {"consent obtained earlier", true, ConsentStatus::Obtained, {{Init, 0}, {UpdateOk, 0}, {FormOk, 2}}, false},
      {"form shown, init first", true, ConsentStatus::Required,
       {{Init, 0}, {UpdateOk, 0}, {FormOk, 0}, {Dismiss, 2}, {Dismiss, 2}}, true},
      {"form shown, init last", true, ConsentStatus::Required,
       {{UpdateOk, 0}, {FormOk, 0}, {Dismiss, 2}, {Init, 2}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, since the completed flag and the created adverts would
    // otherwise carry over.
    AdsFixture f;
    f.fake->setConsentFormAvailable(c.formAvailable);
    f.fake->setConsentStatus(c.status);
    f.shell->app_maininit();
    // Counts are running totals. In "form shown, init first" the first dismissal takes the total
    // from 0 to 2, and the repeated one must leave it at 2, not 4.
    for (auto [step, created] : c.steps) {
      switch (step) {
        case Init: ASSERT_TRUE(f.fake->fireAdsInitialised()); break;
        case UpdateOk: ASSERT_TRUE(f.fake->fireConsentUpdateSuccess()); break;
        case UpdateFail: ASSERT_TRUE(f.fake->fireConsentUpdateFailure()); break;
        case FormOk: ASSERT_TRUE(f.fake->fireFormLoaded()); break;
        case FormFail: ASSERT_TRUE(f.fake->fireFormLoadFailure()); break;
        case Dismiss: ASSERT_TRUE(f.fake->fireFormDismissed()); break;
      }
      f.settle();
      // The step prints as its enum number, so 4 in a failure message means FormFail.
      EXPECT_EQ(f.created(), created) << "after step " << step;
      // The completed flag must flip in the same step that creates the adverts, neither earlier
      // nor later.
      EXPECT_EQ(f.shell->IsUserConsentSetupCompleted, created != 0);
    }
    EXPECT_EQ(f.fake->count("showConsentForm"), c.formShown ? 1 : 0);
    ASSERT_NE(f.video(), nullptr);
    ASSERT_NE(f.inter(), nullptr);
    EXPECT_EQ(f.video()->unitId(), settings::admobrewardedVideoid);
    EXPECT_EQ(f.inter()->unitId(), settings::admobrewardedInterstitialid);
    // Each advert asks for its first load when it is created.
    EXPECT_EQ(f.video()->loads(), 1);
    EXPECT_EQ(f.inter()->loads(), 1);
  }
}

TEST(Consent, WithoutTheServiceOrAKindNothingOfItIsCreated) {
  {
    AdsFixture f;
    // Without advert support the consent step still runs to its end, but it creates nothing.
    f.fake->setAdsSupported(false);
    f.shell->app_maininit();
    EXPECT_EQ(f.fake->count("initialiseAds"), 0);
    f.fake->fireConsentUpdateFailure();
    f.settle();
    EXPECT_TRUE(f.shell->IsUserConsentSetupCompleted);
    EXPECT_EQ(f.created(), 0);
    f.shell->rewardadviewcallbackfunshow(100);  // shows nothing, still remembers the need
    EXPECT_EQ(f.shell->NoNeedcoinchecksee, 100);
    EXPECT_TRUE(f.shell->IsCoinCheck);
    // With the step over and no advert in existence, there is nothing to wait for, so the request
    // leaves no wait behind.
    EXPECT_FALSE(f.shell->IWantToSeeVideoNow);
  }
  {
    AdsFixture f;
    f.fake->setSupports(rt::AdKind::RewardedInterstitial, false);
    f.shell->app_maininit();
    f.fake->fireConsentUpdateFailure();
    f.settle();
    EXPECT_EQ(f.created(), 1);
    ASSERT_NE(f.video(), nullptr);
    EXPECT_EQ(f.inter(), nullptr);
    f.shell->rewardadviewcallbackfunshow(0);  // the absent kind is skipped
    // One load from creation and one from the request, which found the video not yet loaded.
    EXPECT_EQ(f.video()->loads(), 2);
  }
}

TEST(Consent, TestingModeResetsAndAsksForTheTestGeography) {
  AdsFixture f;
  // The flag has to be set before the call, because the request is built inside it. Without the
  // flag, testMode stays false, as the start order test checks.
  f.shell->IsUserConsentTesting = true;
  f.shell->consentInformationInit();
  EXPECT_EQ(f.fake->count("resetConsent"), 1);
  const rt::ConsentRequest& r = f.fake->lastConsentRequest();
  EXPECT_TRUE(r.testMode);
  EXPECT_FALSE(r.underAgeOfConsent);
  EXPECT_EQ(r.geography, rt::DebugGeography::Eea);
  EXPECT_EQ(r.testDeviceHashes.size(), 1u);
}

TEST(RewardedRequest, ShowsTheLoadedVideoFirstThenTheInterstitial) {
  AdsFixture f;
  f.withAdverts();
  f.inter()->fire(AdEvent::Loaded);
  f.video()->fire(AdEvent::Loaded);
  f.settle();
  EXPECT_EQ(f.video()->shows() + f.inter()->shows(), 0);  // nothing waited for them
  // A loaded advert is shown inside the request itself, so no settle is needed before the count is
  // read.
  f.shell->rewardadviewcallbackfunshow(0);
  EXPECT_EQ(f.video()->shows(), 1);
  EXPECT_EQ(f.inter()->shows(), 0);
  // Once the Shown event has been delivered, the video no longer counts as loaded, and the next
  // request falls to the interstitial.
  f.video()->fire(AdEvent::Shown);
  f.settle();
  f.shell->rewardadviewcallbackfunshow(0);
  EXPECT_EQ(f.inter()->shows(), 1);
  EXPECT_FALSE(f.shell->IWantToSeeVideoNow);
}

TEST(RewardedRequest, TwoRequestsWhileNothingIsLoadedShowOneAdvert) {
  AdsFixture f;
  f.withAdverts();
  f.shell->rewardadviewcallbackfunshow(0);
  f.shell->rewardadviewcallbackfunshow(0);
  // The wait is a single flag and not a count, so two requests are answered by whichever advert
  // loads first, and that clears it.
  EXPECT_TRUE(f.shell->IWantToSeeVideoNow);
  EXPECT_EQ(f.video()->loads(), 3);  // creation, then one per request
  EXPECT_EQ(f.inter()->loads(), 3);
  f.inter()->fire(AdEvent::Loaded);
  f.settle();
  EXPECT_EQ(f.inter()->shows(), 1);
  f.video()->fire(AdEvent::Loaded);
  f.settle();
  EXPECT_EQ(f.video()->shows(), 0);  // stays loaded for the next request
  f.shell->rewardadviewcallbackfunshow(0);
  EXPECT_EQ(f.video()->shows(), 1);
}

TEST(RewardedRequest, ALoadErrorEndsTheWaitWithoutPayment) {
  AdsFixture f;
  f.withAdverts();
  f.shell->rewardadviewcallbackfunshow(100);
  // An error from one kind ends the wait for both, even though the interstitial is still loading.
  f.video()->fire(AdEvent::LoadError);
  f.settle();
  EXPECT_FALSE(f.shell->IWantToSeeVideoNow);
  f.inter()->fire(AdEvent::Loaded);  // arrives after the wait ended
  f.settle();
  EXPECT_EQ(f.inter()->shows(), 0);
  EXPECT_EQ(f.video()->loads(), 2);  // no new load after the error
  EXPECT_EQ(f.shell->tcoin, 100);
  f.shell->rewardadviewcallbackfunshow(0);
  // The interstitial that arrived late was kept, so this request shows it at once without another
  // load.
  EXPECT_EQ(f.inter()->shows(), 1);
}

TEST(RewardedRequest, ARequestBeforeTheAdvertsExistWaitsForTheirFirstLoad) {
  AdsFixture f;
  f.shell->app_maininit();
  f.shell->rewardadviewcallbackfunshow(0);
  // Unlike the case where the step ended with no adverts, the wait is kept here, and the load made
  // at creation answers it.
  EXPECT_TRUE(f.shell->IWantToSeeVideoNow);
  f.fake->fireConsentUpdateFailure();
  f.settle();
  f.video()->fire(AdEvent::Loaded);
  f.settle();
  EXPECT_EQ(f.video()->shows(), 1);
}

TEST(RewardedRequest, TheRewardPaysAndADismissalLoadsAFreshAdvert) {
  AdsFixture f;
  f.withAdverts();
  f.shell->rewardadviewcoincollect = 25;
  // No request is made first: payment follows the Reward event alone. The three events are queued
  // together and arrive in order within one step. Each advert then has two loads, one from
  // creation and one from the dismissal.
  for (rt::FakeRewardedAd* ad : {f.video(), f.inter()}) {
    ad->fire(AdEvent::Shown);
    ad->fire(AdEvent::Reward);
    ad->fire(AdEvent::Dismissed);
    f.settle();
    EXPECT_EQ(ad->loads(), 2);
  }
  // The starting balance of 100 plus 25 from each of the two adverts gives 150, and the save file
  // must agree with the shell.
  EXPECT_EQ(f.shell->tcoin, 150);
  EXPECT_EQ(f.savedCoins(), 150);
}

}  // namespace
}  // namespace qh
