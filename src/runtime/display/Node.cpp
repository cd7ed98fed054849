/*
 * Stores a node's placement, visibility and stage, and tells the caches above it about changes.
 * Placement setters write the value, mark hit boxes stale up the parent chain and ask the stage
 * for a repaint; a later hit search reworks the boxes. Timeline steps have their own entry, which
 * can skip the marking.
 */
#include "runtime/display/Node.h"

#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"

namespace rt {

Node::~Node() = default;

Node* Node::movieRoot() const {
  if (!onStage()) return nullptr;
  for (const Node* n = this; n; n = n->parent())
    if (n->movieRoot_) return const_cast<Node*>(n);
  return nullptr;
}

void Node::setStageDeep(StageRoot* s) {
  if (stage_ == s) return;  // a subtree always shares its top's stage
  stage_ = s;
  if (const Group* g = asGroup())
    for (const auto& c : g->children()) c->setStageDeep(s);
}

void Node::markHitChain() {
  // A box already stale in a parent whose union is already stale was marked
  // all the way up by an earlier change.
  const Node* c = this;
  for (Group* p = parent_; p; c = p, p = p->parent_) {
    HitBox& box = p->childBoxes_[c->indexInParent_];
    // Both flags are needed to stop: a hit search can refresh one child's box while the parent's
    // union stays stale, and the boxes further up may then be fresh too.
    bool marked = box.stale && p->hit_.childStale;
    box.stale = true;
    p->hit_.childStale = true;
    if (marked) break;
  }
}

void Node::invalidate() {
  hit_.ownStale = true;
  markHitChain();
  if (stage_) stage_->markDirty();
}

void Node::moved() {
  markHitChain();
  if (stage_) stage_->markDirty();
}

// transformByCode_ makes the hit box follow the actual position instead of the places in the
// timeline's keyframes.
void Node::setX(double v) { x_ = v; transformByCode_ = true; moved(); }
void Node::setY(double v) { y_ = v; transformByCode_ = true; moved(); }
void Node::setPos(double x, double y) { x_ = x; y_ = y; transformByCode_ = true; moved(); }
void Node::setScaleX(double v) { sx_ = v; transformByCode_ = true; moved(); }
void Node::setScaleY(double v) { sy_ = v; transformByCode_ = true; moved(); }
void Node::setScale(double sx, double sy) { sx_ = sx; sy_ = sy; transformByCode_ = true; moved(); }
void Node::setRotation(double deg) { rot_ = deg; transformByCode_ = true; moved(); }

void Node::applyTimelineTransform(double x, double y, double sx, double sy, double rot, double alpha) {
  x_ = x; y_ = y; sx_ = sx; sy_ = sy; rot_ = rot; alpha_ = alpha;
  // A box built from the keyframes already covers them all: with keys at x 0 and 100, stepping
  // from one to the other leaves it valid.
  if (!hit_.keysInBox) markHitChain();
  if (stage_) stage_->markDirty();
}

Affine Node::localMatrix() const {
  Affine m = Affine::translate(x_, y_);
  if (rot_ != 0) m = m * Affine::rotateDeg(rot_);
  // Scale applies first, then rotation, then translation: with x 10, scale 2 and no rotation,
  // local 3 lands at 16.
  return m * Affine::scale(sx_, sy_);
}

Affine Node::globalMatrix() const {
  Affine m = localMatrix();
  for (const Node* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

// Alpha decides no hit, so only a repaint follows.
void Node::setAlpha(double a) {
  alpha_ = a;
  if (stage_) stage_->markDirty();
}

void Node::setShown(bool s) {
  if (shown_ == s) return;
  shown_ = s;
  moved();
}

void Node::setProp(std::string_view key, Value v) { props_.set(key, std::move(v)); }

void Node::discard() { props_.clear(); }

double Node::tweenGet(TweenProp p) const {
  switch (p) {
    case TweenProp::X: return x_;
    case TweenProp::Y: return y_;
    case TweenProp::ScaleX: return sx_;
    case TweenProp::ScaleY: return sy_;
    case TweenProp::Alpha: return alpha_;
  }
  return 0;
}

void Node::tweenSet(TweenProp p, double v) {
  switch (p) {
    // Using the setters keeps the marking, and a tweened position or scale counts as set by code.
    case TweenProp::X: setX(v); break;
    case TweenProp::Y: setY(v); break;
    case TweenProp::ScaleX: setScaleX(v); break;
    case TweenProp::ScaleY: setScaleY(v); break;
    case TweenProp::Alpha: setAlpha(v); break;
  }
}

}  // namespace rt
