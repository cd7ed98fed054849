/*
 * Checks the lock on the data folder: a second acquire fails while the first holder is alive, and
 * a successful acquire also clears away interrupted saves. Both tests run on the fixture's path,
 * which does not exist until an acquire or a write creates it.
 */
#include "runtime/storage/DataDirLock.h"

#include "StorageFixture.h"
#include "runtime/storage/RecordFile.h"

#include <set>

using rt::DataDirLock;

TEST_F(StorageTest, OneLockPerDataFolderUntilItsHolderLetsGo) {
  auto first = DataDirLock::acquire();
  ASSERT_TRUE(first.ok()) << first.error().reason;
  EXPECT_TRUE(std::filesystem::is_directory(dir_));

  auto second = DataDirLock::acquire();
  ASSERT_FALSE(second.ok());
  EXPECT_NE(second.error().reason.find(dir_.string()), std::string::npos) << second.error().reason;
  EXPECT_NE(second.error().reason.find("in use"), std::string::npos) << second.error().reason;

  { DataDirLock released = std::move(first).value(); }
  // The lock was moved into an object that died with the block above, so the folder can be taken
  // again.
  EXPECT_TRUE(DataDirLock::acquire().ok());
}

TEST_F(StorageTest, TakingTheFolderRemovesOnlyStraySaveTemporaries) {
  ASSERT_TRUE(rt::RecordFile::write("Zova11.config", rt::Value(1)));
  putFile(".Zova11.config.a1B2c3.tmp", "{\"cut");  // a save cut off before its rename
  putFile(".Zova11.config.tmp", "{");              // the older fixed name
  putFile(".hidden", "kept");
  putFile("notes.tmp", "kept");
  auto lock = DataDirLock::acquire();
  ASSERT_TRUE(lock.ok());
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) names.insert(e.path().filename().string());
  // The .lock entry comes from the acquire itself. .hidden lacks the .tmp ending and notes.tmp the
  // leading dot, so both stay.
  EXPECT_EQ(names, (std::set<std::string>{".hidden", ".lock", "Zova11.config", "notes.tmp"}));
}
