#pragma once
// Renderer: paints a stage into an off-screen image of the stage's size
// (the design size, 1600 by 900) with cairo and pango.
//
// What is painted: the stage background, each group's own canvas below its
// children, shape leaves, images, text boxes (any script: pango picks a
// fallback font for characters the box's font lacks), node alpha multiplied
// down the tree, art masks (a mask clips the siblings it covers and is not
// painted itself) and glow effects. Hidden nodes and everything below them
// are not painted.
//
// Painting is on demand: render() does nothing while the stage does not
// need a paint. When it does, the renderer compares the flattened display
// list with the one it painted last time and repaints only the rectangles
// where something changed (moved, recoloured, added, removed or reordered).
// paintAll() repaints everything whatever changed.
//
// Pixels are kept as 32-bit premultiplied ARGB in native byte order (on
// little-endian machines the bytes are B, G, R, A), which is what a
// streaming texture of format ARGB8888 takes as it is.
//
// The renderer holds raw node pointers only while one paint runs; it keeps
// no node alive between paints. Between paints it keeps converted images
// (at most 32 MB, the least recently painted dropped first), glow layers and
// the finished pixels of small vector art (at most 48 MB, dropped after
// about 90 paints unused).

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/display/Affine.h"
#include "runtime/display/Stage.h"

namespace rt {

// A pixel in straight (not premultiplied) 8-bit components.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// A rectangle of whole pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Renderer {
public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Paints what changed when the stage needs a paint, then marks it
  // painted. Returns the rectangles repainted (empty when nothing was).
  const std::vector<PixelRect>& render(StageRoot& stage);
  // Repaints the whole image and marks the stage painted.
  void paintAll(StageRoot& stage);

  int width() const;
  int height() const;
  // Bytes per row of pixels().
  int stride() const;
  // The image: height() rows of stride() bytes, premultiplied ARGB32.
  const uint8_t* pixels() const;
  // One pixel, un-premultiplied; transparent black outside the image.
  Rgba8 pixel(int x, int y) const;

  // Writes the current image as a PNG file.
  Result<std::monostate> writePng(const std::string& path) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes an image of premultiplied ARGB32 pixels (the renderer's layout, or
// a window's read-back) as a PNG file.
Result<std::monostate> writePngArgb(const uint8_t* pixels, int width, int height, int stride, const std::string& path);

// Paints the whole stage into a fresh image and writes it as a PNG file.
// It does not change the stage's needs-paint state.
Result<std::monostate> savePng(StageRoot& stage, const std::string& path);

}  // namespace rt
