#pragma once
// movie-check's level mode: a controller-driven level's movie against the
// three parts of its contract, each defined once in code: the hosting part
// (levelArtBreach, what the engine cannot run without), the authoring rules
// (AuthoringRules.h) and the content contract derived from the level's own
// tables (ContentContract.h). The localised clips' language labels are
// checked as for every movie.
#include <string>
#include <vector>

#include "levels/puzzles/LevelTables.h"
#include "runtime/movie/Movie.h"

namespace qh {

// The three parts on a movie's symbols (its document is the library's):
// every problem, one line each, led by the part it breaks ("hosting: ",
// "authoring: ", "content: "); empty when the movie meets all of them.
std::vector<std::string> levelContractBreaches(const rt::Library& movie, const LevelTables& level);
// The three parts and the language labels of the movie's localised clips.
std::vector<std::string> checkLevelMovie(const rt::Movie& movie, const LevelTables& level);

}  // namespace qh
