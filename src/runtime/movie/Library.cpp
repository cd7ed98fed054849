/*
 * Indexes a movie's symbols and sounds at construction and answers lookups from those maps. Ids
 * are looked up in this library alone, while linkage names are tried along the parent links up to
 * the first match, so a nearer library hides a farther one's entry. Spawning joins the two: the
 * name selects a library and symbol, then that library builds the instance by id.
 */
#include "runtime/movie/Library.h"

#include "runtime/display/Clip.h"
#include "runtime/movie/ClassRegistry.h"

namespace rt {

Library::Library(std::vector<std::shared_ptr<const SymbolDesc>> symbols, std::vector<SoundClipPtr> sounds,
                 std::string documentId)
    : symbols_(std::move(symbols)), sounds_(std::move(sounds)), documentId_(std::move(documentId)) {
  // Read from the members, since the parameters are already moved from. emplace keeps the first
  // entry for a repeated key.
  for (auto& s : symbols_) {
    byId_.emplace(s->id, s);
    if (!s->linkage.empty()) byLink_.emplace(s->linkage, s);
  }
  for (auto& s : sounds_) soundByName_.emplace(s->name, s);
}

std::shared_ptr<const SymbolDesc> Library::find(const std::string& id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

std::shared_ptr<Node> Library::create(const SymbolDesc& sym) const {
  std::shared_ptr<Node> node;
  if (sym.kind == SymbolDesc::Kind::Clip && !sym.linkage.empty()) node = ClassRegistry::make(sym.linkage);
  if (!node) node = SymbolResolver::create(sym);
  // Marked before construction, so that bound code of the document and its
  // children already sees its movie root.
  if (node && sym.id == documentId_ && find(sym.id).get() == &sym) node->setMovieRoot(true);
  return node;
}

std::pair<const Library*, std::shared_ptr<const SymbolDesc>> Library::locate(std::string_view linkName) const {
  for (const Library* lib = this; lib; lib = lib->parent_.get()) {
    auto it = lib->byLink_.find(std::string(linkName));
    if (it != lib->byLink_.end()) return {lib, it->second};
  }
  return {nullptr, nullptr};
}

NodePtr Library::spawn(std::string_view linkName) const {
  auto [lib, sym] = locate(linkName);
  if (!lib) return nullptr;
  // The holding library is the resolver, not this one, because ids are only meaningful there.
  return buildInstance(lib->shared_from_this(), sym->id);
}

SoundClipPtr Library::sound(std::string_view linkName) const {
  for (const Library* lib = this; lib; lib = lib->parent_.get()) {
    auto it = lib->soundByName_.find(std::string(linkName));
    if (it != lib->soundByName_.end()) return it->second;
  }
  return nullptr;
}

bool Library::has(std::string_view linkName) const { return locate(linkName).first || sound(linkName); }

std::shared_ptr<const SymbolDesc> Library::findLinked(std::string_view linkName) const { return locate(linkName).second; }

Value Library::symbolParam(std::string_view linkName, std::string_view key) const {
  auto sym = findLinked(linkName);
  return sym ? sym->params.get(key) : Value();
}

bool Library::setParent(std::shared_ptr<const Library> parent) {
  // Starts at the parent itself, so a library cannot be its own parent. If A's parent is B,
  // B.setParent(A) visits A, then B, and is refused; a loop would make a failed name lookup run
  // forever. Null skips the walk and clears the link.
  for (const Library* lib = parent.get(); lib; lib = lib->parent_.get())
    if (lib == this) return false;
  parent_ = std::move(parent);
  return true;
}

}  // namespace rt
