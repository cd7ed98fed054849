// movie-check as a maintainer runs it: its help, and a movie the parser
// refuses reported with the reason.
#include <gtest/gtest.h>

#include "app/RunProcess.h"

namespace {

using testing_app::runProcess;
using testing_app::shellWord;

TEST(MovieCheckTool, HelpSaysWhatItChecks) {
  for (const char* flag : {"--help", "-h"}) {
    auto r = runProcess(std::string(MOVIE_CHECK_PATH) + " " + flag);
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 can only match at the very start, so the usage line must come first in
    // the output.
    EXPECT_EQ(r.out.rfind("usage: movie-check MOVIE.qhm [--contract CONTRACT.json] [--level N]\n", 0), 0u) << r.out;
    for (const char* rule : {"linkage", "localised", "children", "display nodes"})
      EXPECT_NE(r.out.find(rule), std::string::npos) << rule;
  }
  // Bad usage is 2, so a script can tell it from the 1 given for a refused movie below.
  EXPECT_EQ(runProcess(MOVIE_CHECK_PATH).status, 2);
}

TEST(MovieCheckTool, AMovieThatWouldMakeTooManyNodesFailsWithItsReason) {
  const std::string movie = std::string(QH_FUZZ_CORPUS) + "/movie/fanout.qhm";
  auto r = runProcess(std::string(MOVIE_CHECK_PATH) + " " + shellWord(movie));
  EXPECT_EQ(r.status, 1);
  // The reason is expected on standard error and must name the symbol as well as the limit.
  EXPECT_NE(r.err.find("symbol 'c1' makes more than 1000000 display nodes in one instance"), std::string::npos) << r.err;
}

}  // namespace
