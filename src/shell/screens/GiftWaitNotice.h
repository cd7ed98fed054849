#pragma once
// GiftWaitNotice (`wait_gift`): tells the player that the gift is not due
// yet; its text `txt` has one frame per language; `close_btn` hides it.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class GiftWaitNotice : public rt::Clip {
public:
  void waitgiftclosebtnfun(const rt::PointerEvent* e);

protected:
  void onConstruct() override;
};

}  // namespace qh
