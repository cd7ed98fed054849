#pragma once
// DataDirLock: one running app per data folder.
//
// Two copies of the app saving into one folder would each overwrite what the
// other saved (the coins one copy earns vanish at the other's next save), so
// the app takes the folder before it reads anything in it and gives up when
// another process holds it. The lock is an advisory flock on the file
// ".lock" in the folder, so the system drops it when the holder exits or
// crashes: a stale lock never keeps the app from starting. Holding it also
// makes the folder's stray save temporaries (left by a save that was cut
// off) safe to remove, which acquire() does.

#include "runtime/core/Result.h"

namespace rt {

class DataDirLock {
public:
  // Takes the data folder (AppDirs::dataDir(), created when missing); fails
  // with a reason when another process holds it or the folder cannot be
  // made. Two locks on one folder exclude each other within one process too.
  static Result<DataDirLock> acquire();

  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock();  // releases the folder

private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace rt
