#pragma once
// GameShell: the shell movie's document class, the app's single top-level
// object. One timeline with three screens, each a labelled frame visited
// only forward ("App_Start" start screen with the loader bar, "App_play"
// home screen, "App_Level_sel" level map; a fourth frame only stops), plus
// the dialogs, which are permanent children shown and hidden by their
// visibility.
//
// The shell holds every persistent value as a field of its own (the
// MainSaveFields base) mirrored in the save record `shareobjmain`: a writer
// sets the field, copies it into the record and saves at once.
//
// Input lock: enablefalse()/enabletrue() switch pointer input of the whole
// shell, a hosted level included, off and on. It is one on/off state, not a
// counter. Button handlers take the lock through ShellInputLock, a scope
// guard, so that nothing leaves input locked on an early return.
//
// Names of members are the system's own (`tcoin`, `app_playbtn_fun`, ...).
// Handlers that take an event accept none (levels and dialogs call them
// without one); the event is never read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "levelhost/LevelHostApi.h"
#include "runtime/display/Clip.h"
#include "runtime/system/DeviceServices.h"
#include "shell/MainSaveRecord.h"
#include "shell/settings.h"

namespace rt {
struct PointerEvent;
class Library;
class KeyEvent;
class MovieLoader;
class NetProbe;
struct LoadProgress;
struct LoadFailure;
namespace panels {
struct PanelArt;
}
}  // namespace rt

namespace qh {

class GameShell;

// Locks the shell's input for its lifetime and unlocks it at the end.
class ShellInputLock {
public:
  explicit ShellInputLock(GameShell& shell);
  ~ShellInputLock();
  ShellInputLock(const ShellInputLock&) = delete;
  ShellInputLock& operator=(const ShellInputLock&) = delete;

private:
  GameShell& shell_;
};

// How a level is hosted; None while no level is.
enum class HostedLevelKind { None, SelfContained, ControllerDriven };

class GameShell : public rt::Clip, public MainSaveFields, public LevelHostApi {
public:
  static constexpr std::string_view kLinkName = "GameShell";

  GameShell();
  ~GameShell() override;

  // Binds GameShell and the shell's dialog and clip classes to their
  // linkage names. Call once before the shell movie is loaded.
  static void registerClasses();
  // The options the next GameShell starts with (addresses from the command
  // line, the record file access).
  static void setStartOptions(ShellOptions options, std::shared_ptr<SaveFileIo> io = nullptr,
                              std::shared_ptr<const rt::Library> library = nullptr);
  // The shell movie's library (sounds and library symbols); may be null.
  const std::shared_ptr<const rt::Library>& library() const;
  // The GameShell at or above `node`, or null.
  static GameShell* of(const rt::Node* node);
  // The consent form and the advert panels as the app's device services
  // draw them: the shell movie's ConsentForm and AdvertPanel, in the current
  // language. The factories hold the shell weakly (and build nothing once it
  // is gone).
  rt::panels::PanelArt devicePanelArt();

  // --- settings given at start-up ---
  std::string Gameserverurl;
  std::string probeUrl;

  // --- the save record ---
  MainSaveRecord shareobjmain;
  MainSaveRecord::LoadOutcome loadOutcome = MainSaveRecord::LoadOutcome::FirstStart;
  void initmainshare();
  void saveMainData() override;
  void storeviewdata() { shareobjmain.storeviewdata(*this); }
  void reststoreviewdata() { shareobjmain.reststoreviewdata(*this); }
  void clean() { shareobjmain.clean(*this); }
  // Sets a record entry from its field (by key name) without saving.
  void copyToRecord(std::string_view key);

  // --- working fields of the home screen's advert and coin flows ---
  bool IsUserConsentSetupCompleted = false;
  bool IsAdmobLoadCompleted = false;
  int tmpearnnumber = 0;
  uint32_t gifttimerfuncall = 0;  // the gift countdown's timer; 0 when none runs
  int64_t difftimeearn = 0;       // seconds from the gift period's start to the latest tick
  bool IWantToSeeVideoNow = false;
  int NoNeedcoinchecksee = 0;
  bool IsCoinCheck = false;
  int rewardadviewcoincollect = 0;
  bool IsUserConsentTesting = settings::IsUserConsentTesting;
  std::string admobrewardedVideoid{settings::admobrewardedVideoid};
  std::string admobrewardedInterstitialid{settings::admobrewardedInterstitialid};
  rt::RewardedAdPtr rewardedVideoAdview;
  rt::RewardedAdPtr rewardedInterstitialAdview;

  // --- consent and advert set-up (GameShell_adverts.cpp) ---
  // The consent step runs once per run; every way it ends (update failure,
  // no form, form load failure, consent not required, form dismissed) marks
  // it ended and creates the adverts, at most once per run.
  void updateSuccessHandler();
  void updateFailureHandler();
  void loadFormSuccessHandler();
  void loadFormFailureHandler();
  void formDismissedHandler();
  void app_advertsload();
  // Marks the consent step ended and creates the adverts (once).
  void consentStepEnded();
  void createRewardedAdverts();
  void advertsinitialisedHandler();
  void advertsrewardedadscreate();
  void advertsrewardedinterstitialadscreate();
  // Called while a level downloads and when a level completes; no
  // interstitial is ever shown.
  void showPendingInterstitial() override {}

  // --- rewarded adverts and the coin need ---
  // Shows a loaded rewarded video, else a loaded rewarded interstitial, else
  // loads both and shows the first to arrive; remembers the coin need (0
  // from the store, else the price of the coin dialog that asked).
  void rewardadviewcallbackfunshow(int coincheck);
  void IsWantToSeeVideoorInterstitialNow();
  void loadrewardedads();
  void loadrewardedinterstitialads();
  void rewardad_loadedHandler();
  void rewardad_errorHandler();
  void rewardad_showHandler();
  void rewardad_dismissedHandler();
  void rewardad_rewardHandler();
  void rewardad_interstitialloadedHandler();
  void rewardad_interstitialerrorHandler();
  void rewardad_interstitialshowHandler();
  void rewardad_interstitialdismissedHandler();
  void rewardad_interstitialrewardHandler();
  // After coins arrived: refreshes the coin dialogs' after-price balances
  // and turns the dialog of the remembered need to its confirm frame once
  // the balance covers it.
  void app_coinrestatuscheck();
  // Shows the loading overlay for 5000 ms; input stays unlocked.
  void app_loadinganimfun();

  // --- daily gift (GameShell_gift.cpp) ---
  static constexpr int64_t kGiftPeriodSeconds = 86400;
  // One countdown tick, every 1000 ms.
  void restatuscheckMcfun();
  // Writes the time left into the countdown captions shown.
  void giftboxframelabelcheck();
  // Opens the gift dialog when the gift is due, else the wait notice.
  void giftboxanimfun(const rt::PointerEvent* e = nullptr);
  // "HH:MM:SS", or "MM:SS" below one hour; negative counts as 0.
  static std::string convertToHHMMSS(int64_t seconds);
  static std::string doubleDigitFormat(unsigned num);

  // --- working fields of the level map's flows ---
  int Gamechapternumber = 0;
  int GameLevelnumber = 0;
  int tmpGameLevelnumber = 0;
  int tmpGamechapternumber = 0;
  std::string Add_Gameserverurl;
  rt::NodePtr currentLevelGameMc;
  int tmpcoin_unlocklevelint = 0;
  int tmpcoin_unlockskippuzzleint = 0;
  bool NewPromo = false;
  int walknumublockint = 0;
  int tmpwalknumublockint = 0;
  int tmpappgameWalknumber = 0;
  int levelgamerewardcoinspoint = 0;
  int tmpstarlevelstore = 0;
  int gameLikelyrateus = 0;

  // --- start-up and screen flow ---
  void startScreenSetup();
  void homeScreenSetup();
  void levelMapSetup();
  void Appstart_loaderbarfun();
  void Appstart_last_playbtnfun(const rt::PointerEvent* e = nullptr);
  void app_maininit();
  void GoogleApiInit();
  void IDFAInit();
  void idfaCompleteHandler() {}
  // Initialises the service layer that adverts, tracking and the
  // play-services check share (once per run).
  void initDeviceServices();
  void enablefalse();
  void enabletrue();
  bool inputLockedByShell() const;

  // --- coin wallet ---
  // Adds `amount` (saturating at the ends of the 32-bit range), saves and
  // refreshes every coin text.
  void earncoin_Fun(int amount = 0);
  void UpdateCointxtfun();
  // The balance left after paying `price` from the balance the coin counter
  // shows (negative: not enough).
  int shownBalanceAfter(int price) const;
  // The hosted-level test: a level number is chosen, the level container
  // `game` has a child and the current level is set; the number then says
  // the hosting method.
  HostedLevelKind hostedLevel() const;

  // --- home-screen buttons and links ---
  void app_clickplay_sound();
  void app_playbtn_fun(const rt::PointerEvent* e = nullptr);
  void promoappgameclickfun(const rt::PointerEvent* e = nullptr);
  void Gameapp_moregamebtn_fun(int GameAppNum) override;
  void app_moregamebtn_fun(const rt::PointerEvent* e = nullptr);
  void app_moregamebtn_fun1(const rt::PointerEvent* e = nullptr);
  void app_rateustbtn_fun(const rt::PointerEvent* e = nullptr);
  void app_storebtn_fun(const rt::PointerEvent* e = nullptr);
  void app_settingbtn_fun(const rt::PointerEvent* e = nullptr) override;
  void app_contacustbtn_fun(const rt::PointerEvent* e = nullptr);
  // Steps `moregamespromo2` by the promotion button's table, saves it and
  // returns the new value.
  int stepHomePromoCounter();

  // --- relabelling after a language change ---
  void settinglanguagestatus();
  void storelanguagestatus();
  void appfrontlanguagestatus();

  // --- contact ---
  // The contact mail link, exactly as composed (not percent-encoded).
  std::string contactMailLink() const;

  // --- seams completed by later work ---
  // Start-up's loader set-up: no loader is held until a level is opened
  // (GameShell_download.cpp).
  void createLevelLoader();
  // Cancels the level load still held, if any, and drops the loader; no
  // event of it is handled afterwards (GameShell_download.cpp).
  void removeeventGameUrlLoader_fun();
  // Starts one reachability probe of `probeUrl`; its report shows the
  // no-internet notice when the address did not answer.
  void app_monitorcheck();
  // Registers the app life-cycle handlers (activate, deactivate, key down,
  // idle after 60 s, exiting).
  void registerLifecycleListeners();
  // Life-cycle answers (GameShell_lifecycle.cpp): activation un-pauses a
  // self-contained level; deactivation and idle (also exiting) pause and
  // save the hosted level and show the pause popup; deactivation also stops
  // every sound. The Back key opens the exit question.
  void onActivateeve();
  void onDeActivateeve();
  void userIdele();
  void handleKeys1(rt::KeyEvent& e);
  // Sets up the advertising service where the device has one.
  void app_advertsinit();
  // Starts the consent step; it ends asynchronously.
  void consentInformationInit();
  // Starts a gift period when none runs, (re)starts the countdown and binds
  // the gift-timer button.
  void giftnextdate();
  // Level map (GameShell_levelmap.cpp): shows `Lbtn` except on page 1 and
  // `Rbtn` except on the last page.
  void restatus_applevelgamesMovebtn();
  // Sets the number, lock and coming-soon mark of each level button of the
  // page shown and binds its tap.
  void restatus_applevelsnumberbtn();
  // Page arrow taps, told apart by the tapped arrow's name.
  void app_levelgamesMovebtn_fun(const rt::PointerEvent* e = nullptr);
  // Relabels the level map's promotion captions.
  void levelselmoregamesapplangstatus();
  // A level button's tap: coming soon, the unlock dialog, or open the level.
  void app_levelgameplaybtn_fun(const rt::PointerEvent* e = nullptr);
  void app_gamelevelcomingsoonfun();
  // The unlock dialog's yes: pays for `tmpGameLevelnumber` and opens it.
  void app_levelunllockconfirmbtnfun();
  // The page of level n: ceil(n / levels per page).
  int getstagenumber(int n = 0) const;

  // --- level download (GameShell_download.cpp) ---
  // Opens level `tmpGameLevelnumber`: level 1 from the app folder, any other
  // from the level server, verified against its compiled-in digest. Never
  // waits; progress, failure and arrival come later as events.
  void app_addgameload_Handler();
  void server_ref_visibletrue();
  void onprogressLoaded(const rt::LoadProgress& event);
  // The fetch failed or did not verify (null when no reason is known).
  void ioError(const rt::LoadFailure* event = nullptr);
  void gameoncompletedLoaded(const std::shared_ptr<rt::Clip>& movie);
  void checkinternetfun();
  void serverRefreshfunLoaded(const rt::PointerEvent* e = nullptr);
  void server_homebtnfun(const rt::PointerEvent* e = nullptr);
  // The report of one probe; only that probe is judged and stopped.
  void app_checkHTTP(const std::shared_ptr<rt::NetProbe>& probe, bool reachable);
  // The level loader while a level is being opened, else null.
  std::shared_ptr<rt::MovieLoader> GameUrlLoader;
  // The reachability probe started last.
  std::shared_ptr<rt::NetProbe> monitor;
  // The life of the opening under way; closed when its loader is dropped.
  rt::LifeToken levelLoadLife_;
  // The life of every probe the shell started; closed with the shell, so
  // that no probe outlives it.
  struct ProbeLife {
    rt::LifeToken token = rt::LifeToken::make();
    ~ProbeLife() { token.close(); }
  } probeLife_;
  // Applies the sound switches to a level in play (GameShell_hosting.cpp).
  // While the pause popup shows, a controller-driven level stays paused.
  void soundreset();
  // Asks a hosted controller-driven level to relabel itself.
  void levelsgamelanguagestatus();
  // Asks the hosted level to show the balance.
  void updateHostedLevelCoins(HostedLevelKind kind);

  // --- level hosting and leaving (GameShell_hosting.cpp) ---
  // Hosts an arrived level movie in the level container by the method of
  // `GameLevelnumber` (steps up to the level's start; the caller then hides
  // the download panel, refreshes the map, drops the loader and probes).
  // False, with nothing hosted, when the movie does not meet its contract,
  // the level has no registered controller class, or a level is hosted.
  // `movieLibrary` is the arrived movie's own library: a self-contained
  // level makes its sounds from it (it falls back to the shell's, its
  // parent); without one, and for controller-driven levels, `sndAD` is the
  // shell's library.
  bool hostArrivedLevel(const std::shared_ptr<rt::Clip>& movie,
                        std::shared_ptr<const rt::Library> movieLibrary = nullptr);
  // Binds the pause popup, the exit question and the skip dialog classes.
  static void registerHostClasses();
  // Binds the level map's pages and the download, unlock, notice and store
  // dialog classes (GameShell_levelmap.cpp).
  static void registerMapClasses();
  void backhomefunction() override;
  // Closes the hosted level's life and empties the level container,
  // discarding what it held. NextStep keeps the removed nodes until the
  // next loop step (for a call from the level's own handler); Now drops
  // them at once (the shell's teardown).
  enum class Release { NextStep, Now };
  void discardHostedLevel(Release release);
  bool getISNextLevel() const;
  // The hosted level's timeline: the art timeline, or the movie's `gameMc`.
  rt::Clip* hostedLevelTimeline() const;
  // The play gate: the level's pause art is present at its first frame.
  bool hostedPlayGateOpen() const;
  void setHostedPause(bool paused);
  // Runs the hosted level's leave routine.
  void runHostedLeaveRoutine();
  // Un-pauses the level in play and restarts its sound, else keeps it paused.
  void restartHostedLevelSound();
  std::shared_ptr<const rt::Library> sndAD;
  // LevelHostApi
  bool promoRotates() const override { return NewPromo; }
  ShellValues shellValues() const override;
  void setMoregamespromo1(int32_t value) override;
  std::shared_ptr<const rt::Library> soundLibrary() const override { return sndAD; }
  rt::LifeToken levelLife() override;

  // --- services for hosted levels (GameShell_services.cpp) ---
  void levelgame_storebtn_fun() override;
  void Moregamesfun() override;
  void WalkThroughfun(int levelNo) override;
  void appgame_Walkcommonwebview(int levelNo);
  void rateusfun(int levelNo) override;
  void skipPuzzle(SkipCallback callback) override;
  void withdrawSkipPuzzle() override;
  // The paid skip's confirm: takes 50 coins from the balance shown at the
  // tap and answers the pending request of the level in play.
  void appgame_skippuzzleconfirmhint_btnfun();
  void app_gamestartgameentrydatasavefun() override;
  void app_gamestardatasavefun(int stars) override;
  void app_gamerewardcoinsavefun(int stars) override;
  // The pending skip request, with the life of the level that made it.
  SkipCallback tmpskippuzzlehitfunction;
  rt::LifeToken skipRequestLife;
  // Forgets the pending request and the coin need remembered for it.
  void forgetSkipRequest();

  // --- pause popup and exit question (GameShell_lifecycle.cpp) ---
  void LevelGamepopMcFun() override;
  void LevelGamemcpausebtnfun(const rt::PointerEvent* e = nullptr);
  // Shows the exit question at frame 1 (quit) or 2 (leave the level).
  void showExitQuestion();
  rt::LifeToken levelLife_;

  // --- helpers shared by the screens ---
  // The node at a dotted path of child names below the shell, or null.
  rt::Node* nodeAt(std::string_view dotted) const;
  rt::Clip* clipAt(std::string_view dotted) const;
  // Sends a localised clip to the current language's label and stops it.
  void localise(rt::Node* clip) const;
  void localiseAt(std::string_view dotted) const { localise(nodeAt(dotted)); }
  void setShownAt(std::string_view dotted, bool shown) const;
  // Writes text into a text box; a missing box is skipped.
  static void setTextOf(rt::Node* box, const std::string& text);
  // Opens a link with the system (https: and mailto: only).
  void openLink(const std::string& url);
  // The wall clock in whole seconds since 1970.
  int64_t wallClockSeconds() const;
  // Makes the click sound from the library sound "uiclick".
  void makeClickSound();

protected:
  void onConstruct() override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  void wireSharedButtons();
};

}  // namespace qh
