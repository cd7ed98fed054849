#pragma once
// The engine's table from composed name to member of the state families
// (private to the engine). Each entry reaches one member of a
// LevelController through an accessor and an index; `mirrored` marks the
// members that the save record keeps under the same name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qh {

class LevelController;

struct FieldEntry {
  enum class Kind { Flag, Int };
  using FlagAt = bool* (*)(LevelController&, int);
  using IntAt = int32_t* (*)(LevelController&, int);
  std::string name;
  Kind kind;
  FlagAt flagAt;
  IntAt intAt;
  int index;
  bool mirrored;
};

struct FieldTable {
  std::vector<FieldEntry> entries;  // record keys in copy-back order, then the slot flags
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index;
  const FieldEntry* find(std::string_view name) const;
};

const FieldTable& fieldTable();

// The next step of a progress value or a count: the value plus one, held at
// the top of the 32-bit range so that a stored value there never wraps.
inline int32_t plusOne(int32_t v) { return v == INT32_MAX ? v : v + 1; }

// The item-use flags with a further number, as (item, number) pairs.
inline constexpr std::pair<int, int> kFurtherHitFlags[] = {
    {1, 1},  {3, 1},  {4, 1},  {5, 1},  {5, 2},  {7, 1},  {9, 1},  {10, 1}, {12, 1},
    {13, 1}, {15, 2}, {15, 3}, {15, 4}, {16, 1}, {18, 1}, {19, 1}, {19, 2}, {20, 1},
    {21, 1}, {22, 1}, {23, 1}, {25, 1}, {26, 1}, {29, 1}, {30, 1}};

}  // namespace qh
