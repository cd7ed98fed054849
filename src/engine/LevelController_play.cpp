// LevelController: the play set-up on entering "game", the in-level bar,
// the level clock, pause, the level's input lock and the leave routine.
#include <cstdio>

#include "engine/LevelController.h"
#include "engine/LevelFields.h"
#include "engine/PlayNodes.h"
#include "engine/soundMc.h"
#include "runtime/movie/Library.h"
#include "runtime/sound/Mixer.h"

namespace qh {

using rt::PointerKind;
using namespace play;

// Runs on the "game" frame: takes the sound switches from the shell, fills the bar and then hands
// over to startgame. Without a shell or art it does nothing.
void LevelController::gameHandler() {
  LevelHostApi* host = shellHost();
  if (!host || !gameMc) return;
  {
    const ShellValues v = host->shellValues();
    bgsoundon = v.main_bgsoundon;
    effctsound = v.main_effctsound;
  }
  listenOn(artNode("Home_btn"), PointerKind::Press, this, &LevelController::Homeclickfun);
  listenOn(artNode("earnbtn"), PointerKind::Press, this, &LevelController::onEarnFun);
  gameMc->setProp("sount", rt::Value(true));
  updateCoins();

  // One bar per controller, put back into its container at every game.
  std::shared_ptr<const rt::Library> library = host->soundLibrary();
  // The null test reuses the bar from an earlier game, whereas fgameZoom below is spawned afresh
  // each time.
  if (!mcGamePlayUI && library) mcGamePlayUI = library->spawn("fGamePlayUI");
  rt::NodePtr barBox = artNode("mcGamePlayUiContainer");
  if (mcGamePlayUI && barBox && barBox->asGroup()) barBox->asGroup()->put(mcGamePlayUI);

  // The pause art stays at frame 1 for the whole of play: the shell and
  // navigation save the level only while it does.
  stopAt(artNode("pauseMc"), rt::FrameNo{1});

  rt::NodePtr zoomBox = artNode("zoomUI");
  if (rt::NodePtr zoom = library ? library->spawn("fgameZoom") : nullptr)
    if (zoomBox && zoomBox->asGroup()) zoomBox->asGroup()->put(zoom);

  // Makes a child of the bar reachable as a property of the art under the same name. interaction,
  // timerfun and removel fetch timeText, settingbtn or pausebut that way, so publishing has to
  // come before startgame. A child that is not found sets no property.
  auto publish = [&](const char* name) {
    rt::NodePtr n = childOf(mcGamePlayUI, name);
    if (n) gameMc->setProp(name, rt::Value(n));
    return n;
  };
  publish("timeText");
  rt::NodePtr setting = publish("settingbtn");
  stopAt(setting, rt::FrameNo{1});
  listenOn(setting, PointerKind::Tap, this, &LevelController::soundActions);
  stopAt(publish("pausebut"), rt::FrameNo{1});
  rt::NodePtr walk = publish("WalkThroughMc");
  stopAt(walk, rt::FrameNo{1});
  listenOn(walk, PointerKind::Tap, this, &LevelController::WalkThroughfun);
  rt::NodePtr rate = publish("reateusbtnMc");
  stopAt(rate, rt::FrameNo{1});
  listenOn(rate, PointerKind::Tap, this, &LevelController::rateusbtnfun);
  publish("_mcScrollbar");
  publish("txtObject");

  startgame();
}

void LevelController::startgame() {
  LevelHostApi* host = shellHost();
  if (!host || !gameMc) return;
  ScrollbarContentExampleView();
  // zoomFun ignores the back and close buttons while their labels are empty. Clearing comes before
  // the jump at the end, so a value set by the scene entered there survives.
  backFrame.clear();
  lastFrame.clear();
  lastobj.clear();
  {
    const ShellValues v = host->shellValues();
    bgsoundon = v.main_bgsoundon;
    effctsound = v.main_effctsound;
  }
  host->app_gamestartgameentrydatasavefun();

  // A new sound panel and music player for every game; the music starts
  // here when music is on.
  std::shared_ptr<const rt::Library> library = host->soundLibrary();
  // Null when there is no library or the spawned node is not a group. The music player is still
  // created then, and its init receives the null panel.
  auto panel = std::dynamic_pointer_cast<rt::Group>(library ? library->spawn("fgamesoundUI") : nullptr);
  if (panel) {
    gameMc->put(panel);
    gameMc->setProp("_soundmc", rt::Value(std::static_pointer_cast<rt::Node>(panel)));
  }
  auto player = std::make_shared<soundMc>();
  player->setName("soundmc");
  gameMc->put(player);
  soundmc = player;
  player->init(panel, *this);

  // removel counts up to this number when it unhooks the slots.
  inventaryitemcount = kSlots;
  interaction();
  hideinventary();
  inerwindowfun();
  gameMc->listen(PointerKind::Tap, rt::bindHandler(this, &LevelController::zoomFun));
  // Comes last because the scene's handler runs with this jump and should find the inventory, the
  // player and the tap handler in place.
  gameMc->jump(currentlabel, rt::After::Stop);
}

void LevelController::interaction() {
  // One clock runs: a set-up reached again without the leave routine
  // replaces the running clock instead of adding a second one.
  rt::Scheduler::cancel(id);
  // The clock holds the controller weakly, so a running timer does not keep it alive and a tick
  // after its end does nothing.
  std::weak_ptr<rt::Node> weak = weak_from_this();
  id = rt::Scheduler::every(
      1000,
      [weak] {
        if (auto self = weak.lock()) static_cast<LevelController*>(self.get())->timerfun();
      },
      levelLife());
  // With a saved marker the text is left as it is here, and the next counted tick writes the
  // loaded time.
  if (!hasSavedMarker()) showText(gameMc->ref<rt::Node>("timeText"), "0:0");
  listenOn(gameMc->ref<rt::Node>("settingbtn"), PointerKind::Tap, this, &LevelController::soundActions);
  listenOn(gameMc->ref<rt::Node>("pausebut"), PointerKind::Press, this, &LevelController::pauseGame);
}

// Minutes are not turned into hours: 75 gives "01:15" and 6000 gives "100:00". A count of zero or
// more is expected, which sharedfun ensures for loaded times.
std::string LevelController::clockText(int32_t seconds) {
  auto twoDigits = [](int32_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void LevelController::timerfun() {
  if (!gameMc) return;
  // Paused: the timer keeps its rhythm but nothing counts.
  if (gameMc->propOr("pausevar").truthy()) return;
  timeCount = plusOne(timeCount);
  // Each counted second goes into the in-memory record; the file changes when saveData runs.
  sharedobj.data.set("timeCount", rt::Value(int(timeCount)));
  std::string text = clockText(timeCount);
  // Split at the colon, not at a fixed position, since the minutes can grow to three digits.
  min = text.substr(0, text.find(':'));
  sec = text.substr(text.find(':') + 1);
  showText(gameMc->ref<rt::Node>("timeText"), min + ":" + sec);
}

void LevelController::pauseGame(rt::PointerEvent&) {
  if (gameMc) gameMc->setProp("pausevar", rt::Value(true));
  rt::Mixer::silenceAll();
  if (LevelHostApi* host = shellHost()) host->LevelGamepopMcFun();
}

void LevelController::soundActions(rt::PointerEvent&) {
  if (LevelHostApi* host = shellHost()) host->app_settingbtn_fun(nullptr);
}

void LevelController::WalkThroughfun(rt::PointerEvent&) {
  if (LevelHostApi* host = shellHost()) host->WalkThroughfun(params().levelNumber);
}

void LevelController::rateusbtnfun(rt::PointerEvent&) {
  if (LevelHostApi* host = shellHost()) host->rateusfun(params().levelNumber);
}

// The lock clips call this before their opening plays. After a return from a puzzle, endReturn
// undoes it through enabletrue unless an opening asked to hold input.
void LevelController::enablefalse() {
  if (gameMc) gameMc->setInputLocked(true);
}

void LevelController::enabletrue() {
  if (gameMc) gameMc->setInputLocked(false);
}

void LevelController::removel() {
  rt::Mixer::silenceAll();
  // The clock and the pending releases are dropped before the check for art, so they end even when
  // there is no timeline.
  rt::Scheduler::cancel(id);
  // interaction cancels id again on the next set-up, and the zero keeps that call from naming the
  // timer just ended.
  id = 0;
  dropReleasesAnywhere();
  if (!gameMc) return;
  rt::NodePtr slots = childOf(artNode("mcContent"), "mcContainer");
  // Slots are numbered from 1, so the loop runs from "i1" up to and including the count.
  for (int i = 1; i <= inventaryitemcount; ++i) {
    rt::NodePtr slot = childOf(slots, "i" + std::to_string(i));
    unlistenFrom(slot, PointerKind::Press, this, &LevelController::downFun);
    unlistenFrom(slot, PointerKind::Press, this, &LevelController::mouseOver);
    unlistenFrom(slot, PointerKind::Release, this, &LevelController::mouseOut);
  }
  unlistenFrom(gameMc->ref<rt::Node>("settingbtn"), PointerKind::Tap, this, &LevelController::soundActions);
  unlistenFrom(gameMc->ref<rt::Node>("pausebut"), PointerKind::Press, this, &LevelController::pauseGame);
  gameMc->unlisten(PointerKind::Tap, rt::HandlerKey::member(static_cast<const LevelController*>(this), &LevelController::zoomFun));
}

}  // namespace qh
