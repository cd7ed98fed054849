// The off-screen raster: coverage at pixel centres, colour shift, the two
// compositions and the colour search.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "runtime/display/Raster.h"

using namespace rt;
using namespace rt::testing;

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kWhite = 0xFFFFFFFFu, kCyan = 0xFF00FFFFu;

ColourShift toRed() {
  ColourShift s;
  s.offR = 255;
  s.offG = -255;
  s.offB = -255;
  s.offA = 255;
  return s;
}
ColourShift toWhite() {
  ColourShift s;
  s.offR = s.offG = s.offB = s.offA = 255;
  return s;
}

TEST(Raster, SizeIsTruncatedOpaqueAndCapped) {
  Raster r(3.9, 2.2, 0x00123456);
  EXPECT_EQ(r.width(), 3);
  EXPECT_EQ(r.height(), 2);
  EXPECT_EQ(r.pixel(2, 1), 0xFF123456u);
  EXPECT_EQ(r.pixel(3, 0), 0u);  // outside
  EXPECT_TRUE(Raster::fits(8192, 100));
  EXPECT_FALSE(Raster::fits(8193, 100));
  EXPECT_EQ(Raster(-5, 10, 0).width(), 0);
}

TEST(Raster, CoversPixelsWhoseCentreIsInside) {
  struct Case {
    double x, w;
    int first, count;  // covered pixels of row 0
  };
  const Case cases[] = {{0.4, 2.2, 0, 3}, {0.6, 0.8, 0, 0}, {0.5, 1.0, 0, 1}, {1.2, 3.0, 1, 3}};
  for (const auto& c : cases) {
    Group g;
    g.canvas().push_back(ShapeItem::rect(c.x, 0, c.w, 1, Color::rgb(0xFFFFFF)));
    Raster r(8, 1, kBlack);
    r.paint(g, {}, {}, Compose::Normal);
    int count = 0, first = -1;
    for (int x = 0; x < 8; ++x) {
      if (r.pixel(x, 0) == kWhite) {
        if (first < 0) first = x;
        ++count;
      } else {
        EXPECT_EQ(r.pixel(x, 0), kBlack) << "no partial colours";
      }
    }
    EXPECT_EQ(count, c.count) << c.x;
    if (c.count) {
      EXPECT_EQ(first, c.first) << c.x;
    }
  }
}

TEST(Raster, MarkerColoursAndDifference) {
  // target1: a transparent fill still paints opaque red under the shift.
  Group a;
  a.canvas().push_back(ShapeItem::rect(0, 0, 4, 2, Color::rgb(0x00FF00, 0.0)));
  // target2: two overlapping items drawn as one layer, so the overlap of its
  // own items does not cancel out under the difference.
  Group b;
  b.canvas().push_back(ShapeItem::rect(2, 0, 4, 2, Color::rgb(0x123456)));
  b.canvas().push_back(ShapeItem::rect(3, 0, 4, 2, Color::rgb(0x654321)));
  Raster r(8, 2, 0);
  r.paint(a, {}, toRed(), Compose::Normal);
  r.paint(b, {}, toWhite(), Compose::Difference);
  const uint32_t row[] = {kRed, kRed, kCyan, kCyan, kWhite, kWhite, kWhite, kBlack};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(r.pixel(x, 1), row[x]) << x;
  Rect found = r.boundsOfColour(0xFFFFFFFF, kCyan);
  EXPECT_EQ(found.x, 2);
  EXPECT_EQ(found.w, 2);
  EXPECT_EQ(found.h, 2);
  Rect none = r.boundsOfColour(0xFFFFFFFF, 0xFF0000FF);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.w, 0);
  EXPECT_EQ(none.h, 0);
}

TEST(Raster, PaintsShownDescendantsWithTheGivenTransform) {
  auto root = std::make_shared<Group>();
  root->setShown(false);     // the root's own flag is ignored
  root->setPos(1000, 1000);  // and so is its own transform
  box(*root, "shown", 0, 0, 2, 2);
  box(*root, "hidden", 4, 0, 2, 2)->setShown(false);
  Raster r(8, 4, kBlack);
  r.paint(*root, Affine::translate(1, 1), toWhite(), Compose::Normal);
  EXPECT_EQ(r.pixel(1, 1), kWhite);
  EXPECT_EQ(r.pixel(2, 2), kWhite);
  EXPECT_EQ(r.pixel(0, 0), kBlack);
  EXPECT_EQ(r.pixel(5, 1), kBlack);
}

TEST(Raster, VectorCanvasCircleIsHitTestableGeometry) {
  Group g;
  VectorCanvas(g).fillCircle(10, 10, 5, 0xFFFFFF);
  Raster r(20, 20, kBlack);
  r.paint(g, {}, {}, Compose::Normal);
  EXPECT_EQ(r.pixel(10, 10), kWhite);
  EXPECT_EQ(r.pixel(14, 10), kWhite);
  EXPECT_EQ(r.pixel(14, 14), kBlack);  // in the box, outside the disc
  VectorCanvas(g).clear();
  EXPECT_TRUE(g.canvas().empty());
}

}  // namespace
