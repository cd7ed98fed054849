/*
 * Turns JSON text into Values and back. Decoding checks the size and looks for NUL bytes, then
 * lets nlohmann's SAX parser drive a builder that keeps a stack of the open containers; a callback
 * that returns false stops the parse, and the first reason recorded becomes the error. Encoding
 * walks the Value recursively, appending to one string, and tracks the containers it is inside to
 * catch cycles and excess depth. Builder and writer each serve a single call.
 */
#include "runtime/storage/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

namespace {

// Builds a Value straight from the parser's events, so that no intermediate
// tree is made and the limits are checked as the text is read.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
  explicit ValueBuilder(const JsonCodec::Limits& limits) : limits_(limits) {}

  bool null() override { return put(Value::null()); }
  bool boolean(bool b) override { return put(Value(b)); }
  bool number_integer(number_integer_t n) override {
    // The parser reports negative integers here and the others through number_unsigned, so both
    // test the range: -2147483648 stays an int, -2147483649 becomes a double.
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
      return put(Value(static_cast<int>(n)));
    return put(Value(static_cast<double>(n)));
  }
  bool number_unsigned(number_unsigned_t n) override {
    if (n <= static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max()))
      return put(Value(static_cast<int>(n)));
    return put(Value(static_cast<double>(n)));
  }
  bool number_float(number_float_t d, const string_t&) override { return put(Value(d)); }
  bool string(string_t& s) override { return put(Value(std::move(s))); }
  bool binary(binary_t&) override { return refuse("binary content"); }

  bool start_object(std::size_t) override { return open(Value::newMap()); }
  bool key(string_t& k) override {
    // Held until its value arrives. Keys of a nested object may overwrite it, because open() has
    // by then stored that object in its parent under the old key.
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Value::newList()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
    if (reason_.empty()) reason_ = "malformed JSON at byte " + std::to_string(pos) + ": " + trimWhat(ex.what());
    return false;
  }

  Value& result() { return root_; }
  const std::string& reason() const { return reason_; }

private:
  static std::string trimWhat(std::string w) {
    // nlohmann prefixes its messages with "[json.exception.parse_error.101] ".
    auto p = w.find("] ");
    return p == std::string::npos ? w : w.substr(p + 2);
  }

  bool refuse(std::string why) {
    if (reason_.empty()) reason_ = std::move(why);
    return false;
  }

  bool count() {
    // Containers count as well as their items, so [1,2] uses up three values.
    if (++values_ > limits_.maxValues)
      return refuse("more than " + std::to_string(limits_.maxValues) + " values");
    return true;
  }

  bool put(Value v) {
    if (!count()) return false;
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Value& top = stack_.back();
    if (auto l = top.list()) l->push_back(std::move(v));
    else top.map()->set(key_, std::move(v));
    return true;
  }

  bool open(Value container) {
    // The stack holds the containers already open, so with a limit of 64 the 64th level is
    // accepted and the 65th refused.
    if (static_cast<int>(stack_.size()) >= limits_.maxDepth)
      return refuse("nesting deeper than " + std::to_string(limits_.maxDepth));
    // The parent gets a copy and the stack keeps the other handle. This relies on both sharing one
    // list or map, so that items added through the stack show up in the parent.
    if (!put(container)) return false;
    stack_.push_back(std::move(container));
    return true;
  }

  // Only the stack's handle is dropped; the container already sits in its parent or in root_.
  bool close() {
    stack_.pop_back();
    return true;
  }

  // A reference, so the limits must outlive the builder, as decode()'s argument does.
  const JsonCodec::Limits& limits_;
  std::vector<Value> stack_;
  std::string key_;
  Value root_;
  std::size_t values_ = 0;
  std::string reason_;
};

// Appends the UTF-8 sequence starting at s[i] if it is well formed and
// returns its length; returns 0 for a bad sequence.
std::size_t validUtf8(std::string_view s, std::size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t len;
  uint32_t cp;
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; }
  else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; }
  else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; }
  else return 0;
  // A sequence cut short by the end of the text is refused here, which keeps the reads below
  // within s.
  if (i + len > s.size()) return 0;
  // Each continuation byte adds six bits: E2 82 AC starts with cp 2, goes to 0x82 and ends as
  // 0x20AC, which is above the three-byte minimum of 0x800.
  for (std::size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are invalid.
  static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

void writeText(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      std::size_t n = validUtf8(s, i);
      if (n == 0) {
        // Writes U+FFFD and steps over one byte only, so a valid character right after a bad lead
        // byte survives. A cut-off E2 82 therefore gives two replacement characters.
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(s.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        // JSON forbids raw control characters below 0x20 in strings; 0x7F is escaped in the same
        // way. The two hex digits come from the high and low half of the byte, so 0x1F ends in
        // "1f".
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

void writeDouble(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[40];
  // Without a format or precision, to_chars gives the shortest text that reads back as the same
  // double, at most 24 characters, so buf has room. 3.0 comes out as "3" and gains ".0" below;
  // 1e30 has an exponent and is left alone.
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
  out.append(t);
  // A whole double must still read back as a double.
  if (t.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

// Asked for map entries only. A list writes null in such a slot instead, so that later items keep
// their index.
bool writable(const Value& v) { return !v.isUndefined() && !v.isRef(); }

// After a failed write the output holds partial text and open_ is not unwound, so neither may be
// used again; encode() drops both.
class Writer {
public:
  explicit Writer(int maxDepth) : maxDepth_(maxDepth) {}

  bool write(std::string& out, const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Undefined:
      case Value::Kind::Ref:
      case Value::Kind::Null: out += "null"; return true;
      case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; return true;
      case Value::Kind::Int: out += std::to_string(v.asInt()); return true;
      case Value::Kind::Double: writeDouble(out, v.asDouble()); return true;
      case Value::Kind::Text: writeText(out, v.asText()); return true;
      case Value::Kind::List: {
        auto l = v.list();
        if (!enter(l.get())) return false;
        out += '[';
        for (std::size_t i = 0; i < l->size(); ++i) {
          if (i) out += ',';
          if (!write(out, (*l)[i])) return false;
        }
        out += ']';
        leave();
        return true;
      }
      case Value::Kind::Map: {
        auto m = v.map();
        if (!enter(m.get())) return false;
        out += '{';
        bool first = true;
        for (const auto& [k, e] : *m) {
          if (!writable(e)) continue;
          if (!first) out += ',';
          // Cleared only by an entry that is really written, so a skipped first entry leaves no
          // leading comma: {a: undefined, b: 1} gives {"b":1}.
          first = false;
          writeText(out, k);
          out += ':';
          if (!write(out, e)) return false;
        }
        out += '}';
        leave();
        return true;
      }
    }
    return true;
  }

  const std::string& reason() const { return reason_; }

private:
  // open_ is the path from the root to the current container, compared by address. Since leave()
  // takes finished containers off, one list held twice side by side is written twice, and only a
  // list inside itself is refused.
  bool enter(const void* container) {
    for (const void* p : open_)
      if (p == container) {
        reason_ = "a list or map contains itself";
        return false;
      }
    if (static_cast<int>(open_.size()) >= maxDepth_) {
      reason_ = "nesting deeper than " + std::to_string(maxDepth_);
      return false;
    }
    open_.push_back(container);
    return true;
  }
  void leave() { open_.pop_back(); }

  int maxDepth_;
  std::vector<const void*> open_;
  std::string reason_;
};

}  // namespace

Result<Value> JsonCodec::decode(std::string_view text, const Limits& limits) {
  if (text.size() > limits.maxBytes)
    return fail("input of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                std::to_string(limits.maxBytes));
  // The parser's lexer takes a NUL byte for the end of the input, so text
  // after one would go unread; no JSON text holds a raw NUL.
  if (auto nul = text.find('\0'); nul != std::string_view::npos)
    return fail("NUL byte at byte " + std::to_string(nul));
  ValueBuilder builder(limits);
  bool ok = false;
  // Turns what is thrown rather than reported through parse_error, such as std::bad_alloc, into an
  // error Result.
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    return fail(std::string("malformed JSON: ") + e.what());
  }
  if (!ok) return fail(builder.reason().empty() ? "malformed JSON" : builder.reason());
  return std::move(builder.result());
}

Result<std::string> JsonCodec::encode(const Value& value, int maxDepth) {
  std::string out;
  Writer w(maxDepth);
  if (!w.write(out, value)) return fail(w.reason());
  return out;
}

}  // namespace rt
