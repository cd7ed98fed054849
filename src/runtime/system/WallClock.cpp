#include "runtime/system/WallClock.h"

#include <chrono>
#include <cmath>

#include "runtime/core/Runtime.h"

namespace rt {

namespace {
bool gSet = false;
int64_t gBase = 0;        // set(): the reading at the moment of setting, plus shifts
double gRuntimeBase = 0;  // set(): the runtime clock at that moment
int64_t gOffset = 0;      // system mode: shifts

int64_t systemMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t WallClock::nowMs() {
  if (!gSet) return systemMs() + gOffset;
  double elapsed = Runtime::get().nowMs() - gRuntimeBase;
  return gBase + static_cast<int64_t>(std::floor(elapsed));
}

void WallClock::set(int64_t ms) {
  gSet = true;
  gBase = ms;
  gRuntimeBase = Runtime::get().nowMs();
}

void WallClock::shift(int64_t deltaMs) {
  if (gSet) gBase += deltaMs;
  else gOffset += deltaMs;
}

void WallClock::useSystem() {
  gSet = false;
  gOffset = 0;
}

}  // namespace rt
