/*
 * Builds a loadable movie in memory: a square noise image is encoded as PNG and packed with a
 * manifest that places it on both frames.
 */
#include "support/MovieFixture.h"

#include <cmath>
#include <random>

#include "runtime/movie/MovieFile.h"
#include "runtime/movie/Png.h"

namespace qhtest {

std::vector<uint8_t> makeMovieBytes(std::size_t approxBytes, uint32_t seed) {
  // Each pixel takes four RGBA bytes, so 40000 requested bytes give a side of 100; requests under
  // four bytes still give one pixel.
  int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(approxBytes) / 4.0)));
  rt::Image image;
  image.width = side;
  image.height = side;
  image.rgba.resize(std::size_t(side) * side * 4);
  std::mt19937 rng(seed);
  for (auto& b : image.rgba) b = static_cast<uint8_t>(rng());
  std::vector<std::vector<uint8_t>> blobs{rt::encodePng(image)};
  const char* manifest = R"({
    "header": {"width": 1600, "height": 900, "frameRate": 30},
    "document": "doc",
    "symbols": [
      {"id": "doc", "kind": "clip", "frames": 2,
       "placements": [{"symbol": "pic", "name": "pic", "depth": 1, "first": 1, "last": 2}]},
      {"id": "pic", "kind": "image", "blob": 0}
    ]
  })";
  return rt::writeContainer(manifest, blobs);
}

}  // namespace qhtest
