#pragma once
// Library: the symbols and sounds of one loaded movie, by id and by linkage
// name, with an optional parent library. Lookups by linkage name (spawn,
// sound, has, symbolParam) search this library first and then the parent
// chain: a level movie's library, then the shell's.
//
// As the SymbolResolver of its movie, find() looks only at this library's
// own symbols (placements never cross movies) and create() makes the bound
// C++ class for a clip whose linkage name is in the ClassRegistry. The
// document symbol's instance is marked as the movie root.
//
// Libraries are always held by shared_ptr (Movie makes them), since the
// instances they build keep their resolver alive.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/Value.h"
#include "runtime/display/Node.h"
#include "runtime/display/Timeline.h"
#include "runtime/sound/SoundClip.h"

namespace rt {

class Library : public SymbolResolver, public std::enable_shared_from_this<Library> {
public:
  Library(std::vector<std::shared_ptr<const SymbolDesc>> symbols, std::vector<SoundClipPtr> sounds,
          std::string documentId);

  // SymbolResolver
  std::shared_ptr<const SymbolDesc> find(const std::string& id) const override;
  std::shared_ptr<Node> create(const SymbolDesc& sym) const override;

  // A new, fully constructed instance of the symbol with that linkage name
  // (its frame-1 scripts already run), not attached anywhere; null for an
  // unknown name.
  NodePtr spawn(std::string_view linkName) const;
  // The sound with that name; null for an unknown name.
  SoundClipPtr sound(std::string_view linkName) const;
  // A symbol or a sound of that name exists in the chain.
  bool has(std::string_view linkName) const;
  // The symbol with that linkage name in the chain, or null.
  std::shared_ptr<const SymbolDesc> findLinked(std::string_view linkName) const;
  // A static parameter of a linked symbol; undefined when there is none.
  Value symbolParam(std::string_view linkName, std::string_view key) const;

  const Library* parent() const { return parent_.get(); }
  // False (and no change) when the chain would then contain this library.
  bool setParent(std::shared_ptr<const Library> parent);

  const std::vector<std::shared_ptr<const SymbolDesc>>& symbols() const { return symbols_; }
  const std::vector<SoundClipPtr>& sounds() const { return sounds_; }
  const std::string& documentId() const { return documentId_; }

private:
  // The library of the chain holding linkName as a symbol, and the symbol.
  std::pair<const Library*, std::shared_ptr<const SymbolDesc>> locate(std::string_view linkName) const;

  std::vector<std::shared_ptr<const SymbolDesc>> symbols_;
  std::vector<SoundClipPtr> sounds_;
  std::string documentId_;
  std::unordered_map<std::string, std::shared_ptr<const SymbolDesc>> byId_;
  std::unordered_map<std::string, std::shared_ptr<const SymbolDesc>> byLink_;
  std::unordered_map<std::string, SoundClipPtr> soundByName_;
  std::shared_ptr<const Library> parent_;
};

using LibraryPtr = std::shared_ptr<Library>;

}  // namespace rt
