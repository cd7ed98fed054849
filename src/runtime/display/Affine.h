/*
 * Provides plain value types for 2D geometry: points, rectangles and the transforms that map them.
 * Transforms act on column vectors, so products apply from right to left. Rectangles store a size,
 * so united() and mapRect() work on edges and convert back.
 */
#pragma once
// Affine: a 2D affine transform [a c tx; b d ty; 0 0 1], and Rect.

#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  // The right and bottom edges are outside, so a point on the border shared by two adjoining
  // rectangles belongs to just one.
  bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  // The smallest rectangle holding both; an empty operand is ignored.
  Rect united(const Rect& o) const {
    if (w <= 0 && h <= 0) return o;
    if (o.w <= 0 && o.h <= 0) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
};

struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotateDeg(double deg) {
    double r = deg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // this * o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    // For example, translate(10, 0) * scale(2, 2) takes (1, 0) to (12, 0); the reverse order gives
    // (22, 0).
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double det() const { return a * d - b * c; }
  bool invertible() const { return std::fabs(det()) > 1e-12; }
  Affine inverted() const {
    double k = det();
    // This is the limit invertible() uses; the all-zero result sends every point to the origin.
    if (std::fabs(k) <= 1e-12) return {0, 0, 0, 0, 0, 0};
    return {d / k, -b / k, -c / k, a / k, (c * ty - d * tx) / k, (b * tx - a * ty) / k};
  }
  // The bounding box of r after this transform.
  Rect mapRect(const Rect& r) const {
    // All four corners are needed, since rotation or skew can make any of them an extreme.
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x); t = std::min(t, q.y); rr = std::max(rr, q.x); bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

}  // namespace rt
