// Timers on the virtual clock: order, handles, tokens, repeating rhythm.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Runtime.h"
#include "runtime/core/Scheduler.h"

using rt::Runtime;
using rt::Scheduler;

namespace {

struct Timers : ::testing::Test {
  Runtime& rt = Runtime::resetVirtual();
  std::vector<std::string> log;
  std::function<void()> note(std::string s) {
    return [this, s] { log.push_back(s + "@" + std::to_string(static_cast<int>(rt.nowMs()))); };
  }
};

TEST_F(Timers, DeadlineOrderTiesInCreationOrder) {
  Scheduler::after(30, note("c"));
  Scheduler::after(10, note("a"));
  Scheduler::after(30, note("d"));
  Scheduler::after(20, note("b"));
  Scheduler::every(15, note("r"));
  rt.step(31);
  EXPECT_EQ(log, (std::vector<std::string>{"a@10", "r@15", "b@20", "c@30", "d@30", "r@30"}));
}

TEST_F(Timers, NeverInsideTheSchedulingCall) {
  bool ran = false;
  Scheduler::after(0, [&] { ran = true; });
  EXPECT_FALSE(ran);
  rt.step(0);
  EXPECT_TRUE(ran);
  // A 0 ms delay started by a timer runs after it, at the same instant.
  Scheduler::after(5, [&] {
    note("outer")();
    Scheduler::after(0, note("inner"));
    log.push_back("outer done");
  });
  rt.step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@5", "outer done", "inner@5"}));
}

TEST_F(Timers, HandlesAndCancelling) {
  EXPECT_EQ(Scheduler::after(10, [] {}, [] {
    auto t = rt::LifeToken::make();
    t.close();
    return t;
  }()), 0u);  // a closed token schedules nothing
  rt::TimerId a = Scheduler::after(10, note("a"));
  rt::TimerId b = Scheduler::after(10, note("b"));
  EXPECT_GT(a, 0u);
  EXPECT_NE(a, b);
  // Cancelling 0, unknown or twice does nothing.
  Scheduler::cancel(0);
  Scheduler::cancel(9999);
  Scheduler::cancel(b);
  Scheduler::cancel(b);
  // A timer cancelled by another callback of the same step does not run.
  rt::TimerId victim = 0;
  Scheduler::after(20, [&] { log.push_back("killer"); Scheduler::cancel(victim); });
  victim = Scheduler::after(20, note("victim"));
  rt.step(50);
  EXPECT_EQ(log, (std::vector<std::string>{"a@10", "killer"}));
  EXPECT_FALSE(Scheduler::active(a));
}

TEST_F(Timers, RepeatingCancelledInOwnCallbackIsNotRearmed) {
  int runs = 0;
  rt::TimerId id = 0;
  id = Scheduler::every(100, [&] {
    if (++runs == 3) Scheduler::cancel(id);
  });
  rt.step(250);
  EXPECT_TRUE(Scheduler::active(id));
  rt.step(50);
  EXPECT_FALSE(Scheduler::active(id));
  rt.step(1000);
  EXPECT_EQ(runs, 3);
}

TEST_F(Timers, TokenClosingDropsItsTimers) {
  auto level = rt::LifeToken::make();
  rt::TimerId clock = Scheduler::every(1000, note("level clock"), level);
  Scheduler::after(1500, note("level delay"), level);
  Scheduler::every(1000, note("shell"));
  rt.step(1000);
  level.close();
  EXPECT_FALSE(Scheduler::active(clock));
  rt.step(2000);
  EXPECT_EQ(log, (std::vector<std::string>{"level clock@1000", "shell@1000", "shell@2000", "shell@3000"}));
}

// Under the virtual clock, time moves deadline by deadline: a long step
// never skips a repeating timer, and frames and timers interleave by time.
TEST_F(Timers, LongStepFiresEveryPeriod) {
  int clock = 0, fast = 0;
  Scheduler::every(1000, [&] { ++clock; });
  Scheduler::every(7, [&] { ++fast; });
  rt.step(60000);
  EXPECT_EQ(clock, 60);
  EXPECT_EQ(fast, 60000 / 7);
  EXPECT_EQ(rt.frameCount(), 1800u);  // 30 frames per second
  EXPECT_EQ(rt.nowMs(), 60000);
}

// Under the real clock a loop that fell behind skips the missed runs and
// keeps the rhythm of the original deadlines.
TEST(TimersRealClock, MissedRunsAreSkipped) {
  Runtime::resetVirtual();
  rt::Scheduler s;
  int runs = 0;
  s.add(0, 100, true, [&] { ++runs; }, {});
  s.fireDue(350, /*skipMissed=*/true);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(s.nextDeadline(), 400);
  s.fireDue(399, true);
  EXPECT_EQ(runs, 1);
}

TEST(PeriodicTimer, StartStopReset) {
  Runtime& rt = Runtime::resetVirtual();
  rt::PeriodicTimer t(1000);
  int ticks = 0;
  t.onTick([&] { ++ticks; });
  t.start();
  t.start();  // already running: no second timer
  rt.step(2500);
  EXPECT_EQ(ticks, 2);
  t.stop();
  EXPECT_FALSE(t.running());
  rt.step(2000);
  EXPECT_EQ(t.ticks(), 2);
  t.reset();
  EXPECT_EQ(t.ticks(), 0);
  t.start();  // the first tick is one period after the start
  rt.step(999);
  EXPECT_EQ(ticks, 2);
  rt.step(1);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
