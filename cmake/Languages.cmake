# The game's display languages have one source, assets/shell/languages.json
# (a JSON list of names, in the order of the game's language table), read by
# the art scripts and turned here into the header languages/LanguageList.h
# for C++: qh::kLanguages. Each name is also the frame label of its language
# in every localised clip. Link qh_languages to use the header.
set(QH_LANGUAGES_JSON ${PROJECT_SOURCE_DIR}/assets/shell/languages.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QH_LANGUAGES_JSON})
file(READ ${QH_LANGUAGES_JSON} languages_text)
string(JSON languages_count LENGTH "${languages_text}")
math(EXPR languages_last "${languages_count} - 1")
set(languages_items "")
foreach(i RANGE ${languages_last})
  string(JSON name GET "${languages_text}" ${i})
  string(APPEND languages_items "    \"${name}\",\n")
endforeach()
set(languages_dir ${CMAKE_BINARY_DIR}/generated/languages)
file(CONFIGURE OUTPUT ${languages_dir}/languages/LanguageList.h CONTENT "#pragma once
// Written by the build from assets/shell/languages.json; edit that file.
// The game's display languages in the order of its language table; each
// name is also the frame label of that language in every localised clip.

#include <array>
#include <string_view>

namespace qh {

inline constexpr std::array<std::string_view, ${languages_count}> kLanguages = {
${languages_items}};

}  // namespace qh
")
add_library(qh_languages INTERFACE)
target_include_directories(qh_languages INTERFACE ${languages_dir})
