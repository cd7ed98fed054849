#pragma once
// Lookup of a node by a dotted name path, as tests and the script driver
// write it ("gamecontainer.gameMc.pauseMc").
//
// Each name is first looked up among the current children (the first child
// of that name); when there is none, a property of that name holding a node
// is used instead, so named references that code re-pointed or that refer to
// a removed instance are found too. An empty path gives the root itself.
// Null when a step finds nothing.

#include <string_view>

#include "runtime/display/Node.h"

namespace rt {

NodePtr findPath(const Node& root, std::string_view dotted);

}  // namespace rt
