#pragma once
// Interactive and Group: nodes that can receive pointer events, and nodes
// with ordered children.
//
// Interactive carries the "takes pointer itself" flag (on by default), the
// button look (hand cursor) and the keyboard tab flag (stored, unused).
// Group adds the child list (index 0 is painted first, the last child is on
// top), the "children take pointer" flag (on by default), the input lock (a
// plain on/off switch that absorbs every hit in the subtree) and its own
// vector canvas, drawn below its children.

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/Node.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/Shape.h"

namespace rt {

class Interactive : public Node {
public:
  Interactive() = default;
  bool takesPointer() const { return takesPointer_; }
  void setTakesPointer(bool v) { takesPointer_ = v; }
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }
  bool tabEnabled() const { return tabEnabled_; }
  void setTabEnabled(bool v) { tabEnabled_ = v; }

  // Pointer listeners (see PointerEvent.h for identity; dispatch in Input.h).
  // listen() ignores a key already registered for that kind; unlisten() of a
  // missing key does nothing. Safe to call from inside a handler.
  void listen(PointerKind kind, Handler handler);
  void unlisten(PointerKind kind, const HandlerKey& key);
  bool hasListener(PointerKind kind, const HandlerKey& key) const;
  bool hasListeners(PointerKind kind) const;
  void clearListeners();
  const ListenerList& listeners() const { return listeners_; }

  void discard() override;

protected:
  explicit Interactive(NodeKind kind) : Node(kind) {}

private:
  ListenerList listeners_;
  bool takesPointer_ = true;
  bool buttonMode_ = false;
  bool tabEnabled_ = true;
};

class Group : public Interactive {
public:
  Group() : Interactive(NodeKind::Group) {}
  ~Group() override;

  std::size_t childCount() const { return children_.size(); }
  NodePtr childAt(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // The first child with that name, or null.
  NodePtr childNamed(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> childAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(childNamed(name));
  }
  // -1 when n is not a child. Constant time.
  int indexOf(const Node& n) const { return n.parent_ == this ? static_cast<int>(n.indexInParent_) : -1; }
  const std::vector<NodePtr>& children() const { return children_; }

  // Appends n on top; a child of this group is moved to the top, a child of
  // another group is taken from it first.
  void put(NodePtr n);
  // Inserts at index (clamped to the child count).
  void putAt(NodePtr n, std::size_t index);
  // Removes n if it is a child; returns it (null when it was not).
  NodePtr take(const Node& n);
  NodePtr takeAt(std::size_t index);
  void moveChild(const Node& n, std::size_t index);
  void takeAll();

  bool childrenTakePointer() const { return childrenTakePointer_; }
  void setChildrenTakePointer(bool v) { childrenTakePointer_ = v; }
  bool inputLocked() const { return inputLocked_; }
  void setInputLocked(bool v) { inputLocked_ = v; }
  // While on, every point of the stage's design area that hits nothing
  // inside this group hits the group itself (a hosted level's container
  // thereby covers what lies beneath it). Off by default.
  bool hitsWholeDesignArea() const { return hitsWholeDesignArea_; }
  void setHitsWholeDesignArea(bool v) {
    hitsWholeDesignArea_ = v;
    invalidate();
  }

  // The group's own drawn content, below its children (see invalidate()
  // for changes in place). A clip's canvas is its symbol's, shared by all
  // its instances until one changes its own.
  std::vector<ShapeItem>& canvas() { return canvas_.edit(); }
  const std::vector<ShapeItem>& canvas() const { return canvas_.get(); }
  void shareCanvas(std::shared_ptr<const std::vector<ShapeItem>> items) { canvas_.share(std::move(items)); }

  void discard() override;

  Group* asGroup() override { return this; }
  const Group* asGroup() const override { return this; }

  // How many clips of more than one frame this subtree holds, this group
  // included: the frame tick looks only where this is not 0.
  uint32_t timelinesBelow() const { return timelinesBelow_; }

protected:
  // Hooks for subclasses (timelines track which children code removed).
  virtual void onChildRemoved(Node& n) {}
  virtual void onChildAdded(Node& n) {}
  // Adds delta to the timeline count of this group and its ancestors.
  void addTimelines(int64_t delta);

private:
  friend class Node;
  friend struct HitBoxes;
  void detach(std::size_t index);
  void renumberFrom(std::size_t index);
  static uint32_t timelinesOf(const Node& n);
  std::vector<NodePtr> children_;
  std::vector<HitBox> childBoxes_;  // parallel to children_, in this group's coordinates
  uint32_t timelinesBelow_ = 0;
  bool childrenTakePointer_ = true;
  bool inputLocked_ = false;
  bool hitsWholeDesignArea_ = false;
  SharedItems canvas_;
};

using GroupPtr = std::shared_ptr<Group>;

// A leaf of vector shapes. It never takes the pointer itself: a hit on it
// counts for its nearest interactive ancestor.
//
// The items of a symbol's instances are shared with the symbol until one
// instance's are changed (see invalidate() for changes in place).
class ShapeNode : public Node {
public:
  ShapeNode() : Node(NodeKind::Shape) {}
  std::vector<ShapeItem>& items() { return items_.edit(); }
  const std::vector<ShapeItem>& items() const { return items_.get(); }
  void shareItems(std::shared_ptr<const std::vector<ShapeItem>> items) { items_.share(std::move(items)); }

private:
  SharedItems items_;
};

// A leaf showing a bitmap at (0, 0) in its local space, at its pixel size.
class ImageNode : public Node {
public:
  explicit ImageNode(std::shared_ptr<const Image> img = nullptr) : Node(NodeKind::Image), image_(std::move(img)) {}
  const std::shared_ptr<const Image>& image() const { return image_; }
  void setImage(std::shared_ptr<const Image> img) { image_ = std::move(img); invalidate(); }

private:
  std::shared_ptr<const Image> image_;
};

}  // namespace rt
