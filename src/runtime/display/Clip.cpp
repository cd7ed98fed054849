#include "runtime/display/Clip.h"

#include <algorithm>
#include <cstdio>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Build.h"

namespace rt {

namespace {

// Frame-set stamps. The counter is odd while phase (b) of a tick runs and
// even between two phases (b); every frame entry records the current value.
// Phase (b) with counter P skips clips stamped P (set during this phase) or
// P - 1 (set since the previous phase ended).
uint64_t gPhase = 0;

// Pending scripts in binding order. An entry is live while its clip still
// carries the same sequence number.
struct PendingEntry {
  std::weak_ptr<Clip> clip;
  uint64_t seq;
};
std::vector<PendingEntry> gPending;
uint64_t gPendingSeq = 0;

int gEntryDepth = 0;

bool isOn(const Node& n, const StageRoot& stage) { return n.stage() == &stage; }

struct DepthScope {
  DepthScope() { ++gEntryDepth; }
  ~DepthScope() { --gEntryDepth; }
};

void runScript(const std::shared_ptr<const Script>& s) {
  if (s && *s) Runtime::get().guard(*s);
}

}  // namespace

// The instance pointer is raw: the clip owns its children, and it is told
// (onChildRemoved) whenever one leaves, so the pointer is cleared before it
// could dangle. The frame tick walks these for every running clip, so no
// reference counting happens here.
struct PlacementState {
  Node* inst = nullptr;      // the live instance, while the timeline owns it
  bool inSpan = false;       // the playhead stood inside the span at the last entry
  int keyApplied = -1;       // index of the keyframe applied last
};

struct Clip::Impl {
  std::shared_ptr<const SymbolDesc> symbol;
  std::shared_ptr<const SymbolResolver> resolver;
  std::vector<LabelAt> labels;
  std::vector<std::shared_ptr<const Script>> scripts;  // one slot per frame
  std::vector<PlacementState> placements;              // parallel to the description's
  int frame = 1;
  int frameCount = 1;
  bool running = true;
  bool constructed = true;  // clips made by code are; the builder clears it
  bool removing = false;    // the timeline itself is taking a child out
  uint64_t pendingSeq = 0;  // 0: nothing pending
  uint64_t entrySerial = 0; // counts frame entries, to notice nested ones
  uint64_t frameStamp = 0;  // gPhase when the frame was last set

  const std::vector<PlacementDesc>& descs() const {
    static const std::vector<PlacementDesc> none;
    return symbol ? symbol->timeline.placements : none;
  }
};

// Access to the clip internals for the builder and the tick phases.
struct ClipAccess {
  static Clip::Impl& impl(Clip& c) { return *c.impl_; }
  static void construct(Clip& c) { c.onConstruct(); }

  static void markPending(Clip& c) {
    c.impl_->pendingSeq = ++gPendingSeq;
    gPending.push_back({std::static_pointer_cast<Clip>(c.shared_from_this()), gPendingSeq});
  }

  // The last keyframe at or before `frame` (keys are in rising frame order),
  // else the first one; -1 when there is none.
  static int keyIndexFor(const PlacementDesc& p, int frame) {
    if (p.keys.size() <= 1) return p.keys.empty() ? -1 : 0;
    auto after = std::upper_bound(p.keys.begin(), p.keys.end(), frame,
                                  [](int f, const KeyframeDesc& k) { return f < k.frame; });
    return after == p.keys.begin() ? 0 : static_cast<int>(after - p.keys.begin()) - 1;
  }

  static void applyKey(Node& n, const PlacementDesc& p, int keyIndex) {
    if (keyIndex < 0) {
      n.applyTimelineTransform(0, 0, 1, 1, 0, 1);
      return;
    }
    const KeyframeDesc& k = p.keys[static_cast<std::size_t>(keyIndex)];
    n.applyTimelineTransform(k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha);
  }

  // The child index just above the nearest timeline-placed child of lower
  // depth; 0 when there is none.
  static std::size_t insertIndex(Clip& c, int depth) {
    Clip::Impl& im = *c.impl_;
    const auto& descs = im.descs();
    int bestDepth = 0;
    int bestIndex = -1;
    for (std::size_t i = 0; i < im.placements.size(); ++i) {
      Node* n = im.placements[i].inst;
      if (!n) continue;
      int d = descs[i].depth;
      if (d >= depth) continue;
      if (bestIndex < 0 || d > bestDepth) {
        int at = c.indexOf(*n);
        if (at < 0) continue;
        bestDepth = d;
        bestIndex = at;
      }
    }
    return bestIndex < 0 ? 0 : static_cast<std::size_t>(bestIndex) + 1;
  }

  // Brings the timeline children in line with frame f: removes instances
  // whose span does not cover f, keeps (and keyframes) those that do, and
  // builds the ones whose span starts covering f. New top-level instances
  // are appended to `built` in the order they were made.
  static void reconcile(Clip& c, int f, std::vector<NodePtr>& built) {
    Clip::Impl& im = *c.impl_;
    const auto& descs = im.descs();
    if (im.placements.size() != descs.size()) im.placements.resize(descs.size());

    for (std::size_t i = 0; i < descs.size(); ++i) {
      const PlacementDesc& p = descs[i];
      PlacementState& st = im.placements[i];
      bool covers = f >= p.first && f <= p.last;
      if (covers || !st.inSpan) continue;
      st.inSpan = false;
      st.keyApplied = -1;
      Node* raw = st.inst;
      st.inst = nullptr;
      if (!raw) continue;
      im.removing = true;
      NodePtr n = c.take(*raw);
      im.removing = false;
      if (n && !p.name.empty()) {
        Value* v = c.props().find(p.name);
        if (v && v->ref().get() == static_cast<Object*>(n.get())) *v = Value::null();
      }
    }

    // New instances in rising depth, so each finds its lower neighbour.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < descs.size(); ++i) {
      const PlacementDesc& p = descs[i];
      PlacementState& st = im.placements[i];
      bool covers = f >= p.first && f <= p.last;
      if (!covers) continue;
      if (st.inSpan) {
        Node* n = st.inst;
        if (!n) continue;
        int k = keyIndexFor(p, f);
        if (k != st.keyApplied && !n->transformByCode()) applyKey(*n, p, k);
        st.keyApplied = k;
        continue;
      }
      order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return descs[a].depth < descs[b].depth; });
    for (std::size_t i : order) {
      const PlacementDesc& p = descs[i];
      PlacementState& st = im.placements[i];
      st.inSpan = true;
      NodePtr n = instantiateSymbol(im.resolver, p.symbol);
      if (!n) continue;
      if (!p.name.empty()) n->setName(p.name);
      n->setShown(p.visible);
      st.keyApplied = keyIndexFor(p, f);
      applyKey(*n, p, st.keyApplied);
      c.putAt(n, insertIndex(c, p.depth));
      st.inst = n.get();
      if (!p.name.empty()) c.setProp(p.name, Value(n));
      built.push_back(n);
    }
  }

  // Enters frame f (already clamped): the order of frame entry that content
  // depends on. Returns false when the nesting guard refused it.
  static bool enter(Clip& c, int f) {
    if (gEntryDepth >= kMaxEntryDepth) {
      logLine("frame entry of '%s' refused: nesting deeper than %d",
                   c.name().c_str(), kMaxEntryDepth);
      return false;
    }
    DepthScope depth;
    // The clip stays alive while its own code runs, even if that code takes
    // it out of the tree.
    std::shared_ptr<Node> keep = c.weak_from_this().lock();
    Clip::Impl& im = *c.impl_;
    im.frame = f;
    im.pendingSeq = 0;
    uint64_t serial = ++im.entrySerial;
    im.frameStamp = gPhase;

    std::vector<NodePtr> built;
    reconcile(c, f, built);
    constructNew(built);
    if (im.entrySerial != serial) return true;  // a nested entry took over
    if (static_cast<std::size_t>(f - 1) < im.scripts.size()) {
      auto s = im.scripts[static_cast<std::size_t>(f - 1)];
      runScript(s);
    }
    return true;
  }
};

// ---- building ---------------------------------------------------------

NodePtr instantiateSymbol(const std::shared_ptr<const SymbolResolver>& resolver, const std::string& id) {
  // A symbol that places itself (directly or through others) would nest
  // without end; such art is cut off at a fixed depth.
  static int buildDepth = 0;
  if (!resolver || buildDepth >= kMaxBuildDepth) return nullptr;
  struct Scope {
    Scope() { ++buildDepth; }
    ~Scope() { --buildDepth; }
  } scope;
  std::shared_ptr<const SymbolDesc> sym = resolver->find(id);
  if (!sym) return nullptr;
  NodePtr n;
  try {
    n = resolver->create(*sym);
  } catch (...) {
    n = nullptr;
  }
  if (!n) return nullptr;
  fillFromSymbol(*n, sym);
  if (Clip* clip = n->asClip()) {
    clip->setTimeline(sym, resolver);
    // Until its construction hook has run, bindings on it are not pending.
    ClipAccess::impl(*clip).constructed = false;
    std::vector<NodePtr> built;
    ClipAccess::reconcile(*clip, 1, built);
  }
  return n;
}

void constructNew(const std::vector<NodePtr>& roots) {
  if (roots.empty()) return;
  struct Entry {
    std::shared_ptr<Clip> clip;
    Group* parent;
    std::size_t root;
    uint64_t serial;
  };
  std::vector<Entry> entries;
  std::vector<std::pair<NodePtr, Group*>> rootInfo;

  // Roots in paint order, then each subtree children-first.
  std::vector<NodePtr> sorted = roots;
  std::stable_sort(sorted.begin(), sorted.end(), [](const NodePtr& a, const NodePtr& b) {
    if (a->parent() != b->parent() || !a->parent()) return false;
    return a->parent()->indexOf(*a) < b->parent()->indexOf(*b);
  });
  auto visit = [&](auto&& self, const NodePtr& n, std::size_t root) -> void {
    if (Group* g = n->asGroup()) {
      auto kids = g->children();
      for (const auto& k : kids) self(self, k, root);
    }
    if (n->asClip())
      entries.push_back({std::static_pointer_cast<Clip>(n), n->parent(), root, ClipAccess::impl(*n->asClip()).entrySerial});
  };
  for (const auto& r : sorted) {
    rootInfo.emplace_back(r, r->parent());
    visit(visit, r, rootInfo.size() - 1);
  }

  auto attached = [&](const Entry& e) {
    if (e.clip->parent() != e.parent) return false;
    const auto& [root, rootParent] = rootInfo[e.root];
    return !rootParent || root->parent() == rootParent;
  };

  // Phase B: construction hooks, children before parents.
  for (const auto& e : entries) {
    Clip& c = *e.clip;
    Runtime::get().guard([&c] { ClipAccess::construct(c); });
  }
  for (const auto& e : entries) ClipAccess::impl(*e.clip).constructed = true;

  // Phase C: first-frame scripts, same order, skipping clips that left
  // frame 1 or were taken out of the new subtree meanwhile.
  for (const auto& e : entries) {
    auto& im = ClipAccess::impl(*e.clip);
    if (im.entrySerial != e.serial || im.frame != 1 || !attached(e)) continue;
    im.pendingSeq = 0;
    if (!im.scripts.empty()) {
      auto s = im.scripts[0];
      runScript(s);
    }
  }
}

NodePtr buildInstance(std::shared_ptr<const SymbolResolver> resolver, const std::string& symbolId, Group* parent,
                      std::size_t index) {
  NodePtr n = instantiateSymbol(resolver, symbolId);
  if (!n) return nullptr;
  if (parent) parent->putAt(n, index == SIZE_MAX ? parent->childCount() : index);
  constructNew({n});
  return n;
}

// ---- Clip -------------------------------------------------------------

Clip::Clip() : impl_(std::make_unique<Impl>()) {
  markClip();
  impl_->frameStamp = gPhase;
  impl_->scripts.resize(1);  // a clip made by code has one frame
}
Clip::~Clip() = default;

FrameNo Clip::frame() const { return {impl_->frame}; }
int Clip::frameCount() const { return impl_->frameCount; }

std::optional<std::string> Clip::labelHere() const {
  const LabelAt* best = nullptr;
  for (const auto& l : impl_->labels) {
    if (l.frame.n > impl_->frame) break;
    if (!best || l.frame.n > best->frame.n) best = &l;
  }
  if (!best) return std::nullopt;
  return best->name;
}

const std::vector<LabelAt>& Clip::labels() const { return impl_->labels; }

std::optional<FrameNo> Clip::frameOfLabel(std::string_view label) const {
  for (const auto& l : impl_->labels)
    if (l.name == label) return l.frame;
  return std::nullopt;
}

bool Clip::jump(const FrameRef& target, After after) {
  int f;
  if (const auto* n = std::get_if<FrameNo>(&target)) {
    f = std::clamp(n->n, 1, impl_->frameCount);
  } else {
    auto at = frameOfLabel(std::get<std::string>(target));
    if (!at) return false;
    f = at->n;
  }
  // The flag first: whatever the entry's code does to it stands.
  impl_->running = after == After::Play;
  impl_->frameStamp = gPhase;
  if (f == impl_->frame) return true;
  return ClipAccess::enter(*this, f);
}

void Clip::halt() { impl_->running = false; }
void Clip::run() { impl_->running = true; }
bool Clip::isRunning() const { return impl_->running; }

void Clip::stepForward() {
  impl_->running = false;
  if (impl_->frame >= impl_->frameCount) return;
  ClipAccess::enter(*this, impl_->frame + 1);
}

void Clip::setFrameScript(FrameIdx frame, Script script) {
  if (frame.i < 0 || frame.i >= impl_->frameCount) return;
  auto& slot = impl_->scripts[static_cast<std::size_t>(frame.i)];
  bool here = frame.i == impl_->frame - 1;
  if (!script) {
    slot.reset();
    if (here) impl_->pendingSeq = 0;
    return;
  }
  slot = std::make_shared<const Script>(std::move(script));
  if (here && impl_->constructed && !weak_from_this().expired()) ClipAccess::markPending(*this);
}

bool Clip::hasFrameScript(FrameIdx frame) const {
  if (frame.i < 0 || frame.i >= impl_->frameCount) return false;
  const auto& s = impl_->scripts[static_cast<std::size_t>(frame.i)];
  return s && *s;
}

bool Clip::hasPendingScript() const { return impl_->pendingSeq != 0; }

bool Clip::isMask(const Node& child) const {
  const auto& descs = impl_->descs();
  for (std::size_t i = 0; i < impl_->placements.size(); ++i)
    if (descs[i].maskUntil > 0 && impl_->placements[i].inst == &child) return true;
  return false;
}

const PlacementDesc* Clip::placementOf(const Node& child) const {
  if (child.parent() != this) return nullptr;
  const auto& descs = impl_->descs();
  for (std::size_t i = 0; i < impl_->placements.size(); ++i)
    if (impl_->placements[i].inst == &child) return &descs[i];
  return nullptr;
}

const Node* Clip::maskOf(const Node& child) const {
  if (child.parent() != this) return nullptr;
  const auto& descs = impl_->descs();
  int depth = 0;
  bool placed = false;
  for (std::size_t i = 0; i < impl_->placements.size(); ++i)
    if (impl_->placements[i].inst == &child) {
      depth = descs[i].depth;
      placed = true;
      break;
    }
  if (!placed) return nullptr;
  for (std::size_t i = 0; i < impl_->placements.size(); ++i) {
    const PlacementDesc& m = descs[i];
    if (m.maskUntil <= 0 || depth <= m.depth || depth > m.maskUntil) continue;
    if (const Node* n = impl_->placements[i].inst) return n;
  }
  return nullptr;
}

void Clip::discard() {
  Group::discard();
  for (auto& s : impl_->scripts) s.reset();
  impl_->pendingSeq = 0;
}

void Clip::setTimeline(std::shared_ptr<const SymbolDesc> symbol, std::shared_ptr<const SymbolResolver> resolver) {
  Impl& im = *impl_;
  const bool hadTimeline = im.frameCount > 1;
  im.symbol = std::move(symbol);
  im.resolver = std::move(resolver);
  im.labels.clear();
  im.placements.clear();
  im.frameCount = 1;
  im.running = true;
  if (im.symbol) {
    const TimelineDesc& t = im.symbol->timeline;
    im.frameCount = std::max(1, t.frameCount);
    im.running = !t.resting;
    for (const auto& l : t.labels)
      if (l.frame >= 1 && l.frame <= im.frameCount) im.labels.push_back({l.name, FrameNo{l.frame}});
    std::stable_sort(im.labels.begin(), im.labels.end(),
                     [](const LabelAt& a, const LabelAt& b) { return a.frame.n < b.frame.n; });
    im.placements.resize(t.placements.size());
  }
  im.frame = 1;
  im.scripts.assign(static_cast<std::size_t>(im.frameCount), nullptr);
  im.frameStamp = gPhase;
  addTimelines(int(im.frameCount > 1) - int(hadTimeline));
}

const SymbolDesc* Clip::symbol() const { return impl_->symbol.get(); }
const SymbolResolver* Clip::symbols() const { return impl_->resolver.get(); }
bool Clip::constructed() const { return impl_->constructed; }

void Clip::onChildRemoved(Node& n) {
  if (impl_->removing) return;
  // Code took a placed instance away: it stays away until the playhead has
  // left its span and comes back.
  for (auto& st : impl_->placements)
    if (st.inst == &n) {
      st.inst = nullptr;
      break;
    }
}

// ---- frame tick phases --------------------------------------------------

void runPendingScripts(StageRoot& stage) {
  std::vector<PendingEntry> batch;
  batch.swap(gPending);
  std::vector<PendingEntry> carried;
  for (auto& e : batch) {
    auto clip = e.clip.lock();
    if (!clip) continue;
    auto& im = ClipAccess::impl(*clip);
    if (im.pendingSeq != e.seq) continue;  // dropped or bound again since
    if (!isOn(*clip, stage)) {
      carried.push_back(e);  // waits until the clip is on this stage
      continue;
    }
    im.pendingSeq = 0;
    std::size_t i = static_cast<std::size_t>(im.frame - 1);
    if (i < im.scripts.size()) {
      auto s = im.scripts[i];
      runScript(s);
    }
  }
  // Bindings made while this ran come after the ones carried over.
  carried.insert(carried.end(), gPending.begin(), gPending.end());
  gPending.swap(carried);
}

namespace {
// The clips of more than one frame below g, in pre-order. Subtrees that
// hold none are not entered.
void collectClips(const Group& g, std::vector<std::shared_ptr<Clip>>& out) {
  for (const auto& child : g.children()) {
    if (child->kind() != NodeKind::Group) continue;
    const auto& sub = static_cast<const Group&>(*child);
    uint32_t below = sub.timelinesBelow();
    if (below == 0) continue;
    if (child->isClip() && static_cast<const Clip&>(sub).frameCount() > 1) {
      out.push_back(std::static_pointer_cast<Clip>(child));
      --below;
    }
    if (below > 0) collectClips(sub, out);
  }
}
}  // namespace

void advanceClips(StageRoot& stage) {
  ++gPhase;  // odd: inside phase (b)
  const uint64_t now = gPhase;
  std::vector<std::shared_ptr<Clip>> clips;
  clips.reserve(64);
  collectClips(stage, clips);
  for (const auto& clip : clips) {
    auto& im = ClipAccess::impl(*clip);
    if (!im.running || im.frameCount <= 1) continue;
    if (im.frameStamp == now || im.frameStamp + 1 == now) continue;
    if (!isOn(*clip, stage)) continue;
    int next = im.frame >= im.frameCount ? 1 : im.frame + 1;
    ClipAccess::enter(*clip, next);
  }
  ++gPhase;  // even: between phases (b)
}

void attachStageToRuntime(const std::shared_ptr<StageRoot>& stage) {
  std::weak_ptr<StageRoot> weak = stage;
  Runtime& rt = Runtime::get();
  rt.setFrameScriptsHook([weak] {
    if (auto s = weak.lock()) runPendingScripts(*s);
  });
  rt.setFrameAdvanceHook([weak] {
    if (auto s = weak.lock()) advanceClips(*s);
  });
}

}  // namespace rt
