#pragma once
// Where a player aims at a node: the union of the drawn content of the node
// and its shown descendants, in stage coordinates. Unlike the node's bounds
// (runtime/display/Geometry.h), hidden children take no room here. An empty
// box for a node that draws nothing (or is hidden).
#include "runtime/display/Affine.h"
#include "runtime/display/Node.h"

namespace app {

rt::Rect visibleBox(const rt::Node& n);

}  // namespace app
