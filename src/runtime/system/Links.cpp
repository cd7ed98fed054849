/*
 * Checks a link, percent-encodes it and then either records it or starts the desktop opener,
 * depending on the mode. open() decides acceptance before it looks at the mode, so a link is
 * refused in Record mode just as in System mode. The mode and the recorded list share one mutex;
 * the opener runs on a detached thread that works on its own copy of the link and touches neither.
 */
#include "runtime/system/Links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "runtime/core/Log.h"

extern char** environ;

namespace rt {

namespace {

std::mutex gMutex;
Links::Mode gMode = Links::Mode::Record;
std::vector<Links::Opened> gRecorded;

// Only s is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Spawns the opener and waits for it on this (detached) thread, so the
// child never stays behind as a zombie and the game thread never waits.
void spawnOpener(std::string url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char prog[] = "xdg-open";
  char* argv[] = {prog, url.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, which is why rc and not errno goes to strerror
  // below.
  int rc = posix_spawnp(&pid, prog, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    logLine("could not start xdg-open: %s", std::strerror(rc));
    return;
  }
  int status = 0;
  // A signal can interrupt the wait before the child ends; only that case is retried.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void Links::setMode(Mode mode) {
  std::lock_guard<std::mutex> lock(gMutex);
  gMode = mode;
}

Links::Mode Links::mode() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gMode;
}

bool Links::allowed(std::string_view url) {
  // The prefix is 7 characters long, so a bare "mailto:" is refused.
  if (startsWithNoCase(url, "mailto:")) return url.size() > 7;
  // An https link needs an authority after the scheme.
  return startsWithNoCase(url, "https://") && url.size() > 8 && url[8] != '/';
}

std::string Links::encodeForSystem(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (std::size_t i = 0; i < url.size(); ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    // The range test comes first because strchr would also match a zero byte, against the string's
    // terminator.
    bool keep = c > 0x20 && c < 0x7F && !std::strchr("\"<>\\^`{|}", c);
    // An escape needs two hex digits after the sign: "%20" stays as it is, while "100%" becomes
    // "100%25".
    if (c == '%') keep = i + 2 < url.size() && isHex(url[i + 1]) && isHex(url[i + 2]);
    if (keep) {
      out += static_cast<char>(c);
    } else {
      // High half first, upper-case digits: a line feed, 0x0A, becomes "%0A".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

bool Links::open(std::string_view url) {
  Opened entry{std::string(url), {}, !allowed(url)};
  if (!entry.refused) entry.handedOn = encodeForSystem(url);
  Mode mode;
  {
    // One lock covers reading the mode and recording, so a concurrent setMode() cannot fall
    // between them. It is released before a thread is started.
    std::lock_guard<std::mutex> lock(gMutex);
    mode = gMode;
    if (mode == Mode::Record) gRecorded.push_back(entry);
  }
  if (entry.refused) return false;
  // The thread gets its own copy of the string, since it can outlive this call.
  if (mode == Mode::System) std::thread(spawnOpener, entry.handedOn).detach();
  return true;
}

std::vector<Links::Opened> Links::recorded() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gRecorded;
}

void Links::clearRecorded() {
  std::lock_guard<std::mutex> lock(gMutex);
  gRecorded.clear();
}

}  // namespace rt
