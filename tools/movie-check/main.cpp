// movie-check MOVIE.qhm [--contract CONTRACT.json] | movie-check --help
// Loads a movie (bindings to C++ classes are not needed) and checks it
// against a contract; prints one line per problem. Exit status: 0 when the
// movie passes (or for --help), 1 when it has problems or does not load, 2
// on bad usage or an unreadable contract.

#include <fstream>
#include <iostream>
#include <string>

#include "Check.h"

namespace {

constexpr const char* kHelp =
    "usage: movie-check MOVIE.qhm [--contract CONTRACT.json]\n"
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
    "Prints one line per problem, or \"MOVIE: ok\". Exit status: 0 when the movie\n"
    "passes, 1 when it has problems or does not load, 2 on bad usage or an\n"
    "unreadable contract.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string moviePath, contractPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (a == "--contract" && i + 1 < argc) contractPath = argv[++i];
    else if (!a.empty() && a[0] != '-' && moviePath.empty()) moviePath = a;
    else {
      std::cerr << "usage: movie-check MOVIE.qhm [--contract CONTRACT.json]\n";
      return 2;
    }
  }
  if (moviePath.empty()) {
    std::cerr << "usage: movie-check MOVIE.qhm [--contract CONTRACT.json]\n";
    return 2;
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
  for (auto& p : problems) std::cerr << moviePath << ": " << p << "\n";
  if (!problems.empty()) return 1;
  std::cout << moviePath << ": ok\n";
  return 0;
}
