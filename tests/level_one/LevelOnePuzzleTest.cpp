// Level 1's locks and puzzles on the built movie under a recording host:
// the dial locks and the drawer, the button sequences, the lamp panel and
// its light chaser, the slide puzzle and its copy, and what runs (or does
// not) once their view or the level is left. The answers are written here
// as the level's rules give them, so a wrong table in the code fails.
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "level_one/LevelOneFixture.h"
#include "level_one/LevelOnePuzzles.h"
#include "level_one/LevelOneSlide.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Input.h"

namespace qh::levelone::test {
namespace {

class LevelOnePuzzles : public LevelOneMovieTest {
protected:
  // The node at a dotted path below the game timeline ("slide8.m1zm75.q1").
  rt::NodePtr node(const std::string& path) {
    rt::NodePtr n = game()->self();
    for (std::size_t at = 0; n && at <= path.size();) {
      std::size_t dot = std::min(path.find('.', at), path.size());
      n = n->asGroup() ? n->asGroup()->childNamed(path.substr(at, dot - at)) : nullptr;
      at = dot + 1;
    }
    return n;
  }
  std::shared_ptr<rt::Clip> clipAt(const std::string& path) { return std::dynamic_pointer_cast<rt::Clip>(node(path)); }
  int frameAt(const std::string& path) {
    auto c = clipAt(path);
    return c ? c->frame().n : 0;
  }
  void tapAt(const std::string& path, int times = 1) {
    rt::NodePtr n = node(path);
    ASSERT_TRUE(n) << path;
    for (int k = 0; k < times; ++k) tap(*n);
  }
  // Leaves the view for its room and comes back, as a player does.
  void reenter(const std::string& room, const std::string& view) {
    game()->jump(room, rt::After::Stop);
    game()->jump(view, rt::After::Stop);
  }
  // The numbers of the lit buttons of zoom14.
  std::set<int> litButtons() {
    std::set<int> lit;
    for (int k = 1; k <= 12; ++k)
      if (frameAt("seq14.s" + std::to_string(k)) == 2) lit.insert(k);
    return lit;
  }
  // Runs the clip named `clip` to its last frame; false if it never gets there.
  bool playsToItsEnd(const std::string& clip) {
    for (int t = 0; t < 120; ++t) {
      auto c = clipAt(clip);
      if (c && c->frame().n == c->frameCount() && !c->isRunning()) return true;
      h.tick();
    }
    return false;
  }
};

// --- dial locks ------------------------------------------------------------------------------

struct LockCase {
  const char* view;
  const char* room;
  const char* lock;
  std::vector<int> answer;
  const char* prerequisite;
  const char* progress;
  int delayMs;
  int reward;  // 0: the lock finishes the level
  const char* extra;  // what the view needs to show its dials
};

const LockCase kLocks[] = {
    {"zoom2", "main1", "lock2", {4, 2, 5, 3}, "Clue7_saw", "puzzlesolved2", 200, 4, ""},
    {"zoom3", "main1", "lock3", {4, 1, 2, 5, 3}, "open2", "puzzlesolved3", 200, 8, ""},
    {"zoom11", "main3", "lock11", {6, 5, 3, 2, 4}, "puzzlesolved15", "puzzlesolved11", 190, 5, R"("open5": true)"},
    {"zoom17", "main4", "lock17", {8, 4, 6, 5, 9}, "puzzlesolved4", "puzzlesolved17", 200, 0, ""},
};

TEST_F(LevelOnePuzzles, ADialLockOpensOnTheTapThatCompletesItsAnswerWhileItsPrerequisiteHolds) {
  for (const LockCase& c : kLocks) {
    SCOPED_TRACE(c.lock);
    continueGame(seeded(c.view, {}, c.extra));
    const std::string lock = c.lock;
    auto dial = [&](std::size_t k) { return lock + ".s" + std::to_string(k + 1); };
    auto setDials = [&] {
      for (std::size_t k = 0; k < c.answer.size(); ++k) tapAt(dial(k), c.answer[k] - 1);
    };
    // The answer dialled without the prerequisite opens nothing.
    audio->clear();
    setDials();
    int taps = 0;
    for (int a : c.answer) taps += a - 1;
    EXPECT_EQ(audio->playsOf("but2"), taps);
    for (std::size_t k = 0; k < c.answer.size(); ++k) EXPECT_EQ(frameAt(dial(k)), c.answer[k]);
    EXPECT_FALSE(doc->data().flag(c.progress));
    EXPECT_FALSE(game()->inputLocked());
    // With the prerequisite set, a tap that moves a dial off its answer opens
    // nothing either: the dials do not wrap, so the player enters again.
    doc->data().setFlag(c.prerequisite);
    tapAt(dial(0));
    EXPECT_FALSE(doc->data().flag(c.progress));
    reenter(c.room, c.view);
    for (std::size_t k = 0; k < c.answer.size(); ++k) EXPECT_EQ(frameAt(dial(k)), 1);
    setDials();
    EXPECT_TRUE(game()->inputLocked());
    EXPECT_TRUE(doc->data().flag(c.progress));
    EXPECT_EQ(stored(c.progress), "true");
    const int rest = frameAt(lock);
    const double opened = rt::Runtime::get().nowMs();
    // Taps during the delay and the opening reach nothing of the level.
    for (const std::string& path : {dial(0), std::string("backbtn")}) {
      rt::Point p = centre(*node(path));
      rt::headless::tap(h.stage(), p.x, p.y);
    }
    EXPECT_EQ(frameAt(dial(0)), c.answer[0]);
    EXPECT_EQ(game()->labelHere(), c.view);
    h.step(c.delayMs - 40 - (rt::Runtime::get().nowMs() - opened));
    EXPECT_EQ(frameAt(lock), rest) << "before the delay is over";
    h.step(80);
    if (c.reward == 0) {
      for (int t = 0; t < 80 && game()->labelHere() != "end"; ++t) h.tick();
      EXPECT_EQ(game()->labelHere(), "end");
      EXPECT_EQ(host->calls.back(), "app_gamerewardcoinsavefun 5");
      continue;
    }
    ASSERT_TRUE(playsToItsEnd(lock));
    EXPECT_FALSE(game()->inputLocked());
    EXPECT_TRUE(node(lock + ".object" + std::to_string(c.reward))->shown());
  }
}

TEST_F(LevelOnePuzzles, ADialOnItsLastFrameStaysThere) {
  continueGame(seeded("zoom2"));
  tapAt("lock2.s1", puzzles::kDialFrames - 1);
  EXPECT_EQ(frameAt("lock2.s1"), puzzles::kDialFrames);
  tapAt("lock2.s1", 2);
  EXPECT_EQ(frameAt("lock2.s1"), puzzles::kDialFrames);
}

TEST_F(LevelOnePuzzles, AnOpenLockShowsItsLastFrameAtOnceSilentlyAndItsRewardUntilTaken) {
  for (const LockCase& c : kLocks) {
    if (c.reward == 0) continue;
    SCOPED_TRACE(c.lock);
    const std::string reward = "object" + std::to_string(c.reward);
    continueGame(seeded(c.view, {}, std::string(c.extra) + (*c.extra ? ", " : "") + "\"" + c.progress + "\": true"));
    auto lock = clipAt(c.lock);
    EXPECT_EQ(lock->frame().n, lock->frameCount());
    EXPECT_FALSE(lock->isRunning());
    EXPECT_TRUE(lock->childNamed(reward)->shown());
    const std::size_t keys = doc->record()->store().data().size();
    audio->clear();
    reenter(c.room, c.view);
    EXPECT_EQ(frameAt(c.lock), clipAt(c.lock)->frameCount());
    EXPECT_EQ(audio->events().size(), 0u);
    EXPECT_EQ(doc->record()->store().data().size(), keys);
    tapAt(std::string(c.lock) + "." + reward);
    h.step(600);
    reenter(c.room, c.view);
    EXPECT_FALSE(node(std::string(c.lock) + "." + reward)->shown());
  }
}

// A game left while the last lock opened continues straight to its end.
TEST_F(LevelOnePuzzles, AContinuedGameWhoseLastLockIsOpenFinishes) {
  continueGame(seeded("zoom17", {}, R"("puzzlesolved17": true, "timeCount": 100)"));
  EXPECT_EQ(game()->labelHere(), "end");
  EXPECT_EQ(clip("starMc")->frame().n, 5);
  EXPECT_EQ(stored("saved"), "undefined");
}

TEST_F(LevelOnePuzzles, TheDrawerOpensOnceAndThenShowsItsDialsAtOnce) {
  continueGame(seeded("zoom11"));
  auto lock = clipAt("lock11");
  EXPECT_EQ(lock->frame().n, 1);
  EXPECT_FALSE(node("lock11.s1"));
  audio->clear();
  tapAt("lock11.mc");
  EXPECT_TRUE(doc->data().flag("open5"));
  EXPECT_EQ(stored("open5"), "true");
  EXPECT_TRUE(audio->events().empty());  // "draw" is asked for and never heard
  h.ticks(3);
  EXPECT_EQ(lock->frame().n, 2);
  EXPECT_FALSE(lock->isRunning());
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(frameAt("lock11.s" + std::to_string(k)), 1) << k;
  tapAt("lock11.s1", 2);
  reenter("main3", "zoom11");
  EXPECT_EQ(frameAt("lock11"), 2);
  EXPECT_EQ(frameAt("lock11.s1"), 1);
}

// Room main3's copy of the drawer lock shows the closed drawer, or the open
// lock with the crowbar to take there until it is taken; it opens nothing.
TEST_F(LevelOnePuzzles, TheDrawersCopyShowsTheLocksStateAndOffersItsReward) {
  continueGame(seeded("main3"));
  EXPECT_EQ(frameAt("lock11copy"), 1);
  tapAt("lock11copy.mc");
  h.ticks(3);
  EXPECT_EQ(frameAt("lock11copy"), 1);
  EXPECT_FALSE(doc->data().flag("open5"));

  continueGame(seeded("main3", {}, R"("open5": true, "puzzlesolved11": true)"));
  auto copy = clipAt("lock11copy");
  EXPECT_EQ(copy->frame().n, copy->frameCount());
  tapAt("lock11copy.object5");
  EXPECT_TRUE(doc->data().flag("obj_taken5"));
  h.step(600);
  EXPECT_EQ(slotFrame(1), 5);
  reenter("main2", "main3");
  EXPECT_FALSE(node("lock11copy.object5")->shown());
  EXPECT_FALSE(child("zoom11")->shown());
}

// --- sequences --------------------------------------------------------------------------------

TEST_F(LevelOnePuzzles, TheKeypadCountsItsOrderAndStartsOverOnAWrongPress) {
  struct Case {
    const char* name;
    bool open4;
    std::vector<int> presses;
    std::set<int> lit;  // after the presses
  };
  const std::set<int> nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Case cases[] = {
      {"in order with the locket shut", false, {1, 2, 3, 4, 5, 6, 7, 8, 9}, nine},
      {"one more press after that", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}, {}},
      {"a button that never belongs", true, {1, 2, 3, 10}, {}},
      {"the last buttons", true, {11, 12}, {}},
      {"the first button twice", true, {1, 1}, {}},
      {"a wrong press is no first press", true, {1, 1, 2}, {}},
      {"a start over", true, {1, 2, 5, 1, 2}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    continueGame(seeded("zoom14", {}, c.open4 ? R"("open4": true)" : ""));
    audio->clear();
    for (int b : c.presses) tapAt("seq14.s" + std::to_string(b));
    EXPECT_EQ(audio->playsOf("but2"), static_cast<int>(c.presses.size()));
    EXPECT_EQ(litButtons(), c.lit);
    EXPECT_FALSE(doc->data().flag("puzzlesolved14"));
    EXPECT_FALSE(game()->inputLocked());
  }

  continueGame(seeded("zoom14", {}, R"("open4": true)"));
  for (int b = 1; b <= 8; ++b) tapAt("seq14.s" + std::to_string(b));
  EXPECT_FALSE(game()->inputLocked());
  tapAt("seq14.s9");
  EXPECT_TRUE(game()->inputLocked());
  EXPECT_EQ(stored("puzzlesolved14"), "true");
  EXPECT_FALSE(dynamic_cast<rt::Interactive&>(*node("seq14.s1")).buttonMode());
  h.step(450);
  EXPECT_EQ(frameAt("seq14"), 1);
  h.step(100);
  ASSERT_TRUE(playsToItsEnd("seq14"));
  EXPECT_FALSE(game()->inputLocked());
  EXPECT_TRUE(node("seq14.object13")->shown());
}

TEST_F(LevelOnePuzzles, TheButtonBoardWaitsForItsClueAndCountsOnItsLights) {
  continueGame(seeded("zoom16"));
  audio->clear();
  tapAt("seq16.s2");
  EXPECT_TRUE(audio->events().empty());
  EXPECT_EQ(frameAt("seq16.s2"), 1);
  EXPECT_FALSE(clipAt("seq16.s2")->isRunning());
  EXPECT_EQ(frameAt("seq16.loadermc"), 1);

  doc->data().setFlag("Clue19_saw");
  tapAt("seq16.s2");
  EXPECT_EQ(audio->playsOf("but2"), 1);
  EXPECT_EQ(frameAt("seq16.loadermc"), 2);
  EXPECT_GT(frameAt("seq16.s2"), 1);  // its press plays
  h.ticks(8);
  EXPECT_EQ(frameAt("seq16.s2"), 1);
  EXPECT_FALSE(clipAt("seq16.s2")->isRunning());
  // The same button again is wrong (5 comes next) and no first press either.
  tapAt("seq16.s2");
  EXPECT_EQ(frameAt("seq16.loadermc"), 1);
  tapAt("seq16.s5");
  EXPECT_EQ(frameAt("seq16.loadermc"), 1);

  const std::vector<int> order = {2, 5, 6, 6, 5, 4, 2, 6, 1, 2, 4, 6};
  for (std::size_t k = 0; k < order.size(); ++k) {
    tapAt("seq16.s" + std::to_string(order[k]));
    if (k + 1 < order.size()) EXPECT_FALSE(game()->inputLocked()) << k;
  }
  EXPECT_EQ(frameAt("seq16.loadermc"), 24);
  EXPECT_TRUE(game()->inputLocked());
  EXPECT_EQ(stored("puzzlesolved16"), "true");
  h.step(550);
  ASSERT_TRUE(playsToItsEnd("seq16"));
  EXPECT_FALSE(game()->inputLocked());
  EXPECT_TRUE(node("seq16.object11")->shown());
}

TEST_F(LevelOnePuzzles, ASolvedSequenceShowsItsLastFrameOnEntry) {
  continueGame(seeded("zoom14", {}, R"("puzzlesolved14": true, "puzzlesolved16": true, "obj_taken13": true)"));
  EXPECT_EQ(frameAt("seq14"), clipAt("seq14")->frameCount());
  EXPECT_FALSE(node("seq14.object13")->shown());
  game()->jump(std::string("zoom16"), rt::After::Stop);
  EXPECT_EQ(frameAt("seq16"), clipAt("seq16")->frameCount());
  EXPECT_EQ(frameAt("seq16.loadermc"), puzzles::kLoaderFrames);
  EXPECT_TRUE(node("seq16.object11")->shown());
}

TEST_F(LevelOnePuzzles, TheLightWalksOneLampPerTapAndTheFourthTapSetsTheFlag) {
  continueGame(seeded("zoom15"));
  auto litLamp = [&] {
    int lit = 0;
    for (int k = 1; k <= 5; ++k)
      if (frameAt("lamps15.s" + std::to_string(k)) == 2) lit = lit ? -1 : k;
    return lit;
  };
  EXPECT_EQ(litLamp(), 1);
  audio->clear();
  const int after[] = {2, 3, 4, 5, 1, 2};
  for (int tapNo = 1; tapNo <= 6; ++tapNo) {
    tapAt("lamps15.triger");
    EXPECT_EQ(litLamp(), after[tapNo - 1]) << tapNo;
    EXPECT_EQ(doc->data().flag("puzzlesolved15"), tapNo >= 4) << tapNo;
  }
  EXPECT_TRUE(audio->events().empty());
  EXPECT_EQ(stored("puzzlesolved15"), "true");
  reenter("main4", "zoom15");
  EXPECT_EQ(litLamp(), 1);
  EXPECT_EQ(frameAt("lamps15.triger"), 1);
}

// --- the slide puzzle -------------------------------------------------------------------------

using Layout = std::array<int, puzzles::kTiles + 1>;

// The fewest moves from `start` to the solved layout, by a search over
// layouts; each move exchanges the blank with one of its neighbours.
// Returns the tiles to tap in order, or nothing when it cannot be solved.
std::optional<std::vector<int>> shortestSolution(const Layout& start) {
  std::map<Layout, std::pair<Layout, int>> from;  // layout -> (previous layout, tapped tile)
  std::deque<Layout> queue{start};
  from[start] = {start, 0};
  while (!queue.empty()) {
    Layout at = queue.front();
    queue.pop_front();
    if (at == puzzles::kSolvedFrames) {
      std::vector<int> taps;
      for (Layout l = at; l != start; l = from[l].first) taps.insert(taps.begin(), from[l].second);
      return taps;
    }
    int blank = 1;
    while (at[static_cast<std::size_t>(blank)] != puzzles::kBlank) ++blank;
    for (int n : puzzles::kNeighbours[static_cast<std::size_t>(blank)]) {
      if (n == 0) continue;
      Layout next = at;
      std::swap(next[static_cast<std::size_t>(blank)], next[static_cast<std::size_t>(n)]);
      if (from.emplace(next, std::pair{at, n}).second) queue.push_back(next);
    }
  }
  return std::nullopt;
}

TEST(LevelOneSlideTables, TheStartLayoutIsSolvedInTwentyFiveMovesAtBest) {
  // Each place's neighbours are the side neighbours on the grid, both ways.
  for (int a = 1; a <= puzzles::kTiles; ++a)
    for (int b : puzzles::kNeighbours[static_cast<std::size_t>(a)]) {
      if (b == 0) continue;
      const auto& back = puzzles::kNeighbours[static_cast<std::size_t>(b)];
      EXPECT_NE(std::find(back.begin(), back.end(), a), back.end()) << a << "-" << b;
    }
  auto solution = shortestSolution(puzzles::kStartFrames);
  ASSERT_TRUE(solution);
  EXPECT_EQ(solution->size(), 25u);
}

class LevelOneSlide : public LevelOnePuzzles {
protected:
  SlidePuzzle& puzzle(const char* name = "slide8") { return dynamic_cast<SlidePuzzle&>(*clip(name)); }
  std::string tile(int k, const char* name = "slide8") { return std::string(name) + ".m1zm75.q" + std::to_string(k); }
  Layout layout(const char* name = "slide8") {
    Layout l{};
    for (int k = 1; k <= puzzles::kTiles; ++k) l[static_cast<std::size_t>(k)] = frameAt(tile(k, name));
    return l;
  }
  // Taps tile k and lets the move, its tweens and its check run out.
  void move(int k, const char* name = "slide8") {
    tapAt(tile(k, name));
    h.step(700);
  }
};

TEST_F(LevelOneSlide, ATapOnTheBlankOrAwayFromItMovesNothing) {
  continueGame(seeded("zoom8"));
  EXPECT_EQ(layout(), puzzles::kStartFrames);
  // q3 is the blank; q7 stands on the bottom row, no neighbour of it.
  for (int k : {3, 7}) {
    clipAt(tile(1))->setEffects({rt::GlowSpec{}});
    tapAt(tile(k));
    h.step(700);
    EXPECT_EQ(layout(), puzzles::kStartFrames) << k;
    EXPECT_FALSE(clip("slide8")->inputLocked()) << k;
  }
  for (int k = 1; k <= puzzles::kTiles; ++k) EXPECT_TRUE(clipAt(tile(k))->effects().empty()) << k;
}

TEST_F(LevelOneSlide, AMoveGlowsTweensAndExchangesFramesShuttingOutTaps) {
  continueGame(seeded("zoom8"));
  auto tapped = clipAt(tile(4)), blank = clipAt(tile(3));
  const rt::Point home4{tapped->x(), tapped->y()}, home3{blank->x(), blank->y()};
  tapAt(tile(4));
  ASSERT_EQ(tapped->effects().size(), 1u);
  const rt::GlowSpec& glow = tapped->effects().front();
  EXPECT_EQ(glow.rgb, 0xFFFF00u);
  EXPECT_EQ(glow.alpha, 1);
  EXPECT_EQ(glow.blurX, 20);
  EXPECT_EQ(glow.blurY, 20);
  EXPECT_FALSE(glow.inner);
  EXPECT_TRUE(clip("slide8")->inputLocked());
  // Taps on the tiles and the skip wait for the move.
  tapAt(tile(2));
  tapAt("slide8.skip");
  EXPECT_FALSE(doc->data().flag("puzzlesolved8"));
  h.step(250);
  EXPECT_NE(tapped->x(), home4.x);  // on its way
  h.step(300);
  EXPECT_EQ(tapped->x(), home4.x);
  EXPECT_EQ(blank->y(), home3.y);
  EXPECT_EQ(tapped->frame().n, puzzles::kBlank);
  EXPECT_EQ(blank->frame().n, puzzles::kStartFrames[4]);
  EXPECT_TRUE(tapped->effects().empty());
  EXPECT_FALSE(clip("slide8")->inputLocked());
  EXPECT_FALSE(game()->inputLocked());
}

TEST_F(LevelOneSlide, TheCheckWantsEveryTileOnItsOwnFrameTheBlankToo) {
  continueGame(seeded("zoom8"));
  for (int k = 1; k <= 8; ++k) clipAt(tile(k))->jump(rt::FrameNo{k}, rt::After::Stop);
  clipAt(tile(9))->jump(rt::FrameNo{1}, rt::After::Stop);
  puzzle().checkFunz75();
  EXPECT_FALSE(doc->data().flag("puzzlesolved8"));
  clipAt(tile(9))->jump(rt::FrameNo{9}, rt::After::Stop);
  puzzle().checkFunz75();
  EXPECT_TRUE(doc->data().flag("puzzlesolved8"));
  EXPECT_EQ(stored("puzzlesolved8"), "true");
  EXPECT_FALSE(game()->inputLocked());
  EXPECT_FALSE(dynamic_cast<rt::Interactive&>(*node(tile(1))).buttonMode());
  tapAt("slide8.skip");  // solved already: nothing is left to skip
  EXPECT_FALSE(game()->inputLocked());
  h.step(130);
  EXPECT_EQ(frameAt("slide8"), 1);
  h.step(100);
  ASSERT_TRUE(playsToItsEnd("slide8"));
  EXPECT_TRUE(node("slide8.object10")->shown());
}

// The room's copy is the same puzzle: solved there, the view shows it solved.
TEST_F(LevelOneSlide, TheCopySolvedByItsMovesSolvesThePuzzle) {
  continueGame(seeded("main2"));
  EXPECT_FALSE(node("slide8copy.skip"));
  auto solution = shortestSolution(layout("slide8copy"));
  ASSERT_TRUE(solution);
  for (int k : *solution) move(k, "slide8copy");
  EXPECT_TRUE(doc->data().flag("puzzlesolved8"));
  ASSERT_TRUE(playsToItsEnd("slide8copy"));
  tapAt("slide8copy.object10");
  h.step(600);
  EXPECT_EQ(slotFrame(1), 10);
  game()->jump(std::string("zoom8"), rt::After::Stop);
  EXPECT_EQ(frameAt("slide8"), clipAt("slide8")->frameCount());
  EXPECT_FALSE(node("slide8.object10")->shown());
}

TEST_F(LevelOneSlide, LeavingTheViewLosesTheLayoutButNotASolveUnderWay) {
  continueGame(seeded("zoom8"));
  move(4);
  ASSERT_NE(layout(), puzzles::kStartFrames);
  reenter("main2", "zoom8");
  EXPECT_EQ(layout(), puzzles::kStartFrames);

  // One move from solved: the player leaves as the move ends, before its check.
  Layout almost = puzzles::kSolvedFrames;
  std::swap(almost[9], almost[1]);
  for (int k = 1; k <= puzzles::kTiles; ++k)
    clipAt(tile(k))->jump(rt::FrameNo{almost[static_cast<std::size_t>(k)]}, rt::After::Stop);
  tapAt(tile(9));
  h.step(520);
  tapAt("backbtn");
  ASSERT_EQ(game()->labelHere(), "main2");
  EXPECT_FALSE(doc->data().flag("puzzlesolved8"));
  h.step(400);
  EXPECT_TRUE(doc->data().flag("puzzlesolved8"));
  game()->jump(std::string("zoom8"), rt::After::Stop);
  EXPECT_EQ(frameAt("slide8"), clipAt("slide8")->frameCount());
}

TEST_F(LevelOneSlide, TheSkipIsFreeAndHoldsTheLevelUntilTheReward) {
  host->values.langvar = "german";
  continueGame(seeded("zoom8"));
  EXPECT_EQ(clipAt("slide8.skip")->labelHere(), "german");
  const std::size_t calls = host->calls.size();
  tapAt("slide8.skip");
  EXPECT_TRUE(doc->data().flag("puzzlesolved8"));
  EXPECT_EQ(stored("puzzlesolved8"), "true");
  EXPECT_TRUE(game()->inputLocked());
  EXPECT_EQ(host->calls.size(), calls);  // nothing asked of the host: no price, no advert
  ASSERT_TRUE(playsToItsEnd("slide8"));
  EXPECT_FALSE(game()->inputLocked());
  EXPECT_TRUE(node("slide8.object10")->shown());
}

// --- leaving the level --------------------------------------------------------------------------

// Leaving the level in the middle of a lock's delay, a sequence's delay or a
// slide move: nothing of the level runs afterwards, and the store stays as
// the leave wrote it.
TEST_F(LevelOnePuzzles, NothingRunsOnceTheLevelIsLeftMidWay) {
  struct Case {
    const char* label;
    const char* flags;
    std::vector<std::string> taps;
  };
  const Case cases[] = {
      {"zoom2", R"("Clue7_saw": true)", {"lock2.s1", "lock2.s1", "lock2.s1", "lock2.s2", "lock2.s3", "lock2.s3",
                                           "lock2.s3", "lock2.s3", "lock2.s4", "lock2.s4"}},
      {"zoom14", R"("open4": true)", {"seq14.s1", "seq14.s2", "seq14.s3", "seq14.s4", "seq14.s5", "seq14.s6",
                                        "seq14.s7", "seq14.s8", "seq14.s9"}},
      {"zoom8", "", {"slide8.m1zm75.q4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    continueGame(seeded(c.label, {}, c.flags));
    for (const std::string& t : c.taps) tapAt(t);
    h.step(20);
    doc->removel();
    doc->saveData();
    const std::string onDisk = fileText("Zova1.store");
    dropLevel();
    h.step(3000);
    EXPECT_EQ(fileText("Zova1.store"), onDisk);
    EXPECT_EQ(rt::Runtime::get().motions().size(), 0u);
  }
}

}  // namespace
}  // namespace qh::levelone::test
