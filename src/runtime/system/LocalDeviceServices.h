#pragma once
// LocalDeviceServices: the app's own device services, so that every step
// the shell expects can run on a desktop.
//
// - The service layer initialises once; play services are available;
//   tracking authorisation is not supported (requestTracking does nothing).
// - Consent: the information update succeeds after a short delay; consent
//   is required until the player has answered once; the form loads after a
//   short delay and is drawn over the stage (DevicePanels.h), in the app's
//   art, with Accept and Decline; the answer is kept in the app-private directory (file
//   "consent.record") and the form is dismissed once answered. A request in
//   test mode, or resetConsent(), forgets the answer.
// - Rewarded video and rewarded interstitial adverts load after a short
//   delay; show() draws a full-stage advert panel with a countdown of
//   kAdSeconds, then Reward, then a Close button whose tap gives Dismissed.
// - While the form or an advert shows, the Back key belongs to it
//   (AppEvents::grabKeys) and reaches nothing below: it does nothing on the
//   form, which must be answered, and closes an advert once its Close button
//   shows.
//
// Panels need a stage and the app's art: setStage() names the stage (the
// apps and the headless harness call it) and setPanelArt() gives the art
// (the app's shell does). Without either, a consent form is dismissed
// unanswered and an advert runs its countdown unseen and is dismissed when
// it ends.

#include <memory>

#include "runtime/core/LifeToken.h"
#include "runtime/display/Group.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/DevicePanels.h"
#include "runtime/system/DeviceServices.h"

namespace rt {

class StageRoot;

class LocalDeviceServices : public DeviceServices {
public:
  static constexpr int kAnswerDelayMs = 300;
  static constexpr int kAdLoadDelayMs = 800;
  static constexpr int kAdSeconds = 5;
  static constexpr const char* kConsentFile = "consent.record";

  enum class Answer { None, Accepted, Declined };

  // The stage panels are drawn on; held weakly.
  static void setStage(const std::shared_ptr<StageRoot>& stage);
  // How the panels look and what they say; kept until replaced.
  static void setPanelArt(panels::PanelArt art);

  // The answer on disk.
  static Answer storedAnswer();

  LocalDeviceServices() = default;
  ~LocalDeviceServices() override;

  void initCore() override;
  PlayServicesCheck checkPlayServices() override { return {}; }
  void showPlayServicesDialog() override {}
  bool trackingSupported() override { return false; }
  void requestTracking(std::function<void(std::string)>) override {}
  bool adsSupported() override { return true; }
  bool supports(AdKind) override { return true; }
  void initialiseAds(std::function<void()> onInitialised) override;
  RewardedAdPtr createRewarded(AdKind kind, std::string unitId) override;

  void requestConsentUpdate(const ConsentRequest& request, std::function<void()> onSuccess,
                            std::function<void(std::string)> onFailure) override;
  bool consentFormAvailable() override { return updated_; }
  ConsentStatus consentStatus() override { return status_; }
  void loadConsentForm(std::function<void()> onLoaded, std::function<void(std::string)> onFailure) override;
  void showConsentForm(std::function<void()> onDismissed) override;
  void resetConsent() override;

  bool coreInitialised() const { return coreInitialised_; }

private:
  void answer(Answer a, std::function<void()> onDismissed);

  bool coreInitialised_ = false;
  bool updated_ = false;
  bool formShown_ = false;
  ConsentStatus status_ = ConsentStatus::Unknown;
  std::weak_ptr<Group> panel_;
  AppListenerId keys_ = 0;  // the form's hold on the keys
  LifeToken token_ = LifeToken::make();  // drops this object's pending timers
};

}  // namespace rt
