#pragma once
// WallClock: calendar time in whole milliseconds since 1970 (UTC), 64-bit.
//
// By default it reads the system clock. set(ms) makes it read ms now and
// then move on with the runtime's clock, so under the headless virtual clock
// it advances exactly as far as the test steps (the --clock option uses
// this). shift(deltaMs) jumps it forward or back by delta from whatever it
// reads; useSystem() returns to the plain system clock. After
// Runtime::resetVirtual() a set clock should be set again, since the new
// runtime's clock starts over.

#include <cstdint>

namespace rt {

class WallClock {
public:
  static int64_t nowMs();
  static void set(int64_t ms);
  static void shift(int64_t deltaMs);
  static void useSystem();
};

}  // namespace rt
