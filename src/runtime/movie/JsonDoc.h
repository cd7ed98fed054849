#pragma once
// JsonDoc: a small, fast, read-only JSON document for movie manifests.
//
// Manifests run to megabytes, and a general-purpose JSON tree (a map node
// and a string per key) costs several times the parse budget of a movie. This
// parser keeps every value in one flat array, keys and plain strings as views
// into the source text (only strings with escapes are copied), and object
// members in file order. It is bounded: nesting depth (at most kMaxDepth,
// whatever the caller asks) and the number of values are limited (about 30
// bytes of memory per value), and any syntax error, bad escape, invalid
// UTF-8, repeated key in one object or number beyond the double range is an
// error naming the byte offset. A number too small for a double reads as 0
// (of its sign).
//
// The document refers into the source text: keep the text alive while the
// document is used.

#include <cstdint>
#include <deque>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

class JsonDoc;

// A key known when the program is built, with its first eight bytes as one
// number. A document keeps the same number beside every member's key, so
// that a key of up to eight bytes is told apart without reading its text.
struct JsonKey {
  std::string_view name;
  uint64_t head = 0;
  JsonKey() = default;
  template <std::size_t N>
  consteval JsonKey(const char (&s)[N]) : name(s, N - 1), head(headOf(name)) {}
  // Byte k of the text is bits 8k to 8k+7; bytes past the end are zero.
  static constexpr uint64_t headOf(std::string_view s) {
    uint64_t h = 0;
    for (std::size_t k = 0; k < s.size() && k < 8; ++k) h |= uint64_t(uint8_t(s[k])) << (8 * k);
    return h;
  }
};

// Keys known when the program is built, each found by its first eight
// bytes and length in one probe of a table also made then.
class JsonKeySet {
public:
  static constexpr std::size_t kMaxKeys = 32;
  consteval JsonKeySet(std::initializer_list<JsonKey> keys) {
    if (keys.size() > kMaxKeys) throw "too many keys for a key set";
    for (const JsonKey& k : keys) keys_[size_++] = k;
    // A multiplier under which every key has a slot of its own.
    for (uint64_t odd = 1; odd < 20000; odd += 2) {
      mul_ = 0x9e3779b97f4a7c15u * odd;
      uint64_t used = 0;
      std::size_t k = 0;
      for (; k < size_; ++k) {
        const uint64_t bit = uint64_t(1) << slotOf(keys_[k].head, keys_[k].name.size());
        if (used & bit) break;
        used |= bit;
      }
      if (k < size_) continue;
      for (std::size_t i = 0; i < size_; ++i) slots_[slotOf(keys_[i].head, keys_[i].name.size())] = uint8_t(i + 1);
      return;
    }
    throw "no table for these keys";  // two keys that share their first eight bytes and length
  }
  std::size_t size() const { return size_; }
  const JsonKey& operator[](std::size_t i) const { return keys_[i]; }
  // Where the key of these first eight bytes (JsonKey::headOf), length and
  // text is: size() when it is none of these keys.
  std::size_t indexOf(uint64_t head, std::size_t size, const char* text) const {
    const std::size_t slot = slots_[slotOf(head, size)];
    if (slot == 0) return size_;
    const JsonKey& k = keys_[slot - 1];
    if (k.head != head || k.name.size() != size) return size_;
    for (std::size_t i = 8; i < size; ++i)
      if (k.name[i] != text[i]) return size_;
    return slot - 1;
  }
  std::size_t indexOf(const JsonKey& key) const { return indexOf(key.head, key.name.size(), key.name.data()); }

private:
  constexpr std::size_t slotOf(uint64_t head, std::size_t size) const {
    return std::size_t(((head + uint64_t(size) * 0xc2b2ae3d27d4eb4fu) * mul_) >> 58);
  }
  std::array<JsonKey, kMaxKeys> keys_{};
  std::array<uint8_t, 64> slots_{};  // a key's place plus one; 0 for none
  uint64_t mul_ = 0;
  std::size_t size_ = 0;
};

// A handle to one value of a JsonDoc (cheap to copy; valid while the
// document lives). Every accessor is total: a handle that refers to nothing
// (a missing member, an item past the end) has type None, size 0 and no
// members, and reads as false, 0 or empty text; so does a read of the wrong
// kind.
class JsonRef {
public:
  enum class Type : uint8_t { Null, Bool, Int, Double, String, Array, Object, None };
  JsonRef() = default;  // refers to nothing (ok() is false)

  Type type() const;
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isNumber() const { return type() == Type::Int || type() == Type::Double; }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  bool boolean() const;
  int64_t integer() const;  // Int only
  double number() const;    // Int or Double
  std::string_view str() const;
  // The value's source text (for handing a sub-tree to another decoder).
  std::string_view raw() const;

  // Arrays and objects: number of items or members.
  std::size_t size() const;
  JsonRef at(std::size_t i) const;              // item (array) or member value (object); none past the end
  std::string_view keyAt(std::size_t i) const;  // objects only; empty past the end
  // Where member i's key is among `keys`: keys.size() when it is none of
  // them or past the end.
  std::size_t keyIndex(std::size_t i, const JsonKeySet& keys) const;
  // The member with that key; ok() is false when there is none.
  JsonRef find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key).ok(); }
  bool ok() const { return doc_ != nullptr; }
  // The same value of the same document.
  friend bool operator==(const JsonRef&, const JsonRef&) = default;

private:
  friend class JsonDoc;
  JsonRef(const JsonDoc* d, uint32_t i) : doc_(d), index_(i) {}
  const JsonDoc* doc_ = nullptr;
  uint32_t index_ = 0;
};

class JsonDoc {
public:
  static constexpr int kMaxDepth = 256;  // deeper input could exhaust the stack
  // Texts of 256 MiB or more are refused: a value's extent is kept in 28 bits.
  static Result<JsonDoc> parse(std::string_view text, int maxDepth, std::size_t maxValues = 1u << 20);
  JsonRef root() const { return JsonRef(this, 0); }

private:
  friend class JsonRef;
  friend class JsonParser;
  struct Range {
    uint32_t first, count;
  };
  // 16 bytes a value, since a manifest holds hundreds of thousands of them:
  // where its source text starts, its length, type and flag packed in one
  // word, and a payload whose fields are read by type only.
  static constexpr uint32_t kSizeBits = 28;  // texts of 256 MiB or more are refused
  union Payload {
    int64_t i;
    double d;
    const std::string* decoded;  // String with escapes: its text
    Range range;                 // Array: in items_; Object: in members_
    constexpr Payload() : i(0) {}
  };
  struct Node {
    uint32_t start = 0;
    uint32_t bits = uint32_t(JsonRef::Type::None) << kSizeBits;  // size, then 3 bits of type and the flag
    Payload v;
    constexpr Node() = default;
    Node(uint32_t start, uint32_t size, JsonRef::Type type, bool flag, Payload v)
        : start(start), bits(size | uint32_t(type) << kSizeBits | uint32_t(flag) << 31), v(v) {}
    JsonRef::Type type() const { return JsonRef::Type(bits >> kSizeBits & 7); }
    bool flag() const { return bits >> 31; }  // Bool: its value; String: it had escapes
    uint32_t size() const { return bits & ((1u << kSizeBits) - 1); }
  };
  struct Member {
    const char* key;
    uint64_t head;  // JsonKey::headOf(key)
    uint32_t keySize;
    uint32_t value;
  };
  static const Node& nodeOf(const JsonDoc* doc, uint32_t index);
  const char* text_ = nullptr;  // the source text
  std::vector<Node> nodes_;
  std::vector<uint32_t> items_;    // the items of every array, each array's together
  std::vector<Member> members_;    // the members of every object, each object's together, in file order
  std::deque<std::string> decoded_;  // strings and keys that had escapes
};

// A handle that refers to nothing reads a node of type None, with no members.
inline const JsonDoc::Node& JsonDoc::nodeOf(const JsonDoc* doc, uint32_t index) {
  static constexpr Node none{};
  return doc ? doc->nodes_[index] : none;
}
inline JsonRef::Type JsonRef::type() const { return JsonDoc::nodeOf(doc_, index_).type(); }
inline bool JsonRef::boolean() const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  return n.type() == Type::Bool && n.flag();
}
inline int64_t JsonRef::integer() const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  return n.type() == Type::Int ? n.v.i : 0;
}
inline double JsonRef::number() const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  return n.type() == Type::Int ? double(n.v.i) : n.type() == Type::Double ? n.v.d : 0.0;
}
inline std::string_view JsonRef::str() const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  if (n.type() != Type::String) return {};
  return n.flag() ? std::string_view(*n.v.decoded) : std::string_view(doc_->text_ + n.start + 1, n.size() - 2);
}
inline std::string_view JsonRef::raw() const {
  if (!doc_) return {};
  const auto& n = doc_->nodes_[index_];
  return {doc_->text_ + n.start, n.size()};
}
inline std::size_t JsonRef::size() const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  return n.type() == Type::Array || n.type() == Type::Object ? n.v.range.count : 0;
}
inline JsonRef JsonRef::at(std::size_t i) const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  if (n.type() == Type::Array && i < n.v.range.count) return JsonRef(doc_, doc_->items_[n.v.range.first + i]);
  if (n.type() == Type::Object && i < n.v.range.count) return JsonRef(doc_, doc_->members_[n.v.range.first + i].value);
  return {};
}
inline std::string_view JsonRef::keyAt(std::size_t i) const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  if (n.type() != Type::Object || i >= n.v.range.count) return {};
  const auto& m = doc_->members_[n.v.range.first + i];
  return {m.key, m.keySize};
}
inline std::size_t JsonRef::keyIndex(std::size_t i, const JsonKeySet& keys) const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  if (n.type() != Type::Object || i >= n.v.range.count) return keys.size();
  const auto& m = doc_->members_[n.v.range.first + i];
  return keys.indexOf(m.head, m.keySize, m.key);
}
inline JsonRef JsonRef::find(std::string_view key) const {
  const auto& n = JsonDoc::nodeOf(doc_, index_);
  if (n.type() != Type::Object) return {};
  // Keys are told apart by their first eight bytes and length; only longer
  // keys have more text to compare.
  const uint64_t head = JsonKey::headOf(key);
  for (uint32_t k = 0; k < n.v.range.count; ++k) {
    const auto& m = doc_->members_[n.v.range.first + k];
    if (m.head == head && m.keySize == key.size() &&
        (m.keySize <= 8 || key.substr(8) == std::string_view(m.key + 8, m.keySize - 8)))
      return JsonRef(doc_, m.value);
  }
  return {};
}

}  // namespace rt
