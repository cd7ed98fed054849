#pragma once
// The class of a controller-driven level, made as the shell makes it, so
// that the tools read the same tables the level runs from.
#include <memory>

#include "levels/puzzles/Kinds.h"

namespace qh {

// A new instance of level N's registered class (gameMcsrcArr()[N]); null
// when level N has no class or its class is not built on KindsLevel.
std::shared_ptr<KindsLevel> levelClass(int level);

}  // namespace qh
