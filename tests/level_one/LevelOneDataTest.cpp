/*
 * Pins down how Data, the in-memory state of level one, behaves alone and with a
 * LevelOneSaveRecord attached. Flags are reached either by family and number or by composed name,
 * and both routes must land on the same member. Tests that attach a record over a LocalStore read
 * the store's data straight after a setter, since writes must show there without a separate save
 * call. The table of families drives the default and reset checks, so a family that changes size
 * has to change there too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level_one/Data.h"
#include "level_one/LevelOneSaveRecord.h"
#include "runtime/display/Clip.h"
#include "runtime/storage/StorageFixture.h"

namespace qh::levelone {
namespace {

using Family = Data::Family;

// Numbers in a family run from 1 to size inclusive, so size is also the last valid number.
struct FamilyCase {
  Family family;
  int size;
  const char* firstName;
  const char* lastName;
};

const FamilyCase kFamilies[] = {
    {Family::puzzlesolved, 30, "puzzlesolved1", "puzzlesolved30"},
    {Family::obj_taken, 65, "obj_taken1", "obj_taken65"},
    {Family::obj_hit, 65, "obj_hit1", "obj_hit65"},
    {Family::Clue_saw, 30, "Clue1_saw", "Clue30_saw"},
    {Family::open, 40, "open1", "open40"},
    {Family::swapvar, 10, "swapvar1", "swapvar10"},
    {Family::zoomhint, 50, "zoomhint1", "zoomhint50"},
    {Family::mainhint, 5, "mainhint1", "mainhint5"},
};

// These carry a second number after an underscore, so the loops over family and number do not
// reach them and they are set and read by name.
const char* const kSplitHints[] = {"zoomhint6_0", "zoomhint6_1", "zoomhint21_0", "zoomhint21_1"};

// Moves each flag and scalar off its default, so a reset that misses one shows up. The array
// members are left alone; the reset test alters two of them itself.
void setEverything(Data& d) {
  for (const FamilyCase& f : kFamilies)
    for (int n = 1; n <= f.size; ++n) d.setFlag(f.family, n);
  for (const char* name : kSplitHints) d.setFlag(name);
  d.setCurrentlabel("zoom12");
  d.charVar = 7;
  d.charName = "hero";
  d.loadVar = 3;
}

TEST(LevelOneData, StartsAtDefaults) {
  Data d;
  EXPECT_EQ(d.currentlabel(), "main1");
  EXPECT_EQ(d.loadVar, 0);
  EXPECT_EQ(d.charVar, 0);
  EXPECT_EQ(d.charName, "");
  for (const FamilyCase& f : kFamilies)
    for (int n = 1; n <= f.size; ++n) EXPECT_FALSE(d.flag(f.family, n)) << fieldName(f.family, n);
  for (const char* name : kSplitHints) EXPECT_FALSE(d.flag(name));
  for (const rt::Value* a : {&d.zm5mcabtnmovarr, &d.zm8mcabtnmovarr, &d.in2mcabtnmovarr}) {
    ASSERT_TRUE(a->isList());
    EXPECT_EQ(*a->list(), rt::Value::List{rt::Value("")});
  }
  // The bound is inclusive: templates run from 0 to kStorearr, each with 65 entries, so index 64
  // is the last.
  for (int n = 0; n <= Data::kStorearr; ++n) {
    const rt::Value& t = d.storearr(n);
    ASSERT_TRUE(t.isList()) << n;
    ASSERT_EQ(t.list()->size(), 65u);
    EXPECT_EQ((*t.list())[0], rt::Value(""));
    EXPECT_EQ((*t.list())[64], rt::Value(1));
  }
}

TEST(LevelOneData, ResetsRestoresDefaultsButKeepsStageLoadVarAndLaterSwapFlags) {
  Data d;
  auto timeline = std::make_shared<rt::Clip>();
  d.setStageIns(timeline);
  setEverything(d);
  // A template that play changed in place must come back as a fresh array.
  d.storearr(3).list()->clear();
  // The list now holds two entries, so a size of 1 after resets() can only come from a rebuilt
  // array.
  d.zm5mcabtnmovarr.list()->push_back(5);

  d.resets();

  EXPECT_EQ(d.currentlabel(), "main1");
  EXPECT_EQ(d.charVar, 0);
  EXPECT_EQ(d.charName, "");
  EXPECT_EQ(d.loadVar, 3);
  EXPECT_EQ(d.stageIns(), timeline);
  for (const FamilyCase& f : kFamilies)
    for (int n = 1; n <= f.size; ++n) {
      // Only swapvar1 is cleared; swapvar2 to swapvar10 stay set through resets().
      bool kept = f.family == Family::swapvar && n >= 2;
      EXPECT_EQ(d.flag(f.family, n), kept) << fieldName(f.family, n);
    }
  for (const char* name : kSplitHints) EXPECT_FALSE(d.flag(name));
  EXPECT_EQ(d.storearr(3).list()->size(), 65u);
  EXPECT_EQ(d.zm5mcabtnmovarr.list()->size(), 1u);
}

// The flag goes back to false in memory while its stored key stays true, so resets() must not
// write its defaults through to the record.
TEST(LevelOneData, ResetsLeavesTheRecordAlone) {
  Data d;
  auto store = std::make_shared<rt::LocalStore>("unsaved");
  d.setRecord(std::make_shared<LevelOneSaveRecord>(store));
  d.setFlag(Family::obj_taken, 2);
  d.resets();
  EXPECT_EQ(store->data().get("obj_taken2"), rt::Value(true));
  EXPECT_FALSE(d.flag(Family::obj_taken, 2));
}

TEST(LevelOneData, SettingAFlagWritesItsKeyAtOnce) {
  Data d;
  auto store = std::make_shared<rt::LocalStore>("unsaved");
  d.setRecord(std::make_shared<LevelOneSaveRecord>(store));
  struct Case {
    Family family;
    int n;
    const char* key;
  };
  const Case cases[] = {
      {Family::puzzlesolved, 14, "puzzlesolved14"}, {Family::obj_taken, 9, "obj_taken9"},
      {Family::obj_hit, 65, "obj_hit65"},           {Family::Clue_saw, 19, "Clue19_saw"},
      {Family::open, 4, "open4"},
  };
  for (const Case& c : cases) {
    d.setFlag(c.family, c.n);
    EXPECT_TRUE(d.flag(c.family, c.n)) << c.key;
    EXPECT_EQ(store->data().get(c.key), rt::Value(true)) << c.key;
  }
  d.setFlag("Clue28_saw");
  EXPECT_EQ(store->data().get("Clue28_saw"), rt::Value(true));
  d.setCurrentlabel("zoom39");
  EXPECT_EQ(store->data().get("currentlabel"), rt::Value("zoom39"));
  // Five table cases plus Clue28_saw and currentlabel make seven keys; an exact count also catches
  // stray writes.
  EXPECT_EQ(store->data().size(), std::size(cases) + 2);

  // Hint and swap flags are not part of what the level writes.
  d.setFlag("zoomhint3");
  d.setFlag("zoomhint6_0");
  d.setFlag(Family::swapvar, 1);
  EXPECT_TRUE(d.flag("zoomhint3"));
  EXPECT_TRUE(d.flag("zoomhint6_0"));
  EXPECT_EQ(store->data().size(), std::size(cases) + 2);
}

TEST(LevelOneData, ComposedNamesReachTheirMemberAndUnknownNamesDoNothing) {
  Data d;
  auto store = std::make_shared<rt::LocalStore>("unsaved");
  d.setRecord(std::make_shared<LevelOneSaveRecord>(store));
  struct Case {
    std::string name;
    Family family;
    int n;
  };
  const std::vector<Case> known = {
      {"obj_taken" + std::to_string(7), Family::obj_taken, 7}, {"obj_hit1", Family::obj_hit, 1},
      {"puzzlesolved30", Family::puzzlesolved, 30},           {"Clue30_saw", Family::Clue_saw, 30},
      {"open40", Family::open, 40},                            {"mainhint5", Family::mainhint, 5},
      {"zoomhint50", Family::zoomhint, 50},                    {"swapvar10", Family::swapvar, 10},
  };
  for (const Case& c : known) {
    // Checking for false first shows that no earlier name in the table set this member by mistake.
    EXPECT_FALSE(d.flag(c.name)) << c.name;
    d.setFlag(c.name);
    EXPECT_TRUE(d.flag(c.name)) << c.name;
    EXPECT_TRUE(d.flag(c.family, c.n)) << c.name;
  }

  // Counted after the valid names have written theirs, so any growth below comes from a refused
  // name or number.
  const std::size_t keys = store->data().size();
  // Near misses: numbers just outside the range (0 and 66 for a family of 65), a leading zero, a
  // missing suffix or number, wrong case, and members that are not flags.
  for (const char* name : {"obj_taken0", "obj_taken66", "obj_taken07", "Clue7", "clue7_saw", "Clue31_saw", "puzzlesolved",
                           "open41", "zoomhint51", "zoomhint6_2", "mainhint6", "storearr1", "currentlabel", ""}) {
    d.setFlag(name);
    EXPECT_FALSE(d.flag(name)) << name;
  }
  EXPECT_EQ(store->data().size(), keys);
  for (int n : {0, -1, 66}) {
    d.setFlag(Family::obj_taken, n);
    EXPECT_FALSE(d.flag(Family::obj_taken, n)) << n;
  }
  EXPECT_EQ(store->data().size(), keys);
}

TEST(LevelOneData, InputLockPairDoesNotNest) {
  Data d;
  d.enablefalse();  // no timeline yet: nothing to lock
  d.enabletrue();

  auto timeline = std::make_shared<rt::Clip>();
  d.setStageIns(timeline);
  d.enablefalse();
  EXPECT_TRUE(timeline->inputLocked());
  d.enablefalse();
  // One enabletrue() undoes two enablefalse() calls, so the lock is a plain switch and not a
  // counter.
  d.enabletrue();
  EXPECT_FALSE(timeline->inputLocked());

  // Data does not keep a dropped timeline alive.
  timeline.reset();
  EXPECT_EQ(d.stageIns(), nullptr);
  d.enablefalse();
}

// Accepted numbers are 1 to 10 after "main" and 1 to 55 after "zoom". The whole label must match,
// so "main01" and "zoom5x" fail although they contain a valid number.
TEST(LevelOneData, OnlyRoomsAndViewsAreResumeLabels) {
  for (const char* label : {"main1", "main10", "zoom1", "zoom39", "zoom55"}) EXPECT_TRUE(isResumeLabel(label)) << label;
  for (const char* label : {"main0", "main11", "zoom56", "zoom", "iner3", "end", "start", "main01", "zoom5x", "", "main-1"})
    EXPECT_FALSE(isResumeLabel(label)) << label;
}

}  // namespace
}  // namespace qh::levelone
