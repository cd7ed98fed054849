/*
 * Keeps the shell's persistent fields and a key-value record in step through one table of keys,
 * each carrying a getter and a setter for its field. Loading reads the file into the record and
 * then copies known keys into the fields; when the file gives no usable record, the copy runs the
 * other way and the fields' current values are written out. The table is built once and shared by
 * the copying in both directions and by the lookup by name. Changes to the fields reach the file
 * only after they are copied into the record and the record is saved.
 */
#include "shell/MainSaveRecord.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace qh {

using rt::Value;

void MainSaveFields::setMainSaveDefaults() {
  tcoin = 100;
  main_languge = "english";
  langvar = "english";
  tmpmain_languge = 0;
  main_bgsoundon = true;
  main_effctsound = true;
  giftcollectbol = false;
  lastdatetimestamp = 0;
  moregamespromo1 = 1;
  moregamespromo2 = 1;
  LevelNunlock.fill(false);
  // Level 1 must be open from the start; index 0 belongs to no level and stays false.
  LevelNunlock[1] = true;
  LevelNcompletedstardata.fill(0);
  LevelNentrybol.fill(false);
  LevelNcompleteddonebol.fill(false);
}

Value timestampValue(int64_t seconds) {
  // 2147483647 is stored as an integer, 2147483648 as a double. A double holds whole numbers
  // exactly up to 2^53, far beyond real timestamps in seconds.
  if (seconds >= std::numeric_limits<int32_t>::min() && seconds <= std::numeric_limits<int32_t>::max())
    return Value(static_cast<int>(seconds));
  return Value(static_cast<double>(seconds));
}

int64_t timestampFrom(const Value& v) {
  if (v.isInt()) return v.asInt();
  double d = v.toNumber();
  // NaN and the infinities have no integer form and read as 0, the same as the field's default.
  if (!std::isfinite(d)) return 0;
  d = std::trunc(d);
  // 2^63 is exactly representable; anything at or beyond it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (d >= kLimit) return std::numeric_limits<int64_t>::max();
  // The lower test is strict because -2^63 itself fits in 64 bits. Both tests must come before the
  // cast, since converting an out-of-range double to an integer is undefined behaviour.
  if (d < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

namespace {

// The member pointer is captured by value, so one key works on whichever MainSaveFields object is
// passed in and holds no reference to any of them.
MainSaveKey intKey(std::string name, int32_t MainSaveFields::*m) {
  return {std::move(name), [m](const MainSaveFields& f) { return Value(static_cast<int>(f.*m)); },
          [m](MainSaveFields& f, const Value& v) { f.*m = v.toInt32(); }};
}
MainSaveKey boolKey(std::string name, bool MainSaveFields::*m) {
  return {std::move(name), [m](const MainSaveFields& f) { return Value(f.*m); },
          [m](MainSaveFields& f, const Value& v) { f.*m = v.toBool(); }};
}
MainSaveKey textKey(std::string name, std::string MainSaveFields::*m) {
  return {std::move(name), [m](const MainSaveFields& f) { return Value(f.*m); },
          [m](MainSaveFields& f, const Value& v) { f.*m = v.toText(); }};
}
template <class A>
MainSaveKey levelKey(int n, const char* suffix, A MainSaveFields::*arr) {
  using E = typename A::value_type;
  // For n = 7 and the suffix "unlock" this is "Level7unlock", bound to element 7 of the array. The
  // name is the stored key, so changing its form would orphan values already saved.
  std::string name = "Level" + std::to_string(n) + suffix;
  auto i = static_cast<std::size_t>(n);
  if constexpr (std::is_same_v<E, bool>) {
    return {std::move(name), [arr, i](const MainSaveFields& f) { return Value((f.*arr)[i]); },
            [arr, i](MainSaveFields& f, const Value& v) { (f.*arr)[i] = v.toBool(); }};
  } else {
    return {std::move(name), [arr, i](const MainSaveFields& f) { return Value(static_cast<int>((f.*arr)[i])); },
            [arr, i](MainSaveFields& f, const Value& v) { (f.*arr)[i] = v.toInt32(); }};
  }
}

std::vector<MainSaveKey> buildKeys() {
  std::vector<MainSaveKey> k;
  // 10 single keys plus 4 keys for each of 100 levels.
  k.reserve(410);
  k.push_back(intKey("tcoin", &MainSaveFields::tcoin));
  k.push_back(textKey("main_languge", &MainSaveFields::main_languge));
  k.push_back(textKey("langvar", &MainSaveFields::langvar));
  k.push_back(intKey("tmpmain_languge", &MainSaveFields::tmpmain_languge));
  k.push_back(boolKey("main_bgsoundon", &MainSaveFields::main_bgsoundon));
  k.push_back(boolKey("main_effctsound", &MainSaveFields::main_effctsound));
  k.push_back(boolKey("giftcollectbol", &MainSaveFields::giftcollectbol));
  k.push_back({"lastdatetimestamp", [](const MainSaveFields& f) { return timestampValue(f.lastdatetimestamp); },
               [](MainSaveFields& f, const Value& v) { f.lastdatetimestamp = timestampFrom(v); }});
  k.push_back(intKey("moregamespromo1", &MainSaveFields::moregamespromo1));
  k.push_back(intKey("moregamespromo2", &MainSaveFields::moregamespromo2));
  for (int n = 1; n <= MainSaveFields::kLevels; ++n) {
    k.push_back(levelKey(n, "unlock", &MainSaveFields::LevelNunlock));
    k.push_back(levelKey(n, "completedstardata", &MainSaveFields::LevelNcompletedstardata));
    k.push_back(levelKey(n, "entrybol", &MainSaveFields::LevelNentrybol));
    k.push_back(levelKey(n, "completeddonebol", &MainSaveFields::LevelNcompleteddonebol));
  }
  return k;
}

}  // namespace

const std::vector<MainSaveKey>& mainSaveKeys() {
  static const std::vector<MainSaveKey> keys = buildKeys();
  return keys;
}

const MainSaveKey* findMainSaveKey(std::string_view name) {
  // Maps a name to its position in the key list. The list is never changed after it is built, so
  // the positions and the pointers handed out stay valid.
  static const std::unordered_map<std::string, std::size_t> index = [] {
    std::unordered_map<std::string, std::size_t> m;
    const auto& keys = mainSaveKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) m.emplace(keys[i].name, i);
    return m;
  }();
  auto it = index.find(std::string(name));
  return it == index.end() ? nullptr : &mainSaveKeys()[it->second];
}

MainSaveRecord::MainSaveRecord(std::shared_ptr<SaveFileIo> io)
    : io_(std::move(io)), data_(std::make_shared<rt::ValueMap>()) {}

// The fields must hold their defaults on entry: the first start, reset and damaged paths write
// them out as they are, and a loaded record leaves a field untouched when its key is absent.
MainSaveRecord::LoadOutcome MainSaveRecord::initmainshare(MainSaveFields& fields) {
  // Starts from an empty record, which is what remains in memory when the file holds a stored
  // null.
  data_ = std::make_shared<rt::ValueMap>();
  SaveFileIo::ReadResult got = io_->read(kFileName);
  switch (got.status) {
    case SaveFileIo::ReadStatus::Missing:
      clean(fields);
      return LoadOutcome::FirstStart;
    case SaveFileIo::ReadStatus::Unreadable:
    case SaveFileIo::ReadStatus::Undecodable:
      break;
    case SaveFileIo::ReadStatus::Ok:
      if (got.value.isNull()) return LoadOutcome::StoredNull;
      if (got.value.isMap()) {
        // Takes over the decoded map whole, so keys outside the table are still there at the next
        // save.
        data_ = got.value.map();
        const Value* coins = data_->find("tcoin");
        // tcoin serves as the test of a usable record: when it is absent or not a number, the
        // other known values are not trusted either.
        if (coins && coins->isNumber()) {
          storeviewdata(fields);
          return LoadOutcome::Loaded;
        }
        // No usable balance: every known key goes back to its default, the
        // keys the app does not know are kept.
        reststoreviewdata(fields);
        saveMainData();
        return LoadOutcome::Reset;
      }
      break;
  }
  // Whatever is in the file cannot be used as a record. Keep it for
  // inspection under another name, then start from the defaults.
  io_->moveAside(kFileName, std::string(kFileName) + std::string(kDamagedSuffix));
  // Runs after the move, because it writes a new file under the original name.
  clean(fields);
  return LoadOutcome::Damaged;
}

bool MainSaveRecord::saveMainData() { return io_->write(kFileName, Value(data_)); }

void MainSaveRecord::storeviewdata(MainSaveFields& fields) const {
  for (const MainSaveKey& key : mainSaveKeys()) {
    const Value* v = data_->find(key.name);
    // Skipping these keeps the field's present value; converting them would overwrite it with
    // whatever an empty value converts to.
    if (!v || v->isNull() || v->isUndefined()) continue;
    key.set(fields, *v);
  }
}

void MainSaveRecord::reststoreviewdata(const MainSaveFields& fields) {
  for (const MainSaveKey& key : mainSaveKeys()) data_->set(key.name, key.get(fields));
}

void MainSaveRecord::clean(const MainSaveFields& fields) {
  // A fresh map drops unknown keys, unlike the reset path, which writes over the known keys in the
  // existing map.
  data_ = std::make_shared<rt::ValueMap>();
  reststoreviewdata(fields);
  saveMainData();
}

}  // namespace qh
