#pragma once
// The renderer's view of art masks. Only timelines carry masks; the clip
// answers which child is a mask (not painted itself) and which mask clips a
// child.

#include "runtime/display/Clip.h"

namespace rt::render {

// The group as a clip when its timeline has mask placements, else null.
const Clip* maskingClip(const Group& g);

}  // namespace rt::render
