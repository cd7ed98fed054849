#pragma once
// Node: the base of everything in the display tree.
//
// Nodes are shared-ownership objects (always made with std::make_shared);
// a parent owns its children, a child knows its parent by a plain pointer
// that the parent clears when it lets go. Callbacks that may outlive a node
// hold a weak_ptr or a LifeToken.
//
// Every node has a transform (position, scale, rotation), an alpha, a shown
// flag, a name and a property bag of Values for the named properties that
// game code sets on art (`instance`, `strName`, ...). A missing property
// reads as undefined.
//
// Hidden nodes are not painted and never hit, but they count in bounds,
// their timelines run and they keep their listeners.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Motion.h"
#include "runtime/core/Value.h"
#include "runtime/display/Affine.h"
#include "runtime/display/Glow.h"

namespace rt {

class Group;
class Clip;
class StageRoot;

// What a node is drawn and hit as, fixed when it is made: a tag that tree
// walks running every frame read instead of a type test.
enum class NodeKind : uint8_t { Group, Shape, Image, Text, Other };

// A box that the pointer search uses to skip subtrees far from a point (see
// Input.cpp), in the coordinates of the node that keeps it.
struct HitBox {
  double l = 0, t = 0, r = 0, b = 0;
  bool any = false;    // it holds some content
  bool whole = false;  // it holds every point (content that takes the whole design area)
  bool stale = true;   // a group's box of a child: to be worked out again before use
};

// What a node keeps for the pointer search: the box of its own content and
// the box of its own content and shown children, both in its own
// coordinates. A change marks the node's box in its parent stale and its
// ancestors' unions stale, so the next search reworks only what changed.
struct HitCache {
  HitBox own, inner;
  bool ownStale = true;    // the content itself changed
  bool childStale = true;  // a child's box changed
  // The node's box in its parent already covers every transform its
  // timeline placement can give it, so applying a keyframe changes no box.
  bool keysInBox = false;
};

class Node : public Object, public Tweenable, public std::enable_shared_from_this<Node> {
public:
  Node() = default;
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  Group* parent() const { return parent_; }
  // The nearest ancestor-or-self that is a movie's document node, or null
  // while the node is not connected to the stage.
  Node* movieRoot() const;
  bool isMovieRoot() const { return movieRoot_; }
  void setMovieRoot(bool v) { movieRoot_ = v; }
  // The stage at the top of this node's tree, or null when the top is not
  // a stage. Kept up to date as nodes are put and taken, so asking is free.
  StageRoot* stage() const { return stage_; }
  bool onStage() const { return stage_ != nullptr; }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return sx_; }
  double scaleY() const { return sy_; }
  double rotation() const { return rot_; }  // degrees
  void setX(double v);
  void setY(double v);
  void setPos(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double sx, double sy);
  void setRotation(double deg);
  // The transform from this node's space to its parent's.
  Affine localMatrix() const;
  // The transform from this node's space to the stage (or to the top of its
  // tree when it is not on the stage).
  Affine globalMatrix() const;
  Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
  Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

  // True once code (or a motion) set the transform; a timeline keyframe then
  // leaves this node's transform alone.
  bool transformByCode() const { return transformByCode_; }
  // Used by timelines to apply keyframes without taking control.
  void applyTimelineTransform(double x, double y, double sx, double sy, double rot, double alpha);

  double alpha() const { return alpha_; }
  void setAlpha(double a);
  bool shown() const { return shown_; }
  void setShown(bool s);

  // Glow effects, copied on assignment; an empty list draws none.
  const GlowList& effects() const { return effects_; }
  void setEffects(GlowList list) { effects_ = std::move(list); invalidate(); }
  void clearEffects() { setEffects({}); }

  // Property bag.
  ValueMap& props() { return props_; }
  const ValueMap& props() const { return props_; }
  Value& prop(std::string_view key) { return props_.at(key); }
  Value propOr(std::string_view key) const { return props_.get(key); }
  void setProp(std::string_view key, Value v);
  template <class T>
  std::shared_ptr<T> ref(std::string_view key) const {
    return props_.get(key).refAs<T>();
  }

  std::shared_ptr<Node> self() { return shared_from_this(); }

  // Kind queries without dynamic_cast, for tree walks that run every frame.
  NodeKind kind() const { return kind_; }
  bool isClip() const { return clip_; }
  virtual Group* asGroup() { return nullptr; }
  virtual const Group* asGroup() const { return nullptr; }
  virtual Clip* asClip() { return nullptr; }
  virtual const Clip* asClip() const { return nullptr; }

  // Asks for a repaint of the stage this node is on, after a change of what
  // the node draws (also a shape's items or a group's canvas changed in
  // place: the pointer search sees such changes only after this call).
  void invalidate();

  // Clears the property bag, listeners and scripts of this node and its
  // descendants, breaking reference cycles when a movie is dropped.
  virtual void discard();

  // Tweenable
  double tweenGet(TweenProp p) const override;
  void tweenSet(TweenProp p, double v) override;

protected:
  friend class Group;
  friend struct HitBoxes;
  explicit Node(NodeKind kind) : kind_(kind) {}
  void setParentInternal(Group* p) { parent_ = p; }
  void markClip() { clip_ = true; }
  void markStageRoot() { stageRoot_ = true; }
  // Sets the stage of this node and its descendants.
  void setStageDeep(StageRoot* s);
  // After a change of the transform or the shown flag: a repaint, and the
  // node's pointer box in its parent to be reworked.
  void moved();
  // Where this node sits in its parent's child list (valid while it has a
  // parent), so that finding a child's index costs nothing.
  std::size_t indexInParent_ = 0;
  StageRoot* stage_ = nullptr;

private:
  void markHitChain();
  Group* parent_ = nullptr;
  double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0;
  HitCache hit_;
  NodeKind kind_ = NodeKind::Other;
  bool clip_ = false;
  bool stageRoot_ = false;
  bool movieRoot_ = false;
  std::string name_;
  double alpha_ = 1;
  bool shown_ = true;
  bool transformByCode_ = false;
  GlowList effects_;
  ValueMap props_;
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace rt
