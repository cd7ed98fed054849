#pragma once
// NetSettings: the process-wide settings of the loader and the probe, set by
// the app at start-up (from --ca-file and friends) and by tests. Each load or
// probe copies them when it starts, so changing them affects later starts
// only. Game thread only.
//
// Certificate and host-name checks are always on; caFile only chooses which
// authorities are trusted (empty: the system's trust store).

#include <cstdint>
#include <filesystem>
#include <string>

namespace rt {

struct NetSettings {
  // PEM file of trusted certificate authorities; empty uses the system store.
  std::string caFile;
  // The app's install folder; bundled movies are paths relative to it.
  // Empty means "app" next to the running executable.
  std::filesystem::path appFolder;
  // Time allowed to establish the connection (TCP and TLS).
  int connectTimeoutMs = 10000;
  // A probe with no answer this long after it started reports unreachable.
  int probeTimeoutMs = 10000;
  // A remote load that receives nothing for this long fails as a timeout.
  int inactivityTimeoutMs = 20000;
  // A remote load that has not ended this long after it started fails as a
  // timeout, however steadily its bytes arrive; 0 sets no deadline.
  int totalTimeoutMs = 300000;
  // A remote load that receives fewer bytes per second than this over a
  // whole window fails as a timeout (any byte resets the inactivity timer,
  // so a trickle would otherwise never end); 0 sets no minimum. The window
  // counts in whole seconds (rounded up, at least one).
  int minBytesPerSecond = 1024;
  int minRateWindowMs = 30000;
  // Largest movie accepted, checked while the bytes stream in.
  uint64_t maxMovieBytes = 64ull << 20;
};

NetSettings& netSettings();

// The folder bundled paths resolve against: appFolder, or its default.
std::filesystem::path resolvedAppFolder();

}  // namespace rt
