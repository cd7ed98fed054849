/*
 * Checks the two sources that make runs repeatable: a wall clock that can be set and shifted and
 * then follows the runtime's virtual time, and a random generator that can be seeded or fed with
 * scripted draws. Both are process-wide, so each test sets the state it needs first.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/core/Runtime.h"
#include "runtime/system/Chance.h"
#include "runtime/system/WallClock.h"

using rt::WallClock;

TEST(WallClock, SetClockMovesWithTheRuntimeAndJumpsBothWays) {
  rt::Runtime& runtime = rt::Runtime::resetVirtual();
  const int64_t t0 = int64_t{1700000000} * 1000 + 999;  // past 2^31 seconds' worth of ms
  WallClock::set(t0);
  EXPECT_EQ(WallClock::nowMs(), t0);
  runtime.step(1500);
  EXPECT_EQ(WallClock::nowMs(), t0 + 1500);
  WallClock::shift(-86400000);  // set back a day
  EXPECT_EQ(WallClock::nowMs(), t0 + 1500 - 86400000);
  WallClock::shift(2 * 86400000LL);
  runtime.step(500);
  // One day back and two days forward leave one day; the steps of 1500 and 500 ms add up to 2000.
  EXPECT_EQ(WallClock::nowMs(), t0 + 2000 + 86400000);

  WallClock::useSystem();
  int64_t sys = WallClock::nowMs();
  EXPECT_GT(sys, int64_t{1600000000} * 1000);
  WallClock::shift(3600000);
  // Not an exact comparison, because real time passes between the two calls.
  EXPECT_GE(WallClock::nowMs(), sys + 3600000);
  WallClock::useSystem();
}

TEST(Chance, SeededDrawsRepeatAndStayInRange) {
  rt::Chance::seed(42);
  std::vector<double> first;
  for (int i = 0; i < 1000; ++i) first.push_back(rt::Chance::next());
  rt::Chance::seed(42);
  for (double v : first) EXPECT_EQ(rt::Chance::next(), v);
  for (double v : first) {
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
  EXPECT_GT(std::set<double>(first.begin(), first.end()).size(), 990u);
}

TEST(Chance, ScriptedDrawsComeFirstThenTheGeneratorResumes) {
  rt::Chance::seed(7);
  // The first draw of seed 7 is noted here. Getting it again after the script shows that scripted
  // draws do not advance the generator.
  double unscripted = rt::Chance::next();
  rt::Chance::seed(7);
  rt::Chance::script({0.0, 0.5, 0.999, 1.0, -2.0});
  EXPECT_EQ(rt::Chance::next(), 0.0);
  EXPECT_EQ(rt::Chance::next(), 0.5);
  EXPECT_EQ(rt::Chance::next(), 0.999);
  EXPECT_LT(rt::Chance::next(), 1.0);  // clamped into [0, 1)
  EXPECT_EQ(rt::Chance::next(), 0.0);
  EXPECT_EQ(rt::Chance::scriptedLeft(), 0u);
  EXPECT_EQ(rt::Chance::next(), unscripted);
}
