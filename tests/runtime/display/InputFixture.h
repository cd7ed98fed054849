/*
 * Builds small display trees for pointer tests. Each builder creates a node, names and places it,
 * puts it into the given parent and returns it. The parent keeps the node, so callers may ignore
 * the result. Positions are relative to that parent.
 */
#pragma once
// Small display trees for the pointer tests.

#include <memory>
#include <string>

#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"

namespace rt::testing {

inline std::shared_ptr<Group> group(Group& parent, const std::string& name, double x = 0, double y = 0) {
  auto g = std::make_shared<Group>();
  g->setName(name);
  g->setPos(x, y);
  parent.put(g);
  return g;
}

// A shape leaf with one filled rectangle at its origin.
inline std::shared_ptr<ShapeNode> box(Group& parent, const std::string& name, double x, double y, double w, double h,
                                      double alpha = 1) {
  auto s = std::make_shared<ShapeNode>();
  s->setName(name);
  s->setPos(x, y);
  s->items().push_back(ShapeItem::rect(0, 0, w, h, Color::rgb(0x336699, alpha)));
  parent.put(s);
  return s;
}

// A group whose own canvas is a filled rectangle.
inline std::shared_ptr<Group> pad(Group& parent, const std::string& name, double x, double y, double w, double h) {
  auto g = group(parent, name, x, y);
  g->canvas().push_back(ShapeItem::rect(0, 0, w, h, Color::rgb(0x996633)));
  return g;
}

// The box is given a size but no text, so a hit on it comes from its area and not from any
// letters.
inline std::shared_ptr<TextBox> text(Group& parent, const std::string& name, double x, double y, double w, double h) {
  auto t = std::make_shared<TextBox>();
  t->setName(name);
  t->setPos(x, y);
  t->setBoxSize(w, h);
  parent.put(t);
  return t;
}

inline std::string nameOf(const Node* n) {
  // The null check must come first, because the cast of a null pointer also gives null and name()
  // would then be called on it.
  if (!n) return "<null>";
  if (dynamic_cast<const StageRoot*>(n)) return "<stage>";
  return n->name();
}

}  // namespace rt::testing
