// The manifest parser against nlohmann's: every built movie's manifest and a
// few thousand generated documents (good ones and damaged ones) must be
// accepted or refused alike and, when accepted, read as the same tree.
// nlohmann's own reading is held to the manifest parser's stricter rules
// first: no NUL byte (its lexer takes one for the end of the input), no key
// twice in one object, no nesting deeper than the limit.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/movie/JsonDoc.h"
#include "runtime/movie/Manifest.h"
#include "runtime/movie/MovieFile.h"

namespace rt {
namespace {

// A JSON value in a form both parsers' results are turned into. Numbers
// keep their kind: a whole number in the 64-bit range is an integer.
struct Tree {
  enum Kind { Null, Bool, Int, Double, String, Array, Object } kind = Null;
  bool b = false;
  int64_t i = 0;
  double d = 0;
  std::string s;
  std::vector<std::pair<std::string, Tree>> kids;  // keys empty for array items

  bool operator==(const Tree& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case Null: return true;
      case Bool: return b == o.b;
      case Int: return i == o.i;
      case Double: return d == o.d && std::signbit(d) == std::signbit(o.d);
      case String: return s == o.s;
      default: return kids == o.kids;
    }
  }
};

Tree fromDoc(JsonRef r) {
  Tree t;
  switch (r.type()) {
    case JsonRef::Type::Null: break;
    case JsonRef::Type::Bool: t.kind = Tree::Bool, t.b = r.boolean(); break;
    case JsonRef::Type::Int: t.kind = Tree::Int, t.i = r.integer(); break;
    case JsonRef::Type::Double: t.kind = Tree::Double, t.d = r.number(); break;
    case JsonRef::Type::String: t.kind = Tree::String, t.s = r.str(); break;
    case JsonRef::Type::Array:
    case JsonRef::Type::Object:
      t.kind = r.isArray() ? Tree::Array : Tree::Object;
      for (std::size_t k = 0; k < r.size(); ++k) t.kids.emplace_back(std::string(r.keyAt(k)), fromDoc(r.at(k)));
      break;
    case JsonRef::Type::None: ADD_FAILURE() << "a member that refers to nothing"; break;
  }
  return t;
}

// Builds a Tree from nlohmann's parse events under the stricter rules.
class Reference final : public nlohmann::json_sax<nlohmann::json> {
public:
  explicit Reference(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return put(Tree{}); }
  bool boolean(bool v) override { return put(Tree{Tree::Bool, v}); }
  bool number_integer(number_integer_t v) override { return put(Tree{Tree::Int, false, v}); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v <= uint64_t(std::numeric_limits<int64_t>::max())) return put(Tree{Tree::Int, false, int64_t(v)});
    return put(Tree{Tree::Double, false, 0, double(v)});
  }
  bool number_float(number_float_t v, const string_t&) override { return put(Tree{Tree::Double, false, 0, v}); }
  bool string(string_t& v) override {
    Tree t{Tree::String};
    t.s = v;
    return put(std::move(t));
  }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(Tree::Object); }
  bool key(string_t& k) override {
    if (!keys_.back().insert(k).second) return false;  // a key given twice
    key_ = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Tree::Array); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  Tree root;

private:
  bool put(Tree t) {
    if (stack_.empty()) {
      root = std::move(t);
      return true;
    }
    Tree* top = stack_.back();
    top->kids.emplace_back(top->kind == Tree::Object ? key_ : std::string(), std::move(t));
    return true;
  }
  bool open(Tree::Kind kind) {
    if (int(stack_.size()) >= maxDepth_) return false;
    put(Tree{kind});
    stack_.push_back(stack_.empty() ? &root : &stack_.back()->kids.back().second);
    keys_.emplace_back();
    return true;
  }
  bool close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  int maxDepth_;
  std::vector<Tree*> stack_;  // into root: a container's items never move once it has been closed over
  std::vector<std::set<std::string>> keys_;
  std::string key_;
};

std::optional<Tree> parseReference(std::string_view text, int maxDepth) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  Reference ref(maxDepth);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &ref);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) return std::nullopt;
  return std::move(ref.root);
}

// Compares the two parsers on one text; returns a description of a
// disagreement, or nothing.
std::string disagreement(std::string_view text, int maxDepth, std::size_t maxValues = 1u << 20) {
  auto mine = JsonDoc::parse(text, maxDepth, maxValues);
  auto theirs = parseReference(text, maxDepth);
  if (mine.ok() != theirs.has_value())
    return mine.ok() ? "only the manifest parser accepts it" : "only nlohmann accepts it: " + mine.error().reason;
  if (mine.ok() && !(fromDoc(mine.value().root()) == *theirs)) return "the two read different trees";
  return {};
}

std::string shown(std::string_view text) {
  std::string out;
  for (unsigned char c : text.substr(0, 300))
    out += c >= 0x20 && c < 0x7f ? std::string(1, char(c)) : "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) +
                                                                 "0123456789abcdef"[c & 15];
  return out;
}

TEST(JsonDocDifferential, EveryBuiltMoviesManifestReadsAlike) {
  std::vector<std::filesystem::path> movies;
  for (const char* dir : {QH_BUILD_DIR "/app", QH_BUILD_DIR "/levels", QH_BUILD_DIR "/tests/fixtures"}) {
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
    static const std::string bytes = std::string("\0\f\v \"\\,:[]{}-.eE+09untfl", 25) + "\x80\xbf\xc0\xc2\xe0\xed\xf0\xf4\xff";
    if (t.empty()) return t;
    const std::size_t at = pick(t.size());
    switch (pick(5)) {
      case 0: return t.substr(0, at);
      case 1: return t.erase(at, 1);
      case 2: return t.insert(at, 1, bytes[pick(bytes.size())]);
      case 3: t[at] = bytes[pick(bytes.size())]; return t;
      default: return t.insert(at, t.substr(at, 1 + pick(8)));
    }
  }

private:
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  std::string space() {
    static const char* spaces[] = {"", "", "", " ", "\n", "\t", "\r\n  "};
    return spaces[pick(std::size(spaces))];
  }

  std::string value(int depth) {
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
    t += pick(4) == 0 ? std::string("0") : std::string(1, char('1' + pick(9))) + digits(pick(pick(2) ? 4 : 25));
    if (pick(3) == 0) t += "." + digits(1 + pick(pick(2) ? 3 : 20));
    if (pick(3) == 0) {
      static const char* marks[] = {"e", "E", "e+", "e-", "E-"};
      const int exponents[] = {0, 1, 5, 22, 300, 307, 308, 309, 320, 323, 324, 330, 400, 99999};
      t += marks[pick(std::size(marks))] + std::to_string(exponents[pick(std::size(exponents))]);
    }
    return t;
  }

  std::string string() {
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
  for (int n = 0; n < 1500 && failures < 5; ++n) {
    const std::string good = gen.document();
    for (const std::string& text : {good, gen.damaged(good), gen.damaged(gen.damaged(good))}) {
      // A small depth limit, so that deep documents meet it too.
      const std::string why = disagreement(text, 4);
      ++compared;
      accepted += JsonDoc::parse(text, 4).ok();
      if (!why.empty()) {
        ++failures;
        ADD_FAILURE() << why << ": " << shown(text);
      }
    }
  }
  // Both outcomes must be common, or the comparison says little.
  EXPECT_GT(accepted, compared / 4);
  EXPECT_LT(accepted, compared * 3 / 4);
}

}  // namespace
}  // namespace rt
