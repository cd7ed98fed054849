/*
 * Plays the part of the device services with timers, a record on disk and panels on the stage.
 * Consent runs in order: the update reads the stored answer and sets the status, only then can the
 * form load, and answering the form writes the record that later updates read. An advert goes from
 * loading to loaded to showing, and the two timer ids and two flags tell which stage it is in.
 * Callbacks leave through a timer or a post to the loop, never from inside the request. The stage
 * and the art are shared by all instances and may be set at any time before a panel is needed.
 */
#include "runtime/system/LocalDeviceServices.h"

#include "runtime/core/Runtime.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/RecordFile.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/DevicePanels.h"

namespace rt {

namespace {

std::weak_ptr<StageRoot>& panelStage() {
  static std::weak_ptr<StageRoot> stage;
  return stage;
}

panels::PanelArt& panelArt() {
  static panels::PanelArt art;
  return art;
}

void later(std::function<void()> fn) { Runtime::get().post(std::move(fn)); }

class LocalRewardedAd final : public RewardedAd {
public:
  LocalRewardedAd(AdKind kind, std::string unitId) : RewardedAd(kind, std::move(unitId)) {}
  // The callbacks hold the advert weakly and would do nothing after this, but the key grab would
  // go on swallowing keys.
  ~LocalRewardedAd() override {
    Scheduler::cancel(loadTimer_);
    Scheduler::cancel(countdownTimer_);
    AppEvents::remove(keys_);
  }

  void load() override {
    // Ignored while an advert is ready, on its way or on screen, so one load gives at most one
    // Loaded.
    if (loaded_ || loadTimer_ != 0 || showing_) return;
    // Weak, so that a pending timer does not keep a dropped advert alive.
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    loadTimer_ = Scheduler::after(LocalDeviceServices::kAdLoadDelayMs, [weak] {
      auto self = std::static_pointer_cast<LocalRewardedAd>(weak.lock());
      if (!self) return;
      // State is settled before the listener runs, so a listener may call show() straight away.
      self->loadTimer_ = 0;
      self->loaded_ = true;
      self->deliver(AdEvent::Loaded);
    });
  }

  bool isLoaded() const override { return loaded_; }

  void show() override {
    if (!loaded_ || showing_) return;
    // Showing uses up the loaded advert; another show() needs a new load().
    loaded_ = false;
    showing_ = true;
    left_ = LocalDeviceServices::kAdSeconds;
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    auto stage = panelStage().lock();
    if (stage) {
      // The advert owns the panel and the panel's button owns this callback, so a strong pointer
      // here would make a cycle that never frees either.
      panel_ = panels::advertPanel(*stage, panelArt(), kind(), [weak] {
        if (auto self = std::static_pointer_cast<LocalRewardedAd>(weak.lock())) self->close();
      });
    }
    if (panel_.root) {
      showLeft();
      stage->put(panel_.root);
      // The Back key belongs to the advert: it closes it once it may be
      // closed, and does nothing before.
      keys_ = AppEvents::grabKeys([weak](KeyEvent& e) {
        auto self = std::static_pointer_cast<LocalRewardedAd>(weak.lock());
        if (self && e.key() == Key::Back) self->close();
      });
    }
    // Posted, not delivered, because show() is still running inside the caller.
    post(AdEvent::Shown);
    countdownTimer_ = Scheduler::every(1000, [weak] {
      if (auto self = std::static_pointer_cast<LocalRewardedAd>(weak.lock())) self->tick();
    });
  }

private:
  void showLeft() {
    if (panel_.countdown) panel_.countdown->setText(std::to_string(left_));
  }

  void tick() {
    // With kAdSeconds at 5 the panel starts at 5, four ticks write 4, 3, 2 and 1, and the fifth
    // reaches zero and gives the reward.
    if (--left_ > 0) {
      showLeft();
      return;
    }
    Scheduler::cancel(countdownTimer_);
    // close() takes a non-zero id as a countdown still running, so this must be cleared before
    // close() can work, from below or from a tap or the Back key.
    countdownTimer_ = 0;
    deliver(AdEvent::Reward);
    if (panel_.root) {
      // A non-null root guarantees the other three parts, so they need no checks.
      panel_.countdown->setShown(false);
      panel_.earned->setShown(true);
      panel_.close->setShown(true);
    } else {
      close();  // nobody can see a close button without a panel
    }
  }

  void close() {
    // Turns away the Back key during the countdown and a second close after the first, so
    // Dismissed is posted once per showing.
    if (!showing_ || countdownTimer_ != 0) return;
    showing_ = false;
    AppEvents::remove(keys_);
    keys_ = 0;
    panels::dismiss(panel_.root);
    panel_ = {};
    post(AdEvent::Dismissed);
  }

  bool loaded_ = false;
  bool showing_ = false;
  int left_ = 0;
  TimerId loadTimer_ = 0;
  TimerId countdownTimer_ = 0;
  AppListenerId keys_ = 0;
  panels::AdvertPanel panel_;
};

}  // namespace

void LocalDeviceServices::setStage(const std::shared_ptr<StageRoot>& stage) { panelStage() = stage; }

void LocalDeviceServices::setPanelArt(panels::PanelArt art) { panelArt() = std::move(art); }

// A missing or unreadable record, one that is not a map and an unknown text all count as no
// answer, so the player is asked again.
LocalDeviceServices::Answer LocalDeviceServices::storedAnswer() {
  RecordFile::Read r = RecordFile::read(kConsentFile);
  if (r.status != RecordFile::Status::Ok || !r.value.isMap()) return Answer::None;
  const std::string a = r.value.map()->get("answer").asText();
  if (a == "accepted") return Answer::Accepted;
  if (a == "declined") return Answer::Declined;
  return Answer::None;
}

LocalDeviceServices::~LocalDeviceServices() {
  // The update timer captures this object, so it must be dropped before the members go.
  token_.close();
  AppEvents::remove(keys_);
  // Removed at once and not through dismiss(), because the buttons' callbacks point to this object
  // and must not outlive it.
  if (auto panel = panel_.lock()) {
    if (Group* parent = panel->parent()) parent->take(*panel);
    panel->discard();
  }
}

void LocalDeviceServices::initCore() { coreInitialised_ = true; }

void LocalDeviceServices::initialiseAds(std::function<void()> onInitialised) {
  if (onInitialised) Scheduler::after(kAnswerDelayMs, std::move(onInitialised));
}

RewardedAdPtr LocalDeviceServices::createRewarded(AdKind kind, std::string unitId) {
  return std::make_shared<LocalRewardedAd>(kind, std::move(unitId));
}

void LocalDeviceServices::requestConsentUpdate(const ConsentRequest& request, std::function<void()> onSuccess,
                                               std::function<void(std::string)>) {
  // Done before the timer starts, so the delayed read below finds no answer and the status becomes
  // Required.
  if (request.testMode) resetConsent();
  Scheduler::after(kAnswerDelayMs, [this, onSuccess = std::move(onSuccess)] {
    updated_ = true;
    // The record is read when the timer fires, not when the update was asked for. Accepted and
    // declined both count as Obtained.
    status_ = storedAnswer() == Answer::None ? ConsentStatus::Required : ConsentStatus::Obtained;
    if (onSuccess) onSuccess();
  }, token_);
}

void LocalDeviceServices::loadConsentForm(std::function<void()> onLoaded, std::function<void(std::string)> onFailure) {
  if (!updated_) {
    // Even this immediate failure goes through the loop, so the caller never gets it inside its
    // own call.
    if (onFailure) later([onFailure] { onFailure("no consent information yet"); });
    return;
  }
  if (onLoaded) Scheduler::after(kAnswerDelayMs, std::move(onLoaded), token_);
}

void LocalDeviceServices::showConsentForm(std::function<void()> onDismissed) {
  if (formShown_) return;
  auto stage = panelStage().lock();
  // Both buttons and the fallback below need the same callback but only one may use it, so they
  // share one holder and the first to act moves it out.
  auto dismissedOnce = std::make_shared<std::function<void()>>(std::move(onDismissed));
  GroupPtr panel;
  if (stage) {
    panel = panels::consentPanel(
        *stage, panelArt(), [this, dismissedOnce] { answer(Answer::Accepted, std::move(*dismissedOnce)); },
        [this, dismissedOnce] { answer(Answer::Declined, std::move(*dismissedOnce)); });
  }
  // Without a stage or usable art the caller still hears that the form is gone; nothing is stored
  // and the status stays as it was.
  if (!panel) {
    if (*dismissedOnce) later(std::move(*dismissedOnce));
    return;
  }
  formShown_ = true;
  stage->put(panel);
  panel_ = panel;
  // The form must be answered: the Back key does nothing while it shows.
  keys_ = AppEvents::grabKeys([](KeyEvent&) {});
}

void LocalDeviceServices::answer(Answer a, std::function<void()> onDismissed) {
  // The panel leaves the stage only at a later loop step; this makes another tap before then do
  // nothing.
  if (!formShown_) return;
  formShown_ = false;
  AppEvents::remove(keys_);
  keys_ = 0;
  Value rec = Value::newMap();
  rec.map()->set("answer", a == Answer::Accepted ? "accepted" : "declined");
  // Stored before the dismissal is announced, so the callback already finds the new answer and
  // status.
  RecordFile::write(kConsentFile, rec);
  status_ = ConsentStatus::Obtained;
  panels::dismiss(panel_.lock());
  if (onDismissed) later(std::move(onDismissed));
}

void LocalDeviceServices::resetConsent() {
  RecordFile::remove(kConsentFile);
  // Before the first update the status stays Unknown, since nothing has been looked up yet.
  if (updated_) status_ = ConsentStatus::Required;
}

}  // namespace rt
