// The built Zova12 movie beyond what its tables ask of it: exactly the
// labels level 12 plays, and no way into "zoom62" from a room.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/BuiltMovieFixture.h"
#include "levels/level12/zova12.h"

namespace qh::test {
namespace {

class Level12Movie : public BuiltMovie {
protected:
  Level12Movie() : BuiltMovie(QH_LEVEL12_MOVIE) {}
};

TEST_F(Level12Movie, CarriesExactlyTheLabelsTheLevelPlays) {
  std::set<std::string> expected{"add", "start", "game", "zoom61", "zoom62", "cong"};
  for (int n = 1; n <= 4; ++n) expected.insert("main" + std::to_string(n));
  for (int n = 1; n <= 24; ++n) expected.insert("zoom" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) expected.insert("iner" + std::to_string(n));
  std::set<std::string> labels;
  for (const auto& l : art->labels()) labels.insert(l.name);
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(art->labelHere().value_or(""), "add");
}

// Nothing of level 12 leads to the swap puzzle: a spot there would.
TEST_F(Level12Movie, NoRoomHasASpotThatLeadsToTheSwapPuzzle) {
  for (const RoomContent& room : zova12::tables().setup.content->rooms) {
    art->jump(std::string(room.label), rt::After::Stop);
    EXPECT_FALSE(art->childNamed("zoom62")) << room.label;
    EXPECT_TRUE(art->childNamed(room.spots.front())) << room.label;  // the room's own spots are there
  }
}

}  // namespace
}  // namespace qh::test
