// The record file access of the running app: the runtime's atomic record
// files in the app-private directory.
#include <filesystem>
#include <system_error>

#include "runtime/storage/RecordFile.h"
#include "shell/MainSaveRecord.h"

namespace qh {

namespace {

class AppPrivateIo final : public SaveFileIo {
public:
  ReadResult read(std::string_view fileName) override {
    rt::RecordFile::Read r = rt::RecordFile::read(fileName);
    ReadResult out;
    switch (r.status) {
      case rt::RecordFile::Status::Ok: out.status = ReadStatus::Ok; break;
      case rt::RecordFile::Status::Missing: out.status = ReadStatus::Missing; break;
      case rt::RecordFile::Status::Unreadable: out.status = ReadStatus::Unreadable; break;
      case rt::RecordFile::Status::Undecodable: out.status = ReadStatus::Undecodable; break;
    }
    out.value = std::move(r.value);
    return out;
  }
  bool write(std::string_view fileName, const rt::Value& value) override {
    return rt::RecordFile::write(fileName, value);
  }
  bool moveAside(std::string_view fileName, std::string_view newName) override {
    std::filesystem::path from = rt::RecordFile::pathOf(fileName);
    std::filesystem::path to = rt::RecordFile::pathOf(newName);
    if (from.empty() || to.empty()) return false;
    // Only a file's content is worth keeping: a FIFO or a device under the
    // record's name is left to be replaced by the next save.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(from, ec))) return false;
    std::filesystem::rename(from, to, ec);
    return !ec;
  }
};

}  // namespace

std::shared_ptr<SaveFileIo> SaveFileIo::appPrivate() { return std::make_shared<AppPrivateIo>(); }

}  // namespace qh
