/*
 * Flattens shape items into polygon contours and answers point questions about them. Each item is
 * turned into contours in its own local coordinates, with a tolerance that decides how finely
 * curves are cut. The containment and distance tests then work on plain segments, and the item
 * tests put cheaper checks in front of them: a bounding box first, and exact formulas for
 * rectangles and ellipses. Nothing is kept between calls, so outlines are built afresh each time
 * one is needed.
 */
#include "runtime/display/Outline.h"

#include <cmath>

namespace rt {

namespace {

// A chord spanning angle s strays from a circle of radius r by r * (1 - cos(s / 2)), and solving
// that for the tolerance gives the step. Radius 50 with tolerance 0.1 gives a step near 0.1265, so
// a full turn takes 50 segments. The early return also keeps a zero radius out of the division.
int segmentsForArc(double radius, double sweep, double tolerance) {
  if (radius <= tolerance) return 4;
  double step = 2 * std::acos(std::max(-1.0, 1 - tolerance / radius));
  int n = static_cast<int>(std::ceil(std::fabs(sweep) / std::max(step, 1e-3)));
  return std::clamp(n, 4, 2048);
}

// Emits both end points, so n segments give n + 1 points. The larger radius sets the count, which
// keeps a flat ellipse within tolerance along its long side.
void addArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double from, double to,
            double tolerance) {
  int n = segmentsForArc(std::max(rx, ry), to - from, tolerance);
  for (int i = 0; i <= n; ++i) {
    double t = from + (to - from) * i / n;
    out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
}

int curveSegments(double controlLength, double tolerance) {
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(controlLength / std::max(tolerance, 1e-6)))), 1, 256);
}

double dist(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

std::vector<Contour> outlineOf(const ShapeItem& item, double tolerance) {
  std::vector<Contour> out;
  switch (item.kind) {
    case ShapeItem::Rect:
      out.push_back({{{item.x, item.y}, {item.x + item.w, item.y}, {item.x + item.w, item.y + item.h},
                      {item.x, item.y + item.h}},
                     true});
      break;
    case ShapeItem::Ellipse: {
      Contour c;
      double rx = item.w / 2, ry = item.h / 2;
      addArc(c.pts, item.x + rx, item.y + ry, rx, ry, 0, 2 * M_PI, tolerance);
      c.pts.pop_back();  // the last point repeats the first
      out.push_back(std::move(c));
      break;
    }
    case ShapeItem::RoundRect: {
      // Limits the corner to half the shorter side, so a 100 by 20 box with radius 30 gets 10. A
      // negative radius becomes a square corner.
      double r = std::max(0.0, std::min({item.radius, item.w / 2, item.h / 2}));
      Contour c;
      double l = item.x, t = item.y, rr = item.x + item.w, b = item.y + item.h;
      if (r <= 0) {
        c.pts = {{l, t}, {rr, t}, {rr, b}, {l, b}};
      } else {
        // The four arcs run top right, bottom right, bottom left, top left. The straight sides
        // need no points of their own: each is the segment from the end of one arc to the start of
        // the next.
        addArc(c.pts, rr - r, t + r, r, r, -M_PI / 2, 0, tolerance);
        addArc(c.pts, rr - r, b - r, r, r, 0, M_PI / 2, tolerance);
        addArc(c.pts, l + r, b - r, r, r, M_PI / 2, M_PI, tolerance);
        addArc(c.pts, l + r, t + r, r, r, M_PI, 3 * M_PI / 2, tolerance);
      }
      out.push_back(std::move(c));
      break;
    }
    case ShapeItem::Path: {
      Contour cur;
      cur.closed = false;
      Point at{0, 0};
      // Ends the current contour. A lone Move leaves one point and is dropped here, and the reset
      // gives the next contour an empty, open start after the move.
      auto flush = [&] {
        if (cur.pts.size() >= 2) out.push_back(std::move(cur));
        cur = Contour{};
        cur.closed = false;
      };
      for (const PathOp& op : item.path) {
        switch (op.kind) {
          case PathOp::Move:
            flush();
            at = {op.x1, op.y1};
            cur.pts.push_back(at);
            break;
          case PathOp::Line:
            // A drawing op without a Move before it starts from the pen: the origin at first, or
            // the start of the contour just closed.
            if (cur.pts.empty()) cur.pts.push_back(at);
            at = {op.x1, op.y1};
            cur.pts.push_back(at);
            break;
          case PathOp::Quad: {
            if (cur.pts.empty()) cur.pts.push_back(at);
            Point c1{op.x1, op.y1}, e{op.x2, op.y2};
            int n = curveSegments(dist(at, c1) + dist(c1, e), tolerance);
            for (int i = 1; i <= n; ++i) {
              double t = double(i) / n, u = 1 - t;
              cur.pts.push_back({u * u * at.x + 2 * u * t * c1.x + t * t * e.x, u * u * at.y + 2 * u * t * c1.y + t * t * e.y});
            }
            // The loop evaluates the curve from the old pen position, so the pen may move only
            // after it.
            at = e;
            break;
          }
          case PathOp::Cubic: {
            if (cur.pts.empty()) cur.pts.push_back(at);
            Point c1{op.x1, op.y1}, c2{op.x2, op.y2}, e{op.x3, op.y3};
            int n = curveSegments(dist(at, c1) + dist(c1, c2) + dist(c2, e), tolerance);
            for (int i = 1; i <= n; ++i) {
              double t = double(i) / n, u = 1 - t;
              double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
              cur.pts.push_back({k0 * at.x + k1 * c1.x + k2 * c2.x + k3 * e.x, k0 * at.y + k1 * c1.y + k2 * c2.y + k3 * e.y});
            }
            at = e;
            break;
          }
          case PathOp::Close:
            if (!cur.pts.empty()) {
              cur.closed = true;
              // Read before flush, which moves the points away. A following Line without a Move
              // continues from this corner.
              at = cur.pts.front();
              flush();
            }
            break;
        }
      }
      flush();
      break;
    }
  }
  return out;
}

// Counts the edges that a ray from p towards larger x crosses. Inside two nested squares wound the
// same way the winding is 2 and the crossings are 2, so non-zero says inside and even-odd says
// outside.
bool insideContours(const std::vector<Contour>& contours, Point p, bool evenOdd) {
  int winding = 0, crossings = 0;
  for (const Contour& c : contours) {
    std::size_t n = c.pts.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      Point a = c.pts[i], b = c.pts[(i + 1) % n];
      // Half-open in y so that a vertex on the scan line counts once.
      if ((a.y <= p.y) != (b.y <= p.y)) {
        // The test above passes only when the two y values differ, so this never divides by zero.
        double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > p.x) {
          ++crossings;
          winding += (b.y > a.y) ? 1 : -1;
        }
      }
    }
  }
  return evenOdd ? (crossings & 1) != 0 : winding != 0;
}

bool nearContours(const std::vector<Contour>& contours, Point p, double halfWidth) {
  double h2 = halfWidth * halfWidth;
  for (const Contour& c : contours) {
    std::size_t n = c.pts.size();
    if (n == 0) continue;
    std::size_t segs = c.closed ? n : n - 1;
    if (n == 1) segs = 0;
    for (std::size_t i = 0; i < segs; ++i) {
      Point a = c.pts[i], b = c.pts[(i + 1) % n];
      double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // Projects p on the segment and clamps to its ends, which is what rounds the joins and caps.
      // For (0,0) to (10,0) and p (13,4), t is 1.3 clamped to 1 and the distance is 5. A segment
      // of no length is measured as a point.
      double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
      double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
      if (ex * ex + ey * ey <= h2) return true;
    }
  }
  return false;
}

bool itemAreaHolds(const ShapeItem& item, Point p) {
  Rect box = item.bounds();
  if (p.x < box.x || p.y < box.y || p.x > box.right() || p.y > box.bottom()) return false;
  switch (item.kind) {
    case ShapeItem::Rect:
      // The right and bottom edges are left out, so two rectangles side by side do not both hold a
      // point on their shared edge.
      return p.x >= item.x && p.x < item.x + item.w && p.y >= item.y && p.y < item.y + item.h;
    case ShapeItem::Ellipse: {
      double rx = item.w / 2, ry = item.h / 2;
      if (rx <= 0 || ry <= 0) return false;
      // Scales the ellipse to a unit circle; the check above keeps zero radii out of the division.
      double dx = (p.x - item.x - rx) / rx, dy = (p.y - item.y - ry) / ry;
      return dx * dx + dy * dy <= 1;
    }
    default:
      // The tolerance is in local units, so the precision on screen depends on the node's scale.
      return insideContours(outlineOf(item, 0.1), p, item.fillRule == ShapeItem::FillRule::EvenOdd);
  }
}

bool itemHits(const ShapeItem& item, Point p) {
  Rect box = item.bounds();
  if (p.x < box.x || p.y < box.y || p.x > box.right() || p.y > box.bottom()) return false;
  if (item.fill && itemAreaHolds(item, p)) return true;
  if (item.stroke && item.strokeWidth > 0)
    return nearContours(outlineOf(item, 0.1), p, item.strokeWidth / 2);
  return false;
}

bool itemsHit(const std::vector<ShapeItem>& items, Point p) {
  // Starts with the item drawn last; the order only affects how soon a hit is found, not the
  // answer.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (itemHits(*it, p)) return true;
  return false;
}

}  // namespace rt
