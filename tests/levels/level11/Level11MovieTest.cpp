// The built Zova11 against the rules that are level 11's own: nothing a
// player can tap is named "zoom62", hint buttons stand only where the
// content rules them, and the drag puzzle's pieces lie at their reset
// positions, apart from every target and from each other, above the targets.
#include <gtest/gtest.h>

#include <set>

#include "levels/BuiltMovieFixture.h"
#include "levels/level11/zova11.h"
#include "runtime/display/Find.h"
#include "runtime/display/Geometry.h"

namespace qh::test {
namespace {

class Zova11Movie : public BuiltMovie {
protected:
  Zova11Movie() : BuiltMovie(QH_LEVEL11_MOVIE) {}
};

// No spot or other input-taking object leads to "zoom62": the level's road
// is the one its tables give, and the puzzle is reached by a resume label.
TEST_F(Zova11Movie, NothingThatTakesInputIsNamedZoom62) {
  EXPECT_EQ(takingInputNamed("zoom62"), std::vector<std::string>{});
  EXPECT_TRUE(art->frameOfLabel("zoom62")) << "the frame and its puzzle are in the movie";
}

TEST_F(Zova11Movie, HintButtonsStandOnlyWhereTheContentRulesThem) {
  const std::set<std::string> views = {"zoom8", "zoom10", "zoom11", "zoom14", "zoom16", "zoom61", "zoom62"};
  for (const std::string& scene : scenes()) {
    art->jump(scene, rt::After::Stop);
    const bool room = artcontract::isSceneLabel(scene, true);
    EXPECT_EQ(art->childNamed("hint_btn") != nullptr, room || views.contains(scene)) << scene;
  }
}

TEST_F(Zova11Movie, TheDragPiecesLieAtTheirResetPositionsApartAndAboveTheTargets) {
  art->jump(std::string("zoom61"), rt::After::Stop);
  auto puzz = art->childAs<rt::Clip>("puzz61");
  ASSERT_TRUE(puzz);
  const puzzles::DragTargetSetup& setup = puzzles::kLevel11Drag;
  std::vector<rt::NodePtr> pieces, targets;
  for (int i = 1; i <= setup.pieces; ++i) {
    pieces.push_back(puzz->childNamed("q" + std::to_string(i)));
    targets.push_back(puzz->childNamed("hit" + std::to_string(i)));
    ASSERT_TRUE(pieces.back() && targets.back()) << i;
    EXPECT_DOUBLE_EQ(pieces.back()->x(), setup.resetX[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_DOUBLE_EQ(pieces.back()->y(), setup.resetY) << i;
  }
  for (std::size_t a = 0; a < pieces.size(); ++a) {
    for (std::size_t b = 0; b < targets.size(); ++b) {
      EXPECT_FALSE(rt::boxesOverlap(*pieces[a], *targets[b])) << "q" << a + 1 << " over hit" << b + 1;
      EXPECT_GT(puzz->indexOf(*pieces[a]), puzz->indexOf(*targets[b])) << "q" << a + 1 << " under hit" << b + 1;
    }
    for (std::size_t b = a + 1; b < pieces.size(); ++b)
      EXPECT_FALSE(rt::boxesOverlap(*pieces[a], *pieces[b])) << "q" << a + 1 << " over q" << b + 1;
  }
  // Each piece's box is its own square, so a drop tests the piece itself.
  const rt::Rect piece = rt::boundsIn(*pieces[0], puzz.get());
  EXPECT_LT(piece.w, 60);
  EXPECT_LT(piece.h, 60);
}

}  // namespace
}  // namespace qh::test
