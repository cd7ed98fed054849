#pragma once
// The small clips of level 1's movie, each bound to its class by linkage
// name. They keep no state of their own: each takes what it shows from the
// host and the level's Data when it is built.
//
// - HotspotFlasher: a chain room's hint button. It rests on frame 1; played
//   from frame 2 it makes the highlight clip (`zom<N>`) of every hot spot of
//   its room play once on frame 3, and on its last frame it unlocks the
//   level's input and comes back to rest. A hidden highlight clip plays
//   unseen. Bound under "Main1HotspotFlasher" to "Main4HotspotFlasher".
// - LanguageClip: a caption that shows the host's language (`langvar`)
//   when it is built; without a host it stays on its first frame.
// - DelayedLanguageClip: the same, one loop step later, after the scripts of
//   the frame that built it have run.
// - OneShotClip: rests on frame 1; played from frame 2 it runs once through
//   its frames and stops on frame 1 again. The level's one-shot clips are
//   the highlight rings over hot spots, so they take no pointer input: a tap
//   on a ring reaches the hot spot beneath.
// - LoopingButtonClip: a button whose frames play over and over.
// Captions never take pointer input: a tap on one counts for what lies
// beneath it.

#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace qh::levelone {

class HotspotFlasher : public rt::Clip {
protected:
  void onConstruct() override;

private:
  void flashRoom();
  void rest();
  int room_ = 0;
};

class LanguageClip : public rt::Clip {
protected:
  void onConstruct() override;
};

class DelayedLanguageClip : public rt::Clip {
protected:
  void onConstruct() override;
};

class OneShotClip : public rt::Clip {
protected:
  void onConstruct() override;
};

class LoopingButtonClip : public rt::Clip {
protected:
  void onConstruct() override;
};

// The linkage names of the hotspot flashers, by room (index 0 unused).
inline constexpr std::string_view kFlasherLinkNames[] = {"", "Main1HotspotFlasher", "Main2HotspotFlasher",
                                                         "Main3HotspotFlasher", "Main4HotspotFlasher"};

}  // namespace qh::levelone
