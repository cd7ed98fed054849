// Fuzz target: the manifest parser alone. Every text must be accepted or
// refused exactly as nlohmann's parser (held to the same rules) does, with
// the same tree; a text that parses then goes through the manifest reader
// (with no blobs, so images and sounds are refused by index).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "runtime/movie/Manifest.h"
#include "support/JsonReference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string why = qhtest::disagreement(text, rt::kMaxJsonDepth, rt::kMaxJsonValues);
  if (!why.empty()) {
    std::fprintf(stderr, "the manifest parser and nlohmann disagree: %s\n", why.c_str());
    std::abort();
  }
  auto manifest = rt::parseManifest(text, {});
  if (!manifest.ok() && manifest.error().reason.empty()) std::abort();  // every refusal names its reason
  return 0;
}
