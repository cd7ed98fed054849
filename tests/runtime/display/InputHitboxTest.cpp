// The pointer search keeps the boxes of subtrees between searches and
// reworks only what a change touched. Two identical generated trees take the
// same random changes; before each round of points one of them has every
// box thrown away (every node invalidated, so everything is rebuilt) and the
// other keeps its boxes. Both must send every point to the same node.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "InputFixture.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Input.h"
#include "runtime/movie/Library.h"

using namespace rt;
using namespace rt::testing;

namespace {

PlacementDesc placed(std::string symbol, int depth, int first, int last, std::vector<KeyframeDesc> keys,
                     int maskUntil = 0) {
  PlacementDesc p;
  p.symbol = std::move(symbol);
  p.name = "p" + std::to_string(depth);
  p.depth = depth;
  p.first = first;
  p.last = last;
  p.keys = std::move(keys);
  p.maskUntil = maskUntil;
  return p;
}

// A six-frame clip: art that its keyframes move, scale and turn; art that
// comes and goes; a round mask over two pieces of art from frame 2 on; and a
// nested blinking clip.
std::shared_ptr<Library> symbols() {
  std::vector<std::shared_ptr<const SymbolDesc>> all;
  auto add = [&](SymbolDesc d) { all.push_back(std::make_shared<SymbolDesc>(std::move(d))); };
  SymbolDesc dot;
  dot.id = "dot";
  dot.kind = SymbolDesc::Kind::Shape;
  dot.shapes = {ShapeItem::circle(0, 0, 12, Color::rgb(0x336699))};
  add(dot);
  SymbolDesc bar = dot;
  bar.id = "bar";
  bar.shapes = {ShapeItem::rect(-30, -6, 60, 12, Color::rgb(0x996633))};
  add(bar);
  SymbolDesc lens = dot;
  lens.id = "lens";
  lens.shapes = {ShapeItem::circle(20, 20, 25, Color::rgb(0xffffff, 0.0))};
  add(lens);
  SymbolDesc blink;
  blink.id = "blink";
  blink.timeline.frameCount = 2;
  blink.timeline.placements = {placed("dot", 1, 1, 1, {{1, 5, 5}})};
  add(blink);
  SymbolDesc anim;
  anim.id = "anim";
  anim.timeline.frameCount = 6;
  anim.timeline.placements = {
      placed("bar", 1, 1, 6, {{1, 0, 0}, {2, 40, 10, 1.5, 1, 30}, {4, -20, 35, 1, -1, 200}, {6, 10, 0, 0, 1}}),
      placed("dot", 2, 1, 3, {{1, 60, 60}, {3, 70, 20}}),
      placed("lens", 3, 2, 6, {{2, 0, 0}, {5, 30, 10}}, 5),
      placed("bar", 4, 1, 6, {{1, 30, 30}}),
      placed("blink", 5, 1, 6, {{1, 10, 40}}),
      placed("dot", 6, 1, 6, {{1, 90, 0}, {4, 95, 8}}),
  };
  add(anim);
  return std::make_shared<Library>(std::move(all), std::vector<SoundClipPtr>{}, "");
}

using Rng = std::mt19937;
double uniform(Rng& r, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(r); }
int pick(Rng& r, int n) { return std::uniform_int_distribution<int>(0, n - 1)(r); }
bool chance(Rng& r, double p) { return uniform(r, 0, 1) < p; }

// Subtrees at the top spread over the stage; below, nodes sit near their
// parent.
void randomTransform(Node& n, Rng& r, bool top) {
  if (top) n.setPos(uniform(r, -50, 1500), uniform(r, -50, 850));
  else n.setPos(uniform(r, -60, 150), uniform(r, -60, 150));
  if (chance(r, 0.3)) n.setScale(uniform(r, -2, 2.5), chance(r, 0.05) ? 0 : uniform(r, 0.3, 2));
  if (chance(r, 0.2)) n.setRotation(uniform(r, -180, 180));
}

// Locks and design-area cover stay below the top, or one of them would take
// every point of the stage.
void randomFlags(Node& n, Rng& r, bool top) {
  if (chance(r, 0.1)) n.setShown(false);
  if (auto* i = dynamic_cast<Interactive*>(&n)) {
    if (chance(r, 0.15)) i->setTakesPointer(false);
  }
  if (auto* g = n.asGroup()) {
    if (chance(r, 0.1)) g->setChildrenTakePointer(false);
    if (!top && chance(r, 0.05)) g->setInputLocked(true);
    if (!top && chance(r, 0.02)) g->setHitsWholeDesignArea(true);
  }
}

// One random node (with its subtree, for groups) added at a random place of
// `parent`.
void addRandom(Group& parent, const std::shared_ptr<Library>& syms, Rng& r, int depth) {
  NodePtr n;
  // Mostly groups near the top, so that targets are many and deep.
  int kind = depth == 0 && chance(r, 0.7) ? 4 : pick(r, depth < 3 ? 6 : 4);
  switch (kind) {
    case 0: {
      auto s = std::make_shared<ShapeNode>();
      double w = uniform(r, 5, 150), h = uniform(r, 5, 150);
      s->items().push_back(chance(r, 0.5) ? ShapeItem::rect(0, 0, w, h, Color::rgb(0x223344))
                                          : ShapeItem::ellipse(0, 0, w, h, Color::rgb(0x443322)));
      n = s;
      break;
    }
    case 1: {
      auto t = std::make_shared<TextBox>();
      t->setBoxSize(uniform(r, 10, 120), uniform(r, 10, 40));
      n = t;
      break;
    }
    case 2: {
      auto img = std::make_shared<Image>();
      img->width = 1 + pick(r, 80);
      img->height = 1 + pick(r, 80);
      n = std::make_shared<ImageNode>(img);
      break;
    }
    case 3: {
      n = buildInstance(syms, "anim");
      static_cast<Clip&>(*n).jump(FrameNo{1 + pick(r, 6)}, chance(r, 0.7) ? After::Play : After::Stop);
      break;
    }
    default: {
      auto g = std::make_shared<Group>();
      if (chance(r, 0.3)) g->canvas().push_back(ShapeItem::rect(0, 0, uniform(r, 10, 200), uniform(r, 10, 200), Color::rgb(0x112233)));
      int kids = 1 + pick(r, 4);
      for (int i = 0; i < kids; ++i) addRandom(*g, syms, r, depth + 1);
      n = g;
      break;
    }
  }
  randomTransform(*n, r, depth == 0);
  randomFlags(*n, r, depth == 0);
  parent.putAt(n, static_cast<std::size_t>(pick(r, int(parent.childCount()) + 1)));
}


void preorder(Node& n, std::vector<Node*>& out) {
  out.push_back(&n);
  if (Group* g = n.asGroup())
    for (const auto& c : g->children()) preorder(*c, out);
}

std::vector<Node*> nodesOf(StageRoot& s) {
  std::vector<Node*> all;
  preorder(s, all);
  return all;
}

// Where a node sits, as child indexes from the stage: comparable across the
// two trees.
std::string pathOf(const Node* n) {
  std::string p;
  for (; n && n->parent(); n = n->parent()) p = "/" + std::to_string(n->parent()->indexOf(*n)) + p;
  return p.empty() ? "<stage>" : p;
}

// Every running clip shows its next frame, in tree order, as a frame tick
// does (the tick itself keeps one phase count for all stages, which would
// tell the two trees apart).
void play(const std::vector<Clip*>& clips) {
  for (Clip* c : clips)
    if (c->isRunning()) c->jump(FrameNo{c->frame().n % c->frameCount() + 1}, After::Play);
}

enum Change { Move, Visibility, Frames, AddRemove, Masks, Content };

// Applies one random change of one of the kinds; the same generator state
// gives the same change on an identical tree.
void change(StageRoot& stage, const std::shared_ptr<Library>& syms, Rng& r, const std::vector<Change>& kinds) {
  std::vector<Node*> all = nodesOf(stage);
  Node& n = *all[static_cast<std::size_t>(1 + pick(r, int(all.size()) - 1))];
  std::vector<Clip*> clips;
  for (Node* x : all)
    if (x->isClip()) clips.push_back(static_cast<Clip*>(x));
  switch (kinds[static_cast<std::size_t>(pick(r, int(kinds.size())))]) {
    case Move:
      if (chance(r, 0.7)) n.setPos(n.x() + uniform(r, -80, 80), n.y() + uniform(r, -80, 80));
      else randomTransform(n, r, n.parent() && !n.parent()->parent());
      break;
    case Visibility: n.setShown(!n.shown()); break;
    case Frames:
      if (chance(r, 0.5) || clips.empty()) play(clips);
      else clips[static_cast<std::size_t>(pick(r, int(clips.size())))]->jump(FrameNo{1 + pick(r, 6)}, After::Play);
      break;
    case AddRemove: {
      if (chance(r, 0.4) && n.parent()) {
        n.parent()->take(n);
      } else if (chance(r, 0.5)) {
        Group* into = n.asGroup() ? n.asGroup() : n.parent();
        addRandom(*into, syms, r, 1);
      } else {
        // Moves a subtree elsewhere (a move into its own subtree is refused).
        Node& other = *all[static_cast<std::size_t>(pick(r, int(all.size())))];
        if (Group* g = other.asGroup()) g->put(n.self());
      }
      break;
    }
    case Masks: {
      // The mask of a clip comes, goes, moves or is moved by code.
      if (clips.empty()) break;
      Clip& c = *clips[static_cast<std::size_t>(pick(r, int(clips.size())))];
      if (chance(r, 0.5)) {
        c.jump(FrameNo{chance(r, 0.5) ? 1 : 2 + pick(r, 5)}, After::Stop);
      } else if (auto lens = c.childNamed("p3")) {
        lens->setPos(lens->x() + uniform(r, -20, 20), lens->y() + uniform(r, -20, 20));
      }
      break;
    }
    case Content:
      if (Group* g = n.asGroup(); g && chance(r, 0.5)) {
        if (chance(r, 0.3)) g->setHitsWholeDesignArea(!g->hitsWholeDesignArea());
        else g->canvas().push_back(ShapeItem::rect(uniform(r, -50, 50), uniform(r, -50, 50), 40, 40, Color::rgb(0x101010)));
        g->invalidate();
      } else if (n.kind() == NodeKind::Text) {
        static_cast<TextBox&>(n).setBoxSize(uniform(r, 5, 200), uniform(r, 5, 80));
      } else if (n.kind() == NodeKind::Shape) {
        static_cast<ShapeNode&>(n).items().push_back(ShapeItem::circle(uniform(r, -40, 40), 0, 30, Color::rgb(0x555555)));
        n.invalidate();
      }
      break;
  }
}

struct EquivalenceCase {
  const char* what;
  std::vector<Change> kinds;
  uint32_t seed;
};

const EquivalenceCase kEquivalence[] = {
    {"moves", {Move}, 1},
    {"visibility", {Visibility, Move}, 2},
    {"timelines playing and jumping", {Frames}, 3},
    {"adds, removes and moves between groups", {AddRemove, Move}, 4},
    {"masks coming, going and moving", {Masks, Frames}, 5},
    {"content and design-area cover", {Content, Move}, 6},
    {"everything at once", {Move, Visibility, Frames, AddRemove, Masks, Content}, 7},
    {"everything at once, another tree", {Move, Visibility, Frames, AddRemove, Masks, Content}, 8},
};

TEST(InputHitBoxes, KeptBoxesAnswerAsAFullRebuildAfterRandomChanges) {
  auto syms = symbols();
  for (const auto& c : kEquivalence) {
    std::shared_ptr<StageRoot> kept = std::make_shared<StageRoot>(), rebuilt = std::make_shared<StageRoot>();
    for (auto* stage : {kept.get(), rebuilt.get()}) {
      Rng r(c.seed);
      for (int i = 0; i < 25; ++i) addRandom(*stage, syms, r, 0);
    }
    Rng changesKept(c.seed * 7919), changesRebuilt(c.seed * 7919), points(c.seed);
    int differ = 0;
    std::set<std::string> targets;
    for (int round = 0; round < 150 && differ == 0; ++round) {
      int steps = 1 + pick(points, 3);
      for (int i = 0; i < steps; ++i) {
        change(*kept, syms, changesKept, c.kinds);
        change(*rebuilt, syms, changesRebuilt, c.kinds);
      }
      for (Node* n : nodesOf(*rebuilt)) n->invalidate();
      std::vector<Node*> all = nodesOf(*rebuilt);
      for (int i = 0; i < 25; ++i) {
        // Half the points anywhere, half close to some node's origin.
        Point p{uniform(points, -20, 1620), uniform(points, -20, 920)};
        if (i % 2) p = all[static_cast<std::size_t>(pick(points, int(all.size())))]->localToGlobal(
                       {uniform(points, -10, 60), uniform(points, -10, 60)});
        std::string a = pathOf(hitTarget(*kept, p)), b = pathOf(hitTarget(*rebuilt, p));
        targets.insert(b);
        if (a != b) {
          ++differ;
          ADD_FAILURE() << c.what << ", round " << round << ", at (" << p.x << ", " << p.y << "): kept boxes give "
                        << a << ", a rebuild gives " << b;
        }
      }
    }
    // The points found many different targets.
    EXPECT_GT(targets.size(), 20u) << c.what;
  }
}

}  // namespace
