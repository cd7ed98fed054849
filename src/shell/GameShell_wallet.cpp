// GameShell: the coin wallet (earning, the coin texts) and the hosted-level
// test that every operation on a hosted level makes first.
#include <charconv>
#include <cstdint>
#include <limits>

#include "runtime/display/TextBox.h"
#include "shell/CoinWallet.h"
#include "shell/GameShell.h"

namespace qh {

int balanceAfter(std::string_view shownText, int price) {
  long long shown = 0;
  auto [end, ec] = std::from_chars(shownText.data(), shownText.data() + shownText.size(), shown);
  if (ec != std::errc()) shown = 0;
  long long left = shown - price;
  if (left < std::numeric_limits<int32_t>::min()) left = std::numeric_limits<int32_t>::min();
  if (left > std::numeric_limits<int32_t>::max()) left = std::numeric_limits<int32_t>::max();
  return static_cast<int>(left);
}

int GameShell::shownBalanceAfter(int price) const {
  auto* shown = dynamic_cast<const rt::TextBox*>(nodeAt("coin_mc1.txt"));
  return balanceAfter(shown ? std::string_view(shown->text()) : std::string_view(), price);
}

void GameShell::earncoin_Fun(int amount) {
  // The balance is a 32-bit number; earnings stop at its ends instead of
  // wrapping round to a negative balance.
  int64_t sum = static_cast<int64_t>(tcoin) + amount;
  if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
  tcoin = static_cast<int32_t>(sum);
  copyToRecord("tcoin");
  saveMainData();
  UpdateCointxtfun();
}

void GameShell::UpdateCointxtfun() {
  const std::string text = std::to_string(tcoin);
  // The shell's counter, the store, the gift dialog and the two coin dialogs.
  for (const char* path : {"coin_mc1.txt", "buystoremc.coin_mc.txt", "gift_boxmc.coin_mc.txt",
                           "coin_level.coin_mc1.txt", "coin_puzzle_skip.coin_mc1.txt"})
    setTextOf(nodeAt(path), text);
  HostedLevelKind kind = hostedLevel();
  if (kind != HostedLevelKind::None) updateHostedLevelCoins(kind);
}

HostedLevelKind GameShell::hostedLevel() const {
  if (GameLevelnumber == 0 || !currentLevelGameMc) return HostedLevelKind::None;
  auto* container = dynamic_cast<rt::Group*>(nodeAt("game"));
  if (!container || container->childCount() == 0) return HostedLevelKind::None;
  const auto& methods = settings::Gamech_oldfilesMethodsarr;
  int chapter = Gamechapternumber >= 0 && static_cast<std::size_t>(Gamechapternumber) < methods.size()
                    ? Gamechapternumber
                    : 0;
  return GameLevelnumber <= methods[static_cast<std::size_t>(chapter)] ? HostedLevelKind::SelfContained
                                                                        : HostedLevelKind::ControllerDriven;
}

}  // namespace qh
