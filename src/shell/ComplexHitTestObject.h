#pragma once
// ComplexHitTestObject: a demonstration of HitTest. Two white circles of
// radius 25 that can be dragged; while their painted pixels overlap both are
// drawn green. It listens on the stage for pointer moves and releases, so it
// must be on a stage when constructed (as the top object of a movie);
// construct() off the stage builds the circles but listens to nothing.

#include <memory>

#include "runtime/display/Group.h"
#include "runtime/display/PointerEvent.h"

namespace qh {

class ComplexHitTestObject : public rt::Group {
public:
  static constexpr uint32_t kIdle = 0xFFFFFF;
  static constexpr uint32_t kOverlap = 0x00FF00;

  // Creates the circles, adds them and starts listening.
  void construct();

  std::shared_ptr<rt::Group> _circle0, _circle1;
  bool _hit = false;

  void discard() override;

private:
  void onStageMove(rt::PointerEvent& e);
  void onStageRelease(rt::PointerEvent& e);
  void onCirclePress(rt::PointerEvent& e);
  static void drawCircle(rt::Group& circle, uint32_t rgb);
  rt::Group* listenedStage_ = nullptr;
};

}  // namespace qh
