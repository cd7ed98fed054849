// The drag-to-target puzzle: drops on the piece's own target, the solved
// exit and the reset.
#include <gtest/gtest.h>

#include "levels/puzzles/DragTargetPuzzle.h"
#include "levels/puzzles/PuzzleFixture.h"
#include "runtime/display/Input.h"

namespace qh {
namespace {

using puzzles::DragTargetPuzzle;
using puzzles::kLevel11Drag;
using test::PuzzleWorld;

struct DragWorld : PuzzleWorld {
  DragTargetPuzzle puzzle;
  std::shared_ptr<rt::Clip> puzz;

  DragWorld() : puzzle(makeLevel(), kLevel11Drag) {
    go("zoom61");
    puzz = art->childAs<rt::Clip>("puzz61");
    puzzle.attach(puzz);
    movie.h.tick();
  }
  LevelController& makeLevel() {
    std::vector<rt::PlacementDesc> parts;
    for (int i = 1; i <= 9; ++i) {
      parts.push_back(at("Piece", "q" + std::to_string(i), 1, 2, 60.0 * i, 300));
      parts.push_back(at("Target", "hit" + std::to_string(i), 1, 2, 60.0 * i, 0));
    }
    clip("Piece", 1);
    clip("Target", 2);
    clip("Puzz", 2, parts);
    host({"blank", "main4", "zoom6", "zoom61"}, {at("Puzz", "puzz61", 4, 4, 100, 100)});
    return *c;
  }
  std::shared_ptr<rt::Clip> piece(int i) const { return puzz->childAs<rt::Clip>("q" + std::to_string(i)); }
  std::shared_ptr<rt::Clip> target(int i) const { return puzz->childAs<rt::Clip>("hit" + std::to_string(i)); }
  int filled() const {
    int n = 0;
    for (int i = 1; i <= 9; ++i) n += target(i)->frame().n == 2;
    return n;
  }
};

TEST(DragTargetPuzzle, OnlyThePiecesOwnTargetTakesIt) {
  struct Case {
    const char* what;
    int onto;  // target number, 0 for empty space
    double dx;
    bool placed;
  };
  const Case cases[] = {
      {"own target", 3, 0, true},
      {"own target, boxes overlapping in part", 3, 30, true},
      {"another piece's target", 4, 0, false},
      {"no target", 0, 0, false},
  };
  for (const Case& k : cases) {
    DragWorld w;
    auto p = w.piece(3);
    const double hx = p->x(), hy = p->y();
    if (k.onto)
      w.drag(*p, *w.target(k.onto), k.dx);
    else
      w.drag(*p, *w.art->childNamed("puzz61"), 0, 500);
    EXPECT_EQ(w.puzzle.stzm61, 3) << k.what;
    EXPECT_EQ(!p->shown(), k.placed) << k.what;
    EXPECT_EQ(w.filled(), k.placed ? 1 : 0) << k.what;
    if (!k.placed) {
      EXPECT_EQ(std::make_pair(p->x(), p->y()), std::make_pair(hx, hy)) << k.what;
    }
    w.wait(300);
    EXPECT_EQ(w.label(), "zoom61") << k.what;
  }
}

TEST(DragTargetPuzzle, TheNinthPieceSolvesAfterTheDelay) {
  DragWorld w;
  for (int i = 1; i <= 9; ++i) w.drag(*w.piece(i), *w.target(i));
  EXPECT_EQ(w.filled(), 9);
  w.wait(150);
  EXPECT_EQ(w.label(), "zoom61");
  EXPECT_EQ(w.c->puzzle[61], 0);
  EXPECT_TRUE(w.skipOffered());
  auto skip = w.art->childNamed("skip_btn");
  w.wait(100);
  EXPECT_FALSE(skip->shown());
  EXPECT_EQ(w.shell->withdrawn, 1);
  EXPECT_EQ(w.puzz->frame().n, 2);
  EXPECT_EQ(w.c->puzzle[61], 1);
  EXPECT_EQ(w.c->sharedobj.data.get("puzzle61"), rt::Value(1));
  EXPECT_EQ(w.label(), "zoom6");
  w.wait(100);
  EXPECT_FALSE(w.locked());
  EXPECT_FALSE(w.dir.exists("Zova11.config"));  // solving writes no file
}

TEST(DragTargetPuzzle, ResetUndoesThePuzzleAndUsesTheResetRow) {
  DragWorld w;
  for (int i = 1; i <= 8; ++i) w.drag(*w.piece(i), *w.target(i));
  ASSERT_EQ(w.filled(), 8);
  w.puzzle.reset();
  EXPECT_EQ(w.filled(), 0);
  for (int i = 1; i <= 9; ++i) {
    auto p = w.piece(i);
    EXPECT_TRUE(p->shown()) << i;
    EXPECT_EQ(p->x(), kLevel11Drag.resetX[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(p->y(), 202.4) << i;
    EXPECT_EQ(p->propOr("dx"), rt::Value(p->x())) << i;
  }
  // A test scheduled before the reset finds the targets empty.
  w.wait(300);
  EXPECT_EQ(w.label(), "zoom61");
  EXPECT_EQ(w.c->puzzle[61], 0);
}

TEST(DragTargetPuzzle, LeavingAndComingBackStartsAfresh) {
  DragWorld w;
  w.drag(*w.piece(1), *w.target(1));
  w.go("main4");
  w.go("zoom61");
  w.puzz = w.art->childAs<rt::Clip>("puzz61");
  w.puzzle.attach(w.puzz);
  w.movie.h.tick();
  EXPECT_EQ(w.filled(), 0);
  EXPECT_TRUE(w.piece(1)->shown());
}

// A solved test that falls due after the player left still sees the
// targets of that visit; once a new start has replaced the visit, it sees
// the new visit's.
TEST(DragTargetPuzzle, ATestDueAfterLeavingSeesTheTargetsOfItsVisit) {
  for (bool startedAgain : {false, true}) {
    DragWorld w;
    for (int i = 1; i <= 9; ++i) w.drag(*w.piece(i), *w.target(i));
    w.go("main4");
    w.puzz.reset();  // the view's clip is held by nothing but the puzzle now
    if (startedAgain) {
      w.go("zoom61");
      w.puzz = w.art->childAs<rt::Clip>("puzz61");
      w.puzzle.attach(w.puzz);
      w.movie.h.tick();
    }
    w.wait(300);
    const char* what = startedAgain ? "started again" : "left";
    EXPECT_EQ(w.c->puzzle[61], startedAgain ? 0 : 1) << what;
    EXPECT_EQ(w.c->sharedobj.data.get("puzzle61"), startedAgain ? rt::Value() : rt::Value(1)) << what;
    EXPECT_EQ(w.label(), startedAgain ? "zoom61" : "main4") << what;
    EXPECT_FALSE(w.locked()) << what;
  }
}

// A drag ends wherever the pointer lets go, beyond the art included, and at
// a pointer cancel: the piece goes home and the next press drags again.
TEST(DragTargetPuzzle, AReleaseOutsideTheArtOrACancelSendsThePieceHome) {
  enum class End { ReleaseOutside, Cancel };
  for (End end : {End::ReleaseOutside, End::Cancel}) {
    DragWorld w;
    auto p = w.piece(2);
    const double hx = p->x(), hy = p->y();
    rt::Point a = w.centre(*p);
    auto& stage = w.movie.h.stage();
    rt::headless::press(stage, a.x, a.y);
    rt::headless::move(stage, 1700, 450);  // beyond the design area's right edge
    if (end == End::Cancel)
      rt::PointerInput::cancel(stage);
    else
      rt::headless::release(stage, 1700, 450);
    const char* what = end == End::Cancel ? "cancel" : "release outside";
    EXPECT_EQ(std::make_pair(p->x(), p->y()), std::make_pair(hx, hy)) << what;
    EXPECT_TRUE(p->shown()) << what;
    w.drag(*p, *w.target(2));
    EXPECT_FALSE(p->shown()) << what;
    EXPECT_EQ(w.filled(), 1) << what;
  }
}

}  // namespace
}  // namespace qh
