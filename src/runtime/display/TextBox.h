#pragma once
// TextBox: a rectangle of text. Numbers shown to the player (coins, clock,
// per cent) and item names are text boxes; all other wording is art.
// The box has a fixed size; text is laid out inside it with the given font,
// size, colour and alignment. A text box takes the pointer unless told not
// to; with that flag off it counts, like a shape, for its nearest
// interactive ancestor.

#include <string>

#include "runtime/display/Group.h"

namespace rt {

class TextBox : public Interactive {
public:
  enum class Align { Left, Center, Right };

  TextBox() : Interactive(NodeKind::Text) {}

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); invalidate(); }
  // The text read as a whole number (leading sign and digits); 0 when it is
  // not one.
  int wholeNumber() const;

  double width() const { return w_; }
  double height() const { return h_; }
  void setBoxSize(double w, double h) { w_ = w; h_ = h; invalidate(); }
  const std::string& font() const { return font_; }
  void setFont(std::string f) { font_ = std::move(f); invalidate(); }
  double fontSize() const { return size_; }
  void setFontSize(double s) { size_ = s; invalidate(); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; invalidate(); }
  Align align() const { return align_; }
  void setAlign(Align a) { align_ = a; invalidate(); }
  bool bold() const { return bold_; }
  void setBold(bool b) { bold_ = b; invalidate(); }
  // A wrapping box breaks its text into lines at the box width (and at line
  // feeds); a box that does not wrap shows one line, clipped to the box.
  bool wordWrap() const { return wrap_; }
  void setWordWrap(bool w) { wrap_ = w; invalidate(); }
  // An input field accepts typing; stored only, no game text is typed.
  bool isInput() const { return input_; }
  void setInput(bool v) { input_ = v; }

private:
  std::string text_;
  double w_ = 100, h_ = 30;
  std::string font_ = "DejaVu Sans";
  double size_ = 24;
  Color color_ = Color::rgb(0x000000);
  Align align_ = Align::Left;
  bool bold_ = false;
  bool wrap_ = false;
  bool input_ = false;
};

}  // namespace rt
