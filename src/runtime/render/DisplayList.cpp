/*
 * Walks a node tree depth first and writes entries in paint order, each with clipped bounds and a
 * signature hashed from what it draws. Walker::node() applies a node's own transform and alpha,
 * then passes it to glowEntry() if it glows, otherwise to content(), which lists its drawing and
 * calls node() for the children. Mask regions go into the same DisplayList and are named by index,
 * so a region must be appended before the entries it clips. Entries point at nodes and mask parts
 * at shape items without owning them, so these pointers can be followed only while the tree keeps
 * those objects.
 */
#include "runtime/render/DisplayList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "runtime/display/TextBox.h"
#include "runtime/render/Masks.h"

namespace rt::render {

namespace {

// The result depends on the order of the calls, so swapping two values normally changes the
// signature.
uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdULL;
}
// Negative and positive zero compare equal but differ in their bits; both are hashed as 0.0 so
// that the sign alone never forces a repaint.
uint64_t mixD(uint64_t h, double d) { return mix(h, std::bit_cast<uint64_t>(d == 0 ? 0.0 : d)); }
uint64_t mixColor(uint64_t h, const Color& c) { return mixD(mixD(mixD(mixD(h, c.r), c.g), c.b), c.a); }
uint64_t mixText(uint64_t h, const std::string& s) {
  // The length goes in first to keep neighbouring strings apart: text "ab" with font "c" feeds a
  // different sequence than "a" with "bc".
  h = mix(h, s.size());
  for (unsigned char ch : s) h = (h ^ ch) * 0x100000001b3ULL;
  return h;
}
uint64_t mixAffine(uint64_t h, const Affine& m) {
  return mixD(mixD(mixD(mixD(mixD(mixD(h, m.a), m.b), m.c), m.d), m.tx), m.ty);
}

uint64_t hashShapes(const std::vector<ShapeItem>& items) {
  uint64_t h = mix(0, items.size());
  for (const auto& s : items) {
    h = mix(h, static_cast<uint64_t>(s.kind));
    h = mixD(mixD(mixD(mixD(mixD(h, s.x), s.y), s.w), s.h), s.radius);
    h = mix(h, s.path.size());
    for (const auto& op : s.path) {
      h = mix(h, static_cast<uint64_t>(op.kind));
      h = mixD(mixD(mixD(mixD(mixD(mixD(h, op.x1), op.y1), op.x2), op.y2), op.x3), op.y3);
    }
    // The tags 1 to 4 record whether fill and stroke are present, so a red fill without a stroke
    // hashes differently from a red stroke without a fill.
    h = s.fill ? mixColor(mix(h, 1), *s.fill) : mix(h, 2);
    h = s.stroke ? mixColor(mix(h, 3), *s.stroke) : mix(h, 4);
    h = mixD(h, s.strokeWidth);
    h = mix(h, static_cast<uint64_t>(s.fillRule));
  }
  return h;
}

uint64_t hashImage(const Image* img) {
  uint64_t h = mix(0, reinterpret_cast<uintptr_t>(img));
  if (!img) return h;
  h = mix(mix(mix(h, static_cast<uint64_t>(img->width)), static_cast<uint64_t>(img->height)), img->smooth);
  // A few samples catch pixels replaced in place at the same address.
  const std::size_t n = img->rgba.size();
  for (std::size_t i = 0; n >= 4 && i < 16; ++i) {
    // Spreads 16 samples from the first pixel to the last. With 10000 pixels, i = 1 gives 9999 /
    // 15 = 666, byte 2664, and i = 15 gives pixel 9999, byte 39996, whose four bytes are the last
    // in the buffer.
    std::size_t at = (n / 4 - 1) * i / 15 * 4;
    uint32_t px = uint32_t(img->rgba[at]) | uint32_t(img->rgba[at + 1]) << 8 | uint32_t(img->rgba[at + 2]) << 16 |
                  uint32_t(img->rgba[at + 3]) << 24;
    h = mix(h, px);
  }
  return h;
}

uint64_t hashGlow(uint64_t h, const GlowParams& g) {
  h = mix(h, g.rgb);
  h = mixD(mixD(mixD(mixD(h, g.alpha), g.blurX), g.blurY), g.strength);
  return mix(mix(h, static_cast<uint64_t>(g.quality)), g.inner);
}

Rect intersect(const Rect& a, const Rect& b) {
  double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
  // Rectangles that only share an edge count as disjoint, and no negative size is ever returned.
  if (r <= l || bt <= t) return {};
  return {l, t, r - l, bt - t};
}

Rect pad(const Rect& r, double px, double py) { return {r.x - px, r.y - py, r.w + 2 * px, r.h + 2 * py}; }


bool paintsSomething(const std::vector<ShapeItem>& items) {
  for (const auto& s : items) {
    if (s.fill && s.fill->a > 0) return true;
    if (s.stroke && s.stroke->a > 0 && s.strokeWidth > 0) return true;
  }
  return false;
}

class Walker {
public:
  Walker(const Rect& limit, DisplayList& out) : limit_(limit), out_(out) {}

  // Lists `n`, drawn with the parent transform `pm` and parent alpha `pa`.
  void node(const Node& n, const Affine& pm, double pa, int mask) {
    if (!n.shown()) return;
    double alpha = pa * n.alpha();
    // Children multiply this alpha further, so nothing below a fully transparent node could show
    // and the whole subtree is skipped.
    if (alpha <= 0) return;
    Affine m = pm * n.localMatrix();
    if (auto glows = glowsOf(n); !glows.empty()) {
      glowEntry(n, m, alpha, mask, std::move(glows));
      return;
    }
    content(n, m, alpha, mask);
  }

  // Lists n's own drawing and its children, n's transform and alpha being
  // m and alpha already.
  void content(const Node& n, const Affine& m, double alpha, int mask) {
    const NodeKind kind = n.kind();
    if (kind == NodeKind::Text) {
      auto* t = static_cast<const TextBox*>(&n);
      if (t->text().empty() || t->color().a <= 0) return;
      uint64_t h = mixText(mixText(mix(0, 11), t->text()), t->font());
      h = mixD(mixD(mixD(h, t->fontSize()), t->width()), t->height());
      h = mix(mix(mix(mixColor(h, t->color()), static_cast<uint64_t>(t->align())), t->bold()), t->wordWrap());
      add(Entry::Kind::Text, n, m, alpha, mask, Rect{0, 0, t->width(), t->height()}, h);
      return;
    }
    if (kind == NodeKind::Image) {
      const Image* img = static_cast<const ImageNode&>(n).image().get();
      if (!img || img->width <= 0 || img->height <= 0) return;
      add(Entry::Kind::Image, n, m, alpha, mask, Rect{0, 0, double(img->width), double(img->height)},
          hashImage(img));
      return;
    }
    if (kind == NodeKind::Shape) {
      auto* sh = static_cast<const ShapeNode*>(&n);
      if (paintsSomething(sh->items()))
        add(Entry::Kind::Shapes, n, m, alpha, mask, shapesBounds(sh->items()), hashShapes(sh->items()));
      return;
    }
    if (kind != NodeKind::Group) return;
    auto* g = static_cast<const Group*>(&n);
    // Listed before the children, so the group's own canvas lies beneath them.
    if (paintsSomething(g->canvas()))
      add(Entry::Kind::Canvas, n, m, alpha, mask, shapesBounds(g->canvas()), hashShapes(g->canvas()));
    // Masks are looked up once per group; most groups have none.
    std::vector<std::pair<const Node*, int>> regions;
    const Clip* masking = maskingClip(*g);
    for (const auto& c : g->children()) {
      // A node that serves as a mask is not drawn itself; it only supplies geometry to region().
      if (!c || (masking && masking->isMask(*c))) continue;
      int cm = mask;
      if (const Node* mk = masking ? masking->maskOf(*c) : nullptr) {
        auto it = std::find_if(regions.begin(), regions.end(), [&](auto& p) { return p.first == mk; });
        if (it == regions.end()) {
          // The region is built with the group's transform m, because the mask is a child of this
          // group, and nested in the mask that clips the group. Later children with the same mask
          // reuse its index.
          regions.emplace_back(mk, region(*mk, m, mask));
          it = regions.end() - 1;
        }
        cm = it->second;
      }
      node(*c, m, alpha, cm);
    }
  }

private:
  void add(Entry::Kind kind, const Node& n, const Affine& m, double alpha, int mask, const Rect& local,
           uint64_t contentSig) {
    if (local.w <= 0 && local.h <= 0) return;
    Rect b = pad(m.mapRect(local), 1, 1);
    if (mask >= 0) b = intersect(b, out_.masks[static_cast<std::size_t>(mask)].bounds);
    b = intersect(b, limit_);
    if (b.empty()) return;
    Entry e;
    e.kind = kind;
    e.node = &n;
    e.m = m;
    e.alpha = alpha;
    e.mask = mask;
    e.bounds = b;
    e.content = contentSig;
    e.sig = mixD(mixAffine(contentSig, m), alpha);
    // Moving a mask changes the pixels of what it clips although the content stays the same, so
    // the mask's signature must count too.
    if (mask >= 0) e.sig = mix(e.sig, out_.masks[static_cast<std::size_t>(mask)].sig);
    out_.entries.push_back(std::move(e));
  }

  void glowEntry(const Node& n, const Affine& m, double alpha, int mask, std::vector<GlowParams> glows) {
    // The content is listed on its own, unlimited, to learn its reach and
    // signature; it is listed again when painted.
    DisplayList sub;
    Walker w(Rect{-1e9, -1e9, 2e9, 2e9}, sub);
    // Calls content() because node() would find the same glows and come back here without end. The
    // mask passed is -1 since `mask` is an index into out_.masks, while sub has a list of its own;
    // the outer mask is applied to the finished bounds below.
    w.content(n, m, alpha, -1);
    if (sub.entries.empty()) return;
    Rect b;
    uint64_t h = mix(0, 17);
    for (const auto& e : sub.entries) {
      b = b.united(e.bounds);
      // The id brings in which node drew the entry, so exchanging two identical-looking nodes
      // still changes the signature.
      h = mix(mix(h, e.sig), e.id());
    }
    for (const auto& g : glows) {
      h = hashGlow(h, g);
      // Reaches add up: two outer glows reaching 4 each widen the box by 8 per side. An inner glow
      // adds none.
      if (!g.inner) b = pad(b, glowReachX(g), glowReachY(g));
    }
    if (mask >= 0) b = intersect(b, out_.masks[static_cast<std::size_t>(mask)].bounds);
    b = intersect(b, limit_);
    if (b.empty()) return;
    Entry e;
    e.kind = Entry::Kind::Glow;
    e.node = &n;
    e.m = m;
    e.alpha = alpha;
    e.mask = mask;
    e.bounds = b;
    e.sig = mask >= 0 ? mix(h, out_.masks[static_cast<std::size_t>(mask)].sig) : h;
    e.glows = std::move(glows);
    out_.entries.push_back(std::move(e));
  }

  // The clip region of mask node mk, a child of a group drawn with gm.
  int region(const Node& mk, const Affine& gm, int parent) {
    MaskRegion r;
    r.parent = parent;
    collect(mk, gm * mk.localMatrix(), r);
    uint64_t h = mix(0, 23);
    for (const auto& p : r.parts) {
      Rect local = p.shape ? p.shape->bounds() : p.box;
      r.bounds = r.bounds.united(p.m.mapRect(local));
      h = mixAffine(mix(h, reinterpret_cast<uintptr_t>(p.shape)), p.m);
      h = p.shape ? mix(h, hashShapes({*p.shape})) : mixD(mixD(h, p.box.w), p.box.h);
    }
    // Folding in the parent's signature carries a change of an outer mask through nested regions
    // down to the entries they clip.
    if (parent >= 0) {
      r.bounds = intersect(r.bounds, out_.masks[static_cast<std::size_t>(parent)].bounds);
      h = mix(h, out_.masks[static_cast<std::size_t>(parent)].sig);
    }
    r.sig = h;
    out_.masks.push_back(std::move(r));
    return static_cast<int>(out_.masks.size()) - 1;
  }

  // A mask's geometry is its drawn shapes whatever their colour or alpha;
  // images and text boxes in a mask clip to their boxes.
  void collect(const Node& n, const Affine& m, MaskRegion& r) {
    switch (n.kind()) {
      case NodeKind::Text: {
        auto& t = static_cast<const TextBox&>(n);
        r.parts.push_back({nullptr, Rect{0, 0, t.width(), t.height()}, m});
        break;
      }
      case NodeKind::Image: {
        const auto& img = static_cast<const ImageNode&>(n).image();
        if (img) r.parts.push_back({nullptr, Rect{0, 0, double(img->width), double(img->height)}, m});
        break;
      }
      case NodeKind::Shape:
        for (const auto& s : static_cast<const ShapeNode&>(n).items()) r.parts.push_back({&s, {}, m});
        break;
      case NodeKind::Group: {
        auto& g = static_cast<const Group&>(n);
        for (const auto& s : g.canvas()) r.parts.push_back({&s, {}, m});
        // Hidden descendants add nothing to the region, but region() makes no such test on the
        // mask node itself.
        for (const auto& c : g.children())
          if (c && c->shown()) collect(*c, m * c->localMatrix(), r);
        break;
      }
      case NodeKind::Other: break;
    }
  }

  Rect limit_;
  DisplayList& out_;
};

}  // namespace

double glowReachX(const GlowParams& g) {
  // A blur of 6 at quality 1 reaches 3 * 1 + 1 = 4, and at quality 3 it reaches 10. A quality
  // outside 1 to 3 is clamped, and a negative blur counts as 0.
  return std::ceil(std::max(0.0, g.blurX) / 2) * std::clamp(g.quality, 1, 3) + 1;
}
double glowReachY(const GlowParams& g) {
  return std::ceil(std::max(0.0, g.blurY) / 2) * std::clamp(g.quality, 1, 3) + 1;
}

void flatten(const Node& root, const Affine& m, double alpha, const Rect& limit, DisplayList& out, GlowMode glowMode) {
  Walker w(limit, out);
  // In Content mode m and alpha must already include the root's own transform and alpha, and its
  // shown() is not checked; node() applies all three itself. Glowing descendants still become one
  // entry each in either mode.
  if (glowMode == GlowMode::Content)
    w.content(root, m, alpha, -1);
  else
    w.node(root, m, alpha, -1);
}

// The local box the items' pixels can reach, strokes included: a miter
// join of a path may reach five stroke widths out (cairo's miter limit is
// 10 half-widths); the primitives have no corner sharper than 90 degrees.
Rect shapesBounds(const std::vector<ShapeItem>& items) {
  Rect r;
  for (const auto& s : items) {
    Rect b = s.bounds();
    if (s.stroke && s.strokeWidth > 0) {
      // A stroke 2 wide adds 10 per side to a path and 2 to any other kind.
      double p = s.kind == ShapeItem::Path ? 5 * s.strokeWidth : s.strokeWidth;
      b = pad(b, p, p);
    }
    // Tested after padding, so a straight horizontal line, whose own box has no height, is kept
    // once its stroke gives it some.
    if (b.empty()) continue;
    r = r.united(b);
  }
  return r;
}

}  // namespace rt::render
