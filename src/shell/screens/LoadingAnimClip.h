#pragma once
// LoadingAnimClip (`LoaderAnim`): the loading overlay shown while a rewarded
// advert is asked for. `mcanim` rests on frame 1 and plays from frame 2;
// `txt` has one frame per language and lets taps through. The shell shows
// and hides it (app_loadinganimfun); the clip only stops on its first frame
// when created.
#include "runtime/display/Clip.h"

namespace qh {

class LoadingAnimClip : public rt::Clip {
protected:
  void onConstruct() override;
};

}  // namespace qh
