#pragma once
// Drag: a node that follows the pointer. One drag at a time: beginning a
// drag ends the one in progress; ending when nothing is dragged does
// nothing. The position is set in the parent's coordinates at the start and
// on every pointer move, whatever the input locks say, and it counts as code
// setting the transform (timelines leave the node alone afterwards).
// KeepOffset keeps the offset between pointer and origin measured at the
// start; OriginOnPointer puts the origin on the pointer. Limits, in the
// parent's coordinates, bound where the origin may go. A dragged node that
// has left the stage ends its drag silently at the next move.

#include <memory>
#include <optional>

#include "runtime/display/Node.h"

namespace rt {

enum class Grip { KeepOffset, OriginOnPointer };

struct DragLimits {
  double left = 0, top = 0, width = 0, height = 0;
};

class Drag {
public:
  static void begin(const std::shared_ptr<Node>& node, Grip grip, std::optional<DragLimits> limits = {});
  static void end();
  static Node* current();
  // Moves the dragged node to the pointer; PointerInput calls it.
  static void follow();
};

}  // namespace rt
