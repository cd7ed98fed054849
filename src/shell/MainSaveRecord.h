#pragma once
// MainSaveRecord: the app-wide save record and the shell fields it mirrors.
//
// MainSaveFields holds the 410 persistent values as plain members (the
// shell derives from it, so `tcoin`, `main_languge`, ... are fields of the
// shell). The four per-level families are arrays indexed by the level number
// 1..100 (index 0 unused). mainSaveKeys() is the one table from a key name to
// its field.
//
// MainSaveRecord is the in-memory record (`data`, a key-value map that may
// hold keys the app does not know; they are kept and written back) and the
// file "Brindlemoor-KZP–ver1.0.config" (with an en dash) in the app's
// private storage. Every save writes the whole record atomically. Loading
// repairs what it finds:
//   - no file: first start, the defaults are written;
//   - a file that cannot be read or decoded, or whose top level is not a
//     key-value object: moved aside as "<name>.damaged", defaults written;
//   - a stored null: empty record, defaults, nothing written;
//   - a record without a usable numeric `tcoin`: kept with every known key
//     reset to its default (unknown keys stay), written;
//   - otherwise: taken as read; present, non-null known keys are converted
//     into their fields, nothing is written.
// A failed write is not reported further: the values in memory stand.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Value.h"

namespace qh {

struct MainSaveFields {
  static constexpr int kLevels = 100;

  int32_t tcoin = 100;
  std::string main_languge = "english";
  std::string langvar = "english";
  int32_t tmpmain_languge = 0;
  bool main_bgsoundon = true;
  bool main_effctsound = true;
  bool giftcollectbol = false;
  // Seconds since 1970; held in 64 bits so that it survives 2038.
  int64_t lastdatetimestamp = 0;
  int32_t moregamespromo1 = 1;
  int32_t moregamespromo2 = 1;
  // Level<N>unlock, Level<N>completedstardata, Level<N>entrybol,
  // Level<N>completeddonebol for N = 1..100.
  std::array<bool, kLevels + 1> LevelNunlock{};
  std::array<int32_t, kLevels + 1> LevelNcompletedstardata{};
  std::array<bool, kLevels + 1> LevelNentrybol{};
  std::array<bool, kLevels + 1> LevelNcompleteddonebol{};

  MainSaveFields() { setMainSaveDefaults(); }
  // Every persistent field to its default (100 coins, "english", sound on,
  // only level 1 open).
  void setMainSaveDefaults();
};

// One known key of the record and how it maps onto its field.
struct MainSaveKey {
  std::string name;
  std::function<rt::Value(const MainSaveFields&)> get;
  // Converts a stored value to the field's kind and sets the field.
  std::function<void(MainSaveFields&, const rt::Value&)> set;
};

// The 410 known keys, in the order they are first written.
const std::vector<MainSaveKey>& mainSaveKeys();
// The known key of that name, or null.
const MainSaveKey* findMainSaveKey(std::string_view name);

// The stored form of a 64-bit timestamp: an integer while it fits 32 bits,
// else a whole-valued double. Reading accepts either.
rt::Value timestampValue(int64_t seconds);
int64_t timestampFrom(const rt::Value& v);

// Where the record file lives. The default goes through the runtime's
// record files in the app-private directory; tests may pass their own.
class SaveFileIo {
public:
  enum class ReadStatus { Ok, Missing, Unreadable, Undecodable };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    rt::Value value;
  };
  virtual ~SaveFileIo() = default;
  virtual ReadResult read(std::string_view fileName) = 0;
  virtual bool write(std::string_view fileName, const rt::Value& value) = 0;
  // Renames `fileName` to `newName` in the same directory, replacing it.
  virtual bool moveAside(std::string_view fileName, std::string_view newName) = 0;
  // The app-private record files of the runtime.
  static std::shared_ptr<SaveFileIo> appPrivate();
};

class MainSaveRecord {
public:
  static constexpr std::string_view kFileName = "Brindlemoor-KZP\u2013ver1.0.config";
  static constexpr std::string_view kDamagedSuffix = ".damaged";

  enum class LoadOutcome { FirstStart, Loaded, Reset, Damaged, StoredNull };

  explicit MainSaveRecord(std::shared_ptr<SaveFileIo> io = SaveFileIo::appPrivate());

  // The record; code that writes a key directly calls saveMainData() after.
  rt::ValueMap& data() { return *data_; }
  const rt::ValueMap& data() const { return *data_; }

  // Loads the file over `fields` (which hold their defaults) and repairs
  // it as the header says. Returns what it found.
  LoadOutcome initmainshare(MainSaveFields& fields);
  // Writes the whole record. False when the write failed.
  bool saveMainData();
  // Present, non-null known keys of the record into their fields.
  void storeviewdata(MainSaveFields& fields) const;
  // Every field into the record under its own name; other keys stay.
  void reststoreviewdata(const MainSaveFields& fields);
  // The record becomes exactly the known keys with the fields' values, and
  // is written.
  void clean(const MainSaveFields& fields);

  SaveFileIo& io() { return *io_; }

private:
  std::shared_ptr<SaveFileIo> io_;
  std::shared_ptr<rt::ValueMap> data_;
};

}  // namespace qh
