// movie-check MOVIE.qhm [--contract CONTRACT.json] [--level N] | movie-check --help
// Loads a movie (bindings to C++ classes are not needed) and checks it
// against a contract; prints one line per problem. With --level N the movie
// is controller-driven level N's and is checked against the three parts of
// a level movie's contract with that level's own tables (LevelCheck.h).
// Exit status: 0 when the movie passes (or for --help), 1 when it has
// problems or does not load, 2 on bad usage, an unreadable contract or an
// unknown level.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "Check.h"
#include "LevelCheck.h"
#include "levels/Levels.h"

namespace {

constexpr const char* kHelp =
    "usage: movie-check MOVIE.qhm [--contract CONTRACT.json] [--level N]\n"
    "\n"
    "Loads a movie file as the app would and checks it against the contract the\n"
    "code using it relies on. Loading checks the container, the manifest (strict\n"
    "JSON; known keys, types and ranges; symbol references; no nesting loops or\n"
    "depths past the limit; no symbol whose instance would make too many\n"
    "display nodes), every image and every sound. Then every localised clip must\n"
    "carry the language labels on frames of their own, and the contract's rules\n"
    "must hold:\n"
    "  linkage     symbols that must exist by linkage name\n"
    "  sounds      sounds that must exist\n"
    "  localised   clips that must be localised\n"
    "  clips       per clip: exact or least frame counts, labels, and named\n"
    "              children that must be placed on given frames or labels\n"
    "With --level N the movie is controller-driven level N's: it is checked\n"
    "against the hosting contract, the authoring rules and the content contract\n"
    "derived from that level's own tables, each problem tagged with its part.\n"
    "Prints one line per problem, or \"MOVIE: ok\". Exit status: 0 when the movie\n"
    "passes, 1 when it has problems or does not load, 2 on bad usage, an\n"
    "unreadable contract or an unknown level.\n";

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "usage: movie-check MOVIE.qhm [--contract CONTRACT.json] [--level N]\n";
  std::string moviePath, contractPath, levelArg;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (a == "--contract" && i + 1 < argc) contractPath = argv[++i];
    else if (a == "--level" && i + 1 < argc) levelArg = argv[++i];
    else if (!a.empty() && a[0] != '-' && moviePath.empty()) moviePath = a;
    else {
      std::cerr << usage;
      return 2;
    }
  }
  if (moviePath.empty()) {
    std::cerr << usage;
    return 2;
  }
  const qh::LevelTables* level = nullptr;
  if (!levelArg.empty()) {
    int n = 0;
    if (levelArg.size() <= 3 && levelArg.find_first_not_of("0123456789") == std::string::npos) n = std::stoi(levelArg);
    level = qh::levelTables(n);
    if (!level) {
      std::cerr << "movie-check: " << levelArg << " is not a controller-driven level\n";
      return 2;
    }
  }
  nlohmann::json contract = nlohmann::json::object();
  if (!contractPath.empty()) {
    std::ifstream in(contractPath);
    if (in.is_open()) contract = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || contract.is_discarded() || !contract.is_object()) {
      std::cerr << "movie-check: " << contractPath << ": not a readable JSON object\n";
      return 2;
    }
  }
  rt::MovieLoadOptions opts;
  opts.documentClass = rt::DocumentClass::Ignore;
  auto movie = rt::Movie::fromFile(moviePath, opts);
  if (!movie.ok()) {
    std::cerr << "movie-check: " << movie.error().reason << "\n";
    return 1;
  }
  auto problems = rt::check::checkMovie(*movie.value(), contract);
  if (level) {
    // The level mode checks the localised clips as well; each problem once.
    for (auto& p : qh::checkLevelMovie(*movie.value(), *level))
      if (std::find(problems.begin(), problems.end(), p) == problems.end()) problems.push_back(p);
  }
  for (auto& p : problems) std::cerr << moviePath << ": " << p << "\n";
  if (!problems.empty()) return 1;
  std::cout << moviePath << ": ok\n";
  return 0;
}
