#include "runtime/movie/JsonDoc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace rt {
namespace {

bool isDigit(char c) { return unsigned(c - '0') < 10; }
bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Bytes that stand for themselves inside a string: printable ASCII but the
// quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x80; ++c) t[std::size_t(c)] = c != '"' && c != '\\';
  return t;
}();

// Powers of ten a double holds exactly.
constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

class JsonParser {
public:
  using Node = JsonDoc::Node;
  using Payload = JsonDoc::Payload;
  using Member = JsonDoc::Member;
  using Type = JsonRef::Type;

  JsonParser(std::string_view t, int maxDepth, std::size_t maxValues, JsonDoc& d)
      : begin_(t.data()), p_(t.data()), end_(t.data() + t.size()), maxDepth_(std::clamp(maxDepth, 0, JsonDoc::kMaxDepth)),
        maxValues_(maxValues), doc_(d) {}

  std::string run() {
    skipSpace();
    if (!value(0)) return error_;
    skipSpace();
    if (p_ != end_) return fail("unexpected text after the value");
    return {};
  }

private:
  std::string fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(p_ - begin_);
    return error_;
  }

  uint32_t offset(const char* p) const { return uint32_t(p - begin_); }

  void skipSpace() {
    while (p_ < end_ && isSpace(*p_)) ++p_;
  }

  bool literal(std::string_view word) {
    if (std::size_t(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return fail("invalid literal"), false;
    p_ += word.size();
    return true;
  }

  // Parses one value into a node of its own; its children, if any, follow
  // it in nodes_.
  bool value(int depth) {
    if (p_ >= end_) return fail("unexpected end of text"), false;
    if (doc_.nodes_.size() >= maxValues_) return fail("more than " + std::to_string(maxValues_) + " values"), false;
    if (*p_ == '{' || *p_ == '[') return container(depth, *p_ == '{');
    const char* start = p_;
    Type type;
    bool flag = false;
    Payload v;
    bool ok = true;
    switch (*p_) {
      case '"': {
        type = Type::String;
        std::string_view s;
        ok = string(s, v.decoded);
        flag = v.decoded != nullptr;
        break;
      }
      case 't': type = Type::Bool, flag = true, ok = literal("true"); break;
      case 'f': type = Type::Bool, ok = literal("false"); break;
      case 'n': type = Type::Null, ok = literal("null"); break;
      default: ok = number(type, v); break;
    }
    if (!ok) return false;
    // Made in place from its parts: a node put together beside and copied
    // whole would be read back before its parts were written out.
    doc_.nodes_.emplace_back(offset(start), uint32_t(p_ - start), type, flag, v);
    return true;
  }

  bool container(int depth, bool isObject) {
    if (depth + 1 > maxDepth_) return fail("nesting deeper than " + std::to_string(maxDepth_)), false;
    const uint32_t index = uint32_t(doc_.nodes_.size());
    doc_.nodes_.emplace_back();
    const char* start = p_;
    const char close = isObject ? '}' : ']';
    ++p_;
    const std::size_t mark = isObject ? memberStack_.size() : itemStack_.size();
    skipSpace();
    if (p_ < end_ && *p_ == close) {
      ++p_;
    } else {
      for (;;) {
        if (isObject) {
          if (p_ >= end_ || *p_ != '"') return fail("expected a key"), false;
          std::string_view key;
          const std::string* decoded;
          if (!string(key, decoded)) return false;
          skipSpace();
          if (p_ >= end_ || *p_ != ':') return fail("expected ':'"), false;
          ++p_;
          skipSpace();
          memberStack_.push_back({key.data(), headOf(key, decoded), uint32_t(key.size()), uint32_t(doc_.nodes_.size())});
        } else {
          itemStack_.push_back(uint32_t(doc_.nodes_.size()));
        }
        if (!value(depth + 1)) return false;
        skipSpace();
        if (p_ >= end_) return fail("unexpected end of text"), false;
        if (*p_ == ',') {
          ++p_;
          skipSpace();
          continue;
        }
        if (*p_ == close) {
          ++p_;
          break;
        }
        return fail(isObject ? "expected ',' or '}'" : "expected ',' or ']'"), false;
      }
    }
    Payload v;
    if (isObject) {
      if (!uniqueKeys(mark)) return false;
      v.range = {uint32_t(doc_.members_.size()), uint32_t(memberStack_.size() - mark)};
      doc_.members_.insert(doc_.members_.end(), memberStack_.begin() + std::ptrdiff_t(mark), memberStack_.end());
      memberStack_.resize(mark);
    } else {
      v.range = {uint32_t(doc_.items_.size()), uint32_t(itemStack_.size() - mark)};
      doc_.items_.insert(doc_.items_.end(), itemStack_.begin() + std::ptrdiff_t(mark), itemStack_.end());
      itemStack_.resize(mark);
    }
    doc_.nodes_[index] = Node(offset(start), uint32_t(p_ - start), isObject ? Type::Object : Type::Array, false, v);
    return true;
  }

  static std::string_view keyOf(const Member& m) { return {m.key, m.keySize}; }

  // JsonKey::headOf(key), read as one word where eight bytes of the text
  // from the key's start are there to read.
  uint64_t headOf(std::string_view key, const std::string* decoded) const {
    if (decoded || end_ - key.data() < 8) return JsonKey::headOf(key);
    uint64_t h;
    std::memcpy(&h, key.data(), 8);
    if constexpr (std::endian::native == std::endian::big) h = __builtin_bswap64(h);
    return key.size() >= 8 ? h : h & ((uint64_t(1) << (8 * key.size())) - 1);
  }

  // Parsers differ on which of two equal keys wins, and a manifest read by
  // two of them must mean one thing: a key given twice is an error.
  bool uniqueKeys(std::size_t mark) {
    const std::size_t count = memberStack_.size() - mark;
    if (count < 2) return true;
    std::string_view dup;
    if (count <= 8) {
      // Keys of one object mostly differ in length or in their first eight
      // bytes, which are compared as one number before the text.
      for (std::size_t a = mark; a < memberStack_.size() && dup.data() == nullptr; ++a)
        for (std::size_t b = a + 1; b < memberStack_.size(); ++b) {
          const Member &x = memberStack_[a], &y = memberStack_[b];
          if (x.head == y.head && x.keySize == y.keySize && (x.keySize <= 8 || keyOf(x) == keyOf(y))) {
            dup = keyOf(x);
            break;
          }
        }
    } else {
      sortedKeys_.clear();
      for (std::size_t k = mark; k < memberStack_.size(); ++k) sortedKeys_.push_back(keyOf(memberStack_[k]));
      std::sort(sortedKeys_.begin(), sortedKeys_.end());
      if (auto it = std::adjacent_find(sortedKeys_.begin(), sortedKeys_.end()); it != sortedKeys_.end()) dup = *it;
    }
    if (dup.data() == nullptr) return true;
    const std::string shown(dup.substr(0, 40));
    return fail("key '" + shown + (dup.size() > 40 ? "...'" : "'") + " given twice"), false;
  }

  // Reads a number. Its digits are gathered as they are checked, and a
  // number of at most 19 digits whose digits fit 53 bits and whose power of
  // ten is at most 22 is one exact division or multiplication of doubles,
  // so correctly rounded; every other number goes through from_chars.
  bool number(Type& type, Payload& v) {
    // Most numbers are short whole or decimal numbers without an exponent:
    // read here, every other number (and every malformed one) by
    // fullNumber from its start.
    const char* p = p_;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    uint64_t mantissa = 0;
    for (; p < end_ && isDigit(*p); ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
    const std::ptrdiff_t whole = p - digits;
    if (whole == 0 || (whole > 1 && *digits == '0')) return fullNumber(type, v);
    std::ptrdiff_t fraction = 0;
    if (p < end_ && *p == '.') {
      const char* first = ++p;
      for (; p < end_ && isDigit(*p); ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
      fraction = p - first;
      if (fraction == 0) return fullNumber(type, v);
    }
    if (p < end_ && (*p == 'e' || *p == 'E')) return fullNumber(type, v);
    if (fraction == 0 && whole <= 18) {
      type = Type::Int;
      v.i = negative ? -int64_t(mantissa) : int64_t(mantissa);
    } else if (fraction > 0 && whole + fraction <= 19 && mantissa <= (uint64_t(1) << 53)) {
      const double d = double(mantissa) / kPow10[std::size_t(fraction)];
      type = Type::Double;
      v.d = negative ? -d : d;
    } else {
      return fullNumber(type, v);
    }
    p_ = p;
    return true;
  }

  [[gnu::noinline]] bool fullNumber(Type& type, Payload& v) {
    const char* start = p_;
    const char* p = p_;
    const bool negative = p < end_ && *p == '-';
    if (negative) ++p;
    if (p >= end_ || !isDigit(*p)) return p_ = p, fail("invalid value"), false;
    // Wraps past 19 digits, when it is not used.
    uint64_t mantissa = 0;
    const char* digits = p;
    if (*p == '0') {
      ++p;
      if (p < end_ && isDigit(*p)) return p_ = p, fail("leading zero in a number"), false;
    } else {
      for (; p < end_ && isDigit(*p); ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
    }
    std::ptrdiff_t count = p - digits;  // digits, a leading zero among them
    std::ptrdiff_t fraction = 0;        // digits after the point
    bool isInt = true;
    if (p < end_ && *p == '.') {
      ++p;
      isInt = false;
      const char* first = p;
      for (; p < end_ && isDigit(*p); ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
      fraction = p - first;
      if (fraction == 0) return p_ = p, fail("invalid number"), false;
      count += fraction;
    }
    long exponent = 0;
    if (p < end_ && (*p == 'e' || *p == 'E')) {
      ++p;
      isInt = false;
      const bool negativeExponent = p < end_ && *p == '-';
      if (p < end_ && (*p == '+' || *p == '-')) ++p;
      if (p >= end_ || !isDigit(*p)) return p_ = p, fail("invalid number"), false;
      for (; p < end_ && isDigit(*p); ++p) exponent = std::min(exponent * 10 + (*p - '0'), 1000000000L);
      if (negativeExponent) exponent = -exponent;
    }
    p_ = p;
    if (isInt && count <= 18) {
      type = Type::Int;
      v.i = negative ? -int64_t(mantissa) : int64_t(mantissa);
      return true;
    }
    const long power = exponent - long(fraction);
    if (!isInt && count <= 19 && mantissa <= (uint64_t(1) << 53) && power >= -22 && power <= 22) {
      const double m = double(mantissa);
      const double d = power < 0 ? m / kPow10[std::size_t(-power)] : m * kPow10[std::size_t(power)];
      type = Type::Double;
      v.d = negative ? -d : d;
      return true;
    }
    return slowNumber(type, v, start, p, isInt);
  }

  bool slowNumber(Type& type, Payload& v, const char* b, const char* e, bool isInt) {
    if (isInt) {
      auto r = std::from_chars(b, e, v.i);
      if (r.ec == std::errc() && r.ptr == e) {
        type = Type::Int;
        return true;
      }
    }
    auto r = std::from_chars(b, e, v.d);
    if (r.ptr != e || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) return fail("invalid number"), false;
    if (r.ec == std::errc::result_out_of_range) {
      // Too large for a double is an error; too small is zero of its sign.
      if (decimalExponent(b, e) >= 0) return p_ = b, fail("number out of range"), false;
      v.d = *b == '-' ? -0.0 : 0.0;
    }
    type = Type::Double;
    return true;
  }

  // The power of ten of a number's leading digit: 2 for "123", -3 for
  // "0.00123e0", 400 for "1e400". Only its sign matters (an out-of-range
  // number overflows when it is not negative), so it saturates.
  static long decimalExponent(const char* b, const char* e) {
    if (b < e && *b == '-') ++b;
    long lead = 0;
    bool seen = false, fraction = false;
    const char* p = b;
    for (; p < e && *p != 'e' && *p != 'E'; ++p) {
      if (*p == '.') {
        fraction = true;
        continue;
      }
      if (!seen && *p == '0') {
        if (fraction) --lead;
        continue;
      }
      if (!seen) {
        seen = true;
        if (fraction) --lead;
      } else if (!fraction) {
        ++lead;
      }
    }
    if (!seen) return -1;  // zero never overflows
    long exponent = 0;
    if (p < e) {
      ++p;
      const bool negative = p < e && *p == '-';
      if (p < e && (*p == '+' || *p == '-')) ++p;
      for (; p < e; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 1000000000L);
      if (negative) exponent = -exponent;
    }
    return lead + exponent;
  }

  static void putUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) out += char(0xc0 | cp >> 6), out += char(0x80 | (cp & 0x3f));
    else if (cp < 0x10000) out += char(0xe0 | cp >> 12), out += char(0x80 | (cp >> 6 & 0x3f)), out += char(0x80 | (cp & 0x3f));
    else
      out += char(0xf0 | cp >> 18), out += char(0x80 | (cp >> 12 & 0x3f)), out += char(0x80 | (cp >> 6 & 0x3f)),
          out += char(0x80 | (cp & 0x3f));
  }

  bool hex4(uint32_t& v) {
    if (end_ - p_ < 4) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = *p_++;
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v << 4 | uint32_t(d);
    }
    return true;
  }

  // Length of a valid UTF-8 sequence starting at p, or 0.
  std::size_t utf8Length(const char* p) const {
    auto byte = [&](std::ptrdiff_t k) { return k < end_ - p ? uint8_t(p[k]) : 0; };
    uint8_t c = byte(0);
    auto cont = [&](std::ptrdiff_t k) { return (byte(k) & 0xc0) == 0x80; };
    if (c >= 0xc2 && c <= 0xdf) return cont(1) ? 2 : 0;
    if (c >= 0xe0 && c <= 0xef) {
      uint8_t c1 = byte(1);
      if ((c == 0xe0 && c1 < 0xa0) || (c == 0xed && c1 > 0x9f)) return 0;  // overlong, surrogate
      return cont(1) && cont(2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
      uint8_t c1 = byte(1);
      if ((c == 0xf0 && c1 < 0x90) || (c == 0xf4 && c1 > 0x8f)) return 0;
      return cont(1) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
  }

  // Past the bytes from p that stand for themselves in a string.
  const char* skipPlain(const char* p) const {
    while (p < end_ && kPlain[uint8_t(*p)]) ++p;
    return p;
  }

  // Reads a string (p_ at its opening quote). Text without escapes is
  // viewed in place; text with escapes is decoded into a string of the
  // document, which `decoded` then points to (nullptr otherwise). Most
  // strings are short keys and names of plain bytes, read here; the rest
  // are read by a function of their own.
  bool string(std::string_view& out, const std::string*& decoded) {
    const char* start = p_ + 1;
    const char* p = skipPlain(start);
    if (p < end_ && *p == '"') {
      out = std::string_view(start, std::size_t(p - start));
      decoded = nullptr;
      p_ = p + 1;
      return true;
    }
    return escapedString(out, decoded);
  }

  [[gnu::noinline]] bool escapedString(std::string_view& out, const std::string*& decoded) {
    ++p_;  // opening quote
    const char* start = p_;
    const char* pending = p_;  // where the text not yet copied starts
    std::string* copy = nullptr;
    for (;;) {
      p_ = skipPlain(p_);
      if (p_ >= end_) return fail("unterminated string"), false;
      const uint8_t c = uint8_t(*p_);
      if (c == '"') break;
      if (c >= 0x80) {
        const std::size_t len = utf8Length(p_);
        if (len == 0) return fail("invalid UTF-8"), false;
        p_ += len;
        continue;
      }
      if (c != '\\') return fail("control character in a string"), false;
      if (!copy) copy = &doc_.decoded_.emplace_back();
      copy->append(pending, p_);
      ++p_;
      if (p_ >= end_) return fail("unterminated string"), false;
      switch (*p_++) {
        case '"': *copy += '"'; break;
        case '\\': *copy += '\\'; break;
        case '/': *copy += '/'; break;
        case 'b': *copy += '\b'; break;
        case 'f': *copy += '\f'; break;
        case 'n': *copy += '\n'; break;
        case 'r': *copy += '\r'; break;
        case 't': *copy += '\t'; break;
        case 'u': {
          uint32_t cp;
          if (!hex4(cp)) return fail("bad \\u escape"), false;
          if (cp >= 0xd800 && cp <= 0xdbff) {
            uint32_t lo;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return fail("lone surrogate"), false;
            p_ += 2;
            if (!hex4(lo) || lo < 0xdc00 || lo > 0xdfff) return fail("lone surrogate"), false;
            cp = 0x10000 + ((cp - 0xd800) << 10) + (lo - 0xdc00);
          } else if (cp >= 0xdc00 && cp <= 0xdfff) {
            return fail("lone surrogate"), false;
          }
          putUtf8(*copy, cp);
          break;
        }
        default: return fail("bad escape"), false;
      }
      pending = p_;
    }
    if (copy) copy->append(pending, p_);
    out = copy ? std::string_view(*copy) : std::string_view(start, std::size_t(p_ - start));
    decoded = copy;
    ++p_;  // closing quote
    return true;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  int maxDepth_;
  std::size_t maxValues_;
  JsonDoc& doc_;
  // The children of the containers being read, innermost last.
  std::vector<uint32_t> itemStack_;
  std::vector<Member> memberStack_;
  std::vector<std::string_view> sortedKeys_;
  std::string error_;
};

Result<JsonDoc> JsonDoc::parse(std::string_view text, int maxDepth, std::size_t maxValues) {
  if (text.size() >= std::size_t(1) << kSizeBits) return fail("JSON text of 256 MiB or more");
  JsonDoc doc;
  doc.text_ = text.data();
  // A compact manifest holds a value per 8 to 11 bytes, three quarters of
  // them object members: room for a value per 8 bytes and a member per 12
  // seldom needs to grow (untouched room costs address space only).
  doc.nodes_.reserve(std::min(text.size() / 8 + 1, maxValues));
  doc.members_.reserve(std::min(text.size() / 12 + 1, maxValues));
  doc.items_.reserve(std::min(text.size() / 16 + 1, maxValues));
  std::string err = JsonParser(text, maxDepth, maxValues, doc).run();
  if (!err.empty()) return fail(err);
  return doc;
}

}  // namespace rt
