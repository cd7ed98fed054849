#pragma once
// Geometry of display nodes: bounds, sizes, coordinate conversion and the
// bounding-box overlap test.
//
// Bounds hold a node's own drawn content and that of all its descendants,
// shown or hidden (a hidden child still takes room). Descendants without
// content are left out of the union; a node with no content at all has a
// zero-size box at its own origin. "Stage coordinates" means the top of the
// node's tree, which is the stage while the node is on one.

#include "runtime/display/Affine.h"
#include "runtime/display/Node.h"

namespace rt {

class Group;
class ShapeNode;
class ImageNode;
class TextBox;

// The axis-aligned box of the node and its descendants in space's
// coordinates (stage coordinates when space is null).
Rect boundsIn(const Node& node, const Node* space);

// The size of the node's box in its parent's coordinates.
double extentW(const Node& node);
double extentH(const Node& node);
// Changes the x (y) scale so that the width (height) becomes v. Nothing
// happens while the unscaled size is 0.
void setExtentW(Node& node, double v);
void setExtentH(Node& node, double v);

Affine stageTransform(const Node& node);
Point toStage(const Node& node, Point local);
Point fromStage(const Node& node, Point stagePoint);
// The last pointer position in the node's coordinates ((0, 0) off the stage).
Point pointerLocal(const Node& node);

// Both nodes' stage boxes intersect with a positive width and height; boxes
// that only touch do not overlap.
bool boxesOverlap(const Node& a, const Node& b);

// --- used by hit testing and the raster ---
inline NodeKind kindOf(const Node& node) { return node.kind(); }
// The node's own content box in its local coordinates; empty when it has none.
Rect ownContentBox(const Node& node, bool* has);
// Whether the node's own content (not its children's) holds the local point.
bool ownContentHits(const Node& node, Point local);

}  // namespace rt
