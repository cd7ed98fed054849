/*
 * Loads a movie in stages, each returning its Error at once: framing, manifest, library and
 * document lookup, then the class binding check. fromFile() wraps fromBytes() with a size-checked
 * read and puts the path in front of its reason. buildRoot() relies on the library and document
 * that a successful load has set.
 */
#include "runtime/movie/Movie.h"

#include <fstream>

#include "runtime/display/Clip.h"
#include "runtime/movie/ClassRegistry.h"

namespace rt {

Result<std::shared_ptr<Movie>> Movie::fromBytes(std::span<const uint8_t> bytes, const MovieLoadOptions& options) {
  auto container = readContainer(bytes, options.limits);
  if (!container.ok()) return container.error();
  auto manifest = parseManifest(container.value().manifest, container.value().blobs);
  if (!manifest.ok()) return manifest.error();
  ManifestData& data = manifest.value();

  std::vector<std::shared_ptr<const SymbolDesc>> symbols(data.symbols.begin(), data.symbols.end());
  std::vector<SoundClipPtr> sounds(data.sounds.begin(), data.sounds.end());
  auto movie = std::make_shared<Movie>();
  movie->header_ = data.header;
  movie->library_ = std::make_shared<Library>(std::move(symbols), std::move(sounds), data.document);
  // Looked up before the parent is attached, so the library holds just this movie's own symbols
  // here. documentClass() below dereferences document_, so this must come first.
  movie->document_ = movie->library_->find(data.document);
  if (options.documentClass == DocumentClass::Require && !movie->documentClass().empty() &&
      !ClassRegistry::has(movie->documentClass()))
    return fail("document class '" + movie->documentClass() + "' is not registered");
  if (options.parent) movie->library_->setParent(options.parent);
  return movie;
}

Result<std::shared_ptr<Movie>> Movie::fromFile(const std::string& path, const MovieLoadOptions& options) {
  // Opening at the end makes tellg() the file size, which is checked against the limit before the
  // buffer is allocated.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return fail("cannot open movie file " + path);
  auto size = in.tellg();
  if (size < 0) return fail("cannot read movie file " + path);
  if (std::size_t(size) > options.limits.maxFileBytes) return fail("movie file too large: " + path);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return fail("cannot read movie file " + path);
  auto movie = fromBytes(bytes, options);
  if (!movie.ok()) return fail(path + ": " + movie.error().reason);
  return movie;
}

NodePtr Movie::buildRoot(Group* parent, std::size_t index) const {
  return buildInstance(library_, document_->id, parent, index);
}

}  // namespace rt
