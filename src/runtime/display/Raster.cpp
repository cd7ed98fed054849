/*
 * Draws a node tree in software onto an opaque ARGB pixel buffer, with a colour shift and a
 * compose mode, and can measure where a colour appears in it. A tree that amounts to a single fill
 * is scanned straight onto the buffer. Anything else is first drawn into a per-thread layer, and
 * its covered pixels are then shifted and composed once each, so overlaps inside the tree do not
 * blend with the background twice. The layer has to be reset before drawing and cleared after it,
 * because the next paint expects zeroed pixels.
 */
#include "runtime/display/Raster.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"
#include "runtime/display/Outline.h"

namespace rt {

namespace {

// Drops the fraction, so 10.9 gives 10, and cuts larger sizes down to the limit.
int wholeSide(double v) {
  if (!(v > 0)) return 0;  // also NaN
  return static_cast<int>(std::min(v, double(Raster::kMaxSide)));
}

// One node drawn alone: premultiplied ARGB plus a coverage mask, over the
// raster's area. Kept between paints so a test allocates nothing per call.
struct Layer {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  // Kept apart from px because a pixel drawn with alpha 0 still has to be composed: the shift's
  // alpha offset can make it visible.
  std::vector<uint8_t> cov;
  std::vector<int> rowMin, rowMax;  // touched columns of each row, inclusive
  int minX, minY, maxX, maxY;       // touched area, inclusive

  // The pixel and coverage buffers only grow and are not zeroed here; that relies on clearTouched
  // having run after the previous paint. The reversed limits mean "nothing touched", so loops from
  // min to max do not run.
  void reset(int width, int height) {
    w = width;
    h = height;
    std::size_t n = std::size_t(w) * h;
    if (px.size() < n) {
      px.resize(n);
      cov.resize(n);
    }
    rowMin.assign(std::size_t(h), w);
    rowMax.assign(std::size_t(h), -1);
    minX = w;
    minY = h;
    maxX = -1;
    maxY = -1;
  }
  void clearTouched() {
    for (int y = minY; y <= maxY; ++y) {
      // A row between touched rows may itself be untouched and still has its reversed limits.
      if (rowMax[y] < rowMin[y]) continue;
      int n = rowMax[y] - rowMin[y] + 1;
      std::fill_n(px.begin() + std::size_t(y) * w + rowMin[y], n, 0u);
      std::fill_n(cov.begin() + std::size_t(y) * w + rowMin[y], n, uint8_t(0));
    }
  }
  // Source-over of a premultiplied colour; sa is the source alpha 0..255.
  void span(int y, int x0, int x1, uint32_t pre, uint32_t sa) {
    // Callers clip y, x0 and x1 to the layer beforehand; only an empty span is caught here.
    if (x1 <= x0) return;
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    minX = std::min(minX, x0);
    maxX = std::max(maxX, x1 - 1);
    rowMin[y] = std::min(rowMin[y], x0);
    rowMax[y] = std::max(rowMax[y], x1 - 1);
    std::size_t row = std::size_t(y) * w;
    // Coverage is marked before alpha is looked at, so fully transparent drawing counts as well.
    std::fill(cov.begin() + row + x0, cov.begin() + row + x1, uint8_t(1));
    if (sa == 255) {
      std::fill(px.begin() + row + x0, px.begin() + row + x1, pre);
      return;
    }
    if (sa == 0) return;
    for (int x = x0; x < x1; ++x) px[row + x] = over(pre, sa, px[row + x]);
  }
  // Blends the four channels alike, with 127 added to round to nearest. Half-transparent red
  // 0x80800000 over opaque blue 0xFF0000FF gives 0xFF80007F.
  static uint32_t over(uint32_t src, uint32_t sa, uint32_t dst) {
    uint32_t k = 255 - sa, out = 0;
    for (int s = 0; s < 32; s += 8) {
      uint32_t sc = (src >> s) & 0xff, dc = (dst >> s) & 0xff;
      out |= std::min(255u, sc + (dc * k + 127) / 255) << s;
    }
    return out;
  }
};

// One layer per thread, shared by every raster painted on that thread, so its contents are valid
// only within a single paint.
Layer& scratch() {
  thread_local Layer l;
  return l;
}

// Colour and alpha are rounded from the same product, so no channel exceeds the alpha: full red at
// alpha 0.5 gives 128 for both.
uint32_t premultiplied(double r, double g, double b, double a, uint32_t* alphaOut) {
  a = std::clamp(a, 0.0, 1.0);
  auto ch = [&](double c) { return uint32_t(std::lround(std::clamp(c, 0.0, 1.0) * a * 255)); };
  uint32_t sa = uint32_t(std::lround(a * 255));
  *alphaOut = sa;
  return (sa << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
}

// Whole-pixel index of a coordinate, safe for absurd values.
inline int pixelIndex(double v) { return int(std::clamp(v, -1e9, 1e9)); }

// Stored with y0 above y1; dir remembers whether the contour ran down (1) or up (-1), which the
// non-zero rule needs.
struct Edge {
  double x0, y0, x1, y1;
  int dir;
};

// Fills the closed contours (already in raster coordinates) at pixel centres.
template <class Span>
void scanContours(int width, int height, const std::vector<Contour>& cs, bool evenOdd, Span&& span) {
  std::vector<Edge> edges;
  double top = 1e300, bottom = -1e300;
  for (const Contour& c : cs) {
    std::size_t n = c.pts.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      Point a = c.pts[i], b = c.pts[(i + 1) % n];
      // A level edge adds no crossing, and its zero height would be a divisor below.
      if (a.y == b.y) continue;
      edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
      top = std::min({top, a.y, b.y});
      bottom = std::max({bottom, a.y, b.y});
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  // Rows whose centre lies in [top, bottom).
  int j0 = std::max(0, pixelIndex(std::ceil(top - 0.5)));
  // With top 2.5 and bottom 4.5, j0 is 2 and j1 is 3: the centre at 2.5 is in, the one at 4.5 is
  // out.
  int j1 = std::min(height - 1, pixelIndex(std::ceil(bottom - 0.5)) - 1);
  std::vector<std::pair<double, int>> xs;
  std::size_t firstLive = 0;
  for (int j = j0; j <= j1; ++j) {
    double yc = j + 0.5;
    xs.clear();
    for (std::size_t i = firstLive; i < edges.size(); ++i) {
      const Edge& e = edges[i];
      if (e.y0 > yc) break;
      // An edge holds its top but not its bottom, so a vertex where two edges continue downwards
      // is crossed once.
      if (yc >= e.y1) continue;
      xs.push_back({e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
    }
    // Stops at the first edge still running; ended edges behind it are skipped by the test above
    // on each row.
    while (firstLive < edges.size() && edges[firstLive].y1 <= yc && edges[firstLive].y0 <= yc) {
      // Edges sorted by top only; skip leading ones that have ended.
      ++firstLive;
    }
    if (xs.size() < 2) continue;
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
      // For crossings at 2, 4, 6 and 8 with directions 1, 1, -1, -1, non-zero fills from 2 to 8,
      // while even-odd fills 2 to 4 and 6 to 8. The spans of a row never overlap, so a fill blends
      // each pixel once.
      wind += evenOdd ? 1 : xs[k].second;
      bool in = evenOdd ? (wind & 1) : wind != 0;
      if (!in) continue;
      // Pixels whose centre x + 0.5 lies in [xa, xb).
      int a = std::max(0, pixelIndex(std::ceil(xs[k].first - 0.5)));
      // From 1.2 to 3.5 this gives pixels 1 and 2, as the centre at 3.5 belongs to the next span.
      int b = std::min(width, pixelIndex(std::ceil(xs[k + 1].first - 0.5)));
      if (b > a) span(j, a, b);
    }
  }
}

void fillContours(Layer& layer, const std::vector<Contour>& cs, bool evenOdd, uint32_t pre, uint32_t sa) {
  scanContours(layer.w, layer.h, cs, evenOdd, [&](int y, int a, int b) { layer.span(y, a, b, pre, sa); });
}

// The node's whole drawing when it is one fill and nothing else (then no
// layer is needed: nothing of the node overlaps itself).
const ShapeItem* soleFill(const Node& n, Affine& m, double& alpha, bool isRoot, int& count) {
  // The root's own shown flag and alpha are ignored, as in paintNode, so both paths agree.
  if (!isRoot && !n.shown()) return nullptr;
  if (!isRoot) alpha *= n.alpha();
  const ShapeItem* found = nullptr;
  auto consider = [&](const std::vector<ShapeItem>& items) {
    for (const auto& it : items) {
      // The count is shared by the whole walk. Whatever is not a plain fill adds more than one,
      // which rules out the short path at once.
      ++count;
      if (it.fill && !(it.stroke && it.strokeWidth > 0)) found = &it;
      else count += 2;  // strokes take the general path
    }
  };
  switch (kindOf(n)) {
    case NodeKind::Group: {
      const auto& g = static_cast<const Group&>(n);
      consider(g.canvas());
      Affine mine = m;
      double a = alpha;
      for (const auto& c : g.children()) {
        if (count > 1) break;
        Affine cm = mine * c->localMatrix();
        double ca = a;
        if (const ShapeItem* f = soleFill(*c, cm, ca, false, count)) {
          found = f;
          // Hands back the transform and alpha accumulated down to the fill. A later sibling can
          // still turn the result into null after this, so the caller must not rely on m and alpha
          // then.
          m = cm;
          alpha = ca;
        }
      }
      break;
    }
    case NodeKind::Shape: consider(static_cast<const ShapeNode&>(n).items()); break;
    case NodeKind::Image: count += 2; break;
    default: break;
  }
  return count == 1 ? found : nullptr;
}

// Takes the contours by value, so the caller can map the same local outline for the fill and still
// build a stroke from it.
std::vector<Contour> mapped(std::vector<Contour> cs, const Affine& m) {
  for (auto& c : cs)
    for (auto& p : c.pts) p = m.apply(p);
  return cs;
}

// A stroke as polygons: one quad per segment and a disc at every vertex,
// all wound the same way so that the non-zero rule unites them.
std::vector<Contour> strokePolygons(const std::vector<Contour>& cs, double half, double tol) {
  std::vector<Contour> out;
  auto disc = [&](Point c) {
    Contour d;
    int n = 12;
    for (int i = 0; i < n; ++i) {
      double t = 2 * M_PI * i / n;
      d.pts.push_back({c.x + half * std::cos(t), c.y + half * std::sin(t)});
    }
    out.push_back(std::move(d));
  };
  for (const Contour& c : cs) {
    std::size_t n = c.pts.size();
    if (n == 0) continue;
    std::size_t segs = n < 2 ? 0 : (c.closed ? n : n - 1);
    for (std::size_t i = 0; i < segs; ++i) {
      Point a = c.pts[i], b = c.pts[(i + 1) % n];
      double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      // A segment of no length has no direction to take a normal from; its vertices still get
      // their discs.
      if (len <= 0) continue;
      // The normal, scaled to half the width: a segment from (0,0) to (10,0) with half 2 gives
      // (0,2), so the quad reaches from y -2 to y 2.
      double nx = -dy / len * half, ny = dx / len * half;
      out.push_back({{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, true});
    }
    for (const Point& p : c.pts) disc(p);
  }
  (void)tol;
  return out;
}

// The longer of the images of a unit step in x and in y.
double scaleOf(const Affine& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

void paintItems(Layer& layer, const std::vector<ShapeItem>& items, const Affine& m, double alpha) {
  double s = scaleOf(m);
  if (!(s > 0) || !std::isfinite(s)) return;
  // Keeps curves within about a twentieth of a raster pixel: at scale 4 the local tolerance is
  // 0.0125. The check above is needed because a zero or endless scale gives no usable tolerance.
  double tol = 0.05 / s;
  for (const ShapeItem& it : items) {
    auto outline = outlineOf(it, tol);
    if (it.fill) {
      uint32_t sa;
      uint32_t pre = premultiplied(it.fill->r, it.fill->g, it.fill->b, it.fill->a * alpha, &sa);
      fillContours(layer, mapped(outline, m), it.fillRule == ShapeItem::FillRule::EvenOdd, pre, sa);
    }
    if (it.stroke && it.strokeWidth > 0) {
      uint32_t sa;
      uint32_t pre = premultiplied(it.stroke->r, it.stroke->g, it.stroke->b, it.stroke->a * alpha, &sa);
      // The stroke is built in local coordinates and mapped afterwards, so its width follows the
      // node's scale, uneven scales included. It is painted after the fill and so lies over it.
      fillContours(layer, mapped(strokePolygons(outline, it.strokeWidth / 2, tol), m), false, pre, sa);
    }
  }
}

void paintImage(Layer& layer, const Image& img, const Affine& m, double alpha) {
  // The size check on rgba is what keeps the pixel lookup below within the buffer.
  if (img.width <= 0 || img.height <= 0 || img.rgba.size() < std::size_t(img.width) * img.height * 4) return;
  if (!m.invertible()) return;
  Rect box = m.mapRect({0, 0, double(img.width), double(img.height)});
  Affine inv = m.inverted();
  int x0 = std::max(0, pixelIndex(std::floor(box.x))), x1 = std::min(layer.w, pixelIndex(std::ceil(box.right())));
  int y0 = std::max(0, pixelIndex(std::floor(box.y))), y1 = std::min(layer.h, pixelIndex(std::ceil(box.bottom())));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Maps the pixel's centre back into the image and takes the nearest texel, without
      // filtering. At scale 2, raster column 5 has its centre at 5.5, which maps to 2.75 and reads
      // image column 2.
      Point p = inv.apply({x + 0.5, y + 0.5});
      if (p.x < 0 || p.y < 0 || p.x >= img.width || p.y >= img.height) continue;
      const uint8_t* q = &img.rgba[(std::size_t(int(p.y)) * img.width + int(p.x)) * 4];
      uint32_t sa;
      uint32_t pre = premultiplied(q[0] / 255.0, q[1] / 255.0, q[2] / 255.0, q[3] / 255.0 * alpha, &sa);
      layer.span(y, x, x + 1, pre, sa);
    }
  }
}

void paintNode(Layer& layer, const Node& n, const Affine& m, double alpha, bool isRoot) {
  if (!isRoot) {
    if (!n.shown()) return;
    alpha *= n.alpha();
  }
  switch (kindOf(n)) {
    case NodeKind::Group: {
      const auto& g = static_cast<const Group&>(n);
      // A group's canvas lies under its children, and later children cover earlier ones.
      paintItems(layer, g.canvas(), m, alpha);
      for (const auto& c : g.children()) paintNode(layer, *c, m * c->localMatrix(), alpha, false);
      break;
    }
    case NodeKind::Shape: paintItems(layer, static_cast<const ShapeNode&>(n).items(), m, alpha); break;
    case NodeKind::Image:
      if (const auto& img = static_cast<const ImageNode&>(n).image()) paintImage(layer, *img, m, alpha);
      break;
    // These leave no pixels. soleFill does not count them either, so one fill beside a text still
    // takes the short path.
    case NodeKind::Text:
    case NodeKind::Other: break;
  }
}

// Rounds before clamping: 200 times 1.5 gives 300 and ends at 255, while 100 times -1 plus 255
// gives 155.
inline uint32_t shiftChannel(uint32_t v, double mul, int off) {
  double r = std::round(v * mul + off);
  return uint32_t(std::clamp(r, 0.0, 255.0));
}

}  // namespace

bool Raster::fits(double w, double h) { return w <= kMaxSide && h <= kMaxSide; }

Raster::Raster(double width, double height, uint32_t fillArgb) : w_(wholeSide(width)), h_(wholeSide(height)) {
  // The fill's alpha is forced to opaque, and painting keeps it so. A side of 0 leaves an empty
  // buffer.
  px_.assign(std::size_t(w_) * h_, fillArgb | 0xFF000000u);
}

uint32_t Raster::pixel(int x, int y) const {
  // Outside reads as 0, which differs from the opaque pixels inside.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return px_[std::size_t(y) * w_ + x];
}

namespace {

// One drawn pixel (straight colour, alpha) shifted and composed onto d.
struct Composer {
  // The shift is worked out once for each of the 256 channel values, so composing a pixel costs
  // only lookups.
  uint8_t lutR[256], lutG[256], lutB[256], lutA[256];
  Compose compose;
  Composer(const ColourShift& shift, Compose c) : compose(c) {
    for (uint32_t v = 0; v < 256; ++v) {
      lutR[v] = uint8_t(shiftChannel(v, shift.mulR, shift.offR));
      lutG[v] = uint8_t(shiftChannel(v, shift.mulG, shift.offG));
      lutB[v] = uint8_t(shiftChannel(v, shift.mulB, shift.offB));
      lutA[v] = uint8_t(shiftChannel(v, shift.mulA, shift.offA));
    }
  }
  uint32_t operator()(uint32_t sr, uint32_t sg, uint32_t sb, uint32_t a, uint32_t d) const {
    uint32_t r = lutR[sr], g = lutG[sg], b = lutB[sb], na = lutA[a];
    uint32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
    // The difference is taken first and then mixed by the shifted alpha. Source 200 on 50 gives
    // 150 when opaque, and 100 at alpha 128.
    if (compose == Compose::Difference) {
      r = r > dr ? r - dr : dr - r;
      g = g > dg ? g - dg : dg - g;
      b = b > db ? b - db : db - b;
    }
    if (na < 255) {
      auto mix = [&](uint32_t src, uint32_t dst) { return (src * na + dst * (255 - na) + 127) / 255; };
      r = mix(r, dr);
      g = mix(g, dg);
      b = mix(b, db);
    }
    return 0xFF000000u | (r << 16) | (g << 8) | b;
  }
};

}  // namespace

void Raster::paint(const Node& node, const Affine& m, const ColourShift& shift, Compose compose) {
  if (w_ == 0 || h_ == 0) return;
  Composer put(shift, compose);

  // Working copies: soleFill may change them even when it finds nothing, and the layer path below
  // starts again from m and full alpha.
  Affine sm = m;
  double alpha = 1;
  int count = 0;
  if (const ShapeItem* f = soleFill(node, sm, alpha, true, count)) {
    double sc = scaleOf(sm);
    if (!(sc > 0) || !std::isfinite(sc)) return;
    uint32_t a = uint32_t(std::lround(std::clamp(f->fill->a * alpha, 0.0, 1.0) * 255));
    // At alpha 0 the colour is taken as black before the shift, matching what the layer path does.
    auto ch = [&](double c) { return a ? uint32_t(std::lround(std::clamp(c, 0.0, 1.0) * 255)) : 0u; };
    uint32_t sr = ch(f->fill->r), sg = ch(f->fill->g), sb = ch(f->fill->b);
    uint32_t lastD = 0, lastOut = put(sr, sg, sb, a, 0);
    auto outline = mapped(outlineOf(*f, 0.05 / sc), sm);
    scanContours(w_, h_, outline, f->fillRule == ShapeItem::FillRule::EvenOdd, [&](int y, int x0, int x1) {
      uint32_t* row = px_.data() + std::size_t(y) * w_;
      for (int x = x0; x < x1; ++x) {
        // Composing depends only on the pixel below, as the source is one flat colour, so a run of
        // equal pixels reuses one result.
        if (row[x] != lastD) {
          lastD = row[x];
          lastOut = put(sr, sg, sb, a, lastD);
        }
        row[x] = lastOut;
      }
    });
    return;
  }

  Layer& layer = scratch();
  layer.reset(w_, h_);
  paintNode(layer, node, m, 1.0, true);
  // Runs of equal layer and raster pixels are common (flat fills over a
  // flat background): remember the last result.
  uint32_t lastS = 0, lastD = 0, lastOut = 0;
  bool haveLast = false;
  for (int y = layer.minY; y <= layer.maxY; ++y) {
    std::size_t row = std::size_t(y) * w_;
    for (int x = layer.rowMin[y]; x <= layer.rowMax[y]; ++x) {
      // The touched range of a row can include gaps between separate spans; those pixels must stay
      // as they are.
      if (!layer.cov[row + x]) continue;
      uint32_t s = layer.px[row + x];
      uint32_t d = px_[row + x];
      if (haveLast && s == lastS && d == lastD) {
        px_[row + x] = lastOut;
        continue;
      }
      uint32_t a = s >> 24;
      uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
      if (a == 0) {
        sr = sg = sb = 0;
      } else if (a < 255) {  // back to straight colour for the shift
        // Divides the alpha out with rounding, because the shift works on straight colour: a
        // stored red of 64 at alpha 128 becomes 128.
        sr = std::min(255u, (sr * 255 + a / 2) / a);
        sg = std::min(255u, (sg * 255 + a / 2) / a);
        sb = std::min(255u, (sb * 255 + a / 2) / a);
      }
      uint32_t out = put(sr, sg, sb, a, d);
      px_[row + x] = out;
      lastS = s;
      lastD = d;
      lastOut = out;
      haveLast = true;
    }
  }
  // Must come after composing, since it erases the drawing, and before the next reset, since it
  // uses this paint's width and limits.
  layer.clearTouched();
}

// The colour is compared with the masked pixel, so a colour with bits outside the mask matches
// nothing.
Rect Raster::boundsOfColour(uint32_t mask, uint32_t colour) const {
  int minX = w_, minY = -1, maxX = -1, maxY = -1;
  for (int y = 0; y < h_; ++y) {
    const uint32_t* row = px_.data() + std::size_t(y) * w_;
    int first = 0;
    while (first < w_ && (row[first] & mask) != colour) ++first;
    if (first == w_) continue;
    // Needs no lower limit: the forward search has already found a match in this row.
    int last = w_ - 1;
    while ((row[last] & mask) != colour) --last;
    if (minY < 0) minY = y;
    maxY = y;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
  }
  if (maxX < 0) return {0, 0, 0, 0};
  // The limits are inclusive, hence the added 1: columns 3 to 5 give a width of 3.
  return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

void VectorCanvas::clear() {
  g_.canvas().clear();
  // The canvas is edited in place, so the group has to be told before a repaint or the pointer
  // search takes in the change.
  g_.invalidate();
}

void VectorCanvas::fillCircle(double cx, double cy, double r, uint32_t rgb, double alpha) {
  // Circles pile up in drawing order, each over the earlier ones, until clear.
  g_.canvas().push_back(ShapeItem::circle(cx, cy, r, Color::rgb(rgb, alpha)));
  g_.invalidate();
}

}  // namespace rt
