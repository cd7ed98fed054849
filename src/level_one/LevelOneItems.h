#pragma once
// Level 1's items and what takes them: the names shown while a slot is
// pressed, the items that open a close-up of their own, the close-up items
// that leave the strip once their work is done, and the drop targets and
// slot panels with the items they accept. The game timeline's drop rules and
// the target clips both read the target table, so a target's flags, items
// and rewards are written once.
//
// Items are numbered 1 to 14 and each exists once; the scene object named
// "object" followed by n is item n until it is taken.

#include <array>
#include <string>
#include <string_view>

#include "level_one/LevelOneScenes.h"

namespace qh::levelone::items {

inline constexpr int kItems = 14;
inline constexpr int kSlots = 30;
// Slots shown at a time in the strip's window, and the pages beyond page 0.
inline constexpr int kWindow = 5;
inline constexpr int kLastPage = 5;
// A slot moved here, in the strip's coordinates, is out of view.
inline constexpr double kParkedX = 0;
inline constexpr double kParkedY = -220;
// The picked item flies to its slot in this many seconds.
inline constexpr double kFlightSeconds = 0.5;

// `str_name`, indexed by the frame a slot shows; the last frame (21) is the
// empty look and its entry is the empty text.
inline constexpr int kSlotFrames = 21;
inline constexpr std::array<std::string_view, kSlotFrames + 1> kItemNames = {
    "",       "Clue",   "Button", "Button", "Object", "Object", "Object", "Object", "Object", "Object", "Object",
    "Object", "Object", "Object", "Object", "Object", "Object", "Object", "Object", "Object", "Object", ""};

inline std::string_view itemName(int frame) {
  return frame >= 0 && frame <= kSlotFrames ? kItemNames[static_cast<std::size_t>(frame)] : std::string_view{};
}

// The items that open a close-up when pressed, and the close-up's number
// ("iner" followed by it).
struct CloseUpItem {
  int item;
  int closeup;
};
inline constexpr std::array<CloseUpItem, 4> kCloseUpItems = {{{2, 1}, {7, 2}, {10, 3}, {14, 4}}};

inline int closeupOf(int item) {
  for (const CloseUpItem& c : kCloseUpItems)
    if (c.item == item) return c.closeup;
  return 0;
}

// A close-up item stays in the strip until the flag of its row is set: the
// close-up has done its work. Tested in this order.
struct ConsumedItem {
  int item;
  scenes::Flag done;
};
inline constexpr std::array<ConsumedItem, 4> kConsumedItems = {{{2, {Data::Family::obj_taken, 9}},
                                                               {7, {Data::Family::puzzlesolved, 3}},
                                                               {10, {Data::Family::puzzlesolved, 16}},
                                                               {14, {Data::Family::puzzlesolved, 14}}}};

// A drop target plays once when its item is dropped on it; a slot panel's
// slots (`s1` and on) are filled one drop at a time, by any item it
// accepts, and the panel plays once every slot is filled. `hits` holds the
// target's flag, or one flag per slot (the slot's own, whatever item fills
// it); all are obj_hit flags. Rewards are `object<N>` children of the
// clip's last frame.
struct Target {
  enum class Kind { DropTarget, SlotPanel };
  std::string_view linkage;
  std::string_view instance;
  std::string_view label;
  Kind kind;
  std::array<int, 4> items;  // accepted items, 0 ends the list
  std::array<int, 4> hits;   // obj_hit numbers, 0 ends the list
  int progress;              // the panel's puzzlesolved number, else 0
  std::array<int, 2> rewards;
  bool unlocksAtRest;        // its first frame also unlocks the level's input

  int hitCount() const {
    int n = 0;
    while (n < 4 && hits[static_cast<std::size_t>(n)] != 0) ++n;
    return n;
  }
  bool accepts(int item) const {
    for (int i : items)
      if (i != 0 && i == item) return true;
    return false;
  }
};

using TK = Target::Kind;
inline constexpr std::array<Target, 6> kTargets = {{
    {"Zoom1DropTarget", "zm1", "zoom1", TK::DropTarget, {1}, {1}, 0, {2}, false},
    {"Zoom4SlotPanel", "zm4", "zoom4", TK::SlotPanel, {12, 13}, {12, 13}, 4, {}, false},
    {"Zoom9SlotPanel", "zm9", "zoom9", TK::SlotPanel, {6, 8, 9, 11}, {6, 8, 9, 11}, 9, {12}, false},
    {"Zoom10DropTarget", "zm10", "zoom10", TK::DropTarget, {4}, {4}, 0, {}, true},
    {"Zoom12DropTarget", "zm12", "zoom12", TK::DropTarget, {5}, {5}, 0, {6, 14}, false},
    {"Iner1DropTarget", "in1", "iner1", TK::DropTarget, {3}, {3}, 0, {9}, false},
}};

inline const Target* targetLinked(std::string_view linkage) {
  for (const Target& t : kTargets)
    if (t.linkage == linkage) return &t;
  return nullptr;
}

// The lids of two close-ups, each opened once by a tap on its `mc`.
struct Lid {
  std::string_view linkage;
  int open;  // the open<N> flag it sets
};
inline constexpr std::array<Lid, 2> kLids = {{{"Iner2Lid", 2}, {"Iner4Lid", 4}}};

// The item holder of view zoom13, and the items lying in it.
inline constexpr std::string_view kHolderLinkage = "Zoom13ItemHolder";
inline constexpr std::array<int, 1> kHolderItems = {7};

// The gate of room main3, which opens the way to main4.
inline constexpr std::string_view kGateLinkage = "Main3Gate";
// A panel's slot s<k> (from 1) is bound under the panel's linkage name
// followed by "Slot" and k: empty on frame 1, played from frame 2 it ends
// filled with the item drawn there.
inline std::string panelSlotLinkage(const Target& panel, int k) {
  return std::string(panel.linkage) + "Slot" + std::to_string(k);
}

}  // namespace qh::levelone::items
