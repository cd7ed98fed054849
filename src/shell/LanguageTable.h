#pragma once
// LanguageTable: the twenty display languages at positions 1 to 20
// (position 0 is empty). Each name is also the frame label of that language
// in every localised clip, so localising a clip means jumping to the label
// of the current language and stopping there.

#include <array>
#include <cstddef>
#include <string_view>

#include "languages/LanguageList.h"

namespace qh {

inline constexpr std::array<std::string_view, kLanguages.size() + 1> main_LanguageArray = [] {
  std::array<std::string_view, kLanguages.size() + 1> table{};
  for (std::size_t i = 0; i < kLanguages.size(); ++i) table[i + 1] = kLanguages[i];
  return table;
}();

// The position 1..20 of a language name; 0 for a name not in the table.
int languageIndex(std::string_view name);

}  // namespace qh
