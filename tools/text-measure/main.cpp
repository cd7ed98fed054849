// text-measure: measures captions with the renderer's own text layouts, for
// the art scripts that fit captions to their boxes at build time.
//
// Reads one JSON object per line on standard input,
//   {"font": "Noto Sans", "size": 34, "bold": true, "text": "...",
//    "width": 300, "align": "left" | "center" | "right"}
// and answers each with one line on standard output,
//   {"width": W, "height": H, "left": L, "top": T, "right": R, "bottom": B,
//    "unknown": N}
// where W and H are the laid-out line's logical size, L..B the box of its
// inked pixels in the coordinates of a text box `width` wide (where the
// renderer puts them, gutter and alignment included; an empty text inks
// nothing at its origin), and N the characters no installed font has. A line
// that is not such an object is answered {"error": "..."}. Ends at the end
// of its input.
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/render/TextLayout.h"

// Built with the sanitizers, the tool would end with a leak report of the
// font and text-shaping libraries' caches, which live until exit and are
// not the tool's; a build tool has no use for leak checks at exit.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

int main() {
  using nlohmann::json;
  using rt::render::TextLayouts;
  TextLayouts layouts;
  std::ios::sync_with_stdio(false);
  for (std::string line; std::getline(std::cin, line);) {
    json out;
    try {
      const json in = json::parse(line);
      const std::string align = in.value("align", std::string("left"));
      const int alignCode = align == "center" ? 1 : align == "right" ? 2 : 0;
      const auto& lay = layouts.get(in.at("font").get<std::string>(), in.at("size").get<double>(),
                                    in.value("bold", false), in.at("text").get<std::string>());
      const double x = TextLayouts::originX(lay, in.at("width").get<double>(), alignCode, false);
      const double y = TextLayouts::originY();
      const bool inked = lay.inkWidth > 0 && lay.inkHeight > 0;
      out = {{"width", lay.width},
             {"height", lay.height},
             {"left", inked ? x + lay.inkX : x},
             {"top", inked ? y + lay.inkY : y},
             {"right", inked ? x + lay.inkX + lay.inkWidth : x},
             {"bottom", inked ? y + lay.inkY + lay.inkHeight : y},
             {"unknown", lay.unknownGlyphs}};
    } catch (const std::exception& e) {
      out = {{"error", e.what()}};
    }
    std::cout << out.dump() << '\n' << std::flush;
  }
  return 0;
}
