#pragma once
// LocalStore: a named record that lives in memory for the whole run and
// reaches the disk only when asked.
//
// open(name) gives the live record of that name: the first open in a run
// reads the disk copy (a missing or damaged copy opens as an empty record),
// and every later open of the same name in the same run returns the same
// object, so unflushed changes survive a re-open. Nothing is written on its
// own: flush() writes the whole record atomically (RecordFile) and erase()
// empties it in memory and deletes the disk copy at once; the handle stays
// usable afterwards.
//
// The disk copy of store "N" is the file "N.store" in the app-private
// directory. Game thread only.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace rt {

class LocalStore {
public:
  static std::shared_ptr<LocalStore> open(std::string_view name);
  // Forgets every live record, as if a new run began (tests, data-dir change).
  static void closeAll();

  const std::string& name() const { return name_; }
  Value::Map& data() { return *data_.map(); }
  // The record as a Value (a map), sharing the same content as data().
  const Value& value() const { return data_; }

  // Writes the record; false when the write failed (the disk keeps the
  // previous copy).
  bool flush();
  // Removes every key and the disk copy; false when the file could not be
  // deleted (the record in memory is empty either way).
  bool erase();

  explicit LocalStore(std::string name);

private:
  std::string fileName() const { return name_ + ".store"; }
  std::string name_;
  Value data_ = Value::newMap();
};

}  // namespace rt
