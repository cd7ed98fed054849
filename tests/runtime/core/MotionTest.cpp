// Motions (tweens) and the order of one frame tick.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Motion.h"
#include "runtime/core/Runtime.h"

using rt::Ease;
using rt::Motion;
using rt::MotionGoal;
using rt::Runtime;
using rt::TweenProp;

namespace {

struct Box : rt::Tweenable {
  std::map<TweenProp, double> v{{TweenProp::X, 0}, {TweenProp::Y, 0}, {TweenProp::ScaleX, 1},
                                {TweenProp::ScaleY, 1}, {TweenProp::Alpha, 1}};
  double tweenGet(TweenProp p) const override { return v.at(p); }
  void tweenSet(TweenProp p, double x) override { v[p] = x; }
  double x() const { return v.at(TweenProp::X); }
  double y() const { return v.at(TweenProp::Y); }
};

TEST(Ease, Curves) {
  struct Case { Ease e; double t, want; };
  const Case cases[] = {
      {Ease::QuadOut, 0, 0},     {Ease::QuadOut, 0.5, 0.75}, {Ease::QuadOut, 1, 1},
      {Ease::ExpoOut, 0, 0},     {Ease::ExpoOut, 0.5, 1 - std::pow(2.0, -5)},
      {Ease::ExpoOut, 0.99, 1 - std::pow(2.0, -9.9)},        {Ease::ExpoOut, 1, 1},
      {Ease::Linear, 0.25, 0.25}, {Ease::QuadOut, 1.5, 1},   {Ease::QuadOut, -1, 0},
  };
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(rt::applyEase(k.e, k.t), k.want) << k.t;
}

struct Motions : ::testing::Test {
  Runtime& rt = Runtime::resetVirtual();
  std::vector<std::string> log;
};

TEST_F(Motions, MovesFromStartValuesAndEndsExactly) {
  auto b = std::make_shared<Box>();
  b->v[TweenProp::X] = 100;
  Motion::to(b, 1.0, MotionGoal{.x = 200.0, .scaleX = 0.5}, Ease::QuadOut, [&] { log.push_back("done"); });
  rt.step(500);
  // Half way in time, 3/4 of the way with quadratic ease-out (frames fall
  // on 500 ms exactly at 30 fps).
  EXPECT_NEAR(b->x(), 175, 1e-9);
  EXPECT_TRUE(log.empty());
  rt.step(600);
  EXPECT_EQ(b->x(), 200);
  EXPECT_EQ(b->v[TweenProp::ScaleX], 0.5);
  EXPECT_EQ(b->y(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

// A new motion takes over the properties it animates; an older motion left
// with none is dropped without its completion. Other targets are untouched.
TEST_F(Motions, OverwriteRule) {
  auto a = std::make_shared<Box>();
  auto other = std::make_shared<Box>();
  Motion::to(a, 1.0, {.x = 100.0, .y = 100.0}, Ease::Linear, [&] { log.push_back("xy"); });
  rt::MotionId onlyX = Motion::to(a, 1.0, {.x = 50.0}, Ease::Linear, [&] { log.push_back("x"); });
  Motion::to(other, 0.5, {.x = 10.0}, Ease::Linear, [&] { log.push_back("other"); });
  rt.step(500);
  // The scroll case: a new position replaces the running one.
  Motion::to(a, 0.2, {.x = -10.0}, Ease::ExpoOut, [&] { log.push_back("x2"); });
  EXPECT_FALSE(Motion::active(onlyX));
  rt.step(1000);
  EXPECT_EQ(a->x(), -10);
  EXPECT_EQ(a->y(), 100);  // the first motion kept y
  EXPECT_EQ(other->x(), 10);
  EXPECT_EQ(log, (std::vector<std::string>{"other", "x2", "xy"}));
}

TEST_F(Motions, SameTickCompletionsInCreationOrderAndTokens) {
  auto level = rt::LifeToken::make();
  auto boxes = std::vector<std::shared_ptr<Box>>{std::make_shared<Box>(), std::make_shared<Box>(),
                                                 std::make_shared<Box>(), std::make_shared<Box>()};
  // Both tiles' tweens end in one tick: the first completion closes the
  // level, so the later one tied to it does not run.
  Motion::to(boxes[0], 0.5, {.x = 1.0}, Ease::QuadOut, [&] { log.push_back("t1"); level.close(); }, {});
  Motion::to(boxes[1], 0.5, {.x = 1.0}, Ease::QuadOut, [&] { log.push_back("t2"); }, level);
  Motion::to(boxes[2], 0.5, {.x = 1.0}, Ease::QuadOut, [&] { log.push_back("t3"); });
  auto gone = rt::LifeToken::make();
  Motion::to(boxes[3], 0.5, {.x = 1.0}, Ease::QuadOut, [&] { log.push_back("never"); }, gone);
  rt.step(100);
  gone.close();
  double frozen = boxes[3]->x();
  rt.step(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"t1", "t3"}));
  EXPECT_EQ(boxes[3]->x(), frozen);
  EXPECT_EQ(rt.motions().size(), 0u);
}

TEST_F(Motions, CancelAndCompletionStartingAnother) {
  auto b = std::make_shared<Box>();
  rt::MotionId id = Motion::to(b, 0.5, {.x = 100.0}, Ease::QuadOut, [&] { log.push_back("cancelled"); });
  rt.step(100);
  Motion::cancel(id);
  Motion::cancel(id);
  Motion::to(b, 0.1, {.y = 5.0}, Ease::QuadOut, [&] {
    log.push_back("first");
    Motion::to(b, 0.1, {.y = 0.0}, Ease::QuadOut, [&] { log.push_back("second"); });
  });
  rt.step(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(b->y(), 0);
  Motion::to(b, 0.5, {.x = 1.0});
  Motion::cancelFor(*b);
  EXPECT_EQ(rt.motions().size(), 0u);
}

// One frame tick: pending scripts, advance, motions (and completions),
// render; timers due at the same instant fire before the tick.
TEST(Loop, OrderWithinOneIteration) {
  Runtime& rt = Runtime::resetVirtual();
  rt.setFrameRate(10);
  std::vector<std::string> log;
  rt.setFrameScriptsHook([&] { log.push_back("a scripts"); });
  rt.setFrameAdvanceHook([&] { log.push_back("b advance"); });
  rt.setRenderHook([&] { log.push_back("d render"); });
  auto b = std::make_shared<Box>();
  Motion::to(b, 0.0, {.x = 1.0}, Ease::QuadOut, [&] { log.push_back("c motion done"); });
  rt::Scheduler::after(100, [&] { log.push_back("timer"); });
  rt.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "a scripts", "b advance", "c motion done", "d render"}));
  // A hook that replaces itself while it runs is safe.
  rt.setFrameScriptsHook([&] {
    rt.setFrameScriptsHook([&] { log.push_back("replacement"); });
    log.push_back("replaced");
  });
  log.clear();
  rt.tick();
  rt.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"replaced", "b advance", "d render", "replacement", "b advance", "d render"}));
  // An exception escaping a callback stops nothing.
  rt::Scheduler::after(0, [] { throw std::runtime_error("bad"); });
  int after = 0;
  rt::Scheduler::after(0, [&] { ++after; });
  rt.step(1);
  EXPECT_EQ(after, 1);
}

}  // namespace
