#pragma once
// DailyGiftDialog (`gift_boxmc`): the due gift. `mc_giftbox_anim` rests on
// frame 1 (the closed gift); the collect button `gift_collectbtn` picks one
// of its frames at random and plays that frame's reward clip `mc`, which
// pays and, at its end, closes the dialog. Input stays locked from the tap
// until the reward clip has ended. `close_btn` has no action: the dialog
// closes only after a collection. The collect button acts only while the
// gift is due, so one gift is never paid twice.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class DailyGiftDialog : public rt::Clip {
public:
  void gift_collectbtnrfun(const rt::PointerEvent* e);
  void gift_collectcoinfun();
  // The frame of the gift animation a draw in [0, 1) picks, for an
  // animation of frameCount frames: 2 for the lowest draws, never one of the
  // last two frames.
  static int pickedFrame(double draw, int frameCount);

protected:
  void onConstruct() override;
};

}  // namespace qh
