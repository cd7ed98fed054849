/*
 * Runs the hosting, authoring and content checks on one library and gathers their lines, each
 * under the tag of its part. The art symbol is resolved first because the hosting and content
 * checks read it, and without it the run ends with that one line. checkLevelMovie puts the general
 * movie check ahead of them, without a contract.
 */
#include "LevelCheck.h"

#include "AuthoringRules.h"
#include "Check.h"
#include "levelhost/LevelArtContract.h"
#include "levels/puzzles/ContentContract.h"
#include "levels/puzzles/LevelContent.h"

namespace qh {

std::vector<std::string> levelContractBreaches(const rt::Library& lib, const LevelTables& level) {
  std::vector<std::string> out;
  auto document = lib.find(lib.documentId());
  auto container = document ? artcontract::childAt(*document, "gamecontainer", 1, lib) : artcontract::Placed{};
  auto art = container ? artcontract::childAt(*container.symbol, "gameMc", 1, lib) : artcontract::Placed{};
  if (!art) {
    out.push_back("hosting: no gamecontainer.gameMc in the document");
    return out;
  }
  if (auto b = levelArtBreach(*art.symbol, &lib)) out.push_back("hosting: " + *b);
  for (const std::string& b : authoringBreaches(*document, lib)) out.push_back("authoring: " + b);
  // A level whose setup carries no content has nothing to derive content rules from.
  if (const LevelContent* content = level.setup.content)
    for (const std::string& b : contentBreaches(*content, level.params, *art.symbol, lib))
      out.push_back("content: " + b);
  return out;
}

std::vector<std::string> checkLevelMovie(const rt::Movie& movie, const LevelTables& level) {
  std::vector<std::string> out = rt::check::checkMovie(movie);
  for (std::string& b : levelContractBreaches(*movie.library(), level)) out.push_back(std::move(b));
  return out;
}

}  // namespace qh
