// The frame tick's display phases: pending scripts (a) and playhead
// advance (b), and how code-set frames and new clips meet them.

#include <gtest/gtest.h>

#include <functional>

#include "runtime/core/Scheduler.h"
#include "TimelineFixture.h"

using rt::After;
using rt::FrameIdx;
using rt::FrameNo;

namespace {

struct Tick : ::testing::Test {
  fx::Movie m;
};

// Attaching a controller: init stops the art on frame 1 and binds a script
// there; one tick later that script binds every label's handler (the one
// of "add" replacing itself on frame 1); one tick after that "add" sends the
// art to "start".
TEST_F(Tick, AttachReachesStartTwoTicksLater) {
  struct Case { std::vector<rt::LabelDesc> labels; std::vector<std::string> want; int frame; };
  const Case cases[] = {
      {{{"add", 1}, {"start", 2}, {"main1", 5}}, {"1: binder", "2: add", "2: start"}, 2},
      // "add" elsewhere: frame 1 keeps the binder, which ran once; nothing moves.
      {{{"start", 2}, {"add", 3}}, {"1: binder"}, 1},
  };
  for (const auto& k : cases) {
    fx::Movie mm;  // a fresh runtime per case, so tick numbers start at 1
    auto mark = [&mm](const std::string& s) {
      mm.trace.push_back(std::to_string(mm.h.runtime().frameCount()) + ": " + s);
    };
    mm.lib->clip("Art", 6, k.labels);
    auto artPtr = mm.build("Art");
    rt::Clip* art = artPtr.get();  // scripts hold plain pointers: a clip owns its scripts
    art->halt();
    auto handler = [&, art](const std::string& label) -> rt::Script {
      if (label == "add") return [&, art] { mark("add"); art->jump(std::string("start"), After::Stop); };
      return [&, label] { mark(label); };
    };
    art->setFrameScript(FrameIdx{0}, [&, art] {
      mark("binder");
      for (const auto& l : art->labels()) art->setFrameScript(rt::idx(l.frame), handler(l.name));
    });
    EXPECT_TRUE(art->hasPendingScript());
    mm.h.ticks(4);
    EXPECT_EQ(mm.trace, k.want);
    EXPECT_EQ(art->frame().n, k.frame);
  }
}

TEST_F(Tick, PendingScriptRules) {
  m.lib->clip("T", 3);
  auto c = m.build("T");
  c->halt();
  m.h.tick();

  // Bound twice before the tick: the later one runs, once.
  m.log(*c, 1, "first");
  m.log(*c, 1, "second");
  m.h.ticks(2);
  EXPECT_EQ(m.trace, (fx::Trace{"second"}));

  // Dropped when the clip leaves the frame, and not run again after a jump
  // back entered the frame (the entry ran it).
  m.trace.clear();
  m.log(*c, 1, "one");
  c->jump(FrameNo{2}, After::Stop);
  m.h.tick();
  EXPECT_EQ(m.trace, fx::Trace{});
  m.log(*c, 2, "two");
  c->jump(FrameNo{3}, After::Stop);
  c->jump(FrameNo{2}, After::Stop);
  EXPECT_EQ(m.trace, (fx::Trace{"two"}));  // by the entry
  m.h.tick();
  EXPECT_EQ(m.trace, (fx::Trace{"two"}));

  // Binding another frame makes nothing pending; a null script removes.
  m.trace.clear();
  m.log(*c, 3, "three");
  EXPECT_FALSE(c->hasPendingScript());
  m.log(*c, 2, "again");
  c->setFrameScript(FrameIdx{1}, nullptr);
  EXPECT_FALSE(c->hasPendingScript());
  m.h.tick();
  EXPECT_EQ(m.trace, fx::Trace{});

  // Off the stage it waits; back on the stage it runs at the next tick.
  m.log(*c, 2, "back on stage");
  auto parent = c->parent();
  parent->take(*c);
  m.h.ticks(2);
  EXPECT_EQ(m.trace, fx::Trace{});
  parent->put(c);
  m.h.tick();
  EXPECT_EQ(m.trace, (fx::Trace{"back on stage"}));

  // A clip made by code counts as constructed: its binding is pending too.
  m.trace.clear();
  auto code = std::make_shared<rt::Clip>();
  m.h.stage().put(code);
  m.log(*code, 1, "code clip");
  EXPECT_TRUE(code->hasPendingScript());
  m.h.ticks(2);
  EXPECT_EQ(m.trace, (fx::Trace{"code clip"}));
}

// Pending scripts run in binding order (not tree order), from a snapshot:
// a binding made while they run waits for the next tick.
TEST_F(Tick, PendingSnapshotAndOrder) {
  m.lib->clip("T", 2);
  auto a = m.build("T", "a");
  auto b = m.build("T", "b");
  a->halt();
  b->halt();
  m.h.tick();
  m.log(*b, 1, "b", [&] { m.log(*b, 1, "b again"); });
  m.log(*a, 1, "a");
  m.h.tick();
  EXPECT_EQ(m.trace, (fx::Trace{"b", "a"}));
  m.h.tick();
  EXPECT_EQ(m.trace, (fx::Trace{"b", "a", "b again"}));
}

// A frame that code set is shown for one tick before the playhead moves on;
// a clip advances at most once per tick; clips taken off the stage during
// the advance do not advance.
TEST_F(Tick, AdvanceSkipsClipsCodeJustMoved) {
  m.lib->clip("Bar", 5);
  auto bar = m.build("Bar", "bar");
  auto other = m.build("Bar", "other");
  auto third = m.build("Bar", "third");
  auto gone = m.build("Bar", "gone");
  bar->halt();
  m.h.tick();  // the clips were just built: all still on frame 1
  EXPECT_EQ(other->frame().n, 1);
  m.h.tick();
  EXPECT_EQ(other->frame().n, 2);

  // The loader bar: played from frame 2 by code, runs its last-frame script.
  m.log(*bar, 5, "bar done", [&] { bar->halt(); });
  bar->jump(FrameNo{2}, After::Play);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    m.h.tick();
    seen.push_back(bar->frame().n);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 5}));
  EXPECT_EQ(m.trace, (fx::Trace{"bar done"}));

  // During the advance, "other" enters frame 2, whose script jumps "third"
  // (later in tree order), plays "bar" (earlier) from frame 1 and takes
  // "gone" (later) off the stage. None of them advances in that tick.
  other->jump(FrameNo{1}, After::Play);
  third->jump(FrameNo{1}, After::Play);
  gone->jump(FrameNo{1}, After::Play);
  m.h.tick();
  m.log(*other, 2, "other@2", [&] {
    third->jump(FrameNo{4}, After::Play);
    bar->jump(FrameNo{1}, After::Play);
    gone->parent()->take(*gone);
  });
  auto frames = [&] { return std::vector<int>{bar->frame().n, other->frame().n, third->frame().n, gone->frame().n}; };
  m.h.tick();
  EXPECT_EQ(frames(), (std::vector<int>{1, 2, 4, 1}));
  m.h.tick();
  EXPECT_EQ(frames(), (std::vector<int>{2, 3, 5, 1}));
}

// Children built during a tick (by an advance into their span) do not
// advance in it; built between ticks, their pending scripts run first.
TEST_F(Tick, NewClipsFirstShowFrameOne) {
  m.lib->clip("Kid", 3);
  m.lib->clip("Main", 2, {}, {fx::place("Kid", "kid", 1, 2, 2)});
  auto c = m.build("Main");
  m.h.tick();  // c was just built
  m.h.tick();  // c enters frame 2, building kid
  auto kid = c->childAs<rt::Clip>("kid");
  ASSERT_TRUE(kid);
  EXPECT_EQ(kid->frame().n, 1);
  c->halt();
  m.h.tick();
  EXPECT_EQ(kid->frame().n, 2);

  // A view handler binds a stop script to the first frame of a clip that
  // its jump just built; it runs before that clip could move.
  c->jump(FrameNo{1}, After::Stop);
  m.log(*c, 2, "view", [&] {
    auto k = c->childAs<rt::Clip>("kid");
    m.log(*k, 1, "kid stops", [k = k.get()] { k->halt(); });
  });
  rt::Scheduler::after(0, [&] { c->jump(FrameNo{2}, After::Stop); });
  m.h.ticks(3);
  EXPECT_EQ(m.trace, (fx::Trace{"view", "kid stops"}));
  EXPECT_EQ(c->childAs<rt::Clip>("kid")->frame().n, 1);
}

// The tick looks only into subtrees that hold clips of more than one frame;
// a clip keeps playing wherever code moves it on the stage, and only there.
TEST_F(Tick, ClipsPlayWhereverCodeMovesThemOnTheStage) {
  m.lib->clip("Spin", 4);
  auto a = std::make_shared<rt::Group>(), b = std::make_shared<rt::Group>(), c = std::make_shared<rt::Group>();
  m.h.stage().put(a);
  auto one = std::static_pointer_cast<rt::Clip>(rt::buildInstance(m.lib, "Spin", a.get()));
  auto two = std::static_pointer_cast<rt::Clip>(rt::buildInstance(m.lib, "Spin", a.get()));
  // A clip made by code that gets a timeline while on the stage.
  auto late = std::make_shared<rt::Clip>();
  a->put(late);
  m.h.tick();  // the built clips were just built: they show frame 1 for this tick
  struct Step {
    const char* what;
    std::function<void()> act;
    bool onePlays, twoPlays, latePlays;
  };
  const Step steps[] = {
      {"as built", [] {}, true, true, false},
      {"the late clip gets a timeline", [&] { late->setTimeline(m.lib->find("Spin"), m.lib); }, true, true, true},
      {"one moves into a group put on the stage later",
       [&] {
         c->put(b);
         b->put(one);
         m.h.stage().put(c);
       },
       true, true, true},
      {"the group holding one leaves the stage", [&] { m.h.stage().take(*c); }, false, true, true},
      {"two leaves its group", [&] { a->take(*two); }, false, false, true},
      {"both come back, two inside one's group", [&] {
         b->put(two);
         m.h.stage().put(c);
       },
       true, true, true},
  };
  for (const auto& step : steps) {
    step.act();
    m.h.tick();  // a clip a step touched shows its frame for this tick
    const int was[] = {one->frame().n, two->frame().n, late->frame().n};
    m.h.tick();
    EXPECT_EQ(one->frame().n != was[0], step.onePlays) << step.what;
    EXPECT_EQ(two->frame().n != was[1], step.twoPlays) << step.what;
    EXPECT_EQ(late->frame().n != was[2], step.latePlays) << step.what;
  }
}

}  // namespace
