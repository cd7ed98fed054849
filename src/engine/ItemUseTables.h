#pragma once
// The three item tables of a controller-driven level, given by each level
// with its LevelParameterSet and read by the engine's item use.
//
// - Close-up table: an item id ("i5") whose press opens a close-up label
//   ("iner1".."iner16") instead of a drag. Several items may open one label.
// - Consumed close-up item table: ordered rows of a progress field, a
//   threshold and item numbers; a row whose field is at least its threshold
//   removes its items from the strip (at game start, on a view's back
//   button and on a close-up's close button).
// - Item-use rules, tested in order at every release of a dragged item:
//   a drop-target rule plays its target clip on from the frame after
//   `frame`; an item-panel rule shows the panel's child "i<J>" for the item
//   in place J and, once every item of the panel is used, sets the panel's
//   completion field and plays the panel (or stops it on frame 2 for a
//   two-stage panel). An item's hit flag is its id followed by "_hit"
//   ("i14_hit"); a rule fires only while that flag is 0.
//
// The rows hold text views and spans, so that a level's tables are
// constexpr arrays; what they refer to must live as long as the level.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace qh {

struct CloseUpRow {
  std::string_view item;   // "i" + item number
  std::string_view label;  // the close-up it opens
};

struct ConsumedCloseUpRow {
  std::string_view field;          // a progress field or hit flag of the controller
  int32_t threshold = 1;
  std::span<const int32_t> items;  // item numbers taken out once the row applies
};

struct DropTargetRule {
  std::string_view label;   // the scene where the drop counts ("zoom5", "iner5")
  std::string_view item;    // "i14"
  std::string_view target;  // the art timeline's child that takes the drop ("zm5_mc")
  int32_t frame = 1;        // the frame the target must show; it then plays from frame + 1
};

struct ItemPanelRule {
  enum class Finish { Play, StopOnFrame2 };
  std::string_view label;                 // the view
  std::string_view panel;                 // the view's clip ("zm5_mc")
  std::span<const std::string_view> items;  // item ids; the J-th shows the panel's child "i<J>"
  std::string_view doneField;             // the view's progress field, set to 1 when full
  Finish finish = Finish::Play;
};

using ItemUseRule = std::variant<DropTargetRule, ItemPanelRule>;

// The hit flag of an item id: "i14" -> "i14_hit".
inline std::string hitFlagOf(std::string_view itemId) { return std::string(itemId) + "_hit"; }

}  // namespace qh
