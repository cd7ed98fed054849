/*
 * Keeps mutable copies of a movie's symbols, keyed by id, and turns them back into a library or a
 * built document. Lookups search placements by instance name and frame, then resolve the symbol id
 * in the map, so an edit through a returned symbol reference shows in every placement of that
 * symbol. Building copies the symbols once more.
 */
#include "support/MovieVariant.h"

#include <stdexcept>

#include "runtime/display/Clip.h"

namespace qhtest {

MovieVariant::MovieVariant(const rt::Movie& movie)
    : sounds_(movie.library()->sounds()),
      documentId_(movie.documentSymbol()) {
  for (const auto& s : movie.library()->symbols()) symbols_[s->id] = std::make_shared<rt::SymbolDesc>(*s);
  // Shared ownership keeps the parent library alive for as long as the variant is.
  if (const rt::Library* p = movie.library()->parent()) parent_ = p->shared_from_this();
}

rt::SymbolDesc& MovieVariant::symbol(const std::string& id) { return *symbols_.at(id); }

rt::SymbolDesc& MovieVariant::childOf(const rt::SymbolDesc& parent, std::string_view name, int frame) {
  for (const auto& p : parent.timeline.placements)
    if (p.name == name && p.first <= frame && frame <= p.last) return symbol(p.symbol);
  throw std::out_of_range("no child " + std::string(name) + " in " + parent.id);
}

rt::PlacementDesc& MovieVariant::placement(rt::SymbolDesc& parent, std::string_view name, int frame) {
  for (auto& p : parent.timeline.placements)
    if (p.name == name && p.first <= frame && frame <= p.last) return p;
  throw std::out_of_range("no child " + std::string(name) + " in " + parent.id);
}

// Placements still name the old id until their `symbol` is changed to newId. An entry already
// under newId is replaced, and references to it then dangle.
rt::SymbolDesc& MovieVariant::copy(const std::string& id, const std::string& newId) {
  auto s = std::make_shared<rt::SymbolDesc>(symbol(id));
  s->id = newId;
  return *(symbols_[newId] = s);
}

int MovieVariant::frameOf(const rt::SymbolDesc& sym, std::string_view label) {
  for (const auto& l : sym.timeline.labels)
    if (l.name == label) return l.frame;
  throw std::out_of_range("no label " + std::string(label) + " in " + sym.id);
}

rt::SymbolDesc& MovieVariant::at(std::string_view path) {
  rt::SymbolDesc* sym = &symbol(documentId_);
  while (!path.empty()) {
    // For "a.b" the first pass resolves "a" and leaves "b"; with no dot left, substr takes the
    // whole rest and the path becomes empty, ending the loop.
    auto dot = path.find('.');
    sym = &childOf(*sym, path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return *sym;
}

std::shared_ptr<rt::Library> MovieVariant::library() const {
  std::vector<std::shared_ptr<const rt::SymbolDesc>> copies;
  for (const auto& [id, s] : symbols_) copies.push_back(std::make_shared<rt::SymbolDesc>(*s));
  auto lib = std::make_shared<rt::Library>(std::move(copies), sounds_, documentId_);
  if (parent_) lib->setParent(parent_);
  return lib;
}

rt::NodePtr MovieVariant::buildRoot() const { return rt::buildInstance(library(), documentId_); }

}  // namespace qhtest
