// Level 14's seven dial locks on its built movie: each opens only with its
// own prerequisite, and its hint button follows the first-frame test (the
// prerequisite equals 1) and its last-frame test (the progress equals 0, or
// for three locks 1, so that the hint stays while the reward lies).
#include <gtest/gtest.h>

#include "levels/level14/Level14Fixture.h"

namespace qh::test {
namespace {

struct Lock {
  const char* view;
  const char* room;          // its back room
  const char* prerequisite;  // a clue seen, a close-up opened or seen, an item used
  int lastFrameHint;         // the last frame shows the hint while the progress equals this
};

const Lock kLocks[] = {
    {"zoom2", "main2", "puzzle1", 0},    {"zoom13", "main2", "i9_hit", 1},   {"zoom14", "main4", "puzzlein2", 0},
    {"zoom15", "main2", "puzzlein3", 1}, {"zoom16", "main1", "puzzle22", 1}, {"zoom17", "main4", "i12_hit", 0},
    {"zoom19", "main3", "puzzle18", 0},
};

void PrintTo(const Lock& k, std::ostream* o) { *o << k.view; }

class Level14Locks : public Level14, public ::testing::WithParamInterface<Lock> {
protected:
  const DialLockKind& lock() const { return kindOf<DialLockKind>(GetParam().view); }
  std::shared_ptr<rt::Clip> dial(int k) const { return std::static_pointer_cast<rt::Clip>(inClip(std::string(lock().clip), "q" + std::to_string(k))); }
  void turn(int k, int taps) {
    for (int i = 0; i < taps; ++i) {
      tap(dial(k));
      h.tick();
    }
  }
  // Every dial from its first frame to its answer.
  void dialTheAnswer() {
    for (int k = 1; k <= lock().dials; ++k) turn(k, lock().answers[static_cast<std::size_t>(k)] - 1);
  }
  bool hintShown() const { return child("hint_btn")->shown(); }
  void reenter() {
    go(GetParam().room);
    go(GetParam().view);
  }
};

TEST_P(Level14Locks, OpensOnlyWithItsPrerequisiteAndShowsItsHintByBothTests) {
  const Lock& k = GetParam();
  const std::string progress(lock().progress);
  resume(k.view);
  EXPECT_FALSE(hintShown()) << "first frame, prerequisite 0";
  dialTheAnswer();
  h.step(200);
  EXPECT_EQ(field(progress), 0) << "the answer without the prerequisite opens nothing";
  EXPECT_EQ(clip("lock1")->frame().n, 1);

  // The prerequisite reached: the next click that leaves every dial on its answer opens it.
  set({{k.prerequisite, 1}});
  turn(1, dial(1)->frameCount() - 1);
  EXPECT_EQ(field(progress), 1);
  EXPECT_EQ(clip("lock1")->frame().n, 2);
  EXPECT_TRUE(locked());
  h.step(1000);
  EXPECT_TRUE(atLast(std::string(lock().clip)));
  EXPECT_FALSE(locked());
  EXPECT_EQ(hintShown(), k.lastFrameHint == 1) << "last frame, the visit it opened in";

  // A later entry with the reward lying: the first frame shows the hint, the last frame decides.
  reenter();
  EXPECT_TRUE(atLast(std::string(lock().clip)));
  EXPECT_TRUE(armed(inClip(std::string(lock().clip), std::string(lock().reward.obj))));
  EXPECT_EQ(hintShown(), k.lastFrameHint == 1) << "later entry, reward lying";

  take(inClip(std::string(lock().clip), std::string(lock().reward.obj)));
  EXPECT_EQ(field(progress), 2);
  reenter();
  EXPECT_FALSE(hintShown()) << "reward taken";
  EXPECT_FALSE(inClip(std::string(lock().clip), std::string(lock().reward.obj))->shown());
}

TEST_P(Level14Locks, WithItsPrerequisiteTheHintShowsOnEntry) {
  resume(GetParam().view, {{GetParam().prerequisite, 1}});
  EXPECT_TRUE(hintShown());
  EXPECT_EQ(child("hint_btn")->asClip()->frame().n, 1);
  tap(inClip("hint_btn", "clsbtn"));
  h.tick();
  EXPECT_EQ(child("hint_btn")->asClip()->frame().n, 2);
}

INSTANTIATE_TEST_SUITE_P(Seven, Level14Locks, ::testing::ValuesIn(kLocks),
                         [](const ::testing::TestParamInfo<Lock>& i) { return std::string(i.param.view); });

class Level14Chest : public Level14 {};

TEST_F(Level14Chest, ItsTwoRewardsAreTakenInEitherOrder) {
  for (bool elevenFirst : {true, false}) {
    SCOPED_TRACE(elevenFirst ? "item 11 first" : "item 12 first");
    resume("zoom14", {{"puzzlein2", 1}, {"puzzle14", 1}});
    const char* order[2] = {"obj11", "obj12"};
    if (!elevenFirst) std::swap(order[0], order[1]);
    for (const char* obj : order) take(inClip("zm14_mc", obj));
    EXPECT_EQ(strip(), elevenFirst ? (std::vector<int>{11, 12}) : (std::vector<int>{12, 11}));
    EXPECT_EQ(field("puzzle14"), 2);
    EXPECT_EQ(field("puzzle35"), 1);
    leave();
  }
}

}  // namespace
}  // namespace qh::test
