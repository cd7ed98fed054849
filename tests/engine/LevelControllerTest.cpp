// The level controller core on tiny in-memory art: state and reset, composed
// names, the save record and its file, label binding and the attach
// sequence.
#include <gtest/gtest.h>

#include "engine/FrameLabelVocabulary.h"
#include "engine/LevelFields.h"
#include "engine/EngineFixtures.h"
#include "runtime/display/TimelineFixture.h"
#include "runtime/storage/JsonCodec.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::Value;
using test::FakeHost;
using test::TraceController;

// --- state and reset -----------------------------------------------------------

TEST(LevelControllerState, NewControllerHoldsDefaults) {
  // Defaults are checked member by member first, then the whole field table is walked, so a field
  // added to the table is covered without changing this test.
  TraceController c;
  EXPECT_EQ(c.currentlabel, "main1");
  EXPECT_EQ(c.timeCount, 0);
  EXPECT_EQ(c.languge, "english");
  EXPECT_EQ(c.volumse, 1);
  EXPECT_EQ(c.inventaryitemcount, 0);
  EXPECT_EQ(c.f, "Zova11.config");
  EXPECT_EQ(TraceController(16).f, "Zova16.config");
  // A Flag entry has to read back as a boolean and the others as the integer 0, because the kind
  // decides the type that a value has in the record.
  for (const FieldEntry& e : fieldTable().entries) EXPECT_EQ(c.field(e.name), e.kind == FieldEntry::Kind::Flag ? Value(false) : Value(0)) << e.name;
}

TEST(LevelControllerState, ResetsRestoresEveryFamilyButTheSlotFlags) {
  TraceController c;
  // Each field starts at 1, so a family that resets() forgot would still read 1 below. The last
  // check, that the record is empty, covers these setField calls as well as the two resets.
  for (const FieldEntry& e : fieldTable().entries) ASSERT_TRUE(c.setField(e.name, Value(1))) << e.name;
  c.timeCount = 300;
  c.currentlabel = "zoom4";
  c.volumse = 0.25;
  c.bgsoundon = c.effctsound = true;
  c.languge = "french";
  c.gamezoomlabelname = "zoom3";
  c.resets();
  c.resets();  // twice is the same as once
  for (const FieldEntry& e : fieldTable().entries) {
    // With a start position of 0, rfind can match only at the beginning of the name, so this is a
    // prefix test: "placed7" passes and a name with "placed" further in does not.
    bool slotFlag = e.name.rfind("placed", 0) == 0;
    EXPECT_EQ(c.intField(e.name), slotFlag ? 1 : 0) << e.name;
  }
  EXPECT_EQ(c.timeCount, 0);
  EXPECT_EQ(c.currentlabel, "main1");
  EXPECT_EQ(c.volumse, 1);
  EXPECT_FALSE(c.bgsoundon || c.effctsound);
  // The language and the zoom label name are outside the reset and keep the values set above,
  // unlike the sound settings and the current label.
  EXPECT_EQ(c.languge, "french");
  EXPECT_EQ(c.gamezoomlabelname, "zoom3");
  EXPECT_TRUE(c.sharedobj.data.empty());  // a reset writes no key
}

// --- composed names --------------------------------------------------------------

TEST(LevelControllerNames, ComposedNamesReachExactlyTheMembers) {
  struct Case {
    const char* name;
    bool member;
  };
  // Most pairs stand on either side of a limit, such as placed34 and placed35. The puzzle numbers
  // have gaps, so 71 and 131 exist while 72 and 100 do not. A leading zero, a capital or a
  // trailing space must not match. "timeCount" is a controller member but no table field, so
  // access by name refuses it.
  const Case cases[] = {
      {"placed1", true},     {"placed34", true},    {"placed35", false},  {"placed0", false},
      {"main5Hint", true},   {"main6Hint", false},  {"zoom63Hint", true}, {"zoom64Hint", false},
      {"iner16Hint", true},  {"iner17Hint", false}, {"puzz63Skip", true}, {"puzz64Skip", false},
      {"puzzle1", true},     {"puzzle71", true},    {"puzzle72", false},  {"puzzle131", true},
      {"puzzle201", true},   {"puzzle211", true},   {"puzzle100", false}, {"puzzle0", false},
      {"puzzle01", false},   {"Puzzle1", false},    {"puzzle1 ", false},  {"puzzlein11", true},
      {"puzzlein12", false}, {"i48_hit", true},     {"i49_hit", false},   {"i15_hit4", true},
      {"i15_hit1", false},   {"i30_hit1", true},    {"door10", true},     {"door11", false},
      {"fbseen", true},      {"timeCount", false},  {"", false},
  };
  for (const Case& k : cases) {
    // A new controller for each case keeps a value stored for one name from upsetting the
    // empty-record check of a later one.
    TraceController c;
    EXPECT_EQ(LevelController::hasField(k.name), k.member) << k.name;
    // storeField reports whether the name is a field. The value 2 also shows that flagField counts
    // a number other than 1 as true.
    EXPECT_EQ(c.storeField(k.name, Value(2)), k.member) << k.name;
    if (k.member) {
      EXPECT_TRUE(c.flagField(k.name)) << k.name;
      continue;
    }
    // Unknown names read as 0 and false and create nothing, in the record neither.
    EXPECT_TRUE(c.field(k.name).isUndefined()) << k.name;
    EXPECT_EQ(c.intField(k.name), 0) << k.name;
    EXPECT_FALSE(c.flagField(k.name)) << k.name;
    EXPECT_TRUE(c.sharedobj.data.empty()) << k.name;
  }
  // 256 mirrored record keys (with labelname and timeCount, 258) and the 34 slot flags.
  std::size_t mirrored = 0;
  // The bool adds 1 for each mirrored entry. The total of 290 entries then leaves 34 that are not
  // mirrored, the number of placed flags.
  for (const FieldEntry& e : fieldTable().entries) mirrored += e.mirrored;
  EXPECT_EQ(mirrored, 256u);
  EXPECT_EQ(fieldTable().entries.size(), 256u + 34u);
}

TEST(LevelControllerNames, ANameAndItsMemberAreOneField) {
  TraceController c;
  // Writes go in by name and are read through the members; further down puzzlein[4] is written
  // directly and read by name. Both directions must agree, so the table has to reach the member
  // itself and not a copy of it.
  c.storeField("puzzle131", Value(3));
  c.storeField("i15_hit4", Value(1));
  c.storeField("zoom63Hint", Value(true));
  c.storeField("placed7", Value(true));
  EXPECT_EQ(c.puzzle[131], 3);
  EXPECT_EQ(c.i_hitN[15][4], 1);
  EXPECT_TRUE(c.zoomHint[63]);
  EXPECT_TRUE(c.placed[7]);
  c.puzzlein[4] = 2;
  EXPECT_EQ(c.intField("puzzlein4"), 2);
  // Integers stay integers and flags stay flags in the record; the slot
  // flags are not record keys.
  EXPECT_EQ(c.sharedobj.data.get("puzzle131"), Value(3));
  EXPECT_EQ(c.sharedobj.data.get("zoom63Hint"), Value(true));
  EXPECT_FALSE(c.sharedobj.data.contains("placed7"));
  // A fraction stored into an integer member is truncated.
  c.storeField("door2", Value(2.75));
  // The record gets the truncated 2, not 2.75, so a restored game sees the same number that the
  // member held.
  EXPECT_EQ(c.sharedobj.data.get("door2"), Value(2));
}

// --- the save record --------------------------------------------------------------

class LevelSave : public ::testing::Test {
protected:
  // A controller attached to a bare art timeline inside a stand-in shell.
  std::shared_ptr<TraceController> attach(int level = 11) {
    // The art and the host are built on the first call only. Later calls put a new controller on
    // the same art, which is how the tests reopen a level after a save.
    if (!art_) {
      // The resume test depends on this label set: zoom12 and zoom61 are views that can be
      // resumed, zoom30 is absent, and start, game and cong are present but must not be resumed.
      movie_.lib->clip("Art", 7,
                       {{"add", 1}, {"start", 2}, {"game", 3}, {"main1", 4}, {"zoom12", 5}, {"zoom61", 6}, {"cong", 7}});
      art_ = movie_.build("Art");
      host_ = std::make_shared<FakeHost>();
      movie_.h.stage().put(host_);
    }
    // The level number chooses the save file, so attach(12) works on a different file from
    // attach(11).
    auto c = std::make_shared<TraceController>(level);
    host_->put(c);
    c->init(art_, *host_);
    return c;
  }
  test::TempDataDir dir;
  fx::Movie movie_;
  std::shared_ptr<rt::Clip> art_;
  std::shared_ptr<FakeHost> host_;
};

TEST_F(LevelSave, RoundTripKeepsEveryKeyWithItsType) {
  auto first = attach();
  EXPECT_FALSE(first->hasSavedMarker());
  auto& data = first->sharedobj.data;
  // These keys are set in the record directly. timeCount, for one, is not in the field table, so
  // storeField would refuse it. The storeField calls below change the member and the record
  // together.
  data.set("saved", Value("saved"));
  data.set("labelname", Value("zoom12"));
  data.set("timeCount", Value(125));
  data.set("inven3", InventorySlotRecord::occupiedBy(7));
  first->storeField("puzzle5", Value(2));
  first->storeField("i4_hit", Value(1));
  first->storeField("puzz61Skip", Value(true));
  first->storeField("door3", Value(1));
  first->saveData();

  // The file is decoded apart from any controller, so the type checks apply to what is on disk. An
  // integer that came back as a fraction, or a flag as a number, would fail here.
  Value file = dir.decoded("Zova11.config");
  ASSERT_TRUE(file.isMap());
  EXPECT_TRUE(file.map()->get("puzzle5").isInt());
  EXPECT_TRUE(file.map()->get("timeCount").isInt());
  EXPECT_TRUE(file.map()->get("puzz61Skip").isBool());
  EXPECT_EQ(file.map()->get("inven3"), InventorySlotRecord::occupiedBy(7));
  EXPECT_TRUE(file.map()->get("inven3").list()->at(2).isInt());

  auto second = attach();
  // startHandler copies the record into the members; the checks on puzzle, i_hit and door below
  // depend on this call.
  second->startHandler();
  EXPECT_TRUE(second->hasSavedMarker());
  EXPECT_EQ(second->currentlabel, "zoom12");
  EXPECT_EQ(second->timeCount, 125);
  EXPECT_EQ(second->puzzle[5], 2);
  EXPECT_EQ(second->i_hit[4], 1);
  EXPECT_TRUE(second->puzz61Skip);
  EXPECT_EQ(second->door[3], 1);
  EXPECT_EQ(second->puzzle[6], 0);  // absent keys restore as 0
  EXPECT_EQ(second->sharedobj.data.get("inven3"), InventorySlotRecord::occupiedBy(7));

  // Each level keeps its own file.
  auto other = attach(12);
  EXPECT_FALSE(other->hasSavedMarker());
  // Cleaning level 12 must leave level 11's record alone, which the next line confirms by
  // attaching to level 11 again.
  other->clean();
  EXPECT_TRUE(attach(11)->hasSavedMarker());
}

TEST_F(LevelSave, StartWithoutMarkerStartsANewGameAndCleanWritesTheEmptyRecord) {
  // The file holds progress but no "saved" key. The values 2 and 40 must therefore not survive
  // startHandler, even though they are well-formed.
  dir.writeRaw("Zova11.config", R"({"labelname":"zoom3","puzzle5":2,"timeCount":40})");
  auto c = attach();
  c->startHandler();  // the copy-back, then no marker: a new game
  EXPECT_EQ(c->puzzle[5], 0);
  EXPECT_EQ(c->timeCount, 0);
  EXPECT_EQ(c->currentlabel, "main1");
  // clear() empties the record and also writes the empty map to disk; no saveData call is needed
  // before the file is decoded.
  c->sharedobj.clear();
  EXPECT_TRUE(c->sharedobj.data.empty());
  EXPECT_EQ(dir.decoded("Zova11.config"), Value::newMap());
}

TEST_F(LevelSave, UnreadableFileGivesAnEmptyRecordAndIsMovedAside) {
  // Besides broken text, the list has valid JSON whose top level is not a map: null, a list, a
  // number and a string. Those count as damaged too.
  const char* contents[] = {"", "{", "null", "[1,2]", "42", "\"saved\"", "\x01\xff garbage"};
  for (const char* bytes : contents) {
    // The file is written anew in each round because the round before moved it away. The damaged
    // copy must hold the latest bytes, so an earlier copy is replaced.
    dir.writeRaw("Zova11.config", bytes);
    auto c = attach();
    EXPECT_TRUE(c->sharedobj.data.empty()) << bytes;
    c->startHandler();
    EXPECT_FALSE(c->hasSavedMarker()) << bytes;
    EXPECT_FALSE(dir.exists("Zova11.config")) << bytes;
    EXPECT_EQ(dir.readRaw("Zova11.config.damaged"), bytes);
  }
  // A missing file is a separate case from a damaged one: the record is empty, and attaching must
  // not create a file. The loop has already moved the file away, so remove finds nothing and just
  // returns false.
  std::filesystem::remove(dir.file("Zova11.config"));
  auto c = attach();
  EXPECT_TRUE(c->sharedobj.data.empty());
  EXPECT_FALSE(dir.exists("Zova11.config"));
}

TEST_F(LevelSave, ResumeLabelFallsBackToTheFirstRoom) {
  struct Case {
    const char* labelname;  // as stored in the file; nullptr: no such key
    const char* resumes;
  };
  const Case cases[] = {
      {R"("main1")", "main1"},  {R"("zoom12")", "zoom12"}, {R"("zoom61")", "zoom61"},
      {R"("zoom30")", "main1"},  // a view the art lacks
      {R"("cong")", "main1"},    {R"("iner1")", "main1"},   {R"("game")", "main1"},
      {R"("start")", "main1"},   {R"("zoomX")", "main1"},   {R"("Main1")", "main1"},
      {R"("zoom49")", "main1"},  {"7", "main1"},            {nullptr, "main1"},
  };
  for (const Case& k : cases) {
    // The label goes in as raw JSON, which is why the cases carry their own quotes and 7 stays a
    // number. For zoom12 the result is {"saved":"saved","labelname":"zoom12"}.
    const std::string record =
        k.labelname ? std::string(R"({"saved":"saved","labelname":)") + k.labelname + "}" : R"({"saved":"saved"})";
    dir.writeRaw("Zova11.config", record);
    auto c = attach();
    // This start value is not an expected result in the table, so a sharedfun that left the label
    // untouched would fail every case, including those that fall back to main1.
    c->currentlabel = "zoom9";
    c->sharedfun();
    EXPECT_EQ(c->currentlabel, k.resumes) << record;
    EXPECT_EQ(dir.readRaw("Zova11.config"), record);  // the read changes nothing on disk
  }
}

TEST(InventorySlotRecordTest, OnlyTheFormTheSystemWritesRestoresAnOccupiedSlot) {
  auto list = [](std::vector<Value> items) {
    Value v = Value::newList();
    *v.list() = std::move(items);
    return v;
  };
  const Value t(true), f(false);
  struct Case {
    const char* what;
    Value stored;
    int item;  // 0: a free slot
  };
  // The stored order is occupied, shown, item number, then "i" and the same number. Both flags
  // must be real booleans, and the number and the id must agree, so 5 with "i8" gives a free slot.
  // Extra elements at the end are ignored.
  const Case cases[] = {
      {"item 7", list({t, t, Value(7), Value("i7")}), 7},
      {"a fifth element", list({t, t, Value(7), Value("i7"), Value(9)}), 7},
      {"the last item", list({t, t, Value(30), Value("i30")}), 30},
      {"three elements", list({t, t, Value(7)}), 0},
      {"beyond the items", list({t, t, Value(999), Value("i999")}), 0},
      {"item 0", list({t, t, Value(0), Value("i0")}), 0},
      {"an id of another item", list({t, t, Value(5), Value("i8")}), 0},
      {"not occupied", list({f, t, Value(7), Value("i7")}), 0},
      {"not shown", list({t, f, Value(7), Value("i7")}), 0},
      {"a fraction", list({t, t, Value(7.5), Value("i7")}), 0},
      {"a number for true", list({Value(1), t, Value(7), Value("i7")}), 0},
      {"the empty list", Value::newList(), 0},
      {"a text", Value("i7"), 0},
      {"nothing", Value(), 0},
  };
  for (const Case& k : cases) {
    auto slot = InventorySlotRecord::read(k.stored);
    // Item 0 in the table means that read must return no slot, so the checks below run only for
    // accepted forms.
    ASSERT_EQ(slot.has_value(), k.item != 0) << k.what;
    if (!slot) continue;
    EXPECT_TRUE(slot->occupied && slot->shown) << k.what;
    EXPECT_EQ(slot->frame, k.item) << k.what;
    EXPECT_EQ(slot->strName, "i" + std::to_string(k.item)) << k.what;
  }
  EXPECT_EQ(InventorySlotRecord::key(34), "inven34");
}

// --- label binding and attaching -------------------------------------------------

class LevelBinding : public ::testing::Test {
protected:
  std::shared_ptr<TraceController> attach(std::vector<rt::LabelDesc> labels, int frames = 45) {
    movie.lib->clip("Art", frames, std::move(labels));
    art = movie.build("Art");
    host = std::make_shared<FakeHost>();
    movie.h.stage().put(host);
    auto c = std::make_shared<TraceController>();
    host->put(c);
    c->init(art, *host);
    return c;
  }
  // Tests count frames from 1 and FrameIdx counts from 0, so bound(2) asks about index 1.
  bool bound(int frameNo) const { return art->hasFrameScript(rt::FrameIdx{frameNo - 1}); }
  test::TempDataDir dir;
  fx::Movie movie;
  std::shared_ptr<rt::Clip> art;
  std::shared_ptr<FakeHost> host;
};

TEST_F(LevelBinding, StartScreenComesTwoTicksAfterAttaching) {
  auto c = attach({{"add", 1}, {"start", 2}, {"main1", 5}});
  EXPECT_EQ(art->frame().n, 1);
  EXPECT_FALSE(art->isRunning());
  // init alone binds nothing on frame 2; the binding waits for the first tick.
  EXPECT_FALSE(bound(2));
  movie.h.tick();  // frame 1's script binds the labels
  EXPECT_TRUE(bound(2));
  EXPECT_EQ(art->frame().n, 1);
  EXPECT_TRUE(c->trace.empty());
  movie.h.tick();  // "add" now holds frame 1 and moves on to "start"
  EXPECT_EQ(art->labelHere(), "start");
  EXPECT_EQ(c->trace, (std::vector<std::string>{"add", "start"}));
  movie.h.ticks(3);
  EXPECT_EQ(art->labelHere(), "start");
  EXPECT_EQ(c->trace.size(), 2u);
}

TEST_F(LevelBinding, ArtWithoutAddOnFrameOneStaysThere) {
  // "add" is bound on frame 3, but only its handler moves the art on, and the playhead never gets
  // there from frame 1. The trace therefore stays empty.
  auto c = attach({{"start", 2}, {"add", 3}});
  movie.h.ticks(4);
  EXPECT_EQ(art->frame().n, 1);
  EXPECT_TRUE(c->trace.empty());
  EXPECT_TRUE(bound(3));
}

TEST_F(LevelBinding, OnlyListedLabelsAreBoundOnEveryFrameTheyStandOn) {
  // The unlisted names are near misses: a number out of range, a capital, a leading zero, a
  // trailing space. zoom5 stands on two frames, and main2 and zoom3 share frame 30.
  auto c = attach({{"add", 1},    {"start", 2},  {"main1", 5},  {"main9", 6},  {"zoom63", 7}, {"Main2", 8},
                   {"zoom07", 9}, {"zoom5", 10}, {"zoom5", 20}, {"main2", 30}, {"zoom3", 30}, {"zoom7", 40},
                   {"iner17", 41}, {"main1 ", 42}, {"zoom49", 43}, {"iner16", 44}});
  movie.h.ticks(2);
  for (int frameNo : {1, 2, 5, 10, 20, 30, 40, 44}) EXPECT_TRUE(bound(frameNo)) << frameNo;
  for (int frameNo : {3, 4, 6, 7, 8, 9, 11, 41, 42, 43, 45}) EXPECT_FALSE(bound(frameNo)) << frameNo;

  // Entering a bound frame runs its handler before the go-to returns.
  struct Visit {
    rt::FrameRef to;
    const char* resumeLabel;
  };
  const Visit visits[] = {
      {std::string("zoom5"), "zoom5"},  // the label's first frame
      {rt::FrameNo{20}, "zoom5"},       // its second frame, by number
      {rt::FrameNo{40}, "zoom7"},
      {rt::FrameNo{41}, "main1"},       // unbound: nothing runs
      {rt::FrameNo{30}, "zoom3"},       // two listed labels: the later one holds the frame
      {rt::FrameNo{44}, "main1"},       // a close-up records no resume label
  };
  for (const Visit& v : visits) {
    // Going back to main1 before each visit makes a handler that did not run visible: frame 41
    // must leave this value as it is.
    c->currentlabel = "main1";
    art->jump(v.to, rt::After::Stop);
    EXPECT_EQ(c->currentlabel, v.resumeLabel) << art->frame().n;
  }
  // The frame 44 visit came last but recorded nothing, so the record still names the room from
  // frame 30. The assignments to currentlabel above do not reach the record.
  EXPECT_EQ(c->sharedobj.data.get("labelname"), Value("zoom3"));
  EXPECT_EQ(c->sharedobj.data.get("saved"), Value("saved"));

  // A room entered three times runs its handler three times.
  c->trace.clear();
  for (int k = 0; k < 3; ++k) {
    // Frame 45 has no handler and adds nothing to the trace; leaving for it makes each jump to
    // main1 a new entry.
    art->jump(rt::FrameNo{45}, rt::After::Stop);
    art->jump(std::string("main1"), rt::After::Stop);
  }
  EXPECT_EQ(c->trace, (std::vector<std::string>{"main1", "main1", "main1"}));
}

TEST_F(LevelBinding, NothingRunsOnceTheLevelLifeIsClosedOrTheControllerIsGone) {
  auto c = attach({{"add", 1}, {"start", 2}, {"main1", 5}});
  movie.h.ticks(2);
  // The jump still moves the art, but with the life closed the main1 handler must neither trace
  // nor record a label.
  host->life.close();
  art->jump(std::string("main1"), rt::After::Stop);
  EXPECT_EQ(c->trace, (std::vector<std::string>{"add", "start"}));
  EXPECT_FALSE(c->sharedobj.data.contains("labelname"));

  // A controller dropped while its art lives on leaves scripts that do nothing.
  auto art2Host = std::make_shared<FakeHost>();
  movie.h.stage().put(art2Host);
  auto art2 = movie.build("Art", "second");
  {
    auto gone = std::make_shared<TraceController>();
    art2Host->put(gone);
    gone->init(art2, *art2Host);
    // One tick is enough to bind the labels, and the controller is taken away before "add" would
    // move on to "start". Staying on frame 1 for two more ticks shows that the bound scripts did
    // nothing.
    movie.h.ticks(1);
    art2Host->take(*gone);
  }
  movie.h.ticks(2);
  EXPECT_EQ(art2->frame().n, 1);
}

TEST(FrameLabelVocabularyTest, HoldsTheSeventyNineLabelsInBindingOrder) {
  // The order matters because the later label wins a shared frame. The zoom numbers are not
  // continuous: zoom1 is at 12, so zoom48 is at 12 + 47 = 59, and zoom61 follows at 60.
  const auto& v = frameLabelVocabulary();
  EXPECT_EQ(v.front(), "add");
  EXPECT_EQ(v[3], "game");
  EXPECT_EQ(v[4], "main1");
  EXPECT_EQ(v[12], "zoom1");
  EXPECT_EQ(v[60], "zoom61");
  EXPECT_EQ(v[62], "iner1");
  EXPECT_EQ(v.back(), "cong");
  EXPECT_EQ(frameLabelIndex("zoom48"), 59u);
  // An unknown label gives an empty result and not 0, since 0 is the valid index of "add".
  EXPECT_FALSE(frameLabelIndex("zoom49"));
}

}  // namespace
}  // namespace qh
