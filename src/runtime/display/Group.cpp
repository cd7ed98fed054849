/*
 * Edits a group's ordered child list and keeps what depends on it in step: the parallel hit boxes,
 * each child's index, parent and stage, and the timeline counts up the ancestors. Additions end in
 * putAt and removals in detach, while moveChild only reorders. The subclass hooks run once lists,
 * links and counts are updated.
 */
#include "runtime/display/Group.h"

#include <algorithm>

#include "runtime/display/Stage.h"

namespace rt {

Group::~Group() {
  for (auto& c : children_)
    if (c) {
      // Code may still hold the child, so its raw pointer to this group must not outlive the
      // group.
      c->setParentInternal(nullptr);
      c->setStageDeep(c->stageRoot_ ? static_cast<StageRoot*>(c.get()) : nullptr);
    }
}

NodePtr Group::childNamed(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

uint32_t Group::timelinesOf(const Node& n) {
  return n.kind() == NodeKind::Group ? static_cast<const Group&>(n).timelinesBelow_ : 0;
}

void Group::addTimelines(int64_t delta) {
  if (delta == 0) return;
  for (Group* g = this; g; g = g->parent()) g->timelinesBelow_ = static_cast<uint32_t>(g->timelinesBelow_ + delta);
}

void Group::renumberFrom(std::size_t index) {
  for (std::size_t i = index; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
}

void Group::put(NodePtr n) {
  if (!n) return;
  // moveChild counts positions after taking the child out: with 3 children, moving the first to
  // the top means index 2, not 3.
  putAt(n, children_.size() - (n->parent() == this ? 1 : 0));
}

void Group::putAt(NodePtr n, std::size_t index) {
  if (!n || n.get() == this) return;
  // A group cannot become its own descendant.
  for (Node* p = this; p; p = p->parent())
    if (p == n.get()) return;
  if (n->parent() == this) {
    moveChild(*n, index);
    return;
  }
  if (Group* old = n->parent()) old->take(*n);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), n);
  childBoxes_.insert(childBoxes_.begin() + static_cast<std::ptrdiff_t>(index), HitBox{});
  renumberFrom(index);
  n->setParentInternal(this);
  n->setStageDeep(stage_);
  addTimelines(timelinesOf(*n));
  onChildAdded(*n);
  // Comes last, because marking the boxes above follows the parent link and index set earlier, and
  // the repaint needs the stage.
  n->invalidate();
}

void Group::detach(std::size_t index) {
  NodePtr n = children_[index];
  // Invalidate while still connected, so the stage repaints the hole.
  n->invalidate();
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  childBoxes_.erase(childBoxes_.begin() + static_cast<std::ptrdiff_t>(index));
  renumberFrom(index);
  n->setParentInternal(nullptr);
  n->setStageDeep(n->stageRoot_ ? static_cast<StageRoot*>(n.get()) : nullptr);
  // The cast comes before the minus, since negating an unsigned 2 would wrap instead of giving -2.
  addTimelines(-int64_t(timelinesOf(*n)));
  onChildRemoved(*n);
}

NodePtr Group::take(const Node& n) {
  int i = indexOf(n);
  if (i < 0) return nullptr;
  NodePtr keep = children_[static_cast<std::size_t>(i)];
  detach(static_cast<std::size_t>(i));
  return keep;
}

NodePtr Group::takeAt(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  NodePtr keep = children_[index];
  detach(index);
  return keep;
}

void Group::moveChild(const Node& n, std::size_t index) {
  int i = indexOf(n);
  if (i < 0) return;
  NodePtr keep = children_[static_cast<std::size_t>(i)];
  HitBox box = childBoxes_[static_cast<std::size_t>(i)];
  children_.erase(children_.begin() + i);
  childBoxes_.erase(childBoxes_.begin() + i);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  childBoxes_.insert(childBoxes_.begin() + static_cast<std::ptrdiff_t>(index), box);
  // Positions before the lower of the two places have not shifted: a move from 4 to 1 renumbers
  // from 1.
  renumberFrom(std::min(index, static_cast<std::size_t>(i)));
  // The order decides painting, not any box.
  if (stage_) stage_->markDirty();
}

void Group::takeAll() {
  while (!children_.empty()) takeAt(0);
}

void Group::discard() {
  Interactive::discard();
  // The copy keeps the children alive and the loop valid if a discard changes children_.
  auto kids = children_;
  for (auto& c : kids) c->discard();
}

}  // namespace rt
