// The play engine's rules on tiny in-memory art with a stand-in shell: the
// star rating and the clock text, the mini-puzzle skip, the language rows
// and the coin texts.
#include <gtest/gtest.h>

#include "engine/EngineFixtures.h"
#include "runtime/core/timeline_fixture.h"
#include "runtime/display/TextBox.h"
#include "shell/start/TempDataDir.h"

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
// whose "zoom62" puzzle always returns to "main1".
class SkipLevel : public LevelController {
public:
  SkipLevel() : LevelController(LevelParameterSet{11}) {}
  void puzzle1Solved61(bool bol) override { solvedBySkip(bol, 61, "zoom6", SkipReturn::WhileShowing); }
  void puzzle1Solved62(bool bol) override { solvedBySkip(bol, 62, "main1", SkipReturn::Always); }
};

class PlayRules : public ::testing::Test {
protected:
  void SetUp() override {
    auto& lib = *movie.lib;
    lib.clip("Loc", 2, {{"english", 1}, {"french", 2}});
    auto& text = lib.shape("Coins");
    text.kind = rt::SymbolDesc::Kind::Text;
    lib.clip("Hint", 1, {}, {fx::place("Loc", "lang_mc", 1, 1, 1)});
    // 1 start, 2 main1, 3 main6, 4 zoom6, 5 zoom61, 6 zoom62, 7 cong
    lib.clip("Art", 7,
             {{"start", 1}, {"main1", 2}, {"main6", 3}, {"zoom6", 4}, {"zoom61", 5}, {"zoom62", 6}, {"cong", 7}},
             {fx::place("Loc", "btnPlay", 1, 1, 1), fx::place("Loc", "mcMoreGames", 2, 1, 1),
              fx::place("Coins", "txtCoins", 3, 1, 7), fx::place("Hint", "hint_btn", 4, 2, 4),
              fx::place("Loc", "skip_btn", 5, 5, 6), fx::place("Loc", "reset_btn", 6, 5, 6),
              fx::place("Coins", "txtCoins1", 7, 4, 6)});
    art = movie.build("Art");
    host = std::make_shared<SkipHost>();
    movie.h.stage().put(host);
    level = std::make_shared<SkipLevel>();
    host->put(level);
    level->init(art, *host);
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
