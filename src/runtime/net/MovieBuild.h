#pragma once
// Turns verified movie bytes into a movie and its built root clip, on the
// game thread. The loader's one dependency on the movie layer.

#include <cstdint>
#include <memory>
#include <span>

#include "runtime/core/Result.h"

namespace rt {
class Clip;
class Movie;
class Library;
}  // namespace rt

namespace rt::net {

struct BuiltMovie {
  std::shared_ptr<Movie> movie;
  std::shared_ptr<Clip> root;
};

// parent is the library searched after the movie's own (may be null).
Result<BuiltMovie> buildMovie(std::span<const uint8_t> bytes, std::shared_ptr<const Library> parent);

}  // namespace rt::net
