// The manifest's JSON reader: exact values, escapes, and refusal of
// malformed text.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/movie/JsonDoc.h"

namespace rt {
namespace {

// Small JSON texts go through JsonDoc::parse, and the tests then ask the resulting JsonRef handles
// for values, keys and positions. A parse gives either a document or an error with a reason, so
// ok() is tested before value() or error() is used. From root(), find() goes by key and at() by
// position, and both hand back another JsonRef, which may stand for nothing. The later tests push
// number ranges, rounding, depth, value counts, white space and repeated keys up to their limits
// and one step past.
TEST(JsonDoc, ReadsValuesEscapesAndKeyOrder) {
  const std::string text =
      R"( {"i": -12, "big": 9007199254740993, "d": 2.0, "e": 1e3, "s": "a\"b\\c\n\u00e9\ud83d\ude00/", "u": "日本",)"
      R"( "l": [true, false, null, {}], "z": 1, "j": 7} )";
  // The second argument is the deepest nesting allowed; the text here goes two levels deep, to the
  // empty object inside "l".
  auto doc = JsonDoc::parse(text, 8);
  ASSERT_TRUE(doc.ok()) << doc.error().reason;
  JsonRef r = doc.value().root();
  ASSERT_TRUE(r.isObject());
  EXPECT_EQ(r.size(), 9u);
  // "z" is written before "j", so finding it at position 7 shows that members keep the order of
  // the text and are not sorted.
  EXPECT_EQ(r.keyAt(7), "z");
  EXPECT_EQ(r.find("i").integer(), -12);
  // 9007199254740993 is 2^53 + 1, which a double can't hold: an integer read by way of a double
  // would come back as ...992.
  EXPECT_EQ(r.find("big").integer(), 9007199254740993);
  // A fraction makes the number a Double even when its value is whole, so 2.0 is not an integer
  // here.
  EXPECT_TRUE(r.find("d").isNumber() && !r.find("d").isInt());
  EXPECT_EQ(r.find("e").number(), 1000);
  EXPECT_EQ(r.find("s").str(), "a\"b\\c\n\xc3\xa9\xf0\x9f\x98\x80/");
  EXPECT_EQ(r.find("u").str(), "日本");
  JsonRef l = r.find("l");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_TRUE(l.at(0).boolean());
  EXPECT_TRUE(l.at(2).isNull());
  EXPECT_TRUE(l.at(3).isObject());
  // raw() gives the value as it was written, spaces included, not a fresh print of it.
  EXPECT_EQ(l.raw(), "[true, false, null, {}]");
  EXPECT_FALSE(r.find("missing").ok());
}

// Keys are compared by their first eight bytes as one number and their
// length before any text: keys that share those, keys written with escapes
// and keys too near the end of the text to read eight bytes must still be
// told apart by their whole text.
TEST(JsonDoc, MembersAreFoundByTheirWholeKey) {
  // The three nine-letter keys share both their first eight bytes and their length, so only a full
  // comparison separates them. "z" stands last on purpose: from its letter to the end of the text
  // there are just six bytes.
  auto doc = JsonDoc::parse(R"({"": 0, "a": 1, "ab": 2, "abcdefgh": 3, "abcdefghi": 4, "abcdefghj": 5,)"
                            R"( "abcdefghk": 6, "abcdefgi": 7, "z": 8})",
                            8);
  ASSERT_TRUE(doc.ok()) << doc.error().reason;
  const JsonRef r = doc.value().root();
  const std::pair<const char*, int> found[] = {{"", 0},          {"a", 1},         {"ab", 2},
                                               {"abcdefgh", 3},  {"abcdefghi", 4}, {"abcdefghj", 5},
                                               {"abcdefghk", 6}, {"abcdefgi", 7},  {"z", 8}};
  for (auto [key, value] : found) EXPECT_EQ(r.find(key).integer(), value) << key;
  // Near misses: "abcdefghh" has the same first eight bytes and length as three keys that exist,
  // and "a " differs from "ab" only in its second byte.
  for (const char* key : {"b", "abc", "abcdefg", "abcdefghij", "abcdefghh", "abcdefgj", "Z", "a "})
    EXPECT_FALSE(r.find(key).ok()) << key;

  // "abcdefghi" and "abcdefghk" probe the place of "abcdefghj".
  static constexpr JsonKeySet keys = {"abcdefghj", "ab", "z", "abcdefgh"};
  // The size of the key set is the answer for "not in the set", one past its last valid index.
  const std::size_t none = keys.size();
  // One entry per member in text order, giving its position in the key set: "ab" is member 2 and
  // stands at 1, "abcdefghj" is member 5 and stands at 0.
  const std::size_t where[] = {none, none, 1, 3, none, 0, none, none, 2};
  ASSERT_EQ(r.size(), std::size(where));
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r.keyIndex(i, keys), where[i]) << r.keyAt(i);
  // A member index past the end and a value that has no members both answer "not in the set".
  EXPECT_EQ(r.keyIndex(r.size(), keys), none);
  EXPECT_EQ(r.find("z").keyIndex(0, keys), none);
}

TEST(JsonDoc, RefusesMalformedText) {
  // Among the strings, c0 af is an overlong form of "/" and ed a0 80 is a surrogate written
  // straight in UTF-8; neither is valid UTF-8. The last case is well formed and is refused only
  // for nesting deeper than 8.
  const char* cases[] = {
      "",  "{",  "[1,]", "{\"a\" 1}", "{\"a\":1,}", "[1 2]", "01", "-01", "-", "1.", "-1.e5", ".5", "tru", "\"abc",
      "\"\\x\"", "\"\\ud800\"", "\"\\udc00x\"", "\"\\u12\"", "\"\x01\"", "\"\xff\"", "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"", "[1] 2", "[[[[[[[[[1]]]]]]]]]",
  };
  for (const char* c : cases) {
    auto doc = JsonDoc::parse(c, 8);
    ASSERT_FALSE(doc.ok()) << "accepted: " << c;
    // A reason has to say where in the text the reading failed.
    EXPECT_NE(doc.error().reason.find("at byte"), std::string::npos);
  }
}

TEST(JsonDoc, NumbersBeyondTheDoubleRangeAreRefusedAndTinyOnesReadAsZero) {
  // The range is judged on the value and not on the exponent alone: 0.001e312 is 1e309 and too
  // large, while 0.0001e312 is 1e308 and fits.
  struct Case {
    const char* text;
    bool ok;
    double value;
    bool negative;
  } cases[] = {
      {"1e-400", true, 0, false},
      {"-1e-400", true, 0, true},
      {"0.0000000000000000000000000001e-380", true, 0, false},
      {"4.9e-324", true, 4.9e-324, false},
      {"1e-320", true, 1e-320, false},
      {"1.7976931348623157e308", true, 1.7976931348623157e308, false},
      {"123456789012345678901234567890", true, 1.2345678901234568e29, false},
      {"9223372036854775808", true, 9223372036854775808.0, false},
      {"1e400", false, 0, false},
      {"-1e400", false, 0, false},
      {"1.8e308", false, 0, false},
      {"18e307", false, 0, false},
      {"0.001e312", false, 0, false},
      {"0.0001e312", true, 1e308, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The number is wrapped in an array, so it starts at byte 1 counting from zero, the position
    // the refusal below names. The text is a temporary that is gone after this statement, so
    // nothing read from doc later may depend on it.
    auto doc = JsonDoc::parse(std::string("[") + c.text + "]", 8);
    ASSERT_EQ(doc.ok(), c.ok) << (doc.ok() ? "" : doc.error().reason);
    if (!c.ok) {
      EXPECT_EQ(doc.error().reason, "number out of range at byte 1");
      continue;
    }
    JsonRef n = doc.value().root().at(0);
    // 9223372036854775808 is one more than INT64_MAX, so it is read as a Double though it has no
    // fraction or exponent.
    EXPECT_EQ(n.type(), JsonRef::Type::Double);
    EXPECT_EQ(n.number(), c.value);
    // -0.0 compares equal to 0, so the sign of "-1e-400" needs a check of its own.
    EXPECT_EQ(std::signbit(n.number()), c.negative);
  }
  auto ints = JsonDoc::parse("[-9223372036854775808, 9223372036854775807, -0]", 8);
  ASSERT_TRUE(ints.ok());
  EXPECT_EQ(ints.value().root().at(0).integer(), INT64_MIN);
  EXPECT_EQ(ints.value().root().at(1).integer(), INT64_MAX);
  // "-0" has neither fraction nor exponent and stays an integer; "-0.0" in the next test is a
  // Double and must keep its sign.
  EXPECT_TRUE(ints.value().root().at(2).isInt());
}

// Short numbers are read without from_chars; at the edges of that shortcut
// (53 bits of digits, powers of ten to 22, 18 and 19 digits) the value must
// still be the correctly rounded one.
TEST(JsonDoc, NumbersReadAsCorrectlyRoundedAtTheEdgesOfTheShortPath) {
  // Several cases come in pairs around an edge: 9007199254740992 is 2^53 and the next integer
  // needs 54 bits; 1e22 is the largest power of ten that a double holds exactly, and 1e23 must be
  // rounded.
  const char* cases[] = {
      "0.1", "-0.0", "-0e0", "0.3e1", "2.675", "784.5", "9007199254740992e-3", "9007199254740993e-3",
      "9007199254740993.0", "900719925474099.3", "1e22", "1e23", "-3e-22", "3e-23", "12345e-27", "0.00000000000000000000001",
      "0.0000000000000000000000000000001234", "12345678901234567890.5", "123456789012345678", "-999999999999999999",
      "1234567890123456789", "-9223372036854775809", "18446744073709551617e0", "1.0000000000000002", "4.9406564584124654e-324",
      "0.000000000000000001", "0.0000000000000000001", "-12.5", "1.5e2", "123.456E-2", "100000000000000000.5",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto doc = JsonDoc::parse(std::string("[") + text + "]", 8);
    ASSERT_TRUE(doc.ok()) << doc.error().reason;
    JsonRef n = doc.value().root().at(0);
    const char* end = text + std::char_traits<char>::length(text);
    int64_t i = 0;
    // from_chars decides what is expected. The text counts as an integer only if it is used up to
    // its end without overflow: "123456789012345678" passes, "-9223372036854775809" is out of
    // range and goes on to the double check below.
    if (auto r = std::from_chars(text, end, i); r.ec == std::errc() && r.ptr == end && !std::strpbrk(text, ".eE")) {
      EXPECT_TRUE(n.isInt());
      EXPECT_EQ(n.integer(), i);
      continue;
    }
    double d = 0;
    std::from_chars(text, end, d);
    EXPECT_EQ(n.type(), JsonRef::Type::Double);
    // from_chars rounds correctly, so the values must be equal exactly; a tolerance would hide an
    // error in the last bit.
    EXPECT_EQ(n.number(), d);
    EXPECT_EQ(std::signbit(n.number()), std::signbit(d));
  }
}

TEST(JsonDoc, AHandleToNothingAnswersNoneEverywhere) {
  auto doc = JsonDoc::parse(R"({"list": [1, "two"], "n": 3})", 8);
  ASSERT_TRUE(doc.ok());
  JsonRef root = doc.value().root();
  // The ways to reach nothing: a default handle, a missing key, an index one past the end, the
  // largest index there is, and lookups inside a number. The last entry chains lookups on a
  // missing member, so callers may chain first and test ok() once.
  const JsonRef nothing[] = {JsonRef(), root.find("missing"), root.at(2), root.find("list").at(2),
                             root.find("list").at(size_t(-1)), root.find("n").at(0), root.find("n").find("x"),
                             root.find("missing").find("x").at(0)};
  for (const JsonRef& r : nothing) {
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.type(), JsonRef::Type::None);
    // Nothing is not the same as a JSON null, so isNull() is false here too.
    EXPECT_FALSE(r.isNull() || r.isBool() || r.isNumber() || r.isString() || r.isArray() || r.isObject());
    EXPECT_EQ(r.size(), 0u);
    EXPECT_EQ(r.keyAt(0), "");
    EXPECT_EQ(r.str(), "");
    EXPECT_EQ(r.raw(), "");
    EXPECT_EQ(r.number(), 0);
    EXPECT_FALSE(r.boolean());
  }
  // Here the handle is good and only the index is out of range.
  EXPECT_EQ(root.keyAt(2), "");
  EXPECT_EQ(root.find("list").keyAt(0), "");  // items have no keys
  EXPECT_EQ(root.find("list").at(1).str(), "two");
}

TEST(JsonDoc, DepthAndValueLimitsHoldAtTheirValuesAndRefusePast) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // items(n) holds n zeros and so makes n + 1 values with the array itself: 99 items just fill a
  // limit of 100.
  auto items = [](int count) {
    std::string t = "[";
    for (int i = 0; i < count; ++i) t += i ? ",0" : "0";
    return t + "]";
  };
  // The text may be 200,000 bytes long, so it is built as a std::string. With a depth of -5 a bare
  // "1" is still read, but even an empty array is refused.
  struct Case {
    std::string text;
    int maxDepth;
    std::size_t maxValues;
    bool ok;
  } cases[] = {
      {nested(8), 8, 100, true},
      {nested(9), 8, 100, false},
      // The depth limit is clamped, whatever the caller asks.
      {nested(JsonDoc::kMaxDepth), 100000, 1000, true},
      {nested(JsonDoc::kMaxDepth + 1), 100000, 1000, false},
      {nested(100000), 100000, 1u << 20, false},
      {"[]", -5, 100, false},
      {"1", -5, 100, true},
      // Values count the containers too.
      {items(99), 8, 100, true},
      {items(100), 8, 100, false},
  };
  for (const Case& c : cases) {
    // Only the first 20 bytes go into the trace; the full size tells the long cases apart.
    SCOPED_TRACE(c.text.substr(0, 20) + " (" + std::to_string(c.text.size()) + " bytes), depth " +
                 std::to_string(c.maxDepth));
    auto doc = JsonDoc::parse(c.text, c.maxDepth, c.maxValues);
    EXPECT_EQ(doc.ok(), c.ok) << (doc.ok() ? "" : doc.error().reason);
  }
}

TEST(JsonDoc, OnlyTheFourJsonSpacesSeparateAndNulEndsNothing) {
  // Texts with a raw NUL are built with an explicit length, since a plain C string would end at
  // the NUL and the parser would never see what follows.
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {" \t\r\n[ 1 ,\n2 ] \r\n", true},
      {std::string("[1]\0", 4), false},
      {std::string("\0[1]", 4), false},
      {std::string("[1,\0 2]", 7), false},
      {std::string("[\"a\0b\"]", 7), false},
      {"[\"a\\u0000b\"]", true},  // an escaped NUL is text
      {"[1,\f2]", false},
      {"[1,\v2]", false},
      {"\xc2\xa0[1]", false},  // no-break space
      {"\xef\xbb\xbf[1]", false},  // byte order mark
  };
  for (const Case& c : cases) {
    auto doc = JsonDoc::parse(c.text, 8);
    // PrintToString makes NULs and other unprintable bytes visible in the message.
    EXPECT_EQ(doc.ok(), c.ok) << testing::PrintToString(c.text);
  }
  // The expected string also needs its length, 3, or it would stop at "a". The parsed document is
  // a temporary that lives until the whole comparison is done.
  EXPECT_EQ(JsonDoc::parse("[\"a\\u0000b\"]", 8).value().root().at(0).str(), std::string("a\0b", 3));
}

TEST(JsonDoc, AKeyGivenTwiceInOneObjectIsRefused) {
  // A key may come back in another object, inside or beside the first, as the case with nullptr
  // and "a" at several levels shows. The case from k0 to k9 repeats a key that is neither first
  // nor next to its copy.
  struct Case {
    const char* text;
    const char* key;  // the repeated key, or nullptr when the text is good
  } cases[] = {
      {R"({"a": 1, "a": 2})", "a"},
      {R"({"a": 1, "\u0061": 2})", "a"},  // the same key, written another way
      {R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k3":10})", "k3"},
      {R"({"outer": {"x": 1, "y": 2, "x": 3}})", "x"},
      {R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})", nullptr},
      {R"({"a": 1, "A": 2, "a ": 3})", nullptr},
      {R"({"abcdefgh1": 1, "abcdefgh2": 2, "abcdefgh": 3, "abcdefg": 4})", nullptr},
      {R"({"abcdefgh1": 1, "abcdefgh2": 2, "abcdefgh1": 3})", "abcdefgh1"},
      {R"({"abcdefghij": 1, "abcdefghij": 2})", "abcdefghij"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto doc = JsonDoc::parse(c.text, 8);
    ASSERT_EQ(doc.ok(), c.key == nullptr) << (doc.ok() ? "" : doc.error().reason);
    if (c.key) {
      EXPECT_NE(doc.error().reason.find(std::string("key '") + c.key + "' given twice"), std::string::npos)
          << doc.error().reason;
    }
  }
}

}  // namespace
}  // namespace rt
