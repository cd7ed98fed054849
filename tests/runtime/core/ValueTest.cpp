/*
 * Checks one dynamic value type: first its truthiness, integer conversion and kinds, then how maps
 * are shared between copies and how weak object references end. Each test builds its own values,
 * so their order does not matter. The table loops stream toText() into the failure message, which
 * tells the rows apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "runtime/core/Value.h"

using rt::Value;

TEST(Value, TruthinessFollowsTheScriptingRules) {
  struct Case { Value v; bool truthy; };
  // Only the empty string is false, so "0" is true although the number 0 is not. Lists and maps
  // are true even when empty.
  const Case cases[] = {
      {Value(), false}, {Value::null(), false}, {Value(false), false}, {Value(0), false},
      {Value(0.0), false}, {Value(std::numeric_limits<double>::quiet_NaN()), false}, {Value(""), false},
      {Value(true), true}, {Value(-1), true}, {Value(0.5), true}, {Value("0"), true},
      {Value::newList(), true}, {Value::newMap(), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.truthy(), c.truthy) << c.v.toText();
}

TEST(Value, ToInt32TruncatesAndFallsBackToZero) {
  struct Case { Value v; int32_t want; };
  // Text must parse as a whole, spaces around it aside: "4x" gives 0, not 4. A number too large
  // for the type saturates, so 1e12 gives the int32 maximum instead of wrapping.
  const Case cases[] = {
      {Value(3.9), 3}, {Value(-3.9), -3}, {Value("42"), 42}, {Value(" 7 "), 7}, {Value("4x"), 0},
      {Value(), 0}, {Value::null(), 0}, {Value(std::numeric_limits<double>::quiet_NaN()), 0},
      {Value(1e12), std::numeric_limits<int32_t>::max()}, {Value(true), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.toInt32(), c.want) << c.v.toText();
}

TEST(Value, IntegersAndDoublesAreDistinctKinds) {
  EXPECT_TRUE(Value(3).isInt());
  EXPECT_TRUE(Value(3.0).isDouble());
  // Equality compares the kind as well, so 3 and 3.0 differ although both print as "3".
  EXPECT_NE(Value(3), Value(3.0));
  EXPECT_EQ(Value(3.0).toText(), "3");
  EXPECT_EQ(Value(0.25).toText(), "0.25");
}

TEST(Value, MapsKeepInsertionOrderAndShareOnCopy) {
  Value m = Value::newMap();
  m.map()->set("b", 1);
  m.map()->set("a", 2);
  m.map()->set("b", 3);  // replacing keeps the place
  // A copy refers to the same map, so the key added through alias shows up in m, which then holds
  // b, a, c.
  Value alias = m;
  alias.map()->set("c", 4);
  ASSERT_EQ(m.map()->size(), 3u);
  EXPECT_EQ(m.map()->entries()[0].first, "b");
  EXPECT_EQ(m.map()->get("b"), Value(3));
  EXPECT_TRUE(m.map()->get("zz").isUndefined());
  // clone() makes a map of its own: "d" lands in deep alone and m stays at three entries.
  Value deep = m.clone();
  deep.map()->set("d", 5);
  EXPECT_EQ(m.map()->size(), 3u);
  EXPECT_TRUE(m.map()->erase("a"));
  EXPECT_EQ(m.map()->get("c"), Value(4));
}

TEST(Value, AWeakReferenceReadsAsNullOnceItsObjectIsGone) {
  auto object = std::make_shared<rt::Object>();
  Value strong(object);
  Value weak = Value::weak(object);
  EXPECT_TRUE(weak.isRef());
  EXPECT_EQ(weak.ref(), object);
  EXPECT_EQ(weak, strong);
  EXPECT_TRUE(weak.truthy());
  object.reset();
  EXPECT_NE(strong.ref(), nullptr);  // the strong one keeps it alive
  // This drops the last owner. The weak value keeps its reference kind but now reads as null and
  // turns false.
  strong = Value();
  EXPECT_TRUE(weak.isRef());
  EXPECT_EQ(weak.ref(), nullptr);
  EXPECT_FALSE(weak.truthy());
}
