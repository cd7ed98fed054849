#pragma once
// LevelOneSaveRecord: level 1's game in progress, kept in the local store
// "Zova1" as one flat key-value record.
//
// Keys are the Data flags under their own names (always true), the resume
// label `currentlabel`, the play seconds `timeCount` and `gameScore`, the
// inventory slots `inv1` to `inv30` (LevelOneSlotRecord), the refilled
// `storearr1` to `storearr20` and the marker `saved`. A game is in progress
// while `saved` is present, whatever its text.
//
// Every change goes into the record in memory at once; the disk copy changes
// only at flush() (saveData() sets the marker first) and clear(). Opening
// gives the run's live record: the disk copy on first open, an empty record
// when that copy is missing or cannot be read. Counts and numbers are stored
// as integers and read back as integers.

#include <memory>
#include <string_view>

#include "runtime/core/Value.h"
#include "runtime/storage/LocalStore.h"

namespace qh::levelone {

// One inventory slot: [true, slot, item, count] when occupied, an empty
// list when free. Reading is forgiving: a list shorter than four elements,
// one not marked occupied, or one whose item is not a whole number from 1
// to 14 (the level's items) reads as free; a count below 1 reads as 1. The
// slot number always comes from the key (inv<i>), so a damaged entry cannot
// name another slot.
struct LevelOneSlotRecord {
  static constexpr int kMaxItem = 14;

  bool occupied = false;
  int slot = 0;
  int item = 0;
  int count = 0;

  static LevelOneSlotRecord occupiedBy(int slot, int item, int count);
  static LevelOneSlotRecord fromValue(const rt::Value& v, int slot);
  rt::Value toValue() const;
  friend bool operator==(const LevelOneSlotRecord&, const LevelOneSlotRecord&) = default;
};

class LevelOneSaveRecord {
public:
  static constexpr std::string_view kStoreName = "Zova1";
  static constexpr int kSlotCount = 30;
  // Who marked the game as in progress: saveData writes "Saved", the
  // pick-up writes "saved".
  enum class SavedBy { SaveData, PickUp };

  // The live record of the store "Zova1".
  static std::shared_ptr<LevelOneSaveRecord> open();
  explicit LevelOneSaveRecord(std::shared_ptr<rt::LocalStore> store);

  bool inProgress() const;
  void setSaved(SavedBy by);

  // The value under key; absent reads as undefined.
  rt::Value value(std::string_view key) const;
  bool has(std::string_view key) const;

  // A mirrored flag, written true under its own name.
  void setFlag(std::string_view name);
  void setCurrentlabel(std::string_view label);
  void setTimeCount(int seconds);
  void setGameScore(int seconds);
  // The stored seconds: a whole number from 0 (a whole-valued double
  // included), larger ones read as 2147483647; anything else reads as 0.
  int timeCount() const;
  int gameScore() const;
  void setStorearr(int n, const rt::Value& array);

  // Slots 1 to 30; another number reads as free and writes nothing.
  LevelOneSlotRecord slot(int i) const;
  void setSlot(int i, const LevelOneSlotRecord& slot);
  // The set-up of a new game: all thirty slots free.
  void setAllSlotsFree();

  // Marks the game as in progress ("Saved") and writes the record to disk.
  // False when the write failed; the record in memory is kept either way.
  bool saveData();
  // Writes the record to disk as it stands, marker or not.
  bool flush();
  // Removes every key and the disk copy; the record stays usable.
  bool clear();

  rt::LocalStore& store() { return *store_; }
  const std::shared_ptr<rt::LocalStore>& storeHandle() const { return store_; }

private:
  void set(std::string_view key, rt::Value v);
  std::shared_ptr<rt::LocalStore> store_;
};

}  // namespace qh::levelone
