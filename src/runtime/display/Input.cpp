#include "runtime/display/Input.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <utility>

#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Drag.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Outline.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"

namespace rt {

// ---------------------------------------------------------------- listeners

namespace {
uint64_t nextSerial() {
  static uint64_t s = 0;
  return ++s;
}
}  // namespace

void Interactive::listen(PointerKind kind, Handler handler) {
  if (!handler.fn || hasListener(kind, handler.key)) return;
  listeners_.push_back({kind, std::move(handler), nextSerial()});
}

void Interactive::unlisten(PointerKind kind, const HandlerKey& key) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [&](const ListenerEntry& e) { return e.kind == kind && e.handler.key == key; });
  if (it != listeners_.end()) listeners_.erase(it);
}

bool Interactive::hasListener(PointerKind kind, const HandlerKey& key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const ListenerEntry& e) { return e.kind == kind && e.handler.key == key; });
}

bool Interactive::hasListeners(PointerKind kind) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const ListenerEntry& e) { return e.kind == kind; });
}

void Interactive::clearListeners() { listeners_.clear(); }

void Interactive::discard() {
  clearListeners();
  Node::discard();
}

namespace {

// Runs the node's listeners for ev.kind. The list is taken now: a listener
// added meanwhile waits for the next event, one removed before its turn is
// skipped. Each call runs a copy, so a handler may remove itself.
void fireOn(Interactive& node, PointerEvent& ev) {
  const ListenerList& live = node.listeners();
  if (live.empty()) return;
  uint64_t serials[16];
  std::vector<uint64_t> more;
  std::size_t count = 0;
  for (const auto& e : live) {
    if (e.kind != ev.kind) continue;
    if (count < 16) serials[count] = e.serial;
    else more.push_back(e.serial);
    ++count;
  }
  for (std::size_t i = 0; i < count; ++i) {
    uint64_t serial = i < 16 ? serials[i] : more[i - 16];
    PointerFn fn;
    for (const auto& e : node.listeners())
      if (e.serial == serial) {
        fn = e.handler.fn;
        break;
      }
    if (!fn) continue;  // removed before its turn
    ev.current = &node;
    Runtime::get().guard([&] { fn(ev); });
  }
}

struct Path {
  std::vector<Interactive*> nodes;           // target first, stage last
  std::vector<std::shared_ptr<Node>> alive;  // keeps them while handlers run
};

Path pathFrom(Interactive* target) {
  Path p;
  auto keep = [&](Interactive* n) {
    p.nodes.push_back(n);
    if (auto sp = n->weak_from_this().lock()) p.alive.push_back(std::move(sp));
  };
  keep(target);
  for (Group* g = target->parent(); g; g = g->parent()) keep(g);
  return p;
}

void dispatch(PointerKind kind, const Path& path, Point at) {
  if (path.nodes.empty()) return;
  PointerEvent ev;
  ev.kind = kind;
  ev.target = path.nodes.front();
  ev.stageX = at.x;
  ev.stageY = at.y;
  for (Interactive* n : path.nodes) fireOn(*n, ev);
}

// ------------------------------------------------------------ hit resolution

// p in the parent's space mapped into n's local space; false when n's
// transform cannot be undone (a zero scale hides it from the pointer).
bool toLocal(const Node& n, Point in, Point& out) {
  double sx = n.scaleX(), sy = n.scaleY();
  if (n.rotation() == 0) {
    if (sx == 0 || sy == 0) return false;
    out = {(in.x - n.x()) / sx, (in.y - n.y()) / sy};
    return true;
  }
  Affine m = n.localMatrix();
  if (!m.invertible()) return false;
  out = m.inverted().apply(in);
  return true;
}

// Only timelines carry art masks, and asking a clip about a child scans its
// placements, so the question is only asked of clips that have a mask.
const Clip* maskingClip(const Node& g) {
  const Clip* clip = g.asClip();
  if (!clip || !clip->symbol()) return nullptr;
  for (const auto& pl : clip->symbol()->timeline.placements)
    if (pl.maskUntil > 0) return clip;
  return nullptr;
}

// Whether the local point lies inside a mask's geometry, the same geometry
// that clips painting: shapes by the area their outlines enclose, whatever
// their colour; images and text boxes by their boxes; a group by its canvas
// and its shown children. The mask node's own shown flag does not matter.
bool maskHolds(const Node& n, Point p) {
  switch (kindOf(n)) {
    case NodeKind::Shape:
      for (const auto& item : static_cast<const ShapeNode&>(n).items())
        if (itemAreaHolds(item, p)) return true;
      return false;
    case NodeKind::Image:
    case NodeKind::Text: return ownContentHits(n, p);
    case NodeKind::Group: {
      const auto& g = static_cast<const Group&>(n);
      for (const auto& item : g.canvas())
        if (itemAreaHolds(item, p)) return true;
      Point q;
      for (const auto& c : g.children())
        if (c && c->shown() && toLocal(*c, p, q) && maskHolds(*c, q)) return true;
      return false;
    }
    case NodeKind::Other: break;
  }
  return false;
}

// A child of a masking clip is out of reach at the point p (in the clip's
// space) when it is a mask itself or when its mask does not hold p.
bool maskedAway(const Clip& clip, const Node& child, Point p) {
  if (clip.isMask(child)) return true;
  const Node* mk = clip.maskOf(child);
  if (!mk) return false;
  Point q;
  return !toLocal(*mk, p, q) || !maskHolds(*mk, q);
}

}  // namespace

// The boxes of shown subtrees that let the search skip subtrees far from
// the point without looking inside them. Each group keeps the box of each
// child's subtree in its own coordinates, and each node the box of its own
// content and of its content with its children's (HitCache), so a move only
// changes the moved node's box in its parent and the unions above it.
// Changes mark boxes stale (Node::invalidate, Node::moved); the search
// reworks a stale box of a child when it comes to that child, which reworks
// only the stale parts of that subtree. A box only ever rules points out:
// inside it the search still tests the real geometry.
struct HitBoxes {
  static void unite(HitBox& into, const HitBox& b) {
    if (b.whole) into.whole = true;
    if (!b.any) return;
    if (!into.any) {
      into.l = b.l, into.t = b.t, into.r = b.r, into.b = b.b;
      into.any = true;
      return;
    }
    into.l = std::min(into.l, b.l), into.t = std::min(into.t, b.t);
    into.r = std::max(into.r, b.r), into.b = std::max(into.b, b.b);
  }

  static bool holds(const HitBox& h, Point p) {
    if (h.whole) return true;
    if (!h.any) return false;
    // Boxes are mapped out of a child's space while points are mapped into
    // it, so edges get a margin for rounding.
    const double e = 1e-6 + 1e-9 * (std::fabs(p.x) + std::fabs(p.y));
    return p.x >= h.l - e && p.x <= h.r + e && p.y >= h.t - e && p.y <= h.b + e;
  }

  // Adds the box of `in` after the transform (x, y, scale, rotation).
  static void addMapped(HitBox& box, const HitBox& in, double x, double y, double sx, double sy, double rot) {
    HitBox m;
    m.any = true;
    if (rot == 0) {
      double x0 = x + sx * in.l, x1 = x + sx * in.r, y0 = y + sy * in.t, y1 = y + sy * in.b;
      m.l = std::min(x0, x1), m.r = std::max(x0, x1), m.t = std::min(y0, y1), m.b = std::max(y0, y1);
    } else {
      Affine a = Affine::translate(x, y) * Affine::rotateDeg(rot) * Affine::scale(sx, sy);
      Rect r = a.mapRect({in.l, in.t, in.r - in.l, in.b - in.t});
      m.l = r.x, m.t = r.y, m.r = r.right(), m.b = r.bottom();
    }
    unite(box, m);
  }

  // The child's box in the group's coordinates, reworked when stale. A
  // child that its clip's timeline moves gets the box of all the places its
  // keyframes put it, so that playing the timeline leaves the box as it is.
  static const HitBox& childBox(const Group& g, std::size_t i, const Clip* masking) {
    HitBox& box = const_cast<Group&>(g).childBoxes_[i];
    if (!box.stale) return box;
    box = HitBox{};
    box.stale = false;
    const Node& c = *g.children()[i];
    HitCache& ch = const_cast<Node&>(c).hit_;
    // A hidden subtree and a mask are never hit, wherever they are; what
    // lies below them is reworked once they count again.
    ch.keysInBox = true;
    if (!c.shown() || (masking && masking->isMask(c))) return box;
    const HitBox& in = inner(c);
    box.whole = in.whole;
    if (!in.any) return box;
    const PlacementDesc* placed =
        g.isClip() && !c.transformByCode() ? static_cast<const Clip&>(g).placementOf(c) : nullptr;
    ch.keysInBox = placed != nullptr;
    if (!placed) {
      addMapped(box, in, c.x(), c.y(), c.scaleX(), c.scaleY(), c.rotation());
    } else if (placed->keys.empty()) {
      addMapped(box, in, 0, 0, 1, 1, 0);
    } else {
      for (const KeyframeDesc& k : placed->keys) addMapped(box, in, k.x, k.y, k.scaleX, k.scaleY, k.rotation);
    }
    return box;
  }

  // The node's content with its shown children, in its own coordinates.
  static const HitBox& inner(const Node& n) {
    HitCache& h = const_cast<Node&>(n).hit_;
    bool changed = false;
    if (h.ownStale) {
      h.ownStale = false;
      changed = true;
      h.own = HitBox{};
      h.own.stale = false;
      bool has = false;
      Rect r = ownContentBox(n, &has);
      if (has) h.own = {r.x, r.y, r.right(), r.bottom(), true, false, false};
      if (n.kind() == NodeKind::Group && static_cast<const Group&>(n).hitsWholeDesignArea()) h.own.whole = true;
    }
    if (h.childStale && n.kind() == NodeKind::Group) {
      h.childStale = false;
      changed = true;
      const auto& g = static_cast<const Group&>(n);
      const Clip* masking = maskingClip(g);
      for (std::size_t i = 0; i < g.childBoxes_.size(); ++i) childBox(g, i, masking);
    }
    if (changed) {
      HitBox all = h.own;  // gathered in a local, which stays in registers
      if (n.kind() == NodeKind::Group)
        for (const HitBox& b : static_cast<const Group&>(n).childBoxes_) unite(all, b);
      h.inner = all;
    }
    return h.inner;
  }
};

namespace {

class Resolver {
public:
  Resolver(StageRoot& stage, Point p) : stage_(stage), stagePt_(p) {}

  Interactive* run() {
    chain_.clear();
    if (!visit(stage_, stagePt_)) return &stage_;
    return result_;
  }

private:
  // n's box in its parent was found to hold the point (the stage has none).
  bool visit(Node& n, Point parentPt) {
    if (!n.shown()) return false;
    Point p;
    if (&n == &stage_) p = parentPt;
    else if (!toLocal(n, parentPt, p)) return false;
    chain_.push_back(&n);
    NodeKind kind = kindOf(n);
    if (kind == NodeKind::Group) {
      auto& g = static_cast<Group&>(n);
      const auto& kids = g.children();
      const Clip* masking = maskingClip(g);
      for (std::size_t i = kids.size(); i-- > 0;) {
        if (!HitBoxes::holds(HitBoxes::childBox(g, i, masking), p)) continue;
        if (!(masking && maskedAway(*masking, *kids[i], p)) && visit(*kids[i], p)) return true;
      }
      if (!std::as_const(g).canvas().empty() && ownContentHits(g, p) && decide()) return true;
      if (g.hitsWholeDesignArea() && stagePt_.x >= 0 && stagePt_.y >= 0 && stagePt_.x < stage_.width() &&
          stagePt_.y < stage_.height() && decide())
        return true;
    } else if (kind != NodeKind::Other && ownContentHits(n, p) && decide()) {
      return true;
    }
    chain_.pop_back();
    return false;
  }

  // The hit node is chain_.back(). Returns true when the search ends.
  bool decide() {
    std::size_t n = chain_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Node* c = chain_[i];
      if (kindOf(*c) == NodeKind::Group && static_cast<Group*>(c)->inputLocked()) {
        result_ = i == 0 ? static_cast<Interactive*>(&stage_) : static_cast<Group*>(chain_[i - 1]);
        return true;
      }
    }
    Interactive* cand = nullptr;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      auto* g = static_cast<Group*>(chain_[i]);
      if (!g->childrenTakePointer()) {
        cand = g;
        break;
      }
    }
    if (!cand) {
      Node* x = chain_.back();
      NodeKind k = kindOf(*x);
      if (k == NodeKind::Group) cand = static_cast<Group*>(x);
      else if (k == NodeKind::Text && static_cast<TextBox*>(x)->takesPointer()) cand = static_cast<TextBox*>(x);
      else if (n >= 2) cand = static_cast<Group*>(chain_[n - 2]);
      else return false;
    }
    if (!cand->takesPointer()) return false;
    result_ = cand;
    return true;
  }

  StageRoot& stage_;
  Point stagePt_;
  std::vector<Node*> chain_;
  Interactive* result_ = nullptr;
};

// -------------------------------------------------------------- stage state

struct StageState {
  std::weak_ptr<Node> stage;
  Point pos;
  bool down = false;
  std::weak_ptr<Node> pressTarget;
  Interactive* pressRaw = nullptr;
  bool pressOwned = false;  // the press target was held by a shared_ptr
};

std::unordered_map<const StageRoot*, StageState>& states() {
  static std::unordered_map<const StageRoot*, StageState> m;
  return m;
}

StageState& stateOf(const StageRoot& stage) {
  auto& m = states();
  auto it = m.find(&stage);
  auto owner = const_cast<StageRoot&>(stage).weak_from_this();
  if (it != m.end()) {
    // A new stage at a freed stage's address starts afresh.
    if (it->second.stage.lock().get() == owner.lock().get()) return it->second;
    m.erase(it);
  }
  if (m.size() > 64) {
    for (auto i = m.begin(); i != m.end();) i = i->second.stage.expired() ? m.erase(i) : std::next(i);
  }
  StageState s;
  s.stage = owner;
  return m.emplace(&stage, std::move(s)).first->second;
}

std::function<void()>& activityObserver() {
  static std::function<void()> fn;
  return fn;
}

void noteActivity() {
  if (auto& fn = activityObserver()) Runtime::get().guard(fn);
}

bool insideDesignArea(const StageRoot& s, Point p) {
  return p.x >= 0 && p.y >= 0 && p.x < s.width() && p.y < s.height();
}

}  // namespace

Interactive* hitTarget(StageRoot& stage, Point p) { return Resolver(stage, p).run(); }

void PointerInput::press(StageRoot& stage, Point p) {
  noteActivity();
  StageState& st = stateOf(stage);
  st.pos = p;
  st.down = true;
  Interactive* target = insideDesignArea(stage, p) ? hitTarget(stage, p) : &stage;
  st.pressTarget = target->weak_from_this();
  st.pressRaw = target;
  st.pressOwned = !st.pressTarget.expired();
  Path path = pathFrom(target);
  dispatch(PointerKind::Press, path, p);
}

void PointerInput::move(StageRoot& stage, Point p) {
  noteActivity();
  stateOf(stage).pos = p;
  Drag::follow();
  Path path = pathFrom(&stage);
  dispatch(PointerKind::Move, path, p);
}

void PointerInput::release(StageRoot& stage, Point p) {
  noteActivity();
  StageState& st = stateOf(stage);
  st.pos = p;
  bool wasDown = st.down;
  st.down = false;
  auto pressedWeak = st.pressTarget;
  Interactive* pressedRaw = st.pressRaw;
  st.pressTarget.reset();
  st.pressRaw = nullptr;
  Drag::follow();
  Interactive* target = insideDesignArea(stage, p) ? hitTarget(stage, p) : &stage;
  Path path = pathFrom(target);
  // Compared through the weak reference too, so that a new node made at a
  // dropped press target's address is not taken for it.
  auto pressed = pressedWeak.lock();
  bool same = wasDown && target == pressedRaw && (!st.pressOwned || pressed.get() == target);
  dispatch(PointerKind::Release, path, p);
  if (same) dispatch(PointerKind::Tap, path, p);
}

void PointerInput::cancel(StageRoot& stage) {
  StageState& st = stateOf(stage);
  if (!st.down) return;
  noteActivity();
  st.down = false;
  st.pressTarget.reset();
  st.pressRaw = nullptr;
  Path path = pathFrom(&stage);
  dispatch(PointerKind::Release, path, st.pos);
}

Point PointerInput::position(const StageRoot& stage) { return stateOf(stage).pos; }
bool PointerInput::isDown(const StageRoot& stage) { return stateOf(stage).down; }

void PointerInput::setActivityObserver(std::function<void()> fn) { activityObserver() = std::move(fn); }

}  // namespace rt
