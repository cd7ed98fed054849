#pragma once
// The art packer: turns a readable art source (JSON, with PNG, WAV and Ogg
// files next to it) into the bytes of a movie file.
//
// The source is the manifest form (see runtime/movie/Manifest.h) with these
// additions, which the packer expands into the plain form:
// - an image symbol or a sound names a file ("file": "room.png") instead of
//   a blob; paths are relative to the source's folder. A sound's format
//   follows the file's extension when "format" is left out.
// - a placement may give "frame": N for a one-frame span, and the keys of
//   its first keyframe ("x", "y", "scaleX", "scaleY", "rotation", "alpha",
//   "matrix") directly instead of a "keys" list.
// - kind "caption": a localised caption, a resting clip with one frame per
//   language, each labelled with the language's name and showing one text
//   box (from "texts": {language: text}) or one image (from "images":
//   {language: file}). A language without an entry shows the english one.
//   Text box fields: width, height, font, size, color, align, bold. The
//   caption's text boxes do not take the pointer.
// - kind "perFrame": a clip with one frame per entry of "items": a symbol id,
//   null for an empty frame, or {"symbol", "name", "x", "y", ...}. "name" on
//   the clip names every item's instance; "labels" may be given; the clip
//   rests on frame 1 unless "resting" is false.
// The result is checked by loading it back before it is returned.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/Result.h"

namespace rt::pack {

struct Packed {
  std::vector<uint8_t> bytes;
  std::vector<std::filesystem::path> inputs;  // every file read (for build dependencies)
};

Result<Packed> packMovie(const std::filesystem::path& source);
// The same from source text, with files resolved against baseDir.
Result<Packed> packMovieText(const std::string& sourceText, const std::filesystem::path& baseDir);

}  // namespace rt::pack
