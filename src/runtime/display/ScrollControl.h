#pragma once
// ScrollControl: a vertical scroll bar made of art. The art group holds a
// child "track" and a child "thumb"; the control reports the thumb's
// position as a fraction from 0 (thumb at the top of the track) to 1 (at the
// bottom).
//
// A press on the thumb drags it along the track; a tap on the track away
// from the thumb centres the thumb there. Every change of the thumb's
// position reports the new fraction. Attaching puts the thumb at 0 without
// reporting; attaching a new control to art that already has one detaches
// the old one. The control listens on the art itself, so a locked art
// timeline blocks it like any other input. The art's listeners keep the
// control alive until it is detached.

#include <functional>
#include <memory>

#include "runtime/display/Group.h"

namespace rt {

class ScrollControl : public std::enable_shared_from_this<ScrollControl> {
public:
  // Null when the art lacks a "track" or a "thumb" child.
  static std::shared_ptr<ScrollControl> attach(const std::shared_ptr<Group>& art,
                                               std::function<void(double)> onFraction);
  // Removes the control's listeners; it reports nothing afterwards.
  void detach();
  double fraction() const { return fraction_; }
  bool attached() const { return attached_; }

private:
  void onPress(PointerEvent& e);
  void onTap(PointerEvent& e);
  void onStageMove(PointerEvent& e);
  void onStageRelease(PointerEvent& e);
  void endDrag();
  struct Range {
    double top = 0, span = 0, originOffset = 0;
  };
  bool range(Range& r) const;  // in the art's coordinates
  void placeThumbTop(double top);
  void report();

  std::weak_ptr<Group> art_;
  std::function<void(double)> onFraction_;
  double fraction_ = 0;
  bool attached_ = false;
  std::weak_ptr<Group> dragStage_;
};

}  // namespace rt
