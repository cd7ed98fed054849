/*
 * Opens the lock file in the data folder, takes a non-blocking exclusive flock on it, and keeps
 * the descriptor as the sole sign of ownership. The descriptor passes from acquire() into the
 * returned object and on through moves, with -1 marking an object that holds nothing, so only one
 * object closes it.
 */
#include "runtime/storage/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/storage/AppDirs.h"
#include "runtime/storage/RecordFile.h"

namespace rt {

Result<DataDirLock> DataDirLock::acquire() {
  const std::filesystem::path dir = AppDirs::dataDir();
  if (dir.empty()) return fail("no data folder: the app has given no folder name");
  if (!AppDirs::ensureDataDir()) return fail("cannot make the data folder " + dir.string() + ": " + std::strerror(errno));
  const std::filesystem::path file = dir / ".lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail("cannot open " + file.string() + ": " + std::strerror(errno));
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // close() may change errno, so the cause is saved for the test and message below.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      return fail("the data folder " + dir.string() + " is in use by another running copy of the app");
    return fail("cannot lock " + file.string() + ": " + std::strerror(err));
  }
  // Must wait until the lock is held: before that, a temporary could belong to another process's
  // save in progress.
  RecordFile::removeStrayTemporaries();
  return DataDirLock(fd);
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace rt
