#pragma once
// Outline: shape items flattened into polygons, and the point tests that
// pointer hits use. Hits and the off-screen raster share these outlines so
// that "inside the shape" means the same thing in both.
//
// Fills follow the item's fill rule (non-zero unless told otherwise); every
// contour of a fill is closed, open paths implicitly. A stroke covers the
// points within half its width of the outline (round joins).

#include <vector>

#include "runtime/display/Affine.h"
#include "runtime/display/Shape.h"

namespace rt {

struct Contour {
  std::vector<Point> pts;
  bool closed = true;  // for strokes; fills always close
};

// The item's outline in its local coordinates, curves cut into segments no
// further than `tolerance` from the true curve.
std::vector<Contour> outlineOf(const ShapeItem& item, double tolerance);

// Non-zero (or even-odd) containment of p in the closed contours.
bool insideContours(const std::vector<Contour>& contours, Point p, bool evenOdd);
// p lies within halfWidth of a segment of the contours.
bool nearContours(const std::vector<Contour>& contours, Point p, double halfWidth);

// Whether the item's filled area holds the local point, whether or not the
// item has a fill (a mask clips to the area its outline encloses).
bool itemAreaHolds(const ShapeItem& item, Point p);

// Whether the item's drawn geometry (fill or stroke) holds the local point.
// Fill alpha does not matter: an invisible fill still counts.
bool itemHits(const ShapeItem& item, Point p);
bool itemsHit(const std::vector<ShapeItem>& items, Point p);

}  // namespace rt
