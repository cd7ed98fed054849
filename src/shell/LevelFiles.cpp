#include "shell/LevelFiles.h"

#include <cstdint>

#include "shell/LevelDigests.h"

namespace qh {

std::string levelFileName(int n) { return "Zova" + std::to_string(n) + std::string(kMovieExtension); }

std::string_view levelDigest(int n) {
  for (const auto& [level, digest] : generated::levelDigests)
    if (level == n) return digest;
  return {};
}

int percentLoaded(uint64_t loaded, uint64_t total) {
  if (total == 0) return 0;
  if (loaded >= total) return 100;
  // Integer arithmetic: (200 * loaded + total) / (2 * total) is
  // loaded / total * 100 rounded half up, without floating-point ties.
  // Sizes too large for that product are scaled down first.
  while (total > UINT64_MAX / 256) {
    total >>= 1;
    loaded >>= 1;
  }
  return static_cast<int>((loaded * 200 + total) / (total * 2));
}

}  // namespace qh
