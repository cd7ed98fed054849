/*
 * Measures display nodes by gathering the content boxes of a subtree, each mapped through the
 * accumulated matrices into one target space. boundsIn() picks that space, and the extent getters
 * and the overlap test build on it. The extent setters run the same walk without the node's own
 * scale, to work out the scale that gives a wanted size. Point conversion uses the global matrix
 * or its inverse.
 */
#include "runtime/display/Geometry.h"

#include "runtime/display/Group.h"
#include "runtime/display/Input.h"
#include "runtime/display/Outline.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"

namespace rt {

namespace {

Rect itemsBox(const std::vector<ShapeItem>& items, bool* has) {
  Rect r;
  bool any = false;
  for (const auto& it : items) {
    Rect b = it.bounds();
    // A negative size marks an item without bounds; a zero-size box still counts and can stretch
    // the union.
    if (b.w < 0 || b.h < 0) continue;
    if (!any) {
      r = b;
      any = true;
    } else {
      double l = std::min(r.x, b.x), t = std::min(r.y, b.y);
      r = {l, t, std::max(r.right(), b.right()) - l, std::max(r.bottom(), b.bottom()) - t};
    }
  }
  *has = any;
  return r;
}

void unite(Rect& acc, bool& any, const Rect& b) {
  if (!any) {
    acc = b;
    any = true;
    return;
  }
  double l = std::min(acc.x, b.x), t = std::min(acc.y, b.y);
  acc = {l, t, std::max(acc.right(), b.right()) - l, std::max(acc.bottom(), b.bottom()) - t};
}

// m maps n's local coordinates to the target space, so each child gets m times its own local
// matrix. Boxes are mapped one by one before being united, which keeps the result tighter under
// rotation than mapping one combined box.
void collectBounds(const Node& n, const Affine& m, Rect& acc, bool& any) {
  bool has = false;
  Rect own = ownContentBox(n, &has);
  if (has) unite(acc, any, m.mapRect(own));
  if (kindOf(n) == NodeKind::Group) {
    for (const auto& c : static_cast<const Group&>(n).children())
      collectBounds(*c, m * c->localMatrix(), acc, any);
  }
}

}  // namespace

Rect ownContentBox(const Node& node, bool* has) {
  *has = false;
  switch (kindOf(node)) {
    case NodeKind::Group: return itemsBox(static_cast<const Group&>(node).canvas(), has);
    case NodeKind::Shape: return itemsBox(static_cast<const ShapeNode&>(node).items(), has);
    case NodeKind::Image: {
      const auto& img = static_cast<const ImageNode&>(node).image();
      if (!img || img->width <= 0 || img->height <= 0) return {};
      *has = true;
      return {0, 0, double(img->width), double(img->height)};
    }
    case NodeKind::Text: {
      // Text counts as content even when it holds no characters, so its full box takes part in
      // bounds.
      const auto& t = static_cast<const TextBox&>(node);
      *has = true;
      return {0, 0, t.width(), t.height()};
    }
    case NodeKind::Other: break;
  }
  return {};
}

bool ownContentHits(const Node& node, Point p) {
  switch (kindOf(node)) {
    case NodeKind::Group: return itemsHit(static_cast<const Group&>(node).canvas(), p);
    case NodeKind::Shape: return itemsHit(static_cast<const ShapeNode&>(node).items(), p);
    case NodeKind::Image: {
      const auto& img = static_cast<const ImageNode&>(node).image();
      // The right and bottom edges are outside: an image 10 wide is hit from x 0 up to, but not
      // including, 10.
      return img && p.x >= 0 && p.y >= 0 && p.x < img->width && p.y < img->height;
    }
    case NodeKind::Text: {
      const auto& t = static_cast<const TextBox&>(node);
      return p.x >= 0 && p.y >= 0 && p.x < t.width() && p.y < t.height();
    }
    case NodeKind::Other: break;
  }
  return false;
}

Rect boundsIn(const Node& node, const Node* space) {
  Affine m = node.globalMatrix();
  // Goes from the node up to the top of the tree, then down into space's coordinates.
  if (space) m = space->globalMatrix().inverted() * m;
  Rect acc;
  bool any = false;
  collectBounds(node, m, acc, any);
  if (!any) {
    Point o = m.apply({0, 0});
    return {o.x, o.y, 0, 0};
  }
  return acc;
}

double extentW(const Node& node) { return boundsIn(node, node.parent()).w; }
double extentH(const Node& node) { return boundsIn(node, node.parent()).h; }

namespace {
// The box in the node's own space with its own scale (and rotation), but
// unscaled: what one unit of scale gives.
Rect unscaledBox(const Node& node) {
  // Starts from the rotation alone instead of the local matrix, so the node's current scale does
  // not affect the result; descendants keep theirs.
  Rect acc;
  bool any = false;
  Affine m;
  if (node.rotation() != 0) m = Affine::rotateDeg(node.rotation());
  collectBounds(node, m, acc, any);
  return any ? acc : Rect{};
}
}  // namespace

void setExtentW(Node& node, double v) {
  double u = unscaledBox(node).w;
  if (u == 0) return;
  // Content 50 wide on an unrotated node with v 100 gives scale 2, whatever the scale was before.
  node.setScaleX(v / u);
}

void setExtentH(Node& node, double v) {
  double u = unscaledBox(node).h;
  if (u == 0) return;
  node.setScaleY(v / u);
}

Affine stageTransform(const Node& node) { return node.globalMatrix(); }
Point toStage(const Node& node, Point local) { return node.globalMatrix().apply(local); }
Point fromStage(const Node& node, Point stagePoint) { return node.globalMatrix().inverted().apply(stagePoint); }

Point pointerLocal(const Node& node) {
  StageRoot* s = node.stage();
  if (!s) return {0, 0};
  return fromStage(node, PointerInput::position(*s));
}

bool boxesOverlap(const Node& a, const Node& b) {
  Rect ra = boundsIn(a, nullptr), rb = boundsIn(b, nullptr);
  double l = std::max(ra.x, rb.x), t = std::max(ra.y, rb.y);
  double r = std::min(ra.right(), rb.right()), bt = std::min(ra.bottom(), rb.bottom());
  // Boxes spanning 0 to 10 and 10 to 20 give r - l = 0, so no overlap; a node without content has
  // a zero-size box and never overlaps.
  return r - l > 0 && bt - t > 0;
}

}  // namespace rt
