// Every caption of the built shell movie, in every language, laid out with
// the renderer's own text layout: no inked pixel falls outside its text box
// (which the renderer clips to, so a pixel outside is cut), no line runs
// into another, and every character has a font.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "languages/LanguageList.h"
#include "runtime/movie/Movie.h"
#include "runtime/render/TextLayout.h"

namespace {

using rt::render::TextLayouts;

struct Ink {
  double left, top, right, bottom;  // in the caption clip's coordinates
};

TEST(ShellMovieCaptions, EveryLanguageFitsItsBoxes) {
  rt::MovieLoadOptions options;
  options.documentClass = rt::DocumentClass::Ignore;
  auto movie = rt::Movie::fromFile(QH_SHELL_MOVIE, options);
  ASSERT_TRUE(movie.ok()) << movie.error().reason;
  const rt::Library& library = *movie.value()->library();
  TextLayouts layouts;
  int clips = 0, lines = 0;
  for (const auto& sym : library.symbols()) {
    if (!sym->localised) continue;
    ++clips;
    for (const auto& label : sym->timeline.labels) {
      if (std::find(qh::kLanguages.begin(), qh::kLanguages.end(), label.name) == qh::kLanguages.end()) continue;
      std::vector<Ink> inks;
      for (const auto& p : sym->timeline.placements) {
        if (label.frame < p.first || label.frame > p.last) continue;
        auto text = library.find(p.symbol);
        if (!text || text->kind != rt::SymbolDesc::Kind::Text) continue;
        ++lines;
        const rt::TextDesc& t = text->text;
        SCOPED_TRACE(sym->id + " in " + label.name + ": \"" + t.text + "\"");
        const int align = static_cast<int>(t.align);
        const auto& lay = layouts.get(t.font, t.size, t.bold, t.text, 0, align);
        EXPECT_EQ(lay.unknownGlyphs, 0);
        if (lay.inkWidth <= 0) continue;
        const double x = TextLayouts::originX(lay, t.width, align, false) + lay.inkX;
        const double y = TextLayouts::originY() + lay.inkY;
        EXPECT_GE(x, 0) << "cut on the left";
        EXPECT_LE(x + lay.inkWidth, t.width) << "cut on the right";
        EXPECT_GE(y, 0) << "cut at the top";
        EXPECT_LE(y + lay.inkHeight, t.height) << "cut at the bottom";
        const rt::KeyframeDesc& at = p.keys.front();
        inks.push_back({at.x + x, at.y + y, at.x + x + lay.inkWidth, at.y + y + lay.inkHeight});
      }
      for (std::size_t a = 0; a < inks.size(); ++a)
        for (std::size_t b = a + 1; b < inks.size(); ++b) {
          const bool apart = inks[a].right <= inks[b].left || inks[b].right <= inks[a].left ||
                             inks[a].bottom <= inks[b].top || inks[b].bottom <= inks[a].top;
          EXPECT_TRUE(apart) << sym->id << " in " << label.name << ": lines " << a << " and " << b << " overlap";
        }
    }
  }
  // The shell's captions, all twenty languages each.
  EXPECT_GT(clips, 50);
  EXPECT_GT(lines, clips * 20);
}

}  // namespace
