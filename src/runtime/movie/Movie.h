#pragma once
// Movie: one loaded movie file (.qhm): its header, its library and its
// document symbol.
//
// fromBytes() checks everything before anything is built: the container,
// the manifest, every image (decoded to RGBA here) and sound, and the
// document class. A movie whose document symbol has a linkage name that is
// not bound in the ClassRegistry is refused (unless the options say to
// ignore bindings, as tools that only inspect art do). Every failure is an
// Error whose reason says what is wrong; the bytes are never trusted.
//
// buildRoot() makes a new document instance (bound class when registered),
// marked as the movie root; each call builds a fresh tree.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runtime/core/Result.h"
#include "runtime/display/Group.h"
#include "runtime/movie/Library.h"
#include "runtime/movie/Manifest.h"
#include "runtime/movie/MovieFile.h"

namespace rt {

enum class DocumentClass { Require, Ignore };

struct MovieLoadOptions {
  std::shared_ptr<const Library> parent;  // the library searched after the movie's own
  DocumentClass documentClass = DocumentClass::Require;
  MovieLimits limits;
};

class Movie {
public:
  static Result<std::shared_ptr<Movie>> fromBytes(std::span<const uint8_t> bytes, const MovieLoadOptions& options = {});
  static Result<std::shared_ptr<Movie>> fromFile(const std::string& path, const MovieLoadOptions& options = {});

  const MovieHeader& header() const { return header_; }
  const LibraryPtr& library() const { return library_; }
  // The document symbol's linkage name (the C++ class it binds to); empty
  // when the document has none.
  const std::string& documentClass() const { return document_->linkage; }
  const std::string& documentSymbol() const { return document_->id; }

  // Builds a new document instance with its subtree, attached to parent at
  // index when given, and runs its construction and first-frame scripts.
  NodePtr buildRoot(Group* parent = nullptr, std::size_t index = SIZE_MAX) const;

private:
  MovieHeader header_;
  LibraryPtr library_;
  std::shared_ptr<const SymbolDesc> document_;
};

using MoviePtr = std::shared_ptr<Movie>;

}  // namespace rt
