/*
 * Checks the store's life cycle across memory and disk. Within a run, opening a name again gives
 * the same live record; flush is what writes it out, and closeAll stands for the end of a run, so
 * that the next open reads the file.
 */
#include "runtime/storage/LocalStore.h"

#include "StorageFixture.h"
#include "runtime/storage/RecordFile.h"

using rt::LocalStore;
using rt::Value;

TEST_F(StorageTest, StoreIsOneLiveRecordPerRunAndReachesDiskOnlyOnFlush) {
  auto a = LocalStore::open("Zova1");
  EXPECT_TRUE(a->data().empty());
  a->data().set("placed3", true);
  a->data().set("timer", 12.5);

  auto b = LocalStore::open("Zova1");
  EXPECT_EQ(a, b);  // unflushed changes survive a re-open in the same run
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Zova1.store"));  // no automatic write

  ASSERT_TRUE(a->flush());
  // Set after the flush, so it must be missing from the record that is read back below.
  a->data().set("unflushed", 1);

  LocalStore::closeAll();  // a new run reads the disk
  auto c = LocalStore::open("Zova1");
  EXPECT_NE(c, a);
  Value expected = Value::newMap();
  expected.map()->set("placed3", true);
  expected.map()->set("timer", 12.5);
  EXPECT_EQ(c->value(), expected);
}

TEST_F(StorageTest, EraseEmptiesMemoryAndDiskAndTheHandleStaysUsable) {
  auto s = LocalStore::open("Zova1");
  s->data().set("k", 1);
  ASSERT_TRUE(s->flush());
  EXPECT_TRUE(s->erase());
  EXPECT_TRUE(s->data().empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Zova1.store"));
  EXPECT_TRUE(s->erase());  // erasing an absent copy is fine

  s->data().set("again", 2);
  ASSERT_TRUE(s->flush());
  LocalStore::closeAll();
  EXPECT_EQ(LocalStore::open("Zova1")->data().get("again"), Value(2));
}

TEST_F(StorageTest, ADamagedOrNonMapDiskCopyOpensEmptyAndIsReplacedByTheNextFlush) {
  for (const char* content : {"{\"k\":", "[1,2]", "null", ""}) {
    // Without this, the second round would get the live record of the first instead of reading the
    // new file content.
    LocalStore::closeAll();
    putFile("Zova1.store", content);
    auto s = LocalStore::open("Zova1");
    EXPECT_TRUE(s->data().empty()) << content;
    s->data().set("fresh", 1);
    ASSERT_TRUE(s->flush());
    // The exact text shows that nothing of the damaged copy was merged into the new one.
    EXPECT_EQ(fileText("Zova1.store"), "{\"fresh\":1}");
  }
}
