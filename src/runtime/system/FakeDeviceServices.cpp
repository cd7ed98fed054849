/*
 * Records what the code under test asks for and keeps the callbacks it passes, so that a test can
 * trigger the answers itself. Each asynchronous request overwrites the stored callback of its
 * kind, and the matching fire function posts a copy of it to the loop. The test therefore has to
 * let the loop run a step before it sees any effect of a fire.
 */
#include "runtime/system/FakeDeviceServices.h"

#include <algorithm>

#include "runtime/core/Runtime.h"

namespace rt {

// The loaded flag changes at once but the listener runs at the next loop step, so isLoaded() is
// already up to date when the listener looks. Reward and Dismissed leave the flag alone.
void FakeRewardedAd::fire(AdEvent event) {
  if (event == AdEvent::Loaded) loaded_ = true;
  if (event == AdEvent::LoadError || event == AdEvent::Shown) loaded_ = false;
  post(event);
}

bool FakeDeviceServices::fire(const std::function<void()>& fn) {
  if (!fn) return false;
  // Posts a copy, so a request that replaces the callback before the loop runs does not redirect
  // an event already fired.
  Runtime::get().post(fn);
  return true;
}

bool FakeDeviceServices::fireAdsInitialised() { return fire(onInitialised_); }

bool FakeDeviceServices::fireTrackingIdentifier(std::string id) {
  // The test has to be made here: the lambda below is never empty, so fire() would accept it and
  // the loop would then call an empty function. The other fires that carry an argument do the
  // same.
  if (!onIdentifier_) return false;
  return fire([fn = onIdentifier_, id] { fn(id); });
}

bool FakeDeviceServices::fireConsentUpdateSuccess() { return fire(onUpdateSuccess_); }

bool FakeDeviceServices::fireConsentUpdateFailure(std::string reason) {
  if (!onUpdateFailure_) return false;
  return fire([fn = onUpdateFailure_, reason] { fn(reason); });
}

bool FakeDeviceServices::fireFormLoaded() { return fire(onFormLoaded_); }

bool FakeDeviceServices::fireFormLoadFailure(std::string reason) {
  if (!onFormFailure_) return false;
  return fire([fn = onFormFailure_, reason] { fn(reason); });
}

bool FakeDeviceServices::fireFormDismissed() { return fire(onDismissed_); }

int FakeDeviceServices::count(const std::string& call) const {
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

PlayServicesCheck FakeDeviceServices::checkPlayServices() {
  calls_.push_back("checkPlayServices");
  return play_;
}

void FakeDeviceServices::requestTracking(std::function<void(std::string)> onIdentifier) {
  calls_.push_back("requestTracking");
  onIdentifier_ = std::move(onIdentifier);
}

void FakeDeviceServices::initialiseAds(std::function<void()> onInitialised) {
  calls_.push_back("initialiseAds");
  onInitialised_ = std::move(onInitialised);
}

RewardedAdPtr FakeDeviceServices::createRewarded(AdKind kind, std::string unitId) {
  calls_.push_back("createRewarded");
  auto ad = std::make_shared<FakeRewardedAd>(kind, std::move(unitId));
  // The test and the caller share this object. Keeping it here also lets fired events arrive after
  // the caller has dropped its own pointer.
  adverts_.push_back(ad);
  return ad;
}

void FakeDeviceServices::requestConsentUpdate(const ConsentRequest& request, std::function<void()> onSuccess,
                                              std::function<void(std::string)> onFailure) {
  calls_.push_back("requestConsentUpdate");
  lastRequest_ = request;
  // Both outcomes are replaced together, so a success and a failure fired later belong to the same
  // request.
  onUpdateSuccess_ = std::move(onSuccess);
  onUpdateFailure_ = std::move(onFailure);
}

void FakeDeviceServices::loadConsentForm(std::function<void()> onLoaded, std::function<void(std::string)> onFailure) {
  calls_.push_back("loadConsentForm");
  onFormLoaded_ = std::move(onLoaded);
  onFormFailure_ = std::move(onFailure);
}

void FakeDeviceServices::showConsentForm(std::function<void()> onDismissed) {
  calls_.push_back("showConsentForm");
  onDismissed_ = std::move(onDismissed);
}

}  // namespace rt
