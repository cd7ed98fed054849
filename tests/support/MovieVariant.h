#pragma once
// A loaded movie with some of its symbols edited: tests take a real movie,
// break one thing in it (a child removed, a frame count cut) and check or
// build the result, so that each variant differs from the real art by the
// one defect under test.
//
// The variant holds copies of the movie's symbols; edits change only the
// copies. Its library keeps the movie's sounds and parent library.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/movie/Movie.h"

namespace qhtest {

class MovieVariant {
public:
  explicit MovieVariant(const rt::Movie& movie);

  // The editable copy of a symbol, by id; throws std::out_of_range for an
  // unknown id.
  rt::SymbolDesc& symbol(const std::string& id);
  // The symbol placed at a dotted path of instance names below the
  // document, each found on frame 1 of its parent ("gamecontainer.gameMc").
  rt::SymbolDesc& at(std::string_view path);
  // The symbol of the child `name` placed on `frame` of `parent`.
  rt::SymbolDesc& childOf(const rt::SymbolDesc& parent, std::string_view name, int frame = 1);
  // The placement of the child `name` on `frame` of `parent`; throws
  // std::out_of_range when there is none.
  static rt::PlacementDesc& placement(rt::SymbolDesc& parent, std::string_view name, int frame = 1);
  // A copy of a symbol under a new id, for an edit that must reach one
  // placement of a shared symbol only.
  rt::SymbolDesc& copy(const std::string& id, const std::string& newId);
  // The frame of a label of the symbol; throws std::out_of_range when it
  // has none.
  static int frameOf(const rt::SymbolDesc& sym, std::string_view label);

  // A library of the symbols as they are now (later edits do not reach it).
  std::shared_ptr<rt::Library> library() const;
  // The document built from library().
  rt::NodePtr buildRoot() const;
  const std::string& documentId() const { return documentId_; }

private:
  std::map<std::string, std::shared_ptr<rt::SymbolDesc>> symbols_;
  std::vector<rt::SoundClipPtr> sounds_;
  std::shared_ptr<const rt::Library> parent_;
  std::string documentId_;
};

}  // namespace qhtest
