#pragma once
// FrameLabelVocabulary: the 79 frame labels of a level's art timeline that
// have a handler, in binding order: "add", "start", "inst", "game",
// "main1".."main8", "zoom1".."zoom48", "zoom61", "zoom62", "iner1".."iner16",
// "cong". A label matches only by its whole name, letter case included.
#include <array>
#include <optional>
#include <string_view>

namespace qh {

inline constexpr std::size_t kFrameLabelCount = 79;

// The labels in binding order.
const std::array<std::string_view, kFrameLabelCount>& frameLabelVocabulary();
// The position of a label in the vocabulary, or nothing.
std::optional<std::size_t> frameLabelIndex(std::string_view label);
// A room ("main1".."main8") or view ("zoom1".."zoom48", "zoom61", "zoom62"):
// the labels that can be the resume label.
bool isResumeLabel(std::string_view label);

}  // namespace qh
