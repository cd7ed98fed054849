#pragma once
// PNG decoding (and encoding, for tools and tests) between PNG bytes and
// straight RGBA Images. Decoding is bounded: images wider or higher than
// kMaxImageSide pixels are refused before any pixel memory is allocated.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/display/Shape.h"

namespace rt {

inline constexpr int kMaxImageSide = 8192;

// maxPixels bounds width times height (a movie's budget for all its images).
Result<std::shared_ptr<Image>> decodePng(std::span<const uint8_t> bytes, std::size_t maxPixels = SIZE_MAX);
// Empty on failure (an image with no pixels or a size mismatch).
std::vector<uint8_t> encodePng(const Image& image);

}  // namespace rt
