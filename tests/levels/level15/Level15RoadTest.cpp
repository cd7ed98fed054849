// Level 15's road on its built art: the item panels, drops that no rule
// takes, the two items of "zoom1", the three close-up items, and what the
// shell shows of the level (its language, its walkthrough).
#include <gtest/gtest.h>

#include "levels/level15/Level15Fixture.h"
#include "shell/settings.h"

namespace qh::test {
namespace {

class Level15Road : public Level15 {};

TEST_F(Level15Road, EachPanelTakesItsItemsInAnyOrderOverSeveralVisitsAndPlaysTenMillisecondsAfterTheLast) {
  struct Case {
    const char* view;
    const char* room;
    const char* panel;
    const char* progress;
    std::vector<int> items;  // in the order dropped; the panel's slot i<J> shows its J-th item
    std::vector<int> slots;  // the slot each item fills
  };
  const Case cases[] = {
      {"zoom5", "main1", "zm5_mc", "puzzle5", {4, 1, 3}, {3, 1, 2}},
      {"zoom11", "main3", "zm11_mc", "puzzle11", {8, 2, 7, 5}, {4, 1, 3, 2}},
      {"zoom18", "main2", "zm18_mc", "puzzle18", {13, 11, 12}, {3, 1, 2}},
  };
  for (const Case& k : cases) {
    resume(k.room, {}, k.items);
    std::set<int> filled;
    for (std::size_t j = 0; j < k.items.size(); ++j) {
      tap(child(k.view));
      h.tick();
      for (int s = 1; s <= static_cast<int>(k.slots.size()); ++s)
        EXPECT_EQ(inClip(k.panel, "i" + std::to_string(s))->shown(), filled.contains(s)) << k.view << " slot " << s;
      use(k.items[j], clip(k.panel));
      filled.insert(k.slots[j]);
      if (j + 1 < k.items.size()) {
        EXPECT_EQ(field(k.progress), 0) << k.view;
        tap(child("downbtn"));  // and back on the next round
        continue;
      }
      EXPECT_EQ(field(k.progress), 1) << k.view;
      EXPECT_TRUE(locked()) << k.view;
      h.step(5);
      EXPECT_EQ(frameOf(k.panel), 1) << k.view;
      h.step(10);
      // The vault door's second frame leads on to its puzzle at once.
      if (std::string(k.view) == "zoom5") {
        EXPECT_EQ(label(), "zoom62");
      } else {
        EXPECT_GE(frameOf(k.panel), 2) << k.view;
      }
    }
    EXPECT_TRUE(strip().empty()) << k.view;
    leave();
  }
}

TEST_F(Level15Road, AnItemWithoutARuleInTheViewGoesBackToItsSlotAndRecordsNothing) {
  struct Case {
    const char* what;
    const char* view;
    const char* target;
    int item;
  };
  const Case cases[] = {
      {"item 1 on the panel of zoom11", "zoom11", "zm11_mc", 1},
      {"item 6 on the lock of zoom3", "zoom3", "zm3_mc", 6},
      {"item 14 on the machine of zoom7", "zoom7", "zm7_mc", 14},
  };
  for (const Case& k : cases) {
    resume(k.view, {}, {k.item});
    const auto slot = c->slotClip(1);
    const std::pair<double, double> home{slot->x(), slot->y()};
    const rt::Value before = rt::Value(std::make_shared<rt::ValueMap>(c->sharedobj.data));
    use(k.item, clip(k.target));
    h.tick();
    EXPECT_EQ(std::make_pair(slot->x(), slot->y()), home) << k.what;
    EXPECT_EQ(strip(), (std::vector<int>{k.item})) << k.what;
    EXPECT_EQ(rt::Value(std::make_shared<rt::ValueMap>(c->sharedobj.data)), before) << k.what;
    EXPECT_EQ(frameOf(k.target), 1) << k.what;
    leave();
  }
}

TEST_F(Level15Road, TheDeskOffersItsTwoButtonsOnTwoChannelsEitherFirst) {
  for (int first : {1, 2}) {
    resume("zoom1");
    const int second = 3 - first;
    ASSERT_TRUE(armed(child("obj1")) && armed(child("obj2"))) << first;
    take(child("obj" + std::to_string(first)));
    EXPECT_TRUE(armed(child("obj" + std::to_string(second)))) << first;
    take(child("obj" + std::to_string(second)));
    EXPECT_EQ(strip(), (std::vector<int>{first, second}));
    EXPECT_EQ(std::make_pair(field("puzzle1"), field("puzzle35")), std::make_pair(1, 1));
    tap(child("downbtn"));
    for (const char* gone : {"obj1", "obj2", "zoom1"}) EXPECT_FALSE(child(gone)->shown()) << first << " " << gone;
    leave();
  }
}

// Items 15 and 9 open the key tags, which one tap turns over for good; item
// 10 opens the clue card, which arms the pads. Each leaves the strip at the
// first back or close tap, or the next game start, after its step is done.
TEST_F(Level15Road, EachCloseUpItemShowsItsClueAndLeavesOnceItsStepIsDone) {
  struct Case {
    int item;
    const char* closeUp;
    const char* clip;  // the tag that opens; none for the card
    const char* flag;
    const char* done;  // the field of the step the item serves
  };
  const Case cases[] = {
      {15, "iner1", "in1_mc", "puzzlein1", "puzzle6"},
      {9, "iner2", "in2_mc", "puzzlein2", "puzzle12"},
      {10, "iner3", "", "puzzlein3", "puzzle13"},
  };
  enum class Way { Back, Close, Start };
  for (const Case& k : cases) {
    resume("zoom9", {}, {k.item, 2});
    pressItem(k.item);
    ASSERT_EQ(label(), k.closeUp);
    if (*k.clip) {
      EXPECT_EQ(field(k.flag), 0);
      tap(clip(k.clip));
      h.step(1000);
    }
    EXPECT_EQ(field(k.flag), 1) << k.closeUp;
    tap(child("closeBtn"));
    EXPECT_EQ(label(), "zoom9");
    pressItem(k.item);
    if (*k.clip) {
      EXPECT_EQ(frameOf(k.clip), lastFrameOf(k.clip)) << k.closeUp << ": open at once";
    }
    tap(child("closeBtn"));
    leave();
    for (Way way : {Way::Back, Way::Close, Way::Start}) {
      const char* what = way == Way::Back ? "back" : way == Way::Close ? "close" : "start";
      // The step done before the game starts, or while it is in play.
      resume("zoom9", way == Way::Start ? Fields{{k.done, 1}} : Fields{}, {k.item, 2});
      if (way != Way::Start) {
        set({{k.done, 1}});
        EXPECT_EQ(strip(), (std::vector<int>{k.item, 2})) << k.closeUp << " " << what;
        if (way == Way::Back) {
          tap(child("downbtn"));
        } else {
          pressItem(k.item);
          tap(child("closeBtn"));
        }
      }
      EXPECT_EQ(strip(), (std::vector<int>{2})) << k.closeUp << " " << what;
      leave();
    }
  }
}

TEST_F(Level15Road, InFrenchTheRoomsHintsAndTheSkipButtonsSayFrenchAndTheWalkthroughIsLevelFifteens) {
  shell->main_languge = "french";
  for (const char* scene : {"main1", "main2", "main3", "main4", "zoom61", "zoom62"}) {
    resume(scene);
    const bool puzzle = std::string(scene).starts_with("zoom");
    auto caption = puzzle ? clip("skip_btn") : std::dynamic_pointer_cast<rt::Clip>(inClip("hint_btn", "lang_mc"));
    ASSERT_TRUE(caption) << scene;
    EXPECT_EQ(caption->labelHere(), "french") << scene;
    leave();
  }
  resume("main1");
  rt::Links::clearRecorded();
  tap(c->gameMc->ref<rt::Node>("WalkThroughMc"));
  ASSERT_EQ(rt::Links::recorded().size(), 1u);
  EXPECT_EQ(rt::Links::recorded()[0].url, settings::app_game_walkarr[15]);
}

}  // namespace
}  // namespace qh::test
