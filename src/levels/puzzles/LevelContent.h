#pragma once
// LevelContent: a controller-driven level's content as one constexpr table
// beside its class. KindsLevel's scene handlers run each scene from it, the
// content contract checks the level's art against it, and the build exports
// it as JSON (level-tables) for the art source, which draws its clues from
// the same numbers, and for the playthrough generator, which plans routes
// from it. Nothing about a level's content is written down twice.
//
// What it holds:
// - rooms: hot spots, exits (children named after the label they lead to),
//   props (item drawings and other children the room shows), spot rules, and
//   the view clips the room shows as mini-views, as kind instances;
// - views and close-ups: the back label (views) and the kind instances in
//   the order the handler runs them;
// - the mini-puzzle views "zoom61" and "zoom62": the puzzle kind and its
//   setup (whose exit holds the return label), the back label and the skip's
//   return rule;
// - for a level-specific script, the children it touches with their frame
//   minimums, so that the contract checks them as well.
//
// Every text view in the table refers to a literal or another constexpr
// table: the scripts keep them for the level's whole life.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "levels/puzzles/Kinds.h"

namespace qh {

struct RoomContent {
  std::string_view label;                      // "main1"
  std::span<const std::string_view> spots;     // hot spots "zoom<K>"
  std::span<const std::string_view> exits;     // children named after the label they lead to ("main2")
  std::span<const std::string_view> props;     // item drawings "obj<F>" and other children the rules name
  std::span<const SpotRule> rules;             // run in order on every entry
  std::span<const KindStep> miniViews;         // view clips shown small in the room, wired like their view's
};

struct ViewContent {
  std::string_view label;  // "zoom5"
  std::string_view back;   // the label its back button ("downbtn") leads to
  std::span<const KindStep> steps;
};

struct CloseUpContent {
  std::string_view label;  // "iner3"
  std::span<const KindStep> steps;
};

// The puzzle of a mini-puzzle view, by kind.
using PuzzleSetup = std::variant<const puzzles::DragTargetSetup*, const puzzles::SlideSetup*,
                                 const puzzles::SwapSetup*, const puzzles::TokenSetup*,
                                 const puzzles::RotationSetup*>;

struct MiniPuzzleContent {
  int puzzle = 61;          // 61 ("zoom61") or 62 ("zoom62"); its solved flag is puzzle<N>
  PuzzleSetup setup;        // its exit's returnLabel is where a solve or a skip leads
  std::string_view back;    // the label the view's back button leads to
  LevelController::SkipReturn skip = LevelController::SkipReturn::WhileShowing;

  // Where a solve or a skip leads: the setup's exit.
  std::string_view returnLabel() const {
    return std::visit([](const auto* s) { return s ? s->exit.returnLabel : std::string_view{}; }, setup);
  }
};

// A child that a level-specific script touches: on the scene's frame, a
// child at `path` (dotted below the art timeline) with at least `minFrames`
// frames.
struct ChildNeed {
  std::string_view scene;
  std::string_view path;
  int minFrames = 1;
};

struct LevelContent {
  std::span<const RoomContent> rooms;
  std::span<const ViewContent> views;
  std::span<const CloseUpContent> closeUps;
  std::span<const MiniPuzzleContent> puzzles;
  std::span<const ChildNeed> scripted;

  const RoomContent* room(std::string_view label) const {
    for (const RoomContent& r : rooms)
      if (r.label == label) return &r;
    return nullptr;
  }
  const ViewContent* view(std::string_view label) const {
    for (const ViewContent& v : views)
      if (v.label == label) return &v;
    return nullptr;
  }
  const CloseUpContent* closeUp(std::string_view label) const {
    for (const CloseUpContent& c : closeUps)
      if (c.label == label) return &c;
    return nullptr;
  }
  const MiniPuzzleContent* miniPuzzle(int puzzle) const {
    for (const MiniPuzzleContent& p : puzzles)
      if (p.puzzle == puzzle) return &p;
    return nullptr;
  }
};

}  // namespace qh
