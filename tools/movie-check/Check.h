#pragma once
// The movie validator: checks a loaded movie against the contract that the
// code using it relies on. Every localised clip (marked so in the movie, or
// named in the contract) must carry the twenty language labels on twenty
// different frames; the rest comes from the contract, a JSON object:
//   { "linkage":   ["name", ...],          symbols that must exist by linkage name
//     "sounds":    ["name", ...],          sounds that must exist
//     "localised": ["clip", ...],          clips that must be localised
//     "clips": { "clip": {
//         "frames": N,                     exact frame count
//         "minFrames": N,                  at least N frames
//         "maxFrames": N,                  at most N frames
//         "labels": ["name", ...] or {"name": frame, ...},
//         "children": { "where": ["instance name or path", ...] },
//         "spans":    { "where": ["instance name", ...] },
//         "absent":   { "where": ["instance name", ...] } } } }
// A clip is "document" (the movie's document symbol), a linkage name or a
// symbol id. "where" is a label (every frame carrying it), a frame number,
// or a range "A-B" of two such ends (first frame of a label).
// - children: each named child must be placed on every one of those frames.
//   A dotted path ("inventory_mc.pos1") names a child inside a child: each
//   later name must be placed on every frame of the clip the name before it
//   places there.
// - spans: each named child must be one placement that lasts over all of
//   those frames, so that one instance lives through them.
// - absent: no child of that name may be placed on any of those frames.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "runtime/movie/Movie.h"

namespace rt::check {

// The failures found, one readable line each; empty when the movie passes.
std::vector<std::string> checkMovie(const Movie& movie, const nlohmann::json& contract = nlohmann::json::object());

}  // namespace rt::check
