/*
 * Builds a synthetic movie in memory, a JSON manifest plus one PNG blob, once, and hands out the
 * same buffer on later calls. Symbols are pushed from the inside out: path shapes, the clips that
 * place them, then the document that places the clips and the picture. They refer to each other by
 * id string, so the ids built in the loops must match.
 */
#include "BenchMovie.h"

#include <nlohmann/json.hpp>

#include <random>
#include <string>

#include "runtime/movie/MovieFile.h"
#include "runtime/movie/Png.h"

namespace qhbench {
namespace {

using json = nlohmann::json;

std::vector<uint8_t> makeMovie() {
  // The seed is fixed and all numbers come from this one generator, so adding or reordering a draw
  // changes the values after it.
  std::mt19937 rng(1);
  auto coord = [&] { return double(rng() % 16000) / 10.0; };
  json symbols = json::array();
  json docPlaces = json::array();
  for (int s = 0; s < 40; ++s) {
    json path = json::array({json::array({"M", coord(), coord()})});
    for (int i = 0; i < 40; ++i) path.push_back(json::array({"C", coord(), coord(), coord(), coord(), coord(), coord()}));
    path.push_back(json::array({"Z"}));
    symbols.push_back({{"id", "shape" + std::to_string(s)}, {"kind", "shape"},
                       {"shapes", json::array({{{"type", "path"}, {"fill", "#336699"}, {"path", path}},
                                               {{"type", "roundRect"}, {"x", 1}, {"y", 2}, {"w", 30}, {"h", 40}, {"radius", 4}, {"fill", "#ffcc00"}}})}});
  }
  for (int c = 0; c < 300; ++c) {
    json places = json::array();
    for (int i = 0; i < 10; ++i) {
      json keys = json::array();
      // Keys fall on frames 1, 5, 9, 13 and 17.
      for (int k = 1; k <= 20; k += 4) keys.push_back({{"frame", k}, {"x", coord()}, {"y", coord()}, {"rotation", double(k)}, {"alpha", 0.5}});
      // The remainder wraps past the last shape: clip 35 places shape35 to shape39, then shape0 to
      // shape4.
      places.push_back({{"symbol", "shape" + std::to_string((c + i) % 40)}, {"name", "part" + std::to_string(i)}, {"depth", i + 1},
                        {"first", 1}, {"last", 20}, {"keys", keys}});
    }
    symbols.push_back({{"id", "clip" + std::to_string(c)}, {"kind", "clip"}, {"frames", 20}, {"placements", places},
                       {"labels", json::array({{{"name", "a"}, {"frame", 1}}, {{"name", "b"}, {"frame", 10}}})},
                       {"params", {{"amount", c}}}});
    docPlaces.push_back({{"symbol", "clip" + std::to_string(c)}, {"name", "c" + std::to_string(c)}, {"depth", c + 1},
                         {"first", 1}, {"last", 200}, {"keys", json::array({{{"frame", 1}, {"x", coord()}, {"y", coord()}}})}});
  }
  symbols.push_back({{"id", "pic"}, {"kind", "image"}, {"blob", 0}});
  // Depth 1000 stays clear of the clips, which take depths 1 to 300.
  docPlaces.push_back({{"symbol", "pic"}, {"depth", 1000}, {"first", 1}, {"last", 200}});
  symbols.push_back({{"id", "doc"}, {"kind", "clip"}, {"frames", 200}, {"resting", true}, {"placements", docPlaces}});
  json manifest = {{"document", "doc"}, {"symbols", symbols}};

  rt::Image noise;
  noise.width = noise.height = 160;
  // These 102,400 random bytes leave PNG compression almost nothing to remove.
  for (int i = 0; i < 160 * 160 * 4; ++i) noise.rgba.push_back(uint8_t(rng()));
  return rt::writeContainer(manifest.dump(), {rt::encodePng(noise)});
}

}  // namespace

const std::vector<uint8_t>& manifestHeavyMovie() {
  static const std::vector<uint8_t> bytes = makeMovie();
  return bytes;
}

}  // namespace qhbench
