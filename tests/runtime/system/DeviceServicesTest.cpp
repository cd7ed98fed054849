/*
 * Tests the consent and advert services in two forms. The fake fires its answers on demand, so
 * each order of events can be tried; the local one draws its panels on a stage and keeps the
 * consent answer in the data folder. A small client runs the start-up sequence against either.
 * Answers do not arrive inside the call that causes them but when the runtime loop runs, so the
 * tests act, check that nothing has happened yet, and then settle or step the virtual clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Runtime.h"
#include "runtime/display/Find.h"
#include "runtime/display/Input.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/storage/AppDirs.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/FakeDeviceServices.h"
#include "runtime/system/LocalDeviceServices.h"

using namespace rt;

namespace {

// The start-up sequence the shell runs against the services: consent step
// first, adverts created once when it has ended, whatever order the
// answers come in.
struct ConsentClient {
  explicit ConsentClient(DeviceServices& s) : s(s) {}

  // Starts two independent requests, advert initialisation and the consent update. Their answers
  // can arrive in either order, so each callback checks the state the other may have changed.
  void start() {
    s.initCore();
    s.checkPlayServices();
    if (s.adsSupported())
      s.initialiseAds([this] {
        trace.push_back("initialised");
        // Does nothing before the consent step has ended. end() does not wait for this report and
        // creates the adverts itself.
        if (consentDone && !adsCreated) create();
      });
    // A failed update ends the consent step too, so the adverts do not depend on the update
    // succeeding.
    s.requestConsentUpdate({}, [this] { updated(); }, [this](std::string) { end("update failed"); });
  }
  void updated() {
    // A form is loaded only if there is one; a failed load ends the step just as a missing form
    // does.
    if (s.consentFormAvailable()) s.loadConsentForm([this] { formLoaded(); }, [this](std::string) { end("form failed"); });
    else end("no form");
  }
  void formLoaded() {
    // Even a loaded form is shown only if the status asks for it.
    if (s.consentStatus() == ConsentStatus::Required) s.showConsentForm([this] { end("dismissed"); });
    else end("not required");
  }
  // Each way out of the consent step comes through here with its own word for the trace. The
  // adsCreated check keeps a repeated answer from creating a second set.
  void end(const char* how) {
    trace.push_back(how);
    consentDone = true;
    if (!adsCreated && s.adsSupported()) create();
  }
  void create() {
    // Set before the loop, so a later end() or "initialised" report finds the work taken. A kind
    // the service does not support is skipped, so ads can hold fewer than two entries.
    adsCreated = true;
    for (AdKind k : {AdKind::RewardedVideo, AdKind::RewardedInterstitial})
      if (s.supports(k)) {
        ads.push_back(s.createRewarded(k, k == AdKind::RewardedVideo ? "unit-video" : "unit-inter"));
        ads.back()->load();
      }
  }

  DeviceServices& s;
  bool consentDone = false, adsCreated = false;
  std::vector<RewardedAdPtr> ads;
  std::vector<std::string> trace;
};

// Finds a node by its dotted path and clicks the middle of its first shape, converted to stage
// coordinates. The press goes through the stage's input, so a hidden node does not react. A failed
// ASSERT returns from this helper only; the caller continues with the failure recorded.
void tapAt(StageRoot& stage, const std::string& path) {
  NodePtr n = findPath(stage, path);
  ASSERT_TRUE(n) << path;
  auto g = std::dynamic_pointer_cast<Group>(n);
  ASSERT_TRUE(g && !g->canvas().empty()) << path;
  const ShapeItem& face = g->canvas().front();
  // The point is in the node's own coordinates: for the 200 by 80 accept button it is (100, 40).
  Point p = n->localToGlobal({face.x + face.w / 2, face.y + face.h / 2});
  PointerInput::press(stage, p);
  PointerInput::release(stage, p);
}

// Stand-in art for the panels: plain boxes with the named parts.
GroupPtr box(const std::string& name, double x, double y, double w, double h) {
  auto g = std::make_shared<Group>();
  g->setName(name);
  g->setPos(x, y);
  // The shape starts at the node's own origin. It gives the node an area to hit and gives tapAt a
  // face to aim at.
  g->canvas().push_back(ShapeItem::rect(0, 0, w, h, Color::rgb(0x336699)));
  return g;
}

// The names of the parts matter: the panels look for them, and the tests find them below "card".
// The functions build a new card on each call, so no panel inherits the state of an earlier one.
panels::PanelArt testArt() {
  panels::PanelArt art;
  art.consentForm = [] {
    auto card = box("form", 400, 200, 800, 500);
    card->put(box("accept", 450, 300, 200, 80));
    card->put(box("decline", 150, 300, 200, 80));
    return card;
  };
  art.advert = [](AdKind kind) {
    auto card = box(kind == AdKind::RewardedVideo ? "video" : "advert", 300, 150, 1000, 600);
    // A text box rather than a plain box, because the remaining seconds are read back from its
    // text.
    auto countdown = std::make_shared<TextBox>();
    countdown->setName("countdown");
    card->put(countdown);
    card->put(box("earned", 100, 100, 300, 60));
    card->put(box("close", 350, 440, 300, 90));
    return card;
  };
  return art;
}

// Sets up a temporary data folder, a reset runtime and a stage with art. The stage and the art are
// static settings of LocalDeviceServices, so TearDown clears them or later tests would see them.
class TempDataDir : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qh-services-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    AppDirs::setDataDir(dir_);
    Runtime::resetVirtual();
    stage_ = std::make_shared<StageRoot>();
    LocalDeviceServices::setStage(stage_);
    LocalDeviceServices::setPanelArt(testArt());
  }
  void TearDown() override {
    LocalDeviceServices::setStage(nullptr);
    LocalDeviceServices::setPanelArt({});
    AppDirs::setDataDir({});
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::shared_ptr<StageRoot> stage_;
};

}  // namespace

// Each scenario is a way the consent step can go; the service's
// "initialised" report is fired at every possible position within it, and
// every answer is checked to arrive only after the fire call returned.
TEST(FakeDeviceServices, AdvertsAreCreatedOnceAfterTheConsentStepInAnyOrder) {
  using Step = std::function<bool(FakeDeviceServices&)>;
  // formAvailable and status set what the fake reports, steps lists the answers to fire in order,
  // and ending is the word the client must have traced.
  struct Scenario {
    const char* name;
    bool formAvailable;
    ConsentStatus status;
    std::vector<Step> steps;  // the consent step ends with the last one
    const char* ending;
  };
  const Step success = [](FakeDeviceServices& f) { return f.fireConsentUpdateSuccess(); };
  const Step failure = [](FakeDeviceServices& f) { return f.fireConsentUpdateFailure(); };
  const Step loaded = [](FakeDeviceServices& f) { return f.fireFormLoaded(); };
  const Step loadFailed = [](FakeDeviceServices& f) { return f.fireFormLoadFailure(); };
  const Step dismissed = [](FakeDeviceServices& f) { return f.fireFormDismissed(); };
  const Scenario scenarios[] = {
      {"update fails", true, ConsentStatus::Required, {failure}, "update failed"},
      {"no form", false, ConsentStatus::Required, {success}, "no form"},
      {"form fails", true, ConsentStatus::Required, {success, loadFailed}, "form failed"},
      {"not required", true, ConsentStatus::NotRequired, {success, loaded}, "not required"},
      {"form shown", true, ConsentStatus::Required, {success, loaded, dismissed}, "dismissed"},
  };
  for (const auto& sc : scenarios) {
    // Runs up to and including steps.size(), so the report is tried before the first step, between
    // steps and after the last.
    for (std::size_t initAt = 0; initAt <= sc.steps.size(); ++initAt) {
      SCOPED_TRACE(std::string(sc.name) + ", initialised at " + std::to_string(initAt));
      Runtime::resetVirtual();
      FakeDeviceServices fake;
      fake.setConsentFormAvailable(sc.formAvailable);
      fake.setConsentStatus(sc.status);
      ConsentClient client(fake);
      client.start();

      std::vector<Step> order = sc.steps;
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(initAt),
                   [](FakeDeviceServices& f) { return f.fireAdsInitialised(); });
      // Index of the step that ends the consent sequence. With two steps plus the report there are
      // three entries: if the report is last, the ending is at index 1, otherwise at index 2.
      const std::size_t ending = initAt == sc.steps.size() ? order.size() - 2 : order.size() - 1;
      for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t before = client.trace.size();
        ASSERT_TRUE(order[i](fake));
        EXPECT_EQ(client.trace.size(), before);  // never inside the call
        // Runs the queued callbacks, so the checks below see the full effect of this one step.
        Runtime::get().settle();
        EXPECT_EQ(client.consentDone, i >= ending) << "after step " << i;
        // Two adverts, one for each kind, appear with the ending step and not before, wherever the
        // report was placed.
        EXPECT_EQ(fake.count("createRewarded"), i >= ending ? 2 : 0) << "after step " << i;
      }
      EXPECT_TRUE(client.consentDone);
      EXPECT_EQ(fake.count("showConsentForm"), std::string(sc.ending) == "dismissed" ? 1 : 0);
      // A service that repeats its answers creates nothing more.
      for (const Step& s : order) s(fake);
      Runtime::get().settle();
      EXPECT_EQ(fake.count("createRewarded"), 2);
      ASSERT_EQ(fake.adverts().size(), 2u);
      EXPECT_EQ(fake.adverts()[0]->unitId(), "unit-video");
      EXPECT_EQ(fake.adverts()[0]->loads(), 1);
      // Searches the whole trace, because "initialised" or a repeated answer may have been added
      // after the ending.
      EXPECT_NE(std::find(client.trace.begin(), client.trace.end(), sc.ending), client.trace.end());
    }
  }
}

TEST(FakeDeviceServices, AdvertEventsArriveThroughTheLoopInFiringOrder) {
  Runtime::resetVirtual();
  FakeDeviceServices fake;
  // The cast is needed for fire(), which the tests call on the fake advert and not through the
  // general advert type.
  auto ad = std::static_pointer_cast<FakeRewardedAd>(fake.createRewarded(AdKind::RewardedVideo, "u"));
  std::vector<std::string> seen;
  const std::pair<AdEvent, const char*> names[] = {{AdEvent::Loaded, "loaded"},   {AdEvent::LoadError, "error"},
                                                   {AdEvent::Shown, "shown"},     {AdEvent::Dismissed, "dismissed"},
                                                   {AdEvent::Reward, "reward"}};
  // The name is copied through an init-capture because a C++17 lambda cannot capture a structured
  // binding directly.
  for (auto [e, n] : names) ad->on(e, [&seen, n = std::string(n)] { seen.push_back(n); });

  ad->fire(AdEvent::Reward);  // out of any sensible order: still delivered
  ad->fire(AdEvent::Loaded);
  // The loaded state changes inside fire(), while the listeners still wait for the loop, as the
  // empty list below shows.
  EXPECT_TRUE(ad->isLoaded());
  ad->fire(AdEvent::Dismissed);
  ad->fire(AdEvent::Shown);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(seen.empty());
  Runtime::get().settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"reward", "loaded", "dismissed", "shown"}));

  ad->fire(AdEvent::LoadError);
  // The fake keeps its adverts as well, so both this pointer and the fake's list must let go
  // before the object is destroyed. The queued event then finds no advert, and the count stays at
  // four.
  ad.reset();
  fake = FakeDeviceServices();  // the advert object is gone: nothing arrives
  Runtime::get().settle();
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(TempDataDir, LocalConsentFormIsDrawnOnFirstRunAndItsAnswerKept) {
  // The second round needs a clean start: the test mode request at the end of the first one has
  // erased the stored answer.
  for (const char* button : {"accept", "decline"}) {
    SCOPED_TRACE(button);
    auto services = std::make_unique<LocalDeviceServices>();
    ConsentClient client(*services);
    client.start();
    // Leaves time for the chain of delayed answers, the update and then the form load, after which
    // the client shows the form.
    Runtime::get().step(3 * LocalDeviceServices::kAnswerDelayMs);
    ASSERT_EQ(services->consentStatus(), ConsentStatus::Required);
    ASSERT_TRUE(findPath(*stage_, "consentPanel"));
    EXPECT_TRUE(client.ads.empty());  // nothing is created while the form is up

    // The panel covers the stage: a tap anywhere else lands on its backdrop.
    EXPECT_EQ(hitTarget(*stage_, {5, 5}), findPath(*stage_, "consentPanel").get());
    tapAt(*stage_, std::string("consentPanel.card.") + button);
    // The tap only queues the dismissal; the client hears of it when the loop settles.
    EXPECT_FALSE(client.consentDone);
    Runtime::get().settle();
    EXPECT_TRUE(client.consentDone);
    EXPECT_EQ(client.trace.back(), "dismissed");
    EXPECT_EQ(client.ads.size(), 2u);
    EXPECT_FALSE(findPath(*stage_, "consentPanel"));
    EXPECT_EQ(LocalDeviceServices::storedAnswer(), std::string(button) == "accept"
                                                       ? LocalDeviceServices::Answer::Accepted
                                                       : LocalDeviceServices::Answer::Declined);

    // The next run is not asked again.
    services = std::make_unique<LocalDeviceServices>();
    ConsentClient second(*services);
    second.start();
    Runtime::get().step(3 * LocalDeviceServices::kAnswerDelayMs);
    // Obtained means that the question was answered, not that the answer was yes: it is expected
    // after "decline" as well.
    EXPECT_EQ(services->consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(second.trace.back(), "not required");
    EXPECT_FALSE(findPath(*stage_, "consentPanel"));

    // Test mode forgets the answer, so the form is asked for again.
    ConsentRequest testing;
    testing.testMode = true;
    services->requestConsentUpdate(testing, [] {}, [](std::string) {});
    // The stored answer is gone as soon as the call returns, whereas the status is checked only
    // after the usual delay.
    EXPECT_EQ(LocalDeviceServices::storedAnswer(), LocalDeviceServices::Answer::None);
    Runtime::get().step(LocalDeviceServices::kAnswerDelayMs);
    EXPECT_EQ(services->consentStatus(), ConsentStatus::Required);
  }
}

TEST_F(TempDataDir, LocalRewardedAdvertCountsDownRewardsAndClosesOnTap) {
  LocalDeviceServices services;
  auto ad = services.createRewarded(AdKind::RewardedInterstitial, "unit-inter");
  std::vector<std::string> seen;
  ad->on(AdEvent::Loaded, [&] { seen.push_back("loaded"); });
  ad->on(AdEvent::Shown, [&] { seen.push_back("shown"); });
  ad->on(AdEvent::Reward, [&] { seen.push_back("reward"); });
  ad->on(AdEvent::Dismissed, [&] { seen.push_back("dismissed"); });

  ad->show();  // not loaded: nothing happens
  ad->load();
  ad->load();  // one load at a time
  // Stops one millisecond short, so the next step shows that the advert loads exactly when the
  // delay is over.
  Runtime::get().step(LocalDeviceServices::kAdLoadDelayMs - 1);
  EXPECT_FALSE(ad->isLoaded());
  Runtime::get().step(1);
  EXPECT_TRUE(ad->isLoaded());
  // A single entry shows that the show() before loading and the second load() had no effect.
  EXPECT_EQ(seen, std::vector<std::string>{"loaded"});

  ad->show();
  // Showing uses up the loaded advert at once, although the Shown event waits for the loop.
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(seen.size(), 1u);
  Runtime::get().settle();
  EXPECT_EQ(seen.back(), "shown");
  auto countdown = std::dynamic_pointer_cast<TextBox>(findPath(*stage_, "advertPanel.card.countdown"));
  auto close = findPath(*stage_, "advertPanel.card.close");
  ASSERT_TRUE(countdown && close);
  // The first text is read before any time has passed, so the four steps of the loop complete the
  // five texts from "5" down to "1".
  std::vector<std::string> shownTexts{countdown->text()};
  for (int s = 1; s < LocalDeviceServices::kAdSeconds; ++s) {
    Runtime::get().step(1000);
    shownTexts.push_back(countdown->text());
    EXPECT_FALSE(close->shown());
  }
  EXPECT_EQ(shownTexts, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  tapAt(*stage_, "advertPanel.card.close");  // hidden: cannot be tapped yet
  EXPECT_FALSE(findPath(*stage_, "advertPanel.card.earned")->shown());
  // The last second ends the countdown: the reward is given, the close button and the earned note
  // appear, and the countdown disappears.
  Runtime::get().step(1000);
  EXPECT_EQ(seen.back(), "reward");
  EXPECT_TRUE(close->shown());
  EXPECT_TRUE(findPath(*stage_, "advertPanel.card.earned")->shown());
  EXPECT_FALSE(countdown->shown());

  tapAt(*stage_, "advertPanel.card.close");
  Runtime::get().settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "shown", "reward", "dismissed"}));
  EXPECT_FALSE(findPath(*stage_, "advertPanel"));

  // The same advert object can be loaded again; no new one has to be created.
  ad->load();  // a fresh advert after dismissal
  Runtime::get().step(LocalDeviceServices::kAdLoadDelayMs);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(TempDataDir, WithoutAStageOrArtAdvertsRunUnseenAndTheFormIsDismissedUnanswered) {
  // Each case takes away one thing the panels need: the stage, the art, or the named parts inside
  // the cards.
  struct Case {
    const char* what;
    std::function<void()> setUp;
  } cases[] = {
      {"no stage", [] { LocalDeviceServices::setStage(nullptr); }},
      {"no art", [] { LocalDeviceServices::setPanelArt({}); }},
      {"art without its parts", [] {
         panels::PanelArt art;
         // The card exists but has no accept or decline button, so nobody could answer the form.
         art.consentForm = [] { return box("form", 0, 0, 10, 10); };
         art.advert = [](AdKind) { return box("advert", 0, 0, 10, 10); };
         LocalDeviceServices::setPanelArt(art);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    LocalDeviceServices services;
    auto ad = services.createRewarded(AdKind::RewardedVideo, "u");
    std::vector<std::string> seen;
    ad->on(AdEvent::Reward, [&] { seen.push_back("reward"); });
    ad->on(AdEvent::Dismissed, [&] { seen.push_back("dismissed"); });
    ad->load();
    Runtime::get().step(LocalDeviceServices::kAdLoadDelayMs);
    ad->show();
    // There is no button to tap, so the advert dismisses itself when the countdown ends. The
    // player still gets the reward, and the reward still comes first.
    Runtime::get().step(LocalDeviceServices::kAdSeconds * 1000);
    EXPECT_EQ(seen, (std::vector<std::string>{"reward", "dismissed"}));
    EXPECT_FALSE(findPath(*stage_, "advertPanel"));

    bool dismissed = false;
    services.showConsentForm([&] { dismissed = true; });
    // Even with nothing to show, the answer waits for the loop, so callers meet the same order of
    // events as with a real form.
    EXPECT_FALSE(dismissed);
    Runtime::get().settle();
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(findPath(*stage_, "consentPanel"));
    // A form that could not be shown must not count as an answer, or the player would not be asked
    // on the next run.
    EXPECT_EQ(LocalDeviceServices::storedAnswer(), LocalDeviceServices::Answer::None);
    // Puts the stage and the art back, so that each case lacks only its own part.
    LocalDeviceServices::setStage(stage_);
    LocalDeviceServices::setPanelArt(testArt());
  }
}

TEST_F(TempDataDir, WhileAPanelShowsTheBackKeyBelongsToIt) {
  int below = 0;  // Back keys that reached the game underneath
  // Stands for the game's own key handler, registered before any panel opens. It cancels the
  // default action, so a Back key that reaches it does not quit the app.
  AppListenerId game = AppEvents::onKeyDown([&](KeyEvent& e) {
    ++below;
    e.cancelDefault();
  });
  auto back = [] { AppEvents::notifyKeyDown(Key::Back, 27); };

  // The consent form must be answered: Back does nothing to it.
  auto services = std::make_unique<LocalDeviceServices>();
  ConsentClient client(*services);
  client.start();
  Runtime::get().step(3 * LocalDeviceServices::kAnswerDelayMs);
  ASSERT_TRUE(findPath(*stage_, "consentPanel"));
  back();
  Runtime::get().settle();
  // The panel swallows the key completely: the game does not see it, the app does not quit, and
  // the form stays unanswered.
  EXPECT_EQ(below, 0);
  EXPECT_FALSE(Runtime::get().quitRequested());
  EXPECT_TRUE(findPath(*stage_, "consentPanel"));
  EXPECT_FALSE(client.consentDone);
  tapAt(*stage_, "consentPanel.card.decline");
  Runtime::get().settle();
  back();
  // With the form gone, the key goes to the game again.
  EXPECT_EQ(below, 1);

  // An advert ignores Back while it counts down and closes on it after.
  RewardedAdPtr ad = client.ads.front();
  std::vector<std::string> seen;
  ad->on(AdEvent::Reward, [&] { seen.push_back("reward"); });
  ad->on(AdEvent::Dismissed, [&] { seen.push_back("dismissed"); });
  // No load() is needed here: the client asked for it when it created the adverts at the end of
  // the consent step.
  Runtime::get().step(LocalDeviceServices::kAdLoadDelayMs);
  ad->show();
  Runtime::get().settle();
  back();
  Runtime::get().step(1000);
  back();
  EXPECT_TRUE(findPath(*stage_, "advertPanel"));
  EXPECT_TRUE(seen.empty());
  // One second has already passed, so a full countdown from here goes past the end. Only the
  // reward has come, so the advert is waiting to be closed.
  Runtime::get().step(LocalDeviceServices::kAdSeconds * 1000);
  EXPECT_EQ(seen, std::vector<std::string>{"reward"});
  back();
  Runtime::get().settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"reward", "dismissed"}));
  EXPECT_FALSE(findPath(*stage_, "advertPanel"));
  // Still the one press from between the two panels: the advert kept its Back keys to itself,
  // including the one that closed it.
  EXPECT_EQ(below, 1);
  EXPECT_FALSE(Runtime::get().quitRequested());

  // Once the panels are gone the game has the key again.
  back();
  EXPECT_EQ(below, 2);
  // The listener refers to a local variable, and this fixture does not reset AppEvents, so it has
  // to be removed before the test returns.
  AppEvents::remove(game);
}
