#pragma once
// Value: the dynamic value of property bags, save records and local stores.
//
// Kinds: undefined (absent), null, Boolean, 32-bit signed integer, double,
// text (UTF-8), list, map and reference. Lists and maps are shared and
// mutable: copying a Value that holds one copies the handle, not the
// content (use clone() for a deep copy). Maps keep their insertion order.
// A reference points at a node or any other runtime object; it is never
// serialised. A weak reference (Value::weak) reads as its object while
// something else keeps that object alive and as a null reference after, so
// a property can name its owner without keeping it alive.
//
// Integers and doubles are distinct kinds: Value(3) is an integer and
// Value(3.0) a double, and the encoders keep them apart.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

// Base of everything a Value may refer to (nodes, controllers, ...).
class Object {
public:
  virtual ~Object() = default;
};

class Value;

// An insertion-ordered map of text keys to values.
class ValueMap {
public:
  using Entry = std::pair<std::string, Value>;

  // Defined after Value: a member that touches the entries needs Value complete.
  std::size_t size() const;
  bool empty() const;
  bool contains(std::string_view key) const;
  // The value under key, or nullptr.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  // The value under key; a missing key reads as undefined.
  Value get(std::string_view key) const;
  // The slot under key, created (undefined) at the end when missing.
  Value& at(std::string_view key);
  void set(std::string_view key, Value v);
  // Room for n entries in all, so that adding up to that many moves none.
  // The room grows at least twofold, so that asking for one more each time
  // costs no more than adding them would.
  void reserve(std::size_t n);
  bool erase(std::string_view key);
  void clear();

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry>::const_iterator begin() const;
  std::vector<Entry>::const_iterator end() const;

private:
  void reindex();
  // Transparent hashing: lookups by string_view allocate nothing.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

class Value {
public:
  enum class Kind { Undefined, Null, Bool, Int, Double, Text, List, Map, Ref };
  using List = std::vector<Value>;
  using Map = ValueMap;
  struct NullTag {};

  Value() = default;                       // undefined
  Value(NullTag) : v_(NullTag{}) {}
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<int32_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(std::shared_ptr<List> l) : v_(std::move(l)) {}
  Value(std::shared_ptr<Map> m) : v_(std::move(m)) {}
  Value(std::shared_ptr<Object> o) : v_(std::move(o)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Value(std::shared_ptr<T> o) : v_(std::static_pointer_cast<Object>(std::move(o))) {}

  static Value null() { return Value(NullTag{}); }
  static Value weak(const std::shared_ptr<Object>& o) {
    Value v;
    v.v_ = std::weak_ptr<Object>(o);
    return v;
  }
  static Value newList() { return Value(std::make_shared<List>()); }
  static Value newMap() { return Value(std::make_shared<Map>()); }

  Kind kind() const { return v_.index() == kWeakIndex ? Kind::Ref : static_cast<Kind>(v_.index()); }
  bool isUndefined() const { return kind() == Kind::Undefined; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isDouble() const { return kind() == Kind::Double; }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isText() const { return kind() == Kind::Text; }
  bool isList() const { return kind() == Kind::List; }
  bool isMap() const { return kind() == Kind::Map; }
  bool isRef() const { return kind() == Kind::Ref; }

  // False for undefined, null, false, 0, NaN, "" and a null reference.
  bool truthy() const;
  bool toBool() const { return truthy(); }
  // Truncates toward zero; NaN, infinities out of range, null, undefined and
  // unparsable text give 0. Values beyond the 32-bit range saturate.
  int32_t toInt32() const;
  // Numbers as numbers (integers as integers), text parsed, booleans 1/0,
  // anything else NaN.
  double toNumber() const;
  // A readable text form: numbers in their shortest form, booleans
  // "true"/"false", undefined "undefined", null "null".
  std::string toText() const;

  // Accessors of the exact kind; they return a neutral value for another kind.
  bool asBool() const { return isBool() ? std::get<bool>(v_) : false; }
  int32_t asInt() const { return isInt() ? std::get<int32_t>(v_) : 0; }
  double asDouble() const { return isDouble() ? std::get<double>(v_) : 0.0; }
  const std::string& asText() const;
  std::shared_ptr<List> list() const { return isList() ? std::get<std::shared_ptr<List>>(v_) : nullptr; }
  std::shared_ptr<Map> map() const { return isMap() ? std::get<std::shared_ptr<Map>>(v_) : nullptr; }
  std::shared_ptr<Object> ref() const;
  template <class T>
  std::shared_ptr<T> refAs() const { return std::dynamic_pointer_cast<T>(ref()); }

  // A deep copy of lists and maps (references stay shared).
  Value clone() const;

  // Same kind and same content; lists and maps compare by content,
  // references by identity.
  friend bool operator==(const Value& a, const Value& b);
  friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

private:
  // The alternatives in the order of Kind, then the weak reference.
  std::variant<std::monostate, NullTag, bool, int32_t, double, std::string,
               std::shared_ptr<List>, std::shared_ptr<Map>, std::shared_ptr<Object>, std::weak_ptr<Object>>
      v_;
  static constexpr std::size_t kWeakIndex = 9;
};

inline std::shared_ptr<Object> Value::ref() const {
  if (v_.index() == kWeakIndex) return std::get<kWeakIndex>(v_).lock();
  return isRef() ? std::get<std::shared_ptr<Object>>(v_) : nullptr;
}

inline std::size_t ValueMap::size() const { return entries_.size(); }
inline bool ValueMap::empty() const { return entries_.empty(); }
inline std::vector<ValueMap::Entry>::const_iterator ValueMap::begin() const { return entries_.begin(); }
inline std::vector<ValueMap::Entry>::const_iterator ValueMap::end() const { return entries_.end(); }

}  // namespace rt
