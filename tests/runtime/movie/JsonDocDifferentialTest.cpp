// The manifest parser against nlohmann's (support/JsonReference.h): every
// built movie's manifest and a few thousand generated documents (good ones
// and damaged ones) must be accepted or refused alike and, when accepted,
// read as the same tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/movie/Manifest.h"
#include "runtime/movie/MovieFile.h"
#include "support/JsonReference.h"

namespace rt {
namespace {

using qhtest::disagreement;

// Gives the same JSON text to the project's parser and to a reference parser and reports where
// they differ; an empty string from disagreement means that they agree. One test takes its texts
// from the built movies, the other from a random generator whose documents are also damaged on
// purpose. The generator draws everything from one seeded engine, so the calls made on it, and
// their order, decide each later document. Failing texts are printed with at most their first 300
// bytes, the unprintable ones in hex.
std::string shown(std::string_view text) {
  std::string out;
  // The bytes are read as unsigned so that values above 0x7f stay positive for the comparison and
  // the digit lookup: 0xc3 gives index 12, then 3, and prints as \xc3.
  for (unsigned char c : text.substr(0, 300))
    out += c >= 0x20 && c < 0x7f ? std::string(1, char(c)) : "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) +
                                                                 "0123456789abcdef"[c & 15];
  return out;
}

TEST(JsonDocDifferential, EveryBuiltMoviesManifestReadsAlike) {
  std::vector<std::filesystem::path> movies;
  for (const char* dir : {QH_BUILD_DIR "/app", QH_BUILD_DIR "/levels", QH_BUILD_DIR "/tests/fixtures"}) {
    // With an error code, a missing directory yields an empty walk instead of an exception. The
    // check on needed movies below is what notices that nothing was found.
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
      if (e.path().extension() == ".qhm") movies.push_back(e.path());
  }
  // The build makes these; without them the test would prove nothing.
  const std::set<std::string> needed = {"shell.qhm", "room.qhm"};
  std::set<std::string> found;
  for (const auto& m : movies) found.insert(m.filename().string());
  for (const auto& n : needed) EXPECT_TRUE(found.count(n)) << n << " is not built";

  for (const auto& path : movies) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto container = readContainer(bytes);
    ASSERT_TRUE(container.ok()) << container.error().reason;
    const std::string_view manifest = container.value().manifest;
    // Two parsers that both refuse a manifest also agree, so acceptance is asserted separately.
    ASSERT_TRUE(JsonDoc::parse(manifest, kMaxJsonDepth, kMaxJsonValues).ok());
    EXPECT_EQ(disagreement(manifest, kMaxJsonDepth, kMaxJsonValues), "");
  }
}

// Random JSON text: nested values with every kind of number, escape and
// script, and keys that sometimes repeat.
class Generator {
public:
  explicit Generator(uint64_t seed) : rng_(seed) {}

  std::string document() { return space() + value(0) + space(); }

  // The text with one random fault: cut short, a byte dropped, a byte
  // inserted or replaced, or a slice repeated.
  std::string damaged(std::string t) {
    // The length is given because the set begins with a NUL, at which a string built from the bare
    // literal would end.
    static const std::string bytes = std::string("\0\f\v \"\\,:[]{}-.eE+09untfl", 25) + "\x80\xbf\xc0\xc2\xe0\xed\xf0\xf4\xff";
    // Damage can cut a text down to nothing, and a second round then starts from an empty string,
    // for which pick has no valid range.
    if (t.empty()) return t;
    const std::size_t at = pick(t.size());
    switch (pick(5)) {
      case 0: return t.substr(0, at);
      case 1: return t.erase(at, 1);
      case 2: return t.insert(at, 1, bytes[pick(bytes.size())]);
      case 3: t[at] = bytes[pick(bytes.size())]; return t;
      // Repeats 1 to 8 bytes, fewer near the end of the text, where substr stops short.
      default: return t.insert(at, t.substr(at, 1 + pick(8)));
    }
  }

private:
  // Returns 0 to n - 1. The caller must pass at least 1, since n - 1 wraps around for 0.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  std::string space() {
    static const char* spaces[] = {"", "", "", " ", "\n", "\t", "\r\n  "};
    return spaces[pick(std::size(spaces))];
  }

  std::string value(int depth) {
    // Below depth 5 a third of the draws are arrays or objects. At depth 5 only the six scalar
    // choices remain, which ends the recursion. Containers can thus nest five deep, beyond the
    // limit of 4 that the test parses with.
    switch (pick(depth < 5 ? 9 : 6)) {
      case 0: return pick(3) == 0 ? "null" : pick(2) ? "true" : "false";
      case 1:
      case 2: return number();
      case 3:
      case 4:
      case 5: return string();
      case 6:
      case 7: {
        std::string t = "[" + space();
        // The count of 0 to 4 elements is drawn once, before the loop, and a comma goes before
        // every element but the first.
        for (std::size_t n = pick(5), k = 0; k < n; ++k) t += (k ? "," + space() : "") + value(depth + 1) + space();
        return t + "]";
      }
      default: {
        static const char* keys[] = {"\"a\"", "\"b\"", "\"id\"", "\"k1\"", "\"\\u0061\"", "\"\xc3\xa9\"", "\"\"",
                                     "\"symbols\"", "\"A\"", "\"a \""};
        std::string t = "{" + space();
        for (std::size_t n = pick(5), k = 0; k < n; ++k)
          t += (k ? "," + space() : "") + keys[pick(std::size(keys))] + space() + ":" + space() + value(depth + 1);
        return t + space() + "}";
      }
    }
  }

  std::string digits(std::size_t n) {
    std::string t;
    for (std::size_t k = 0; k < n; ++k) t += char('0' + pick(10));
    return t;
  }

  std::string number() {
    std::string t = pick(3) == 0 ? "-" : "";
    // JSON allows no leading zero, so the integer part is a lone 0 or starts with 1 to 9. Up to 24
    // further digits take it well past 64-bit integers.
    t += pick(4) == 0 ? std::string("0") : std::string(1, char('1' + pick(9))) + digits(pick(pick(2) ? 4 : 25));
    if (pick(3) == 0) t += "." + digits(1 + pick(pick(2) ? 3 : 20));
    if (pick(3) == 0) {
      static const char* marks[] = {"e", "E", "e+", "e-", "E-"};
      // Several exponents sit at the edges of a double: 1e308 still fits and 1e309 does not, while
      // 1e-323 is still above zero and 1e-324 rounds to zero.
      const int exponents[] = {0, 1, 5, 22, 300, 307, 308, 309, 320, 323, 324, 330, 400, 99999};
      t += marks[pick(std::size(marks))] + std::to_string(exponents[pick(std::size(exponents))]);
    }
    return t;
  }

  std::string string() {
    // Surrogate escapes come only as whole pairs, and raw multi-byte characters are complete, so
    // only the damage step can split them.
    static const char* parts[] = {"a", "Z", " ", "0", "\\\"", "\\\\", "\\/", "\\b", "\\f", "\\n", "\\r", "\\t",
                                  "\\u0000", "\\u00e9", "\\u20AC", "\\ud83d\\ude00", "\\uD800\\uDC00", "\xc3\xa9",
                                  "\xe6\x97\xa5", "\xf0\x9f\x98\x80", "\x7f", "\xd8\xa7"};
    std::string t = "\"";
    for (std::size_t n = pick(6), k = 0; k < n; ++k) t += parts[pick(std::size(parts))];
    return t + "\"";
  }

  std::mt19937_64 rng_;
};

TEST(JsonDocDifferential, GeneratedDocumentsReadAlike) {
  Generator gen(20261226);
  int compared = 0, accepted = 0, failures = 0;
  // The limit on failures keeps a broad disagreement from flooding the log. It is tested once per
  // document, so a few more than five can be reported.
  for (int n = 0; n < 1500 && failures < 5; ++n) {
    const std::string good = gen.document();
    for (const std::string& text : {good, gen.damaged(good), gen.damaged(gen.damaged(good))}) {
      // A small depth limit, so that deep documents meet it too.
      const std::string why = disagreement(text, 4);
      ++compared;
      // Counts what the project's parser accepts, at the same depth limit as the comparison.
      accepted += JsonDoc::parse(text, 4).ok();
      if (!why.empty()) {
        ++failures;
        ADD_FAILURE() << why << ": " << shown(text);
      }
    }
  }
  // Both outcomes must be common, or the comparison says little.
  EXPECT_GT(accepted, compared / 4);
  // For a full run of 1500 documents in three forms, 4500 texts, the accepted count must lie
  // between 1125 and 3375.
  EXPECT_LT(accepted, compared * 3 / 4);
}

}  // namespace
}  // namespace rt
