/*
 * Turns the JSON text of a movie manifest into ManifestData, or stops at the first problem with
 * one reason. parseManifest parses the text, then reads header, symbols and sounds through Reader
 * objects that share one error string; once it is set, further typed reads do nothing, so a run of
 * reads can end in a single check of ok(). Reader::object refuses foreign keys and fills the
 * per-thread MemberIndex that later lookups use. readTimeline, readShapes and readParams fill the
 * parts of a symbol. References between symbols are resolved after the whole list is read, and
 * checkNesting, which needs them resolved, then bounds the cost of building an instance.
 */
#include "runtime/movie/Manifest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "runtime/movie/JsonDoc.h"
#include "runtime/movie/Png.h"
#include "runtime/storage/JsonCodec.h"

namespace rt {
namespace {

// Largest magnitude taken for positions, sizes, path points and matrix entries.
constexpr double kMaxCoord = 1e6;

// Items of a JSON list, or none (an absent optional list).
struct JsonArray {
  JsonRef list;
  // A default-made JsonArray holds no list and counts as empty, so loops over an absent optional
  // list need no special case.
  std::size_t size() const { return list.ok() ? list.size() : 0; }
  JsonRef operator[](std::size_t i) const { return list.at(i); }
  // Just enough of an iterator for range-for. It points back at the JsonArray, which therefore has
  // to outlive the loop.
  struct Iter {
    const JsonArray* a;
    std::size_t i;
    JsonRef operator*() const { return (*a)[i]; }
    Iter& operator++() { ++i; return *this; }
    bool operator!=(const Iter& o) const { return i != o.i; }
  };
  Iter begin() const { return {this, 0}; }
  Iter end() const { return {this, size()}; }
};

// A key that the reader names, hashed at compile time.
struct Key {
  // Declared before hash, because hash is initialised from it. The length N - 1 leaves out the
  // literal's closing zero byte.
  std::string_view name;
  uint32_t hash;
  template <std::size_t N>
  consteval Key(const char (&s)[N]) : name(s, N - 1), hash(hashOf(name)) {}
  // 32-bit FNV-1a. MemberIndex::add runs the same function over the keys of the text, and lookups
  // rely on both sides agreeing.
  static constexpr uint32_t hashOf(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
  }
  operator std::string_view() const { return name; }
};
std::string operator+(const std::string& a, const Key& k) { return a + std::string(k.name); }

// The members of one object by key hash: the object that a reader checked
// last, so that reading its fields is one probe each, not a scan of its
// members. One table serves every reader; a reader whose object was
// indexed over since reads by scanning.
struct MemberIndex {
  // A power of two, since a hash is turned into a slot with & (kSlots - 1).
  static constexpr std::size_t kSlots = 64;
  struct Slot {
    uint32_t hash = 0;
    // Position of the member in its object. At most 32 members are indexed, so 16 bits are ample.
    uint16_t member = 0;
    uint16_t gen = 0;  // the slot is in use while this is gen
  };
  std::array<Slot, kSlots> slots{};
  // Raising this empties the table without touching the slots. 0 is kept to mean "not indexed", so
  // it is skipped when the counter wraps.
  uint16_t gen = 0;
  const char* object = nullptr;  // where the text of the indexed object starts

  // One table per thread, so parsing on several threads needs no lock.
  static MemberIndex& get() {
    thread_local MemberIndex index;
    return index;
  }
  // Indexes j when every key is one of `allowed`; returns the index stamp
  // (0 when j is not indexed: objects of more members than half the slots,
  // which only repeated keys can make, are read by scanning), or the first
  // key that is not allowed.
  uint16_t add(JsonRef j, std::initializer_list<Key> allowed, std::string_view& unknown) {
    // Cleared until the index is complete, so that an early return leaves no object marked as
    // indexed.
    object = nullptr;
    // With at most 32 of 64 slots in use, a probe is certain to meet a free slot, which is what
    // ends the loops here and in find.
    const bool indexed = j.size() <= kSlots / 2;
    // After stamp 65535 the counter returns to 0. Slots stamped 1 long ago would then look in use
    // again, hence the one full clearing.
    if (indexed && ++gen == 0) {  // the stamps wrapped: forget every slot
      slots.fill({});
      gen = 1;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string_view k = j.keyAt(i);
      const uint32_t h = Key::hashOf(k);
      // The hash comparison rejects most candidates cheaply; the name comparison settles it, as
      // two different keys can share a hash. Objects too large to index still have their keys
      // checked here.
      if (std::none_of(allowed.begin(), allowed.end(), [&](const Key& a) { return a.hash == h && a.name == k; })) {
        unknown = k;
        return 0;
      }
      if (!indexed) continue;
      std::size_t at = h & (kSlots - 1);
      // The first of repeated keys counts, as for JsonRef::find.
      while (slots[at].gen == gen && !(slots[at].hash == h && j.keyAt(slots[at].member) == k)) at = (at + 1) & (kSlots - 1);
      // The probe stopped either at a free slot, which is filled, or at an equal key, which is
      // left alone.
      if (slots[at].gen != gen) slots[at] = {h, uint16_t(i), gen};
    }
    if (!indexed) return 0;
    object = j.raw().data();
    return gen;
  }
  JsonRef find(JsonRef o, uint16_t stamp, const Key& key) const {
    // The index is used only if it was built last for this very object: the stamp shows whether
    // another object was indexed since, the text address whether the caller asks about a different
    // object. Otherwise a plain scan gives the same member, just slower.
    if (stamp == 0 || stamp != gen || o.raw().data() != object) return o.find(key.name);
    // Linear probing from the key's home slot; a slot with an older stamp ends the chain and means
    // the key is absent.
    for (std::size_t at = key.hash & (kSlots - 1); slots[at].gen == gen; at = (at + 1) & (kSlots - 1))
      if (slots[at].hash == key.hash && o.keyAt(slots[at].member) == key.name) return o.at(slots[at].member);
    return {};
  }
};

// Reads fields of one JSON object with type and range checks. The first
// failure is kept (with the object's context) and later reads do nothing.
class Reader {
public:
  // Borrows the error string, which has to outlive the reader. Readers made on the same string
  // stop together: a failure in one makes ok() false in the others.
  Reader(std::string& err, std::string where) : err_(err), where_(std::move(where)) {}

  bool ok() const { return err_.empty(); }
  // A reader for a part of this object, whose errors name the part too.
  Reader sub(const std::string& part) const { return Reader(err_, where_ + ", " + part); }
  // Returns false in each case, so callers can write "return r.fail(...)". The message is kept
  // only if none is there yet, since later ones may merely follow from the first.
  bool fail(const std::string& msg) {
    if (err_.empty()) err_ = where_.empty() ? msg : where_ + ": " + msg;
    return false;
  }

  // The object itself must be a JSON object holding only allowed keys.
  bool object(JsonRef j, std::initializer_list<Key> allowed) {
    if (!ok()) return false;
    if (!j.isObject()) return fail("expected an object");
    std::string_view unknown;
    // Checking another object with the same reader replaces the stamp; fields of the earlier
    // object can still be read, by scanning.
    stamp_ = MemberIndex::get().add(j, allowed, unknown);
    if (unknown.data()) return fail("unknown key '" + clip(std::string(unknown)) + "'");
    return true;
  }

  // The member of o under key; ok() is false when there is none.
  JsonRef find(JsonRef o, const Key& key) const { return MemberIndex::get().find(o, stamp_, key); }
  bool has(JsonRef o, const Key& key) const { return find(o, key).ok(); }

  // An absent optional member returns true and leaves out as it was, so the default in the
  // description stands. The other typed reads follow the same rule.
  bool num(JsonRef o, const Key& key, double& out, double lo, double hi, bool required = false) {
    if (!ok()) return false;
    JsonRef it = find(o, key);
    if (!it.ok()) return required ? fail(std::string("missing '") + key + "'") : true;
    if (!it.isNumber()) return fail(std::string("'") + key + "' is not a number");
    double v = it.number();
    // NaN compares false with both bounds and would slip through them, so finiteness is tested on
    // its own.
    if (!std::isfinite(v) || v < lo || v > hi) return fail(std::string("'") + key + "' out of range");
    out = v;
    return true;
  }

  bool integer(JsonRef o, const Key& key, int& out, long lo, long hi, bool required = false) {
    if (!ok()) return false;
    JsonRef it = find(o, key);
    if (!it.ok()) return required ? fail(std::string("missing '") + key + "'") : true;
    if (!it.isInt()) return fail(std::string("'") + key + "' is not an integer");
    int64_t v = it.integer();
    // The range is checked on the 64-bit value, before the cast to int could cut it. A hi below lo
    // refuses every value; parseManifest relies on this when there are no blobs.
    if (v < lo || v > hi) return fail(std::string("'") + key + "' out of range");
    out = int(v);
    return true;
  }

  bool boolean(JsonRef o, const Key& key, bool& out) {
    if (!ok()) return false;
    JsonRef it = find(o, key);
    if (!it.ok()) return true;
    if (!it.isBool()) return fail(std::string("'") + key + "' is not true or false");
    out = it.boolean();
    return true;
  }

  bool text(JsonRef o, const Key& key, std::string& out, std::size_t maxLen, bool required = false) {
    if (!ok()) return false;
    JsonRef it = find(o, key);
    if (!it.ok()) return required ? fail(std::string("missing '") + key + "'") : true;
    if (!it.isString()) return fail(std::string("'") + key + "' is not text");
    // The limit counts bytes, not characters.
    if (it.str().size() > maxLen) return fail(std::string("'") + key + "' too long");
    out = std::string(it.str());
    return true;
  }

  bool name(JsonRef o, const Key& key, std::string& out, bool required = false) {
    if (!text(o, key, out, kMaxNameLength, required)) return false;
    // An empty text passes for an optional name, where it reads the same as an absent one.
    if (required && out.empty()) return fail(std::string("'") + key + "' is empty");
    return true;
  }

  bool color(JsonRef o, const Key& key, Color& out, bool required = false) {
    std::string s;
    if (!text(o, key, s, 16, required)) return false;
    // An absent colour leaves s empty, which parseColor would refuse, so this returns first and
    // keeps the caller's default.
    if (!has(o, key)) return true;
    auto c = parseColor(s);
    if (!c) return fail(std::string("'") + key + "' is not a colour #rrggbb or #rrggbbaa");
    out = *c;
    return true;
  }

  bool optColor(JsonRef o, const Key& key, std::optional<Color>& out) {
    // Leaves out unset, so "no colour" stays distinct from a given one. It returns true here even
    // after an earlier failure; readShapes therefore checks ok() once its reads are done.
    if (!has(o, key)) return true;
    Color c;
    if (!color(o, key, c)) return false;
    out = c;
    return true;
  }

  // An array under key with at most maxItems items. Absent reads as an
  // empty list (reported as nullopt only when required).
  std::optional<JsonArray> array(JsonRef o, const Key& key, std::size_t maxItems, bool required = false) {
    if (!ok()) return std::nullopt;
    JsonRef it = find(o, key);
    if (!it.ok()) {
      // The comma records the error and then yields nullopt. For callers nullopt means failure,
      // while an absent optional list is an empty JsonArray.
      if (required) return fail(std::string("missing '") + key + "'"), std::nullopt;
      return JsonArray{};
    }
    if (!it.isArray()) return fail(std::string("'") + key + "' is not a list"), std::nullopt;
    if (it.size() > maxItems) return fail(std::string("too many entries in '") + key + "'"), std::nullopt;
    return JsonArray{it};
  }

  static std::optional<Color> parseColor(const std::string& s) {
    // Seven characters are # and six digits, nine are # and eight; eight hex digits exactly fill
    // the 32 bits of v.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      char ch = s[i];
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v << 4 | uint32_t(d);
    }
    if (s.size() == 7) return Color::rgb(v);
    // The last two digits are opacity: "#ff800080" gives colour 0xff8000 and alpha 0x80 / 255,
    // about 0.5.
    return Color::rgb(v >> 8, (v & 0xff) / 255.0);
  }

  // Keeps manifest text quoted in an error message short.
  static std::string clip(const std::string& s) { return s.size() > 40 ? s.substr(0, 40) + "..." : s; }

private:
  std::string& err_;
  std::string where_;
  uint16_t stamp_ = 0;  // the index stamp of the object checked last
};

bool readShapes(Reader& r, JsonRef o, std::vector<ShapeItem>& out) {
  auto arr = r.array(o, "shapes", kMaxShapeItems);
  if (!arr) return false;
  // The size was held to kMaxShapeItems by array(), so a manifest cannot make this reserve more
  // than that.
  out.reserve(arr->size());
  for (JsonRef s : *arr) {
    // The reader is the symbol's own, so errors name the symbol and not the shape. Its stamp now
    // belongs to s, and further reads of o fall back to scanning.
    if (!r.object(s, {"type", "x", "y", "w", "h", "radius", "path", "fill", "stroke", "strokeWidth", "fillRule"}))
      return false;
    ShapeItem item;
    std::string type;
    if (!r.text(s, "type", type, 16, true)) return false;
    if (type == "rect") item.kind = ShapeItem::Rect;
    else if (type == "roundRect") item.kind = ShapeItem::RoundRect;
    else if (type == "ellipse") item.kind = ShapeItem::Ellipse;
    else if (type == "path") item.kind = ShapeItem::Path;
    else return r.fail("unknown shape type '" + Reader::clip(type) + "'");
    if (item.kind != ShapeItem::Path) {
      // Results are ignored on purpose: after a failure the remaining reads do nothing, and the
      // ok() check before push_back drops the item.
      r.num(s, "x", item.x, -kMaxCoord, kMaxCoord);
      r.num(s, "y", item.y, -kMaxCoord, kMaxCoord);
      r.num(s, "w", item.w, 0, kMaxCoord, true);
      r.num(s, "h", item.h, 0, kMaxCoord, true);
      r.num(s, "radius", item.radius, 0, kMaxCoord);
    } else {
      auto ops = r.array(s, "path", kMaxPathOps, true);
      if (!ops) return false;
      item.path.reserve(ops->size());
      for (JsonRef op : *ops) {
        // The emptiness test has to come before at(0) is looked at.
        if (!op.isArray() || op.size() == 0 || !op.at(0).isString())
          return r.fail("path step is not [\"M\"|\"L\"|\"Q\"|\"C\"|\"Z\", ...]");
        const std::string k(op.at(0).str());
        PathOp p;
        // How many numbers the step takes after its letter; "Q" takes 4, so its list has 5
        // entries.
        std::size_t n = 0;
        if (k == "M") p.kind = PathOp::Move, n = 2;
        else if (k == "L") p.kind = PathOp::Line, n = 2;
        else if (k == "Q") p.kind = PathOp::Quad, n = 4;
        else if (k == "C") p.kind = PathOp::Cubic, n = 6;
        else if (k == "Z") p.kind = PathOp::Close, n = 0;
        else return r.fail("unknown path step '" + Reader::clip(k) + "'");
        if (op.size() != n + 1) return r.fail("path step '" + k + "' needs " + std::to_string(n) + " numbers");
        // Targets in the order the numbers stand in the text, so a step with n numbers fills the
        // first n and leaves the rest at their defaults.
        double* dst[6] = {&p.x1, &p.y1, &p.x2, &p.y2, &p.x3, &p.y3};
        for (std::size_t i = 0; i < n; ++i) {
          if (!op.at(i + 1).isNumber()) return r.fail("path coordinate is not a number");
          double v = op.at(i + 1).number();
          if (!std::isfinite(v) || std::fabs(v) > kMaxCoord) return r.fail("path coordinate out of range");
          *dst[i] = v;
        }
        // Other steps continue from a current point, which exists only after a move. A path with
        // no steps at all is accepted.
        if (item.path.empty() && p.kind != PathOp::Move) return r.fail("a path starts with \"M\"");
        item.path.push_back(p);
      }
    }
    r.optColor(s, "fill", item.fill);
    r.optColor(s, "stroke", item.stroke);
    r.num(s, "strokeWidth", item.strokeWidth, 0, 1000);
    // Set beforehand, so an absent fillRule reads as "nonzero".
    std::string rule = "nonzero";
    r.text(s, "fillRule", rule, 16);
    if (rule == "evenodd") item.fillRule = ShapeItem::FillRule::EvenOdd;
    else if (rule != "nonzero") return r.fail("fillRule is \"nonzero\" or \"evenodd\"");
    if (!r.ok()) return false;
    out.push_back(std::move(item));
  }
  return true;
}

// A skew-free affine matrix as position, scale and rotation (the node's
// transform is translate * rotate * scale).
bool decomposeMatrix(Reader& r, JsonRef m, KeyframeDesc& k) {
  if (!m.isArray() || m.size() != 6) return r.fail("'matrix' is [a, b, c, d, tx, ty]");
  double v[6];
  for (int i = 0; i < 6; ++i) {
    if (!m.at(i).isNumber()) return r.fail("'matrix' entry is not a number");
    v[i] = m.at(i).number();
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > kMaxCoord) return r.fail("'matrix' entry out of range");
  }
  const double a = v[0], b = v[1], c = v[2], d = v[3];
  // With rotation r the matrix is a = sx cos r, b = sx sin r, c = -sy sin r, d = sy cos r, so the
  // first column gives sx and r. hypot makes sx non-negative and a mirroring shows up as a
  // negative sy: [-1, 0, 0, 1, 0, 0] becomes rotation 180 with scales 1 and -1.
  double sx = std::hypot(a, b), rot, sy;
  if (sx > 1e-12) {
    rot = std::atan2(b, a);
    // Projects the second column onto the rotated y axis. For [0, 2, -3, 0, 10, 20] sx is 2, rot a
    // quarter turn and sy = 0 * 0 - (-3) * 1 = 3, stored as scales 2 and 3 with rotation 90.
    sy = d * std::cos(rot) - c * std::sin(rot);
  } else {
    // A first column of zero length has no direction, so the rotation is taken from the second
    // column instead.
    sx = 0;
    rot = std::atan2(-c, d);
    sy = std::hypot(c, d);
  }
  // What is left of the second column after taking away the one that rot and sy would produce;
  // without skew it is zero but for rounding.
  const double ec = c + std::sin(rot) * sy, ed = d - std::cos(rot) * sy;
  // The tolerance grows with sy, so rounding in large matrices is not taken for skew. [1, 0, 1, 1,
  // 0, 0] gives rot 0 and sy 1 but leaves ec = 1 against a limit of 2e-6, and is refused.
  if (std::fabs(ec) + std::fabs(ed) > 1e-6 * (1 + std::fabs(sy))) return r.fail("'matrix' has a skew, which is not supported");
  k.x = v[4];
  k.y = v[5];
  k.scaleX = sx;
  k.scaleY = sy;
  k.rotation = rot * 180.0 / M_PI;
  return true;
}

bool readTimeline(Reader& outer, JsonRef o, TimelineDesc& t) {
  // Read first because frameCount is the upper bound for the label and placement frames below. If
  // this read fails, the array() call for the labels returns nullopt and the function ends there.
  outer.integer(o, "frames", t.frameCount, 1, kMaxFrames);
  outer.boolean(o, "resting", t.resting);
  auto labels = outer.array(o, "labels", kMaxLabels);
  if (!labels) return false;
  t.labels.reserve(labels->size());
  for (JsonRef l : *labels) {
    LabelDesc d;
    // Accepted labels are pushed one by one, so the current size is the index of the one being
    // read.
    Reader lr = outer.sub("label #" + std::to_string(t.labels.size()));
    if (!lr.object(l, {"name", "frame"}) || !lr.name(l, "name", d.name, true) ||
        !lr.integer(l, "frame", d.frame, 1, t.frameCount, true))
      return false;
    t.labels.push_back(std::move(d));
  }
  auto places = outer.array(o, "placements", kMaxPlacements);
  if (!places) return false;
  t.placements.reserve(places->size());
  for (JsonRef pj : *places) {
    PlacementDesc d;
    JsonRef p = pj;
    std::string part = "placement #" + std::to_string(t.placements.size());
    // Looked up before the placement has been checked, so type and length are tested here; a name
    // that fails is just left out of the error text and is refused by the reads below.
    if (JsonRef n = p.find("name"); n.ok() && n.isString() && !n.str().empty() && n.str().size() <= kMaxNameLength)
      part += " '" + std::string(n.str()) + "'";
    Reader r = outer.sub(part);
    if (!r.object(p, {"symbol", "name", "depth", "first", "last", "visible", "maskUntil", "keys"})) return false;
    r.name(p, "symbol", d.symbol, true);
    r.name(p, "name", d.name);
    r.integer(p, "depth", d.depth, -1000000, 1000000, true);
    r.integer(p, "first", d.first, 1, t.frameCount, true);
    // An absent "last" makes a placement of one frame. Set before the next read, which also uses
    // first as lower bound, so a span cannot run backwards.
    d.last = d.first;
    r.integer(p, "last", d.last, d.first, t.frameCount);
    r.boolean(p, "visible", d.visible);
    r.integer(p, "maskUntil", d.maskUntil, 0, 1000000);
    if (!r.ok()) return false;
    // The value 0 skips this check. On depth 5 a maskUntil of 5 is refused and 6 is accepted.
    if (d.maskUntil != 0 && d.maskUntil <= d.depth) return r.fail("mask '" + d.name + "' must cover depths above its own");
    auto keys = r.array(p, "keys", kMaxKeys);
    if (!keys) return false;
    for (JsonRef kj : *keys) {
      KeyframeDesc k;
      if (!r.object(kj, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "matrix"})) return false;
      // Key frames count on the clip's timeline, not from the start of the placement, and have to
      // lie within its span.
      r.integer(kj, "frame", k.frame, d.first, d.last, true);
      if (JsonRef matrix = r.find(kj, "matrix"); matrix.ok()) {
        // Both forms write the same fields of k, so a mix is refused instead of letting one win.
        // Alpha is not part of the matrix and goes with either form.
        if (r.has(kj, "x") || r.has(kj, "y") || r.has(kj, "scaleX") || r.has(kj, "scaleY") || r.has(kj, "rotation"))
          return r.fail("a keyframe gives either 'matrix' or x/y/scale/rotation");
        if (!decomposeMatrix(r, matrix, k)) return false;
      } else {
        r.num(kj, "x", k.x, -kMaxCoord, kMaxCoord);
        r.num(kj, "y", k.y, -kMaxCoord, kMaxCoord);
        r.num(kj, "scaleX", k.scaleX, -1e4, 1e4);
        r.num(kj, "scaleY", k.scaleY, -1e4, 1e4);
        r.num(kj, "rotation", k.rotation, -36000, 36000);
      }
      r.num(kj, "alpha", k.alpha, 0, 1);
      if (!r.ok()) return false;
      // Strictly rising, so one frame cannot have two keys. The check below also depends on this
      // order when it takes the front key as the earliest.
      if (!d.keys.empty() && k.frame <= d.keys.back().frame) return r.fail("keyframes must be in rising frame order");
      d.keys.push_back(k);
    }
    // Every placement has a state from its first frame on.
    if (d.keys.empty() || d.keys.front().frame != d.first) {
      // With first 5 and the earliest key at 8, a key of default values is added at 5. Keys cannot
      // lie before first, so inserting at the front keeps the rising order.
      KeyframeDesc k0;
      k0.frame = d.first;
      d.keys.insert(d.keys.begin(), k0);
    }
    t.placements.push_back(std::move(d));
  }
  // Two placements on one depth may not share a frame.
  std::vector<const PlacementDesc*> byDepth;
  // Pointers into t.placements, which no longer grows. Sorting these leaves the placements in
  // manifest order.
  for (auto& p : t.placements) byDepth.push_back(&p);
  std::sort(byDepth.begin(), byDepth.end(), [](auto* a, auto* b) { return a->depth != b->depth ? a->depth < b->depth : a->first < b->first; });
  // Within a depth the spans now stand in order of their start, so comparing neighbours is enough:
  // if each begins after the one before has ended, none further apart can meet. Spans include both
  // ends: 1 to 10 and 11 to 20 pass, 1 to 10 and 10 to 20 fail at frame 10.
  for (std::size_t i = 1; i < byDepth.size(); ++i) {
    if (byDepth[i]->depth == byDepth[i - 1]->depth && byDepth[i]->first <= byDepth[i - 1]->last)
      return outer.fail("placements overlap on depth " + std::to_string(byDepth[i]->depth) + " at frame " +
                    std::to_string(byDepth[i]->first));
  }
  return true;
}

bool readParams(Reader& r, JsonRef o, ValueMap& out) {
  JsonRef it = o.find("params");
  if (!it.ok()) return true;
  if (!it.isObject()) return r.fail("'params' is not an object");
  // Params hold free-form values with no fixed key list, so the member's raw text goes to
  // JsonCodec and not through the Reader.
  auto decoded = JsonCodec::decode(it.raw());
  if (!decoded.ok()) return r.fail("bad 'params': " + decoded.error().reason);
  if (auto m = decoded.value().map()) out = *m;
  return true;
}

// The nodes one instance of a clip makes at most: itself plus, on its
// busiest frame, the instances of the placements standing there (a frame's
// children are built when it is entered and dropped when their span ends).
// `counts` holds the children's counts, each at most kMaxInstances + 1, so
// the sum cannot overflow; the result saturates at kMaxInstances + 1 too.
uint64_t instanceCount(const TimelineDesc& t, const std::vector<uint64_t>& counts,
                       const std::unordered_map<std::string, std::size_t>& index) {
  std::vector<std::pair<int, int64_t>> changes;  // (frame, change of the standing count)
  changes.reserve(2 * t.placements.size());
  for (const auto& p : t.placements) {
    // index.at throws on an unknown id; parseManifest checks each placed symbol before this can
    // run.
    const auto n = int64_t(counts[index.at(p.symbol)]);
    changes.emplace_back(p.first, n);
    // The span includes its last frame, so the nodes leave on the frame after it.
    changes.emplace_back(p.last + 1, -n);
  }
  // At one frame the ends come before the starts.
  std::sort(changes.begin(), changes.end());
  int64_t standing = 0, most = 0;
  for (const auto& [frame, change] : changes) {
    standing += change;
    most = std::max(most, standing);
  }
  return std::min<uint64_t>(1 + uint64_t(most), kMaxInstances + 1);
}

// Refuses symbol graphs that loop, nest deeper than kMaxNesting or make
// more than kMaxInstances nodes in one instance: building an instance
// follows placements recursively, and a small movie whose placements fan
// out level by level would otherwise allocate without bound.
std::string checkNesting(const std::vector<std::shared_ptr<SymbolDesc>>& symbols,
                         const std::unordered_map<std::string, std::size_t>& index) {
  // Active marks symbols on the current stack, Done those whose height and count are final.
  enum : uint8_t { Unseen, Active, Done };
  std::vector<uint8_t> state(symbols.size(), Unseen);
  std::vector<int> height(symbols.size(), 1);  // levels of symbols from here down
  std::vector<uint64_t> count(symbols.size(), 1);  // nodes of one instance
  for (std::size_t root = 0; root < symbols.size(); ++root) {
    if (state[root] != Unseen) continue;
    // Iterative depth-first walk: (symbol, next placement to visit).
    std::vector<std::pair<std::size_t, std::size_t>> stack{{root, 0}};
    state[root] = Active;
    while (!stack.empty()) {
      auto& [s, next] = stack.back();
      const auto& places = symbols[s]->timeline.placements;
      // Only clips are followed; other kinds count as a single node.
      if (symbols[s]->kind == SymbolDesc::Kind::Clip && next < places.size()) {
        std::size_t child = index.at(places[next++].symbol);
        // An Active child is an ancestor of s, or s itself, so the placement closes a loop. A Done
        // child is merely shared, which is allowed and is not walked again.
        if (state[child] == Active) return "symbol '" + symbols[child]->id + "' contains itself";
        if (state[child] == Unseen) {
          state[child] = Active;
          // The push may move the stack's storage and leave s and next dangling, so nothing after
          // it uses them and the loop takes them afresh.
          stack.push_back({child, 0});
        }
        continue;
      }
      // Reached once the placements are used up, when each child is Done and its height and count
      // can be relied on.
      for (auto& p : places) height[s] = std::max(height[s], height[index.at(p.symbol)] + 1);
      if (symbols[s]->kind != SymbolDesc::Kind::Clip) height[s] = 1;
      if (height[s] > kMaxNesting) return "symbol '" + symbols[s]->id + "' nests too deep";
      // If each clip shows ten copies of the one below at once, the counts run 1, 11, 111 and so
      // on; the sixth clip up reaches 1111111 and is refused, though the manifest holds just 60
      // placements.
      if (symbols[s]->kind == SymbolDesc::Kind::Clip) count[s] = instanceCount(symbols[s]->timeline, count, index);
      if (count[s] > kMaxInstances)
        return "symbol '" + symbols[s]->id + "' makes more than " + std::to_string(kMaxInstances) +
               " display nodes in one instance";
      state[s] = Done;
      stack.pop_back();
    }
  }
  return {};
}

}  // namespace

Result<ManifestData> parseManifest(std::string_view text, const std::vector<std::span<const uint8_t>>& blobs) {
  auto doc = JsonDoc::parse(text, kMaxJsonDepth, kMaxJsonValues);
  if (!doc.ok()) return fail("manifest is not valid JSON: " + doc.error().reason);
  JsonRef root = doc.value().root();
  // Shared by the readers made below; empty means no failure so far.
  std::string err;
  Reader r(err, "manifest");
  ManifestData out;
  if (!r.object(root, {"header", "document", "symbols", "sounds"})) return fail(err);

  // The header may be absent; the defaults of MovieHeader then stand.
  if (JsonRef h = root.find("header"); h.ok()) {
    Reader hr(err, "header");
    if (hr.object(h, {"width", "height", "frameRate", "background"})) {
      hr.num(h, "width", out.header.width, 1, 16384);
      hr.num(h, "height", out.header.height, 1, 16384);
      hr.num(h, "frameRate", out.header.frameRate, 1, 240);
      hr.color(h, "background", out.header.background);
      if (hr.ok() && (out.header.width != 1600 || out.header.height != 900))
        hr.fail("the design size must be 1600x900");
      if (hr.ok() && out.header.frameRate != 30) hr.fail("the frame rate must be 30");
    }
    if (!err.empty()) return fail(err);
  }
  // Only the id is kept here; it is looked up once the symbols are known.
  if (!r.name(root, "document", out.document, true)) return fail(err);

  auto syms = r.array(root, "symbols", kMaxSymbols, true);
  if (!syms) return fail(err);
  // Symbol id to position in out.symbols. The two stay in step because the loop pushes one symbol
  // per round or returns.
  std::unordered_map<std::string, std::size_t> index;
  std::set<std::string, std::less<>> linkages;
  std::map<std::size_t, std::shared_ptr<const Image>> decoded;  // shared by symbols naming one blob
  std::size_t pixels = 0;
  out.symbols.reserve(syms->size());
  for (std::size_t i = 0; i < syms->size(); ++i) {
    JsonRef sj = (*syms)[i];
    auto sym = std::make_shared<SymbolDesc>();
    std::string where = "symbol #" + std::to_string(i);
    // The id goes into the error text before the symbol is checked, so its type and length are
    // tested here; otherwise the symbol is named by number.
    if (sj.isObject() && sj.find("id").ok() && sj.find("id").isString() && sj.find("id").str().size() <= kMaxNameLength)
      where = "symbol '" + std::string(sj.find("id").str()) + "'";
    Reader sr(err, where);
    std::string kind;
    // Accepts the keys of all kinds together, since the kind is not yet known; allowOnly narrows
    // them once it is.
    if (!sr.object(sj, {"id", "kind", "linkage", "params", "frames", "labels", "placements", "resting", "localised",
                        "shapes", "blob", "smooth", "text", "width", "height", "font", "size", "color", "align",
                        "bold", "takesPointer", "input"}) ||
        !sr.name(sj, "id", sym->id, true) || !sr.text(sj, "kind", kind, 16, true) || !sr.name(sj, "linkage", sym->linkage) ||
        !readParams(sr, sj, sym->params))
      return fail(err);
    // Reads kind for its message, so it is called after kind has been read. The four common keys
    // are added to the caller's list.
    auto allowOnly = [&](std::initializer_list<std::string_view> keys) {
      std::vector<std::string_view> all{"id", "kind", "linkage", "params"};
      all.insert(all.end(), keys.begin(), keys.end());
      for (std::size_t k = 0; k < sj.size(); ++k)
        if (std::find(all.begin(), all.end(), sj.keyAt(k)) == all.end())
          return sr.fail("key '" + std::string(sj.keyAt(k)) + "' does not belong to a " + kind + " symbol");
      return true;
    };
    if (kind == "clip") {
      sym->kind = SymbolDesc::Kind::Clip;
      if (!allowOnly({"frames", "labels", "placements", "resting", "localised", "shapes"})) return fail(err);
      sr.boolean(sj, "localised", sym->localised);
      // The result of reading "localised" needs no check of its own: readTimeline returns false
      // when sr already holds an error.
      if (!readTimeline(sr, sj, sym->timeline) || !readShapes(sr, sj, sym->shapes)) return fail(err);
    } else if (kind == "shape") {
      sym->kind = SymbolDesc::Kind::Shape;
      if (!allowOnly({"shapes"}) || !readShapes(sr, sj, sym->shapes)) return fail(err);
    } else if (kind == "image") {
      sym->kind = SymbolDesc::Kind::Image;
      int blob = 0;
      bool smooth = true;
      // Without blobs the upper bound is -1 and no index fits, so the message below says that
      // there is no blob instead of "out of range".
      if (!allowOnly({"blob", "smooth"}) || !sr.integer(sj, "blob", blob, 0, long(blobs.size()) - 1, true) ||
          !sr.boolean(sj, "smooth", smooth))
        return fail(blobs.empty() ? where + ": no blob for the image" : err);
      auto& img = decoded[std::size_t(blob)];
      if (!img) {
        // Passes on what is left of the pixel budget, so the limit covers the movie and not each
        // image. After one image of 1600 by 900 the next may take 134217728 - 1440000 = 132777728
        // pixels. A blob named again is not decoded or counted again.
        auto png = decodePng(blobs[std::size_t(blob)], kMaxMoviePixels - pixels);
        if (!png.ok()) return fail(where + ": " + png.error().reason);
        pixels += std::size_t(png.value()->width) * std::size_t(png.value()->height);
        png.value()->smooth = smooth;
        img = png.value();
      }
      // The first symbol to name a blob sets the flag of the shared image. One that wants the
      // other setting gets its own copy, as changing the shared image would alter the earlier
      // symbols too.
      if (img->smooth != smooth) {
        auto copy = std::make_shared<Image>(*img);
        copy->smooth = smooth;
        sym->image = copy;
      } else {
        sym->image = img;
      }
    } else if (kind == "text") {
      sym->kind = SymbolDesc::Kind::Text;
      if (!allowOnly({"text", "width", "height", "font", "size", "color", "align", "bold", "takesPointer", "input"}))
        return fail(err);
      TextDesc& t = sym->text;
      // Used when "align" is absent; the chain below turns the text into the enum and refuses
      // other words.
      std::string align = "left";
      sr.text(sj, "text", t.text, kMaxTextLength);
      sr.num(sj, "width", t.width, 0, kMaxCoord);
      sr.num(sj, "height", t.height, 0, kMaxCoord);
      sr.name(sj, "font", t.font);
      sr.num(sj, "size", t.size, 1, 1000);
      sr.color(sj, "color", t.color);
      sr.text(sj, "align", align, 16);
      sr.boolean(sj, "bold", t.bold);
      sr.boolean(sj, "takesPointer", t.takesPointer);
      sr.boolean(sj, "input", t.input);
      if (!sr.ok()) return fail(err);
      if (align == "left") t.align = TextBox::Align::Left;
      else if (align == "center") t.align = TextBox::Align::Center;
      else if (align == "right") t.align = TextBox::Align::Right;
      else return fail(where + ": align is \"left\", \"center\" or \"right\"");
    } else {
      return fail(where + ": unknown kind '" + Reader::clip(kind) + "'");
    }
    if (!index.emplace(sym->id, i).second) return fail(where + ": id used twice");
    // Symbols without a linkage name are not recorded, so many of them can go without one.
    if (!sym->linkage.empty() && !linkages.insert(sym->linkage).second)
      return fail(where + ": linkage name '" + sym->linkage + "' used twice");
    out.symbols.push_back(std::move(sym));
  }

  // Done after the whole list is read, so a symbol may place one that stands later in it. It has
  // to come before checkNesting, whose index.at calls need each id to exist.
  for (auto& sym : out.symbols) {
    for (auto& p : sym->timeline.placements) {
      if (!index.count(p.symbol)) return fail("symbol '" + sym->id + "': places unknown symbol '" + p.symbol + "'");
    }
  }
  auto docIt = index.find(out.document);
  if (docIt == index.end()) return fail("document symbol '" + out.document + "' not found");
  if (out.symbols[docIt->second]->kind != SymbolDesc::Kind::Clip) return fail("document symbol '" + out.document + "' is not a clip");
  if (auto why = checkNesting(out.symbols, index); !why.empty()) return fail(why);

  auto snds = r.array(root, "sounds", kMaxSounds);
  if (!snds) return fail(err);
  std::set<std::string, std::less<>> soundNames;
  for (std::size_t i = 0; i < snds->size(); ++i) {
    JsonRef sj = (*snds)[i];
    auto snd = std::make_shared<SoundClip>();
    Reader sr(err, "sound #" + std::to_string(i));
    std::string format;
    int blob = 0;
    if (!sr.object(sj, {"name", "format", "blob"}) || !sr.name(sj, "name", snd->name, true) ||
        !sr.text(sj, "format", format, 8, true) || !sr.integer(sj, "blob", blob, 0, long(blobs.size()) - 1, true))
      return fail(blobs.empty() ? "sound #" + std::to_string(i) + ": no blob for the sound" : err);
    auto bytes = blobs[std::size_t(blob)];
    // Compares bytes at an offset, testing the length first so that a short blob simply does not
    // match. "WAVE" at offset 8 needs at least 12 bytes. Only these signatures are looked at; the
    // sound is not decoded here.
    auto starts = [&](std::string_view magic, std::size_t at = 0) {
      return bytes.size() >= at + magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin() + at);
    };
    if (format == "wav") {
      snd->format = SoundClip::Format::Wav;
      if (!starts("RIFF") || !starts("WAVE", 8)) return fail("sound '" + snd->name + "': blob is not a WAV file");
    } else if (format == "ogg") {
      snd->format = SoundClip::Format::Ogg;
      if (!starts("OggS")) return fail("sound '" + snd->name + "': blob is not an Ogg file");
    } else {
      return fail("sound '" + snd->name + "': format is \"wav\" or \"ogg\"");
    }
    if (!soundNames.insert(snd->name).second) return fail("sound '" + snd->name + "' defined twice");
    // Copies the bytes, so the clip does not depend on the container's memory after parsing.
    snd->bytes.assign(bytes.begin(), bytes.end());
    out.sounds.push_back(std::move(snd));
  }
  return out;
}

}  // namespace rt
