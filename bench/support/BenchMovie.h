#pragma once
// The benchmark movie: about 1.4 MB of manifest (a 200-frame document with
// 300 clips of 10 keyframed shape placements, 40 path symbols) and a small
// noise image, the kind of file a level's art makes. The same bytes on
// every call.

#include <cstdint>
#include <vector>

namespace qhbench {

const std::vector<uint8_t>& manifestHeavyMovie();

}  // namespace qhbench
