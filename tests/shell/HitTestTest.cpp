// The pixel-exact overlap test and its demonstration object.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/backend/headless/Inject.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Drag.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"
#include "shell/ComplexHitTestObject.h"
#include "shell/HitTest.h"

using namespace rt;
using qh::HitTest;

namespace {

struct Overlap : ::testing::Test {
  // Some tests also call this by hand in mid-test to start over. The new stage and document
  // replace the old ones, so shapes from an earlier case can't take part in the next.
  void SetUp() override {
    stage = std::make_shared<StageRoot>();
    doc = std::make_shared<Group>();
    doc->setMovieRoot(true);
    stage->put(doc);
  }
  std::shared_ptr<Group> circle(double x, double y) {
    auto g = std::make_shared<Group>();
    g->setPos(x, y);
    // The disc is drawn around the group's own origin, so the position given is its centre. With
    // radius 25, two discs overlap only when their centres are less than 50 apart.
    VectorCanvas(*g).fillCircle(0, 0, 25, 0xFFFFFF);
    doc->put(g);
    return g;
  }
  std::shared_ptr<Group> rect(double x, double y, double w, double h) {
    auto g = std::make_shared<Group>();
    g->setPos(x, y);
    g->canvas().push_back(ShapeItem::rect(0, 0, w, h, Color::rgb(0x808080)));
    doc->put(g);
    return g;
  }
  std::shared_ptr<StageRoot> stage;
  std::shared_ptr<Group> doc;
};

TEST_F(Overlap, AccuracyAtOrBelowZeroIsRefusedBeforeAnythingElse) {
  auto a = circle(100, 100);
  // With a valid accuracy, a shape on no display list gives a successful false. Getting error 5001
  // for this one too shows that the accuracy is checked first.
  Group offList;  // on no display list, far from everything
  for (double acc : {0.0, -1.0}) {
    for (const Node* other : {static_cast<const Node*>(a.get()), static_cast<const Node*>(&offList)}) {
      auto r = HitTest::complexHitTestObject(*a, *other, acc);
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().code, 5001);
      EXPECT_EQ(r.error().message, "ArgumentError: Error #5001: Invalid value for accuracy");
    }
  }
}

TEST_F(Overlap, CirclesAndBoxes) {
  struct Case {
    const char* what;
    Point a, b;
    bool hit;
  };
  // On the diagonal each axis differs by 60 / sqrt(2), about 42.4. That is under 50, so the boxes
  // share a square about 7.6 wide, while the centres are 60 apart and the discs stay clear.
  const Case cases[] = {
      {"far apart", {100, 100}, {400, 100}, false},
      {"60 apart on a diagonal: boxes meet, discs do not", {100, 100}, {100 + 60 / std::sqrt(2.0), 100 + 60 / std::sqrt(2.0)}, false},
      {"40 apart horizontally", {100, 100}, {140, 100}, true},
  };
  for (const auto& c : cases) {
    SetUp();
    auto a = circle(c.a.x, c.a.y), b = circle(c.b.x, c.b.y);
    auto r = HitTest::complexHitTestObject(*a, *b);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), c.hit) << c.what;
  }
  SetUp();
  auto a = circle(100, 100), b = circle(140, 100);
  auto lens = HitTest::complexIntersectionRectangle(*a, *b).value();
  // The lens lies between x 115 and 125, about 2 * sqrt(25^2 - 20^2) = 30 high.
  EXPECT_NEAR(lens.x, 115, 1);
  EXPECT_NEAR(lens.right(), 125, 1);
  EXPECT_NEAR(lens.h, 30, 2);
  // Half the lens height is sqrt(625 - 400) = 15, so its top is at 100 - 15 = 85. The tolerances
  // leave room for edges found on whole pixels.
  EXPECT_NEAR(lens.y, 85, 1);
}

TEST_F(Overlap, OffTheDisplayListNeverOverlaps) {
  auto a = circle(100, 100);
  auto b = std::make_shared<Group>();
  // The circle is drawn at 100,100 in its own coordinates, so the numbers match those of the first
  // circle exactly. Only its absence from the stage keeps the two apart.
  VectorCanvas(*b).fillCircle(100, 100, 25, 0xFFFFFF);
  EXPECT_FALSE(HitTest::complexHitTestObject(*a, *b).value());
  EXPECT_EQ(HitTest::intersectionRectangle(*a, *b).w, 0);
}

TEST_F(Overlap, SubPixelOverlapAndAccuracyScaling) {
  // Boxes overlapping by 0.5 in width: too small at accuracy 1, drawn at 4.
  auto a = rect(0, 0, 10.5, 10), b = rect(10, 0, 10, 10);
  EXPECT_DOUBLE_EQ(HitTest::intersectionRectangle(*a, *b).w, 0.5);
  EXPECT_FALSE(HitTest::complexHitTestObject(*a, *b, 1).value());
  auto fine = HitTest::complexIntersectionRectangle(*a, *b, 4).value();
  EXPECT_DOUBLE_EQ(fine.x, 10);
  EXPECT_DOUBLE_EQ(fine.w, 0.5);  // 2 pixels at 4 per unit

  SetUp();
  auto c = rect(0, 0, 60, 60), d = rect(20, 20, 60, 60);
  auto half = HitTest::complexIntersectionRectangle(*c, *d, 0.5).value();
  // The shared square runs from 20 to 60 on both axes. Its corner comes back in stage units as
  // well, not as the 10 it would be in half-size pixels.
  EXPECT_DOUBLE_EQ(half.x, 20);
  EXPECT_DOUBLE_EQ(half.y, 20);
  EXPECT_DOUBLE_EQ(half.w, 40);  // 20 pixels, divided by 0.5
  EXPECT_DOUBLE_EQ(half.h, 40);
}

TEST_F(Overlap, RootScaleIsTakenOutAndZeroScaleGivesNoOverlap) {
  doc->setScale(2, 2);
  auto a = rect(10, 0, 10, 10);
  Affine m = HitTest::getDrawMatrix(*a, {20, 0, 10, 10}, 1);
  // The shape is drawn at twice its size on the stage, yet the matrix scale is 1, because the
  // root's factor of 2 is divided out.
  EXPECT_DOUBLE_EQ(m.a, 1);
  EXPECT_DOUBLE_EQ(m.tx, 0);  // stage x of the origin (20) minus the rectangle's x
  // With accuracy 2 the distance of 20 from the rectangle's left edge is doubled to 40.
  EXPECT_DOUBLE_EQ(HitTest::getDrawMatrix(*a, {0, 0, 10, 10}, 2).tx, 40);

  auto b = rect(15, 0, 10, 10);
  // Dividing by a root scale of 0 would give infinity or NaN. The call must still succeed, with an
  // empty rectangle whose x is an ordinary number.
  doc->setScale(0, 0);
  auto r = HitTest::complexIntersectionRectangle(*a, *b);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().w, 0);
  EXPECT_FALSE(std::isnan(r.value().x));
}

TEST(ComplexHitTestObjectDemo, DraggingOneCircleOntoTheOtherTurnsBothGreen) {
  Runtime::resetVirtual();
  // The current drag is shared by the whole process, so one left over from another test has to end
  // before this stage is pressed.
  Drag::end();
  auto stage = std::make_shared<StageRoot>();
  auto demo = std::make_shared<qh::ComplexHitTestObject>();
  demo->setMovieRoot(true);
  stage->put(demo);
  demo->construct();
  auto colour = [](const Group& g) { return g.canvas().at(0).fill->r == 0 ? "green" : "white"; };
  EXPECT_FALSE(demo->_hit);
  headless::press(*stage, 55, 100);  // grasped 5 right of circle 0's centre
  headless::move(*stage, 215, 100);  // its centre now at 210: 40 from the other
  EXPECT_TRUE(demo->_hit);
  EXPECT_STREQ(colour(*demo->_circle0), "green");
  EXPECT_STREQ(colour(*demo->_circle1), "green");
  headless::release(*stage, 215, 100);
  EXPECT_EQ(Drag::current(), nullptr);
  headless::move(*stage, 0, 0);  // no longer dragged: stays, still overlapping
  // A drag still running would keep the grasp offset of 5 and carry the circle to about x -5.
  EXPECT_EQ(demo->_circle0->x(), 210);
  EXPECT_TRUE(demo->_hit);
}

}  // namespace
