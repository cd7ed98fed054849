// GameShell: the level map: its set-up, the page arrows, the level buttons
// and what a tap on one does (coming soon, the unlock dialog, or opening the
// level), and paying for a level.
#include <string>

#include "runtime/display/PointerEvent.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/ClassRegistry.h"
#include "shell/GameShell.h"
#include "shell/GameShellImpl.h"
#include "shell/ShellWiring.h"
#include "shell/screens/CoinStoreDialog.h"
#include "shell/screens/ComingSoonNotice.h"
#include "shell/screens/LevelDownloadPanel.h"
#include "shell/screens/LevelSelectPages.h"
#include "shell/screens/NoInternetNotice.h"
#include "shell/screens/UnlockLevelCoinDialog.h"

namespace qh {

// Runs the level map, from the first entry of its frame to the call of app_addgameload_Handler.
// levelMapSetup wires the arrows and fills the first page, and a page turn then repeats the two
// restatus methods, because arrows and level buttons depend on the page shown. A tap on a level
// stores its number in GameLevelnumber and tmpGameLevelnumber, then shows the notice, opens the
// coin dialog or starts loading. A purchase is finished later by app_levelunllockconfirmbtnfun,
// which reads the number back from tmpGameLevelnumber, so the tap has to come first.
void GameShell::registerMapClasses() {
  rt::ClassRegistry::bind<LevelSelectPages>("LevelSelectPages");
  rt::ClassRegistry::bind<LevelDownloadPanel>("LevelDownloadPanel");
  rt::ClassRegistry::bind<UnlockLevelCoinDialog>("UnlockLevelCoinDialog");
  rt::ClassRegistry::bind<ComingSoonNotice>("ComingSoonNotice");
  rt::ClassRegistry::bind<NoInternetNotice>("NoInternetNotice");
  rt::ClassRegistry::bind<CoinStoreDialog>("CoinStoreDialog");
}

void GameShell::levelMapSetup() {
  // Stands before the guard so that a later entry of the frame still stops the timeline, although
  // the resets and the wiring below run once per shell.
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

  // shownBalanceAfter works out prices from this text, not from tcoin, so the text has to hold the
  // balance before a level can be tapped.
  setTextOf(nodeAt("coin_mc1.txt"), std::to_string(tcoin));
  if (rt::Clip* pages = clipAt("stagelevels")) pages->jump(rt::FrameNo{1}, rt::After::Stop);

  for (const char* dialog : {"coin_level", "coin_puzzle_skip", "server_load"}) setShownAt(dialog, false);
  for (const char* caption : {"stagelevels.levelseltxt", "contacustbtn", "rateusbtn", "moregamebtn"})
    localiseAt(caption);

  wireSharedButtons();
  listenClick(nodeAt("Lbtn"), handlerOf(this, &GameShell::app_levelgamesMovebtn_fun));
  listenClick(nodeAt("Rbtn"), handlerOf(this, &GameShell::app_levelgamesMovebtn_fun));

  // Both calls read the page now shown, so they follow the jump to page 1.
  restatus_applevelgamesMovebtn();
  restatus_applevelsnumberbtn();

  walknumublockint = 0;
  tmpwalknumublockint = 0;
  tmpappgameWalknumber = 0;
  levelgamerewardcoinspoint = 0;
  tmpstarlevelstore = 0;
  gameLikelyrateus = 0;
}

namespace {

bool levelUnlocked(const GameShell& shell, int n) {
  // The range test guards the array access: 0 and numbers above kLevels count as locked. Level
  // numbers are used as indexes unshifted, so level 1 is at index 1.
  return n >= 1 && n <= MainSaveFields::kLevels && shell.LevelNunlock[static_cast<std::size_t>(n)];
}

// Level 7 gives "Level7unlock". copyToRecord silently does nothing for a key that findMainSaveKey
// does not know, so the spelling has to match the save table.
std::string unlockKey(int n) { return "Level" + std::to_string(n) + "unlock"; }

}  // namespace

int GameShell::getstagenumber(int n) const {
  const int perPage = settings::Stage_TotalofLevels_Scale;
  // Division rounded up: with a scale of 8, level 8 gives 15 / 8 = 1 and level 9 gives 16 / 8 = 2.
  // Zero and negative numbers give 0.
  return n <= 0 ? 0 : (n + perPage - 1) / perPage;
}

void GameShell::restatus_applevelgamesMovebtn() {
  rt::Clip* pages = clipAt("stagelevels");
  if (!pages) return;
  PageArrows arrows = pageArrowsOn(pages->frame().n, settings::ch_GameStageLastfrm[0]);
  setShownAt("Lbtn", arrows.back);
  setShownAt("Rbtn", arrows.forward);
}

void GameShell::restatus_applevelsnumberbtn() {
  auto* pages = dynamic_cast<rt::Clip*>(nodeAt("stagelevels"));
  if (!pages) return;
  for (int n = 1; n <= MainSaveFields::kLevels; ++n) {
    auto button = pages->childAs<rt::Group>("l" + std::to_string(n));
    // Levels without a button on the current page are passed over, so the loop needs no table of
    // which level is on which page.
    if (!button) continue;
    // The frame number is the level number: level 12 shows frame 12 of its number clip.
    if (auto num = button->childAs<rt::Clip>("numtxt")) num->jump(rt::FrameNo{n}, rt::After::Stop);
    if (auto lock = button->childAs<rt::Clip>("lock_mc"))
      lock->jump(rt::FrameNo{levelUnlocked(*this, n) ? 2 : 1}, rt::After::Stop);
    if (rt::NodePtr soon = button->childNamed("comingsoonmc")) soon->setShown(!levelAvailable(n));
    listenClick(button.get(), handlerOf(this, &GameShell::app_levelgameplaybtn_fun));
  }
}

void GameShell::app_levelgamesMovebtn_fun(const rt::PointerEvent* e) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  rt::Clip* pages = clipAt("stagelevels");
  if (pages && e && e->current) {
    const int page = pages->frame().n;
    const std::string& name = e->current->name();
    // Both arrows share this handler and are told apart by name. At the first or last page the
    // matching arrow changes nothing.
    if (name == "Lbtn" && page > 1)
      pages->jump(rt::FrameNo{page - 1}, rt::After::Stop);
    else if (name == "Rbtn" && page < pages->frameCount())
      pages->jump(rt::FrameNo{page + 1}, rt::After::Stop);
    localiseAt("stagelevels.levelseltxt");
  }
  restatus_applevelgamesMovebtn();
  restatus_applevelsnumberbtn();
}

void GameShell::levelselmoregamesapplangstatus() {
  if (auto* pages = dynamic_cast<LevelSelectPages*>(nodeAt("stagelevels"))) pages->levelselmoregamesapplangstatus();
}

void GameShell::app_levelgameplaybtn_fun(const rt::PointerEvent* e) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  const int n = e && e->current ? levelOfButtonName(e->current->name()) : 0;
  // Without an event or a current node n is 0, and the tap ends with both stored level numbers
  // unchanged.
  if (n == 0) return;
  GameLevelnumber = n;
  tmpGameLevelnumber = n;
  switch (levelTapOf(n, levelUnlocked(*this, n))) {
    case LevelTap::ComingSoon:
      app_gamelevelcomingsoonfun();
      break;
    case LevelTap::Locked: {
      // No coins are taken here; the result only picks the dialog's frame. With 30 shown and a
      // price of 50 it is -20, which is stored as 0 and shows kNotEnough; with 80 shown it is 30
      // and shows kConfirm.
      tmpcoin_unlocklevelint = shownBalanceAfter(settings::coin_levelneed);
      auto* dialog = dynamic_cast<UnlockLevelCoinDialog*>(nodeAt("coin_level"));
      if (tmpcoin_unlocklevelint < 0) {
        tmpcoin_unlocklevelint = 0;
        if (dialog) dialog->showFrame(UnlockLevelCoinDialog::kNotEnough);
      } else if (dialog) {
        dialog->showFrame(UnlockLevelCoinDialog::kConfirm);
      }
      UpdateCointxtfun();
      break;
    }
    case LevelTap::Open:
      enablefalse();
      restatus_applevelgamesMovebtn();
      restatus_applevelsnumberbtn();
      app_addgameload_Handler();
      break;
  }
}

void GameShell::app_gamelevelcomingsoonfun() {
  setShownAt("level_comingmc", true);
  localiseAt("level_comingmc.txt");
}

void GameShell::app_levelunllockconfirmbtnfun() {
  const int n = tmpGameLevelnumber;
  // A level that can never be opened is never sold.
  LevelTap tap = levelTapOf(n, levelUnlocked(*this, n));
  if (tap == LevelTap::ComingSoon) return;
  // A level that is already open skips the payment, so confirming twice does not charge twice.
  if (tap == LevelTap::Locked) {
    const int left = shownBalanceAfter(settings::coin_levelneed);
    // A balance equal to the price is enough, since it leaves 0. Below that, nothing has been
    // changed yet.
    if (left < 0) return;
    // The unlock and the new balance reach the file in one write, before
    // the level is opened: an opening that fails later leaves it bought.
    LevelNunlock[static_cast<std::size_t>(n)] = true;
    copyToRecord(unlockKey(n));
    tcoin = left;
    copyToRecord("tcoin");
    // Refreshes the text that the next shownBalanceAfter reads; left stale, it would let the spent
    // coins count again.
    UpdateCointxtfun();
    saveMainData();
  }
  restatus_applevelgamesMovebtn();
  restatus_applevelsnumberbtn();
  enablefalse();
  app_addgameload_Handler();
}

}  // namespace qh
