// The main save record: its key table, loading and repairing the file, and
// the 64-bit gift timestamp.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <set>

#include "shell/MainSaveRecord.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::Value;
constexpr std::string_view kFile = MainSaveRecord::kFileName;
// The cast is needed because a string_view has no + with a literal. Both names are relative to the
// temporary data directory that each test makes.
const std::string kDamaged = std::string(kFile) + ".damaged";

TEST(MainSaveRecord, FileNameCarriesAnEnDash) {
  // The three escaped bytes are U+2013 in UTF-8, spelled out so that the comparison does not
  // depend on the encoding of this source. The hex escape ends at the "v", which is no hex digit.
  // A plain hyphen here would name another file, and existing saves would not be found.
  EXPECT_EQ(kFile, "Brindlemoor-KZP\xE2\x80\x93ver1.0.config");
}

TEST(MainSaveRecord, KnowsExactly410DistinctKeys) {
  const auto& keys = mainSaveKeys();
  // 410 is 10 single keys plus 4 keys for each of 100 levels: unlock, completeddonebol,
  // completedstardata and entrybol.
  ASSERT_EQ(keys.size(), 410u);
  // The set drops duplicates, so 410 entries in the table and 410 in the set together prove that
  // no name occurs twice.
  std::set<std::string> names;
  for (const auto& k : keys) names.insert(k.name);
  EXPECT_EQ(names.size(), 410u);
  for (const char* n : {"tcoin", "main_languge", "langvar", "tmpmain_languge", "main_bgsoundon", "main_effctsound",
                        "giftcollectbol", "lastdatetimestamp", "moregamespromo1", "moregamespromo2", "Level1unlock",
                        "Level100completeddonebol", "Level42completedstardata", "Level7entrybol"})
    EXPECT_NE(findMainSaveKey(n), nullptr) << n;
  // Levels run from 1 to 100, so the numbers just outside both ends must be unknown.
  EXPECT_EQ(findMainSaveKey("Level101unlock"), nullptr);
  EXPECT_EQ(findMainSaveKey("Level0unlock"), nullptr);
}

// The defaults as they reach the file on a first start.
void expectDefaultRecord(const Value& v) {
  // A failed ASSERT leaves this helper but not the calling test. It guards the dereference of the
  // map on the next line.
  ASSERT_TRUE(v.isMap());
  const auto& m = *v.map();
  EXPECT_EQ(m.get("tcoin"), Value(100));
  EXPECT_EQ(m.get("main_languge"), Value("english"));
  EXPECT_EQ(m.get("langvar"), Value("english"));
  EXPECT_EQ(m.get("tmpmain_languge"), Value(0));
  EXPECT_EQ(m.get("main_bgsoundon"), Value(true));
  EXPECT_EQ(m.get("main_effctsound"), Value(true));
  EXPECT_EQ(m.get("giftcollectbol"), Value(false));
  EXPECT_EQ(m.get("lastdatetimestamp"), Value(0));
  EXPECT_EQ(m.get("moregamespromo1"), Value(1));
  EXPECT_EQ(m.get("moregamespromo2"), Value(1));
  // Level 1 is the one level open at the start; the loop below checks that 2 to 100 are locked.
  EXPECT_EQ(m.get("Level1unlock"), Value(true));
  for (int n = 2; n <= 100; ++n) EXPECT_EQ(m.get("Level" + std::to_string(n) + "unlock"), Value(false)) << n;
  EXPECT_EQ(m.get("Level9completedstardata"), Value(0));
  EXPECT_EQ(m.get("Level9entrybol"), Value(false));
  EXPECT_EQ(m.get("Level9completeddonebol"), Value(false));
}

// One row: what the file holds before the load, and what outcome, fields and files must follow
// from it.
struct RepairCase {
  const char* what;
  std::optional<std::string> file;  // none: no file at all
  MainSaveRecord::LoadOutcome outcome;
  bool fileUntouched;        // the file is byte for byte as before
  bool movedAside;           // the old content is kept as "<name>.damaged"
  std::size_t keysOnDisk;    // keys of the file afterwards (when rewritten)
  int32_t tcoin;             // the balance afterwards
  const char* language;      // main_languge afterwards
};

TEST(MainSaveRecord, LoadingRepairsWhatItFinds) {
  using O = MainSaveRecord::LoadOutcome;
  // A top level that is neither a map nor null, or text that does not parse, counts as damaged. In
  // a map, tcoin decides: missing, null or not a number resets the known keys, while unknown keys
  // stay, hence 410 + 1 = 411 with "mine". A numeric tcoin loads without a rewrite and is fitted
  // to 32 bits: 5000000000 becomes 2147483647, and 12.75 becomes 12.
  const RepairCase cases[] = {
      {"first start", std::nullopt, O::FirstStart, false, false, 410, 100, "english"},
      {"empty file", std::string(""), O::Damaged, false, true, 410, 100, "english"},
      {"garbage", std::string("{\"tcoin\": 12,,"), O::Damaged, false, true, 410, 100, "english"},
      {"top-level list", std::string("[1, 2, 3]"), O::Damaged, false, true, 410, 100, "english"},
      {"top-level number", std::string("250"), O::Damaged, false, true, 410, 100, "english"},
      {"only tcoin", std::string("{\"tcoin\": 250}"), O::Loaded, true, false, 1, 250, "english"},
      {"no tcoin", std::string("{\"main_languge\": \"french\", \"mine\": [1, \"x\"]}"), O::Reset, false, false, 411,
       100, "english"},
      {"tcoin not a number", std::string("{\"tcoin\": \"abc\", \"main_languge\": \"french\"}"), O::Reset, false,
       false, 410, 100, "english"},
      {"tcoin null", std::string("{\"tcoin\": null}"), O::Reset, false, false, 410, 100, "english"},
      {"stored null", std::string("null"), O::StoredNull, true, false, 0, 100, "english"},
      {"known key null", std::string("{\"tcoin\": 7, \"main_languge\": null}"), O::Loaded, true, false, 2, 7,
       "english"},
      {"unknown keys kept", std::string("{\"tcoin\": 7, \"main_languge\": \"french\", \"extra\": {\"a\": 1}}"),
       O::Loaded, true, false, 3, 7, "french"},
      {"tcoin beyond 32 bits", std::string("{\"tcoin\": 5000000000}"), O::Loaded, true, false, 1, 2147483647,
       "english"},
      {"tcoin with fraction", std::string("{\"tcoin\": 12.75}"), O::Loaded, true, false, 1, 12, "english"},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each row, so that a damaged copy left by one row cannot satisfy the
    // next.
    test::TempDataDir dir;
    if (c.file) dir.writeRaw(kFile, *c.file);
    MainSaveFields fields;
    MainSaveRecord record;
    EXPECT_EQ(record.initmainshare(fields), c.outcome);
    EXPECT_EQ(fields.tcoin, c.tcoin);
    EXPECT_EQ(fields.main_languge, c.language);
    EXPECT_EQ(dir.exists(kDamaged), c.movedAside);
    if (c.movedAside) {
      EXPECT_EQ(dir.readRaw(kDamaged), *c.file);
    }
    if (c.fileUntouched) {
      EXPECT_EQ(dir.readRaw(kFile), *c.file);
      // An untouched file has nothing more to compare, and the stored null would fail the map
      // check below. For these rows keysOnDisk is therefore not tested.
      continue;
    }
    Value onDisk = dir.decoded(kFile);
    ASSERT_TRUE(onDisk.isMap());
    EXPECT_EQ(onDisk.map()->size(), c.keysOnDisk);
    // After a rewrite, the file and the record in memory must hold the same keys and values.
    EXPECT_EQ(onDisk, Value(std::make_shared<rt::ValueMap>(record.data())));
    if (c.keysOnDisk == 410) expectDefaultRecord(onDisk);
    // The row with the unknown key: its "french" has gone back to the default, but its list is
    // still there.
    if (c.outcome == O::Reset && c.keysOnDisk == 411) {
      EXPECT_EQ(onDisk.map()->get("main_languge"), Value("english"));
      EXPECT_TRUE(onDisk.map()->get("mine").isList());
    }
  }
}

TEST(MainSaveRecord, AFifoUnderTheRecordsNameNeitherBlocksTheStartNorIsMovedAside) {
  test::TempDataDir dir;
  // Opening a FIFO for reading normally waits for a writer, and this test has none. The alarm
  // turns such a wait into the end of the program instead of a hang.
  ASSERT_EQ(::mkfifo(dir.file(kFile).c_str(), 0600), 0);
  ::alarm(20);  // a start that blocks on the FIFO ends the test program
  MainSaveFields fields;
  MainSaveRecord record;
  EXPECT_EQ(record.initmainshare(fields), MainSaveRecord::LoadOutcome::Damaged);
  ::alarm(0);
  EXPECT_FALSE(dir.exists(kDamaged));
  EXPECT_EQ(fields.tcoin, 100);
  // The FIFO itself is replaced by a regular file with the defaults, although the outcome is the
  // same Damaged as for unreadable text.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(kFile)));
  expectDefaultRecord(dir.decoded(kFile));
}

TEST(MainSaveRecord, WrongKindsAreConvertedIntoFields) {
  test::TempDataDir dir;
  // The numeric tcoin is what makes this file load; without it the record would be reset and the
  // conversions below would not show.
  dir.writeRaw(kFile,
               "{\"tcoin\": 300, \"main_bgsoundon\": 0, \"main_effctsound\": \"yes\", \"Level5unlock\": 1,"
               " \"tmpmain_languge\": \"1\", \"moregamespromo2\": 2.9, \"main_languge\": 4,"
               " \"Level3completedstardata\": true, \"lastdatetimestamp\": 4102444800.0}");
  MainSaveFields f;
  MainSaveRecord record;
  ASSERT_EQ(record.initmainshare(f), MainSaveRecord::LoadOutcome::Loaded);
  EXPECT_FALSE(f.main_bgsoundon);
  EXPECT_TRUE(f.main_effctsound);
  // The level arrays are indexed by level number, so slot 5 belongs to Level5unlock.
  EXPECT_TRUE(f.LevelNunlock[5]);
  EXPECT_EQ(f.tmpmain_languge, 1);
  EXPECT_EQ(f.moregamespromo2, 2);
  EXPECT_EQ(f.main_languge, "4");
  EXPECT_EQ(f.LevelNcompletedstardata[3], 1);
  // The timestamp field is 64 bits wide and keeps a value that tcoin would have clamped.
  EXPECT_EQ(f.lastdatetimestamp, 4102444800LL);
}

TEST(MainSaveRecord, UnknownKeysSurviveLaterSaves) {
  test::TempDataDir dir;
  dir.writeRaw(kFile, "{\"tcoin\": 250, \"mine\": \"keep me\"}");
  MainSaveFields f;
  MainSaveRecord record;
  record.initmainshare(f);
  f.tcoin = 260;
  // saveMainData takes no fields, so the new balance has to be put into the record's data before
  // the save.
  record.data().set("tcoin", Value(f.tcoin));
  ASSERT_TRUE(record.saveMainData());
  Value onDisk = dir.decoded(kFile);
  ASSERT_TRUE(onDisk.isMap());
  EXPECT_EQ(onDisk.map()->size(), 2u);  // only the keys set since loading join the file
  EXPECT_EQ(onDisk.map()->get("tcoin"), Value(260));
  EXPECT_EQ(onDisk.map()->get("mine"), Value("keep me"));
}

TEST(MainSaveRecord, TimestampsBeyond2038RoundTrip) {
  struct Case {
    int64_t seconds;
    Value::Kind stored;
  };
  // 2147483647 is the largest 32-bit integer and stays an Int; one more needs a Double. A double
  // holds whole numbers up to 2^53 exactly, so no second is lost.
  const Case cases[] = {{0, Value::Kind::Int},
                        {1700000000, Value::Kind::Int},
                        {2147483647, Value::Kind::Int},
                        {2147483648LL, Value::Kind::Double},
                        {4102444800LL, Value::Kind::Double}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    test::TempDataDir dir;
    MainSaveFields f;
    MainSaveRecord record;
    // The directory is empty, so this first start writes the defaults, including the tcoin that
    // lets the second record report Loaded.
    record.initmainshare(f);
    f.lastdatetimestamp = c.seconds;
    // Carries the timestamp from the fields into the record's data, where its stored kind can be
    // checked before the save.
    record.reststoreviewdata(f);
    EXPECT_EQ(record.data().get("lastdatetimestamp").kind(), c.stored);
    ASSERT_TRUE(record.saveMainData());
    MainSaveFields back;
    // A second record with fresh fields, so that the value compared comes from the file and not
    // from memory.
    MainSaveRecord again;
    ASSERT_EQ(again.initmainshare(back), MainSaveRecord::LoadOutcome::Loaded);
    EXPECT_EQ(back.lastdatetimestamp, c.seconds);
  }
}

}  // namespace
}  // namespace qh
