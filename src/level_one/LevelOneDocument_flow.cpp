// LevelOneDocument: the game flow. The title, the play set-up and the start
// of play, the clock, the two ways play stops (leaving and finishing), the
// completion panel, and the save the host asks for.
#include <cstdint>
#include <limits>

#include "level_one/LevelOneDocument.h"
#include "level_one/Wiring.h"
#include "levelhost/StarBands.h"

namespace qh::levelone {

namespace {

std::string twoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

// --- the title ---------------------------------------------------------------------

void LevelOneDocument::titleFrame() {
  rt::Clip* game = gameMc();
  game->halt();
  bgchannel = rt::Voice::silent();
  subSoundChannel = rt::Voice::silent();
  data_.setStageIns(std::static_pointer_cast<rt::Clip>(game->self()));

  sharedobj_ = LevelOneSaveRecord::open();
  data_.setRecord(sharedobj_);
  wiring::onClick(game->childNamed("play_btn").get(), this, &LevelOneDocument::playfun);
  wiring::onClick(game->childNamed("continue_btn").get(), this, &LevelOneDocument::continuefun);
  const bool inProgress = sharedobj_->inProgress();
  if (inProgress)
    data_.sharedfun();
  else
    data_.resets();
  wiring::setShown(game->childNamed("continue_btn").get(), inProgress);

  bgsndobj = librarySound("bgSound");
  setTimelineFlag("pausevar", false);
  setTimelineFlag("sount", false);

  wiring::onPress(game->childNamed("Home_btn").get(), this, &LevelOneDocument::Homeplayfun);
  wiring::onPress(game->childNamed("earnbtn").get(), this, &LevelOneDocument::onEarnFun);
  updateCoins();
  wiring::onPress(game->childNamed("mcMoreGames").get(), this, &LevelOneDocument::moregameclickfun);
  promotion();
}

// The title's promotion clip shows the next promoted game on every visit.
// Its last frame ("more games") is in the cycle only while the host rotates
// its promotions; a counter below 1 (a damaged record) counts as 1.
void LevelOneDocument::promotion() {
  rt::Clip* game = gameMc();
  auto ads = game->childAs<rt::Clip>("Adsmc");
  if (!ads || !theParent) return;
  ads->halt();
  int index = theParent->shellValues().moregamespromo1;
  if (index < 1) index = 1;
  const int cycle = ads->frameCount() - (theParent->promoRotates() ? 0 : 1);
  index = cycle > index ? index + 1 : 1;
  theParent->setMoregamespromo1(index);
  theParent->saveMainData();
  ads->jump(rt::FrameNo{index}, rt::After::Stop);
  wiring::showFrame(ads->childNamed("mc").get(), theParent->shellValues().langvar);
  // The clip is one button: a tap on its caption or picture is a tap on it.
  ads->setChildrenTakePointer(false);
  wiring::onPress(ads.get(), this, &LevelOneDocument::promoappgameclickfun);
}

// A new game always starts from an empty record. A record without `saved`
// is no game in progress; keeping its keys would bring back flags of an
// abandoned game (flushed by a deactivation), and a stale taken flag with no
// slot would hide an item for good.
void LevelOneDocument::playfun() {
  playsound("but1");
  data_.resets();
  if (sharedobj_) (void)sharedobj_->clear();
  gameMc()->jump(std::string("game"), rt::After::Stop);
}

void LevelOneDocument::continuefun() {
  playsound("but1");
  gameMc()->jump(std::string("game"), rt::After::Stop);
}

// --- the set-up and the start of play ------------------------------------------------

void LevelOneDocument::setupFrame() {
  rt::Clip* game = gameMc();
  game->halt();
  // The strip starts empty on its first page, with nothing pressed or
  // dragged; play fills it from the record once it starts.
  slots_ = {};
  invcnt = 0;
  clicked = false;
  dumobj = 0;
  lastobj = 0;
  lastFrame.clear();
  endDrag();
  showStrip();

  timeCount = 0;
  rt::LifeToken life = theParent ? theParent->levelLife() : rt::LifeToken{};
  Time = std::make_unique<rt::PeriodicTimer>(1000, life);
  gameScore = 0;
  if (sharedobj_ && sharedobj_->inProgress()) {
    gameScore = sharedobj_->gameScore();
    timeCount = sharedobj_->timeCount();
  }
  std::weak_ptr<rt::Node> weak = weak_from_this();
  rt::Scheduler::after(1, [weak] {
    if (auto self = weak.lock()) static_cast<LevelOneDocument*>(self.get())->startfun();
  }, life);

  setTimelineFlag("sount", true);
  soundreset();

  wiring::onPress(game->childNamed("Home_btn").get(), this, &LevelOneDocument::Homeclickfun);
  wiring::onPress(game->childNamed("earnbtn").get(), this, &LevelOneDocument::onEarnFun);
  updateCoins();
  // The bar's buttons, each at its first frame; the pause button acts on a
  // press, the others on a click.
  struct BarButton {
    const char* name;
    rt::PointerKind kind;
    void (LevelOneDocument::*handler)();
  };
  for (const BarButton& b : {BarButton{"settingbtn", rt::PointerKind::Tap, &LevelOneDocument::soundActions},
                             BarButton{"pausebut", rt::PointerKind::Press, &LevelOneDocument::pauseGame},
                             BarButton{"WalkThroughMc", rt::PointerKind::Tap, &LevelOneDocument::WalkThroughfun},
                             BarButton{"reateusbtnMc", rt::PointerKind::Tap, &LevelOneDocument::rateusbtnfun}}) {
    rt::Node* button = game->childNamed(b.name).get();
    wiring::showFrame(button, rt::FrameNo{1});
    if (b.kind == rt::PointerKind::Press)
      wiring::onPress(button, this, b.handler);
    else
      wiring::onClick(button, this, b.handler);
  }

  gamezoomlabelname.clear();
  gamezoomlastName.clear();
  wiring::setShown(game->childNamed("hintbox").get(), false);
}

void LevelOneDocument::startfun() {
  rt::Clip* game = gameMc();
  if (!game) return;
  clicked = false;
  wiring::setShown(game->childNamed("name_txt").get(), false);
  arrangeinventary();
  inerwindowfun();
  listenPlay();
  if (Time) {
    Time->onTick([this] { timerFun(); });
    Time->start();
  }
  game->jump(data_.currentlabel(), rt::After::Stop);
}

// --- the clock -------------------------------------------------------------------------

void LevelOneDocument::timerFun() {
  if (pausevar()) return;
  // The record's seconds are a 32-bit number: the clock stops at its end.
  if (timeCount < std::numeric_limits<int32_t>::max()) ++timeCount;
  if (sharedobj_) sharedobj_->setTimeCount(timeCount);
  if (rt::Clip* game = gameMc()) showTime(game->childNamed("time_txt").get());
}

void LevelOneDocument::showTime(rt::Node* text) {
  // Minutes above 99 show all their digits.
  min = twoDigits(timeCount / 60);
  sec = twoDigits(timeCount % 60);
  wiring::setText(text, min + ":" + sec);
}

void LevelOneDocument::stopClock() {
  if (!Time) return;
  Time->stop();
  Time->onTick(nullptr);
}

// --- leaving and finishing ---------------------------------------------------------------

void LevelOneDocument::removel() {
  rt::Mixer::silenceAll();
  removePlayListeners();
  stopClock();
  gameScore = timeCount;
  if (sharedobj_) sharedobj_->setGameScore(gameScore);
}

void LevelOneDocument::removel1() {
  removePlayListeners();
  stopClock();
  if (rt::Clip* game = gameMc()) game->jump(std::string("end"), rt::After::Stop);
}

void LevelOneDocument::saveData() {
  if (sharedobj_) (void)sharedobj_->saveData();
}

// --- the completion panel -----------------------------------------------------------------

void LevelOneDocument::endFrame() {
  rt::Clip* game = gameMc();
  game->halt();
  setTimelineFlag("sount", false);
  auto stars = game->childAs<rt::Clip>("starMc");
  if (stars) stars->halt();

  const int rating = StarBands(timeCount);
  wiring::showFrame(stars.get(), rt::FrameNo{rating});
  if (theParent) {
    theParent->app_gamestardatasavefun(rating);
    theParent->app_gamerewardcoinsavefun(rating);
  }

  data_.enabletrue();
  rt::Node* again = game->childNamed("playagnbtn").get();
  if (auto* button = dynamic_cast<rt::Interactive*>(again)) button->setButtonMode(true);
  if (rt::NodePtr time = game->childNamed("timetxt")) showTime(time.get());

  rt::Mixer::silenceAll();
  data_.resets();
  if (sharedobj_) (void)sharedobj_->clear();

  wiring::onClick(again, this, &LevelOneDocument::playagnfn);
  wiring::onClick(game->childNamed("Homebtn").get(), this, &LevelOneDocument::Homeplayfun);
  // There is no next level to offer from here.
  wiring::setShown(game->childNamed("Nextbtn").get(), false);
  updateCoins();
}

}  // namespace qh::levelone
