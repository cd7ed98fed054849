/*
 * Checks how level one's save record keeps its keys in memory, writes them as JSON to a file, and
 * how Data restores a game from them. The tests either fill a record through its setters and save
 * it, or plant raw JSON on disk, then reopen the record and read it back. Reopening has to drop
 * the live store first, because opening otherwise hands back the record already in memory. The
 * later tests go one step further: they give the reopened record to a Data object and call
 * sharedfun, which copies the flags, label and arrays out of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "level_one/Data.h"
#include "level_one/LevelOneSaveRecord.h"
#include "runtime/storage/JsonCodec.h"
#include "runtime/storage/StorageFixture.h"

namespace qh::levelone {
namespace {

using Family = Data::Family;
using Slot = LevelOneSlotRecord;

class LevelOneRecordTest : public StorageTest {
protected:
  // Opens the record as a new run would: the disk copy, not the live one.
  std::shared_ptr<LevelOneSaveRecord> reopen() {
    // Without this, open() would return the live record, and a test could pass on values that
    // never reached the file.
    rt::LocalStore::closeAll();
    return LevelOneSaveRecord::open();
  }
  bool onDisk() { return std::filesystem::exists(dir_ / "Zova1.store"); }
  void putRecord(const std::string& json) { putFile("Zova1.store", json); }
};

// The setters change memory only, so no file exists before saveData. That call also adds the
// "saved" marker, which is why inProgress() is false until then even though other keys are set.
TEST_F(LevelOneRecordTest, KeysReachTheDiskOnlyAtAFlushAndComeBackWithTheirKinds) {
  auto r = LevelOneSaveRecord::open();
  r->setAllSlotsFree();
  r->setSlot(1, Slot::occupiedBy(1, 3, 1));
  r->setSlot(2, Slot::occupiedBy(2, 14, 2));
  r->setTimeCount(125);
  r->setGameScore(90);
  r->setCurrentlabel("zoom7");
  r->setFlag("obj_taken3");
  EXPECT_FALSE(onDisk());
  EXPECT_FALSE(r->inProgress());

  ASSERT_TRUE(r->saveData());
  auto back = reopen();
  EXPECT_EQ(back->value("saved"), rt::Value("Saved"));
  EXPECT_TRUE(back->inProgress());
  EXPECT_EQ(back->value("currentlabel"), rt::Value("zoom7"));
  EXPECT_EQ(back->value("obj_taken3"), rt::Value(true));
  EXPECT_TRUE(back->value("timeCount").isInt());
  EXPECT_EQ(back->timeCount(), 125);
  EXPECT_EQ(back->gameScore(), 90);
  rt::Value inv2 = back->value("inv2");
  ASSERT_TRUE(inv2.isList());
  // Number kinds must survive the JSON round trip: a slot's entries come back as the Boolean and
  // whole numbers that were written, since slot reading refuses an item such as 7.5.
  EXPECT_EQ(*inv2.list(), (rt::Value::List{true, 2, 14, 2}));
  for (const rt::Value& e : *inv2.list()) EXPECT_FALSE(e.isDouble());
  EXPECT_EQ(back->slot(1), Slot::occupiedBy(1, 3, 1));
  EXPECT_EQ(back->slot(2), Slot::occupiedBy(2, 14, 2));
  // setAllSlotsFree stores a list for free slots too, so slots 3 to 30 come back as present but
  // unoccupied rather than as missing keys.
  for (int i = 3; i <= 30; ++i) {
    EXPECT_FALSE(back->slot(i).occupied) << i;
    EXPECT_TRUE(back->value("inv" + std::to_string(i)).isList()) << i;
  }
}

TEST_F(LevelOneRecordTest, SlotEntriesReadForgivingly) {
  struct Case {
    const char* json;
    Slot expected;
  };
  // All cases are read as slot 4. An occupied entry needs at least four elements: true first, a
  // whole item number from 1 to 14 third, and a number fourth, where 0 is raised to 1. The second
  // element is ignored, so a stored 9 still gives slot 4, and elements past the fourth are
  // dropped. Other input reads as a free slot.
  const Case cases[] = {
      {"[true, 4, 6, 1]", Slot::occupiedBy(4, 6, 1)},
      {"[true, 4, 6, 3]", Slot::occupiedBy(4, 6, 3)},
      {"[true, 9, 6, 1]", Slot::occupiedBy(4, 6, 1)},  // the key names the slot
      {"[true, 4, 6, 0]", Slot::occupiedBy(4, 6, 1)},
      {"[true, 4, 6, 1, \"extra\"]", Slot::occupiedBy(4, 6, 1)},
      {"[]", Slot{}},
      {"[true, 4, 6]", Slot{}},
      {"[false, 4, 6, 1]", Slot{}},
      {"[true, 4, 14, 1]", Slot::occupiedBy(4, 14, 1)},  // the level's last item
      {"[true, 4, 0, 1]", Slot{}},
      {"[true, 4, 15, 1]", Slot{}},  // no object of the level gives it
      {"[true, 4, 7.5, 1]", Slot{}},
      {"[true, 4, \"6\", 1]", Slot{}},
      {"[true, 4, 6, null]", Slot{}},
      {"\"inv\"", Slot{}},
      {"{\"0\": true}", Slot{}},
  };
  for (const Case& c : cases) {
    auto v = rt::JsonCodec::decode(c.json);
    ASSERT_TRUE(v.ok()) << c.json;
    EXPECT_EQ(Slot::fromValue(v.value(), 4), c.expected) << c.json;
  }
  auto r = LevelOneSaveRecord::open();
  // Slots run from 1 to 30. Reading outside that range gives a free slot, and writing there is
  // ignored, leaving no stray key in the record.
  EXPECT_FALSE(r->slot(0).occupied);
  EXPECT_FALSE(r->slot(31).occupied);
  r->setSlot(31, Slot::occupiedBy(31, 2, 1));
  EXPECT_FALSE(r->has("inv31"));
}

TEST_F(LevelOneRecordTest, PlaySecondsAreWholeNumbersFromZero) {
  struct Case {
    const char* json;
    int seconds;
  };
  // Whole values pass, including 65.0, and values above the int range are capped, so 3000000000
  // becomes 2147483647. Negative, fractional and non-numeric values read as 0 rather than being
  // rounded or converted.
  const Case cases[] = {
      {"65", 65},     {"65.0", 65},  {"0", 0},       {"2147483647", 2147483647}, {"3000000000", 2147483647},
      {"-1", 0},      {"65.5", 0},   {"\"65\"", 0}, {"true", 0},                {"null", 0},
  };
  for (const Case& c : cases) {
    // The same text goes under both keys, because the time and the score follow one reading rule.
    putRecord(std::string(R"({"saved": "Saved", "timeCount": )") + c.json + R"(, "gameScore": )" + c.json + "}");
    auto r = reopen();
    EXPECT_EQ(r->timeCount(), c.seconds) << c.json;
    EXPECT_EQ(r->gameScore(), c.seconds) << c.json;
  }
  putRecord(R"({"saved": "Saved"})");
  EXPECT_EQ(reopen()->timeCount(), 0);
  EXPECT_EQ(reopen()->gameScore(), 0);
}

TEST_F(LevelOneRecordTest, MissingOrDamagedStoreOpensEmptyAndIsRewrittenWhole) {
  auto fresh = LevelOneSaveRecord::open();
  EXPECT_FALSE(fresh->inProgress());
  EXPECT_EQ(fresh->store().data().size(), 0u);

  // Three kinds of damage: JSON cut off midway, valid JSON that is not an object, and bytes that
  // are not JSON. Nothing is salvaged, so the complete "saved" pair before the cut in the first
  // does not count as a game in progress.
  for (const char* bytes : {"{\"saved\": \"Saved\", \"inv1\": [tr", "[1, 2, 3]", "\xff\xfe garbage"}) {
    putRecord(bytes);
    auto r = reopen();
    EXPECT_FALSE(r->inProgress()) << bytes;
    EXPECT_EQ(r->store().data().size(), 0u) << bytes;
    r->setFlag("open2");
    ASSERT_TRUE(r->saveData());
    auto back = reopen();
    EXPECT_TRUE(back->inProgress());
    EXPECT_EQ(back->value("open2"), rt::Value(true));
  }
}

TEST_F(LevelOneRecordTest, EitherMarkerTextMeansAGameInProgress) {
  auto r = LevelOneSaveRecord::open();
  r->setSaved(LevelOneSaveRecord::SavedBy::PickUp);
  EXPECT_EQ(r->value("saved"), rt::Value("saved"));
  ASSERT_TRUE(r->flush());
  EXPECT_TRUE(reopen()->inProgress());

  // The marker's presence decides, not its value: even 0 counts as a game in progress.
  putRecord(R"({"saved": 0})");
  EXPECT_TRUE(reopen()->inProgress());
}

TEST_F(LevelOneRecordTest, ClearEmptiesMemoryAndDiskAndStaysUsable) {
  auto r = LevelOneSaveRecord::open();
  r->setFlag("obj_taken1");
  ASSERT_TRUE(r->saveData());
  ASSERT_TRUE(onDisk());

  r->clear();
  EXPECT_FALSE(onDisk());
  EXPECT_EQ(r->store().data().size(), 0u);
  EXPECT_FALSE(LevelOneSaveRecord::open()->inProgress());  // the live record is the same one

  // The same object must accept new keys after clear(), and the next flush must not bring back
  // obj_taken1.
  r->setFlag("obj_taken2");
  ASSERT_TRUE(r->flush());
  auto back = reopen();
  EXPECT_FALSE(back->has("obj_taken1"));
  EXPECT_EQ(back->value("obj_taken2"), rt::Value(true));
}

TEST_F(LevelOneRecordTest, RestoreOfAMarkerOnlyRecordGivesAFreshGame) {
  putRecord(R"({"saved": "saved"})");
  Data d;
  // The record has to be set before sharedfun, which reads from it.
  d.setRecord(reopen());
  d.sharedfun();
  EXPECT_EQ(d.currentlabel(), "main1");
  EXPECT_EQ(d.charVar, 0);
  EXPECT_EQ(d.charName, "");
  for (Family f : {Family::puzzlesolved, Family::obj_taken, Family::obj_hit, Family::Clue_saw, Family::open})
    for (int n = 1; n <= 65; ++n) EXPECT_FALSE(d.flag(f, n)) << fieldName(f, n);
  EXPECT_EQ(d.record()->timeCount(), 0);
  for (int i = 1; i <= 30; ++i) EXPECT_FALSE(d.record()->slot(i).occupied);
}

TEST_F(LevelOneRecordTest, RestoreReadsBackWhatPlayWroteAndSkipsTheUnreadKeys) {
  {
    Data play;
    play.setRecord(LevelOneSaveRecord::open());
    play.setFlag(Family::puzzlesolved, 17);
    play.setFlag(Family::obj_taken, 14);
    play.setFlag(Family::obj_hit, 13);
    play.setFlag(Family::Clue_saw, 28);
    play.setFlag(Family::open, 5);
    play.setCurrentlabel("zoom40");
    play.record()->setTimeCount(301);
    ASSERT_TRUE(play.record()->saveData());
  }
  // Keys the level never writes but restore reads, and keys it never reads.
  auto r = reopen();
  // These go straight into the store's memory, bypassing the setters, and are not flushed; restore
  // sees them because it is given this same record.
  for (const char* key : {"swapvar3", "zoomhint50", "mainhint4", "puzzlesolved26", "mainhint5", "zoomhint6_0",
                          "zoomhint21_1"})
    r->store().data().set(key, true);
  r->store().data().set("charVar", 4);
  r->store().data().set("charName", "ava");
  r->store().data().set("obj_hit2", "true");  // not a Boolean: does not count

  Data d;
  d.setRecord(r);
  d.sharedfun();
  EXPECT_EQ(d.currentlabel(), "zoom40");
  EXPECT_EQ(d.charVar, 4);
  EXPECT_EQ(d.charName, "ava");
  // Flags set by family and number are read here by key name. The number is not always last:
  // Clue_saw with 28 is "Clue28_saw".
  EXPECT_TRUE(d.flag("puzzlesolved17"));
  EXPECT_TRUE(d.flag("obj_taken14"));
  EXPECT_TRUE(d.flag("obj_hit13"));
  EXPECT_TRUE(d.flag("Clue28_saw"));
  EXPECT_TRUE(d.flag("open5"));
  EXPECT_TRUE(d.flag("swapvar3"));
  EXPECT_TRUE(d.flag("zoomhint50"));
  EXPECT_TRUE(d.flag("mainhint4"));
  // The first four are true in the record yet stay false because restore does not read them.
  // obj_hit2 holds a string, and obj_taken13 was never set, so its neighbour 14 must not switch it
  // on.
  for (const char* unread : {"puzzlesolved26", "mainhint5", "zoomhint6_0", "zoomhint21_1", "obj_hit2", "obj_taken13"})
    EXPECT_FALSE(d.flag(unread)) << unread;
  EXPECT_EQ(r->timeCount(), 301);
}

TEST_F(LevelOneRecordTest, RestoreFallsBackToTheFirstRoomForALabelThatIsNoRoomOrView) {
  // A name that is neither room nor view, a value of the wrong kind, and a view number past the
  // last view.
  for (const char* json : {R"({"saved":"Saved","currentlabel":"end"})", R"({"saved":"Saved","currentlabel":12})",
                           R"({"saved":"Saved","currentlabel":"zoom99"})"}) {
    putRecord(json);
    Data d;
    d.setRecord(reopen());
    d.sharedfun();
    EXPECT_EQ(d.currentlabel(), "main1") << json;
  }
}

TEST_F(LevelOneRecordTest, RestoreRefillsMissingTemplatesIntoTheRecord) {
  // Covers the three states of a numbered array: storearr3 is a list, storearr4 is present but no
  // list, and the rest are missing. Only the last two get refilled.
  putRecord(R"({"saved":"Saved","storearr3":[ "", 2, 2 ],"storearr4":17,"storearr":[ "" ]})");
  Data d;
  d.setRecord(reopen());
  d.sharedfun();

  EXPECT_EQ(d.storearr(3).list()->size(), 3u);  // a stored array is taken as it is
  EXPECT_EQ(d.storearr(0).list()->size(), 1u);
  // 1 and 20 are missing and 4 held 17. Each gets 51 entries, although the stored "storearr" has
  // just one, and the record receives the same value as Data.
  for (int n : {1, 4, 20}) {
    const rt::Value& t = d.storearr(n);
    ASSERT_TRUE(t.isList()) << n;
    EXPECT_EQ(t.list()->size(), 51u) << n;
    EXPECT_EQ(d.record()->value("storearr" + std::to_string(n)), t) << n;
  }
  // The refill reaches the disk with the next flush, and the template
  // itself is not refilled when the record lacks it.
  ASSERT_TRUE(d.record()->flush());
  auto back = reopen();
  for (int n = 1; n <= 20; ++n) EXPECT_TRUE(back->value("storearr" + std::to_string(n)).isList()) << n;

  // With "storearr" absent, restore leaves it undefined and adds no key for it, unlike the
  // numbered arrays.
  putRecord(R"({"saved":"Saved"})");
  Data bare;
  bare.setRecord(reopen());
  bare.sharedfun();
  EXPECT_TRUE(bare.storearr(0).isUndefined());
  EXPECT_FALSE(bare.record()->has("storearr"));
}

}  // namespace
}  // namespace qh::levelone
