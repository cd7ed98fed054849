#pragma once
// The language labels of localised clips: a localised clip has one frame per
// language, labelled with one of these names. The order is the order of the
// app's language table.

#include <array>
#include <string_view>

namespace rt {

inline constexpr std::array<std::string_view, 20> kLanguageLabels = {
    "english", "arabic",  "danish",     "french",  "german",  "greek",   "italian",
    "japanese", "korean", "malay",      "polish",  "portuguese", "russian", "spanish",
    "swedish", "turkish", "vietnamese", "chineses", "chineseT", "dutch"};

}  // namespace rt
