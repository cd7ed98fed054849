// Dragging, bounds and coordinate conversion, glow lists.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Drag.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Input.h"

using namespace rt;
using namespace rt::testing;

namespace {

// The parent stands at (100,0) and the piece at (50,50) inside it, so on the stage the piece
// covers (150,50)-(170,70). Expected positions are in the parent's space, 100 less in x than the
// stage points.
struct DragTest : ::testing::Test {
  void SetUp() override {
    Runtime::resetVirtual();
    // The drag is static state that outlives a stage, so one left over from an earlier test must
    // end before the new tree is built.
    Drag::end();
    stage = std::make_shared<StageRoot>();
    parent = group(*stage, "parent", 100, 0);
    piece = pad(*parent, "piece", 50, 50, 20, 20);
  }
  std::shared_ptr<StageRoot> stage;
  std::shared_ptr<Group> parent, piece;
};

TEST_F(DragTest, GripModesAndLimits) {
  struct Case {
    Grip grip;
    std::optional<DragLimits> limits;
    Point moveTo;  // stage
    Point want;    // piece position in the parent
  };
  // Stage (200,100) is (100,100) in the parent; the kept offset (-10,-10) makes that (90,90),
  // while OriginOnPointer uses it as it is. In the last row (300,100) becomes (200,100), which the
  // limits, also in parent space, hold to (80,40).
  const Case cases[] = {
      {Grip::KeepOffset, {}, {200, 100}, {90, 90}},       // grasped at (160,60): offset (-10,-10)
      {Grip::OriginOnPointer, {}, {200, 100}, {100, 100}},
      {Grip::OriginOnPointer, DragLimits{0, 0, 80, 40}, {300, 100}, {80, 40}},
  };
  for (const auto& c : cases) {
    // The row before left the piece elsewhere, and the offset depends on where it starts.
    piece->setPos(50, 50);
    // The press must come before begin(), because the grip is measured from the pointer's position
    // at that moment.
    PointerInput::press(*stage, {160, 60});
    Drag::begin(piece, c.grip, c.limits);
    PointerInput::move(*stage, c.moveTo);
    EXPECT_EQ(piece->x(), c.want.x);
    EXPECT_EQ(piece->y(), c.want.y);
    PointerInput::release(*stage, c.moveTo);
    Drag::end();
  }
  EXPECT_TRUE(piece->transformByCode());
}

TEST_F(DragTest, OneAtATimeFollowsThroughLocksAndEndsOffStage) {
  auto other = pad(*parent, "other", 0, 0, 10, 10);
  PointerInput::move(*stage, {100, 0});
  Drag::begin(piece, Grip::KeepOffset);
  Drag::begin(other, Grip::KeepOffset);  // ends the first
  EXPECT_EQ(Drag::current(), other.get());
  stage->setInputLocked(true);
  // The pointer has moved by (30,40) since begin(), so other goes from x 0 to 30 despite the
  // locked stage. The piece stays at 50 because its drag ended when the second one began.
  PointerInput::move(*stage, {130, 40});
  EXPECT_EQ(other->x(), 30);
  EXPECT_EQ(piece->x(), 50);
  // The local pointer still owns other, so it is leaving the tree, not being destroyed, that makes
  // the next move drop the drag.
  parent->take(*other);
  PointerInput::move(*stage, {150, 40});
  EXPECT_EQ(Drag::current(), nullptr);
  Drag::end();  // nothing dragged: no effect
}

TEST(Geometry, BoundsIncludeHiddenDescendantsAndSkipEmptyOnes) {
  auto stage = std::make_shared<StageRoot>();
  auto g = group(*stage, "g", 10, 10);
  box(*g, "a", 0, 0, 10, 10);
  box(*g, "hidden", 90, 40, 10, 10)->setShown(false);
  group(*g, "empty", -500, -500);  // no content: not in the union
  // The union spans 0 to 100 across and 0 to 50 down inside g, shifted by g's own position
  // (10,10). Measured in g's own space below, that shift is gone.
  Rect r = boundsIn(*g, nullptr);
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 10);
  EXPECT_EQ(r.w, 100);
  EXPECT_EQ(r.h, 50);
  Rect local = boundsIn(*g, g.get());
  EXPECT_EQ(local.x, 0);
  EXPECT_EQ(local.w, 100);

  auto lone = group(*stage, "lone", 7, 8);
  // With no content at all the result is an empty rectangle at the group's position, not at (0,0).
  Rect z = boundsIn(*lone, nullptr);
  EXPECT_EQ(z.x, 7);
  EXPECT_EQ(z.y, 8);
  EXPECT_EQ(z.w, 0);
}

TEST(Geometry, SizeSettersAndConversions) {
  auto stage = std::make_shared<StageRoot>();
  auto g = group(*stage, "g", 100, 50);
  box(*g, "a", 0, 0, 40, 20);
  // The setters work through the scale: 80 over the unscaled width 40 gives 2, and 10 over 20
  // gives 0.5.
  setExtentW(*g, 80);
  setExtentH(*g, 10);
  EXPECT_DOUBLE_EQ(g->scaleX(), 2);
  EXPECT_DOUBLE_EQ(g->scaleY(), 0.5);
  EXPECT_DOUBLE_EQ(extentW(*g), 80);
  EXPECT_DOUBLE_EQ(extentH(*g), 10);

  auto empty = group(*stage, "empty");
  setExtentW(*empty, 50);  // zero unscaled size: nothing happens
  EXPECT_EQ(empty->scaleX(), 1);

  // Scale applies before position: 100 + 10 * 2 = 120 and 50 + 10 * 0.5 = 55. The pointer check
  // below runs the other way, (140 - 100) / 2 = 20.
  Point s = toStage(*g, {10, 10});
  EXPECT_DOUBLE_EQ(s.x, 120);
  EXPECT_DOUBLE_EQ(s.y, 55);
  Point back = fromStage(*g, s);
  EXPECT_DOUBLE_EQ(back.x, 10);
  EXPECT_DOUBLE_EQ(back.y, 10);
  PointerInput::move(*stage, {140, 60});
  EXPECT_DOUBLE_EQ(pointerLocal(*g).x, 20);
  EXPECT_DOUBLE_EQ(pointerLocal(*g).y, 20);
}

TEST(Geometry, BoxesOverlapNeedsPositiveArea) {
  struct Case {
    double bx;
    bool overlap;
  };
  // Box a spans 0 to 10, and the boxes always share 5 units of height, so x alone decides. At 10
  // the edges only touch, while -9.5 leaves a strip 0.5 wide.
  const Case cases[] = {{9.5, true}, {10, false}, {20, false}, {-9.5, true}};
  for (const auto& c : cases) {
    auto stage = std::make_shared<StageRoot>();
    auto a = box(*stage, "a", 0, 0, 10, 10);
    auto b = box(*stage, "b", c.bx, 5, 10, 10);
    EXPECT_EQ(boxesOverlap(*a, *b), c.overlap) << c.bx;
  }
}

TEST(Glow, ListIsCopiedOnAssignmentAndCleared) {
  Group node;
  GlowSpec glow;  // the plain default: red, blur 6, strength 2, outer
  EXPECT_EQ(glow.rgb, 0xFF0000u);
  node.setEffects({glow});
  glow.rgb = 0xFFFF00;
  glow.blurX = glow.blurY = 20;
  EXPECT_EQ(node.effects().at(0).rgb, 0xFF0000u);  // unchanged until assigned again
  node.setEffects({glow});
  // Index 0 now reads the new colour, so the second call replaced the list instead of appending to
  // it.
  EXPECT_EQ(node.effects().at(0).rgb, 0xFFFF00u);
  node.clearEffects();
  EXPECT_TRUE(node.effects().empty());
}

}  // namespace
