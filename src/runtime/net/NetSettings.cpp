/*
 * Keeps the single settings object, built on first use, and derives the default app folder from
 * the running executable.
 */
#include "runtime/net/NetSettings.h"

#include <system_error>

namespace rt {

NetSettings& netSettings() {
  static NetSettings s;
  return s;
}

std::filesystem::path resolvedAppFolder() {
  const auto& folder = netSettings().appFolder;
  if (!folder.empty()) return folder;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc link, the working directory takes the executable's place.
  if (ec) return std::filesystem::current_path(ec) / "app";
  return exe.parent_path() / "app";
}

}  // namespace rt
