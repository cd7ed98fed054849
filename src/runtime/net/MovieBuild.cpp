/*
 * Parses the bytes, builds one root instance and returns both together, or an Error if a stage
 * fails.
 */
#include "runtime/net/MovieBuild.h"

#include "runtime/display/Clip.h"
#include "runtime/movie/Movie.h"

namespace rt::net {

Result<BuiltMovie> buildMovie(std::span<const uint8_t> bytes, std::shared_ptr<const Library> parent) {
  MovieLoadOptions options;
  options.parent = std::move(parent);
  auto movie = Movie::fromBytes(bytes, options);
  if (!movie.ok()) return fail(movie.error().reason);
  // The cast gives null for a null root as well as for another node type.
  auto clip = std::dynamic_pointer_cast<Clip>(movie.value()->buildRoot());
  if (!clip) return fail("the movie's document is not a clip");
  return BuiltMovie{movie.value(), std::move(clip)};
}

}  // namespace rt::net
