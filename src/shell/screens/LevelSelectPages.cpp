/*
 * Holds the map's rules as functions without state, next to the class that runs the promotion
 * page. Whenever that page's script runs, it copies the links from the settings, localises the
 * captions and wires the buttons. A tap then turns the button's name into an index into those
 * links.
 */
#include "shell/screens/LevelSelectPages.h"

#include <charconv>
#include <cstdint>

#include "runtime/display/Find.h"
#include "runtime/display/Group.h"
#include "runtime/display/PointerEvent.h"
#include "shell/GameShell.h"
#include "shell/ShellWiring.h"
#include "shell/settings.h"

namespace qh {

bool levelAvailable(int n) {
  const int bundled = settings::ch_GameOffineArr[0];
  const int selfContainedMax = settings::Gamech_oldfilesMethodsarr[0];
  const int total = settings::ch_GameTotalavailableAesstArr[0];
  if (n < 1 || n > total) return false;
  // With a bundled count of 1 and a self-contained limit of 10, level 1 passes, 2 to 10 fail, and
  // 11 passes if the total reaches it.
  return n <= bundled || n > selfContainedMax;
}

LevelTap levelTapOf(int n, bool unlocked) {
  // Availability is tested before the lock state, so an unavailable level gives ComingSoon even
  // when unlocked is true.
  if (!levelAvailable(n)) return LevelTap::ComingSoon;
  return unlocked ? LevelTap::Open : LevelTap::Locked;
}

// Of three pages, page 1 gets forward only, page 2 both and page 3 back only; a single page gets
// neither.
PageArrows pageArrowsOn(int page, int lastPage) { return {page != 1, page != lastPage}; }

int levelOfButtonName(std::string_view name) {
  if (name.size() < 2 || name[0] != 'l') return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  // The whole rest of the name must be a number in range: "l12" gives 12, but "l12a" and "l0" give
  // 0.
  if (ec != std::errc() || end != name.data() + name.size() || n < 1 || n > MainSaveFields::kLevels) return 0;
  return n;
}

void LevelSelectPages::onConstruct() {
  // A clip with fewer frames than kPromoPage gets no script.
  if (frameCount() >= kPromoPage) setFrameScript(rt::FrameIdx{kPromoPage - 1}, [this] { promoPageEntered(); });
}

void LevelSelectPages::promoPageEntered() {
  for (std::size_t i = 0; i < levelselappegalistmoregamesArr.size(); ++i)
    levelselappegalistmoregamesArr[i] = std::string(settings::levelselappegalistmoregamesArr[i]);
  GameShell* shell = GameShell::of(this);
  for (int i = 1; i <= 5; ++i) {
    rt::NodePtr promo = childNamed("promo" + std::to_string(i));
    if (!promo) continue;
    if (shell) shell->localise(rt::findPath(*promo, "mc").get());
    listenClick(promo.get(), handlerOf(this, &LevelSelectPages::levelselappegamoregamesbtnfun));
  }
  if (shell) shell->localise(childNamed("levelseltxt").get());
}

void LevelSelectPages::levelselmoregamesapplangstatus() {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  for (int i = 1; i <= 5; ++i)
    if (rt::NodePtr promo = childNamed("promo" + std::to_string(i))) shell->localise(rt::findPath(*promo, "mc").get());
}

void LevelSelectPages::levelselappegamoregamesbtnfun(const rt::PointerEvent* e) {
  GameShell* shell = GameShell::of(this);
  if (!shell || !e || !e->current) return;
  {
    ShellInputLock lock(*shell);
    shell->app_clickplay_sound();
  }
  std::string_view name = e->current->name();
  // Six characters leave room for one digit: "promo4" gives 4, while "promo0" and "promo6" fail
  // the range check below.
  if (name.size() != 6 || name.substr(0, 5) != "promo") return;
  int n = name[5] - '0';
  if (n < 1 || n > 5) return;
  shell->openLink(levelselappegalistmoregamesArr[static_cast<std::size_t>(n)]);
}

}  // namespace qh
