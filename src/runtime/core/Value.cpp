/*
 * Implements the keyed map and the conversions, copying and comparison of dynamic values. In a
 * map, entries_ holds the data in insertion order and index_ gives the position of each key, so a
 * change to one must be matched in the other. Conversions branch on kind(), with toInt32() going
 * through toNumber(), while clone(), toText() and comparison recurse into nested values.
 */
#include "runtime/core/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace rt {

bool ValueMap::contains(std::string_view key) const { return find(key) != nullptr; }

// Property bags are small and read every frame: a short map is scanned,
// which beats hashing the key.
constexpr std::size_t kScanLimit = 8;

// Both paths must give the same answer: the index is maintained for short maps too, since erase()
// relies on it and a map may grow past kScanLimit at any insertion.
const Value* ValueMap::find(std::string_view key) const {
  if (entries_.size() <= kScanLimit) {
    for (const auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

Value* ValueMap::find(std::string_view key) {
  return const_cast<Value*>(static_cast<const ValueMap*>(this)->find(key));
}

Value ValueMap::get(std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}

// The returned reference points into entries_, so a later insertion that reallocates, or an erase,
// can invalidate it.
Value& ValueMap::at(std::string_view key) {
  if (Value* v = find(key)) return *v;
  // The index is filled before the entry is appended, so size() is still the new position: with
  // two entries present, the new key maps to 2.
  index_.emplace(std::string(key), entries_.size());
  entries_.emplace_back(std::string(key), Value());
  return entries_.back().second;
}

void ValueMap::set(std::string_view key, Value v) { at(key) = std::move(v); }

void ValueMap::reserve(std::size_t n) {
  if (n <= entries_.capacity()) return;
  // With capacity 8, a request for 9 reserves 16.
  n = std::max(n, 2 * entries_.capacity());
  entries_.reserve(n);
  index_.reserve(n);
}

bool ValueMap::erase(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Entries behind the erased one have moved down by one, so their stored positions are stale
  // until the index is rebuilt. This makes erasing linear in the size of the map.
  reindex();
  return true;
}

void ValueMap::clear() {
  entries_.clear();
  index_.clear();
}

void ValueMap::reindex() {
  index_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

bool Value::truthy() const {
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null: return false;
    case Kind::Bool: return asBool();
    case Kind::Int: return asInt() != 0;
    // NaN compares unequal to 0.0, so it needs its own test to count as false.
    case Kind::Double: { double d = asDouble(); return d != 0.0 && !std::isnan(d); }
    case Kind::Text: return !asText().empty();
    case Kind::List:
    case Kind::Map: return true;
    case Kind::Ref: return ref() != nullptr;
  }
  return false;
}

// The limits are tested before the cast because converting an out-of-range double to an integer is
// undefined behaviour. For example, -3.7 gives -3, while 3e9 and positive infinity both give
// 2147483647.
static int32_t saturate(double d) {
  if (std::isnan(d)) return 0;
  d = std::trunc(d);
  if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

double Value::toNumber() const {
  switch (kind()) {
    case Kind::Int: return asInt();
    case Kind::Double: return asDouble();
    case Kind::Bool: return asBool() ? 1.0 : 0.0;
    case Kind::Text: {
      const std::string& s = asText();
      std::size_t b = s.find_first_not_of(" \t\r\n");
      if (b == std::string::npos) return std::numeric_limits<double>::quiet_NaN();
      std::size_t e = s.find_last_not_of(" \t\r\n");
      std::string t = s.substr(b, e - b + 1);
      char* end = nullptr;
      double d = std::strtod(t.c_str(), &end);
      // The whole trimmed text must be consumed: " 42 " gives 42, but "12px" stops at the p and
      // gives NaN.
      if (end != t.c_str() + t.size()) return std::numeric_limits<double>::quiet_NaN();
      return d;
    }
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

int32_t Value::toInt32() const {
  if (isInt()) return asInt();
  return saturate(toNumber());
}

static std::string numberText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Whole numbers below 1e15 are printed without a fraction or exponent, so 5.0 becomes "5".
  // Others take the shortest form that reads back as the same double.
  if (d == std::trunc(d) && std::fabs(d) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", d);
    return buf;
  }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

std::string Value::toText() const {
  switch (kind()) {
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    case Kind::Bool: return asBool() ? "true" : "false";
    case Kind::Int: return std::to_string(asInt());
    case Kind::Double: return numberText(asDouble());
    case Kind::Text: return asText();
    case Kind::List: {
      std::string out;
      auto l = list();
      for (std::size_t i = 0; i < l->size(); ++i) {
        if (i) out += ',';
        const Value& e = (*l)[i];
        // Null and undefined elements leave an empty place but keep their comma, so a list of 1,
        // null and 2 reads "1,,2".
        if (!e.isUndefined() && !e.isNull()) out += e.toText();
      }
      return out;
    }
    case Kind::Map: return "[object Object]";
    case Kind::Ref: return "[object]";
  }
  return {};
}

const std::string& Value::asText() const {
  // The result is a reference, so the fallback must outlive the call.
  static const std::string empty;
  return isText() ? std::get<std::string>(v_) : empty;
}

// A list reached by two paths becomes two separate copies. Scalars, text and references are
// returned as they are, and a weak reference stays weak.
Value Value::clone() const {
  if (auto l = list()) {
    auto copy = std::make_shared<List>();
    copy->reserve(l->size());
    for (const Value& e : *l) copy->push_back(e.clone());
    return Value(copy);
  }
  if (auto m = map()) {
    auto copy = std::make_shared<Map>();
    for (const auto& [k, v] : *m) copy->set(k, v.clone());
    return Value(copy);
  }
  return *this;
}

bool operator==(const Value& a, const Value& b) {
  // Numbers are not converted first, so integer 1 and double 1.0 differ.
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null: return true;
    case Value::Kind::Bool: return a.asBool() == b.asBool();
    case Value::Kind::Int: return a.asInt() == b.asInt();
    case Value::Kind::Double: return a.asDouble() == b.asDouble();
    case Value::Kind::Text: return a.asText() == b.asText();
    case Value::Kind::List: {
      auto x = a.list(), y = b.list();
      // A shared handle settles it without a walk, so a list holding NaN equals itself although
      // NaN does not.
      if (x == y) return true;
      if (x->size() != y->size()) return false;
      for (std::size_t i = 0; i < x->size(); ++i)
        if ((*x)[i] != (*y)[i]) return false;
      return true;
    }
    case Value::Kind::Map: {
      auto x = a.map(), y = b.map();
      if (x == y) return true;
      if (x->size() != y->size()) return false;
      // Entries are compared by position, so two maps with the same pairs inserted in a different
      // order are unequal.
      for (std::size_t i = 0; i < x->size(); ++i) {
        const auto& ex = x->entries()[i];
        const auto& ey = y->entries()[i];
        if (ex.first != ey.first || ex.second != ey.second) return false;
      }
      return true;
    }
    // ref() resolves weak references, so a weak and a strong reference to one live object are
    // equal.
    case Value::Kind::Ref: return a.ref() == b.ref();
  }
  return false;
}

}  // namespace rt
