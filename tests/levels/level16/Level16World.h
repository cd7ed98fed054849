#pragma once
// Level 16 hosted by the real shell on its built movie (Zova16.qhm), with
// zova16 as the level's controller (see HostedLevel.h), and what its tests
// do to its kinds: turn a lock's dials to its answer, press a sequence's
// buttons, and take the items the strip needs.
#include "engine/HostedLevel.h"
#include "levels/level16/zova16.h"
#include "runtime/display/Find.h"

namespace qh::test {

class Level16 : public HostedLevel<zova16> {
protected:
  void SetUp() override {
    startOnMap(16, QH_LEVEL16_MOVIE, [] { return std::make_shared<zova16>(); });
  }

  // The kind of a view's first step, as the tables give it.
  template <class Kind>
  static const Kind& kindOf(std::string_view view) {
    return std::get<Kind>(zova16::tables().setup.content->view(view)->steps.front());
  }
  // Every dial of the view's lock turned to its answer (a dial starts on 1).
  void dialAnswer(std::string_view view) {
    const DialLockKind& k = kindOf<DialLockKind>(view);
    for (int i = 1; i <= k.dials; ++i)
      for (int t = 1; t < k.answers[static_cast<std::size_t>(i)]; ++t)
        tap(inClip(std::string(k.clip), "q" + std::to_string(i)));
  }
  // A press on a sequence's button, released elsewhere, and the button's 100 ms pulse.
  void pressButton(const std::string& clipName, int b) {
    press(inClip(clipName, "q" + std::to_string(b)));
    h.step(120);
  }
  int load() { return clip("loadMc1")->frame().n; }
  std::string caption(const std::string& path) {
    auto n = std::dynamic_pointer_cast<rt::Clip>(rt::findPath(*art(), path));
    return n ? n->labelHere().value_or("") : "";
  }
};

}  // namespace qh::test
