/*
 * Computes a shape item's local bounding box, from its points for a path and from its stored
 * rectangle otherwise, then widens it for the stroke.
 */
#include "runtime/display/Shape.h"

#include <algorithm>

namespace rt {

rt::Rect ShapeItem::bounds() const {
  rt::Rect r;
  if (kind == Path) {
    bool first = true;
    double l = 0, t = 0, rr = 0, b = 0;
    auto add = [&](double px, double py) {
      if (first) { l = rr = px; t = b = py; first = false; return; }
      l = std::min(l, px); rr = std::max(rr, px); t = std::min(t, py); b = std::max(b, py);
    };
    for (const auto& op : path) {
      switch (op.kind) {
        case PathOp::Move: case PathOp::Line: add(op.x1, op.y1); break;
        // Control points count too, so the box holds the whole curve but can be larger than it.
        case PathOp::Quad: add(op.x1, op.y1); add(op.x2, op.y2); break;
        case PathOp::Cubic: add(op.x1, op.y1); add(op.x2, op.y2); add(op.x3, op.y3); break;
        case PathOp::Close: break;
      }
    }
    r = {l, t, rr - l, b - t};
  } else {
    r = {x, y, w, h};
  }
  if (stroke && strokeWidth > 0) {
    double s = strokeWidth / 2;
    // Half the stroke lies outside the outline: width 4 turns a 10 wide box into 14.
    r = {r.x - s, r.y - s, r.w + 2 * s, r.h + 2 * s};
  }
  return r;
}

}  // namespace rt
