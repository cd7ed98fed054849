// GameShell: the consent step, the creation of the rewarded adverts, the
// rewarded-advert requests with their coin need, and the loading overlay.
//
// Every answer of the device services arrives later from the loop; the
// callbacks hold the shell weakly, so an answer that comes after the shell
// is gone does nothing.
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/core/Scheduler.h"
#include "runtime/display/Find.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/Library.h"
#include "runtime/system/DevicePanels.h"
#include "shell/GameShell.h"
#include "shell/settings.h"

namespace qh {

namespace {

// A callback that runs a member of the shell while the shell exists.
template <class F>
auto whileAlive(GameShell* shell, F f) {
  // The weak pointer is taken from a GameShell, which is why the cast back from Node is valid. The
  // returned lambda accepts and drops whatever arguments it is called with, so one wrapper fits
  // callbacks of different shapes. While f runs, the locked pointer keeps the shell alive.
  std::weak_ptr<rt::Node> weak = shell->weak_from_this();
  return [weak, f](auto&&...) {
    if (auto node = weak.lock()) f(*static_cast<GameShell*>(node.get()));
  };
}

std::function<void()> memberCall(GameShell* shell, void (GameShell::*m)()) {
  return whileAlive(shell, [m](GameShell& s) { (s.*m)(); });
}

// An advert that was never created and one still loading both count as not ready.
bool adLoaded(const rt::RewardedAdPtr& ad) { return ad && ad->isLoaded(); }

}  // namespace

// --- the panels of the device services -------------------------------------

rt::panels::PanelArt GameShell::devicePanelArt() {
  std::weak_ptr<rt::Node> weak = weak_from_this();
  // A panel of the shell movie with its captions in the current language.
  auto build = [weak](std::string_view linkage, std::initializer_list<const char*> captions) -> rt::GroupPtr {
    auto node = weak.lock();
    // When the shell is gone, node is null and the cast yields null, so the test below covers that
    // case as well as a shell without a library.
    auto* shell = static_cast<GameShell*>(node.get());
    if (!shell || !shell->library()) return nullptr;
    auto panel = std::dynamic_pointer_cast<rt::Group>(shell->library()->spawn(linkage));
    if (!panel) return nullptr;
    for (const char* caption : captions) shell->localise(rt::findPath(*panel, caption).get());
    return panel;
  };
  rt::panels::PanelArt art;
  art.consentForm = [build] { return build("ConsentForm", {"title", "message", "accept", "decline"}); };
  art.advert = [build](rt::AdKind kind) {
    rt::GroupPtr panel = build("AdvertPanel", {"title_video", "title_advert", "message", "earned", "close"});
    if (!panel) return panel;
    // The panel's art carries both titles, so each build must show one and hide the other, or the
    // two would appear together.
    const bool video = kind == rt::AdKind::RewardedVideo;
    if (auto title = rt::findPath(*panel, "title_video")) title->setShown(video);
    if (auto title = rt::findPath(*panel, "title_advert")) title->setShown(!video);
    return panel;
  };
  return art;
}

// --- consent and advert set-up --------------------------------------------

void GameShell::app_advertsinit() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  if (!services.adsSupported()) return;
  services.initialiseAds(memberCall(this, &GameShell::advertsinitialisedHandler));
}

void GameShell::consentInformationInit() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  rt::ConsentRequest request;
  // In test mode the earlier consent state is reset before the update is requested, and the
  // request is made as if from the EEA. Otherwise it goes out with its default values.
  if (IsUserConsentTesting) {
    services.resetConsent();
    request.testMode = true;
    request.underAgeOfConsent = false;
    request.testDeviceHashes = {std::string(settings::consentTestDeviceHash)};
    request.geography = rt::DebugGeography::Eea;
  }
  services.requestConsentUpdate(request, memberCall(this, &GameShell::updateSuccessHandler),
                                whileAlive(this, [](GameShell& s) { s.updateFailureHandler(); }));
}

// The consent chain runs update, form load, status check, form shown, form dismissed. Each step
// either starts the next or calls consentStepEnded(), so a new exit added here must call it too,
// or the adverts would wait for a step that never ends.
void GameShell::updateSuccessHandler() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  if (!services.consentFormAvailable()) {
    consentStepEnded();
    return;
  }
  services.loadConsentForm(memberCall(this, &GameShell::loadFormSuccessHandler),
                           whileAlive(this, [](GameShell& s) { s.loadFormFailureHandler(); }));
}

void GameShell::updateFailureHandler() { consentStepEnded(); }

void GameShell::loadFormFailureHandler() { consentStepEnded(); }

void GameShell::loadFormSuccessHandler() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  // The status is looked at only after the form has loaded; a form that is not required is simply
  // not shown.
  if (services.consentStatus() != rt::ConsentStatus::Required) {
    consentStepEnded();
    return;
  }
  services.showConsentForm(memberCall(this, &GameShell::formDismissedHandler));
}

void GameShell::formDismissedHandler() { consentStepEnded(); }

void GameShell::consentStepEnded() {
  // Must be set before app_advertsload(), which creates nothing while it is false.
  IsUserConsentSetupCompleted = true;
  app_advertsload();
}

void GameShell::app_advertsload() {
  if (IsUserConsentSetupCompleted && !IsAdmobLoadCompleted && rt::DeviceServices::get().adsSupported())
    createRewardedAdverts();
}

void GameShell::advertsinitialisedHandler() {
  // If initialisation answers before the consent step has ended, nothing happens here and
  // consentStepEnded() leads to the creation instead. If the adverts already exist, the second
  // flag stops them being made twice.
  if (IsUserConsentSetupCompleted && !IsAdmobLoadCompleted) createRewardedAdverts();
}

void GameShell::createRewardedAdverts() {
  // Records that creation was started, not that an advert has loaded. Setting it first makes later
  // arrivals from either path do nothing, even when a kind turns out to be unsupported.
  IsAdmobLoadCompleted = true;
  advertsrewardedadscreate();
  advertsrewardedinterstitialadscreate();
}

void GameShell::advertsrewardedadscreate() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  // An unsupported kind leaves its pointer null, which adLoaded() and the load methods accept, so
  // the other kind still works alone.
  if (!services.supports(rt::AdKind::RewardedVideo)) return;
  rewardedVideoAdview = services.createRewarded(rt::AdKind::RewardedVideo, admobrewardedVideoid);
  if (!rewardedVideoAdview) return;
  // The handlers are attached before the first load is asked for, so that its result cannot be
  // missed.
  rewardedVideoAdview->on(rt::AdEvent::Loaded, memberCall(this, &GameShell::rewardad_loadedHandler));
  rewardedVideoAdview->on(rt::AdEvent::LoadError, memberCall(this, &GameShell::rewardad_errorHandler));
  rewardedVideoAdview->on(rt::AdEvent::Shown, memberCall(this, &GameShell::rewardad_showHandler));
  rewardedVideoAdview->on(rt::AdEvent::Dismissed, memberCall(this, &GameShell::rewardad_dismissedHandler));
  rewardedVideoAdview->on(rt::AdEvent::Reward, memberCall(this, &GameShell::rewardad_rewardHandler));
  loadrewardedads();
}

void GameShell::advertsrewardedinterstitialadscreate() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  if (!services.supports(rt::AdKind::RewardedInterstitial)) return;
  rewardedInterstitialAdview = services.createRewarded(rt::AdKind::RewardedInterstitial, admobrewardedInterstitialid);
  if (!rewardedInterstitialAdview) return;
  auto& ad = *rewardedInterstitialAdview;
  ad.on(rt::AdEvent::Loaded, memberCall(this, &GameShell::rewardad_interstitialloadedHandler));
  ad.on(rt::AdEvent::LoadError, memberCall(this, &GameShell::rewardad_interstitialerrorHandler));
  ad.on(rt::AdEvent::Shown, memberCall(this, &GameShell::rewardad_interstitialshowHandler));
  ad.on(rt::AdEvent::Dismissed, memberCall(this, &GameShell::rewardad_interstitialdismissedHandler));
  ad.on(rt::AdEvent::Reward, memberCall(this, &GameShell::rewardad_interstitialrewardHandler));
  loadrewardedinterstitialads();
}

// --- rewarded adverts --------------------------------------------------------

void GameShell::rewardadviewcallbackfunshow(int coincheck) {
  if (rt::DeviceServices::get().adsSupported()) {
    // Drops a wait left by an earlier request; otherwise a later Loaded event could show a second
    // advert after this one.
    IWantToSeeVideoNow = false;
    if (adLoaded(rewardedVideoAdview)) {
      rewardedVideoAdview->show();
    } else if (adLoaded(rewardedInterstitialAdview)) {
      rewardedInterstitialAdview->show();
    } else {
      // Adverts not created yet keep the request waiting: the loads made
      // when they are created end the wait.
      IWantToSeeVideoNow = true;
      // The wait flag is already set when both loads start. The first Loaded event shows its
      // advert and clears the flag, so the second kind to arrive is just kept ready for the next
      // request.
      loadrewardedads();
      loadrewardedinterstitialads();
    }
  }
  // Stored even where adverts are not supported. The reward arrives later from the loop, so it
  // finds the need set here: 50 turns the coin check on, 0 turns it off.
  NoNeedcoinchecksee = coincheck;
  IsCoinCheck = coincheck != 0;
}

void GameShell::IsWantToSeeVideoorInterstitialNow() {
  if (!IWantToSeeVideoNow) return;
  // Cleared before showing, so one request leads to one advert even when both kinds load.
  IWantToSeeVideoNow = false;
  if (adLoaded(rewardedVideoAdview))
    rewardedVideoAdview->show();
  else if (adLoaded(rewardedInterstitialAdview))
    rewardedInterstitialAdview->show();
}

void GameShell::loadrewardedads() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  if (rewardedVideoAdview && services.adsSupported() && services.supports(rt::AdKind::RewardedVideo))
    rewardedVideoAdview->load();
}

void GameShell::loadrewardedinterstitialads() {
  rt::DeviceServices& services = rt::DeviceServices::get();
  if (rewardedInterstitialAdview && services.adsSupported() && services.supports(rt::AdKind::RewardedInterstitial))
    rewardedInterstitialAdview->load();
}

void GameShell::rewardad_loadedHandler() { IsWantToSeeVideoorInterstitialNow(); }
void GameShell::rewardad_interstitialloadedHandler() { IsWantToSeeVideoorInterstitialNow(); }

// A load error ends the wait; no new load is asked for until the next
// request.
void GameShell::rewardad_errorHandler() { IWantToSeeVideoNow = false; }
void GameShell::rewardad_interstitialerrorHandler() { IWantToSeeVideoNow = false; }

void GameShell::rewardad_showHandler() { IWantToSeeVideoNow = false; }
void GameShell::rewardad_interstitialshowHandler() { IWantToSeeVideoNow = false; }

// A closed advert is replaced by a fresh one of its kind, so that one is
// usually ready for the next request.
void GameShell::rewardad_dismissedHandler() {
  if (!rt::DeviceServices::get().adsSupported()) return;
  IWantToSeeVideoNow = false;
  loadrewardedads();
}

void GameShell::rewardad_interstitialdismissedHandler() {
  if (!rt::DeviceServices::get().adsSupported()) return;
  IWantToSeeVideoNow = false;
  loadrewardedinterstitialads();
}

void GameShell::rewardad_rewardHandler() {
  IWantToSeeVideoNow = false;
  // The coins must be added before the check, which compares the new tcoin with the need. No fresh
  // advert is loaded here; the dismissed handler does that.
  earncoin_Fun(rewardadviewcoincollect);
  app_coinrestatuscheck();
}

void GameShell::rewardad_interstitialrewardHandler() {
  IWantToSeeVideoNow = false;
  earncoin_Fun(rewardadviewcoincollect);
  app_coinrestatuscheck();
}

// --- the coin need -------------------------------------------------------------

void GameShell::app_coinrestatuscheck() {
  rt::Node* level = nodeAt("coin_level");
  rt::Node* skip = nodeAt("coin_puzzle_skip");
  bool dialogShown = (level && level->shown()) || (skip && skip->shown());
  // Nothing is updated for a request from the store, whose need is 0, or when both dialogs are
  // hidden or absent.
  if (!IsCoinCheck || !dialogShown) return;

  // The dialogs' after-price balances follow the shown balance; the
  // confirms compute their own at the tap, so these only keep the dialogs'
  // state current.
  tmpcoin_unlocklevelint = shownBalanceAfter(settings::coin_levelneed);
  // A shown balance of 30 against a price of 50 gives -20, and the negative value marks the price
  // as not covered.
  tmpcoin_unlockskippuzzleint = shownBalanceAfter(settings::coin_puzzleSkipneed);

  // A balance equal to the need is enough: with a need of 50, 49 leaves the dialog as it is and 50
  // turns it.
  if (tcoin >= NoNeedcoinchecksee) {
    // The dialog is found by its price alone. If both prices were equal the level dialog would
    // win, and a need that matches neither turns no dialog.
    const char* dialog = NoNeedcoinchecksee == settings::coin_levelneed        ? "coin_level"
                         : NoNeedcoinchecksee == settings::coin_puzzleSkipneed ? "coin_puzzle_skip"
                                                                               : nullptr;
    if (rt::Clip* clip = dialog ? clipAt(dialog) : nullptr) {
      clip->setShown(true);
      clip->jump(rt::FrameNo{1}, rt::After::Stop);
      for (const char* caption : {"txt", "btn1", "btn2"}) localiseAt(std::string(dialog) + "." + caption);
    }
  }
  UpdateCointxtfun();
}

// --- the loading overlay -------------------------------------------------------

void GameShell::app_loadinganimfun() {
  rt::Node* overlay = nodeAt("LoaderAnim");
  if (!overlay) return;
  overlay->setShown(true);
  // The input lock is a single on/off state, so this also releases a lock the caller still holds.
  enabletrue();
  if (rt::Clip* anim = clipAt("LoaderAnim.mcanim")) anim->jump(rt::FrameNo{2}, rt::After::Play);
  localiseAt("LoaderAnim.txt");

  // The timer holds the overlay weakly, so it neither keeps it alive nor touches it once it is
  // gone.
  std::weak_ptr<rt::Node> weak = overlay->weak_from_this();
  rt::Scheduler::after(5000, [weak] {
    auto node = weak.lock();
    // An overlay that something else has hidden in the meantime is left as it is.
    if (!node || !node->shown()) return;
    auto* group = node->asGroup();
    if (group) {
      // Frame 1 is the resting frame; stopping there keeps the animation from running on while
      // hidden.
      if (auto anim = group->childAs<rt::Clip>("mcanim")) anim->jump(rt::FrameNo{1}, rt::After::Stop);
      if (auto txt = group->childAs<rt::Clip>("txt")) txt->jump(rt::FrameNo{1}, rt::After::Stop);
    }
    node->setShown(false);
  });
}

}  // namespace qh
