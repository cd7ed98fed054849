// Fuzz target: a record file as the app finds it in its data folder, read
// by RecordFile::read through JsonCodec. A record that reads must encode
// and read back as the same value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/storage/AppDirs.h"
#include "runtime/storage/JsonCodec.h"
#include "runtime/storage/RecordFile.h"

namespace {

// A data folder of this process, on a memory file system when there is one.
const std::filesystem::path& dataDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    auto d = base / ("qh-record-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d, ec);
    rt::AppDirs::setDataDir(d);
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(dataDir(), e);
    });
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(dataDir() / "record.config", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  rt::RecordFile::Read r = rt::RecordFile::read("record.config");
  if (r.status != rt::RecordFile::Status::Ok) {
    if (r.reason.empty() || !r.value.isUndefined()) std::abort();
    return 0;
  }
  auto text = rt::JsonCodec::encode(r.value);
  if (!text.ok()) std::abort();
  auto back = rt::JsonCodec::decode(text.value());
  if (!back.ok() || back.value() != r.value) std::abort();
  return 0;
}
