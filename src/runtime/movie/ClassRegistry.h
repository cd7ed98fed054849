#pragma once
// ClassRegistry: the app-wide table from linkage names to the C++ classes
// compiled into the app. When a placement or a spawn makes an instance of a
// symbol whose linkage name is registered, the registered factory makes the
// (empty) object instead of a plain Clip; the builder then fills in its
// timeline and calls its onConstruct() once the subtree exists.
//
// A movie's document class is the linkage name of its document symbol; a
// movie whose document class is not registered is refused at load.
//
// Register before loading the movies that use a name (at start-up). Adding a
// name again replaces its factory. Only clip symbols bind: a linkage name on
// a shape, image or text symbol is a plain spawn name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {

class ClassRegistry {
public:
  using Factory = std::function<std::shared_ptr<Clip>()>;

  static void add(std::string linkName, Factory factory);
  // Binds linkName to T, which derives from Clip and is default-constructible.
  template <class T>
  static void bind(std::string linkName) {
    static_assert(std::is_base_of_v<Clip, T>, "bound classes derive from Clip");
    add(std::move(linkName), [] { return std::make_shared<T>(); });
  }
  static bool has(std::string_view linkName);
  // A new object of the class bound to linkName, or null when none is.
  static std::shared_ptr<Clip> make(std::string_view linkName);
  // Removes a binding (tests).
  static void remove(std::string_view linkName);
};

}  // namespace rt
