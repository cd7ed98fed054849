/*
 * Keeps one process-wide table of records by name, so open() reads the file on the first call and
 * later calls share that object. The table owns a reference, so unflushed data outlives its
 * callers until closeAll().
 */
#include "runtime/storage/LocalStore.h"

#include <map>

#include "runtime/storage/RecordFile.h"

namespace rt {

namespace {
std::map<std::string, std::shared_ptr<LocalStore>, std::less<>>& liveStores() {
  static std::map<std::string, std::shared_ptr<LocalStore>, std::less<>> stores;
  return stores;
}
}  // namespace

LocalStore::LocalStore(std::string name) : name_(std::move(name)) {}

std::shared_ptr<LocalStore> LocalStore::open(std::string_view name) {
  auto& stores = liveStores();
  if (auto it = stores.find(name); it != stores.end()) return it->second;
  auto store = std::make_shared<LocalStore>(std::string(name));
  RecordFile::Read r = RecordFile::read(store->fileName());
  // A file holding some other kind of value is ignored, because data() dereferences the map.
  if (r.status == RecordFile::Status::Ok && r.value.isMap()) store->data_ = r.value;
  stores.emplace(std::string(name), store);
  return store;
}

void LocalStore::closeAll() { liveStores().clear(); }

bool LocalStore::flush() { return RecordFile::write(fileName(), data_); }

bool LocalStore::erase() {
  data().clear();
  return RecordFile::remove(fileName());
}

}  // namespace rt
