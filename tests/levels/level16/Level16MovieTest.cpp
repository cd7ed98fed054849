// The built Zova16 against what its tables cannot say: the labels it
// carries and no more, nothing a player can tap named "zoom62" or "zoom18",
// hint buttons only where the content rules them, the ring slide drawn as a
// wheel of eight spokes and the keypad three by three.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "levels/BuiltMovieFixture.h"
#include "levels/level16/zova16.h"
#include "runtime/display/Find.h"

namespace qh::test {
namespace {

class Zova16Movie : public BuiltMovie {
protected:
  Zova16Movie() : BuiltMovie(QH_LEVEL16_MOVIE) {}

  // The origin of a child of a clip on a scene, in the clip's space.
  rt::Point at(const std::string& scene, const std::string& clip, const std::string& child) {
    art->jump(scene, rt::After::Stop);
    auto c = art->childAs<rt::Clip>(clip);
    rt::NodePtr n = c ? c->childNamed(child) : nullptr;
    EXPECT_TRUE(n) << scene << ": " << clip << "." << child;
    return n ? rt::Point{n->x(), n->y()} : rt::Point{};
  }
};

TEST_F(Zova16Movie, CarriesTheLevelsLabelsAndNoOthers) {
  std::vector<std::string> want = {"add", "start", "game"};
  for (int k = 1; k <= 4; ++k) want.push_back("main" + std::to_string(k));
  for (int k = 1; k <= 16; ++k) want.push_back("zoom" + std::to_string(k));
  want.insert(want.end(), {"zoom61", "zoom62", "iner1", "iner2", "iner3", "cong"});
  std::vector<std::string> got;
  for (const auto& l : art->labels()) got.push_back(l.name);
  EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), std::set<std::string>(want.begin(), want.end()));
  EXPECT_EQ(got.size(), want.size());
}

// No spot or other input-taking object leads to "zoom62" (the level's road
// is the one its tables give; the puzzle is reached by a resume label) or to
// "zoom18", whose back button leads to a room the movie does not carry.
TEST_F(Zova16Movie, NothingThatTakesInputIsNamedZoom62OrZoom18) {
  EXPECT_EQ(takingInputNamed("zoom62"), std::vector<std::string>{});
  EXPECT_EQ(takingInputNamed("zoom18"), std::vector<std::string>{});
}

TEST_F(Zova16Movie, HintButtonsStandOnlyInTheRoomsTheLockAndSequenceViewsAndThePuzzleViews) {
  const std::set<std::string> views = {"zoom2", "zoom3", "zoom5", "zoom6", "zoom9", "zoom11", "zoom13", "zoom61",
                                       "zoom62"};
  for (const std::string& scene : scenes()) {
    art->jump(scene, rt::After::Stop);
    const bool room = artcontract::isSceneLabel(scene, true);
    EXPECT_EQ(art->childNamed("hint_btn") != nullptr, room || views.contains(scene)) << scene;
  }
}

// Spoke k (1 at the top, then clockwise) holds outer place q<2k-1> further
// out than inner place q<2k>, both on the spoke's ray from the hub q17.
TEST_F(Zova16Movie, TheRingSlidesPlacesLieOnEightSpokesClockwiseFromTheTop) {
  const rt::Point hub = at("zoom61", "puzz61", "q17");
  for (int k = 1; k <= 8; ++k) {
    const double ray = (-90 + 45 * (k - 1)) * std::numbers::pi / 180;
    double reach[2];  // inner, outer
    for (int i = 0; i < 2; ++i) {
      const int place = 2 * k - i;
      const rt::Point p = at("zoom61", "puzz61", "q" + std::to_string(place));
      const double dx = p.x - hub.x, dy = p.y - hub.y;
      reach[i] = std::hypot(dx, dy);
      // Off the ray by less than a unit.
      EXPECT_LT(std::abs(dx * std::sin(ray) - dy * std::cos(ray)), 1) << "q" << place;
      EXPECT_GT(dx * std::cos(ray) + dy * std::sin(ray), 100) << "q" << place << " lies behind the hub";
    }
    EXPECT_GT(reach[1], reach[0] + 90) << "spoke " << k;
  }
}

TEST_F(Zova16Movie, TheKeypadHoldsItsNineButtonsInThreeRowsOfThreeRowByRow) {
  for (int b = 1; b <= 9; ++b) {
    const rt::Point p = at("zoom3", "zm3_mc", "q" + std::to_string(b));
    const rt::Point first = at("zoom3", "zm3_mc", "q" + std::to_string(b - (b - 1) % 3));  // its row's first
    const rt::Point top = at("zoom3", "zm3_mc", "q" + std::to_string((b - 1) % 3 + 1));   // its column's top
    EXPECT_DOUBLE_EQ(p.y, first.y) << b;
    EXPECT_DOUBLE_EQ(p.x, top.x) << b;
    if (b % 3 != 1) {
      EXPECT_GT(p.x, at("zoom3", "zm3_mc", "q" + std::to_string(b - 1)).x) << b;
    }
    if (b > 3) {
      EXPECT_GT(p.y, at("zoom3", "zm3_mc", "q" + std::to_string(b - 3)).y) << b;
    }
  }
}

}  // namespace
}  // namespace qh::test
