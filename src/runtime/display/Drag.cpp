/*
 * Keeps one dragged node in a single static state and moves it to the pointer. begin() records
 * grip, limits and offset, then places the node through follow(), which pointer moves call again.
 */
#include "runtime/display/Drag.h"

#include <algorithm>

#include "runtime/display/Group.h"
#include "runtime/display/Input.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {

struct DragState {
  std::weak_ptr<Node> node;
  Grip grip = Grip::KeepOffset;
  std::optional<DragLimits> limits;
  Point offset;
};

DragState& state() {
  static DragState s;
  return s;
}

// The pointer in the coordinates of the node's parent.
bool pointerInParent(const Node& n, Point& out) {
  StageRoot* s = n.stage();
  Group* parent = n.parent();
  if (!s || !parent) return false;
  out = parent->globalToLocal(PointerInput::position(*s));
  return true;
}

}  // namespace

void Drag::begin(const std::shared_ptr<Node>& node, Grip grip, std::optional<DragLimits> limits) {
  // Runs before the checks, so a null or off-stage node still ends the drag in progress.
  end();
  Point p;
  if (!node || !pointerInParent(*node, p)) return;
  DragState& st = state();
  st.node = node;
  st.grip = grip;
  st.limits = limits;
  // Node x 30 with the pointer at 50 stores -20; a pointer at 70 then gives x 50.
  st.offset = grip == Grip::KeepOffset ? Point{node->x() - p.x, node->y() - p.y} : Point{0, 0};
  follow();
}

void Drag::end() { state() = DragState{}; }

Node* Drag::current() { return state().node.lock().get(); }

void Drag::follow() {
  DragState& st = state();
  auto node = st.node.lock();
  if (!node) return;
  Point p;
  if (!pointerInParent(*node, p)) {
    end();
    return;
  }
  double x = p.x + st.offset.x, y = p.y + st.offset.y;
  if (st.limits) {
    const DragLimits& l = *st.limits;
    // A negative width counts as 0, which keeps std::clamp's bounds in order and pins x to left.
    x = std::clamp(x, l.left, l.left + std::max(0.0, l.width));
    y = std::clamp(y, l.top, l.top + std::max(0.0, l.height));
  }
  node->setPos(x, y);
}

}  // namespace rt
