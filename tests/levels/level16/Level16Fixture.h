#pragma once
// Level 16 hosted by the real shell on its built movie (Zova16.qhm), with
// zova16 as the level's controller (see LevelWorld and HostedLevel), and
// what its tests do to its sequences: press a button, read the progress bar.
#include "levels/LevelWorldFixture.h"
#include "levels/level16/zova16.h"
#include "runtime/display/Find.h"

namespace qh::test {

class Level16 : public LevelWorld<zova16> {
protected:
  void SetUp() override {
    startOnMap(16, QH_LEVEL16_MOVIE, [] { return std::make_shared<zova16>(); });
  }

  // The kind of a view's first step, as the tables give it (a sequence's).
  template <class Kind>
  static const Kind& kindOf(std::string_view view) {
    return std::get<Kind>(zova16::tables().setup.content->view(view)->steps.front());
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
