#pragma once
// The flattened display list the renderer paints from: one entry per drawn
// unit (a shape leaf, a group's canvas, an image, a text box, or a whole
// glowing subtree) in paint order, with its stage transform, its alpha
// multiplied down the tree, the masks that clip it, its pixel bounds and a
// signature of everything that decides its pixels. Two lists are compared
// entry by entry to find what must be repainted.

#include <cstdint>
#include <vector>

#include "runtime/display/Affine.h"
#include "runtime/display/Group.h"
#include "runtime/display/Shape.h"
#include "runtime/render/Renderer.h"

namespace rt {

class TextBox;

namespace render {

// Glow settings as the renderer uses them.
struct GlowParams {
  uint32_t rgb = 0xFF0000;
  double alpha = 1, blurX = 6, blurY = 6, strength = 2;
  int quality = 1;
  bool inner = false;
};

// A clip region: the shapes (and, for non-shape mask art, the boxes) of a
// mask node in stage space, inside the region of the mask that clips the
// mask's own group (parent, -1 for none).
struct MaskRegion {
  struct Part {
    const ShapeItem* shape = nullptr;  // null: the box rect below
    Rect box;
    Affine m;
  };
  std::vector<Part> parts;
  Rect bounds;  // stage-space bounds of the parts (clipped by the parent)
  int parent = -1;
  uint64_t sig = 0;
};

struct Entry {
  enum class Kind : uint8_t { Shapes, Canvas, Image, Text, Glow };
  Kind kind = Kind::Shapes;
  const Node* node = nullptr;
  Affine m;
  double alpha = 1;
  int mask = -1;     // index into DisplayList::masks, -1 when unclipped
  Rect bounds;       // stage space, after masks and the image edge
  uint64_t sig = 0;  // content, transform, alpha, masks and paint order
  uint64_t content = 0;  // the drawn content alone (shapes, image, text)
  std::vector<GlowParams> glows;  // Kind::Glow only
  uint64_t id() const { return reinterpret_cast<uintptr_t>(node) * 8 + static_cast<uint64_t>(kind); }
};

struct DisplayList {
  std::vector<Entry> entries;
  std::vector<MaskRegion> masks;
};

// Flattens the subtree under `root` (drawn with the transform `m` and alpha
// `alpha`), skipping hidden nodes and entries outside `limit`. With
// `glowAsOne` off, a glowing node's own entries are listed instead of one
// glow entry (used when painting the glow's content itself).
enum class GlowMode { AsOne, Content };
void flatten(const Node& root, const Affine& m, double alpha, const Rect& limit, DisplayList& out,
             GlowMode glowMode = GlowMode::AsOne);

// The glow effects on a node, empty when it has none.
std::vector<GlowParams> glowsOf(const Node& n);

// How far a glow reaches beyond the art, in pixels, per side.
// The local box that the pixels of these vector items can reach.
Rect shapesBounds(const std::vector<ShapeItem>& items);

double glowReachX(const GlowParams& g);
double glowReachY(const GlowParams& g);

}  // namespace render
}  // namespace rt
