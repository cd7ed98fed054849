#pragma once
// The rating of a finished level by its whole seconds of play, the same in
// every level: 5 stars up to 360 s, 4 up to 420, 3 up to 480, 2 up to 540
// and 1 above. Each band includes its upper edge, so a second more never
// earns more stars.
#include <cstdint>

namespace qh {

int StarBands(int32_t seconds);

}  // namespace qh
