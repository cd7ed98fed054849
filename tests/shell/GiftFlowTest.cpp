// The daily gift on the shell movie with the virtual clock and a settable
// wall clock: the period, the countdown captions, opening by itself when
// due, collecting, a clock set back, and a period after 2038.
#include "runtime/system/Chance.h"
#include "shell/ShellRun.h"

namespace qh {
namespace {

using test::ShellRun;
using GiftFlow = test::ShellMovieTest;

int64_t savedStamp(ShellRun& run) { return static_cast<int64_t>(run.saved("lastdatetimestamp").toNumber()); }

// Puts the wall clock at the whole second `secondsIntoPeriod` after the
// period's start; the next countdown tick, less than a second away, reads it.
void clockForNextTick(ShellRun& run, int64_t secondsIntoPeriod) {
  rt::WallClock::set((run.shell().lastdatetimestamp + secondsIntoPeriod) * 1000);
}

TEST_F(GiftFlow, PeriodCountdownDueOpeningAndCollection) {
  ShellRun run(dir);
  ASSERT_TRUE(run.ok());
  run.toHome();
  const int64_t start = savedStamp(run);
  EXPECT_EQ(start, rt::WallClock::nowMs() / 1000);
  run.h().step(1000);
  EXPECT_EQ(run.text("gifttimer.txt"), "23:59:59");

  // Not due yet: the gift-timer button opens the wait notice.
  ASSERT_TRUE(run.tap("gifttimerbtn"));
  EXPECT_TRUE(run.shown("wait_gift"));
  EXPECT_FALSE(run.shown("gift_boxmc"));
  ASSERT_TRUE(run.tap("wait_gift.close_btn"));
  EXPECT_FALSE(run.shown("wait_gift"));

  // The store's own gift-timer button does the same and the store stays.
  run.shell().app_storebtn_fun();
  ASSERT_TRUE(run.tap("buystoremc.gifttimerbtn"));
  EXPECT_TRUE(run.shown("wait_gift"));
  EXPECT_TRUE(run.shown("buystoremc"));
  ASSERT_TRUE(run.tap("wait_gift.close_btn"));

  // One second before it is due, with the store shown.
  clockForNextTick(run, 86399);
  run.h().step(1000);
  EXPECT_EQ(run.text("gifttimer.txt"), "00:01");
  EXPECT_EQ(run.text("buystoremc.gifttimer.txt"), "00:01");
  const int clicks = run.clicks();
  run.h().step(1000);
  EXPECT_EQ(run.text("gifttimer.txt"), "00:00:00");
  EXPECT_EQ(run.text("buystoremc.gifttimer.txt"), "00:01");  // the due tick leaves the store alone
  EXPECT_TRUE(run.shown("gift_boxmc"));
  EXPECT_EQ(run.text("gift_boxmc.coin_mc.txt"), "100");
  EXPECT_EQ(run.clicks(), clicks + 1);
  EXPECT_EQ(run.saved("giftcollectbol"), rt::Value(true));
  EXPECT_FALSE(run.shell().inputLockedByShell());
  run.h().step(5000);  // the countdown has stopped
  EXPECT_EQ(run.text("gifttimer.txt"), "00:00:00");
  EXPECT_EQ(savedStamp(run), start);

  // Collect: the draw picks frame 7, whose reward is 90 coins.
  run.shell().setShownAt("buystoremc", false);
  rt::Chance::script({0.55});
  ASSERT_TRUE(run.tap("gift_boxmc.gift_collectbtn"));
  EXPECT_EQ(run.frame("gift_boxmc.mc_giftbox_anim"), 7);
  EXPECT_TRUE(run.shell().inputLockedByShell());
  for (int i = 0; i < 30 && run.frame("gift_boxmc.mc_giftbox_anim.mc") < 12; ++i) run.h().tick();
  EXPECT_EQ(run.shell().tcoin, 100);
  run.h().tick();
  ASSERT_EQ(run.frame("gift_boxmc.mc_giftbox_anim.mc"), 13);
  const int64_t paidAt = rt::WallClock::nowMs() / 1000;
  EXPECT_EQ(run.shell().tcoin, 190);
  EXPECT_EQ(run.saved("tcoin"), rt::Value(190));
  EXPECT_EQ(run.text("gift_boxmc.coin_mc.txt"), "190");
  EXPECT_EQ(savedStamp(run), paidAt);
  EXPECT_EQ(run.saved("giftcollectbol"), rt::Value(false));

  for (int i = 0; i < 30 && run.frame("gift_boxmc.mc_giftbox_anim.mc") < 22; ++i) run.h().tick();
  ASSERT_EQ(run.frame("gift_boxmc.mc_giftbox_anim.mc"), 22);
  run.h().ticks(3);
  EXPECT_EQ(run.frame("gift_boxmc.mc_giftbox_anim.mc"), 22);  // it stops there
  EXPECT_TRUE(run.shell().inputLockedByShell());
  run.h().step(2800);
  EXPECT_TRUE(run.shown("gift_boxmc"));
  run.h().step(200);
  EXPECT_FALSE(run.shown("gift_boxmc"));
  EXPECT_FALSE(run.shell().inputLockedByShell());
  EXPECT_EQ(run.frame("gift_boxmc.mc_giftbox_anim"), 1);
  EXPECT_EQ(run.shell().tcoin, 190);
  EXPECT_EQ(run.text("gifttimer.txt"), GameShell::convertToHHMMSS(86400 - (rt::WallClock::nowMs() / 1000 - paidAt)));
}

TEST_F(GiftFlow, PickedFrameWithoutARewardClosesAndUnlocksWithoutPaying) {
  ShellRun run(dir);
  ASSERT_TRUE(run.ok());
  run.toHome();
  run.shell().giftcollectbol = true;
  run.shell().giftboxanimfun();
  rt::Clip* anim = run.shell().clipAt("gift_boxmc.mc_giftbox_anim");
  ASSERT_NE(anim, nullptr);
  anim->jump(rt::FrameNo{7}, rt::After::Stop);
  ASSERT_NE(anim->childNamed("mc"), nullptr);
  anim->take(*anim->childNamed("mc"));
  rt::Chance::script({0.55});
  ASSERT_TRUE(run.tap("gift_boxmc.gift_collectbtn"));
  EXPECT_FALSE(run.shown("gift_boxmc"));
  EXPECT_FALSE(run.shell().inputLockedByShell());
  EXPECT_EQ(anim->frame().n, 1);
  EXPECT_EQ(run.shell().tcoin, 100);
}

// The Back key unlocks input while the paid gift's dialog still shows; a
// second tap on collect then pays nothing.
TEST_F(GiftFlow, AGiftIsPaidOnceEvenWhenTheBackKeyUnlocksTheDialog) {
  ShellRun run(dir);
  ASSERT_TRUE(run.ok());
  run.toHome();
  clockForNextTick(run, 86400);
  run.h().step(1000);
  ASSERT_TRUE(run.shown("gift_boxmc"));
  rt::Chance::script({0.55});
  ASSERT_TRUE(run.tap("gift_boxmc.gift_collectbtn"));
  for (int i = 0; i < 30 && run.frame("gift_boxmc.mc_giftbox_anim.mc") < 22; ++i) run.h().tick();
  ASSERT_EQ(run.shell().tcoin, 190);
  rt::headless::keyBack();
  ASSERT_FALSE(run.shell().inputLockedByShell());
  ASSERT_TRUE(run.tap("Exit_mc.close_btn"));
  rt::Chance::script({0.75});
  ASSERT_TRUE(run.tap("gift_boxmc.gift_collectbtn"));
  run.h().step(8000);
  EXPECT_EQ(run.shell().tcoin, 190);
  EXPECT_EQ(run.saved("tcoin"), rt::Value(190));
  EXPECT_FALSE(run.shown("gift_boxmc"));
  EXPECT_FALSE(run.shell().inputLockedByShell());
}

TEST_F(GiftFlow, AClockSetBackRestartsThePeriodWithoutPaying) {
  ShellRun run(dir);
  ASSERT_TRUE(run.ok());
  run.toHome();
  run.h().step(1000);
  rt::WallClock::shift(-3 * 86400 * 1000LL);
  run.h().step(1000);
  EXPECT_EQ(run.text("gifttimer.txt"), "00:00");
  const int64_t now = rt::WallClock::nowMs() / 1000;
  EXPECT_EQ(run.shell().lastdatetimestamp, now);
  EXPECT_EQ(savedStamp(run), now);
  EXPECT_EQ(run.saved("giftcollectbol"), rt::Value(false));
  EXPECT_FALSE(run.shown("gift_boxmc"));
  EXPECT_EQ(run.shell().tcoin, 100);
  run.h().step(1000);
  EXPECT_EQ(run.text("gifttimer.txt"), "23:59:59");
}

// 2040-01-01: the period's start no longer fits 32 bits; it is kept across a
// restart and the gift falls due on the level map, where the gift-timer
// button opens it.
TEST_F(GiftFlow, PeriodAfter2038SurvivesARestartAndFallsDueOnTheLevelMap) {
  constexpr int64_t k2040Ms = 2208988800000;
  int64_t start = 0;
  {
    ShellRun run(dir, k2040Ms);
    ASSERT_TRUE(run.ok());
    run.toHome();
    start = savedStamp(run);
    EXPECT_GT(start, int64_t{1} << 31);
    EXPECT_EQ(start, k2040Ms / 1000 + 20);
  }
  ShellRun run(dir, (start + 3600) * 1000);
  ASSERT_TRUE(run.ok());
  run.toHome();
  EXPECT_EQ(run.shell().lastdatetimestamp, start);
  ASSERT_TRUE(run.tap("playbtn"));
  ASSERT_EQ(run.shell().labelHere(), "App_Level_sel");
  run.h().step(1000);
  EXPECT_EQ(run.text("gifttimer.txt"), GameShell::convertToHHMMSS(86400 - (rt::WallClock::nowMs() / 1000 - start)));
  ASSERT_TRUE(run.tap("gifttimerbtn"));
  EXPECT_TRUE(run.shown("wait_gift"));
  ASSERT_TRUE(run.tap("wait_gift.close_btn"));

  clockForNextTick(run, 86400);
  run.h().step(1000);
  EXPECT_EQ(run.text("gifttimer.txt"), "00:00:00");
  EXPECT_TRUE(run.shown("gift_boxmc"));
  run.shell().setShownAt("gift_boxmc", false);
  ASSERT_TRUE(run.tap("gifttimerbtn"));
  EXPECT_TRUE(run.shown("gift_boxmc"));
}

}  // namespace
}  // namespace qh
