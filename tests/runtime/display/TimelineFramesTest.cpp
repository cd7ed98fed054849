// Frames, labels, the playhead and go-to semantics of a single clip.

#include <gtest/gtest.h>

#include "TimelineFixture.h"

using rt::After;
using rt::FrameNo;

namespace {

struct Frames : ::testing::Test {
  fx::Movie m;
};

TEST_F(Frames, LabelsInFrameOrderAndLabelHere) {
  m.lib->clip("T", 10, {{"b", 5}, {"a", 2}, {"x", 5}, {"a", 8}, {"bad", 11}});
  auto c = m.build("T");
  c->halt();
  std::vector<std::pair<std::string, int>> got;
  for (const auto& l : c->labels()) got.emplace_back(l.name, l.frame.n);
  // Rising frames, file order within a frame; a label beyond the last frame is dropped.
  std::vector<std::pair<std::string, int>> want{{"a", 2}, {"b", 5}, {"x", 5}, {"a", 8}};
  EXPECT_EQ(got, want);

  struct Case { int frame; std::optional<std::string> label; };
  for (Case k : {Case{1, std::nullopt}, Case{2, "a"}, Case{4, "a"}, Case{5, "b"}, Case{7, "b"}, Case{10, "a"}}) {
    c->jump(FrameNo{k.frame}, After::Stop);
    EXPECT_EQ(c->labelHere(), k.label) << "frame " << k.frame;
  }
}

TEST_F(Frames, JumpTargets) {
  m.lib->clip("T", 5, {{"mid", 3}, {"twice", 2}, {"twice", 4}});
  auto c = m.build("T");
  struct Case { rt::FrameRef target; bool ok; int frame; };
  const Case cases[] = {
      {FrameNo{4}, true, 4},   {FrameNo{0}, true, 1},  {FrameNo{-3}, true, 1}, {FrameNo{99}, true, 5},
      {std::string("mid"), true, 3}, {std::string("twice"), true, 2},
      {std::string("missing"), false, 2}, {std::string("MID"), false, 2},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(c->jump(k.target, After::Stop), k.ok);
    EXPECT_EQ(c->frame().n, k.frame);
  }
}

TEST_F(Frames, GoToRunsDestinationScriptBeforeReturning) {
  m.lib->clip("T", 5, {{"zoom5", 5}});
  auto c = m.build("T");
  c->halt();
  m.log(*c, 5, "zoom5", [&] { c->setProp("currentlabel", "zoom5"); });
  m.log(*c, 3, "three");
  c->jump(std::string("zoom5"), After::Stop);
  m.trace.push_back("caller sees " + c->propOr("currentlabel").toText());
  c->jump(FrameNo{5}, After::Stop);  // already shown: nothing runs
  c->jump(FrameNo{5}, After::Play);
  EXPECT_TRUE(c->isRunning());
  c->jump(FrameNo{4}, After::Stop);  // no script on frame 4
  c->jump(FrameNo{5}, After::Stop);
  EXPECT_EQ(m.trace, (fx::Trace{"zoom5", "caller sees zoom5", "zoom5"}));
}

TEST_F(Frames, StepForwardAndAdvance) {
  m.lib->clip("T", 3);
  auto c = m.build("T");
  m.log(*c, 1, "1");
  m.log(*c, 2, "2");
  m.log(*c, 3, "3");
  c->halt();
  c->stepForward();
  EXPECT_EQ(c->frame().n, 2);
  EXPECT_FALSE(c->isRunning());
  c->run();
  c->stepForward();  // halts first
  EXPECT_FALSE(c->isRunning());
  c->stepForward();  // on the last frame: stays, runs nothing
  EXPECT_EQ(c->frame().n, 3);
  EXPECT_EQ(m.trace, (fx::Trace{"2", "3"}));

  // Playing loops from the last frame to frame 1, one frame per tick; code
  // set frame 3, so the first tick still shows it.
  m.trace.clear();
  c->run();
  m.h.ticks(5);
  EXPECT_EQ(m.trace, (fx::Trace{"1", "2", "3", "1"}));
}

TEST_F(Frames, RunningOneFrameClipDoesNothing) {
  m.lib->clip("One", 1);
  auto c = m.build("One");
  m.h.tick();
  m.log(*c, 1, "bound");  // pending: runs once
  m.h.ticks(5);
  EXPECT_TRUE(c->isRunning());
  EXPECT_EQ(m.trace, (fx::Trace{"bound"}));
}

// The order of jump and its running flag: the flag is set first, and what
// the entry's code does to it stands.
TEST_F(Frames, FlagSetBeforeEntryChainsStand) {
  m.lib->clip("Door", 5);
  auto c = m.build("Door");
  c->halt();
  c->jump(FrameNo{5}, After::Stop);
  m.log(*c, 1, "1", [&] {
    c->halt();
    c->jump(FrameNo{2}, After::Stop);
  });
  m.log(*c, 2, "2", [&] { c->jump(FrameNo{3}, After::Play); });
  m.log(*c, 5, "last");
  c->jump(FrameNo{1}, After::Stop);
  EXPECT_EQ(c->frame().n, 3);
  EXPECT_TRUE(c->isRunning());
  m.h.ticks(3);
  EXPECT_EQ(c->frame().n, 5);
  EXPECT_EQ(m.trace, (fx::Trace{"1", "2", "last"}));

  // Playing onto a frame whose script halts leaves the clip stopped there.
  m.trace.clear();
  m.log(*c, 2, "2 halts", [&] { c->halt(); });
  c->jump(FrameNo{2}, After::Play);
  m.h.ticks(3);
  EXPECT_EQ(c->frame().n, 2);
  EXPECT_FALSE(c->isRunning());
  EXPECT_EQ(m.trace, (fx::Trace{"2 halts"}));
}

TEST_F(Frames, NestingGuardStopsPingPong) {
  m.lib->clip("T", 3);
  auto c = m.build("T");
  c->halt();
  int runs = 0;
  m.log(*c, 2, "", [&] { ++runs; c->jump(FrameNo{3}, After::Stop); });
  m.log(*c, 3, "", [&] { ++runs; c->jump(FrameNo{2}, After::Stop); });
  c->jump(FrameNo{2}, After::Stop);
  EXPECT_EQ(runs, rt::kMaxEntryDepth);
  // The clip is left usable.
  m.trace.clear();
  m.log(*c, 1, "one");
  c->jump(FrameNo{1}, After::Stop);
  EXPECT_EQ(m.trace, (fx::Trace{"one"}));
}

TEST_F(Frames, ThrowingScriptDoesNotStopTheEntry) {
  m.lib->clip("T", 2, {}, {fx::place("Kid", "kid", 1, 2, 2)});
  m.lib->shape("Kid");
  auto c = m.build("T");
  c->halt();
  c->setFrameScript(rt::FrameIdx{1}, [] { throw std::runtime_error("boom"); });
  EXPECT_TRUE(c->jump(FrameNo{2}, After::Stop));
  EXPECT_EQ(c->frame().n, 2);
  EXPECT_NE(c->childNamed("kid"), nullptr);
}

}  // namespace
