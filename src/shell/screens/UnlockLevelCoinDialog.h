#pragma once
// UnlockLevelCoinDialog (`coin_level`): sells the chosen level for 100
// coins. Frame 1 asks for confirmation (`btn1` yes, `btn2` no), frame 2 says
// the coins are not enough (`earncoin_btn` to the store, `watchad_btn` a
// rewarded video); `close_btn` and the coin counter `coin_mc1` on both.
// Each frame's entry stops the dialog and wires that frame's buttons, so a
// turn from frame 2 to 1 made elsewhere (a paying advert) is wired too.
#include "runtime/display/Clip.h"
#include "shell/screens/CoinDialogForm.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class UnlockLevelCoinDialog : public rt::Clip {
public:
  static constexpr int kConfirm = coinform::kConfirm;
  static constexpr int kNotEnough = coinform::kNotEnough;

  // Shows the dialog on that frame with the frame's captions on the current
  // language.
  void showFrame(int frame);

  void level_unlock_closebtnfun(const rt::PointerEvent* e);
  void level_confirm_btnfun(const rt::PointerEvent* e);
  void app_level_storebtn_fun1(const rt::PointerEvent* e);
  void app_level_watchadbtn_fun1(const rt::PointerEvent* e);

protected:
  void onConstruct() override;

private:
  coinform::Buttons buttons();
};

}  // namespace qh
