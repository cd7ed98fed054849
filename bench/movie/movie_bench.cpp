// Parse and build of the 1.4 MB benchmark movie (BenchMovie.h): a 200-frame
// document holding 300 clips of 10 shapes each, plus a 160x160 noise image.
// Target: parse plus build under 10 ms. The manifest's JSON text alone is
// timed too, as the largest share of the parse.

#include <benchmark/benchmark.h>

#include "BenchMovie.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/JsonDoc.h"
#include "runtime/movie/Manifest.h"
#include "runtime/movie/Movie.h"
#include "runtime/movie/MovieFile.h"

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

void BM_ParseManifestJson(benchmark::State& state) {
  auto container = rt::readContainer(movieBytes());
  if (!container.ok()) return state.SkipWithError(container.error().reason.c_str());
  const std::string_view text = container.value().manifest;
  for (auto _ : state) {
    auto doc = rt::JsonDoc::parse(text, rt::kMaxJsonDepth, rt::kMaxJsonValues);
    if (!doc.ok()) return state.SkipWithError(doc.error().reason.c_str());
    benchmark::DoNotOptimize(doc);
  }
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ParseManifestJson)->Unit(benchmark::kMillisecond);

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
