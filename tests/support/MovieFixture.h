#pragma once
// Small valid movie files for loader tests and benchmarks: a one-clip
// document holding one image. The image is noise, so the file's size is close
// to the requested size and does not shrink under compression.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qhtest {

// A valid movie of roughly approxBytes bytes (at least a few hundred). seed
// changes the noise, so two movies of one size differ.
std::vector<uint8_t> makeMovieBytes(std::size_t approxBytes, uint32_t seed = 1);

}  // namespace qhtest
