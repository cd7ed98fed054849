#pragma once
// LevelDownloadPanel (`server_load`): shown while a level is being opened.
// `Progess_txt` shows the per cent ("0%".."100%"), `Progess_bar` has one
// frame per per cent (frame 1 also stands for 0, the empty bar),
// `Refresh_btn` retries after a failure and is hidden otherwise, `Homebtn`
// aborts and goes back to the map, `Check_internetmc` is a localised hint.
// The panel only shows what the shell tells it; the shell runs the load.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class LevelDownloadPanel : public rt::Clip {
public:
  // The text and bar for `percent` (0..100).
  void showPercent(int percent);

  void homeTapped(const rt::PointerEvent* e);
  void refreshTapped(const rt::PointerEvent* e);

protected:
  void onConstruct() override;
};

}  // namespace qh
