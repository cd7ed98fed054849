// The level controller core hosted by the real shell: the built shell movie
// on a headless stage, the engine tests' own level movie hosted as level 11,
// a controller built on the engine, and real save files in a temporary
// directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/EngineFixtures.h"
#include "engine/HostedShell.h"
#include "levelhost/LevelArtContract.h"
#include "runtime/backend/headless/Harness.h"
#include "runtime/movie/Movie.h"
#include "runtime/sound/Mixer.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "shell/GameShell.h"
#include "shell/ShellStart.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::Value;
using test::TraceController;

class HostedLevel : public test::HostedShell {
protected:
  void SetUp() override {
    startOnMap(11, QH_HOSTED_LEVEL_MOVIE, [] { return std::make_shared<TraceController>(11); });
  }
  std::shared_ptr<TraceController> open() { return hostLevel<TraceController>(); }
  std::string label(const TraceController& c) { return c.gameMc->labelHere().value_or(""); }
};

TEST_F(HostedLevel, HostedArtMeetsTheContractWithItsSlots) {
  ASSERT_TRUE(open());
  auto art = shell->currentLevelGameMc->asClip();
  ASSERT_TRUE(art->symbol());
  auto breach = levelArtBreach(*art->symbol(), movie->library().get());
  EXPECT_FALSE(breach) << *breach;
}

TEST_F(HostedLevel, AttachedLevelReachesItsStartScreenOnTheSecondTick) {
  auto c = open();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mcRoot, shell.get());
  EXPECT_EQ(c->gameMc, shell->currentLevelGameMc);
  EXPECT_EQ(c->gameMc->frame().n, 1);
  EXPECT_FALSE(c->gameMc->isRunning());
  EXPECT_FALSE(c->gameMc->tabEnabled());
  h.tick();
  EXPECT_EQ(label(*c), "add");
  EXPECT_TRUE(c->trace.empty());
  h.tick();
  EXPECT_EQ(label(*c), "start");
  EXPECT_EQ(c->trace, (std::vector<std::string>{"add", "start"}));
  EXPECT_FALSE(c->hasSavedMarker());
}

TEST_F(HostedLevel, GameInProgressSurvivesLeavingAndComesBackInANewController) {
  auto first = open();
  ASSERT_TRUE(first);
  h.ticks(2);
  first->play();
  EXPECT_EQ(label(*first), "main1");
  EXPECT_EQ(first->trace, (std::vector<std::string>{"add", "start", "game", "main1"}));
  EXPECT_EQ(dir.decoded("Zova11.config"), Value::newMap());  // Play wrote the empty record
  first->storeField("puzzle3", Value(1));
  first->storeField("i2_hit", Value(1));
  first->sharedobj.data.set("timeCount", Value(42));
  first->sharedobj.data.set("inven1", InventorySlotRecord::occupiedBy(5));
  rt::LifeToken firstLife = shell->levelLife();

  shell->backhomefunction();  // in play, the pause art on frame 1: the level is saved
  EXPECT_FALSE(firstLife.alive());
  Value file = dir.decoded("Zova11.config");
  ASSERT_TRUE(file.isMap());
  EXPECT_EQ(file.map()->get("labelname"), Value("main1"));
  EXPECT_EQ(file.map()->get("saved"), Value("saved"));
  EXPECT_EQ(file.map()->get("puzzle3"), Value(1));
  EXPECT_EQ(file.map()->get("timeCount"), Value(42));

  auto second = open();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  h.ticks(2);
  EXPECT_EQ(label(*second), "start");
  EXPECT_TRUE(second->hasSavedMarker());
  EXPECT_EQ(second->puzzle[3], 1);
  EXPECT_EQ(second->i_hit[2], 1);
  EXPECT_EQ(second->timeCount, 42);
  EXPECT_EQ(second->sharedobj.data.get("inven1"), InventorySlotRecord::occupiedBy(5));
  EXPECT_EQ(first->trace.size(), 4u);  // the first controller ran nothing more

  // Leaving from the start screen (no pause art there) keeps the game on disk.
  shell->backhomefunction();
  auto third = open();
  ASSERT_TRUE(third);
  h.ticks(2);
  EXPECT_TRUE(third->hasSavedMarker());
  third->resume();
  EXPECT_EQ(label(*third), "main1");
  EXPECT_EQ(third->timeCount, 42);
}

TEST_F(HostedLevel, DamagedSaveFileOffersNoGameAndIsMovedAside) {
  dir.writeRaw("Zova11.config", "{\"saved\": \"saved\", \"puzzle3\": ");
  auto c = open();
  ASSERT_TRUE(c);
  h.ticks(2);
  EXPECT_EQ(label(*c), "start");
  EXPECT_FALSE(c->hasSavedMarker());
  EXPECT_FALSE(c->gameMc->childNamed("btnContinue")->shown());
  EXPECT_EQ(c->puzzle[3], 0);
  EXPECT_EQ(dir.readRaw("Zova11.config.damaged"), "{\"saved\": \"saved\", \"puzzle3\": ");
  // Play writes the empty record beside the copy that was kept.
  c->play();
  EXPECT_EQ(dir.decoded("Zova11.config"), Value::newMap());
  EXPECT_TRUE(dir.exists("Zova11.config.damaged"));
}

}  // namespace
}  // namespace qh
