// LevelController: the completion panel, the star rating by play time, and
// the panel's play-again and Home buttons.
#include "engine/LevelController.h"
#include "engine/PlayNodes.h"
#include "levelhost/StarBands.h"
#include "runtime/movie/Library.h"
#include "runtime/sound/Mixer.h"

namespace qh {

using rt::PointerKind;
using namespace play;

void LevelController::congHandler() {
  LevelHostApi* host = shellHost();
  if (!host || !gameMc) return;
  host->showPendingInterstitial();

  std::shared_ptr<const rt::Library> library = host->soundLibrary();
  rt::NodePtr panel = library ? library->spawn("fgameCong") : nullptr;
  if (panel) {
    rt::Group* box = artNode("congUI") ? artNode("congUI")->asGroup() : nullptr;
    (box ? box : gameMc.get())->put(panel);
  }
  // The panel's texts become the level's, so that the shell's refresh of
  // the balance and its reward text land in the panel.
  gameMc->setProp("txtCoins", rt::Value(childOf(panel, "txtCoins")));
  gameMc->setProp("sount", rt::Value(false));
  for (const char* name : {"playagnbtn", "levelcompletedMc", "timeMc", "rewardMc", "starMc", "Homebtn", "Nextbtn",
                           "timetxt", "rewardcointxt"})
    gameMc->setProp(name, rt::Value(childOf(panel, name)));

  rt::NodePtr stars = childOf(panel, "starMc");
  if (rt::Clip* c = clip(stars)) c->halt();
  const int n = StarBands(timeCount);
  stopAt(stars, rt::FrameNo{n});
  host->app_gamestardatasavefun(n);
  host->app_gamerewardcoinsavefun(n);

  LanguageFun();
  enabletrue();
  if (rt::NodePtr time = childOf(panel, "timetxt")) showText(time, clockText(timeCount));
  rt::Mixer::silenceAll();

  // The game is over: its fields go back to a new game's and its file
  // holds the empty record from here on.
  resets();
  if (sharedobj.clear)
    sharedobj.clear();
  else
    clean();

  listenOn(childOf(panel, "playagnbtn"), PointerKind::Tap, this, &LevelController::playagnfn);
  listenOn(childOf(panel, "Homebtn"), PointerKind::Tap, this, &LevelController::Homeplayfun);
  updateCoins();
}

void LevelController::playagnfn(rt::PointerEvent&) {
  resets();
  if (sharedobj.clear)
    sharedobj.clear();
  else
    clean();
  if (gameMc) gameMc->jump(std::string("start"), rt::After::Stop);
}

void LevelController::Homeplayfun(rt::PointerEvent&) {
  if (LevelHostApi* host = shellHost()) host->backhomefunction();
}

}  // namespace qh
