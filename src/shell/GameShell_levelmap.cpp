// GameShell: the level map's set-up.
#include <string>

#include "shell/GameShell.h"
#include "shell/GameShellImpl.h"
#include "shell/ShellWiring.h"

namespace qh {

void GameShell::levelMapSetup() {
  halt();
  if (impl_->levelMapSetUp) return;
  impl_->levelMapSetUp = true;

  NewPromo = settings::NewPromo;
  Gamechapternumber = 0;
  GameLevelnumber = 0;
  tmpGameLevelnumber = 0;
  tmpGamechapternumber = 0;
  Add_Gameserverurl.clear();
  currentLevelGameMc.reset();
  tmpcoin_unlocklevelint = 0;
  tmpcoin_unlockskippuzzleint = 0;

  setTextOf(nodeAt("coin_mc1.txt"), std::to_string(tcoin));
  if (rt::Clip* pages = clipAt("stagelevels")) pages->jump(rt::FrameNo{1}, rt::After::Stop);

  for (const char* dialog : {"coin_level", "coin_puzzle_skip", "server_load"}) setShownAt(dialog, false);
  for (const char* caption : {"stagelevels.levelseltxt", "contacustbtn", "rateusbtn", "moregamebtn"})
    localiseAt(caption);

  wireSharedButtons();
  listenClick(nodeAt("Lbtn"), handlerOf(this, &GameShell::app_levelgamesMovebtn_fun));
  listenClick(nodeAt("Rbtn"), handlerOf(this, &GameShell::app_levelgamesMovebtn_fun));

  restatus_applevelgamesMovebtn();
  restatus_applevelsnumberbtn();

  walknumublockint = 0;
  tmpwalknumublockint = 0;
  tmpappgameWalknumber = 0;
  levelgamerewardcoinspoint = 0;
  tmpstarlevelstore = 0;
  gameLikelyrateus = 0;
}

}  // namespace qh
