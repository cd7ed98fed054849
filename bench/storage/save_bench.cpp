// Atomic save of a 410-key save record: encode, write a temporary file,
// fsync it, rename it over the old file and fsync the directory; once for a
// synthetic record and once for the game's own main record, the way the
// shell saves it (every field into the record, then the whole record out).
// Target: under 2 ms per save, fsync included.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/storage/AppDirs.h"
#include "runtime/storage/JsonCodec.h"
#include "runtime/storage/RecordFile.h"
#include "shell/MainSaveRecord.h"

namespace {

// A record shaped like the game's main save: mostly flags and counters,
// some doubles, texts and short lists.
rt::Value makeRecord() {
  rt::Value rec = rt::Value::newMap();
  auto m = rec.map();
  for (int i = 0; i < 410; ++i) {
    std::string key = "key" + std::to_string(i);
    switch (i % 5) {
      case 0: m->set(key, i % 2 == 0); break;
      case 1: m->set(key, i * 37); break;
      case 2: m->set(key, i * 0.25); break;
      case 3: m->set(key, "text value " + std::to_string(i)); break;
      case 4: {
        rt::Value l = rt::Value::newList();
        for (int k = 0; k < 4; ++k) l.list()->push_back(k * i);
        m->set(key, l);
        break;
      }
    }
  }
  return rec;
}

class SaveDir {
public:
  SaveDir() {
    char tmpl[] = "/tmp/qh-bench-storage-XXXXXX";
    if (::mkdtemp(tmpl)) dir_ = tmpl;
    rt::AppDirs::setDataDir(dir_);
  }
  ~SaveDir() {
    rt::AppDirs::setDataDir({});
    std::filesystem::remove_all(dir_);
  }

private:
  std::filesystem::path dir_;
};

void BM_AtomicSave410Keys(benchmark::State& state) {
  SaveDir dir;
  rt::Value rec = makeRecord();
  for (auto _ : state) {
    if (!rt::RecordFile::write("Brindlemoor-KZP\u2013ver1.0.config", rec)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_AtomicSave410Keys)->Unit(benchmark::kMillisecond);

void BM_SaveMainRecord(benchmark::State& state) {
  SaveDir dir;
  qh::MainSaveFields fields;
  qh::MainSaveRecord record;
  record.initmainshare(fields);
  for (auto _ : state) {
    ++fields.tcoin;
    record.reststoreviewdata(fields);
    if (!record.saveMainData()) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SaveMainRecord)->Unit(benchmark::kMillisecond);

void BM_Encode410Keys(benchmark::State& state) {
  rt::Value rec = makeRecord();
  for (auto _ : state) benchmark::DoNotOptimize(rt::JsonCodec::encode(rec));
}
BENCHMARK(BM_Encode410Keys)->Unit(benchmark::kMicrosecond);

void BM_Load410Keys(benchmark::State& state) {
  SaveDir dir;
  rt::RecordFile::write("main.config", makeRecord());
  for (auto _ : state) benchmark::DoNotOptimize(rt::RecordFile::read("main.config"));
}
BENCHMARK(BM_Load410Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
