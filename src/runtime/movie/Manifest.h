#pragma once
// The manifest of a movie file: JSON text that describes the header, the
// symbols and the sounds, parsed one to one into the display layer's
// descriptions (SymbolDesc and friends). Images and sounds are blobs of the
// container, named by index.
//
// Parsing is strict and bounded: unknown keys, wrong types, out-of-range
// numbers, over-long names, too many items, references to missing symbols or
// blobs, overlapping placements on one depth, symbol nesting that loops or
// goes deeper than kMaxNesting, and a symbol one instance of which would make
// more than kMaxInstances display nodes (counted on each clip's busiest
// frame) are all errors with a reason that names the symbol at fault.
//
// Manifest shape (keys not listed are refused):
//   { "header": {"width": 1600, "height": 900, "frameRate": 30, "background": "#rrggbb"},
//     "document": "<symbol id>",
//     "symbols": [ {"id", "kind": "clip"|"shape"|"image"|"text", "linkage", "params": {...}, ...} ],
//     "sounds":  [ {"name", "format": "wav"|"ogg", "blob": N} ] }
//   clip:  "frames", "labels": [{"name","frame"}], "placements": [...], "resting", "localised",
//          "shapes" (the clip's own canvas)
//   placement: "symbol", "name", "depth", "first", "last", "visible", "maskUntil",
//          "keys": [{"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha"} or
//                   {"frame", "matrix": [a, b, c, d, tx, ty], "alpha"}]
//   shape: "shapes": [{"type": "rect"|"roundRect"|"ellipse"|"path", "x", "y", "w", "h",
//          "radius", "path": [["M",x,y], ["L",x,y], ["Q",cx,cy,x,y], ["C",c1x,c1y,c2x,c2y,x,y], ["Z"]],
//          "fill": "#rrggbb[aa]", "stroke", "strokeWidth", "fillRule": "nonzero"|"evenodd"}]
//   image: "blob", "smooth"
//   text:  "text", "width", "height", "font", "size", "color", "align": "left"|"center"|"right",
//          "bold", "takesPointer", "input"
// A matrix key must be free of skew: it is stored as position, scale and
// rotation. The header's design size and frame rate are fixed for the app
// (1600 by 900, 30 per second); other values are refused.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/display/Timeline.h"
#include "runtime/sound/SoundClip.h"

namespace rt {

struct MovieHeader {
  double width = 1600, height = 900;
  double frameRate = 30;
  Color background = Color::rgb(0xffffff);
};

inline constexpr std::size_t kMaxSymbols = 100000;
inline constexpr std::size_t kMaxSounds = 10000;
inline constexpr int kMaxFrames = 100000;
inline constexpr std::size_t kMaxLabels = 10000;
inline constexpr std::size_t kMaxPlacements = 10000;  // per timeline
inline constexpr std::size_t kMaxKeys = 10000;        // per placement
inline constexpr std::size_t kMaxShapeItems = 100000; // per symbol
inline constexpr std::size_t kMaxPathOps = 1000000;   // per shape item
inline constexpr std::size_t kMaxNameLength = 256;    // ids, names, labels, linkage, fonts
inline constexpr std::size_t kMaxTextLength = 65536;
inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonValues = 2u << 20;  // numbers, texts, lists, ... of the manifest
inline constexpr int kMaxNesting = 64;  // symbols inside symbols
inline constexpr std::size_t kMaxMoviePixels = 128u << 20;  // all decoded images together
inline constexpr std::size_t kMaxInstances = 1000000;  // display nodes of one instance of a symbol

struct ManifestData {
  MovieHeader header;
  std::string document;  // the document symbol's id
  std::vector<std::shared_ptr<SymbolDesc>> symbols;
  std::vector<std::shared_ptr<SoundClip>> sounds;
};

Result<ManifestData> parseManifest(std::string_view text, const std::vector<std::span<const uint8_t>>& blobs);

}  // namespace rt
