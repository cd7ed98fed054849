#pragma once
// The content contract: what a level's own tables (its LevelContent and the
// item tables of its LevelParameterSet) require of its art timeline, so
// that the build fails wherever art and code disagree. movie-check runs it
// in its level mode beside the hosting contract and the authoring rules.
//
// What it checks:
// - Labels: every scene the table reaches is a label of the timeline: the
//   rooms, each hot spot's and exit's destination, a puzzle door's
//   mini-puzzle, each item-use rule's scene, the close-up of every item the
//   level hands out, the room an opened door or panel moves the player to,
//   and each mini-puzzle's view, back and return labels.
//   So is the back label of every view the movie carries. A view that only
//   the table lists, and close-up rows of items the level never hands out,
//   are exempt.
// - Rooms: each hot spot with its hint mark `hzoom<K>` and the mark's `mc`,
//   each exit, prop, spot rule's child and mini-view clip on the room's
//   frame.
// - Views and close-ups: `downbtn` on a view, `closeBtn` on a close-up, and
//   the view form of `hint_btn` where a dial lock or a sequence uses it.
// - Each kind instance, on its view's frame and as a room's mini-view: the
//   children and frame minimums the kinds drive (dials with a frame beyond
//   their answer, the label "a1", `lock1`, panel slots, `loadMc1`), the
//   reward objects on the clip's last frame, and a mini-puzzle's tiles (and
//   a rotation's buttons) and a swap's cover.
// - Item-use rules: a drop rule's target on its scene with a frame after
//   the one it is dropped on; a panel rule's panel with a slot child per
//   item.
// - Items: every item the table hands out is from 1 to 30.
// - The children a level-specific script names (ChildNeed).
//
// It reads the timeline's description and the symbols of its movie, never a
// built instance. Paths below a clip are looked up on the clip's frame 1
// (its untouched state), rewards on its last frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/LevelParameterSet.h"
#include "levels/puzzles/LevelContent.h"
#include "runtime/display/Timeline.h"

namespace qh {

// Every breach, one line each, naming the scene and what is wrong there
// ("\"zoom8\": dial zm8_mc.q2 has 5 frames, needs at least 7"); empty
// when the art meets the table.
std::vector<std::string> contentBreaches(const LevelContent& content, const LevelParameterSet& params,
                                         const rt::SymbolDesc& art, const rt::SymbolResolver& symbols);

// The items the table hands out (free items and rewards), each once, in
// table order.
std::vector<int32_t> itemsHandedOut(const LevelContent& content);

}  // namespace qh
