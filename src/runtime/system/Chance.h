#pragma once
// Chance: the game's random numbers, uniform in [0, 1).
//
// Seeded from the system's entropy unless seed() is called (the --seed
// option), which makes every later draw repeatable. script(values) queues
// exact draws for tests: they come first, in order, then the generator
// resumes; a scripted value outside [0, 1) is clamped into it.

#include <cstdint>
#include <vector>

namespace rt {

class Chance {
public:
  static double next();
  static void seed(uint64_t seed);
  static void script(std::vector<double> values);
  // Scripted draws not used yet.
  static std::size_t scriptedLeft();
};

}  // namespace rt
