#pragma once
// PausePopup (`popupmc`): the pause popup over every screen. Its one
// control, `continu`, resumes the hosted level through the shell
// (LevelGamemcpausebtnfun); it neither locks input nor clicks.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class PausePopup : public rt::Clip {
public:
  void continueClicked(const rt::PointerEvent* e);

protected:
  void onConstruct() override;
};

}  // namespace qh
