// Building instances: construction phases, placements across frames,
// instance identity, named references, keyframes, masks and lookups.

#include <gtest/gtest.h>

#include "runtime/display/Find.h"
#include "TimelineFixture.h"

using rt::After;
using rt::FrameNo;

namespace {

struct Build : ::testing::Test {
  fx::Movie m;
};

std::vector<std::string> childNames(const rt::Group& g) {
  std::vector<std::string> out;
  for (const auto& c : g.children()) out.push_back(c->name());
  return out;
}

// Golden trace of one build: every node exists before any code runs, hooks
// run children first in paint order, then first-frame scripts in the same
// order, then the script of the frame whose entry caused the build.
TEST_F(Build, ConstructionOrderOnFrameEntry) {
  m.lib->clip("Leaf", 1).linkage = "Traced";
  m.lib->clip("Panel", 1, {}, {fx::place("Leaf", "b", 2, 1, 1), fx::place("Leaf", "a", 1, 1, 1)}).linkage = "Traced";
  m.lib->clip("Main", 2, {}, {fx::place("Panel", "panel", 1, 2, 2), fx::place("Leaf", "solo", 2, 2, 2)});
  auto c = m.build("Main");
  c->halt();
  // The leaf scripts check that their siblings and parent already exist.
  m.log(*c, 2, "script main@2");
  c->jump(FrameNo{2}, After::Stop);
  EXPECT_EQ(m.trace, (fx::Trace{"construct a", "construct b", "construct panel", "construct solo", "script a@1",
                                "script b@1", "script panel@1", "script solo@1", "script main@2"}));
  auto panel = c->childAs<rt::Clip>("panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(childNames(*panel), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(panel->constructed());
  // Bindings made during construction were not pending: nothing runs again.
  m.trace.clear();
  m.h.ticks(2);
  EXPECT_EQ(m.trace, fx::Trace{});
}

TEST_F(Build, FirstFrameScriptThatJumpsRunsTheDestinationAtOnce) {
  m.lib->clip("Lock", 4).timeline.resting = true;
  m.lib->clip("Room", 2, {}, {fx::place("Lock", "lock", 1, 2, 2)});
  auto room = m.build("Room");
  room->halt();
  m.log(*room, 2, "room@2", [&] {
    auto lock = room->childAs<rt::Clip>("lock");
    rt::Clip* l = lock.get();  // scripts hold plain pointers: a clip owns its scripts
    m.log(*lock, 1, "lock@1", [l] { l->jump(FrameNo{4}, After::Stop); });
    m.log(*lock, 4, "lock@4");
  });
  room->jump(FrameNo{2}, After::Stop);
  // The room's script bound the lock's first-frame script after the build:
  // it is pending and runs at the next tick, chaining into frame 4 at once.
  EXPECT_EQ(m.trace, (fx::Trace{"room@2"}));
  m.h.tick();
  EXPECT_EQ(m.trace, (fx::Trace{"room@2", "lock@1", "lock@4"}));
  EXPECT_EQ(room->childAs<rt::Clip>("lock")->frame().n, 4);
}

// A child's first-frame script sends its parent to another frame, which
// removes the child while its script runs: the rest of the outer entry is
// abandoned (later siblings' first-frame scripts, the parent's own script)
// and the child stays alive until its script returns.
struct Jumper : rt::Clip {
  std::weak_ptr<rt::Clip> target;
  fx::Trace* trace = nullptr;
  void onConstruct() override {
    setFrameScript(rt::FrameIdx{0}, [this] {
      auto keep = weak_from_this();
      target.lock()->jump(std::string("zoom61"), After::Stop);
      trace->push_back(std::string("door script ends, alive ") + (keep.expired() ? "no" : "yes") +
                       ", on stage " + (onStage() ? "yes" : "no"));
    });
  }
};

TEST_F(Build, ChildScriptMovesParentAway) {
  m.lib->clip("Door", 1);
  m.lib->clip("Late", 1).linkage = "Traced";
  m.lib->clip("Art", 3, {{"zoom61", 3}}, {fx::place("Door", "door", 1, 2, 2), fx::place("Late", "late", 2, 2, 2)});
  std::weak_ptr<rt::Clip> artRef;
  m.lib->factory = [&](const rt::SymbolDesc& sym) -> std::shared_ptr<rt::Node> {
    if (sym.id != "Door") return nullptr;
    auto j = std::make_shared<Jumper>();
    j->target = artRef;
    j->trace = &m.trace;
    return j;
  };
  auto art = m.build("Art");
  artRef = art;
  art->halt();
  m.log(*art, 2, "art@2");
  m.log(*art, 3, "art@3");
  art->jump(FrameNo{2}, After::Stop);
  EXPECT_EQ(m.trace, (fx::Trace{"construct late", "art@3", "door script ends, alive yes, on stage no"}));
  EXPECT_EQ(art->frame().n, 3);
  EXPECT_EQ(art->childCount(), 0u);
  EXPECT_TRUE(art->propOr("door").isNull());
}

// Instance identity across frames, rebuilding after the span, code removal
// inside the span, and the named references that go with them.
TEST_F(Build, PlacementSpansAndIdentity) {
  m.lib->clip("Btn", 2);
  m.lib->clip("Main", 6, {}, {fx::place("Btn", "home", 1, 2, 4)});
  auto c = m.build("Main");
  c->halt();
  EXPECT_EQ(c->childNamed("home"), nullptr);
  c->jump(FrameNo{2}, After::Stop);
  auto first = c->childNamed("home");
  ASSERT_TRUE(first);
  EXPECT_EQ(c->ref<rt::Node>("home"), first);
  first->setProp("armed", true);

  struct Step { int frame; bool present; bool same; };
  // Inside the span: same instance, by jump or by play.
  for (Step s : {Step{4, true, true}, Step{3, true, true}, Step{2, true, true}}) {
    c->jump(FrameNo{s.frame}, After::Stop);
    EXPECT_EQ(c->childNamed("home"), first) << s.frame;
  }
  // Leaving the span removes it and clears the named reference.
  c->jump(FrameNo{5}, After::Stop);
  EXPECT_EQ(c->childNamed("home"), nullptr);
  EXPECT_TRUE(c->propOr("home").isNull());
  // Coming back builds a new instance.
  c->jump(FrameNo{3}, After::Stop);
  auto second = c->childNamed("home");
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->propOr("armed").truthy());

  // Code removes it: it stays away inside the span, the reference still
  // points at it, and code may put it back.
  c->take(*second);
  c->jump(FrameNo{2}, After::Stop);
  c->jump(FrameNo{4}, After::Stop);
  EXPECT_EQ(c->childNamed("home"), nullptr);
  EXPECT_EQ(c->ref<rt::Node>("home"), second);
  // Outside and back: rebuilt.
  c->jump(FrameNo{6}, After::Stop);
  EXPECT_EQ(c->ref<rt::Node>("home"), second);  // code removed it, so the timeline leaves the reference
  c->jump(FrameNo{2}, After::Stop);
  auto third = c->childNamed("home");
  ASSERT_TRUE(third);
  EXPECT_NE(third, second);
  EXPECT_EQ(c->ref<rt::Node>("home"), third);

  // An instance that code put back is code's child: the timeline no longer
  // removes it, and code may re-point the name to anything.
  c->take(*third);
  c->put(third);
  c->jump(FrameNo{6}, After::Stop);
  EXPECT_EQ(c->childNamed("home"), third);
  c->setProp("home", 7);
  c->jump(FrameNo{2}, After::Stop);
  EXPECT_EQ(c->childCount(), 2u);
  EXPECT_NE(c->ref<rt::Node>("home"), third);
}

// New instances go just above the nearest placed child of lower depth;
// children added by code keep their places and order.
TEST_F(Build, InsertionOrderAmongCodeChildren) {
  m.lib->shape("S");
  m.lib->clip("Main", 3, {},
              {fx::place("S", "d10", 10, 1, 3), fx::place("S", "d30", 30, 1, 3), fx::place("S", "d20", 20, 2, 3),
               fx::place("S", "d5", 5, 3, 3), fx::place("S", "d40", 40, 3, 3)});
  auto c = m.build("Main");
  c->halt();
  EXPECT_EQ(childNames(*c), (std::vector<std::string>{"d10", "d30"}));
  auto codeA = std::make_shared<rt::Group>();
  codeA->setName("codeA");
  auto codeB = std::make_shared<rt::Group>();
  codeB->setName("codeB");
  c->put(codeA);
  c->putAt(codeB, 1);  // between d10 and d30
  c->jump(FrameNo{2}, After::Stop);
  EXPECT_EQ(childNames(*c), (std::vector<std::string>{"d10", "d20", "codeB", "d30", "codeA"}));
  c->jump(FrameNo{3}, After::Stop);
  EXPECT_EQ(childNames(*c), (std::vector<std::string>{"d5", "d10", "d20", "codeB", "d30", "d40", "codeA"}));
  c->jump(FrameNo{1}, After::Stop);
  EXPECT_EQ(childNames(*c), (std::vector<std::string>{"d10", "codeB", "d30", "codeA"}));
}

// Keyframes move placed instances at frame entry until code sets the
// transform (directly or by a motion); then code keeps control.
TEST_F(Build, KeyframesUntilCodeTakesOver) {
  m.lib->shape("S");
  auto p = fx::place("S", "s", 1, 1, 4);
  p.keys = {{1, 10, 0, 1, 1, 0, 1}, {3, 30, 5, 2, 2, 0, 0.5}};
  m.lib->clip("Main", 4, {}, {p});
  auto c = m.build("Main");
  c->halt();
  auto s = c->childNamed("s");
  struct Case { int frame; double x, sx, alpha; };
  for (Case k : {Case{1, 10, 1, 1}, Case{2, 10, 1, 1}, Case{3, 30, 2, 0.5}, Case{1, 10, 1, 1}}) {
    c->jump(FrameNo{k.frame}, After::Stop);
    EXPECT_EQ(s->x(), k.x) << k.frame;
    EXPECT_EQ(s->scaleX(), k.sx) << k.frame;
    EXPECT_EQ(s->alpha(), k.alpha) << k.frame;
  }
  s->setX(99);
  c->jump(FrameNo{3}, After::Stop);
  EXPECT_EQ(s->x(), 99);
  EXPECT_EQ(s->scaleX(), 1);
}

TEST_F(Build, MotionValuesCountAsCode) {
  m.lib->shape("S");
  auto p = fx::place("S", "s", 1, 1, 2);
  p.keys = {{1, 10, 0, 1, 1, 0, 1}, {2, 20, 0, 1, 1, 0, 1}};
  m.lib->clip("Main", 2, {}, {p});
  auto c = m.build("Main");
  c->halt();
  rt::Motion::to(c->childNamed("s"), 0.05, {.x = 50.0});
  m.h.step(100);
  c->jump(FrameNo{2}, After::Stop);
  EXPECT_EQ(c->childNamed("s")->x(), 50);
}

TEST_F(Build, SymbolContentAndInitialState) {
  auto& txt = m.lib->clip("Txt", 1);
  txt.kind = rt::SymbolDesc::Kind::Text;
  txt.text.text = "42";
  txt.text.takesPointer = false;
  m.lib->shape("S").params.set("tag", "shape");
  auto& rest = m.lib->clip("Rest", 3);
  rest.timeline.resting = true;
  rest.params.set("list", rt::Value::newList());
  m.lib->clip("Loop", 3);
  auto hidden = fx::place("S", "hidden", 1, 1, 1);
  hidden.visible = false;
  m.lib->clip("Main", 1, {},
              {fx::place("Txt", "txt", 1, 1, 1), hidden, fx::place("Rest", "r1", 3, 1, 1), fx::place("Rest", "r2", 4, 1, 1),
               fx::place("Loop", "loop", 5, 1, 1), fx::place("Nowhere", "ghost", 6, 1, 1)});
  auto c = m.build("Main");
  auto txtNode = c->childAs<rt::TextBox>("txt");
  ASSERT_TRUE(txtNode);
  EXPECT_EQ(txtNode->text(), "42");
  EXPECT_FALSE(txtNode->takesPointer());
  auto h = c->childNamed("hidden");
  EXPECT_FALSE(h->shown());
  EXPECT_EQ(h->propOr("tag").toText(), "shape");
  EXPECT_EQ(std::dynamic_pointer_cast<rt::ShapeNode>(h)->items().size(), 1u);
  EXPECT_FALSE(c->childAs<rt::Clip>("r1")->isRunning());
  EXPECT_TRUE(c->childAs<rt::Clip>("loop")->isRunning());
  // Parameters are copied per instance.
  EXPECT_NE(c->childNamed("r1")->propOr("list").list(), c->childNamed("r2")->propOr("list").list());
  // A placement of an unknown symbol is left out.
  EXPECT_EQ(c->childNamed("ghost"), nullptr);
  EXPECT_EQ(rt::buildInstance(m.lib, "Nowhere"), nullptr);
}

TEST_F(Build, SelfPlacingSymbolIsCutOff) {
  m.lib->clip("Loop", 1, {}, {fx::place("Loop", "inner", 1, 1, 1)});
  auto c = m.build("Loop");
  ASSERT_TRUE(c);
  int depth = 0;
  for (rt::NodePtr n = c; n; n = std::static_pointer_cast<rt::Group>(n)->childNamed("inner")) ++depth;
  EXPECT_LE(depth, 65);
}

TEST_F(Build, MasksFromTheDescription) {
  m.lib->shape("S");
  auto mask = fx::place("S", "mask", 2, 1, 1);
  mask.maskUntil = 4;
  m.lib->clip("Main", 1, {},
              {fx::place("S", "below", 1, 1, 1), mask, fx::place("S", "in", 3, 1, 1), fx::place("S", "edge", 4, 1, 1),
               fx::place("S", "above", 5, 1, 1)});
  auto c = m.build("Main");
  auto maskNode = c->childNamed("mask");
  EXPECT_TRUE(c->isMask(*maskNode));
  EXPECT_FALSE(c->isMask(*c->childNamed("in")));
  struct Case { const char* name; bool masked; };
  for (Case k : {Case{"below", false}, Case{"in", true}, Case{"edge", true}, Case{"above", false}})
    EXPECT_EQ(c->maskOf(*c->childNamed(k.name)) == maskNode.get(), k.masked) << k.name;
}

TEST_F(Build, DiscardClearsScriptsAndProperties) {
  m.lib->clip("Kid", 2);
  m.lib->clip("Main", 2, {}, {fx::place("Kid", "kid", 1, 1, 2)});
  auto c = m.build("Main");
  auto kid = c->childAs<rt::Clip>("kid");
  m.log(*kid, 2, "kid@2");
  m.log(*c, 1, "pending");
  c->discard();
  EXPECT_FALSE(kid->hasFrameScript(rt::FrameIdx{1}));
  EXPECT_FALSE(c->hasPendingScript());
  EXPECT_TRUE(c->propOr("kid").isUndefined());
  m.h.ticks(3);
  EXPECT_EQ(m.trace, fx::Trace{});
}

TEST_F(Build, FindPath) {
  m.lib->clip("Inner", 1, {}, {fx::place("Inner2", "leaf", 1, 1, 1)});
  m.lib->clip("Inner2", 1);
  m.lib->clip("Main", 1, {}, {fx::place("Inner", "box", 1, 1, 1)});
  auto c = m.build("Main", "doc");
  auto leaf = m.h.find("doc.box.leaf");
  ASSERT_TRUE(leaf);
  EXPECT_EQ(leaf->parent()->name(), "box");
  EXPECT_EQ(rt::findPath(*c, ""), c);
  // A named reference to a removed instance is still found through the property.
  auto box = c->childAs<rt::Clip>("box");
  c->take(*box);
  EXPECT_EQ(m.h.find("doc.box.leaf"), leaf);
  for (const char* bad : {"doc.nothing", "doc..box", "doc.box.leaf.more", "."}) EXPECT_EQ(m.h.find(bad), nullptr) << bad;
  EXPECT_EQ(m.h.frameOf("doc.box"), 1);
  EXPECT_EQ(m.h.frameOf("doc.missing"), std::nullopt);
}

}  // namespace
