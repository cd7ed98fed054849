/*
 * Shapes text with pango and measures it once per distinct combination of font, size, weight, text
 * and wrapping. get() builds a string key from these, returns the cached entry on a hit, and
 * otherwise shapes, measures and stores a new layout, which originX() can then place in its box.
 * The cache owns the layouts, so a reference from get() must not be kept past a later get(), which
 * may empty the cache.
 */
#include "runtime/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <unordered_map>

namespace rt::render {

struct TextLayouts::Impl {
  PangoContext* context = nullptr;
  std::unordered_map<std::string, Layout> cache;

  ~Impl() {
    for (auto& [k, v] : cache) g_object_unref(v.layout);
    if (context) g_object_unref(context);
  }
};

TextLayouts::TextLayouts() : impl_(std::make_unique<Impl>()) {
  impl_->context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(impl_->context, fo);
  cairo_font_options_destroy(fo);
}

TextLayouts::~TextLayouts() = default;

const TextLayouts::Layout& TextLayouts::get(const std::string& font, double size, bool bold, const std::string& text,
                                            double wrapWidth, int align) {
  // Alignment joins the key only for wrapped text, since a single line is aligned later by
  // originX(). Arial at 12, bold and unwrapped, gives Arial, 12.000000, b and the text, separated
  // by the byte 1f.
  std::string key = font;
  if (wrapWidth > 0) key += "\x1fw" + std::to_string(wrapWidth) + ":" + std::to_string(align);
  key += '\x1f';
  key += std::to_string(size);
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  key += bold ? "\x1f" "b\x1f" : "\x1f" "r\x1f";
  key += text;
  auto& cache = impl_->cache;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Captions come and go with the screens; a full cache is simply dropped.
  if (cache.size() >= 1024) {
    for (auto& [k, v] : cache) g_object_unref(v.layout);
    cache.clear();
  }
  PangoLayout* layout = pango_layout_new(impl_->context);
  PangoFontDescription* fd = pango_font_description_from_string((font + ", DejaVu Sans, Noto Sans").c_str());
  pango_font_description_set_absolute_size(fd, std::max(1.0, size) * PANGO_SCALE);
  pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, align == 1   ? PANGO_ALIGN_CENTER
                                       : align == 2 ? PANGO_ALIGN_RIGHT
                                                    : PANGO_ALIGN_LEFT);
  } else {
    // Keeps line breaks in the text from starting new lines.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  }
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  return cache[key] = {layout, logical.width, logical.height, ink.x, ink.y, ink.width, ink.height,
                       pango_layout_get_unknown_glyphs_count(layout)};
}

double TextLayouts::originX(const Layout& layout, double boxWidth, int align, bool wrapped) {
  if (wrapped) return kGutter;
  if (align == 1) return (boxWidth - layout.width) / 2;
  if (align == 2) return boxWidth - kGutter - layout.width;
  return kGutter;
}

}  // namespace rt::render
