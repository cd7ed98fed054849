#pragma once
// The contract of a controller-driven level movie's art timeline (the child
// `gamecontainer.gameMc` of the movie): the labels and named children that
// the engine and the shell drive. The shell checks an arrived movie with it
// before hosting; a movie that breaks it is not hosted.
//
// What it checks, on the art timeline's own description:
// - "add" on frame 1, and the labels "start", "game", "main1" and "cong";
// - on "start": Home_btn, earnbtn, txtCoins, btnPlay, btnContinue,
//   mcMoreGames, Adsmc;
// - on "game": earnbtn, txtCoins, pauseMc, and mcGamePlayUiContainer,
//   zoomUI, mcContent, Home_btn and the flying item _tween1, each one
//   placement that lasts through every scene frame (rooms, views,
//   close-ups), so play keeps its instance;
// - pauseMc on every scene frame, hint_btn on every room frame;
// - on "zoom61"/"zoom62" where present: hint_btn, skip_btn, reset_btn,
//   earnbtn, txtCoins, txtCoins1 and puzz61/puzz62;
// - on "cong": congUI;
// - with a resolver: the 34 slots i1..i34 inside mcContent's mcContainer,
//   and each slot and _tween1 with at least 30 frames (frame F shows item
//   F; items are numbered 1 to 30).
//
// It reads only the runtime's timeline description, so the shell checks a
// movie before anything of it is built into the stage. Checking a built
// clip uses the clip's own symbols, so it sees inside the nested ones.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"
#include "runtime/display/Timeline.h"

namespace qh {

namespace artcontract {

inline constexpr int kSlotCount = 34;   // i1..i34
inline constexpr int kItemFrames = 30;  // items 1..30, one frame each

const rt::PlacementDesc* placementOn(const rt::SymbolDesc& sym, std::string_view name, int frame);
std::optional<int> labelFrame(const rt::SymbolDesc& sym, std::string_view label);

// A child found by path: its placement in its parent and its symbol.
struct Placed {
  const rt::PlacementDesc* placement = nullptr;
  std::shared_ptr<const rt::SymbolDesc> symbol;
  explicit operator bool() const { return placement && symbol; }
};
// The child at a dotted path of instance names ("zm8_mc.q1"): the first
// name placed on `frame` of `from`, each further name on frame 1 of the one
// before. Empty when a step is missing or its symbol is unknown (the
// runtime then builds nothing for it).
Placed childAt(const rt::SymbolDesc& from, std::string_view path, int frame, const rt::SymbolResolver& symbols);
// The view form of the hint button: frame 1 closed, frame 2 open, with
// `lang_mc` and `clsbtn` on both. The first thing it lacks, or nothing.
std::optional<std::string> viewHintBreach(const rt::SymbolDesc& hint);
// "main1".."main8", "zoom1".."zoom48", "zoom61", "zoom62", "iner1".."iner16".
bool isSceneLabel(std::string_view label, bool roomsOnly = false);
// The number between `prefix` and `suffix` when the name holds nothing else
// and the number has no leading zero ("zm12_mc" with "zm" and "_mc": 12);
// 0 otherwise.
int numberIn(std::string_view name, std::string_view prefix, std::string_view suffix = {});
// The label a tap on an object of this name leads to: "main" and
// "main1".."main12" their own, "bmain1" "main1", "dmain3" "main3",
// "zoom21A" "zoom22", any other name containing "zoom" and not beginning
// with "f" its own; nothing for a name navigation does not follow.
std::optional<std::string> navigationTarget(std::string_view name);

}  // namespace artcontract

// The first breach of the contract, or nothing when the art meets it.
// `resolver` (optional) lets the check look inside nested symbols.
std::optional<std::string> levelArtBreach(const rt::SymbolDesc& art, const rt::SymbolResolver* resolver = nullptr);
// A built art timeline, checked with the symbols it was built from.
std::optional<std::string> levelArtBreach(const rt::Clip& art);
bool meetsLevelArtContract(const rt::Clip& art);

}  // namespace qh
