// Level 15's two mini-puzzles on its built art: the rotation puzzle of
// "zoom61", reached through a written resume label, and the nine-tile swap
// of "zoom62" with the four layouts its test accepts.
#include <gtest/gtest.h>

#include "levels/level15/Level15Fixture.h"

namespace qh::test {
namespace {

class Level15Puzzles : public Level15 {
protected:
  std::vector<int> colours() const {
    std::vector<int> out;
    for (int i = 1; i <= 16; ++i) out.push_back(colourTile(i)->frame().n);
    return out;
  }
  // One turn of n3 from the goal: the cross group's colours one step back.
  void oneTurnFromTheGoal() {
    for (int i = 1; i <= 16; ++i)
      colourTile(i)->jump(rt::FrameNo{puzzles::kLevel15RotationGoal[static_cast<std::size_t>(i)]}, rt::After::Stop);
    for (auto [t, f] : {std::pair{3, 2}, {8, 4}, {13, 3}, {10, 1}}) colourTile(t)->jump(rt::FrameNo{f}, rt::After::Stop);
  }
  void layTiles(const std::vector<int>& frames) {
    for (int i = 1; i <= 9; ++i) swapTile(i)->jump(rt::FrameNo{frames[static_cast<std::size_t>(i - 1)]}, rt::After::Stop);
  }
};

TEST_F(Level15Puzzles, TheRotationStartsOnItsArtAndATurnMovesOnlyItsGroupsTiles) {
  resume("zoom61");
  EXPECT_EQ(colours(), (std::vector<int>{4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
  EXPECT_TRUE(child("skip_btn")->shown());
  tapAt(clip("puzz61")->childNamed("n3"));
  h.step(250);
  EXPECT_EQ(colours(), (std::vector<int>{4, 4, 2, 4, 3, 3, 3, 4, 2, 1, 2, 2, 3, 1, 1, 1}));
  EXPECT_EQ(c->slotClip(1)->frame().n, 1) << "the strip's slot i1 is no tile";
}

// Solved by play or skipped, it leads to "zoom13" with input on, the pads
// unsolved or solved; a paid skip on the record is free. A later entry shows
// the puzzle done: no skip, reset or hint, and the buttons do nothing.
TEST_F(Level15Puzzles, SolvedOrSkippedTheRotationLeadsToThePadBoxWithInputOn) {
  struct Case {
    const char* what;
    bool skip;
    Fields fields;
    std::string extra;  // more of the record
    int coinsAfter;
  };
  const Case cases[] = {
      {"solved, the pads unsolved", false, {}, "", 100},
      {"solved, the pads solved", false, {{"puzzlein3", 1}, {"puzzle13", 1}}, "", 100},
      {"skipped for coins", true, {}, "", 50},
      {"skipped on a paid flag", true, {}, ",\"puzz61Skip\":true", 100},
  };
  for (const Case& k : cases) {
    shell->tcoin = 100;
    writeRecord("zoom61", k.fields, {}, k.extra);
    ASSERT_TRUE(open());
    press(art()->childNamed("btnContinue"));
    h.tick();
    if (!k.skip) {
      oneTurnFromTheGoal();
      tapAt(clip("puzz61")->childNamed("n3"));
      h.step(250);
    } else if (k.extra.empty()) {
      buySkip();
    } else {
      tap(child("skip_btn"));
      EXPECT_FALSE(rt::findPath(*shell, "coin_puzzle_skip")->shown()) << k.what;
    }
    EXPECT_EQ(field("puzzle61"), 1) << k.what;
    EXPECT_EQ(label(), "zoom13") << k.what;
    h.step(50);
    EXPECT_FALSE(locked()) << k.what;
    EXPECT_EQ(shell->tcoin, k.coinsAfter) << k.what;
    EXPECT_EQ(frameOf("zm13_mc") == lastFrameOf("zm13_mc"), k.fields.contains("puzzle13")) << k.what;
    tap(child("downbtn"));
    EXPECT_EQ(label(), "main3") << k.what;
    leave();
  }
  resume("zoom61", {{"puzzle61", 1}});
  for (const char* b : {"skip_btn", "reset_btn", "hint_btn"}) EXPECT_FALSE(child(b)->shown()) << b;
  const std::vector<int> before = colours();
  tapAt(clip("puzz61")->childNamed("n1"));
  h.step(250);
  EXPECT_EQ(colours(), before);
  EXPECT_FALSE(locked());
}

TEST_F(Level15Puzzles, OnlyThePairsOfTheSquaresTableExchangeAndTheOrderedStartDoesNotPass) {
  struct Case {
    int first, second;
    bool exchanges;
  };
  const Case cases[] = {
      {7, 5, true},  {5, 7, false}, {1, 5, false}, {3, 5, false}, {9, 5, false}, {2, 4, true}, {4, 2, true},
      {2, 6, true},  {6, 2, true},  {8, 4, true},  {4, 8, true},  {8, 6, true},  {6, 8, true}, {3, 3, false},
  };
  for (const Case& k : cases) {
    resume("zoom62", vaultFull(), {2});
    h.step(400);
    EXPECT_EQ(field("puzzle62"), 0) << "the ordered start";
    tapAt(swapTile(k.first));
    tapAt(swapTile(k.second));
    h.step(600);
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9}, frames;
    if (k.exchanges)
      std::swap(expected[static_cast<std::size_t>(k.first - 1)], expected[static_cast<std::size_t>(k.second - 1)]);
    for (int i = 1; i <= 9; ++i) frames.push_back(swapTile(i)->frame().n);
    EXPECT_EQ(frames, expected) << k.first << " then " << k.second;
    EXPECT_FALSE(c->swap62().state.countt) << k.first << " then " << k.second << ": no selection left";
    leave();
  }
}

TEST_F(Level15Puzzles, EachOfTheFourLayoutsPassesAndLeadsToTheVaultButNoneWithTileThreeOffItsPicture) {
  struct Case {
    const char* what;
    std::vector<int> before;  // one exchange, a8 with a9, away from the layout tried
    bool passes;
  };
  const Case cases[] = {
      {"layout 1", {4, 2, 6, 7, 3, 5, 1, 9, 8}, true},
      {"layout 2", {4, 5, 6, 7, 2, 3, 1, 9, 8}, true},
      {"layout 3", {7, 2, 6, 4, 3, 5, 1, 9, 8}, true},
      {"layout 4", {7, 5, 6, 4, 2, 3, 1, 9, 8}, true},
      {"layout 2 with a3 and a6 crossed", {4, 5, 3, 7, 2, 6, 1, 9, 8}, false},
  };
  for (const Case& k : cases) {
    resume("zoom62", vaultFull(), {2});
    layTiles(k.before);
    tapAt(swapTile(8));
    tapAt(swapTile(9));
    EXPECT_FALSE(locked()) << k.what << ": the exchange runs under the cover";
    EXPECT_TRUE(child("hide_puzz62")->shown()) << k.what;
    h.step(510);
    EXPECT_EQ(label(), "zoom62") << k.what;
    h.step(300);
    EXPECT_EQ(field("puzzle62"), k.passes ? 1 : 0) << k.what;
    EXPECT_EQ(label(), k.passes ? "zoom5" : "zoom62") << k.what;
    leave();
  }
}

}  // namespace
}  // namespace qh::test
