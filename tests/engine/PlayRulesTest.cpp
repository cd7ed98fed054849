// The play engine's rules on tiny in-memory art with a stand-in shell: the
// clock text, the mini-puzzle skip and the return from a mini-puzzle, the
// language rows and the coin texts.
#include <gtest/gtest.h>

#include "engine/EngineFixtures.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/TimelineFixture.h"
#include "runtime/display/TextBox.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::Value;

TEST(ClockTextTest, PadsEachHalfToTwoDigitsAndNeverCutsTheMinutes) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"},    {1, "00:01"},     {59, "00:59"}, {60, "01:00"},
                                               {425, "07:05"},  {3599, "59:59"},  {6000, "100:00"}};
  for (auto [t, text] : cases) EXPECT_EQ(LevelController::clockText(t), text) << t << " s";
}

// A shell that keeps the skip requests it is handed.
class SkipHost : public test::FakeHost {
public:
  std::vector<SkipCallback> requests;
  void skipPuzzle(SkipCallback cb) override { requests.push_back(std::move(cb)); }
};

// A level whose "zoom61" puzzle returns to "zoom6" while it shows, and
// whose "zoom62" puzzle always returns to "main1". "zoom6" holds a closed
// dial lock and a decorative loop; the door of "zoom7" opens on arrival
// and holds input until its last frame.
class SkipLevel : public LevelController {
public:
  SkipLevel() : LevelController(LevelParameterSet{11}) {}
  void puzzle1Solved61(bool bol) override { solvedBySkip(bol, 61, "zoom6", SkipReturn::WhileShowing); }
  void puzzle1Solved62(bool bol) override { solvedBySkip(bol, 62, "main1", SkipReturn::Always); }
  void zoom6Handler() override {
    LevelController::zoom6Handler();
    // The scripts find their clips by name: a clip holding itself would never be freed.
    gameMc->childAs<rt::Clip>("zm6_mc")->setFrameScript(rt::FrameIdx{0}, [this] {
      openLock(gameMc->childAs<rt::Clip>("zm6_mc"), 2, "puzzle6", {0, 3, 5}, "", "a1", "q", "slide",
               gameMc->childAs<rt::Clip>("lock1"), 0);
    });
  }
  void zoom7Handler() override {
    LevelController::zoom7Handler();
    auto door = gameMc->childAs<rt::Clip>("door");
    door->setFrameScript(rt::FrameIdx{0}, [this] {
      holdInputUntilOpened();
      gameMc->childAs<rt::Clip>("door")->jump(rt::FrameNo{2}, rt::After::Play);
    });
    door->setFrameScript(rt::FrameIdx{door->frameCount() - 1}, [this] {
      gameMc->childAs<rt::Clip>("door")->halt();
      enabletrue();
    });
  }
};

class PlayRules : public ::testing::Test {
protected:
  void SetUp() override {
    auto& lib = *movie.lib;
    lib.shape("Pad");
    lib.clip("Loc", 2, {{"english", 1}, {"french", 2}}, {fx::place("Pad", "", 1, 1, 2)});
    auto& text = lib.shape("Coins");
    text.kind = rt::SymbolDesc::Kind::Text;
    lib.clip("Hint", 1, {}, {fx::place("Loc", "lang_mc", 1, 1, 1)});
    lib.clip("Dial", 11, {}, {fx::place("Pad", "", 1, 1, 11)}).timeline.resting = true;
    lib.clip("Lock", 3, {{"a1", 2}}, {fx::place("Dial", "q1", 1, 1, 3), fx::place("Dial", "q2", 2, 1, 3)})
        .timeline.resting = true;
    lib.clip("Two", 2).timeline.resting = true;
    lib.clip("Spinner", 4);  // plays for ever
    lib.clip("Door", 4).timeline.resting = true;
    // 1 start, 2 main1, 3 main6, 4 zoom6, 5 zoom61, 6 zoom62, 7 cong, 8 zoom7
    lib.clip("Art", 8,
             {{"start", 1}, {"main1", 2}, {"main6", 3}, {"zoom6", 4}, {"zoom61", 5}, {"zoom62", 6}, {"cong", 7},
              {"zoom7", 8}},
             {fx::place("Loc", "btnPlay", 1, 1, 1), fx::place("Loc", "mcMoreGames", 2, 1, 1),
              fx::place("Coins", "txtCoins", 3, 1, 8), fx::place("Hint", "hint_btn", 4, 2, 4),
              at("Loc", "skip_btn", 5, 5, 6, 400, 400), at("Loc", "reset_btn", 6, 5, 6, 600, 400),
              fx::place("Coins", "txtCoins1", 7, 4, 6), fx::place("Lock", "zm6_mc", 8, 4, 4),
              fx::place("Two", "lock1", 9, 4, 4), fx::place("Spinner", "", 10, 4, 4),
              fx::place("Door", "door", 11, 8, 8)});
    art = movie.build("Art");
    host = std::make_shared<SkipHost>();
    movie.h.stage().put(host);
    level = std::make_shared<SkipLevel>();
    host->put(level);
    level->init(art, *host);
    movie.h.tick();  // the labels are bound
  }
  static rt::PlacementDesc at(std::string symbol, std::string name, int depth, int first, int last, double x,
                              double y) {
    rt::PlacementDesc p = fx::place(std::move(symbol), std::move(name), depth, first, last);
    p.keys.push_back({first, x, y});
    return p;
  }
  void go(const std::string& label) { art->jump(label, rt::After::Stop); }
  rt::Clip& child(const char* name) { return *art->childAs<rt::Clip>(name); }
  std::string text(const char* name) { return art->childAs<rt::TextBox>(name)->text(); }
  rt::PointerEvent tap;

  test::TempDataDir dir;
  fx::Movie movie;
  std::shared_ptr<rt::Clip> art;
  std::shared_ptr<SkipHost> host;
  std::shared_ptr<SkipLevel> level;
};

TEST_F(PlayRules, PaidSkipSavesTheFlagBeforeThePuzzleAndReturnsWithInputLocked) {
  go("zoom61");
  level->skipfun61(tap);
  ASSERT_EQ(host->requests.size(), 1u);
  EXPECT_FALSE(level->puzz61Skip);  // nothing happens before the shell answers

  host->tcoin = 50;
  host->requests[0](true);
  EXPECT_EQ(art->labelHere(), "zoom6");
  EXPECT_TRUE(art->inputLocked());
  // The view's closed lock and its loop hold nothing: once the arrival's
  // frame scripts have run, input is back.
  movie.h.tick();
  EXPECT_FALSE(art->inputLocked());
  EXPECT_TRUE(level->puzz61Skip);
  EXPECT_EQ(level->puzzle[61], 1);
  EXPECT_EQ(level->sharedobj.data.get("puzzle61"), Value(1));
  Value file = dir.decoded("Zova11.config");
  ASSERT_TRUE(file.isMap());
  EXPECT_EQ(file.map()->get("puzz61Skip"), Value(true));
  EXPECT_FALSE(file.map()->contains("puzzle61"));  // the solved puzzle reaches the file with the next save
  EXPECT_EQ(text("txtCoins"), "50");

  // Back at the puzzle (a game resumed from that file): the skip is free.
  level->puzzle[61] = 0;
  go("zoom61");
  level->skipfun61(tap);
  EXPECT_EQ(host->requests.size(), 1u);
  EXPECT_EQ(level->puzzle[61], 1);
  EXPECT_EQ(art->labelHere(), "zoom6");
}

TEST_F(PlayRules, SkipAnswersThatMustNotMoveThePlayer) {
  // A false answer changes nothing.
  go("zoom61");
  level->skipfun61(tap);
  host->requests[0](false);
  EXPECT_FALSE(level->puzz61Skip);
  EXPECT_EQ(level->puzzle[61], 0);
  EXPECT_TRUE(art->childNamed("skip_btn")->shown());
  EXPECT_EQ(dir.decoded("Zova11.config"), Value());  // no file written

  // An answer after the player left the puzzle's view solves it where the
  // player stands and leaves input alone.
  go("zoom6");
  host->requests[0](true);
  EXPECT_EQ(art->labelHere(), "zoom6");
  EXPECT_FALSE(art->inputLocked());
  EXPECT_EQ(level->puzzle[61], 1);

  // A level that always returns does so from anywhere, without a lock.
  go("zoom62");
  level->skipfun62(tap);
  go("main6");
  host->requests[1](true);
  EXPECT_EQ(art->labelHere(), "main1");
  EXPECT_FALSE(art->inputLocked());
  EXPECT_TRUE(level->puzz62Skip);

  // The answer to a level that has been left does nothing.
  level->puzz61Skip = false;
  level->puzzle[61] = 0;
  go("zoom61");
  level->skipfun61(tap);
  SkipCallback late = host->requests.back();
  host->life.close();
  late(true);
  EXPECT_EQ(level->puzzle[61], 0);
  EXPECT_FALSE(level->puzz61Skip);
}

TEST_F(PlayRules, TheReturnStepGivesInputBackOneTickAfterArrivalUnlessAnOpeningHoldsIt) {
  // A solve by play, back to the view with the closed lock and the loop.
  go("zoom61");
  level->returnFromPuzzle("zoom6", LevelController::ReturnLock::Lock);
  EXPECT_EQ(art->labelHere(), "zoom6");
  EXPECT_TRUE(art->inputLocked());
  movie.h.tick();
  EXPECT_FALSE(art->inputLocked());
  EXPECT_TRUE(child("zm6_mc").childAs<rt::Clip>("q1")->hasListeners(rt::PointerKind::Tap));  // the lock is armed

  // Back to a door whose opening holds input until its last frame.
  go("zoom61");
  level->returnFromPuzzle("zoom7", LevelController::ReturnLock::Lock);
  std::vector<bool> locked;
  for (int k = 0; k < 3; ++k) {
    movie.h.tick();
    locked.push_back(art->inputLocked());
  }
  EXPECT_EQ(child("door").frame().n, 4);
  EXPECT_EQ(locked, (std::vector<bool>{true, true, false}));

  // Without the lock only the move; a label the art lacks moves nowhere.
  go("zoom61");
  level->returnFromPuzzle("main6", LevelController::ReturnLock::NoLock);
  EXPECT_EQ(art->labelHere(), "main6");
  EXPECT_FALSE(art->inputLocked());
  level->returnFromPuzzle("zoom30", LevelController::ReturnLock::Lock);
  EXPECT_EQ(art->labelHere(), "main6");
  EXPECT_FALSE(art->inputLocked());
}

TEST_F(PlayRules, ASolvedPuzzleOffersNoSkip) {
  go("zoom62");
  auto& skip = child("skip_btn");
  auto& reset = child("reset_btn");
  skip.listen(rt::PointerKind::Tap, rt::bindHandler(static_cast<LevelController*>(level.get()), &LevelController::skipfun62));
  int resets = 0;
  reset.listen(rt::PointerKind::Tap, rt::namedHandler("reset", [&](rt::PointerEvent&) { ++resets; }));
  rt::Point at = skip.localToGlobal({5, 5});
  rt::headless::tap(movie.h.stage(), at.x, at.y);
  ASSERT_EQ(host->requests.size(), 1u);  // the dialog is up

  // The solved test passes: both buttons go at once, and so does the
  // waiting skip; the exit's delay has not yet set the progress field.
  level->puzzleSolvedByPlay(62);
  EXPECT_FALSE(skip.shown());
  EXPECT_FALSE(reset.shown());
  EXPECT_EQ(host->withdrawn, 1);
  skip.setShown(true);  // even where the button still stood, a tap asks for nothing
  reset.setShown(true);
  rt::headless::tap(movie.h.stage(), at.x, at.y);
  rt::Point resetAt = reset.localToGlobal({5, 5});
  rt::headless::tap(movie.h.stage(), resetAt.x, resetAt.y);
  EXPECT_EQ(host->requests.size(), 1u);
  EXPECT_EQ(resets, 0);

  // Once solved, the skip asks the shell for nothing, paid or free.
  level->storeField("puzzle62", Value(1));
  level->skipfun62(tap);
  level->puzz62Skip = true;
  level->skipfun62(tap);
  EXPECT_EQ(host->requests.size(), 1u);
  EXPECT_EQ(art->labelHere(), "zoom62");
}

TEST_F(PlayRules, LanguageFollowsTheShellOnTheRowsOfTheCurrentLabel) {
  host->main_languge = "french";
  level->LanguageFun();
  EXPECT_EQ(child("btnPlay").labelHere(), "french");
  EXPECT_EQ(child("mcMoreGames").labelHere(), "french");
  EXPECT_EQ(level->languge, "french");
  EXPECT_EQ(level->sharedobj.data.get("languge"), Value("french"));

  go("main1");
  level->LanguageFun();
  rt::Clip& caption = *child("hint_btn").childAs<rt::Clip>("lang_mc");
  EXPECT_EQ(caption.labelHere(), "french");
  // At "main6" the hint caption follows only after a hint press at a view
  // or close-up, and only while the hint button shows.
  go("main6");
  host->main_languge = "english";
  level->LanguageFun();
  EXPECT_EQ(caption.labelHere(), "french");
  level->gamezoomlabelname = "zoom3";
  level->LanguageFun();
  EXPECT_EQ(caption.labelHere(), "english");
  child("hint_btn").setShown(false);
  host->main_languge = "french";
  level->LanguageFun();
  EXPECT_EQ(caption.labelHere(), "english");

  go("zoom62");
  level->LanguageFun();
  EXPECT_EQ(child("skip_btn").labelHere(), "french");
}

TEST_F(PlayRules, MiniPuzzleViewsShowTheBalanceInBothCoinTexts) {
  struct Case {
    const char* label;
    bool puzzleText;
  };
  for (const Case& k : {Case{"zoom6", false}, Case{"zoom61", true}, Case{"zoom62", true}}) {
    go(k.label);
    art->childAs<rt::TextBox>("txtCoins1")->setText("-");
    host->tcoin += 5;
    level->updateCoins();
    EXPECT_EQ(text("txtCoins"), std::to_string(host->tcoin)) << k.label;
    EXPECT_EQ(text("txtCoins1"), k.puzzleText ? std::to_string(host->tcoin) : "-") << k.label;
  }
}

}  // namespace
}  // namespace qh
