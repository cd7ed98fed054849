/*
 * Pins down how values turn into JSON text and back. The round-trip and number tests check that
 * the int or double kind survives, the encoder tests cover values JSON cannot hold, and the last
 * test covers malformed text and the decoder's limits. Two helpers unwrap results and record a
 * failure where an error was not expected.
 */
#include "runtime/storage/JsonCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using rt::JsonCodec;
using rt::Value;

namespace {

// On an error this records a failure and returns a default Value, so the calling test carries on
// and shows its later mismatches too.
Value decodeOk(std::string_view text) {
  auto r = JsonCodec::decode(text);
  EXPECT_TRUE(r.ok()) << text << ": " << (r.ok() ? "" : r.error().reason);
  return r.ok() ? r.value() : Value();
}

std::string encodeOk(const Value& v) {
  auto r = JsonCodec::encode(v);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().reason);
  return r.ok() ? r.value() : std::string();
}

}  // namespace

TEST(JsonCodec, EveryKindRoundTripsWithItsKindAndKeyOrder) {
  Value rec = Value::newMap();
  auto m = rec.map();
  m->set("zeta", 1);
  m->set("alpha", 3.0);
  // Written as a subtraction because 2147483648 does not fit an int: the plain literal would have
  // a wider type before the minus sign is applied.
  m->set("neg", -2147483647 - 1);
  m->set("big", 2147483647);
  m->set("frac", 0.1);
  m->set("tiny", 5e-324);
  m->set("huge", 1e300);
  m->set("negzero", -0.0);
  m->set("flag", true);
  m->set("off", false);
  m->set("nothing", Value::null());
  // Mixes the cases that need care in a JSON string: multi-byte UTF-8, quotes, a backslash, named
  // escapes and a bare control character.
  m->set("text", "Brindlemoor-KZP\u2013ver1.0 \"q\" \\ \n\t\x01 \xF0\x9F\x8E\xB2");
  m->set("empty", "");
  Value list = Value::newList();
  list.list()->push_back(1);
  list.list()->push_back(1.0);
  list.list()->push_back("one");
  list.list()->push_back(Value::newList());
  list.list()->push_back(Value::newMap());
  m->set("list", list);
  Value inner = Value::newMap();
  inner.map()->set("b", 2);
  inner.map()->set("a", 1);
  m->set("inner", inner);

  std::string text = encodeOk(rec);
  Value back = decodeOk(text);
  EXPECT_EQ(back, rec) << text;  // equality checks kind, content and key order
  EXPECT_TRUE(back.map()->get("alpha").isDouble());
  EXPECT_TRUE(back.map()->get("zeta").isInt());
  // Encoding again must give the same text. This also catches a lost sign on -0.0, which compares
  // equal to 0.0 as a double.
  EXPECT_EQ(encodeOk(back), text);
}

TEST(JsonCodec, NumbersKeepTheirKind) {
  // The spelling and the range decide the kind: a fraction or exponent gives a double, as in 1e2,
  // and so does a whole number outside 32 bits. 2147483647 is still an int, 2147483648 is not.
  struct Case { const char* text; Value::Kind kind; double value; };
  const Case cases[] = {
      {"3", Value::Kind::Int, 3},
      {"3.0", Value::Kind::Double, 3},
      {"-0", Value::Kind::Int, 0},
      {"1e2", Value::Kind::Double, 100},
      {"2147483647", Value::Kind::Int, 2147483647.0},
      {"-2147483648", Value::Kind::Int, -2147483648.0},
      {"2147483648", Value::Kind::Double, 2147483648.0},       // past 32 bits: a double
      {"-2147483649", Value::Kind::Double, -2147483649.0},
      {"18446744073709551615", Value::Kind::Double, 18446744073709551615.0},
  };
  for (const auto& c : cases) {
    Value v = decodeOk(c.text);
    EXPECT_EQ(v.kind(), c.kind) << c.text;
    EXPECT_EQ(v.toNumber(), c.value) << c.text;
  }
  // A whole double is written with its ".0", otherwise it would read back as an int.
  EXPECT_EQ(encodeOk(Value(3.0)), "3.0");
  EXPECT_EQ(encodeOk(Value(3)), "3");
  EXPECT_EQ(encodeOk(Value(1e21)), "1e+21");
}

TEST(JsonCodec, UnwritableValuesAreLeftOutOrNulled) {
  Value rec = Value::newMap();
  // A map drops an entry whose value is undefined or an object, but writes NaN as null. In the
  // list below, all three unwritable items become null, so that later items would keep their
  // positions.
  rec.map()->set("absent", Value());
  rec.map()->set("node", std::make_shared<rt::Object>());
  rec.map()->set("nan", std::numeric_limits<double>::quiet_NaN());
  rec.map()->set("kept", 1);
  Value list = Value::newList();
  list.list()->push_back(Value());
  list.list()->push_back(std::make_shared<rt::Object>());
  list.list()->push_back(std::numeric_limits<double>::infinity());
  rec.map()->set("list", list);
  EXPECT_EQ(encodeOk(rec), R"({"nan":null,"kept":1,"list":[null,null,null]})");
  // At the top level there is no entry to leave out, so undefined becomes null.
  EXPECT_EQ(encodeOk(Value()), "null");
  // Bad UTF-8 is replaced rather than failing the whole save.
  EXPECT_EQ(encodeOk(Value(std::string("a\xFF" "b\xC0\x80"))), "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(JsonCodec, EncodingACycleFails) {
  Value list = Value::newList();
  // The pushed Value refers to the same list, so the list now contains itself.
  list.list()->push_back(list);
  auto r = JsonCodec::encode(list);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().reason.find("itself"), std::string::npos);
  list.list()->clear();  // break the cycle so the test does not leak
}

TEST(JsonCodec, BadOrOversizedInputIsAnErrorWithAReason) {
  // Covers empty and blank text, cut-off and misplaced syntax, a second value after the first, a
  // lone surrogate escape, a raw control character inside a string, and NaN, which JSON does not
  // have.
  const char* bad[] = {"", "   ", "{", "{\"a\":}", "[1,]", "nul", "{} {}", "'x'", "{\"a\" 1}",
                       "\"\\uD800\"", "\"\x01\"", "NaN"};
  for (const char* text : bad) {
    auto r = JsonCodec::decode(text);
    EXPECT_FALSE(r.ok()) << "accepted: " << text;
    if (!r.ok()) {
      EXPECT_FALSE(r.error().reason.empty());
    }
  }

  JsonCodec::Limits small;
  // The first text is 13 bytes long and fails, the second is 9 and passes.
  small.maxBytes = 10;
  EXPECT_FALSE(JsonCodec::decode("[1,2,3,4,5,6]", small).ok());
  EXPECT_TRUE(JsonCodec::decode("[1,2,3,4]", small).ok());

  JsonCodec::Limits shallow;
  // Only the nesting of lists counts here: three brackets around a number pass, four fail.
  shallow.maxDepth = 3;
  EXPECT_TRUE(JsonCodec::decode("[[[1]]]", shallow).ok());
  EXPECT_FALSE(JsonCodec::decode("[[[[1]]]]", shallow).ok());
  // The default depth also protects the stack against a deep file.
  EXPECT_FALSE(JsonCodec::decode(std::string(100000, '[') + std::string(100000, ']')).ok());

  JsonCodec::Limits few;
  few.maxValues = 4;
  EXPECT_TRUE(JsonCodec::decode("[1,2,3]", few).ok());   // the list and three numbers
  EXPECT_FALSE(JsonCodec::decode("[1,2,3,4]", few).ok());
}
