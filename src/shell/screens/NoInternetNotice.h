#pragma once
// NoInternetNotice (`internetmc`): shown by a reachability probe that found
// no network; localised texts `txt` and `txt1`, a localised `btn1` and
// `close_btn`, both of which hide it. It stays until closed, whatever the
// download panel does meanwhile.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class NoInternetNotice : public rt::Clip {
public:
  // Shows the notice with its captions on the current language.
  void showNotice();
  void intermccheck_closebtnfun(const rt::PointerEvent* e);

protected:
  void onConstruct() override;
};

}  // namespace qh
