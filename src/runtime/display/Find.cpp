/*
 * Walks a dotted path one name at a time, trying children before node properties.
 */
#include "runtime/display/Find.h"

#include "runtime/display/Group.h"

namespace rt {

NodePtr findPath(const Node& root, std::string_view dotted) {
  NodePtr at = std::const_pointer_cast<Node>(root.weak_from_this().lock());
  // A root that no shared_ptr owns gives null, even for an empty path.
  if (!at) return nullptr;
  while (!dotted.empty()) {
    std::size_t dot = dotted.find('.');
    std::string_view name = dotted.substr(0, dot);
    dotted = dot == std::string_view::npos ? std::string_view{} : dotted.substr(dot + 1);
    // "a..b" and ".a" fail here, while "a." finds a.
    if (name.empty()) return nullptr;
    NodePtr next;
    if (auto* g = dynamic_cast<Group*>(at.get())) next = g->childNamed(name);
    if (!next) next = at->ref<Node>(name);
    if (!next) return nullptr;
    at = std::move(next);
  }
  return at;
}

}  // namespace rt
