#pragma once
// RecordFile: one Value per file in the app-private directory (AppDirs).
//
// read() tells apart the four outcomes a caller may care about: a value (of
// any kind, null included), no file, a file that cannot be read, and content
// that does not decode (an empty file, damaged or oversized text). Anything
// but a regular file under the name (a directory, a FIFO, a device) cannot
// be read, and reading it never blocks. write()
// replaces the whole file atomically: the text goes to a temporary file of
// its own in the same directory (".<name>.XXXXXX.tmp"), which is flushed to
// disk and then renamed over the old file, so an interrupted save leaves the
// previous file as it was and concurrent writers never mix their records.
//
// File names are used as given (UTF-8 included, an en dash stays an en
// dash). A name that would leave the directory ("", ".", "..", anything with
// a '/' or a NUL) is refused: read gives Unreadable, write fails.
//
// The encoding is JsonCodec's: integers and doubles kept apart, key order
// and unknown keys kept, references and undefined values never written.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace rt {

class RecordFile {
public:
  enum class Status { Ok, Missing, Unreadable, Undecodable };
  struct Read {
    Status status = Status::Missing;
    Value value;           // set when status is Ok
    std::string reason;    // why it failed, for diagnostics
  };

  // Files larger than this are not read (Undecodable).
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  static Read read(std::string_view fileName);
  static bool write(std::string_view fileName, const Value& value);
  // Deletes the file; true when it is gone (also when it never existed).
  static bool remove(std::string_view fileName);
  // Renames the file to newName in the same directory, replacing a file of
  // that name (a record that cannot be used is kept this way for
  // inspection); false when a name is refused or there is nothing to move.
  static bool moveAside(std::string_view fileName, std::string_view newName);

  // The full path of a file name, or an empty path for a refused name (or
  // while there is no data folder).
  static std::filesystem::path pathOf(std::string_view fileName);

  // Removes the temporaries that saves cut off by a crash left in the data
  // folder. Only for the holder of the folder's DataDirLock: another
  // writer's temporary may be in use.
  static void removeStrayTemporaries();

  // For tests: runs between writing the temporary file and the rename, so a
  // test can stop or kill the writer at the worst moment.
  static void setBeforeRenameHook(std::function<void()> hook);
};

}  // namespace rt
