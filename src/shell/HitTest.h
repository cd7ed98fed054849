#pragma once
// HitTest: whether two display objects overlap in their painted pixels, not
// only in their bounding boxes, and where.
//
// Both objects are drawn into one small opaque raster covering only the
// overlap of their bounding boxes: the first in opaque red over black, the
// second in white with the difference mode, so that only a pixel painted by
// both turns cyan. accuracy is the raster's pixels per unit of the objects'
// root coordinates (1 full size, 0.5 half size and coarser, 2 finer); 0 or
// less is refused with error 5001. Rectangles are in the coordinate space of
// the objects' root (the movie document that holds them, else the stage).
// An object on no display list overlaps nothing. When the raster would be
// larger than the raster's side limit, the accuracy is lowered until it
// fits. A root with a zero scale gives no overlap.
//
// Stateless: all operations are static.

#include <optional>
#include <string>

#include "runtime/display/Affine.h"
#include "runtime/display/Node.h"

namespace qh {

// A refused argument: the code and the message the caller sees.
struct ArgumentError {
  int code = 0;
  std::string message;
};

// A value, or the error that refused the call.
template <class T>
class [[nodiscard]] Checked {
public:
  Checked(T v) : value_(std::move(v)) {}
  Checked(ArgumentError e) : error_(std::move(e)) {}
  bool ok() const { return !error_; }
  const T& value() const { return *value_; }
  const ArgumentError& error() const { return *error_; }

private:
  std::optional<T> value_;
  std::optional<ArgumentError> error_;
};

class HitTest {
public:
  static constexpr int kInvalidAccuracy = 5001;
  static constexpr const char* kInvalidAccuracyMessage = "ArgumentError: Error #5001: Invalid value for accuracy";

  static Checked<bool> complexHitTestObject(const rt::Node& target1, const rt::Node& target2, double accuracy = 1);
  // The bounds of the overlapping pixels; width 0 when there are none.
  static Checked<rt::Rect> complexIntersectionRectangle(const rt::Node& target1, const rt::Node& target2,
                                                        double accuracy = 1);
  // The overlap of the two bounding boxes, or the empty rectangle.
  static rt::Rect intersectionRectangle(const rt::Node& target1, const rt::Node& target2);
  // The transform that draws target into the raster of hitRectangle.
  static rt::Affine getDrawMatrix(const rt::Node& target, const rt::Rect& hitRectangle, double accuracy);

  // The object's root: its movie document, else its stage; null off the stage.
  static const rt::Node* rootOf(const rt::Node& n);
};

}  // namespace qh
