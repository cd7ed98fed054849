/*
 * Finds a language's table position by linear search; an empty or unknown name gives 0.
 */
#include "shell/LanguageTable.h"

namespace qh {

int languageIndex(std::string_view name) {
  if (name.empty()) return 0;
  for (std::size_t i = 1; i < main_LanguageArray.size(); ++i)
    if (main_LanguageArray[i] == name) return static_cast<int>(i);
  return 0;
}

}  // namespace qh
