/*
 * Works out the box that a node's shown art covers, in global coordinates, by walking its subtree
 * and uniting the mapped bounds of shapes, images, text boxes and group canvases. Hidden nodes add
 * nothing, and a masked child counts only where its box meets its mask's.
 */
#include "app/Aim.h"

#include <algorithm>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"

namespace app {

namespace {

void visibleBounds(const rt::Node& n, const rt::Affine& parentM, rt::Rect& out) {
  if (!n.shown()) return;
  rt::Affine m = parentM * n.localMatrix();
  auto addItems = [&](const std::vector<rt::ShapeItem>& items) {
    for (const auto& s : items) out = out.united(m.mapRect(s.bounds()));
  };
  if (auto* t = dynamic_cast<const rt::TextBox*>(&n)) {
    out = out.united(m.mapRect({0, 0, t->width(), t->height()}));
  } else if (auto* im = dynamic_cast<const rt::ImageNode*>(&n)) {
    if (im->image()) out = out.united(m.mapRect({0, 0, double(im->image()->width), double(im->image()->height)}));
  } else if (auto* sh = dynamic_cast<const rt::ShapeNode*>(&n)) {
    addItems(sh->items());
  } else if (auto* g = dynamic_cast<const rt::Group*>(&n)) {
    addItems(g->canvas());
    const auto* clip = dynamic_cast<const rt::Clip*>(&n);
    for (const auto& c : g->children()) {
      if (!c || (clip && clip->isMask(*c))) continue;
      // A masked child shows only inside its mask (a tile cut from a larger picture).
      rt::Rect part;
      visibleBounds(*c, m, part);
      if (const rt::Node* mask = clip ? clip->maskOf(*c) : nullptr) {
        rt::Rect window;
        visibleBounds(*mask, m, window);
        const double l = std::max(part.x, window.x), t = std::max(part.y, window.y);
        part = {l, t, std::min(part.right(), window.right()) - l, std::min(part.bottom(), window.bottom()) - t};
        // Boxes that do not meet give a negative size: art from 0 to 10 and a window from 20 to 30
        // leave a width of 10 - 20 = -10, which must not reach the union.
        if (part.empty()) part = {};
      }
      out = out.united(part);
    }
  }
}

}  // namespace

rt::Rect visibleBox(const rt::Node& n) {
  rt::Rect box;
  // The walk applies the node's own matrix itself, so it starts from the parent's.
  visibleBounds(n, n.parent() ? n.parent()->globalMatrix() : rt::Affine{}, box);
  return box;
}

}  // namespace app
