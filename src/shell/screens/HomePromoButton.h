#pragma once
// HomePromoButton: the home screen's promotion button (`android_btn`). Each
// time it is built it steps the shell's promotion counter, saves it and
// shows that game on its child `android_admc`; a click opens the promoted
// game of the frame shown (the shell's handler).
#include "runtime/display/Clip.h"

namespace qh {

class HomePromoButton : public rt::Clip {
protected:
  void onConstruct() override;

private:
  void showNextPromotion();
};

}  // namespace qh
