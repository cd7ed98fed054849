#pragma once
// Raster: a small opaque off-screen bitmap that display nodes can be painted
// into, for pixel tests (not for showing: the screen renderer is separate).
//
// Pixels are 0xAARRGGBB and always opaque. A pixel is covered by a shape
// when its centre lies inside the shape: there is no anti-aliasing, so a
// marker colour painted into the raster stays exactly that colour. Sizes are
// cut to whole pixels; each side is at most kMaxSide (larger requests are
// clamped, so callers check fits() first and choose what to do). Text is
// not painted (only shapes, canvases and images).
//
// paint() draws the node and its shown descendants (the node's own shown
// flag and its own transform are ignored; `m` takes the place of the node's
// transform to the raster). The node is first drawn as one layer; each
// covered pixel then gets the colour shift (value * multiplier + offset per
// channel, clamped to 0..255) and is composed onto the raster: Normal draws
// over with the shifted alpha, Difference takes |raster - drawn| per colour
// channel.

#include <cstdint>
#include <vector>

#include "runtime/display/Affine.h"
#include "runtime/display/Node.h"
#include "runtime/display/Shape.h"

namespace rt {

class Group;

struct ColourShift {
  double mulR = 1, mulG = 1, mulB = 1, mulA = 1;
  int offR = 0, offG = 0, offB = 0, offA = 0;
};

enum class Compose { Normal, Difference };

class Raster {
public:
  static constexpr int kMaxSide = 8192;
  static bool fits(double w, double h);

  Raster(double width, double height, uint32_t fillArgb);

  void paint(const Node& node, const Affine& m, const ColourShift& shift, Compose compose);
  // The smallest pixel rectangle holding every pixel with
  // (pixel & mask) == colour; (0, 0, 0, 0) when there is none.
  Rect boundsOfColour(uint32_t mask, uint32_t colour) const;

  int width() const { return w_; }
  int height() const { return h_; }
  // 0 outside the raster.
  uint32_t pixel(int x, int y) const;
  const std::vector<uint32_t>& pixels() const { return px_; }

private:
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> px_;
};

// The drawing calls game code makes on a group's own canvas.
class VectorCanvas {
public:
  explicit VectorCanvas(Group& g) : g_(g) {}
  void clear();
  void fillCircle(double cx, double cy, double r, uint32_t rgb, double alpha = 1.0);

private:
  Group& g_;
};

}  // namespace rt
