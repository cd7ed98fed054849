// The level movies as the runtime builds them: each loads without a class
// bound to its document, rests on "add", and offers the children that the
// level controller and the shell reach on each of its frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/backend/headless/Harness.h"
#include "runtime/display/Find.h"
#include "runtime/movie/Movie.h"

namespace {

struct FrameChildren {
  const char* label;
  std::vector<const char*> paths;  // below gameMc
};

const std::vector<FrameChildren> kFrames = {
    {"start", {"btnPlay", "btnContinue", "mcMoreGames", "Adsmc", "Home_btn", "earnbtn", "txtCoins"}},
    {"game", {"mcGamePlayUiContainer", "zoomUI", "pauseMc", "mcContent.mcContainer.i1", "mcContent.mcContainer.i34",
              "Home_btn", "earnbtn", "txtCoins"}},
    {"main1", {"hint_btn.lang_mc", "hint_btn.clsbtn", "pauseMc", "mcContent.mcContainer.i34", "Home_btn"}},
    {"cong", {"congUI"}},
};

std::string moviePath(int level) { return std::string(QH_LEVELS_DIR) + "/Zova" + std::to_string(level) + ".qhm"; }

std::shared_ptr<rt::Clip> clipAt(const rt::Node& root, std::string_view path) {
  auto n = rt::findPath(root, path);
  return n && n->asClip() ? std::static_pointer_cast<rt::Clip>(n) : nullptr;
}

class LevelMovie : public ::testing::TestWithParam<int> {};

TEST_P(LevelMovie, BuildsItsArtTimelineRestingOnAdd) {
  rt::headless::Harness h;
  auto movie = rt::Movie::fromFile(moviePath(GetParam()));
  ASSERT_TRUE(movie.ok()) << movie.error().reason;
  EXPECT_TRUE(movie.value()->documentClass().empty());
  auto root = movie.value()->buildRoot(&h.stage());
  ASSERT_TRUE(root);
  auto art = clipAt(*root, "gamecontainer.gameMc");
  ASSERT_TRUE(art);
  h.ticks(3);
  EXPECT_EQ(art->frame().n, 1);
  EXPECT_EQ(art->labelHere().value_or(""), "add");
}

TEST_P(LevelMovie, EachFrameHoldsTheChildrenTheControllerDrives) {
  rt::headless::Harness h;
  auto movie = rt::Movie::fromFile(moviePath(GetParam()));
  ASSERT_TRUE(movie.ok()) << movie.error().reason;
  auto root = movie.value()->buildRoot(&h.stage());
  auto art = clipAt(*root, "gamecontainer.gameMc");
  ASSERT_TRUE(art);
  rt::NodePtr stripAtGame;
  for (const auto& f : kFrames) {
    ASSERT_TRUE(art->jump(std::string(f.label), rt::After::Stop)) << f.label;
    for (const char* p : f.paths) EXPECT_TRUE(rt::findPath(*art, p)) << p << " at " << f.label;
    if (std::string(f.label) == "game") {
      stripAtGame = rt::findPath(*art, "mcContent");
      auto pause = clipAt(*art, "pauseMc");
      ASSERT_TRUE(pause);
      EXPECT_EQ(pause->frame().n, 1);
    }
    if (std::string(f.label) == "main1") {
      // Play keeps the instances made at set-up.
      EXPECT_EQ(rt::findPath(*art, "mcContent"), stripAtGame);
      auto hint = clipAt(*art, "hint_btn");
      ASSERT_TRUE(hint);
      ASSERT_EQ(hint->frameCount(), 2);
      auto close = rt::findPath(*hint, "clsbtn");
      ASSERT_TRUE(hint->jump(rt::FrameNo{2}, rt::After::Stop));
      EXPECT_EQ(rt::findPath(*hint, "clsbtn"), close);
      EXPECT_TRUE(rt::findPath(*hint, "lang_mc"));
    }
  }
  // The start screen's captions follow the language.
  ASSERT_TRUE(art->jump(std::string("start"), rt::After::Stop));
  for (const char* b : {"btnPlay", "btnContinue", "mcMoreGames"}) {
    auto button = clipAt(*art, b);
    ASSERT_TRUE(button) << b;
    EXPECT_TRUE(button->jump(std::string("french"), rt::After::Stop)) << b;
    EXPECT_EQ(button->labelHere().value_or(""), "french") << b;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMovie, ::testing::Range(11, 17));

}  // namespace
