// GameShell: the services hosted levels call: the store, the developer and
// app store pages, walkthroughs, the paid skip of a mini-puzzle and the
// per-level records of the main save record.
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/display/TextBox.h"
#include "shell/GameShell.h"
#include "shell/screens/SkipPuzzleCoinDialog.h"

namespace qh {

namespace {

int clampToInt(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(v);
}

bool validStars(int stars) { return stars >= 1 && stars <= 5; }

std::string levelKey(int n, const char* suffix) { return "Level" + std::to_string(n) + suffix; }

}  // namespace

void GameShell::levelgame_storebtn_fun() { app_storebtn_fun(nullptr); }

void GameShell::Moregamesfun() { app_moregamebtn_fun(nullptr); }

void GameShell::rateusfun(int levelNo) {
  gameLikelyrateus = levelNo;
  app_rateustbtn_fun(nullptr);
}

void GameShell::WalkThroughfun(int levelNo) {
  walknumublockint = levelNo;
  tmpwalknumublockint = levelNo;
  appgame_Walkcommonwebview(levelNo);
}

void GameShell::appgame_Walkcommonwebview(int levelNo) {
  tmpappgameWalknumber = levelNo;
  // Only levels 1 to 16 have a walkthrough.
  if (levelNo < 1 || static_cast<std::size_t>(levelNo) >= settings::app_game_walkarr.size()) return;
  openLink(std::string(settings::app_game_walkarr[static_cast<std::size_t>(levelNo)]));
}

// --- the values levels read ----------------------------------------------------------

ShellValues GameShell::shellValues() const {
  return {tcoin, main_languge, langvar, main_bgsoundon, main_effctsound, moregamespromo1};
}

void GameShell::setMoregamespromo1(int32_t value) {
  moregamespromo1 = value;
  copyToRecord("moregamespromo1");
}

// --- the paid skip ---------------------------------------------------------------

void GameShell::skipPuzzle(SkipCallback callback) {
  tmpskippuzzlehitfunction = std::move(callback);
  // The request belongs to the level in play now; a confirm answers it only
  // while that same level is hosted.
  if (hostedLevel() != HostedLevelKind::None) {
    skipRequestLife = levelLife();
  } else {
    skipRequestLife = rt::LifeToken::make();
    skipRequestLife.close();
  }
  int64_t after = shownBalanceAfter(settings::coin_puzzleSkipneed);
  auto* dialog = dynamic_cast<SkipPuzzleCoinDialog*>(nodeAt("coin_puzzle_skip"));
  if (after < 0) {
    tmpcoin_unlockskippuzzleint = 0;
    if (dialog) dialog->showFrame(SkipPuzzleCoinDialog::kNotEnough);
  } else {
    tmpcoin_unlockskippuzzleint = clampToInt(after);
    if (dialog) dialog->showFrame(SkipPuzzleCoinDialog::kConfirm);
  }
  UpdateCointxtfun();
}

void GameShell::withdrawSkipPuzzle() {
  // Only a request of the level in play is withdrawn.
  if (!tmpskippuzzlehitfunction || skipRequestLife.empty() || !skipRequestLife.alive() ||
      !(skipRequestLife == levelLife_))
    return;
  setShownAt("coin_puzzle_skip", false);
  forgetSkipRequest();
}

void GameShell::forgetSkipRequest() {
  tmpskippuzzlehitfunction = nullptr;
  skipRequestLife = {};
  if (NoNeedcoinchecksee == settings::coin_puzzleSkipneed) {
    NoNeedcoinchecksee = 0;
    IsCoinCheck = false;
  }
}

void GameShell::appgame_skippuzzleconfirmhint_btnfun() {
  // The balance of this moment counts: coins earned while the dialog waited
  // stay in it.
  int64_t after = shownBalanceAfter(settings::coin_puzzleSkipneed);
  tmpcoin_unlockskippuzzleint = clampToInt(after < 0 ? 0 : after);
  if (after < 0) return;
  // Coins are taken only for a request of the level in play.
  HostedLevelKind kind = hostedLevel();
  if (kind == HostedLevelKind::None || !tmpskippuzzlehitfunction || skipRequestLife.empty() ||
      !skipRequestLife.alive() || !(skipRequestLife == levelLife_))
    return;

  tcoin = clampToInt(after);
  copyToRecord("tcoin");
  UpdateCointxtfun();
  saveMainData();

  // The callback stays kept (a later request replaces it); a copy is called
  // so that the level may make a new request from inside it.
  SkipCallback callback = tmpskippuzzlehitfunction;
  callback(true);
  updateHostedLevelCoins(hostedLevel());
}

// --- per-level records -------------------------------------------------------------

void GameShell::app_gamestartgameentrydatasavefun() {
  int n = tmpGameLevelnumber;
  if (n >= 1 && n <= kLevels && !LevelNentrybol[static_cast<std::size_t>(n)]) {
    LevelNentrybol[static_cast<std::size_t>(n)] = true;
    copyToRecord(levelKey(n, "entrybol"));
  }
  saveMainData();
}

void GameShell::app_gamestardatasavefun(int stars) {
  if (!validStars(stars)) return;
  tmpstarlevelstore = stars;
  int n = tmpGameLevelnumber;
  if (n < 1 || n > kLevels) return;
  auto i = static_cast<std::size_t>(n);
  LevelNcompletedstardata[i] = stars;
  copyToRecord(levelKey(n, "completedstardata"));
  if (!LevelNcompleteddonebol[i]) {
    LevelNcompleteddonebol[i] = true;
    copyToRecord(levelKey(n, "completeddonebol"));
  }
  saveMainData();
}

void GameShell::app_gamerewardcoinsavefun(int stars) {
  if (!validStars(stars)) return;
  levelgamerewardcoinspoint = stars;
  int amount = settings::App_rewardstarcoinsarr[static_cast<std::size_t>(stars)];
  earncoin_Fun(amount);

  // The amount goes into the level's completion text only while the level
  // shows its completion label.
  HostedLevelKind kind = hostedLevel();
  rt::Clip* timeline = hostedLevelTimeline();
  if (kind == HostedLevelKind::None || !timeline) return;
  const char* label = kind == HostedLevelKind::SelfContained ? "end" : "cong";
  if (timeline->labelHere() != label) return;
  rt::Node* text = timeline->ref<rt::Node>("rewardcointxt").get();
  if (!text) text = timeline->childNamed("rewardcointxt").get();
  setTextOf(text, std::to_string(amount));
}

}  // namespace qh
