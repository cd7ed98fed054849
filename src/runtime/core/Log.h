#pragma once
// The runtime's diagnostics: one line each on standard error, prefixed with
// the tag the app gives ("<tag>: ..."), so that a reader can tell which
// program wrote them. The runtime names no program of its own: without a
// tag a line stands alone. Any thread.

#include <string>

namespace rt {

void setLogTag(std::string tag);
std::string logTag();

// printf-style; the line break is added.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace rt
