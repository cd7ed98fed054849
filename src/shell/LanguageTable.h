#pragma once
// LanguageTable: the twenty display languages at positions 1 to 20
// (position 0 is empty). Each name is also the frame label of that language
// in every localised clip, so localising a clip means jumping to the label
// of the current language and stopping there.

#include <array>
#include <string_view>

namespace qh {

inline constexpr std::array<std::string_view, 21> main_LanguageArray = {
    "",        "english", "arabic",  "danish",     "french",  "german",  "greek",
    "italian", "japanese", "korean", "malay",      "polish",  "portuguese", "russian",
    "spanish", "swedish", "turkish", "vietnamese", "chineses", "chineseT", "dutch"};

// The position 1..20 of a language name; 0 for a name not in the table.
int languageIndex(std::string_view name);

}  // namespace qh
