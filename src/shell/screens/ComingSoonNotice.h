#pragma once
// ComingSoonNotice (`level_comingmc`): tells the player that the tapped
// level is not available yet; localised text `txt`, `close_btn` hides it.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class ComingSoonNotice : public rt::Clip {
public:
  void comingsoonmcvis_closebtnfun(const rt::PointerEvent* e);

protected:
  void onConstruct() override;
};

}  // namespace qh
