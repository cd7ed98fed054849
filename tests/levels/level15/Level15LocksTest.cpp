// Level 15's seven dial locks and the drawer of "zoom15" on its built art:
// each lock opens only with its own clue and offers its hint only while it
// is closed and its clue found; the drawer opens with one click at any time.
#include <gtest/gtest.h>

#include "levels/level15/Level15Fixture.h"

namespace qh::test {
namespace {

class Level15Locks : public Level15 {
protected:
  bool hintShown() const { return child("hint_btn") && child("hint_btn")->shown(); }
};

TEST_F(Level15Locks, EachLockOpensOnlyWithItsOwnClueWhichAloneShowsItsHint) {
  struct Case {
    const char* view;
    const char* clue;  // a view seen, a close-up opened, an item used, a sequence solved
    int item;
  };
  const Case cases[] = {
      {"zoom3", "puzzle2", 3},   {"zoom4", "puzzle2", 4},    {"zoom6", "puzzlein1", 6}, {"zoom8", "i6_hit", 7},
      {"zoom10", "puzzle9", 8},  {"zoom12", "puzzlein2", 10}, {"zoom14", "puzzle13", 11},
  };
  const std::set<std::string> clues = {"puzzle2", "puzzlein1", "i6_hit", "puzzle9", "puzzlein2", "puzzle13"};
  for (const Case& k : cases) {
    const DialLockKind& lock = lockOf(k.view);
    EXPECT_EQ(lock.clue, k.clue) << k.view;
    for (bool own : {false, true}) {
      // Every other lock's clue found, and this one's only in the second run.
      Fields fields;
      for (const std::string& c : clues)
        if (c != k.clue || own) fields[c] = 1;
      resume(k.view, fields);
      EXPECT_EQ(hintShown(), own) << k.view;
      dialAnswer(k.view);
      EXPECT_EQ(field(std::string(lock.progress)), own ? 1 : 0) << k.view << (own ? " with" : " without") << " its clue";
      EXPECT_EQ(frameOf("lock1"), own ? 2 : 1) << k.view;
      h.step(1000);
      EXPECT_FALSE(hintShown()) << k.view << ": an open lock offers no hint";
      if (own) {
        EXPECT_TRUE(armed(inClip(std::string(lock.clip), std::string(lock.reward.obj)))) << k.view;
        take(inClip(std::string(lock.clip), std::string(lock.reward.obj)));
        EXPECT_EQ(strip(), (std::vector<int>{k.item})) << k.view;
      }
      leave();
    }
  }
}

TEST_F(Level15Locks, TheDrawerOpensWithOneClickAtAnyTimeAndASecondDoesNothing) {
  resume("zoom15");
  tap(clip("zm15_mc"));
  EXPECT_EQ(field("puzzle15"), 1);
  EXPECT_TRUE(locked());
  EXPECT_EQ(audio->playsOf("slide"), 1);
  h.step(1000);
  EXPECT_FALSE(locked());
  EXPECT_EQ(frameOf("zm15_mc"), lastFrameOf("zm15_mc"));
  // A second click, on the drawer's front beside the crowbar's place.
  const rt::Point front = rt::toStage(*clip("zm15_mc"), {0, 110});
  rt::PointerInput::press(h.stage(), front);
  rt::PointerInput::release(h.stage(), front);
  h.step(100);
  EXPECT_EQ(field("puzzle15"), 1);
  EXPECT_EQ(audio->playsOf("slide"), 1);
  take(inClip("zm15_mc", "obj12"));
  EXPECT_EQ(field("puzzle15"), 2);
  EXPECT_EQ(strip(), (std::vector<int>{12}));
}

}  // namespace
}  // namespace qh::test
