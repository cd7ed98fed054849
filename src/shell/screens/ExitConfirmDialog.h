#pragma once
// ExitConfirmDialog (`Exit_mc`): the Back key's question. Frame 1 asks
// whether to quit the app, frame 2 whether to leave the hosted level.
// Children: the localised `txt`, `btn1` (yes), `btn2` (no) and `close_btn`.
// Yes on frame 2 runs the level's leave routine while the level is in play
// (`sount`), then leaves through the shell's backhomefunction.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class ExitConfirmDialog : public rt::Clip {
public:
  static constexpr int kQuitApp = 1;
  static constexpr int kLeaveLevel = 2;

  // Shows the dialog on that frame with its captions on the current
  // language and its buttons wired.
  void showFrame(int frame);

  void appgameexitmc_closebtnfun(const rt::PointerEvent* e);
  void appgameexit_confirm_btnfun(const rt::PointerEvent* e);

protected:
  void onConstruct() override;

private:
  void wire();
};

}  // namespace qh
