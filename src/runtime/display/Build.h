#pragma once
// Private helpers of the timeline builder, shared by Clip.cpp and
// Timeline.cpp. Not part of the display API.

#include <string>
#include <vector>

#include "runtime/display/Clip.h"

namespace rt {

// Symbols nest at most this deep inside one instance; deeper placements are
// left out (they can only come from art that places itself).
inline constexpr int kMaxBuildDepth = 64;

// Phase A: makes the node of a symbol with its frame-1 subtree, filled from
// the description; runs no game code except the bound class's constructor.
// Null for an unknown symbol or a resolver that makes nothing.
NodePtr instantiateSymbol(const std::shared_ptr<const SymbolResolver>& resolver, const std::string& id);

// Phases B and C for freshly instantiated (and already attached) subtrees:
// construction hooks children-first, then first-frame scripts in the same
// order, skipping clips that left frame 1 or were taken out meanwhile.
void constructNew(const std::vector<NodePtr>& roots);

// Copies what a symbol says about a new node into it: static parameters,
// canvas or shapes, image, text. Name, visibility and transform come from
// the placement.
void fillFromSymbol(Node& node, const std::shared_ptr<const SymbolDesc>& symbol);

}  // namespace rt
