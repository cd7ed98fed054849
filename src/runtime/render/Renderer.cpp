#include "runtime/render/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "runtime/display/TextBox.h"
#include "runtime/render/DisplayList.h"
#include "runtime/render/GlowPaint.h"
#include "runtime/render/TextLayout.h"
#include "runtime/render/Workers.h"

namespace rt {

using render::DisplayList;
using render::Entry;

namespace {

cairo_matrix_t toCairo(const Affine& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

void addShapePath(cairo_t* cr, const ShapeItem& s) {
  switch (s.kind) {
    case ShapeItem::Rect:
      cairo_rectangle(cr, s.x, s.y, s.w, s.h);
      break;
    case ShapeItem::RoundRect: {
      double r = std::clamp(s.radius, 0.0, std::min(s.w, s.h) / 2);
      if (r <= 0) {
        cairo_rectangle(cr, s.x, s.y, s.w, s.h);
        break;
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, s.x + s.w - r, s.y + r, r, -M_PI / 2, 0);
      cairo_arc(cr, s.x + s.w - r, s.y + s.h - r, r, 0, M_PI / 2);
      cairo_arc(cr, s.x + r, s.y + s.h - r, r, M_PI / 2, M_PI);
      cairo_arc(cr, s.x + r, s.y + r, r, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case ShapeItem::Ellipse: {
      if (s.w <= 0 || s.h <= 0) break;
      // The path is fixed in device space as it is built, so the scale can
      // be undone before stroking and the pen stays round.
      cairo_save(cr);
      cairo_translate(cr, s.x + s.w / 2, s.y + s.h / 2);
      cairo_scale(cr, s.w / 2, s.h / 2);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_close_path(cr);
      cairo_restore(cr);
      break;
    }
    case ShapeItem::Path:
      for (const auto& op : s.path) {
        switch (op.kind) {
          case PathOp::Move: cairo_move_to(cr, op.x1, op.y1); break;
          case PathOp::Line: cairo_line_to(cr, op.x1, op.y1); break;
          case PathOp::Quad: {
            double x0 = op.x1, y0 = op.y1;
            if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x0, &y0);
            cairo_curve_to(cr, x0 + 2.0 / 3 * (op.x1 - x0), y0 + 2.0 / 3 * (op.y1 - y0),
                           op.x2 + 2.0 / 3 * (op.x1 - op.x2), op.y2 + 2.0 / 3 * (op.y1 - op.y2), op.x2, op.y2);
            break;
          }
          case PathOp::Cubic: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x3, op.y3); break;
          case PathOp::Close: cairo_close_path(cr); break;
        }
      }
      break;
  }
}

void paintShapes(cairo_t* cr, const std::vector<ShapeItem>& items, double alpha) {
  for (const auto& s : items) {
    bool fill = s.fill && s.fill->a > 0;
    bool stroke = s.stroke && s.stroke->a > 0 && s.strokeWidth > 0;
    if (!fill && !stroke) continue;
    cairo_new_path(cr);
    addShapePath(cr, s);
    if (fill) {
      cairo_set_fill_rule(cr, s.fillRule == ShapeItem::FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                         : CAIRO_FILL_RULE_WINDING);
      cairo_set_source_rgba(cr, s.fill->r, s.fill->g, s.fill->b, s.fill->a * alpha);
      if (stroke)
        cairo_fill_preserve(cr);
      else
        cairo_fill(cr);
    }
    if (stroke) {
      cairo_set_line_width(cr, s.strokeWidth);
      cairo_set_source_rgba(cr, s.stroke->r, s.stroke->g, s.stroke->b, s.stroke->a * alpha);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
}

// Axis-aligned rectangle fills whose edges all fall on whole pixels: cairo
// paints these as plain boxes, faster than any layer.
bool onWholePixels(const std::vector<ShapeItem>& items, const Affine& m) {
  if (m.b != 0 || m.c != 0) return false;
  auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
  for (const auto& s : items) {
    bool stroke = s.stroke && s.stroke->a > 0 && s.strokeWidth > 0;
    if (stroke || s.kind != ShapeItem::Rect) return false;
    if (!whole(m.a * s.x + m.tx) || !whole(m.d * s.y + m.ty) || !whole(m.a * (s.x + s.w) + m.tx) ||
        !whole(m.d * (s.y + s.h) + m.ty))
      return false;
  }
  return true;
}


// Vector art is put in place from a layer holding its anti-aliased pixels:
// cairo's scan conversion of curves costs time on every scan line of every
// fill, while compositing a finished layer is one fast blend. A layer
// depends only on the items, the alpha, the linear part of the transform and
// the position inside a pixel, so art repeated at whole-pixel offsets shares
// one, and art that stays put is converted once.
struct LayerKey {
  uint64_t content;
  double alpha, a, b, c, d, fx, fy;
  friend bool operator==(const LayerKey&, const LayerKey&) = default;
};
struct LayerKeyHash {
  std::size_t operator()(const LayerKey& k) const {
    uint64_t h = k.content;
    for (double v : {k.alpha, k.a, k.b, k.c, k.d, k.fx, k.fy}) {
      h ^= std::bit_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      h *= 0xff51afd7ed558ccdULL;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// Larger art is filled in place (a layer would cost more memory than it
// saves time); kept layers are dropped when unused for a while or when they
// exceed the budget.
constexpr long long kMaxLayerPixels = 512LL * 512;
constexpr std::size_t kLayerBudgetBytes = 48u << 20;
// Converted images are kept up to this many bytes (about five room-sized
// pictures).
constexpr std::size_t kImageBudgetBytes = 32u << 20;
constexpr uint64_t kLayerIdlePaints = 90;

// Screen-sized surfaces get memory of their own, asked for in huge pages
// where the system gives them: a fresh one then costs a few page faults
// instead of some fourteen hundred, which were most of a first paint.
// Smaller ones come from cairo as usual. Either starts cleared.
cairo_surface_t* newSurface(cairo_format_t format, int w, int h) {
  constexpr std::size_t kHuge = 2u << 20;
  const int stride = cairo_format_stride_for_width(format, w);
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(h);
  if (stride <= 0 || h <= 0 || bytes < kHuge) return cairo_image_surface_create(format, w, h);
  const std::size_t len = (bytes + kHuge - 1) / kHuge * kHuge;
  void* raw = mmap(nullptr, len + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return cairo_image_surface_create(format, w, h);
  auto* base = static_cast<unsigned char*>(raw);
  auto* aligned = reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(base) + kHuge - 1) & ~(kHuge - 1));
  if (aligned > base) munmap(base, static_cast<std::size_t>(aligned - base));
  if (std::size_t tail = static_cast<std::size_t>(base + len + kHuge - (aligned + len))) munmap(aligned + len, tail);
  madvise(aligned, len, MADV_HUGEPAGE);
  cairo_surface_t* s = cairo_image_surface_create_for_data(aligned, format, w, h, stride);
  struct Mapping {
    void* at;
    std::size_t len;
  };
  static cairo_user_data_key_t key;
  auto* mapping = new Mapping{aligned, len};
  if (cairo_surface_set_user_data(s, &key, mapping, [](void* m) {
        auto* map = static_cast<Mapping*>(m);
        munmap(map->at, map->len);
        delete map;
      }) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    munmap(aligned, len);
    delete mapping;
    return cairo_image_surface_create(format, w, h);
  }
  return s;
}

PixelRect toPixels(const Rect& r, int w, int h) {
  int l = std::max(0, static_cast<int>(std::floor(r.x)));
  int t = std::max(0, static_cast<int>(std::floor(r.y)));
  int rr = std::min(w, static_cast<int>(std::ceil(r.right())));
  int b = std::min(h, static_cast<int>(std::ceil(r.bottom())));
  if (rr <= l || b <= t) return {};
  return {l, t, rr - l, b - t};
}

bool overlaps(const PixelRect& a, const PixelRect& b, int slack) {
  return a.x - slack < b.x + b.w && b.x - slack < a.x + a.w && a.y - slack < b.y + b.h && b.y - slack < a.y + a.h;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  int r = std::max(a.x + a.w, b.x + b.w), bt = std::max(a.y + a.h, b.y + b.h);
  return {l, t, r - l, bt - t};
}

bool hits(const Rect& b, const std::vector<PixelRect>& rects) {
  for (const auto& r : rects)
    if (b.x < r.x + r.w && r.x < b.right() && b.y < r.y + r.h && r.y < b.bottom()) return true;
  return false;
}

// Dirty rectangles are merged when they touch or lie close; past a handful
// one rectangle around all of them is cheaper than many clip edges.
constexpr int kMergeSlack = 16;
constexpr std::size_t kMaxRects = 8;

void addDirty(std::vector<PixelRect>& rects, PixelRect r) {
  if (r.empty()) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      if (overlaps(rects[i], r, kMergeSlack)) {
        r = unite(r, rects[i]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
  }
  rects.push_back(r);
  if (rects.size() > kMaxRects) {
    PixelRect all = rects[0];
    for (const auto& q : rects) all = unite(all, q);
    rects.assign(1, all);
  }
}

}  // namespace

struct Renderer::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int w = 0, h = 0;

  struct Painted {
    uint64_t id, sig;
    Rect bounds;
  };
  std::vector<Painted> last;  // in paint order
  bool painted = false;
  Color lastBackground;
  std::vector<PixelRect> dirty;

  struct CachedImage {
    std::weak_ptr<const Image> image;
    cairo_surface_t* surface = nullptr;
    std::size_t bytes = 0;
    uint64_t usedAt = 0;
  };
  std::unordered_map<const Image*, CachedImage> images;
  std::size_t imageBytes = 0;

  render::TextLayouts texts;

  // Finished glow layers of the last paint, by entry; a glow whose entry
  // signature did not change is put back as it is.
  struct GlowLayer {
    uint64_t sig = 0;
    cairo_surface_t* layer = nullptr;
    int x = 0, y = 0;
  };
  std::unordered_map<uint64_t, GlowLayer> glowLayers;

  struct ShapeLayer {
    cairo_surface_t* layer = nullptr;
    int ox = 0, oy = 0;  // the layer's origin relative to the whole-pixel part of the translation
    std::size_t bytes = 0;
    uint64_t usedAt = 0;
  };
  std::unordered_map<LayerKey, ShapeLayer, LayerKeyHash> shapeLayers;
  std::size_t shapeLayerBytes = 0;
  uint64_t paintNo = 0;
  render::Workers workers;

  ~Impl() {
    for (auto& [k, v] : shapeLayers) cairo_surface_destroy(v.layer);
    for (auto& [k, v] : glowLayers) cairo_surface_destroy(v.layer);
    for (auto& [k, v] : images) cairo_surface_destroy(v.surface);
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }

  bool ensureSurface(const StageRoot& stage) {
    int sw = std::max(1, static_cast<int>(std::lround(stage.width())));
    int sh = std::max(1, static_cast<int>(std::lround(stage.height())));
    if (surface && sw == w && sh == h) return false;
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    w = sw;
    h = sh;
    surface = newSurface(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    return true;
  }

  cairo_surface_t* imageSurface(const std::shared_ptr<const Image>& img) {
    auto it = images.find(img.get());
    if (it != images.end()) {
      if (it->second.image.lock() == img) {
        it->second.usedAt = paintNo;
        return it->second.surface;
      }
      dropImage(it);
    }
    // Opaque images are kept without alpha, so painting them is a copy.
    const std::size_t whole = static_cast<std::size_t>(img->width) * img->height;
    const uint8_t* src = img->rgba.data();
    bool opaque = img->rgba.size() >= whole * 4;
    for (std::size_t i = 3; opaque && i < whole * 4; i += 4) opaque = src[i] == 255;
    cairo_surface_t* s =
        newSurface(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, img->width, img->height);
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Pixels missing from a short buffer stay transparent (the surface
    // starts cleared).
    const std::size_t have = std::min(whole, img->rgba.size() / 4);
    for (int y = 0; y < img->height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * stride);
      const std::size_t first = static_cast<std::size_t>(y) * img->width;
      if (first >= have) break;
      const int n = static_cast<int>(std::min<std::size_t>(img->width, have - first));
      const uint8_t* p = src + first * 4;
      if (opaque) {
        for (int x = 0; x < n; ++x, p += 4) row[x] = 0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        continue;
      }
      for (int x = 0; x < n; ++x, p += 4) {
        // c * a / 255 rounded, without a division.
        const uint32_t a = p[3];
        auto pm = [a](uint32_t c) {
          uint32_t t = c * a + 128;
          return (t + (t >> 8)) >> 8;
        };
        row[x] = a << 24 | pm(p[0]) << 16 | pm(p[1]) << 8 | pm(p[2]);
      }
    }
    cairo_surface_mark_dirty(s);
    std::size_t bytes = static_cast<std::size_t>(stride) * img->height;
    images[img.get()] = {img, s, bytes, paintNo};
    imageBytes += bytes;
    return s;
  }

  std::unordered_map<const Image*, CachedImage>::iterator dropImage(
      std::unordered_map<const Image*, CachedImage>::iterator it) {
    imageBytes -= it->second.bytes;
    cairo_surface_destroy(it->second.surface);
    return images.erase(it);
  }

  // Drops the converted images of images that are gone and, past the budget,
  // those that the fewest recent paints used (a room left long ago), never
  // one this paint used: an image converted again costs a little time, one
  // kept costs its pixels for as long as it is kept.
  void pruneImages() {
    for (auto it = images.begin(); it != images.end();)
      it = it->second.image.expired() ? dropImage(it) : std::next(it);
    while (imageBytes > kImageBudgetBytes) {
      auto oldest = images.end();
      for (auto it = images.begin(); it != images.end(); ++it)
        if (it->second.usedAt < paintNo && (oldest == images.end() || it->second.usedAt < oldest->second.usedAt))
          oldest = it;
      if (oldest == images.end()) break;
      dropImage(oldest);
    }
  }

  void applyMask(cairo_t* c, const DisplayList& dl, int mask, const Affine& base) {
    if (mask < 0) return;
    const auto& r = dl.masks[static_cast<std::size_t>(mask)];
    applyMask(c, dl, r.parent, base);
    cairo_new_path(c);
    for (const auto& p : r.parts) {
      cairo_matrix_t m = toCairo(base * p.m);
      cairo_set_matrix(c, &m);
      if (p.shape)
        addShapePath(c, *p.shape);
      else
        cairo_rectangle(c, p.box.x, p.box.y, p.box.w, p.box.h);
    }
    cairo_identity_matrix(c);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    cairo_clip(c);
  }

  // Paints one entry; `base` maps stage space to the target surface.
  void paintEntry(cairo_t* c, const DisplayList& dl, const Entry& e, const Affine& base) {
    // Only clips need the state put back: everything else an entry sets
    // (matrix, source, fill rule, line width) the next entry sets anew.
    bool clips = e.mask >= 0 || e.kind == Entry::Kind::Text || e.kind == Entry::Kind::Glow ||
                 (e.kind == Entry::Kind::Image && e.alpha < 1);
    if (clips) cairo_save(c);
    applyMask(c, dl, e.mask, base);
    Affine full = base * e.m;
    cairo_matrix_t m = toCairo(full);
    cairo_set_matrix(c, &m);
    switch (e.kind) {
      case Entry::Kind::Shapes:
        drawShapes(c, static_cast<const ShapeNode*>(e.node)->items(), e, full);
        break;
      case Entry::Kind::Canvas:
        drawShapes(c, static_cast<const Group*>(e.node)->canvas(), e, full);
        break;
      case Entry::Kind::Image: {
        const auto& img = static_cast<const ImageNode*>(e.node)->image();
        cairo_set_source_surface(c, imageSurface(img), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(c), img->smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_rectangle(c, 0, 0, img->width, img->height);
        if (e.alpha >= 1) {
          cairo_fill(c);
        } else {
          cairo_clip(c);
          cairo_paint_with_alpha(c, e.alpha);
        }
        break;
      }
      case Entry::Kind::Text: {
        const auto& t = *static_cast<const TextBox*>(e.node);
        // A text field keeps a gutter inside its box and clips to it.
        using render::TextLayouts;
        double wrapWidth = t.wordWrap() ? std::max(1.0, t.width() - 2 * TextLayouts::kGutter) : 0.0;
        const auto& lay = texts.get(t.font(), t.fontSize(), t.bold(), t.text(), wrapWidth, static_cast<int>(t.align()));
        const double x = TextLayouts::originX(lay, t.width(), static_cast<int>(t.align()), t.wordWrap());
        cairo_rectangle(c, 0, 0, t.width(), t.height());
        cairo_clip(c);
        Color col = t.color();
        cairo_set_source_rgba(c, col.r, col.g, col.b, col.a * e.alpha);
        cairo_move_to(c, x, TextLayouts::originY());
        pango_cairo_show_layout(c, lay.layout);
        break;
      }
      case Entry::Kind::Glow:
        cairo_identity_matrix(c);
        paintGlow(c, e, base);
        break;
    }
    if (clips) cairo_restore(c);
  }

  // Where vector items drawn with `full` come from a layer (see LayerKey):
  // its key, its size and where it goes. None when they are filled in place.
  // Whether a layer is used depends on the items and the transform alone,
  // so that every paint of the same entry gives the same pixels, whatever
  // the cache holds.
  struct LayerPlan {
    LayerKey key;
    Affine sub;    // the transform less its whole-pixel translation
    double ix, iy;  // that whole-pixel translation
    int ox, oy, lw, lh;
  };
  static std::optional<LayerPlan> planLayer(const std::vector<ShapeItem>& items, const Entry& e, const Affine& full) {
    if (onWholePixels(items, full)) return std::nullopt;
    double ix = std::floor(full.tx), iy = std::floor(full.ty);
    Affine sub{full.a, full.b, full.c, full.d, full.tx - ix, full.ty - iy};
    Rect r = sub.mapRect(render::shapesBounds(items));
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h) ||
        std::abs(ix) > 1e7 || std::abs(iy) > 1e7 || r.w > 1e5 || r.h > 1e5)
      return std::nullopt;
    int ox = static_cast<int>(std::floor(r.x)) - 1, oy = static_cast<int>(std::floor(r.y)) - 1;
    int lw = static_cast<int>(std::ceil(r.right())) + 1 - ox, lh = static_cast<int>(std::ceil(r.bottom())) + 1 - oy;
    if (lw <= 0 || lh <= 0 || static_cast<long long>(lw) * lh > kMaxLayerPixels) return std::nullopt;
    return LayerPlan{{e.content, e.alpha, full.a, full.b, full.c, full.d, sub.tx, sub.ty}, sub, ix, iy, ox, oy, lw, lh};
  }

  static cairo_surface_t* makeLayer(const std::vector<ShapeItem>& items, const LayerPlan& p, double alpha) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.lw, p.lh);
    cairo_t* lc = cairo_create(layer);
    cairo_matrix_t lm = toCairo(Affine{p.sub.a, p.sub.b, p.sub.c, p.sub.d, p.sub.tx - p.ox, p.sub.ty - p.oy});
    cairo_set_matrix(lc, &lm);
    paintShapes(lc, items, alpha);
    cairo_destroy(lc);
    return layer;
  }

  static std::size_t layerBytes(const LayerPlan& p) {
    return static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, p.lw)) * p.lh;
  }

  // Paints vector items drawn with `full` (the matrix set on c already).
  void drawShapes(cairo_t* c, const std::vector<ShapeItem>& items, const Entry& e, const Affine& full) {
    std::optional<LayerPlan> plan = planLayer(items, e, full);
    if (!plan) {
      paintShapes(c, items, e.alpha);
      return;
    }
    cairo_surface_t* layer = nullptr;
    bool kept = false;
    if (auto it = shapeLayers.find(plan->key); it != shapeLayers.end()) {
      it->second.usedAt = paintNo;
      layer = it->second.layer;
      kept = true;
    } else {
      layer = makeLayer(items, *plan, e.alpha);
      std::size_t bytes = layerBytes(*plan);
      // Past the budget the layer is used once and not kept.
      if (shapeLayerBytes + bytes <= kLayerBudgetBytes) {
        shapeLayers.emplace(plan->key, ShapeLayer{layer, plan->ox, plan->oy, bytes, paintNo});
        shapeLayerBytes += bytes;
        kept = true;
      }
    }
    cairo_identity_matrix(c);
    cairo_set_source_surface(c, layer, plan->ix + plan->ox, plan->iy + plan->oy);
    cairo_paint(c);
    if (!kept) cairo_surface_destroy(layer);
  }

  // Makes the layers that a paint of these entries will need and the cache
  // lacks (a scene just entered), side by side on the worker threads, so
  // that the paint itself only puts finished layers in place.
  void warmLayers(const DisplayList& dl, std::size_t from, const std::vector<PixelRect>* only) {
    struct Job {
      const std::vector<ShapeItem>* items;
      LayerPlan plan;
      double alpha;
      cairo_surface_t* layer = nullptr;
    };
    std::vector<Job> jobs;
    std::size_t bytes = shapeLayerBytes;
    long long pixels = 0;
    std::unordered_map<LayerKey, bool, LayerKeyHash> planned;
    for (std::size_t i = from; i < dl.entries.size(); ++i) {
      const Entry& e = dl.entries[i];
      if (e.kind != Entry::Kind::Shapes && e.kind != Entry::Kind::Canvas) continue;
      if (only && !hits(e.bounds, *only)) continue;
      const auto& items = e.kind == Entry::Kind::Shapes ? static_cast<const ShapeNode*>(e.node)->items()
                                                        : static_cast<const Group*>(e.node)->canvas();
      std::optional<LayerPlan> plan = planLayer(items, e, e.m);
      if (!plan || shapeLayers.count(plan->key) || !planned.emplace(plan->key, true).second) continue;
      // Layers past the budget are made where they are painted, and dropped.
      std::size_t b = layerBytes(*plan);
      if (bytes + b > kLayerBudgetBytes) continue;
      bytes += b;
      pixels += static_cast<long long>(plan->lw) * plan->lh;
      jobs.push_back({&items, *plan, e.alpha});
    }
    // A few small layers are quicker made in place than handed out.
    if (jobs.size() < 4 || pixels < 64 * 1024) return;
    workers.run(jobs.size(), [&](std::size_t i) { jobs[i].layer = makeLayer(*jobs[i].items, jobs[i].plan, jobs[i].alpha); });
    for (const Job& j : jobs) {
      std::size_t b = layerBytes(j.plan);
      shapeLayers.emplace(j.plan.key, ShapeLayer{j.layer, j.plan.ox, j.plan.oy, b, paintNo});
      shapeLayerBytes += b;
    }
  }

  // Drops the shape layers no paint has used for a while.
  void pruneShapeLayers() {
    ++paintNo;
    if (paintNo % 30 != 0 && shapeLayerBytes < kLayerBudgetBytes * 3 / 4) return;
    for (auto it = shapeLayers.begin(); it != shapeLayers.end();) {
      if (it->second.usedAt + kLayerIdlePaints < paintNo || (shapeLayerBytes >= kLayerBudgetBytes * 3 / 4 &&
                                                              it->second.usedAt + 1 < paintNo)) {
        shapeLayerBytes -= it->second.bytes;
        cairo_surface_destroy(it->second.layer);
        it = shapeLayers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A glowing subtree is painted on its own surface, the glows are made from
  // its alpha, and the result is put in place in one step.
  void paintGlow(cairo_t* c, const Entry& e, const Affine& base) {
    // Only glows painted straight onto the image are kept.
    bool top = base.a == 1 && base.b == 0 && base.c == 0 && base.d == 1 && base.tx == 0 && base.ty == 0;
    if (top) {
      auto it = glowLayers.find(e.id());
      if (it != glowLayers.end() && it->second.sig == e.sig) {
        cairo_set_source_surface(c, it->second.layer, it->second.x, it->second.y);
        cairo_paint(c);
        return;
      }
    }
    DisplayList sub;
    render::flatten(*e.node, e.m, e.alpha, Rect{-1e9, -1e9, 2e9, 2e9}, sub, render::GlowMode::Content);
    Rect content;
    for (const auto& s : sub.entries) content = content.united(s.bounds);
    double rx = 0, ry = 0;
    for (const auto& g : e.glows) {
      rx += render::glowReachX(g);
      ry += render::glowReachY(g);
    }
    // Limit the work to what can reach the target surface.
    Rect target{-base.tx - rx, -base.ty - ry, w + 2 * rx, h + 2 * ry};
    Rect area{content.x - rx, content.y - ry, content.w + 2 * rx, content.h + 2 * ry};
    double l = std::max(area.x, target.x), t = std::max(area.y, target.y);
    double r = std::min(area.right(), target.right()), b = std::min(area.bottom(), target.bottom());
    if (r <= l || b <= t) return;
    int px = static_cast<int>(std::floor(l)), py = static_cast<int>(std::floor(t));
    int pw = static_cast<int>(std::ceil(r)) - px, ph = static_cast<int>(std::ceil(b)) - py;
    if (pw <= 0 || ph <= 0 || static_cast<long long>(pw) * ph > 16LL * 1024 * 1024) return;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* lc = cairo_create(layer);
    Affine toLayer = Affine::translate(-px, -py);
    for (const auto& s : sub.entries) paintEntry(lc, sub, s, toLayer);
    cairo_destroy(lc);
    cairo_surface_flush(layer);
    for (const auto& g : e.glows) render::applyGlow(layer, g, e.alpha);
    cairo_surface_mark_dirty(layer);
    Point at = base.apply({static_cast<double>(px), static_cast<double>(py)});
    cairo_set_source_surface(c, layer, at.x, at.y);
    cairo_paint(c);
    if (top) {
      GlowLayer& kept = glowLayers[e.id()];
      if (kept.layer) cairo_surface_destroy(kept.layer);
      kept = {e.sig, layer, px, py};
    } else {
      cairo_surface_destroy(layer);
    }
  }

  // Drops the glow layers no entry of the last paint used.
  void pruneGlowLayers(const DisplayList& dl) {
    std::unordered_map<uint64_t, bool> live;
    for (const auto& e : dl.entries)
      if (e.kind == Entry::Kind::Glow) live[e.id()] = true;
    for (auto it = glowLayers.begin(); it != glowLayers.end();) {
      if (!live.count(it->first)) {
        cairo_surface_destroy(it->second.layer);
        it = glowLayers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The index of the last entry that is an opaque image covering all of the
  // area painted (the whole image, or every rectangle of `only`) at whole
  // pixels and unscaled, so that the background and what lies beneath it
  // need no painting; none when there is none.
  std::optional<std::size_t> coveringImage(const DisplayList& dl, const std::vector<PixelRect>* only) {
    for (std::size_t i = dl.entries.size(); i-- > 0;) {
      const Entry& e = dl.entries[i];
      if (e.kind != Entry::Kind::Image || e.mask >= 0 || e.alpha < 1) continue;
      const Affine& m = e.m;
      if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || m.tx != std::round(m.tx) || m.ty != std::round(m.ty))
        continue;
      const auto& img = static_cast<const ImageNode*>(e.node)->image();
      double l = m.tx, t = m.ty, r = m.tx + img->width, b = m.ty + img->height;
      auto covers = [&](const PixelRect& p) { return l <= p.x && t <= p.y && r >= p.x + p.w && b >= p.y + p.h; };
      bool all = only ? std::all_of(only->begin(), only->end(), covers) : covers(PixelRect{0, 0, w, h});
      if (!all) continue;
      if (cairo_image_surface_get_format(imageSurface(img)) != CAIRO_FORMAT_RGB24) continue;
      return i;
    }
    return std::nullopt;
  }

  void paint(StageRoot& stage, const DisplayList& dl, const std::vector<PixelRect>* only) {
    cairo_save(cr);
    if (only) {
      cairo_new_path(cr);
      for (const auto& r : *only) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
      cairo_clip(cr);
    }
    std::optional<std::size_t> cover = coveringImage(dl, only);
    std::size_t from = cover.value_or(0);
    if (!cover) {
      Color bg = stage.background();
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    warmLayers(dl, from, only);
    for (std::size_t i = from; i < dl.entries.size(); ++i) {
      const Entry& e = dl.entries[i];
      if (!only || hits(e.bounds, *only)) paintEntry(cr, dl, e, Affine{});
    }
    cairo_restore(cr);
    cairo_surface_flush(surface);
    pruneImages();
    pruneShapeLayers();
  }

  void diff(const DisplayList& dl);

  void remember(const DisplayList& dl, const Color& bg) {
    last.clear();
    last.reserve(dl.entries.size());
    for (const auto& e : dl.entries) last.push_back({e.id(), e.sig, e.bounds});
    lastBackground = bg;
    painted = true;
    pruneGlowLayers(dl);
  }
};

// The rectangles where the new list paints differently from the last one:
// entries added, removed, changed, or painted in another order relative to
// the entries both lists hold (where they overlap, order decides pixels).
void Renderer::Impl::diff(const DisplayList& dl) {
  Impl& I = *this;
  std::unordered_map<uint64_t, std::size_t> old;
  old.reserve(I.last.size());
  for (std::size_t i = 0; i < I.last.size(); ++i) old.emplace(I.last[i].id, i);
  std::vector<uint64_t> oldPred(I.last.size(), 0);
  std::vector<char> common(I.last.size(), 0);
  for (const auto& e : dl.entries)
    if (auto it = old.find(e.id()); it != old.end()) common[it->second] = 1;
  uint64_t before = 0;
  for (std::size_t i = 0; i < I.last.size(); ++i) {
    if (!common[i]) {
      addDirty(I.dirty, toPixels(I.last[i].bounds, I.w, I.h));
      continue;
    }
    oldPred[i] = before;
    before = I.last[i].id;
  }
  before = 0;
  for (const auto& e : dl.entries) {
    auto it = old.find(e.id());
    if (it == old.end()) {
      addDirty(I.dirty, toPixels(e.bounds, I.w, I.h));
      continue;
    }
    const auto& p = I.last[it->second];
    if (p.sig != e.sig || oldPred[it->second] != before) {
      addDirty(I.dirty, toPixels(e.bounds, I.w, I.h));
      addDirty(I.dirty, toPixels(p.bounds, I.w, I.h));
    }
    before = e.id();
  }
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

const std::vector<PixelRect>& Renderer::render(StageRoot& stage) {
  Impl& I = *impl_;
  I.dirty.clear();
  bool resized = I.ensureSurface(stage);
  if (!stage.needsPaint() && I.painted && !resized) return I.dirty;
  DisplayList dl;
  render::flatten(stage, Affine{}, 1.0, Rect{0, 0, double(I.w), double(I.h)}, dl);
  bool full = resized || !I.painted || !(stage.background() == I.lastBackground);
  if (!full) I.diff(dl);
  if (!full) {
    long long area = 0;
    for (const auto& r : I.dirty) area += static_cast<long long>(r.w) * r.h;
    // Past about half the image one full paint is cheaper than clipping.
    if (area * 2 > static_cast<long long>(I.w) * I.h) full = true;
  }
  if (full) {
    I.dirty.assign(1, PixelRect{0, 0, I.w, I.h});
    I.paint(stage, dl, nullptr);
  } else if (!I.dirty.empty()) {
    I.paint(stage, dl, &I.dirty);
  }
  I.remember(dl, stage.background());
  stage.markPainted();
  return I.dirty;
}

void Renderer::paintAll(StageRoot& stage) {
  Impl& I = *impl_;
  I.ensureSurface(stage);
  DisplayList dl;
  render::flatten(stage, Affine{}, 1.0, Rect{0, 0, double(I.w), double(I.h)}, dl);
  I.paint(stage, dl, nullptr);
  I.remember(dl, stage.background());
  I.dirty.assign(1, PixelRect{0, 0, I.w, I.h});
  stage.markPainted();
}

int Renderer::width() const { return impl_->w; }
int Renderer::height() const { return impl_->h; }
int Renderer::stride() const { return impl_->surface ? cairo_image_surface_get_stride(impl_->surface) : 0; }
const uint8_t* Renderer::pixels() const {
  return impl_->surface ? cairo_image_surface_get_data(impl_->surface) : nullptr;
}

Rgba8 Renderer::pixel(int x, int y) const {
  if (!impl_->surface || x < 0 || y < 0 || x >= impl_->w || y >= impl_->h) return {};
  uint32_t p = *reinterpret_cast<const uint32_t*>(pixels() + static_cast<std::ptrdiff_t>(y) * stride() + x * 4);
  uint32_t a = p >> 24;
  if (a == 0) return {};
  auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), static_cast<uint8_t>(a)};
}

Result<std::monostate> Renderer::writePng(const std::string& path) const {
  if (!impl_->surface) return fail("nothing painted yet");
  cairo_status_t st = cairo_surface_write_to_png(impl_->surface, path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) return fail("cannot write " + path + ": " + cairo_status_to_string(st));
  return std::monostate{};
}

Result<std::monostate> writePngArgb(const uint8_t* pixels, int width, int height, int stride, const std::string& path) {
  if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return fail("no image to write");
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int ds = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * stride, width * 4, dst + static_cast<std::ptrdiff_t>(y) * ds);
  cairo_surface_mark_dirty(s);
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) return fail("cannot write " + path + ": " + cairo_status_to_string(st));
  return std::monostate{};
}

Result<std::monostate> savePng(StageRoot& stage, const std::string& path) {
  bool wasDirty = stage.needsPaint();
  Renderer r;
  r.paintAll(stage);
  if (wasDirty) stage.markDirty();
  return r.writePng(path);
}

}  // namespace rt
