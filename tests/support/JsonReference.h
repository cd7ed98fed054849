#pragma once
// The manifest parser (JsonDoc) against nlohmann's: both read a text into
// one neutral tree, and disagreement() says where they part. nlohmann's own
// reading is held to the manifest parser's stricter rules first: no NUL
// byte (its lexer takes one for the end of the input), no byte order mark
// (which it skips), no key twice in one object, no nesting deeper than the
// limit. Used by the differential test and by the manifest fuzz target.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/movie/JsonDoc.h"

namespace qhtest {

// A JSON value in a form both parsers' results are turned into. Numbers
// keep their kind: a whole number in the 64-bit range is an integer.
struct Tree {
  enum Kind { Null, Bool, Int, Double, String, Array, Object, Missing } kind = Null;
  bool b = false;
  int64_t i = 0;
  double d = 0;
  std::string s;
  std::vector<std::string> keys;  // of an object's members, one per kid
  std::vector<Tree> kids;

  static Tree of(Kind kind) {
    Tree t;
    t.kind = kind;
    return t;
  }

  bool operator==(const Tree& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case Null:
      case Missing: return true;
      case Bool: return b == o.b;
      case Int: return i == o.i;
      case Double: return d == o.d && std::signbit(d) == std::signbit(o.d);
      case String: return s == o.s;
      default: return keys == o.keys && kids == o.kids;
    }
  }
};

inline Tree fromDoc(rt::JsonRef r) {
  Tree t;
  switch (r.type()) {
    case rt::JsonRef::Type::Null: break;
    case rt::JsonRef::Type::Bool: t.kind = Tree::Bool, t.b = r.boolean(); break;
    case rt::JsonRef::Type::Int: t.kind = Tree::Int, t.i = r.integer(); break;
    case rt::JsonRef::Type::Double: t.kind = Tree::Double, t.d = r.number(); break;
    case rt::JsonRef::Type::String: t.kind = Tree::String, t.s = r.str(); break;
    case rt::JsonRef::Type::Array:
    case rt::JsonRef::Type::Object:
      t.kind = r.isArray() ? Tree::Array : Tree::Object;
      for (std::size_t k = 0; k < r.size(); ++k) {
        if (r.isObject()) t.keys.emplace_back(r.keyAt(k));
        t.kids.push_back(fromDoc(r.at(k)));
      }
      break;
    case rt::JsonRef::Type::None: t.kind = Tree::Missing; break;  // never read by the reference
  }
  return t;
}

// Builds a Tree from nlohmann's parse events under the stricter rules.
class Reference final : public nlohmann::json_sax<nlohmann::json> {
public:
  explicit Reference(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return put(Tree{}); }
  bool boolean(bool v) override {
    Tree t = Tree::of(Tree::Bool);
    t.b = v;
    return put(std::move(t));
  }
  bool number_integer(number_integer_t v) override { return integer(v); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v <= uint64_t(std::numeric_limits<int64_t>::max())) return integer(int64_t(v));
    return real(double(v));
  }
  bool number_float(number_float_t v, const string_t&) override { return real(v); }
  bool string(string_t& v) override {
    Tree t = Tree::of(Tree::String);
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
  bool integer(int64_t v) {
    Tree t = Tree::of(Tree::Int);
    t.i = v;
    return put(std::move(t));
  }
  bool real(double v) {
    Tree t = Tree::of(Tree::Double);
    t.d = v;
    return put(std::move(t));
  }
  bool put(Tree t) {
    if (stack_.empty()) {
      root = std::move(t);
      return true;
    }
    Tree* top = stack_.back();
    if (top->kind == Tree::Object) top->keys.push_back(key_);
    top->kids.push_back(std::move(t));
    return true;
  }
  bool open(Tree::Kind kind) {
    if (int(stack_.size()) >= maxDepth_) return false;
    put(Tree::of(kind));
    stack_.push_back(stack_.empty() ? &root : &stack_.back()->kids.back());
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

inline std::optional<Tree> parseReference(std::string_view text, int maxDepth) {
  if (text.find('\0') != std::string_view::npos || text.substr(0, 3) == "\xEF\xBB\xBF") return std::nullopt;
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
inline std::string disagreement(std::string_view text, int maxDepth, std::size_t maxValues = 1u << 20) {
  auto mine = rt::JsonDoc::parse(text, maxDepth, maxValues);
  auto theirs = parseReference(text, maxDepth);
  if (mine.ok() != theirs.has_value())
    return mine.ok() ? "only the manifest parser accepts it" : "only nlohmann accepts it: " + mine.error().reason;
  if (mine.ok() && !(fromDoc(mine.value().root()) == *theirs)) return "the two read different trees";
  return {};
}

}  // namespace qhtest
