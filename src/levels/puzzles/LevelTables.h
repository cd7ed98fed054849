#pragma once
// LevelTables: what a controller-driven level declares as data, in one
// place beside its class: its LevelParameterSet (the level number, hence
// the save file, and its item tables), its KindsSetup with its content
// table, its two glow filters, and the members of the engine's families
// (puzzle<N>, puzzlein<N>, i<F>_hit) that its content reads or writes. The
// class runs from these tables, the build exports them, and a level's
// playthrough checks that no other member of the families changes.
#include <span>
#include <string_view>

#include "engine/LevelParameterSet.h"
#include "levels/puzzles/LevelContent.h"
#include "runtime/display/Glow.h"

namespace qh {

struct LevelTables {
  LevelParameterSet params;
  KindsSetup setup;
  rt::GlowSpec glow, glow1;                  // the controller's filters as the level makes them
  std::span<const std::string_view> members;  // the family members the level uses
};

}  // namespace qh
