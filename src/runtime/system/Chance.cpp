/*
 * Draws come from one function-local generator and one queue that all callers share; a scripted
 * draw takes the queue's front and does not advance the generator, so seeded sequences stay
 * aligned.
 */
#include "runtime/system/Chance.h"

#include <cmath>
#include <deque>
#include <random>

namespace rt {

namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}
std::deque<double>& scripted() {
  static std::deque<double> q;
  return q;
}
}  // namespace

double Chance::next() {
  if (!scripted().empty()) {
    double v = scripted().front();
    scripted().pop_front();
    // Written as a negation so that NaN, which fails every comparison, also gives 0.0.
    if (!(v >= 0.0)) return 0.0;
    return v < 1.0 ? v : std::nextafter(1.0, 0.0);
  }
  // 53 random bits give every double of [0, 1) on a uniform grid and never 1.
  return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void Chance::seed(uint64_t seed) { engine().seed(seed); }

void Chance::script(std::vector<double> values) { scripted().insert(scripted().end(), values.begin(), values.end()); }

std::size_t Chance::scriptedLeft() { return scripted().size(); }

}  // namespace rt
