/*
 * Points the app's data directory at a randomly named temporary folder for the object's lifetime
 * and gives raw and decoded access to the files in it. The setting is made through a static call,
 * so objects with overlapping lifetimes would displace each other's folder.
 */
#pragma once
// A fresh app-private directory for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "runtime/storage/AppDirs.h"
#include "runtime/storage/JsonCodec.h"
#include "runtime/storage/RecordFile.h"

namespace qh::test {

class TempDataDir {
public:
  TempDataDir() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("qh-shell-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    rt::AppDirs::setDataDir(dir_);
  }
  ~TempDataDir() {
    // The setting is cleared first, so it does not name a folder that is gone.
    rt::AppDirs::setDataDir({});
    // With an error code, remove_all reports a failed removal without throwing from the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& path() const { return dir_; }
  std::filesystem::path file(std::string_view name) const { return dir_ / std::string(name); }
  void writeRaw(std::string_view name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string readRaw(std::string_view name) const {
    // A file that cannot be opened yields an empty string, the same as an empty file.
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool exists(std::string_view name) const { return std::filesystem::exists(file(name)); }
  // The decoded file; undefined when it does not decode.
  rt::Value decoded(std::string_view name) const {
    auto r = rt::JsonCodec::decode(readRaw(name));
    return r.ok() ? r.value() : rt::Value();
  }

private:
  std::filesystem::path dir_;
};

}  // namespace qh::test
