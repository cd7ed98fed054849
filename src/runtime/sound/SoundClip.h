#pragma once
// SoundClip: one encoded sound of a movie's library (WAV or Ogg Vorbis),
// kept as the bytes that the movie file carries. The mixer decodes it when
// it is first played.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct SoundClip {
  enum class Format { Wav, Ogg };
  std::string name;  // the library name ("click", "uiclick", ...)
  Format format = Format::Wav;
  std::vector<uint8_t> bytes;
};

using SoundClipPtr = std::shared_ptr<const SoundClip>;

}  // namespace rt
