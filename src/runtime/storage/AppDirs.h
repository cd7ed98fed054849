#pragma once
// AppDirs: where the app keeps its private files (save records, local
// stores, the consent answer).
//
// The default is $XDG_DATA_HOME/<folder> when XDG_DATA_HOME is set to an
// absolute path, else ~/.local/share/<folder> ($HOME, or the password
// database when HOME is unset), where <folder> is the name the app gives
// with setFolderName(). Until it gives one there is no default (an empty
// path: nothing is read or written). setDataDir() overrides it for the rest
// of the run; the apps call it for --data-dir and tests point it at a
// temporary directory. The directory is created on first write, not here.

#include <filesystem>
#include <string>

namespace rt {

class AppDirs {
public:
  // The app-private directory: the override when one is set, else the default.
  static std::filesystem::path dataDir();
  // An empty path drops the override.
  static void setDataDir(std::filesystem::path dir);
  // The default, ignoring any override.
  static std::filesystem::path defaultDataDir();
  // The name of the app's folder in the user's data directory.
  static void setFolderName(std::string name);
  // Creates the directory (owner-only access) when it does not exist yet.
  static bool ensureDataDir();
};

}  // namespace rt
