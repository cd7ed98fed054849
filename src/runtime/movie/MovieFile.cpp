/*
 * Reads and writes the movie framing. readContainer() first proves that the declared sizes add up
 * to exactly the bytes present, then cuts the buffer into views; writeContainer() emits the same
 * layout. Integers are handled byte by byte, so the result does not depend on the host's byte
 * order or alignment.
 */
#include "runtime/movie/MovieFile.h"

#include <cstring>

namespace rt {
namespace {

constexpr char kMagic[4] = {'Q', 'H', 'M', 'V'};

uint32_t readU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

Result<MovieContainer> readContainer(std::span<const uint8_t> bytes, const MovieLimits& limits) {
  if (bytes.size() > limits.maxFileBytes) return fail("movie file too large (" + std::to_string(bytes.size()) + " bytes)");
  // 16 is four bytes of magic plus three 32-bit fields; the reads at offsets 4, 8 and 12 below
  // depend on this check.
  if (bytes.size() < 16) return fail("movie file truncated: no complete header");
  if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a movie file (bad magic)");
  MovieContainer c;
  c.version = readU32(bytes.data() + 4);
  if (c.version != kMovieFormatVersion)
    return fail("unsupported movie format version " + std::to_string(c.version) + " (this build reads version " +
                std::to_string(kMovieFormatVersion) + ")");
  const std::size_t manifestLen = readU32(bytes.data() + 8);
  const std::size_t blobCount = readU32(bytes.data() + 12);
  if (manifestLen > limits.maxManifestBytes) return fail("manifest too large (" + std::to_string(manifestLen) + " bytes)");
  if (blobCount > limits.maxBlobs) return fail("too many blobs (" + std::to_string(blobCount) + ")");
  // Sizes are summed in 64 bits and compared with what is present, so that no
  // declared length can make us read past the buffer.
  const uint64_t tableEnd = 16 + uint64_t(blobCount) * 4;
  // Three blobs put the end of the table at 16 + 3 * 4 = 28. This must precede the loop, which
  // reads the table.
  if (tableEnd > bytes.size()) return fail("movie file truncated in the blob table");
  uint64_t total = tableEnd + manifestLen;
  std::vector<std::size_t> lengths(blobCount);
  for (std::size_t i = 0; i < blobCount; ++i) {
    lengths[i] = readU32(bytes.data() + 16 + 4 * i);
    total += lengths[i];
  }
  if (total > bytes.size()) return fail("movie file truncated: declared " + std::to_string(total) + " bytes, found " +
                                        std::to_string(bytes.size()));
  // Past this check total equals the buffer size, so the slices below stay inside it. With a
  // 10-byte manifest and blobs of 5 and 7 bytes, the table ends at 24, the manifest at 34 and the
  // blobs at 39 and 46.
  if (total < bytes.size()) return fail("trailing bytes after the last blob");
  std::size_t at = std::size_t(tableEnd);
  c.manifest = std::string_view(reinterpret_cast<const char*>(bytes.data() + at), manifestLen);
  at += manifestLen;
  c.blobs.reserve(blobCount);
  for (std::size_t len : lengths) {
    c.blobs.push_back(bytes.subspan(at, len));
    at += len;
  }
  return c;
}

// Sizes are narrowed to 32 bits and MovieLimits is not applied, so the caller must keep them in
// range for readContainer() to accept the result.
std::vector<uint8_t> writeContainer(std::string_view manifest, const std::vector<std::vector<uint8_t>>& blobs) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  putU32(out, kMovieFormatVersion);
  putU32(out, uint32_t(manifest.size()));
  putU32(out, uint32_t(blobs.size()));
  for (auto& b : blobs) putU32(out, uint32_t(b.size()));
  out.insert(out.end(), manifest.begin(), manifest.end());
  for (auto& b : blobs) out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace rt
