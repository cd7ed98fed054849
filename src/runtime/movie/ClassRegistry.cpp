#include "runtime/movie/ClassRegistry.h"

#include <map>

namespace rt {
namespace {

// All movie loading runs on the game thread, so the table needs no lock.
std::map<std::string, ClassRegistry::Factory, std::less<>>& table() {
  static std::map<std::string, ClassRegistry::Factory, std::less<>> t;
  return t;
}

}  // namespace

void ClassRegistry::add(std::string linkName, Factory factory) { table()[std::move(linkName)] = std::move(factory); }

bool ClassRegistry::has(std::string_view linkName) { return table().find(linkName) != table().end(); }

std::shared_ptr<Clip> ClassRegistry::make(std::string_view linkName) {
  auto it = table().find(linkName);
  if (it == table().end() || !it->second) return nullptr;
  return it->second();
}

void ClassRegistry::remove(std::string_view linkName) {
  auto it = table().find(linkName);
  if (it != table().end()) table().erase(it);
}

}  // namespace rt
