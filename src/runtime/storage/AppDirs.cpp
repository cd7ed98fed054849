/*
 * Works out the private data directory from an override, the environment and the app's folder
 * name, and creates it on request. One mutex guards the override and the name; the public methods
 * take it and the helpers do not, so they can run while it is held. The path is worked out afresh
 * each time, so a changed setting counts from the next call.
 */
#include "runtime/storage/AppDirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace rt {

namespace {
std::mutex gMutex;
std::filesystem::path gOverride;
std::string gFolderName;

std::filesystem::path homeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::filesystem::path defaultFor(const std::string& folder) {
  // Joining an empty name would yield the shared data directory itself instead of an app folder.
  if (folder.empty()) return {};
  // A relative XDG_DATA_HOME is invalid and ignored, as the convention says.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::filesystem::path(x) / folder;
  return homeDir() / ".local" / "share" / folder;
}
}  // namespace

std::filesystem::path AppDirs::defaultDataDir() {
  std::lock_guard<std::mutex> lock(gMutex);
  return defaultFor(gFolderName);
}

void AppDirs::setFolderName(std::string name) {
  std::lock_guard<std::mutex> lock(gMutex);
  gFolderName = std::move(name);
}

std::filesystem::path AppDirs::dataDir() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gOverride.empty() ? defaultFor(gFolderName) : gOverride;
}

void AppDirs::setDataDir(std::filesystem::path dir) {
  std::lock_guard<std::mutex> lock(gMutex);
  gOverride = std::move(dir);
}

bool AppDirs::ensureDataDir() {
  std::filesystem::path dir = dataDir();
  if (dir.empty()) return false;
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  // Parents get the usual permissions; the app's own folder is owner-only.
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  // mkdir also fails when another process has just created the folder, so the check below decides.
  if (::mkdir(dir.c_str(), 0700) == 0) return true;
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace rt
