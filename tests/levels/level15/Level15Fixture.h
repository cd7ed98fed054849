#pragma once
// Level 15 hosted by the real shell on its built movie (Zova15.qhm), with
// zova15 as the level's controller (see LevelWorld and HostedLevel), and the
// fields of the road up to a few of its points.
#include "levels/LevelWorldFixture.h"
#include "levels/level15/zova15.h"

namespace qh::test {

class Level15 : public LevelWorld<zova15> {
protected:
  void SetUp() override {
    startOnMap(15, QH_LEVEL15_MOVIE, [] { return std::make_shared<zova15>(); });
  }

  // The vault door's panel full (items 1, 3 and 4 in), the swap unsolved.
  static Fields vaultFull() {
    return {{"puzzle1", 1}, {"puzzle35", 1}, {"puzzle2", 1}, {"puzzle3", 2}, {"puzzle4", 2},
            {"i1_hit", 1},  {"i3_hit", 1},   {"i4_hit", 1},  {"puzzle5", 1}};
  }
  // Presses a pad (or a tile) at its origin and lets go elsewhere: no tap.
  void pressAt(const rt::NodePtr& n) {
    ASSERT_TRUE(n);
    rt::PointerInput::press(h.stage(), origin(*n));
    rt::PointerInput::release(h.stage(), {-50, -50});
  }
  // A tap at the node's origin: the centre of a tile, whose picture is a
  // masked part of a larger one.
  void tapAt(const rt::NodePtr& n) {
    ASSERT_TRUE(n);
    rt::PointerInput::press(h.stage(), origin(*n));
    rt::PointerInput::release(h.stage(), origin(*n));
  }
  std::shared_ptr<rt::Clip> swapTile(int i) const { return clip("puzz62")->childAs<rt::Clip>("a" + std::to_string(i)); }
  std::shared_ptr<rt::Clip> colourTile(int i) const {
    return clip("puzz61")->childAs<rt::Clip>("i" + std::to_string(i));
  }
  int frameOf(const std::string& name) const { return clip(name)->frame().n; }
  int lastFrameOf(const std::string& name) const { return clip(name)->frameCount(); }
};

}  // namespace qh::test
