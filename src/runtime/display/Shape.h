#pragma once
// Drawn content: the vector items of a shape leaf or of a group's own
// canvas, and bitmap images. Items are in the owner's local coordinates.
// A fill with zero alpha is still geometry: it paints nothing but takes hits
// (invisible hot spots).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Affine.h"

namespace rt {

// Straight (not premultiplied) colour, components 0..1.
struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  static Color rgb(uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

struct PathOp {
  enum Kind { Move, Line, Quad, Cubic, Close } kind = Move;
  // Move/Line: x1,y1. Quad: control x1,y1, end x2,y2. Cubic: x1..y3.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct ShapeItem {
  enum Kind { Rect, RoundRect, Ellipse, Path } kind = Rect;
  double x = 0, y = 0, w = 0, h = 0;  // Rect, RoundRect, Ellipse (bounding box)
  double radius = 0;                  // RoundRect corner radius
  std::vector<PathOp> path;           // Path
  std::optional<Color> fill;
  std::optional<Color> stroke;
  double strokeWidth = 1;
  // How a Path with crossing or nested contours is filled.
  enum class FillRule { NonZero, EvenOdd } fillRule = FillRule::NonZero;

  static ShapeItem rect(double x, double y, double w, double h, Color fill) {
    ShapeItem s; s.kind = Rect; s.x = x; s.y = y; s.w = w; s.h = h; s.fill = fill; return s;
  }
  static ShapeItem ellipse(double x, double y, double w, double h, Color fill) {
    ShapeItem s; s.kind = Ellipse; s.x = x; s.y = y; s.w = w; s.h = h; s.fill = fill; return s;
  }
  static ShapeItem circle(double cx, double cy, double r, Color fill) { return ellipse(cx - r, cy - r, 2 * r, 2 * r, fill); }
  // The local bounding box, strokes included.
  rt::Rect bounds() const;
};

// A list of shape items that the instances of one symbol share, until one
// of them is changed: changing it makes that holder's own copy first.
class SharedItems {
public:
  const std::vector<ShapeItem>& get() const { return shared_ ? *shared_ : own_; }
  std::vector<ShapeItem>& edit() {
    if (shared_) {
      own_ = *shared_;
      shared_.reset();
    }
    return own_;
  }
  void share(std::shared_ptr<const std::vector<ShapeItem>> items) {
    shared_ = std::move(items);
    own_.clear();
  }

private:
  std::shared_ptr<const std::vector<ShapeItem>> shared_;
  std::vector<ShapeItem> own_;
};

// Decoded pixels, straight RGBA, row-major, 4 bytes per pixel.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Smooth (bilinear) sampling when scaled or rotated; off for crisp pixel art.
  bool smooth = true;
};

}  // namespace rt
