// Fetch, verify and build of a 1 MB movie over loopback HTTPS, the way a
// level download runs: a fresh TLS connection, SHA-256 over the bytes, parse
// and build on the game thread; once for a movie that is one big picture and
// once for the manifest-heavy benchmark movie (BenchMovie.h), which a
// level's art resembles. Target: under 50 ms per load.
// The verify and parse steps are also timed alone to show where time goes.

#include <benchmark/benchmark.h>

#include "BenchMovie.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/movie/Movie.h"
#include "runtime/net/MovieLoader.h"
#include "runtime/net/NetSettings.h"
#include "runtime/net/Sha256.h"
#include "support/MovieFixture.h"
#include "support/TestHttpsServer.h"
#include "support/TestPki.h"

namespace {

const std::vector<uint8_t>& movieBytes() {
  static const auto bytes = qhtest::makeMovieBytes(1 << 20);
  return bytes;
}

void fetchVerifyBuild(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  qhtest::TestPki pki;
  qhtest::TestHttpsServer server(pki);
  server.serve("/level.qhm", bytes);
  const std::string digest = rt::sha256Hex(bytes);
  auto& rt = rt::Runtime::resetVirtual();
  rt::netSettings().caFile = pki.caFile();

  for (auto _ : state) {
    rt::MovieLoader loader;
    bool done = false, arrived = false;
    loader.onArrived([&](std::shared_ptr<rt::Clip>) { done = arrived = true; });
    loader.onFailed([&](const rt::LoadFailure&) { done = true; });
    loader.startRemote(server.url("/level.qhm"), digest);
    while (!done) rt.waitForJobs(10000);
    if (!arrived) {
      state.SkipWithError("load failed");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_FetchVerifyBuild(benchmark::State& state) { fetchVerifyBuild(state, movieBytes()); }
BENCHMARK(BM_FetchVerifyBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FetchVerifyBuildManifestHeavy(benchmark::State& state) { fetchVerifyBuild(state, qhbench::manifestHeavyMovie()); }
BENCHMARK(BM_FetchVerifyBuildManifestHeavy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Verify(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rt::sha256Hex(movieBytes()));
}
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond);

void BM_ParseBuild(benchmark::State& state) {
  for (auto _ : state) {
    auto movie = rt::Movie::fromBytes(movieBytes());
    if (!movie.ok()) {
      state.SkipWithError(movie.error().reason.c_str());
      break;
    }
    benchmark::DoNotOptimize(movie.value()->buildRoot());
  }
}
BENCHMARK(BM_ParseBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
