#include "runtime/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace rt {

namespace {
std::mutex gMutex;
std::string gTag;
}  // namespace

void setLogTag(std::string tag) {
  std::lock_guard<std::mutex> lock(gMutex);
  gTag = std::move(tag);
}

std::string logTag() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gTag;
}

void logLine(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const std::string tag = logTag();
  // One write per line, so lines of two threads do not interleave.
  if (tag.empty()) std::fprintf(stderr, "%s\n", text);
  else std::fprintf(stderr, "%s: %s\n", tag.c_str(), text);
}

}  // namespace rt
