// Parse and build of the 1.4 MB benchmark movie (BenchMovie.h): a 200-frame
// document holding 300 clips of 10 shapes each, plus a 160x160 noise image.
// Target: parse plus build under 10 ms.

#include <benchmark/benchmark.h>

#include "BenchMovie.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/Movie.h"

namespace {

const std::vector<uint8_t>& movieBytes() { return qhbench::manifestHeavyMovie(); }

void BM_ParseMovie(benchmark::State& state) {
  const auto& bytes = movieBytes();
  for (auto _ : state) {
    auto m = rt::Movie::fromBytes(bytes);
    if (!m.ok()) state.SkipWithError(m.error().reason.c_str());
    benchmark::DoNotOptimize(m);
  }
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseMovie)->Unit(benchmark::kMillisecond);

void BM_BuildRoot(benchmark::State& state) {
  auto m = rt::Movie::fromBytes(movieBytes());
  if (!m.ok()) return state.SkipWithError(m.error().reason.c_str());
  for (auto _ : state) {
    auto root = m.value()->buildRoot();
    benchmark::DoNotOptimize(root);
    root->discard();
  }
}
BENCHMARK(BM_BuildRoot)->Unit(benchmark::kMillisecond);

void BM_ParseAndBuild(benchmark::State& state) {
  const auto& bytes = movieBytes();
  for (auto _ : state) {
    auto m = rt::Movie::fromBytes(bytes);
    if (!m.ok()) return state.SkipWithError(m.error().reason.c_str());
    auto root = m.value()->buildRoot();
    benchmark::DoNotOptimize(root);
    root->discard();
  }
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseAndBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
