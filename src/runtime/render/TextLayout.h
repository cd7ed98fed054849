#pragma once
// Text layouts for text boxes: one pango layout per (font, size, weight,
// text), kept between paints so an unchanged caption is not shaped again.
// Layouts use unhinted metrics, so one serves the text at any transform.
// Characters the box's font lacks come from the installed fallback fonts;
// unknownGlyphs() counts those that no installed font has.

#include <memory>
#include <string>

typedef struct _PangoLayout PangoLayout;

namespace rt::render {

class TextLayouts {
public:
  struct Layout {
    PangoLayout* layout = nullptr;
    int width = 0;   // logical width in pixels
    int height = 0;  // logical height in pixels
    // The inked pixels, from the layout's origin (marks above the line or
    // before its start give negative values).
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    int unknownGlyphs = 0;
  };

  TextLayouts();
  ~TextLayouts();
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;

  // wrapWidth > 0 breaks the text into lines of at most that width, aligned
  // by `align` (0 left, 1 centre, 2 right); 0 lays out one line.
  const Layout& get(const std::string& font, double size, bool bold, const std::string& text,
                    double wrapWidth = 0, int align = 0);

  // A text box keeps a gutter of kGutter units inside its box on every side
  // and clips to the box. originX/originY give where a layout's origin lies
  // in its box: a single line is aligned in the box's width (align as for
  // get()); wrapped lines are aligned by the layout itself.
  static constexpr double kGutter = 2;
  static double originX(const Layout& layout, double boxWidth, int align, bool wrapped);
  static double originY() { return kGutter; }

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt::render
