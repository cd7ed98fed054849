#pragma once
// The level save record of a controller-driven level and its inventory slot
// format.
//
// LevelSaveObject (`sharedobj`) holds the record in memory (`data`, a
// key-value map written under each field's own name) and `clear`, which
// empties the record and writes the empty record. The file holds the map as
// JSON with integers and doubles kept apart, written atomically.
//
// InventorySlotRecord is the value under `inven1`..`inven34`: the empty
// list for a free slot, else [true, true, item number F, "i" + F], the form
// the system writes. Reading restores an occupied slot only when the first
// four elements are exactly that, with F an integer from 1 to 30 (further
// elements are ignored); anything else reads as a free slot, because F is a
// frame and an index into the item names, and the id is what the item
// rules compare.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/core/Value.h"

namespace qh {

struct LevelSaveObject {
  rt::ValueMap data;
  std::function<void()> clear;
};

struct InventorySlotRecord {
  static constexpr int32_t kItems = 30;  // items 1 to 30

  bool occupied = false;
  bool shown = false;
  int32_t frame = 1;
  std::string strName;

  // The stored form of an occupied slot holding item F.
  static rt::Value occupiedBy(int32_t item);
  static rt::Value freeSlot() { return rt::Value::newList(); }
  // The slot a stored value restores; nothing for a free slot.
  static std::optional<InventorySlotRecord> read(const rt::Value& stored);
  // The record key of slot i ("inven" + i).
  static std::string key(int slot) { return "inven" + std::to_string(slot); }
};

}  // namespace qh
