#pragma once
// The geometry of a built level movie against its own tables, with the
// runtime's bounds and pointer targeting, as a finger meets it:
// - every tappable object of a scene (hot spots, exits, back and close
//   buttons, hint, skip and reset buttons, dials, sequence buttons, free
//   items, rewards, click-to-open clips, puzzle tiles, rotate buttons) is
//   the pointer target at the centre of its drawn box on its frame (objects that
//   navigation follows by name must be the target themselves; the others
//   may be hit on a child, whose tap reaches them);
// - each is at least 90 by 90 units, and two shown together are at least
//   20 units apart;
// - each room spot is the target at the centre of every child of the
//   mini-view and of every item drawing it covers;
// - no hot spot, drop target, panel, button pad, reward or dial lies under
//   the inventory strip or the top band of the bar;
// - hidden children (panel slots) and rewards lie inside the drawn box of
//   their clip, since the item-use rules test drops against that box;
// - a swap's cover, shown, takes every tile's centre.
// Before a room is looked at, its hint marks stop taking the pointer, as
// the room's entry does in play.
#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/LevelTables.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/Library.h"

namespace qh::test {

// Every breach, one line each, naming the scene and the object; empty when
// the movie's geometry holds. Builds the library's document on the stage
// (a headless one) and takes it off again.
std::vector<std::string> geometryBreaches(rt::StageRoot& stage, const std::shared_ptr<rt::Library>& movie,
                                          const LevelTables& level);

}  // namespace qh::test
