// The built Zova13 movie against what level 13's tables cannot say: the
// token board is one frame (its view leaves a solved puzzle's clip
// running, so a longer clip would loop), each room carries exactly the
// exits its row lists (so the way to room 4 stands only in room 2), and no
// spot leads to the swap puzzle, which no rule of the level reaches.
#include <gtest/gtest.h>

#include <set>

#include "levels/BuiltMovieFixture.h"
#include "levels/level13/zova13.h"
#include "runtime/display/Clip.h"

namespace qh::test {
namespace {

class Zova13Art : public BuiltMovie {
protected:
  Zova13Art() : BuiltMovie(QH_LEVEL13_MOVIE) {}

  // The names of the children on a label's frame.
  std::set<std::string> childrenAt(const std::string& label) {
    art->jump(label, rt::After::Stop);
    std::set<std::string> names;
    for (std::size_t i = 0; i < art->childCount(); ++i) names.insert(art->childAt(i)->name());
    return names;
  }
};

TEST_F(Zova13Art, TheTokenBoardIsOneFrameOfNodesOfThreeFrames) {
  art->jump(std::string("zoom61"), rt::After::Stop);
  auto board = art->childAs<rt::Clip>("puzz61");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->frameCount(), 1);
  for (int i = 1; i <= 10; ++i) {
    auto node = board->childAs<rt::Clip>("i" + std::to_string(i));
    ASSERT_TRUE(node) << i;
    EXPECT_EQ(node->frameCount(), 3) << i;
  }
}

TEST_F(Zova13Art, EachRoomCarriesExactlyItsExitsAndOnlyRoomTwoTheWayToRoomFour) {
  auto navigation = [](const std::string& name) {
    return name.rfind("main", 0) == 0 && name.size() > 4 &&
           name.find_first_not_of("0123456789", 4) == std::string::npos;
  };
  for (const RoomContent& room : zova13::tables().setup.content->rooms) {
    std::set<std::string> exits;
    for (const std::string& name : childrenAt(std::string(room.label)))
      if (navigation(name)) exits.insert(name);
    EXPECT_EQ(exits, std::set<std::string>(room.exits.begin(), room.exits.end())) << room.label;
  }
  for (const rt::LabelAt& l : art->labels()) {
    if (l.name == "main2") continue;
    EXPECT_FALSE(childrenAt(l.name).contains("main4")) << l.name;
  }
}

TEST_F(Zova13Art, NoSceneOffersASpotToTheSwapPuzzle) {
  for (const rt::LabelAt& l : art->labels()) EXPECT_FALSE(childrenAt(l.name).contains("zoom62")) << l.name;
}

}  // namespace
}  // namespace qh::test
