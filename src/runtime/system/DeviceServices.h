#pragma once
// DeviceServices: the device-side services the shell starts at launch:
// the shared service layer, the play-services check, tracking
// authorisation, advert consent and rewarded adverts.
//
// Every answer that the shell waits for arrives as a callback on the game
// thread, through the loop, never inside the call that asked (a callback
// passed to a call may run at the next loop step at the earliest). Answers
// may come in any order relative to each other.
//
// Two implementations exist. LocalDeviceServices (LocalDeviceServices.h,
// the default) is the app's own small layer: play services available,
// tracking not supported, a consent form and advert panels that the runtime
// draws over the stage, the consent answer kept in the app-private
// directory. FakeDeviceServices (FakeDeviceServices.h) records every call
// and answers only when a test fires an event.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

enum class AdKind { RewardedVideo, RewardedInterstitial };
enum class AdEvent { Loaded, LoadError, Shown, Dismissed, Reward };

// A rewarded advert of one kind with one unit identifier. load() asks for
// an advert (Loaded or LoadError follows); show() puts a loaded advert on
// screen (Shown, then Reward when it was watched to the end, then Dismissed
// when it is closed). show() of an advert that is not loaded does nothing.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
  virtual ~RewardedAd() = default;
  AdKind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }

  // One listener per event; a new one replaces the old.
  void on(AdEvent event, std::function<void()> fn);
  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

protected:
  RewardedAd(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}
  // Delivers an event at the next loop step, to the listener registered at
  // that moment; nothing arrives once the advert object is dropped.
  void post(AdEvent event);
  // Calls the listener now (for code that already runs from the loop, such
  // as a timer).
  void deliver(AdEvent event);

private:
  AdKind kind_;
  std::string unitId_;
  std::function<void()> listeners_[5];
};

using RewardedAdPtr = std::shared_ptr<RewardedAd>;

struct PlayServicesCheck {
  bool available = true;
  bool userCanResolve = false;  // meaningful only when not available
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentRequest {
  bool underAgeOfConsent = false;
  // Test mode: the stored answer is reset before the update, so the form is
  // asked for again.
  bool testMode = false;
  std::vector<std::string> testDeviceHashes;
  DebugGeography geography = DebugGeography::Disabled;
};

class DeviceServices {
public:
  virtual ~DeviceServices() = default;

  // The services in use (LocalDeviceServices until another is installed).
  static DeviceServices& get();
  static void install(std::shared_ptr<DeviceServices> services);

  // The shared service layer; calls after the first do nothing.
  virtual void initCore() = 0;

  virtual PlayServicesCheck checkPlayServices() = 0;
  virtual void showPlayServicesDialog() = 0;

  virtual bool trackingSupported() = 0;
  // Asks for tracking authorisation; the advertising identifier arrives
  // later when granted.
  virtual void requestTracking(std::function<void(std::string identifier)> onIdentifier) = 0;

  virtual bool adsSupported() = 0;
  virtual bool supports(AdKind kind) = 0;
  virtual void initialiseAds(std::function<void()> onInitialised) = 0;
  virtual RewardedAdPtr createRewarded(AdKind kind, std::string unitId) = 0;

  // Consent: an information update, then (when a form is available) a form
  // load, then, when the status says consent is required, the form itself.
  virtual void requestConsentUpdate(const ConsentRequest& request, std::function<void()> onSuccess,
                                    std::function<void(std::string reason)> onFailure) = 0;
  virtual bool consentFormAvailable() = 0;
  virtual ConsentStatus consentStatus() = 0;
  virtual void loadConsentForm(std::function<void()> onLoaded, std::function<void(std::string reason)> onFailure) = 0;
  virtual void showConsentForm(std::function<void()> onDismissed) = 0;
  // Forgets the stored consent answer.
  virtual void resetConsent() = 0;
};

}  // namespace rt
