#pragma once
// Glow drawing on a layer that holds a subtree's pixels: the layer's alpha
// is blurred by the glow's radii, scaled by its strength, tinted, and put
// behind the art (outer) or inside it along its edges (inner).

#include <cairo.h>

#include "runtime/render/DisplayList.h"

namespace rt::render {

// `nodeAlpha` is the glowing node's alpha multiplied down the tree.
void applyGlow(cairo_surface_t* layer, const GlowParams& g, double nodeAlpha);

}  // namespace rt::render
