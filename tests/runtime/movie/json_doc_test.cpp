// The manifest's JSON reader: exact values, escapes, and refusal of
// malformed text.

#include <gtest/gtest.h>

#include "runtime/movie/JsonDoc.h"

namespace rt {
namespace {

TEST(JsonDoc, ReadsValuesEscapesAndKeyOrder) {
  const std::string text =
      R"( {"i": -12, "big": 9007199254740993, "d": 2.0, "e": 1e3, "s": "a\"b\\c\n\u00e9\ud83d\ude00/", "u": "日本",)"
      R"( "l": [true, false, null, {}], "z": 1, "i": 7} )";
  auto doc = JsonDoc::parse(text, 8);
  ASSERT_TRUE(doc.ok()) << doc.error().reason;
  JsonRef r = doc.value().root();
  ASSERT_TRUE(r.isObject());
  // The second "i" counts too: size() and keyAt() keep repeated keys in source order, which is why
  // "z" sits at index 7 and nine members are reported.
  EXPECT_EQ(r.size(), 9u);
  EXPECT_EQ(r.keyAt(7), "z");
  EXPECT_EQ(r.find("i").integer(), -12);  // the first of a repeated key
  // This is 2^53 + 1, which a double cannot hold; an integer that went through one would come back
  // as 9007199254740992.
  EXPECT_EQ(r.find("big").integer(), 9007199254740993);
  // The spelling decides the kind: 2.0 is a whole number but has a fraction part, so it must not
  // count as an integer.
  EXPECT_TRUE(r.find("d").isNumber() && !r.find("d").isInt());
  EXPECT_EQ(r.find("e").number(), 1000);
  EXPECT_EQ(r.find("s").str(), "a\"b\\c\n\xc3\xa9\xf0\x9f\x98\x80/");
  EXPECT_EQ(r.find("u").str(), "日本");
  JsonRef l = r.find("l");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_TRUE(l.at(0).boolean());
  EXPECT_TRUE(l.at(2).isNull());
  EXPECT_TRUE(l.at(3).isObject());
  EXPECT_EQ(l.raw(), "[true, false, null, {}]");
  EXPECT_FALSE(r.find("missing").ok());
}

TEST(JsonDoc, RefusesMalformedText) {
  // The last case is well-formed and is refused only because it nests deeper than the limit of 8
  // used below. Others hold lone surrogates, an overlong UTF-8 form or a raw control byte.
  const char* cases[] = {
      "",  "{",  "[1,]", "{\"a\" 1}", "{\"a\":1,}", "[1 2]", "01", "-", "1.", "tru", "\"abc",
      "\"\\x\"", "\"\\ud800\"", "\"\\udc00x\"", "\"\\u12\"", "\"\x01\"", "\"\xff\"", "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"", "[1] 2", "[[[[[[[[[1]]]]]]]]]",
  };
  for (const char* c : cases) {
    auto doc = JsonDoc::parse(c, 8);
    ASSERT_FALSE(doc.ok()) << "accepted: " << c;
    EXPECT_NE(doc.error().reason.find("at byte"), std::string::npos);
  }
}

}  // namespace
}  // namespace rt
