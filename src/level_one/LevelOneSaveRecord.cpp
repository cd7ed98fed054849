/*
 * Turns the level's progress into entries of one key-value map and back, checking what it reads so
 * that a damaged entry falls back to a free slot or zero seconds. Lookups go through value() and
 * has(), changes through set(), and all of them work on the one shared store_. Inventory slots
 * pass through LevelOneSlotRecord, whose toValue() and fromValue() must agree on the list's
 * layout. Changes need a later flush() to reach the disk.
 */
#include "level_one/LevelOneSaveRecord.h"

#include <cmath>
#include <string>

namespace qh::levelone {

namespace {
std::string slotKey(int i) { return "inv" + std::to_string(i); }
bool validSlot(int i) { return i >= 1 && i <= LevelOneSaveRecord::kSlotCount; }

// A double counts when it is finite and has no fraction: 3.0 passes, while 3.5, NaN and infinity
// do not.
bool wholeNumber(const rt::Value& v) {
  if (v.isInt()) return true;
  double d = v.asDouble();
  return v.isDouble() && std::isfinite(d) && std::floor(d) == d;
}

// Play seconds from the disk copy: a negative or fractional number, or any
// other kind, would show a wrong clock, so it reads as 0; a number beyond
// the clock's range reads as its end, where the clock stops counting.
int seconds(const rt::Value& v) {
  if (!wholeNumber(v) || v.toNumber() < 0) return 0;
  return v.toInt32();
}
}  // namespace

LevelOneSlotRecord LevelOneSlotRecord::occupiedBy(int slot, int item, int count) {
  return {true, slot, item, count < 1 ? 1 : count};
}

// The slot number stored in element 1 is ignored in favour of the argument: [true, 9, 4, 0] read
// for slot 3 gives slot 3, item 4 and count 1, the count being raised by occupiedBy().
LevelOneSlotRecord LevelOneSlotRecord::fromValue(const rt::Value& v, int slot) {
  auto list = v.list();
  if (!list || list->size() < 4) return {};
  const rt::Value& item = (*list)[2];
  const rt::Value& count = (*list)[3];
  if (!(*list)[0].truthy() || !item.isNumber() || !count.isNumber()) return {};
  if (!wholeNumber(item)) return {};
  int n = item.toInt32();
  if (n < 1 || n > kMaxItem) return {};
  return occupiedBy(slot, n, count.toInt32());
}

// A free slot becomes an empty list, which fromValue() reads as free because it has fewer than
// four elements.
rt::Value LevelOneSlotRecord::toValue() const {
  rt::Value v = rt::Value::newList();
  if (occupied) *v.list() = {rt::Value(true), rt::Value(slot), rt::Value(item), rt::Value(count)};
  return v;
}

std::shared_ptr<LevelOneSaveRecord> LevelOneSaveRecord::open() {
  return std::make_shared<LevelOneSaveRecord>(rt::LocalStore::open(kStoreName));
}

LevelOneSaveRecord::LevelOneSaveRecord(std::shared_ptr<rt::LocalStore> store) : store_(std::move(store)) {}

bool LevelOneSaveRecord::inProgress() const { return has("saved"); }

void LevelOneSaveRecord::setSaved(SavedBy by) { set("saved", by == SavedBy::SaveData ? "Saved" : "saved"); }

rt::Value LevelOneSaveRecord::value(std::string_view key) const { return store_->value().map()->get(key); }

bool LevelOneSaveRecord::has(std::string_view key) const { return store_->value().map()->contains(key); }

void LevelOneSaveRecord::set(std::string_view key, rt::Value v) { store_->data().set(key, std::move(v)); }

void LevelOneSaveRecord::setFlag(std::string_view name) { set(name, true); }

void LevelOneSaveRecord::setCurrentlabel(std::string_view label) { set("currentlabel", label); }

void LevelOneSaveRecord::setTimeCount(int seconds) { set("timeCount", seconds); }

void LevelOneSaveRecord::setGameScore(int seconds) { set("gameScore", seconds); }

int LevelOneSaveRecord::timeCount() const { return seconds(value("timeCount")); }

int LevelOneSaveRecord::gameScore() const { return seconds(value("gameScore")); }

void LevelOneSaveRecord::setStorearr(int n, const rt::Value& array) { set("storearr" + std::to_string(n), array); }

LevelOneSlotRecord LevelOneSaveRecord::slot(int i) const {
  if (!validSlot(i)) return {};
  return LevelOneSlotRecord::fromValue(value(slotKey(i)), i);
}

void LevelOneSaveRecord::setSlot(int i, const LevelOneSlotRecord& slot) {
  if (!validSlot(i)) return;
  LevelOneSlotRecord s = slot;
  // The key decides the number, so a record read from slot 3 and written to slot 5 is stored as
  // slot 5.
  s.slot = i;
  set(slotKey(i), s.toValue());
}

void LevelOneSaveRecord::setAllSlotsFree() {
  for (int i = 1; i <= kSlotCount; ++i) set(slotKey(i), rt::Value::newList());
}

bool LevelOneSaveRecord::saveData() {
  // The marker goes in before the write so that the disk copy holds it too; if the write fails, it
  // stays set in memory.
  setSaved(SavedBy::SaveData);
  return flush();
}

bool LevelOneSaveRecord::flush() { return store_->flush(); }

bool LevelOneSaveRecord::clear() { return store_->erase(); }

}  // namespace qh::levelone
