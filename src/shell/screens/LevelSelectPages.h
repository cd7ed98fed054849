#pragma once
// LevelSelectPages (`stagelevels`): the level map's pages, one frame per
// page, always stopped on the page shown. Page k holds the level buttons
// `l<N>` for N = 10(k-1)+1 .. 10k, the localised title `levelseltxt`, and on
// the last page the five promotion buttons `promo1`..`promo5`, each with a
// localised caption `mc`. The shell refreshes the buttons; the pages handle
// their own promotion buttons.
//
// The pure rules of the map (which levels can be opened, which arrows show,
// what a level costs) are free functions below so that they read, and are
// tested, as tables.
#include <array>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"
#include "shell/CoinWallet.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

// Whether level n can ever be opened by this app: level 1 (bundled) and the
// controller-driven levels up to the available count. Levels 2 to 10 would
// need code of their own that the app does not hold, and levels above the
// available count do not exist yet; both show the coming-soon mark and are
// never sold.
bool levelAvailable(int n);

// What a tap on level n's button does.
enum class LevelTap { ComingSoon, Locked, Open };
LevelTap levelTapOf(int n, bool unlocked);

// The arrows shown on page `page` of `lastPage`.
struct PageArrows {
  bool back = false;
  bool forward = false;
};
PageArrows pageArrowsOn(int page, int lastPage);

// The balance left after paying `price`, read from a coin counter's text the
// way the player sees it (an empty or unreadable text reads as 0).


// The level number in a level button's name ("l12" -> 12), or 0.
int levelOfButtonName(std::string_view name);

class LevelSelectPages : public rt::Clip {
public:
  static constexpr int kPromoPage = 3;

  // The links of `promo1`..`promo5` (entry 0 empty); filled each time the
  // promotion page is shown.
  std::array<std::string, 6> levelselappegalistmoregamesArr;

  void levelselmoregamesapplangstatus();
  void levelselappegamoregamesbtnfun(const rt::PointerEvent* e);

protected:
  void onConstruct() override;

private:
  void promoPageEntered();
};

}  // namespace qh
