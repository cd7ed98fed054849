/*
 * Puts the overlay and its inner animation at rest on frame 1 and lets taps through its text.
 */
#include "shell/screens/LoadingAnimClip.h"

#include "runtime/display/Group.h"

namespace qh {

void LoadingAnimClip::onConstruct() {
  jump(rt::FrameNo{1}, rt::After::Stop);
  if (auto anim = childAs<rt::Clip>("mcanim")) anim->jump(rt::FrameNo{1}, rt::After::Stop);
  if (auto* txt = dynamic_cast<rt::Interactive*>(childNamed("txt").get())) txt->setTakesPointer(false);
}

}  // namespace qh
