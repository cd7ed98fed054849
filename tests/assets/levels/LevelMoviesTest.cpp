// The level movies as the runtime builds them: each loads without a class
// bound to its document, rests on "add", offers the children that the level
// controller and the shell reach on each of its frames, and meets the
// hosting contract the shell checks before it hosts a level. The two
// galleries, which place every builder of the level art once, are held to
// the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelhost/LevelArtContract.h"
#include "runtime/backend/headless/Harness.h"
#include "runtime/display/Find.h"
#include "runtime/movie/Movie.h"

namespace {

struct FrameChildren {
  const char* label;
  std::vector<const char*> paths;  // below gameMc
};

const std::vector<FrameChildren> kFrames = {
    {"start", {"btnPlay", "btnContinue", "mcMoreGames", "Adsmc.mc", "Home_btn", "earnbtn", "txtCoins"}},
    {"game", {"mcGamePlayUiContainer", "zoomUI", "pauseMc", "mcContent.mcContainer.i1", "mcContent.mcContainer.i34",
              "_tween1", "Home_btn", "earnbtn", "txtCoins"}},
    {"main1", {"hint_btn.lang_mc", "pauseMc", "mcContent.mcContainer.i34", "_tween1", "Home_btn"}},
    {"cong", {"congUI"}},
};

std::string moviePath(const std::string& name) {
  return (name.rfind("gallery", 0) == 0 ? std::string(QH_GALLERY_DIR) : std::string(QH_LEVELS_DIR)) + "/" + name +
         ".qhm";
}

std::shared_ptr<rt::Clip> clipAt(const rt::Node& root, std::string_view path) {
  auto n = rt::findPath(root, path);
  return n && n->asClip() ? std::static_pointer_cast<rt::Clip>(n) : nullptr;
}

class LevelMovie : public ::testing::TestWithParam<std::string> {};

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

TEST_P(LevelMovie, MeetsTheHostingContractWithAnUnmaskedStrip) {
  auto movie = rt::Movie::fromFile(moviePath(GetParam()));
  ASSERT_TRUE(movie.ok()) << movie.error().reason;
  const rt::Library& lib = *movie.value()->library();
  auto art = lib.find("LevelArt");
  ASSERT_TRUE(art);
  EXPECT_EQ(qh::levelArtBreach(*art, &lib).value_or("met"), "met");
  // A dragged item stays inside the strip: a mask on its way would clip it.
  for (const char* id : {"LevelArt", "InventoryStrip", "InventorySlots"}) {
    auto sym = lib.find(id);
    ASSERT_TRUE(sym) << id;
    for (const auto& p : sym->timeline.placements) EXPECT_EQ(p.maskUntil, 0) << id << " masks depth " << p.depth;
  }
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
      // Item F is frame F of a slot and of the flying item; a free slot is hidden.
      for (const char* p : {"mcContent.mcContainer.i1", "mcContent.mcContainer.i34", "_tween1"}) {
        auto c = clipAt(*art, p);
        ASSERT_TRUE(c) << p;
        EXPECT_EQ(c->frameCount(), 30) << p;
      }
      EXPECT_FALSE(rt::findPath(*art, "mcContent.mcContainer.i1")->shown());
    }
    if (std::string(f.label) == "main1") EXPECT_EQ(rt::findPath(*art, "mcContent"), stripAtGame);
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

INSTANTIATE_TEST_SUITE_P(Levels, LevelMovie,
                         ::testing::Values("Zova11", "Zova12", "Zova13", "Zova14", "Zova15", "Zova16", "gallery",
                                           "gallery2"));

}  // namespace
