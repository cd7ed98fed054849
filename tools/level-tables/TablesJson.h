#pragma once
// A controller-driven level's tables as JSON: its LevelParameterSet, its
// KindsSetup, its glows, the family members it uses, its content table and
// the item names, as the level's class runs from them (LevelTables). The art source draws its clues from this and
// the playthrough generator plans its routes from it, so nothing about a
// level is typed twice.
//
// The form: every struct is an object whose members are the C++ member
// names; a std::variant is an object of the alternative's members plus
// "kind" naming the alternative ("dialLock", "swap", "drop", ...); an enum
// is its enumerator in lower camel case ("atLeast", "stopOnFrame2"); spans
// and arrays are arrays, index-0 placeholders kept; a pointer is the object
// it points to (null when it is null); text views are strings.
//
// Adding a member to one of the tables' structs means adding its name to
// that struct's list in TablesJson.cpp; consumers ignore members they do
// not know.
#include <nlohmann/json.hpp>

#include "levels/puzzles/LevelTables.h"

namespace qh {

// { "level", "params", "setup", "glow", "glow1", "members", "rooms",
//   "views", "closeUps", "puzzles", "scripted", "items" } of the level.
nlohmann::ordered_json tablesJson(const LevelTables& level);

}  // namespace qh
