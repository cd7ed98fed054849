#pragma once
// The authoring rules of a controller-driven level movie: what every level
// movie the build makes must hold beyond what the engine strictly needs to
// run, so that its scenes behave as the player expects. movie-check's
// level mode runs them beside the hosting contract and the content
// contract.
//
// - The view form of `hint_btn` (two frames, `lang_mc` and `clsbtn` on
//   both) on every view and close-up; `lock1` with two frames.
// - The play children (Home_btn, txtCoins, earnbtn, mcGamePlayUiContainer,
//   zoomUI, pauseMc, mcContent, _tween1) each one placement from "game"
//   through the last scene frame and never on "cong", so what play set up
//   holds until "cong" and a balance change shows on every scene; the start
//   screen's txtCoins and Adsmc do not continue from "cong", so play again
//   builds them afresh.
// - Scene clips (`zm<K>_mc`, `in<K>_mc`, `puzz61`, `puzz62`), hot spots
//   `zoom<K>`, items `obj<K>` and marks `hzoom<K>` local to their frame, so
//   every entry builds the scene from the progress fields and a room's
//   mini-view is never the view's own instance.
// - A room's `hint_btn` and a view's are different placements (the room's
//   binding to the blink is never removed).
// - `hzoom<K>` only on frames that hold `zoom<K>`.
// - Every tappable child (a clip, or a text that takes the pointer) whose
//   name leads somewhere names a label: names containing "zoom" that do not
//   begin with "f" (but "zoom21A", which leads to "zoom22", the marks and
//   the `zoomUI` container), "main", "main1".."main12", "bmain1", "dmain3".
//   Navigation ignores a tap whose label is missing, so such a child would
//   be dead.
// - `mcContent` unmasked, like its ancestors and the slots inside it (a
//   dragged item stays a child of the strip, and a mask would clip it as
//   it leaves), and above every child of a scene. Children that are not a
//   scene's own may stand above it: the play children, the hint, skip and
//   reset buttons, the second coin text, and art placed from "game" on (a
//   cover in the top band that hides the slots scrolled out).
#include <string>
#include <vector>

#include "runtime/display/Timeline.h"

namespace qh {

// Every breach, one line each; empty when the movie keeps the rules.
// `document` is the movie's document symbol.
std::vector<std::string> authoringBreaches(const rt::SymbolDesc& document, const rt::SymbolResolver& symbols);

}  // namespace qh
