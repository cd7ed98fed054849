#pragma once
// The container of a movie file (.qhm): a fixed header, the manifest (UTF-8
// JSON text) and the embedded blobs (PNG images, WAV or Ogg sounds) that the
// manifest refers to by index.
//
// Layout, all integers little-endian unsigned 32-bit:
//   "QHMV"            4 bytes of magic
//   version           the container and manifest version (kMovieFormatVersion)
//   manifest length   in bytes
//   blob count
//   blob lengths      one per blob
//   manifest text
//   blob bytes        one after another, in index order
// The file ends exactly after the last blob; trailing bytes are an error.
//
// readContainer() only checks the framing (magic, version, sizes against the
// limits and against the bytes present). The views it returns point into the
// caller's buffer, which must outlive them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

inline constexpr uint32_t kMovieFormatVersion = 1;

struct MovieLimits {
  std::size_t maxFileBytes = 256u << 20;
  std::size_t maxManifestBytes = 16u << 20;
  std::size_t maxBlobs = 65536;
};

struct MovieContainer {
  uint32_t version = 0;
  std::string_view manifest;
  std::vector<std::span<const uint8_t>> blobs;
};

Result<MovieContainer> readContainer(std::span<const uint8_t> bytes, const MovieLimits& limits = {});

// Frames a manifest and its blobs into the bytes of a movie file.
std::vector<uint8_t> writeContainer(std::string_view manifest, const std::vector<std::vector<uint8_t>>& blobs);

}  // namespace rt
