// The shared pieces of the seam between the shell and the levels.
#include "levelhost/LevelHostApi.h"
#include "levelhost/StarBands.h"

namespace qh {

// The cast goes sideways from Node to an interface that does not derive from it, and the nearest
// match wins.
LevelHostApi* LevelHostApi::of(const rt::Node* node) {
  for (const rt::Node* n = node; n; n = n->parent())
    if (auto* host = dynamic_cast<const LevelHostApi*>(n)) return const_cast<LevelHostApi*>(host);
  return nullptr;
}

std::array<ControllerFactory, 17>& gameMcsrcArr() {
  // Built at the first call, so even code running during static initialisation can fill it;
  // entries start as empty functions.
  static std::array<ControllerFactory, 17> table;
  return table;
}

rt::Clip* SelfContainedLevelMovie::gameMc() const {
  rt::NodePtr n = childNamed("gameMc");
  return n ? n->asClip() : nullptr;
}

int StarBands(int32_t seconds) {
  if (seconds <= 360) return 5;
  if (seconds <= 420) return 4;
  if (seconds <= 480) return 3;
  if (seconds <= 540) return 2;
  return 1;
}

}  // namespace qh
