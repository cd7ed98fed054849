#pragma once
// GlowSpec: the description of a glow drawn around (outer) or inside (inner)
// a node's painted shape. A node holds a list of them; the list is copied
// when it is assigned, so changing a GlowSpec afterwards changes no node
// that already glows until the list is assigned again. The defaults are the
// plain glow: pure red, alpha 1, blur 6 by 6, strength 2, quality 1, outer.
// The renderer may approximate the blur; knockout is stored, not drawn.

#include <cstdint>
#include <vector>

namespace rt {

struct GlowSpec {
  uint32_t rgb = 0xFF0000;
  double alpha = 1;
  double blurX = 6, blurY = 6;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;
  friend bool operator==(const GlowSpec&, const GlowSpec&) = default;
};

using GlowList = std::vector<GlowSpec>;

}  // namespace rt
