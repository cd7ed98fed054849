// LevelController: the start screen, Play and Continue, leaving, and the
// two operations the whole engine and the shell use to refresh the level's
// language and coin texts.
#include "engine/LevelController.h"
#include "engine/PlayNodes.h"
#include "runtime/display/Geometry.h"
#include "runtime/movie/Library.h"

namespace qh {

using rt::PointerKind;
using namespace play;

namespace {

bool isInside(const rt::Node& n, const rt::Node& root) {
  for (const rt::Node* p = &n; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

}  // namespace

LevelHostApi* LevelController::shellHost() const {
  if (LevelHostApi* host = LevelHostApi::of(this)) return host;
  return mcRoot;
}

rt::NodePtr LevelController::artNode(std::string_view name) const {
  if (!gameMc) return nullptr;
  // A published node wins while it is still part of the art; once its
  // container has left (the completion panel after play again) the art's
  // own child of that name counts again.
  if (auto published = gameMc->ref<rt::Node>(name))
    if (published.get() != gameMc.get() && isInside(*published, *gameMc)) return published;
  return gameMc->childNamed(name);
}

// --- the shared operations ------------------------------------------------------

void LevelController::LanguageFun() {
  LevelHostApi* host = shellHost();
  if (!host) return;
  languge = host->shellValues().main_languge;
  sharedobj.data.set("languge", rt::Value(languge));
  if (!gameMc) return;

  const std::string here = gameMc->labelHere().value_or("");
  auto relabel = [&](const rt::NodePtr& n) { stopAt(n, languge); };
  if (here == "start") {
    rt::NodePtr panel = artNode("mc_Indication");
    for (const char* name : {"lang1", "btnContinue", "btnPlay"}) relabel(childOf(panel, name));
    for (const char* name : {"btnContinue", "btnPlay", "mcMoreGames"}) relabel(artNode(name));
  }
  static constexpr std::string_view kRooms[] = {"main1", "main2", "main3", "main4", "main5"};
  for (std::string_view room : kRooms)
    if (here == room) relabel(childOf(artNode("hint_btn"), "lang_mc"));
  // The hint caption of views and close-ups follows the language only when
  // the hint button was last pressed at one of them.
  if (gamezoomlabelname.find("zoom") != std::string::npos || gamezoomlabelname.find("iner") != std::string::npos) {
    rt::NodePtr hint = artNode("hint_btn");
    if (hint && hint->shown()) relabel(childOf(hint, "lang_mc"));
  }
  if (here == "zoom61" || here == "zoom62") relabel(artNode("skip_btn"));
  if (here == "cong")
    for (const char* name : {"levelcompletedMc", "timeMc", "rewardMc"}) relabel(artNode(name));
}

void LevelController::updateCoins() {
  LevelHostApi* host = shellHost();
  if (!host || !gameMc) return;
  const std::string coins = std::to_string(host->shellValues().tcoin);
  showText(artNode("txtCoins"), coins);
  const std::string here = gameMc->labelHere().value_or("");
  if (here == "zoom61" || here == "zoom62" || here == "zoom63") showText(artNode("txtCoins1"), coins);
}

// --- the start screen ----------------------------------------------------------

void LevelController::startHandler() {
  LevelHostApi* host = shellHost();
  if (!gameMc) return;
  updateCoins();
  listenOn(artNode("Home_btn"), PointerKind::Press, this, &LevelController::Homeclickfun);
  listenOn(artNode("earnbtn"), PointerKind::Press, this, &LevelController::onEarnFun);

  // The start-screen panel is made at every entry and never shown.
  std::shared_ptr<const rt::Library> library = host ? host->soundLibrary() : nullptr;
  if (rt::NodePtr panel = library ? library->spawn("fgameIndicationUI") : nullptr) {
    gameMc->put(panel);
    gameMc->setProp("mc_Indication", rt::Value(panel));
    panel->setShown(false);
  }

  stopbtnPlay();

  rt::NodePtr cont = artNode("btnContinue");
  if (!hasSavedMarker()) {
    LanguageFun();
    resets();
    showNode(cont, false);
  } else {
    sharedfun();
    LanguageFun();
    showNode(cont, true);
    listenOn(cont, PointerKind::Press, this, &LevelController::btnContinueclickfun);
  }
  listenOn(artNode("mcMoreGames"), PointerKind::Press, this, &LevelController::moregameclickfun);

  // The promotion banner: the art's own one, or the shell's in its place.
  auto artAds = gameMc->childAs<rt::Clip>("Adsmc");
  if (!artAds || !host) return;
  artAds->halt();
  std::shared_ptr<rt::Clip> banner = artAds;
  if (host->promoRotates() && library) {
    if (auto made = std::dynamic_pointer_cast<rt::Clip>(library->spawn("AppAdsmc"))) {
      const rt::Rect box = rt::boundsIn(*artAds, artAds.get());
      artAds->takeAll();
      artAds->put(made);
      made->setPos(0, 0);
      if (box.w > 0 && box.h > 0) {
        rt::setExtentW(*made, box.w);
        rt::setExtentH(*made, box.h);
      }
      gameMc->setProp("Adsmc", rt::Value(std::static_pointer_cast<rt::Node>(made)));
      banner = made;
    }
  }
  // The counter is shared by every level's start screen and kept in the
  // shell's record; a counter below 1 (never stored, or damaged) counts as 1.
  int32_t counter = host->shellValues().moregamespromo1;
  if (counter < 1) counter = 1;
  if (banner->frameCount() > counter)
    ++counter;
  else
    counter = 1;
  host->setMoregamespromo1(counter);
  host->saveMainData();
  banner->jump(rt::FrameNo{counter}, rt::After::Stop);
  stopAt(banner->childNamed("mc"), languge);
  listenOn(banner, PointerKind::Press, this, &LevelController::promoappgameclickfun);
}

void LevelController::instHandler() {
  updateCoins();
  listenOn(artNode("Home_btn"), PointerKind::Press, this, &LevelController::Homeclickfun);
  listenOn(artNode("earnbtn"), PointerKind::Press, this, &LevelController::onEarnFun);
  LanguageFun();
}

void LevelController::stopbtnPlay() {
  rt::NodePtr play = artNode("btnPlay");
  if (rt::Clip* c = clip(play)) {
    c->halt();
    c->setChildrenTakePointer(false);
  }
  listenOn(play, PointerKind::Press, this, &LevelController::btnPlayclickfun);
}

void LevelController::btnPlayclickfun(rt::PointerEvent&) {
  showNode(artNode("mc_Indication"), false);
  unlistenFrom(artNode("btnPlay"), PointerKind::Press, this, &LevelController::btnPlayclickfun);
  resets();
  // The saved game is gone from disk at once, also when the player leaves
  // right after this press.
  if (sharedobj.clear)
    sharedobj.clear();
  else
    clean();
  if (gameMc) gameMc->jump(std::string("game"), rt::After::Stop);
}

void LevelController::btnContinueclickfun(rt::PointerEvent&) {
  unlistenFrom(artNode("btnContinue"), PointerKind::Press, this, &LevelController::btnContinueclickfun);
  showNode(artNode("mc_Indication"), false);
  if (gameMc) gameMc->jump(std::string("game"), rt::After::Stop);
}

void LevelController::Homeclickfun(rt::PointerEvent&) {
  removel();
  // The shell drops the level here; nothing of it may be touched after.
  if (LevelHostApi* host = shellHost()) host->backhomefunction();
}

void LevelController::onEarnFun(rt::PointerEvent&) {
  if (LevelHostApi* host = shellHost()) host->levelgame_storebtn_fun();
}

void LevelController::moregameclickfun(rt::PointerEvent&) {
  if (LevelHostApi* host = shellHost()) host->Moregamesfun();
}

void LevelController::promoappgameclickfun(rt::PointerEvent&) {
  LevelHostApi* host = shellHost();
  rt::Clip* banner = clip(artNode("Adsmc"));
  if (host && banner) host->Gameapp_moregamebtn_fun(banner->frame().n - 1);
}

}  // namespace qh
