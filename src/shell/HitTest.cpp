/*
 * Narrows the question step by step: the bounding boxes are intersected first, and only an overlap
 * at least one raster pixel wide and high is painted and searched for the doubly painted colour.
 * The yes-or-no test runs that same search and reads the width of its result, so the two answers
 * agree.
 */
#include "shell/HitTest.h"

#include <cmath>

#include "runtime/display/Geometry.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"

namespace qh {

namespace {
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kBoth = 0xFF00FFFFu;  // cyan: red under the difference with white

bool zeroScaledRoot(const rt::Node& target) {
  const rt::Node* root = HitTest::rootOf(target);
  if (!root) return true;
  rt::Affine r = root->globalMatrix();
  return r.a == 0 || r.d == 0;
}
}  // namespace

const rt::Node* HitTest::rootOf(const rt::Node& n) {
  if (const rt::Node* m = n.movieRoot()) return m;
  return n.stage();
}

rt::Rect HitTest::intersectionRectangle(const rt::Node& target1, const rt::Node& target2) {
  const rt::Node* root1 = rootOf(target1);
  const rt::Node* root2 = rootOf(target2);
  if (!root1 || !root2 || !rt::boxesOverlap(target1, target2)) return {};
  rt::Rect b1 = rt::boundsIn(target1, root1), b2 = rt::boundsIn(target2, root2);
  double x = std::max(b1.x, b2.x), y = std::max(b1.y, b2.y);
  // Both right edges are measured from the shared left edge: boxes spanning 0..10 and 6..16 give x
  // = 6 and w = min(10 - 6, 16 - 6) = 4.
  double w = std::min(b1.x + b1.w - x, b2.x + b2.w - x);
  double h = std::min(b1.y + b1.h - y, b2.y + b2.h - y);
  return {x, y, w, h};
}

rt::Affine HitTest::getDrawMatrix(const rt::Node& target, const rt::Rect& hit, double accuracy) {
  const rt::Node* root = rootOf(target);
  rt::Affine r = root ? root->globalMatrix() : rt::Affine{};
  rt::Point p = rt::toStage(target, {0, 0});
  rt::Affine m = rt::stageTransform(target);
  // The shift by the hit corner comes before the accuracy factor: p.x = 50, hit.x = 40 and
  // accuracy 2 end as tx = 20.
  m.tx = p.x - hit.x;
  m.ty = p.y - hit.y;
  // Take the root's scale out of the two scale entries; a zero scale draws
  // nothing rather than dividing by zero.
  m.a = r.a != 0 ? m.a / r.a : 0;
  m.d = r.d != 0 ? m.d / r.d : 0;
  if (accuracy != 1) {
    m.a *= accuracy;
    m.b *= accuracy;
    m.c *= accuracy;
    m.d *= accuracy;
    m.tx *= accuracy;
    m.ty *= accuracy;
  }
  return m;
}

Checked<rt::Rect> HitTest::complexIntersectionRectangle(const rt::Node& target1, const rt::Node& target2,
                                                        double accuracy) {
  // Written as a negation so that NaN, which fails every ordered comparison, is refused as well.
  if (!(accuracy > 0)) return ArgumentError{kInvalidAccuracy, kInvalidAccuracyMessage};
  if (!rt::boxesOverlap(target1, target2)) return rt::Rect{};
  rt::Rect hit = intersectionRectangle(target1, target2);
  if (zeroScaledRoot(target1) || zeroScaledRoot(target2)) return rt::Rect{};
  // A side of 1.5 units at accuracy 0.5 is 0.75 pixel, too little to paint, and counts as no
  // overlap.
  if (hit.w * accuracy < 1 || hit.h * accuracy < 1) return rt::Rect{};
  // Lower the accuracy until the raster fits the raster's side limit.
  double side = std::max(hit.w, hit.h) * accuracy;
  // Brings the longer side to kMaxSide. The parameter itself is changed, because the raster size,
  // both matrices and the division back to root units must use the same value.
  if (!rt::Raster::fits(hit.w * accuracy, hit.h * accuracy)) accuracy *= rt::Raster::kMaxSide / side;

  rt::Raster raster(hit.w * accuracy, hit.h * accuracy, kBlack);
  rt::ColourShift red;
  red.offR = 255;
  red.offG = -255;
  red.offB = -255;
  red.offA = 255;
  raster.paint(target1, getDrawMatrix(target1, hit, accuracy), red, rt::Compose::Normal);
  rt::ColourShift white;
  white.offR = white.offG = white.offB = white.offA = 255;
  // White over untouched black gives 255 - 0 in each channel and stays white, so the second object
  // alone is not mistaken for an overlap.
  raster.paint(target2, getDrawMatrix(target2, hit, accuracy), white, rt::Compose::Difference);
  rt::Rect overlap = raster.boundsOfColour(0xFFFFFFFFu, kBoth);
  if (accuracy != 1) {
    overlap.x /= accuracy;
    overlap.y /= accuracy;
    overlap.w /= accuracy;
    overlap.h /= accuracy;
  }
  overlap.x += hit.x;
  overlap.y += hit.y;
  return overlap;
}

Checked<bool> HitTest::complexHitTestObject(const rt::Node& target1, const rt::Node& target2, double accuracy) {
  auto r = complexIntersectionRectangle(target1, target2, accuracy);
  if (!r.ok()) return r.error();
  return r.value().w != 0;
}

}  // namespace qh
