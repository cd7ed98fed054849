#pragma once
// FakeDeviceServices: a scriptable stand-in for tests.
//
// Every call is logged (calls()) and nothing answers by itself: a test sets
// the synchronous answers (set...) and fires the asynchronous ones when it
// wants, in any order. A fired event goes to the callback of the latest
// matching call and arrives at the next loop step, like a real answer; a
// fire with no such callback delivers nothing and returns false. Callbacks
// stay registered, so an event can be fired twice (a misbehaving service).

#include <string>
#include <vector>

#include "runtime/system/DeviceServices.h"

namespace rt {

class FakeRewardedAd final : public RewardedAd {
public:
  FakeRewardedAd(AdKind kind, std::string unitId) : RewardedAd(kind, std::move(unitId)) {}

  void load() override { ++loads_; }
  bool isLoaded() const override { return loaded_; }
  void show() override { ++shows_; }

  // Loaded makes the advert loaded; LoadError and Shown make it not loaded.
  void fire(AdEvent event);
  void setLoaded(bool v) { loaded_ = v; }
  int loads() const { return loads_; }
  int shows() const { return shows_; }

private:
  bool loaded_ = false;
  int loads_ = 0;
  int shows_ = 0;
};

class FakeDeviceServices : public DeviceServices {
public:
  // Synchronous answers.
  void setPlayServices(PlayServicesCheck c) { play_ = c; }
  void setTrackingSupported(bool v) { tracking_ = v; }
  void setAdsSupported(bool v) { ads_ = v; }
  void setSupports(AdKind kind, bool v) { kinds_[static_cast<int>(kind)] = v; }
  void setConsentFormAvailable(bool v) { formAvailable_ = v; }
  void setConsentStatus(ConsentStatus s) { status_ = s; }

  // Asynchronous answers.
  bool fireAdsInitialised();
  bool fireTrackingIdentifier(std::string id);
  bool fireConsentUpdateSuccess();
  bool fireConsentUpdateFailure(std::string reason = "offline");
  bool fireFormLoaded();
  bool fireFormLoadFailure(std::string reason = "no form");
  bool fireFormDismissed();

  // Every call so far, by name ("initCore", "createRewarded", ...).
  const std::vector<std::string>& calls() const { return calls_; }
  int count(const std::string& call) const;
  const std::vector<std::shared_ptr<FakeRewardedAd>>& adverts() const { return adverts_; }
  const ConsentRequest& lastConsentRequest() const { return lastRequest_; }

  void initCore() override { calls_.push_back("initCore"); }
  PlayServicesCheck checkPlayServices() override;
  void showPlayServicesDialog() override { calls_.push_back("showPlayServicesDialog"); }
  bool trackingSupported() override { return tracking_; }
  void requestTracking(std::function<void(std::string)> onIdentifier) override;
  bool adsSupported() override { return ads_; }
  bool supports(AdKind kind) override { return kinds_[static_cast<int>(kind)]; }
  void initialiseAds(std::function<void()> onInitialised) override;
  RewardedAdPtr createRewarded(AdKind kind, std::string unitId) override;
  void requestConsentUpdate(const ConsentRequest& request, std::function<void()> onSuccess,
                            std::function<void(std::string)> onFailure) override;
  bool consentFormAvailable() override { return formAvailable_; }
  ConsentStatus consentStatus() override { return status_; }
  void loadConsentForm(std::function<void()> onLoaded, std::function<void(std::string)> onFailure) override;
  void showConsentForm(std::function<void()> onDismissed) override;
  void resetConsent() override { calls_.push_back("resetConsent"); }

private:
  static bool fire(const std::function<void()>& fn);

  PlayServicesCheck play_;
  bool tracking_ = false;
  bool ads_ = true;
  bool kinds_[2] = {true, true};
  bool formAvailable_ = true;
  ConsentStatus status_ = ConsentStatus::Required;
  std::vector<std::string> calls_;
  std::vector<std::shared_ptr<FakeRewardedAd>> adverts_;
  ConsentRequest lastRequest_;

  std::function<void()> onInitialised_, onUpdateSuccess_, onFormLoaded_, onDismissed_;
  std::function<void(std::string)> onUpdateFailure_, onFormFailure_, onIdentifier_;
};

}  // namespace rt
