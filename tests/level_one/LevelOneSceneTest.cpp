// Level 1's built movie under a recording host: waiting for the host, what
// a player can tap on every scene frame, the frame scripts of rooms and
// views, the hint button rules, the flashers and the hint box, captions,
// sound and the clock.
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "level_one/LevelOneClips.h"
#include "level_one/LevelOneFixture.h"
#include "level_one/LevelOnePuzzles.h"
#include "level_one/LevelOneScenes.h"
#include "runtime/display/Input.h"
#include "runtime/movie/ClassRegistry.h"

namespace qh::levelone::test {
namespace {

using Family = Data::Family;

// Every shown node below `n`, depth first.
void eachShown(rt::Node& n, const std::function<void(rt::Node&)>& fn) {
  if (!n.shown()) return;
  fn(n);
  if (auto* g = n.asGroup())
    for (const auto& c : g->children())
      if (c) eachShown(*c, fn);
}

template <class T>
T* firstOfKind(rt::Node& n) {
  T* found = nullptr;
  eachShown(n, [&](rt::Node& x) {
    if (!found) found = dynamic_cast<T*>(&x);
  });
  return found;
}

std::set<std::string> recordedClues(LevelOneSaveRecord& r) {
  std::set<std::string> keys;
  for (const auto& [key, v] : r.store().data())
    if (key.rfind("Clue", 0) == 0) keys.insert(key);
  return keys;
}

TEST_F(LevelOneMovieTest, WithoutAHostTheLevelWaitsOnItsFirstFrame) {
  ASSERT_TRUE(build());
  h.ticks(5);
  EXPECT_EQ(game()->frame().n, 1);
  EXPECT_FALSE(game()->isRunning());
  EXPECT_TRUE(host->calls.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Zova1.store"));
}

// On every frame: a tappable name with "zoom" or "main" in it is a label to
// go to, every name with "object" in it names one of the level's items, and
// every way to move (hot spots, exits, back and close buttons), every item
// to pick up, every lid and every title, bar and panel button is what a tap
// at its centre reaches. The scenes are visited twice: as a new game shows
// them, and with every target played, panel filled, lid and gate open, so
// that the rewards on the props' last frames show.
TEST_F(LevelOneMovieTest, EveryWayToMoveAndEveryButtonIsWhatATapAtItsCentreReaches) {
  putFile("Zova1.store", R"({"saved": "Saved"})");  // the title shows Continue as well
  ASSERT_TRUE(hostLevel());
  std::set<std::string> labels;
  for (const auto& l : game()->labels()) labels.insert(l.name);
  const std::regex navigation("(zoom|main)[0-9]+|backbtn|closeBtn1");
  const std::regex item("object([1-9]|1[0-4])");
  const std::set<std::string> buttons = {"play_btn", "continue_btn", "Home_btn", "earnbtn", "mcMoreGames", "Adsmc",
                                         "settingbtn", "pausebut", "WalkThroughMc", "reateusbtnMc", "upbtn",
                                         "downbtn", "playagnbtn", "Homebtn", "hint_btn"};
  std::set<std::string> checked;
  auto visit = [&](int first, int last) {
    for (int f = first; f <= last; ++f) {
      game()->jump(rt::FrameNo{f}, rt::After::Stop);
      eachShown(*game(), [&](rt::Node& n) {
        auto* i = dynamic_cast<rt::Interactive*>(&n);
        if (!i || !i->takesPointer() || &n == game()) return;
        const std::string& name = n.name();
        if (name.find("zoom") != std::string::npos || name.find("main") != std::string::npos)
          EXPECT_TRUE(labels.count(name)) << "frame " << f << ": " << name << " is no label";
        const bool object = name.find("object") != std::string::npos;
        if (object) EXPECT_TRUE(std::regex_match(name, item)) << "frame " << f << ": " << name << " is no item";
        // A view's hint button is tapped on its child `mc`, and so is a lid.
        const std::string parent = n.parent() ? n.parent()->name() : "";
        const bool viewHint = name == "mc" && parent == "hint_btn";
        const bool lid = name == "mc" && (parent == "lid2" || parent == "lid4");
        const bool flasher = name == "hint_btn" && dynamic_cast<HotspotFlasher*>(&n);
        if (!std::regex_match(name, navigation) && !viewHint && !lid && !object &&
            (!buttons.count(name) || (name == "hint_btn" && !flasher)))
          return;
        rt::Rect b = rt::boundsIn(n, nullptr);
        EXPECT_EQ(rt::hitTarget(h.stage(), {b.x + b.w / 2, b.y + b.h / 2}), i) << "frame " << f << ": " << name;
        checked.insert(viewHint || lid ? parent + ".mc" : name);
      });
    }
  };
  visit(scenes::kTitleFrame, scenes::kFrames);
  game()->jump(rt::FrameNo{scenes::kSetupFrame}, rt::After::Stop);
  // Every lock and puzzle open too, but the last lock, which would end the level.
  for (const char* flag : {"obj_hit1", "obj_hit3", "obj_hit4", "obj_hit5", "puzzlesolved4", "puzzlesolved9", "Clue28_saw",
                           "puzzlesolved2", "puzzlesolved3", "open5", "puzzlesolved11", "puzzlesolved14",
                           "puzzlesolved16", "puzzlesolved8"})
    doc->data().setFlag(flag);
  visit(scenes::roomFrame(1), scenes::kEndFrame - 1);
  for (const char* name : {"zoom1", "zoom17", "zoom35", "zoom39", "main1", "main4", "main5", "main9", "backbtn",
                           "closeBtn1", "play_btn", "continue_btn", "Adsmc", "pausebut", "upbtn", "playagnbtn",
                           "hint_btn", "hint_btn.mc", "lid2.mc", "lid4.mc", "object1", "object2", "object3", "object4",
                           "object5", "object6", "object7", "object8", "object9", "object10", "object11", "object12",
                           "object13", "object14"})
    EXPECT_TRUE(checked.count(name)) << name << " was never checked";
}

// The slide puzzle's tiles stand so that each place's side neighbours on
// the board are exactly those of the puzzle's neighbour table, in the view
// and in the room's copy.
TEST_F(LevelOneMovieTest, TheSlideTilesStandAsTheNeighbourTableSays) {
  ASSERT_TRUE(hostLevel());
  for (const auto& [label, puzzle] : {std::pair{"zoom8", puzzles::kSlide.instance},
                                      std::pair{"main2", puzzles::kSlide.copyInstance}}) {
    SCOPED_TRACE(label);
    game()->jump(std::string(label), rt::After::Stop);
    auto box = std::dynamic_pointer_cast<rt::Group>(clip(std::string(puzzle))->childNamed("m1zm75"));
    ASSERT_TRUE(box);
    std::map<int, rt::Point> at;
    for (int k = 1; k <= puzzles::kTiles; ++k) at[k] = box->childNamed("q" + std::to_string(k))->localToGlobal({0, 0});
    const double pitch = std::abs(at[1].x - at[9].x);
    ASSERT_GT(pitch, 90);
    for (int a = 1; a <= puzzles::kTiles; ++a)
      for (int b = 1; b <= puzzles::kTiles; ++b) {
        const double dx = std::abs(at[a].x - at[b].x) / pitch, dy = std::abs(at[a].y - at[b].y) / pitch;
        const bool beside = std::abs(dx + dy - 1) < 0.01 && (dx < 0.01 || dy < 0.01);
        const auto& row = puzzles::kNeighbours[static_cast<std::size_t>(a)];
        EXPECT_EQ(beside, std::find(row.begin(), row.end(), b) != row.end()) << a << " and " << b;
      }
  }
}

// Each room's copy of a puzzle stands beside the hot spot of its view, and
// over no hot spot of the room.
TEST_F(LevelOneMovieTest, TheCopiesStandBesideTheirSpotsAndOverNone) {
  ASSERT_TRUE(hostLevel());
  struct Case {
    int room;
    std::string_view copy;
    int view;
  };
  for (const Case& c : {Case{puzzles::kSlide.copyRoom, puzzles::kSlide.copyInstance, puzzles::kSlide.view},
                        Case{puzzles::kDrawerCopy.room, puzzles::kDrawerCopy.instance, puzzles::kDrawerCopy.of->view}}) {
    SCOPED_TRACE(c.copy);
    game()->jump("main" + std::to_string(c.room), rt::After::Stop);
    rt::NodePtr copy = child(std::string(c.copy));
    ASSERT_TRUE(copy);
    const scenes::RoomSpots& spots = scenes::kRoomSpots[static_cast<std::size_t>(c.room)];
    for (int v = spots.first; v <= spots.last; ++v)
      EXPECT_FALSE(rt::boxesOverlap(*copy, *child("zoom" + std::to_string(v)))) << "over zoom" << v;
    const rt::Rect a = rt::boundsIn(*copy, nullptr), b = rt::boundsIn(*child("zoom" + std::to_string(c.view)), nullptr);
    const double gap = std::max(a.x - (b.x + b.w), b.x - (a.x + a.w));
    EXPECT_LE(gap, 60);
    EXPECT_LT(std::max(a.y, b.y), std::min(a.y + a.h, b.y + b.h)) << "side by side";
  }
}

// Every clue shows its lock's code or its sequence's order, as texts in
// order in the clip "Clue." followed by the lock's instance name.
TEST_F(LevelOneMovieTest, EveryClueShowsTheAnswerOfItsLock) {
  putFile("Zova1.store", seeded("zoom7", {}, R"("open2": true, "open4": true, "puzzlesolved4": true)"));
  ASSERT_TRUE(hostLevel());
  play("continue_btn");
  std::map<std::string, std::string> clues;
  auto collect = [&] {
    std::function<void(rt::Node&, std::string*)> walk = [&](rt::Node& n, std::string* into) {
      if (!n.shown()) return;
      if (auto* c = n.asClip(); c && c->symbol() && c->symbol()->id.rfind("Clue.", 0) == 0)
        into = &clues[c->symbol()->id.substr(5)];
      if (auto* t = dynamic_cast<rt::TextBox*>(&n); t && into) *into += t->text() + " ";
      if (auto* g = n.asGroup())
        for (const auto& k : g->children()) walk(*k, into);
    };
    walk(*game(), nullptr);
  };
  for (const char* label : {"zoom7", "iner2", "iner3", "iner4", "zoom4", "zoom15"}) {
    game()->jump(std::string(label), rt::After::Stop);
    if (std::string(label) == "zoom15") clip(std::string(puzzles::kLampPanel.instance))->childAs<rt::Clip>("triger")->jump(
        rt::FrameNo{puzzles::kLampPanel.solvedAt}, rt::After::Stop);
    collect();
  }
  auto spelled = [](const auto& answer, int n) {
    std::string out;
    for (int k = 1; k <= n; ++k) out += std::to_string(answer[static_cast<std::size_t>(k)]) + " ";
    return out;
  };
  std::map<std::string, std::string> expected;
  for (const puzzles::DialLock& l : puzzles::kDialLocks) expected[std::string(l.instance)] = spelled(l.answers, l.dials);
  for (const puzzles::Sequence& q : puzzles::kSequences) expected[std::string(q.instance)] = spelled(q.answer, q.presses);
  EXPECT_EQ(clues, expected);
}

// Every scene paints the whole design area, so that a release anywhere over
// the level reaches the level's own release listener.
TEST_F(LevelOneMovieTest, EveryPointOfEveryFrameLiesInsideTheLevel) {
  ASSERT_TRUE(hostLevel());
  for (int f = scenes::kTitleFrame; f <= scenes::kFrames; ++f) {
    game()->jump(rt::FrameNo{f}, rt::After::Stop);
    int outside = 0;
    for (double y = 5; y < rt::StageRoot::kDesignHeight; y += 40)
      for (double x = 5; x < rt::StageRoot::kDesignWidth; x += 40) {
        const rt::Node* hit = rt::hitTarget(h.stage(), {x, y});
        while (hit && hit != doc.get()) hit = hit->parent();
        if (!hit) ++outside;
      }
    EXPECT_EQ(outside, 0) << "frame " << f;
  }
}

// The strip shows five slot positions; slots beyond them and a slot parked
// above the strip are out of view and out of reach.
TEST_F(LevelOneMovieTest, TheStripShowsFiveSlotsAndHidesAParkedOne) {
  ASSERT_TRUE(hostLevel());
  play();
  auto strip = clip("inventory_mc");
  ASSERT_TRUE(strip);
  auto centreHits = [&](const char* name) {
    rt::NodePtr slot = strip->childNamed(name);
    rt::Rect b = rt::boundsIn(*slot, nullptr);
    return rt::hitTarget(h.stage(), {b.x + b.w / 2, b.y + b.h / 2}) == slot.get();
  };
  for (int k = 1; k <= 30; ++k) {
    auto slot = strip->childAs<rt::Clip>("pos" + std::to_string(k));
    ASSERT_TRUE(slot) << k;
    EXPECT_EQ(slot->frame().n, slot->frameCount()) << "slot " << k << " rests on its empty look";
  }
  for (const char* name : {"pos1", "pos3", "pos5"}) EXPECT_TRUE(centreHits(name)) << name;
  EXPECT_FALSE(centreHits("pos7"));  // beyond the window, where nothing else lies
  strip->childNamed("pos1")->setPos(0, -220);
  EXPECT_FALSE(centreHits("pos1"));
}

TEST_F(LevelOneMovieTest, EveryRoomAndViewRecordsItselfAndItsWayBack) {
  ASSERT_TRUE(hostLevel());
  LevelOneSaveRecord& record = *doc->record();
  for (int n = 1; n <= scenes::kRooms; ++n) {
    std::string label = "main" + std::to_string(n);
    ASSERT_TRUE(game()->jump(label, rt::After::Stop)) << label;
    EXPECT_EQ(doc->data().currentlabel(), label);
    EXPECT_EQ(record.value("currentlabel"), rt::Value(label));
  }
  // Views by their rooms; the views with an entry flag set their own Clue
  // flag and no other.
  struct Rows {
    int first, last;
    const char* room;
    bool clue;
  };
  const Rows rows[] = {{1, 4, "main1", true},   {5, 9, "main2", true},   {10, 14, "main3", true},
                       {15, 18, "main4", true}, {19, 19, "main4", false}, {20, 20, "main3", false},
                       {21, 25, "main3", true}, {26, 28, "main4", false}, {29, 29, "main3", false},
                       {30, 30, "main4", true}, {31, 34, "main4", false}, {35, 36, "main7", false},
                       {37, 37, "main5", false}, {38, 39, "main8", false}, {40, 47, "main4", false},
                       {48, 48, "main2", false}, {49, 55, "main4", false}};
  for (const Rows& r : rows) {
    for (int v = r.first; v <= r.last; ++v) {
      std::string label = "zoom" + std::to_string(v), clue = "Clue" + std::to_string(v) + "_saw";
      std::set<std::string> before = recordedClues(record);
      ASSERT_TRUE(game()->jump(label, rt::After::Stop)) << label;
      EXPECT_EQ(doc->data().currentlabel(), label);
      EXPECT_EQ(record.value("currentlabel"), rt::Value(label));
      EXPECT_EQ(doc->backstr, r.room) << label;
      if (r.clue) before.insert(clue);
      EXPECT_EQ(recordedClues(record), before) << label;
      EXPECT_EQ(doc->data().flag(clue), r.clue) << label;
    }
  }
  // The view on frame 56 has no label: it resumes as zoom39, in main4.
  game()->jump(rt::FrameNo{scenes::kUnlabelledViewFrame}, rt::After::Stop);
  EXPECT_EQ(doc->data().currentlabel(), "zoom39");
  EXPECT_EQ(record.value("currentlabel"), rt::Value("zoom39"));
  EXPECT_EQ(doc->backstr, "main4");
  ASSERT_TRUE(child("hint_btn"));
  EXPECT_FALSE(child("hint_btn")->shown());
  // Close-ups are never the place to resume.
  game()->jump(std::string("zoom7"), rt::After::Stop);
  for (int k = 1; k <= scenes::kCloseups; ++k) {
    ASSERT_TRUE(game()->jump("iner" + std::to_string(k), rt::After::Stop));
    EXPECT_EQ(doc->data().currentlabel(), "zoom7");
  }
}

struct HintCase {
  int view;
  std::vector<const char*> flags;
  bool shown;
};

// Each row's condition both ways: the puzzle still open and what it needs
// met shows the button; either not holding hides it.
const HintCase kHintCases[] = {
    {2, {"Clue7_saw"}, true},  {2, {}, false},  {2, {"Clue7_saw", "puzzlesolved2"}, false},
    {3, {"open2"}, true},      {3, {}, false},  {3, {"open2", "puzzlesolved3"}, false},
    {4, {}, true},             {4, {"puzzlesolved4"}, false},
    {8, {}, true},             {8, {"puzzlesolved8"}, false},
    {9, {}, true},             {9, {"puzzlesolved9"}, false},
    {10, {}, true},            {10, {"obj_hit4"}, false},
    {11, {"puzzlesolved15"}, true}, {11, {}, false}, {11, {"puzzlesolved15", "puzzlesolved11"}, false},
    {14, {"open4"}, true},     {14, {}, false}, {14, {"open4", "puzzlesolved14"}, false},
    {15, {}, true},            {15, {"puzzlesolved15"}, false},
    {16, {"Clue19_saw"}, true}, {16, {}, false}, {16, {"Clue19_saw", "puzzlesolved16"}, false},
    // An open zoom17 lock finishes the level as the view is entered (LevelOnePuzzleTest).
    {17, {"puzzlesolved4"}, true}, {17, {}, false},
    {31, {"Clue1_saw"}, true}, {31, {}, false}, {31, {"Clue1_saw", "puzzlesolved16"}, false},
    {33, {}, true},            {33, {"puzzlesolved16", "Clue1_saw", "open2"}, true},
    // Never: whatever is set.
    {1, {"Clue1_saw"}, false}, {7, {"Clue7_saw", "open2"}, false}, {12, {"obj_taken6"}, false},
    {18, {}, false},           {45, {"puzzlesolved4"}, false},
};

TEST_F(LevelOneMovieTest, AViewsHintButtonShowsByItsRule) {
  ASSERT_TRUE(hostLevel());
  for (const HintCase& c : kHintCases) {
    game()->jump(std::string("main1"), rt::After::Stop);
    doc->data().resets();
    for (const char* f : c.flags) doc->data().setFlag(f);
    std::string label = "zoom" + std::to_string(c.view);
    ASSERT_TRUE(game()->jump(label, rt::After::Stop));
    rt::NodePtr hint = child("hint_btn");
    ASSERT_TRUE(hint) << label;
    EXPECT_EQ(hint->shown(), c.shown) << label << " with " << c.flags.size() << " flags";
  }
  // zoom46 to zoom55 have no hint button to wire.
  for (int v = 46; v <= scenes::kViews; ++v) {
    ASSERT_TRUE(game()->jump("zoom" + std::to_string(v), rt::After::Stop));
    EXPECT_FALSE(child("hint_btn")) << v;
  }
}

TEST_F(LevelOneMovieTest, EveryViewWhoseHintCanShowOpensItsOwnHintDrawing) {
  ASSERT_TRUE(hostLevel());
  play();
  auto box = clip("hintbox");
  ASSERT_TRUE(box);
  int opened = 0;
  for (const HintCase& c : kHintCases) {
    if (!c.shown) continue;
    game()->jump(std::string("main1"), rt::After::Stop);
    for (const char* f : c.flags) doc->data().setFlag(f);
    std::string label = "zoom" + std::to_string(c.view);
    game()->jump(label, rt::After::Stop);
    doc->hintSeefun();
    EXPECT_TRUE(box->shown()) << label;
    EXPECT_EQ(box->labelHere(), label);
    doc->hintboxclosebtnfun();
    doc->data().resets();
    ++opened;
  }
  EXPECT_GE(opened, 13);
}

TEST_F(LevelOneMovieTest, RoomHintFlashesEveryRingOnceAndRests) {
  ASSERT_TRUE(hostLevel());
  play();
  ASSERT_EQ(game()->labelHere(), "main1");
  auto flasher = clip("hint_btn");
  ASSERT_TRUE(flasher);
  EXPECT_EQ(flasher->frame().n, 1);
  std::vector<std::shared_ptr<rt::Clip>> rings;
  for (int n = 1; n <= 4; ++n) rings.push_back(clip("zom" + std::to_string(n)));
  child("zoom3")->setShown(false);
  rings[2]->setShown(false);  // a finished spot's ring plays unseen

  tap("hint_btn");
  EXPECT_EQ(flasher->frame().n, 2);
  EXPECT_TRUE(flasher->isRunning());
  doc->data().enablefalse();  // the flasher's end unlocks the level's input in any case
  std::vector<int> atLast(rings.size(), 0);
  for (int t = 0; t < 40; ++t) {
    h.tick();
    for (std::size_t k = 0; k < rings.size(); ++k)
      if (rings[k]->frame().n == rings[k]->frameCount()) ++atLast[k];
  }
  for (std::size_t k = 0; k < rings.size(); ++k) {
    EXPECT_EQ(atLast[k], 1) << "zom" << k + 1;
    EXPECT_EQ(rings[k]->frame().n, 1);
    EXPECT_FALSE(rings[k]->isRunning());
  }
  EXPECT_EQ(flasher->frame().n, 1);
  EXPECT_FALSE(flasher->isRunning());
  EXPECT_FALSE(game()->inputLocked());

  // A second press while it plays starts it again from frame 2.
  tap("hint_btn");
  h.ticks(2);
  ASSERT_EQ(flasher->frame().n, 4);
  tap("hint_btn");
  EXPECT_EQ(flasher->frame().n, 2);
}

TEST_F(LevelOneMovieTest, AViewsHintOpensTheBoxOnceAndClosesWithItsButton) {
  putFile("Zova1.store", R"({"saved": "Saved", "currentlabel": "zoom4"})");
  ASSERT_TRUE(hostLevel());
  play("continue_btn");
  ASSERT_EQ(game()->labelHere(), "zoom4");
  auto box = clip("hintbox");
  rt::NodePtr mc = child("hint_btn")->asGroup()->childNamed("mc");
  ASSERT_TRUE(box && mc);
  EXPECT_FALSE(box->shown());
  audio->clear();

  tap(*mc);
  EXPECT_TRUE(box->shown());
  EXPECT_EQ(box->labelHere(), "zoom4");
  EXPECT_TRUE(audio->events().empty());  // "draw" is asked for and never heard
  tap(*mc);
  EXPECT_TRUE(box->shown());
  EXPECT_EQ(box->labelHere(), "zoom4");

  rt::NodePtr clo = box->childNamed("clo");
  tap(*clo);
  EXPECT_FALSE(box->shown());
  EXPECT_FALSE(dynamic_cast<rt::Interactive&>(*clo).buttonMode());
  tap(*mc);
  EXPECT_TRUE(box->shown());
  for (const std::string& call : host->calls) EXPECT_EQ(call.find("skip"), std::string::npos) << call;
}

TEST_F(LevelOneMovieTest, CaptionsShowTheHostsLanguageWhenTheyAreBuilt) {
  host->values.langvar = "german";
  ASSERT_TRUE(hostLevel());
  auto* play = firstOfKind<LanguageClip>(*child("play_btn"));
  ASSERT_TRUE(play);
  EXPECT_EQ(play->labelHere(), "german");
  EXPECT_EQ(clip("Adsmc")->childAs<rt::Clip>("mc")->labelHere(), "german");
  this->play();

  // A delayed caption changes once the scripts of the frame that built it have run.
  game()->jump(std::string("main2"), rt::After::Stop);
  auto* plaque = firstOfKind<DelayedLanguageClip>(*game());
  ASSERT_TRUE(plaque);
  EXPECT_EQ(plaque->labelHere(), "english");
  h.step(1);
  EXPECT_EQ(plaque->labelHere(), "german");

  // A later change of language reaches captions only when they are built again.
  host->values.langvar = "french";
  h.ticks(3);
  EXPECT_EQ(plaque->labelHere(), "german");
  EXPECT_EQ(firstOfKind<LanguageClip>(*child("hint_btn"))->labelHere(), "german");
  game()->jump(std::string("main3"), rt::After::Stop);
  h.step(1);
  EXPECT_EQ(firstOfKind<DelayedLanguageClip>(*game())->labelHere(), "french");
  EXPECT_EQ(firstOfKind<LanguageClip>(*child("hint_btn"))->labelHere(), "french");
}

TEST_F(LevelOneMovieTest, EveryCaptionOfTheMovieShowsTheLanguageByItsClass) {
  registerLevelOneClasses();
  int bound = 0;
  for (const auto& sym : movie->library()->symbols()) {
    if (!sym->localised || sym->linkage.empty()) continue;
    EXPECT_TRUE(rt::ClassRegistry::has(sym->linkage)) << sym->linkage;
    ++bound;
  }
  for (std::string_view key : kCaptionKeys) EXPECT_TRUE(movie->library()->findLinked("Caption_" + std::string(key))) << key;
  for (std::string_view key : kLateCaptionKeys)
    EXPECT_TRUE(movie->library()->findLinked("LateCaption_" + std::string(key))) << key;
  EXPECT_EQ(bound, static_cast<int>(std::size(kCaptionKeys) + std::size(kLateCaptionKeys)));
}

TEST_F(LevelOneMovieTest, SoundFollowsTheHostsSwitches) {
  ASSERT_TRUE(hostLevel());
  play();
  auto voice = [&](const std::string& sound) -> const rt::RecordingAudio::Active* {
    for (const auto& a : audio->active())
      if (a.sound == sound) return &a;
    return nullptr;
  };
  // Play's sound (the set-up's reset stopped it since), then the music from
  // its beginning, looping until stopped.
  auto effectVolume = [&](const std::string& sound) {
    rt::VoiceId id = 0;
    double volume = -1;
    for (const auto& e : audio->events()) {
      if (e.kind == rt::RecordingAudio::Event::Kind::Play && e.sound == sound) id = e.voice;
      if (e.kind == rt::RecordingAudio::Event::Kind::Volume && id && e.voice == id) volume = e.volume;
    }
    return volume;
  };
  EXPECT_DOUBLE_EQ(effectVolume("but1"), LevelOneDocument::kEffectVolume);
  ASSERT_TRUE(voice("bgSound"));
  EXPECT_DOUBLE_EQ(voice("bgSound")->volume, LevelOneDocument::kMusicVolume);
  EXPECT_EQ(voice("bgSound")->plays, -1);
  for (const auto& e : audio->events())
    if (e.kind == rt::RecordingAudio::Event::Kind::Play && e.sound == "bgSound") EXPECT_EQ(e.startMs, 0);
  EXPECT_EQ(clip("mutebtn")->frame().n, 1);
  EXPECT_EQ(clip("soundbtn")->frame().n, 1);

  host->values.main_bgsoundon = false;
  doc->soundreset();
  EXPECT_EQ(clip("mutebtn")->frame().n, 2);
  EXPECT_FALSE(voice("bgSound"));
  doc->playsound("fit");
  EXPECT_TRUE(voice("fit"));

  host->values.main_bgsoundon = true;
  host->values.main_effctsound = false;
  doc->soundreset();
  EXPECT_EQ(clip("soundbtn")->frame().n, 2);
  EXPECT_EQ(clip("mutebtn")->frame().n, 1);
  EXPECT_TRUE(voice("bgSound"));
  audio->clear();
  for (const char* effect : {"but1", "but2", "fit", "itemcollect"}) doc->playsound(effect);
  EXPECT_TRUE(audio->events().empty());

  host->values.main_effctsound = true;
  doc->soundreset();
  doc->playsound("draw");
  EXPECT_EQ(audio->playsOf("draw"), 0);
  for (const char* effect : {"but2", "itemcollect"}) {
    doc->playsound(effect);
    EXPECT_TRUE(voice(effect)) << effect;
  }
}

TEST_F(LevelOneMovieTest, TheClockCountsFromTheRecordsSecondsAndOnlyWhilePlaying) {
  // The clock text is written by the tick alone: the art's reads 00:00 before it.
  struct Case {
    const char* seconds;
    const char* firstTick;
  };
  const Case cases[] = {{"0", "00:01"}, {"-5", "00:01"}, {"125", "02:06"}, {"5999", "100:00"},
                        {"2147483647", "35791394:07"}};
  for (const Case& c : cases) {
    dropLevel();
    putFile("Zova1.store", std::string(R"({"saved": "Saved", "timeCount": )") + c.seconds + "}");
    ASSERT_TRUE(hostLevel());
    play("continue_btn");
    EXPECT_EQ(text("time_txt"), "00:00") << c.seconds;
    h.step(1000);
    EXPECT_EQ(text("time_txt"), c.firstTick) << c.seconds;
  }
  // While paused neither the text nor the record's seconds change.
  game()->setProp("pausevar", rt::Value(true));
  h.step(5000);
  EXPECT_EQ(text("time_txt"), "35791394:07");
  EXPECT_EQ(doc->record()->timeCount(), 2147483647);
}

}  // namespace
}  // namespace qh::levelone::test
