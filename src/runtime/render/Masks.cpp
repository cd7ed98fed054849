#include "runtime/render/Masks.h"

#include <algorithm>

namespace rt::render {

// Asking a clip about each child scans its placements, so the question is
// only asked of clips whose timeline has a mask at all.
const Clip* maskingClip(const Group& g) {
  if (!g.isClip()) return nullptr;
  auto* clip = static_cast<const Clip*>(&g);
  if (!clip->symbol()) return nullptr;
  const auto& ps = clip->symbol()->timeline.placements;
  bool any = std::any_of(ps.begin(), ps.end(), [](const PlacementDesc& p) { return p.maskUntil > 0; });
  return any ? clip : nullptr;
}

}  // namespace rt::render
