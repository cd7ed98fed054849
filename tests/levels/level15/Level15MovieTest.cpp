// The built Zova15 against what is level 15's own: the empty room "main6"
// with its hint button and a way to each room, nothing a player can tap
// named "zoom61", and the nine-tile picture, which shows whole in exactly
// the layouts it means to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "levels/BuiltMovieFixture.h"
#include "levels/level15/zova15.h"
#include "runtime/display/Find.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Raster.h"

namespace qh::test {
namespace {

class Zova15Movie : public BuiltMovie {
protected:
  Zova15Movie() : BuiltMovie(QH_LEVEL15_MOVIE) {}
};

TEST_F(Zova15Movie, TheEmptyRoomHasItsHintButtonAndAWayToEachRoom) {
  art->jump(std::string("main6"), rt::After::Stop);
  EXPECT_TRUE(art->childNamed("hint_btn"));
  for (const char* room : {"main1", "main2", "main3", "main4"}) {
    rt::NodePtr exit = art->childNamed(room);
    ASSERT_TRUE(exit) << room;
    auto* i = dynamic_cast<rt::Interactive*>(exit.get());
    EXPECT_TRUE(i && i->takesPointer() && exit->shown()) << room;
  }
}

// No spot or other input-taking object leads to "zoom61": nothing of the
// level's road goes there, and the puzzle is reached by a resume label.
TEST_F(Zova15Movie, NothingThatTakesInputIsNamedZoom61) {
  EXPECT_EQ(takingInputNamed("zoom61"), std::vector<std::string>{});
  EXPECT_TRUE(art->frameOfLabel("zoom61")) << "the frame and its puzzle are in the movie";
}

// Each frame of a tile shows one part of the picture, cut from it at the
// part's place. A layout shows the picture whole when every place shows what
// the part of that place looks like. Frames 4 and 7 look the same, so two
// layouts are whole, and both pass the puzzle's test.
TEST_F(Zova15Movie, TheNinePartPictureIsWholeOnlyInLayoutsTheTestAccepts) {
  art->jump(std::string("zoom62"), rt::After::Stop);
  auto tile = rt::findPath(*art, "puzz62.a1");
  auto* t = tile ? tile->asClip() : nullptr;
  ASSERT_TRUE(t);
  std::array<int, 10> frameOfPart{};               // the frame cut at each place, places 1 to 9 in rows
  std::array<std::vector<uint32_t>, 10> looks{};  // what frame f shows of its square
  for (int f = 1; f <= 9; ++f) {
    t->jump(rt::FrameNo{f}, rt::After::Stop);
    // The picture is the largest child; its offset tells the place cut from it.
    rt::NodePtr picture;
    for (std::size_t k = 0; k < t->childCount(); ++k)
      if (!picture || rt::extentW(*t->childAt(k)) > rt::extentW(*picture)) picture = t->childAt(k);
    ASSERT_TRUE(picture) << f;
    const double cell = rt::extentW(*picture) / 3;
    const long col = std::lround((-picture->x() - cell / 2) / cell), row = std::lround((-picture->y() - cell / 2) / cell);
    frameOfPart[static_cast<std::size_t>(row * 3 + col + 1)] = f;
    // The square of the tile alone (the raster's edge cuts what the mask hides), inside its border.
    rt::Raster r(cell - 12, cell - 12, 0xFF000000);
    r.paint(*t, rt::Affine::translate(cell / 2 - 6, cell / 2 - 6), {}, rt::Compose::Normal);
    looks[static_cast<std::size_t>(f)] = r.pixels();
  }
  for (int f = 1; f <= 9; ++f)
    for (int g = f + 1; g <= 9; ++g)
      EXPECT_EQ(looks[static_cast<std::size_t>(f)] == looks[static_cast<std::size_t>(g)], f == 4 && g == 7)
          << "frames " << f << " and " << g;

  const auto& setup = *std::get<const puzzles::SwapSetup*>(zova15::tables().setup.content->miniPuzzle(62)->setup);
  std::array<int, 9> layout{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<std::array<int, 9>> whole;
  do {
    bool all = true;
    for (std::size_t p = 0; p < 9 && all; ++p)
      all = looks[static_cast<std::size_t>(layout[p])] == looks[static_cast<std::size_t>(frameOfPart[p + 1])];
    if (!all) continue;
    whole.push_back(layout);
    for (std::size_t p = 0; p < 9; ++p)
      EXPECT_TRUE(puzzles::linked(setup.accepted[p + 1], layout[p])) << "a whole layout fails at a" << p + 1;
  } while (std::next_permutation(layout.begin(), layout.end()));
  EXPECT_EQ(whole, (std::vector<std::array<int, 9>>{{4, 5, 6, 7, 2, 3, 1, 8, 9}, {7, 5, 6, 4, 2, 3, 1, 8, 9}}));
}

}  // namespace
}  // namespace qh::test
