#include "runtime/storage/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "runtime/storage/AppDirs.h"
#include "runtime/storage/JsonCodec.h"

namespace rt {

namespace {

constexpr const char* kTempSuffix = ".tmp";

std::function<void()>& beforeRenameHook() {
  static std::function<void()> hook;
  return hook;
}

bool validName(std::string_view n) {
  if (n.empty() || n == "." || n == "..") return false;
  return n.find('/') == std::string_view::npos && n.find('\0') == std::string_view::npos;
}

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable: without this a crash right after a save
// could bring back the old directory entry.
void syncDir(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path RecordFile::pathOf(std::string_view fileName) {
  if (!validName(fileName)) return {};
  std::filesystem::path dir = AppDirs::dataDir();
  if (dir.empty()) return {};  // no data folder: nothing is read or written
  return dir / std::string(fileName);
}

RecordFile::Read RecordFile::read(std::string_view fileName) {
  Read r;
  std::filesystem::path path = pathOf(fileName);
  if (path.empty()) {
    r.status = Status::Unreadable;
    r.reason = validName(fileName) ? "no data folder" : "not a plain file name";
    return r;
  }
  // O_NONBLOCK so that a FIFO or a device under the record's name cannot
  // block the open; only a regular file is read (where the flag changes
  // nothing).
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    r.status = errno == ENOENT ? Status::Missing : Status::Unreadable;
    r.reason = std::strerror(errno);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = Status::Unreadable;
    r.reason = "not a regular file";
    return r;
  }
  // Read at most one byte past the cap, so a file that grows while it is
  // read is still caught as oversized.
  std::string text;
  char buf[16384];
  bool failed = false;
  while (text.size() <= kMaxFileBytes) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed = true;
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  int readErrno = errno;
  ::close(fd);
  if (failed) {
    r.status = Status::Unreadable;
    r.reason = std::strerror(readErrno);
    return r;
  }
  if (text.size() > kMaxFileBytes) {
    r.status = Status::Undecodable;
    r.reason = "file larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return r;
  }
  JsonCodec::Limits limits;
  limits.maxBytes = kMaxFileBytes;
  auto decoded = JsonCodec::decode(text, limits);
  if (!decoded.ok()) {
    r.status = Status::Undecodable;
    r.reason = text.empty() ? "empty file" : decoded.error().reason;
    return r;
  }
  r.status = Status::Ok;
  r.value = std::move(decoded).value();
  return r;
}

bool RecordFile::write(std::string_view fileName, const Value& value) {
  std::filesystem::path path = pathOf(fileName);
  if (path.empty()) return false;
  auto encoded = JsonCodec::encode(value);
  if (!encoded.ok()) return false;
  if (!AppDirs::ensureDataDir()) return false;

  // A temporary of its own per write, made with O_EXCL: two writers of one
  // file (two copies of the app, or a tool) never write into one temporary,
  // so whichever rename comes last leaves a whole record.
  std::string tmpName = (path.parent_path() / ("." + std::string(fileName) + ".XXXXXX" + kTempSuffix)).string();
  int fd = ::mkostemps(tmpName.data(), int(std::strlen(kTempSuffix)), O_CLOEXEC);
  if (fd < 0) return false;
  const std::filesystem::path tmp = tmpName;
  bool ok = writeAll(fd, encoded.value()) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (auto& hook = beforeRenameHook()) hook();
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  syncDir(path.parent_path());
  return true;
}

bool RecordFile::remove(std::string_view fileName) {
  std::filesystem::path path = pathOf(fileName);
  if (path.empty()) return false;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
    syncDir(path.parent_path());
    return true;
  }
  return false;
}

bool RecordFile::moveAside(std::string_view fileName, std::string_view newName) {
  std::filesystem::path from = pathOf(fileName);
  std::filesystem::path to = pathOf(newName);
  if (from.empty() || to.empty()) return false;
  // Only a file's content is worth keeping: a FIFO or a device under the
  // record's name is left to be replaced by the next save.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(from, ec))) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  syncDir(from.parent_path());
  return true;
}

void RecordFile::removeStrayTemporaries() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(AppDirs::dataDir(), ec)) {
    const std::string n = e.path().filename().string();
    if (n.size() > 1 + std::strlen(kTempSuffix) && n[0] == '.' && n.ends_with(kTempSuffix) &&
        e.is_regular_file(ec))
      std::filesystem::remove(e.path(), ec);
  }
}

void RecordFile::setBeforeRenameHook(std::function<void()> hook) { beforeRenameHook() = std::move(hook); }

}  // namespace rt
