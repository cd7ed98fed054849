/*
 * Builds two draggable circles and recolours both when a pixel overlap test changes its answer.
 * construct() puts the press handler on the circles but the move and release handlers on the
 * stage. A press begins a drag, each stage move repeats the test, and discard() takes the stage
 * handlers off again.
 */
#include "shell/ComplexHitTestObject.h"

#include "runtime/display/Drag.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"
#include "shell/HitTest.h"

namespace qh {

// Drawn around the group's own origin, so setPos() places the centre: at x 50 and 250 with radius
// 25, the circles start 150 apart edge to edge.
void ComplexHitTestObject::drawCircle(rt::Group& circle, uint32_t rgb) {
  rt::VectorCanvas canvas(circle);
  canvas.clear();
  canvas.fillCircle(0, 0, 25, rgb, 1.0);
}

void ComplexHitTestObject::construct() {
  _circle0 = std::make_shared<rt::Group>();
  _circle0->setName("_circle0");
  _circle0->setPos(50, 100);
  _circle1 = std::make_shared<rt::Group>();
  _circle1->setName("_circle1");
  _circle1->setPos(250, 100);
  drawCircle(*_circle0, kIdle);
  drawCircle(*_circle1, kIdle);
  put(_circle0);
  put(_circle1);
  _hit = false;
  _circle0->listen(rt::PointerKind::Press, rt::bindHandler(this, &ComplexHitTestObject::onCirclePress));
  _circle1->listen(rt::PointerKind::Press, rt::bindHandler(this, &ComplexHitTestObject::onCirclePress));
  if (rt::StageRoot* s = stage()) {
    listenedStage_ = s;
    s->listen(rt::PointerKind::Move, rt::bindHandler(this, &ComplexHitTestObject::onStageMove));
    s->listen(rt::PointerKind::Release, rt::bindHandler(this, &ComplexHitTestObject::onStageRelease));
  }
}

void ComplexHitTestObject::onCirclePress(rt::PointerEvent& e) {
  rt::Node* circle = e.current;
  if (circle == _circle0.get()) rt::Drag::begin(_circle0, rt::Grip::KeepOffset);
  else if (circle == _circle1.get()) rt::Drag::begin(_circle1, rt::Grip::KeepOffset);
}

void ComplexHitTestObject::onStageMove(rt::PointerEvent&) {
  auto result = HitTest::complexHitTestObject(*_circle0, *_circle1, 1);
  // A failed test keeps the last colour, and an unchanged answer skips the redraw.
  if (!result.ok() || result.value() == _hit) return;
  _hit = result.value();
  drawCircle(*_circle0, _hit ? kOverlap : kIdle);
  drawCircle(*_circle1, _hit ? kOverlap : kIdle);
}

void ComplexHitTestObject::onStageRelease(rt::PointerEvent&) {
  rt::Node* dragged = rt::Drag::current();
  // A drag of some other object is left running.
  if (dragged && (dragged == _circle0.get() || dragged == _circle1.get())) rt::Drag::end();
}

void ComplexHitTestObject::discard() {
  // listenedStage_ is a raw pointer that does not keep the stage alive, so it is compared with the
  // current stage before it is used.
  if (listenedStage_ && stage() == listenedStage_) {
    listenedStage_->unlisten(rt::PointerKind::Move, rt::HandlerKey::member(this, &ComplexHitTestObject::onStageMove));
    listenedStage_->unlisten(rt::PointerKind::Release,
                             rt::HandlerKey::member(this, &ComplexHitTestObject::onStageRelease));
  }
  listenedStage_ = nullptr;
  rt::Group::discard();
}

}  // namespace qh
