#include "app/Aim.h"

#include <vector>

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
    for (const auto& c : g->children())
      if (c) visibleBounds(*c, m, out);
  }
}

}  // namespace

rt::Rect visibleBox(const rt::Node& n) {
  rt::Rect box;
  visibleBounds(n, n.parent() ? n.parent()->globalMatrix() : rt::Affine{}, box);
  return box;
}

}  // namespace app
