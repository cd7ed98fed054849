// Rewarded adverts on the shell movie: the coin dialogs turn to their
// confirm frame once a reward covers their price, the store's requests turn
// nothing, and the loading overlay's five seconds.
#include "shell/ShellRun.h"

namespace qh {
namespace {

using test::ShellRun;
using AdsFlow = test::ShellMovieTest;

// The coin dialog is shown on its not-enough frame; the request comes from
// its video button, or from the store's free-coins slot.
TEST_F(AdsFlow, RewardTurnsTheDialogOfTheNeedToItsConfirmFrame) {
  struct Case {
    const char* name;
    const char* dialog;
    int need;  // 0: the request came from the store
    int coins;
    bool closedBeforeReward;
    int frameAfter;
  } cases[] = {
      {"unlock, 99 coins", "coin_level", 100, 99, false, 1},
      {"skip, 49 coins", "coin_puzzle_skip", 50, 49, false, 1},
      {"skip, 10 coins: not yet enough", "coin_puzzle_skip", 50, 10, false, 2},
      {"from the store with a dialog shown", "coin_level", 0, 99, false, 2},
      {"dialog closed before the reward", "coin_level", 100, 99, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDataDir dir;
    ShellRun run(dir);
    ASSERT_TRUE(run.ok());
    run.toHome();
    run.withAdverts();
    run.setCoins(c.coins);
    rt::Clip* dialog = run.shell().clipAt(c.dialog);
    ASSERT_NE(dialog, nullptr);
    dialog->setShown(true);
    dialog->jump(rt::FrameNo{2}, rt::After::Stop);

    if (c.need != 0) {
      ASSERT_TRUE(run.tap(std::string(c.dialog) + ".watchad_btn"));
    } else {
      run.shell().app_storebtn_fun();
      ASSERT_TRUE(run.tap("buystoremc.s1"));
    }
    EXPECT_TRUE(run.shown("LoaderAnim"));
    EXPECT_FALSE(run.shell().inputLockedByShell());
    run.video()->fire(rt::AdEvent::Loaded);
    run.h().step(1);
    ASSERT_EQ(run.video()->shows(), 1);
    if (c.closedBeforeReward) dialog->setShown(false);
    run.video()->fire(rt::AdEvent::Shown);
    run.video()->fire(rt::AdEvent::Reward);
    run.h().step(1);

    const int after = c.coins + 25;
    EXPECT_EQ(run.shell().tcoin, after);
    EXPECT_EQ(run.saved("tcoin"), rt::Value(after));
    EXPECT_EQ(run.text("coin_mc1.txt"), std::to_string(after));
    EXPECT_EQ(run.text(std::string(c.dialog) + ".coin_mc1.txt"), std::to_string(after));
    EXPECT_EQ(dialog->frame().n, c.frameAfter);
    EXPECT_EQ(dialog->shown(), !c.closedBeforeReward);
    if (c.frameAfter == 1) {
      for (const char* caption : {".txt", ".btn1", ".btn2"})
        EXPECT_EQ(run.label(std::string(c.dialog) + caption), "english") << caption;
      const int price = c.need;
      EXPECT_EQ(c.need == 100 ? run.shell().tmpcoin_unlocklevelint : run.shell().tmpcoin_unlockskippuzzleint,
                after - price);
    }
  }
}

TEST_F(AdsFlow, LoadErrorEndsTheWaitAndTheOverlayGoesAfterFiveSeconds) {
  ShellRun run(dir);
  ASSERT_TRUE(run.ok());
  run.toHome();
  run.withAdverts();
  run.setCoins(99);
  run.shell().enablefalse();
  run.shell().app_loadinganimfun();
  EXPECT_TRUE(run.shown("LoaderAnim"));
  EXPECT_FALSE(run.shell().inputLockedByShell());
  run.shell().rewardadviewcallbackfunshow(100);
  run.video()->fire(rt::AdEvent::LoadError);
  run.h().step(1);
  EXPECT_FALSE(run.shell().IWantToSeeVideoNow);

  // A second request inside the five seconds does not prolong the overlay.
  run.h().step(2000);
  EXPECT_GT(run.frame("LoaderAnim.mcanim"), 1);
  run.shell().app_loadinganimfun();
  run.h().step(2990);
  EXPECT_TRUE(run.shown("LoaderAnim"));
  run.h().step(20);
  EXPECT_FALSE(run.shown("LoaderAnim"));
  EXPECT_EQ(run.frame("LoaderAnim.mcanim"), 1);
  run.h().step(3000);
  EXPECT_EQ(run.shell().tcoin, 99);
  EXPECT_EQ(run.saved("tcoin"), rt::Value(100));  // the balance set by the test was never saved
  EXPECT_EQ(run.video()->shows() + run.inter()->shows(), 0);
}

}  // namespace
}  // namespace qh
