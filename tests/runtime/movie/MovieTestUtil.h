#pragma once
// Helpers for movie tests: a minimal valid manifest to mutate, and framing
// of a manifest into movie bytes.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "runtime/movie/Movie.h"
#include "runtime/movie/MovieFile.h"
#include "runtime/movie/Png.h"

namespace rt::test {

using json = nlohmann::json;

// A document clip "doc" with two frames, placing a shape "box" as "b1".
inline json minimalManifest() {
  return json::parse(R"({
    "document": "doc",
    "symbols": [
      {"id": "doc", "kind": "clip", "frames": 2, "labels": [{"name": "a", "frame": 1}],
       "placements": [{"symbol": "box", "name": "b1", "depth": 1, "first": 1, "last": 2,
                       "keys": [{"frame": 1, "x": 5}]}]},
      {"id": "box", "kind": "shape", "shapes": [{"type": "rect", "w": 10, "h": 10, "fill": "#ff0000"}]}
    ]})");
}

inline std::vector<uint8_t> bytesOf(const json& manifest, const std::vector<std::vector<uint8_t>>& blobs = {}) {
  return writeContainer(manifest.dump(), blobs);
}

inline Result<MoviePtr> load(const json& manifest, const std::vector<std::vector<uint8_t>>& blobs = {}) {
  return Movie::fromBytes(bytesOf(manifest, blobs));
}

inline std::vector<uint8_t> tinyPng(int w = 2, int h = 1) {
  Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(10 * i), 20, 30, uint8_t(255 - i)});
  return encodePng(img);
}

}  // namespace rt::test
