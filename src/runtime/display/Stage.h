#pragma once
// StageRoot: the top of the display tree. The shell's document (or, for a
// bare movie, that movie's root) is its only child. The stage has the design
// size of the app (1600 by 900) and a background colour, and it remembers
// whether anything changed since the last paint.

#include "runtime/display/Group.h"

namespace rt {

class StageRoot : public Group {
public:
  StageRoot() {
    markStageRoot();
    stage_ = this;
  }

  static constexpr double kDesignWidth = 1600;
  static constexpr double kDesignHeight = 900;

  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double w, double h) { width_ = w; height_ = h; invalidate(); }
  Color background() const { return background_; }
  void setBackground(Color c) { background_ = c; invalidate(); }

  bool needsPaint() const { return dirty_; }
  void markDirty() { dirty_ = true; }
  void markPainted() { dirty_ = false; }

private:
  double width_ = kDesignWidth, height_ = kDesignHeight;
  Color background_ = Color::rgb(0x000000);
  bool dirty_ = true;
};

using StagePtr = std::shared_ptr<StageRoot>;

}  // namespace rt
