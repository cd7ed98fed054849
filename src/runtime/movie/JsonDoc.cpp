#include "runtime/movie/JsonDoc.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rt {

class JsonParser {
public:
  JsonParser(std::string_view t, int maxDepth, std::size_t maxValues, JsonDoc& d)
      : text_(t), maxDepth_(std::clamp(maxDepth, 0, JsonDoc::kMaxDepth)), maxValues_(maxValues), doc_(d) {}

  std::string run() {
    skipSpace();
    if (!value(0)) return error_;
    skipSpace();
    if (pos_ != text_.size()) return fail("unexpected text after the value");
    // Children were gathered on a stack per container; kids_ now holds them
    // contiguously per container.
    return {};
  }

private:
  std::string fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
    return error_;
  }

  void skipSpace() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
      ++pos_;
    }
  }

  bool literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return fail("invalid literal"), false;
    pos_ += word.size();
    return true;
  }

  bool value(int depth) {
    if (pos_ >= text_.size()) return fail("unexpected end of text"), false;
    const std::size_t start = pos_;
    if (doc_.nodes_.size() >= maxValues_) return fail("more than " + std::to_string(maxValues_) + " values"), false;
    const uint32_t index = uint32_t(doc_.nodes_.size());
    doc_.nodes_.emplace_back();
    char c = text_[pos_];
    bool ok = true;
    JsonDoc::Node n;
    switch (c) {
      case '{': ok = container(depth, true, n); break;
      case '[': ok = container(depth, false, n); break;
      case '"': n.type = JsonRef::Type::String; ok = string(n.s); break;
      case 't': n.type = JsonRef::Type::Bool; n.b = true; ok = literal("true"); break;
      case 'f': n.type = JsonRef::Type::Bool; ok = literal("false"); break;
      case 'n': ok = literal("null"); break;
      default: ok = number(n); break;
    }
    if (!ok) return false;
    n.raw = text_.substr(start, pos_ - start);
    doc_.nodes_[index] = n;
    return true;
  }

  bool container(int depth, bool isObject, JsonDoc::Node& n) {
    if (depth + 1 > maxDepth_) return fail("nesting deeper than " + std::to_string(maxDepth_)), false;
    n.type = isObject ? JsonRef::Type::Object : JsonRef::Type::Array;
    const char close = isObject ? '}' : ']';
    ++pos_;
    const std::size_t mark = stack_.size();
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == close) {
      ++pos_;
    } else {
      for (;;) {
        std::string_view key;
        if (isObject) {
          skipSpace();
          if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a key"), false;
          if (!string(key)) return false;
          skipSpace();
          if (pos_ >= text_.size() || text_[pos_] != ':') return fail("expected ':'"), false;
          ++pos_;
        }
        skipSpace();
        stack_.push_back({uint32_t(doc_.nodes_.size()), key});
        if (!value(depth + 1)) return false;
        skipSpace();
        if (pos_ >= text_.size()) return fail("unexpected end of text"), false;
        if (text_[pos_] == ',') {
          ++pos_;
          continue;
        }
        if (text_[pos_] == close) {
          ++pos_;
          break;
        }
        return fail(isObject ? "expected ',' or '}'" : "expected ',' or ']'"), false;
      }
    }
    if (isObject && !uniqueKeys(mark)) return false;
    n.first = uint32_t(doc_.kids_.size());
    n.count = uint32_t(stack_.size() - mark);
    for (std::size_t k = mark; k < stack_.size(); ++k) {
      doc_.kids_.push_back(stack_[k].first);
      doc_.keys_.push_back(stack_[k].second);
    }
    stack_.resize(mark);
    return true;
  }

  // Parsers differ on which of two equal keys wins, and a manifest read by
  // two of them must mean one thing: a key given twice is an error.
  bool uniqueKeys(std::size_t mark) {
    const std::size_t count = stack_.size() - mark;
    if (count < 2) return true;
    std::string_view dup;
    if (count <= 8) {
      for (std::size_t a = mark; a < stack_.size() && dup.data() == nullptr; ++a)
        for (std::size_t b = a + 1; b < stack_.size(); ++b)
          if (stack_[a].second == stack_[b].second) {
            dup = stack_[a].second;
            break;
          }
    } else {
      std::vector<std::string_view> keys;
      keys.reserve(count);
      for (std::size_t k = mark; k < stack_.size(); ++k) keys.push_back(stack_[k].second);
      std::sort(keys.begin(), keys.end());
      if (auto it = std::adjacent_find(keys.begin(), keys.end()); it != keys.end()) dup = *it;
    }
    if (dup.data() == nullptr) return true;
    const std::string shown(dup.substr(0, 40));
    return fail("key '" + shown + (dup.size() > 40 ? "...'" : "'") + " given twice"), false;
  }

  bool number(JsonDoc::Node& n) {
    const std::size_t start = pos_;
    auto digit = [&] { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; };
    auto digits = [&] {
      if (!digit()) return false;
      while (digit()) ++pos_;
      return true;
    };
    bool isInt = true;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    if (!digit()) return fail("invalid value"), false;
    if (text_[pos_] == '0') {
      ++pos_;
      if (digit()) return fail("leading zero in a number"), false;
    } else {
      digits();
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      isInt = false;
      if (!digits()) return fail("invalid number"), false;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      isInt = false;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digits()) return fail("invalid number"), false;
    }
    const char* b = text_.data() + start;
    const char* e = text_.data() + pos_;
    if (isInt) {
      auto r = std::from_chars(b, e, n.i);
      if (r.ec == std::errc() && r.ptr == e) {
        n.type = JsonRef::Type::Int;
        return true;
      }
    }
    auto r = std::from_chars(b, e, n.d);
    if (r.ptr != e || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) return fail("invalid number"), false;
    if (r.ec == std::errc::result_out_of_range) {
      // Too large for a double is an error; too small is zero of its sign.
      if (decimalExponent(b, e) >= 0) return pos_ = start, fail("number out of range"), false;
      n.d = *b == '-' ? -0.0 : 0.0;
    }
    n.type = JsonRef::Type::Double;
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
    if (pos_ + 4 > text_.size()) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text_[pos_++];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v << 4 | uint32_t(d);
    }
    return true;
  }

  // Length of a valid UTF-8 sequence starting at p, or 0.
  std::size_t utf8Length(std::size_t p) const {
    auto byte = [&](std::size_t k) { return k < text_.size() ? uint8_t(text_[k]) : 0; };
    uint8_t c = byte(p);
    auto cont = [&](std::size_t k) { return (byte(k) & 0xc0) == 0x80; };
    if (c >= 0xc2 && c <= 0xdf) return cont(p + 1) ? 2 : 0;
    if (c >= 0xe0 && c <= 0xef) {
      uint8_t c1 = byte(p + 1);
      if ((c == 0xe0 && c1 < 0xa0) || (c == 0xed && c1 > 0x9f)) return 0;  // overlong, surrogate
      return cont(p + 1) && cont(p + 2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
      uint8_t c1 = byte(p + 1);
      if ((c == 0xf0 && c1 < 0x90) || (c == 0xf4 && c1 > 0x8f)) return 0;
      return cont(p + 1) && cont(p + 2) && cont(p + 3) ? 4 : 0;
    }
    return 0;
  }

  bool string(std::string_view& out) {
    ++pos_;  // opening quote
    const std::size_t start = pos_;
    std::string* copy = nullptr;
    for (;;) {
      if (pos_ >= text_.size()) return fail("unterminated string"), false;
      uint8_t c = uint8_t(text_[pos_]);
      if (c == '"') break;
      if (c < 0x20) return fail("control character in a string"), false;
      if (c == '\\') {
        if (!copy) copy = &doc_.decoded_.emplace_back(text_.substr(start, pos_ - start));
        ++pos_;
        if (pos_ >= text_.size()) return fail("unterminated string"), false;
        char e = text_[pos_++];
        switch (e) {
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
              if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u') return fail("lone surrogate"), false;
              pos_ += 2;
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
        continue;
      }
      std::size_t len = 1;
      if (c >= 0x80 && (len = utf8Length(pos_)) == 0) return fail("invalid UTF-8"), false;
      if (copy) copy->append(text_.substr(pos_, len));
      pos_ += len;
    }
    out = copy ? std::string_view(*copy) : text_.substr(start, pos_ - start);
    ++pos_;  // closing quote
    return true;
  }

  std::string_view text_;
  int maxDepth_;
  std::size_t maxValues_;
  JsonDoc& doc_;
  std::size_t pos_ = 0;
  std::vector<std::pair<uint32_t, std::string_view>> stack_;
  std::string error_;
};

Result<JsonDoc> JsonDoc::parse(std::string_view text, int maxDepth, std::size_t maxValues) {
  JsonDoc doc;
  doc.nodes_.reserve(std::min(text.size() / 16 + 1, maxValues));
  std::string err = JsonParser(text, maxDepth, maxValues, doc).run();
  if (!err.empty()) return fail(err);
  return doc;
}

}  // namespace rt
