// Level 12's door in front of the slide puzzle, hosted by the real shell on
// the built Zova12 movie: the input lock from the puzzle's solve through the
// door's opening, and a solve that the slide test records after the player
// has already left the puzzle.
#include <gtest/gtest.h>

#include "engine/HostedShell.h"
#include "levels/level12/zova12.h"
#include "runtime/display/Find.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Input.h"
#include "runtime/system/AppEvents.h"

namespace qh {
namespace {

using rt::Value;

class Level12Door : public test::HostedShell {
protected:
  void SetUp() override {
    startOnMap(12, QH_LEVEL12_MOVIE, [] { return std::make_shared<zova12>(); });
    if (IsSkipped() || !shell) return;
    shell->tcoin = 200;
    c = hostLevel<zova12>();
    ASSERT_TRUE(c);
    h.ticks(2);
    tap("btnPlay");
    h.tick();
    ASSERT_EQ(label(), "main1");
  }

  std::string label() const { return c->gameMc->labelHere().value_or(""); }
  bool locked() const { return c->gameMc->inputLocked(); }
  void tap(const rt::NodePtr& n) {
    ASSERT_TRUE(n);
    const rt::Rect r = rt::boundsIn(*n, nullptr);
    const rt::Point p{r.x + r.w / 2, r.y + r.h / 2};
    rt::PointerInput::press(h.stage(), p);
    rt::PointerInput::release(h.stage(), p);
  }
  void tap(std::string_view path) { tap(rt::findPath(*c->gameMc, path)); }

  // From "main1" with item 4 in the door: through "zoom5" to the puzzle,
  // whose tiles then stand one move from the goal (place 6 empty, its
  // picture on place 9).
  void toPuzzleOneMoveFromTheGoal() {
    c->storeField("i4_hit", Value(1));
    tap("zoom5");
    h.tick();  // the door's first frame finds item 4 in and leads on at once
    ASSERT_EQ(label(), "zoom61");
    h.tick();  // the puzzle starts and gives input back
    ASSERT_FALSE(locked());
    const int frames[] = {1, 2, 3, 4, 5, 9, 7, 8, 6};
    for (int i = 1; i <= 9; ++i)
      c->puzz61.lock()->childAs<rt::Clip>("q" + std::to_string(i))->jump(rt::FrameNo{frames[i - 1]}, rt::After::Stop);
  }
  // The last move: ticks until its two slides have ended and input is back.
  void lastMove() {
    // A tile's picture is masked, so its box is not what shows: the tile is
    // tapped at its origin, the centre of its place.
    auto tile = rt::findPath(*c->gameMc, "puzz61.q9");
    ASSERT_TRUE(tile);
    const rt::Point p = tile->localToGlobal({0, 0});
    rt::PointerInput::press(h.stage(), p);
    rt::PointerInput::release(h.stage(), p);
    ASSERT_TRUE(locked());
    for (int t = 0; t < 60 && locked(); ++t) h.tick();
    ASSERT_FALSE(locked());
    ASSERT_EQ(c->intField("puzzle61"), 0);
  }
  // Ticks from now until the level stands in "main1"; how many of them had
  // input locked, and how many did not.
  std::pair<int, int> ticksUntilMain1() {
    int on = 0, off = 0;
    for (int t = 0; t < 120 && label() != "main1"; ++t, h.tick()) (locked() ? on : off)++;
    return {on, off};
  }

  std::shared_ptr<zova12> c;
};

TEST_F(Level12Door, SolvedOrSkippedItOpensWithInputLockedUntilItLeavesForMain1) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "solved");
    c->storeField("puzzle61", Value(0));
    c->storeField("puzzle51", Value(0));
    tap("main2");  // the room shows the door shut again
    tap("main1");
    toPuzzleOneMoveFromTheGoal();
    if (skip) {
      tap("skip_btn");
      h.tick();
      tap(shell->nodeAt("coin_puzzle_skip")->asGroup()->childNamed("btn1"));
    } else {
      lastMove();
      for (int t = 0; t < 10 && c->intField("puzzle61") == 0; ++t) {
        ASSERT_FALSE(locked());
        h.tick();
      }
    }
    ASSERT_EQ(c->intField("puzzle61"), 1);
    EXPECT_EQ(label(), "zoom5");
    const auto [lockedTicks, freeTicks] = ticksUntilMain1();
    EXPECT_EQ(freeTicks, 0);
    EXPECT_GE(lockedTicks, 8);  // the opening's frames
    ASSERT_EQ(label(), "main1");
    EXPECT_EQ(c->intField("puzzle51"), 1);
    h.tick();
    EXPECT_FALSE(locked());
    EXPECT_FALSE(c->artNode("zoom5")->shown());
  }
}

TEST_F(Level12Door, ASolveAfterThePlayerLeftIsKeptAndOpensTheDoorInTheRoom) {
  toPuzzleOneMoveFromTheGoal();
  lastMove();
  tap("downbtn");  // within the 100 ms before the solved test
  ASSERT_EQ(label(), "main1");
  h.step(300);
  EXPECT_EQ(c->intField("puzzle61"), 1);
  EXPECT_EQ(label(), "main1");
  EXPECT_FALSE(locked());
  rt::AppEvents::notifyDeactivated();  // the shell saves the paused level
  h.tick();
  const Value saved = dir.decoded("Zova12.config");
  ASSERT_TRUE(saved.map());
  EXPECT_EQ(saved.map()->get("puzzle61"), Value(1));
  EXPECT_EQ(saved.map()->get("puzzle51").toInt32(), 0);
  rt::AppEvents::notifyActivated();
  h.tick();
  tap(shell->nodeAt("popupmc")->asGroup()->childNamed("continu"));
  h.tick();

  // The next entry of the room finds the puzzle solved and the door shut:
  // its copy opens there, with input locked until its last frame.
  tap("main2");
  tap("main1");
  h.tick();  // the copy's first frame runs at the next tick
  EXPECT_EQ(c->intField("puzzle51"), 1);
  EXPECT_TRUE(locked());
  int ticks = 0;
  for (; ticks < 60 && locked(); ++ticks) {
    EXPECT_EQ(label(), "main1");
    h.tick();
  }
  EXPECT_GE(ticks, 8);
  auto door = c->gameMc->childAs<rt::Clip>("zm5_mc");
  EXPECT_EQ(door->frame().n, door->frameCount());
  EXPECT_EQ(label(), "main1");
  EXPECT_TRUE(c->artNode("zoom5")->shown());
  tap("main2");
  tap("main1");
  EXPECT_FALSE(c->artNode("zoom5")->shown());
}

}  // namespace
}  // namespace qh
