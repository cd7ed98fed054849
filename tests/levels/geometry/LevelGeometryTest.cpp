// The geometry of the built level movies (levels 11 to 16 and the fixture
// level) against their own tables, and one-defect variants of the fixture
// level's movie, each failing with the defect named.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "levels/Levels.h"
#include "levels/fixture/FixtureLevel.h"
#include "levels/geometry/LevelGeometry.h"
#include "runtime/backend/headless/Harness.h"
#include "runtime/movie/Movie.h"
#include "support/MovieVariant.h"

namespace qh::test {
namespace {

using qhtest::MovieVariant;

// Loads movies from disk and runs the geometry check on them against the matching tables.
// Untouched movies must give no breach at all, while an edited copy of the fixture movie must give
// a line that names the edit's defect. The two sides depend on each other: only because the plain
// fixture passes can a line found in a variant be put down to its edit. Loading reports a failure
// and returns null, so the tests assert the pointer before they use it.
std::shared_ptr<rt::Movie> load(const std::string& path) {
  rt::MovieLoadOptions options;
  options.documentClass = rt::DocumentClass::Ignore;
  auto movie = rt::Movie::fromFile(path, options);
  EXPECT_TRUE(movie.ok()) << path << ": " << movie.error().reason;
  return movie.ok() ? movie.value() : nullptr;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "\n  " + l;
  return s;
}

// Moving all keys by the same amount keeps the placement's motion between them. A positive dy
// moves it down, away from the bar's band.
void moveBy(rt::PlacementDesc& p, double dx, double dy) {
  for (auto& k : p.keys) k.x += dx, k.y += dy;
}

TEST(LevelGeometry, FixtureLevelHolds) {
  rt::headless::Harness h;
  auto movie = load(QH_FIXTURE_MOVIE);
  ASSERT_TRUE(movie);
  auto problems = geometryBreaches(h.stage(), movie->library(), fixtureTables());
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The parameter is the level number, which picks both the movie file and the tables, so the two
// cannot get out of step.
class LevelMovieGeometry : public ::testing::TestWithParam<int> {};

TEST_P(LevelMovieGeometry, HoldsOnTheLevelsOwnTables) {
  rt::headless::Harness h;
  auto movie = load(std::string(QH_LEVELS_DIR) + "/Zova" + std::to_string(GetParam()) + ".qhm");
  ASSERT_TRUE(movie);
  const LevelTables* tables = levelTables(GetParam());
  ASSERT_TRUE(tables);
  auto problems = geometryBreaches(h.stage(), movie->library(), *tables);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The end of the range is left out, so 17 makes 16 the last level.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMovieGeometry, ::testing::Range(11, 17));

TEST(LevelGeometry, EachOneDefectVariantFailsNamingItsDefect) {
  rt::headless::Harness h;
  auto movie = load(QH_FIXTURE_MOVIE);
  ASSERT_TRUE(movie);
  auto art = [](MovieVariant& v) -> rt::SymbolDesc& { return v.at("gamecontainer.gameMc"); };
  // A name can stand on several scenes, as zm1_mc does on main1 and zoom1, so the frame is needed
  // to pick the right placement. The result is a reference into the variant, and edits through it
  // take effect directly.
  auto on = [art](MovieVariant& v, const char* scene, const char* name) -> rt::PlacementDesc& {
    return MovieVariant::placement(art(v), name, MovieVariant::frameOf(art(v), scene));
  };
  struct Case {
    const char* what;
    std::function<void(MovieVariant&)> edit;
    const char* problem;  // a pattern of the line that names the defect
  };
  const Case cases[] = {
      {"a hot spot too small to touch",
       [&](MovieVariant& v) {
         for (auto& k : on(v, "main1", "zoom3").keys) k.scaleX = k.scaleY = 0.3;
       },
       R"("main1": hot spot zoom3 is \d+ by \d+, smaller than 90 by 90)"},
      {"two hot spots too close",
       [&](MovieVariant& v) { moveBy(on(v, "main1", "zoom3"), -330, 0); }, R"("main1": hot spot zoom2 and hot spot zoom3 are \d+ apart, closer than 20)"},
      {"a mini-view drawn above its spot",
       [&](MovieVariant& v) { on(v, "main1", "zm1_mc").depth = on(v, "main1", "zoom1").depth + 1; },
       "\"main1\": the mini-view zm1_mc is not covered by hot spot zoom1"},
      {"an exit under another object",
       [&](MovieVariant& v) {
         // This is a copy, so zoom3 itself stays where it is. Placed one depth above main2 and
         // shifted onto it, the copy takes the tap at the exit's centre, and an exit must be hit
         // itself.
         rt::PlacementDesc over = on(v, "main1", "zoom3");
         over.name = "cover";
         moveBy(over, 360, 90);
         over.depth = on(v, "main1", "main2").depth + 1;
         art(v).timeline.placements.push_back(over);
       },
       "\"main1\": exit main2 is not the target at its centre"},
      {"a hot spot under the strip",
       [&](MovieVariant& v) { moveBy(on(v, "main1", "zoom3"), 900, 0); },
       "\"main1\": hot spot zoom3 lies under the inventory strip"},
      {"a dial under the strip",
       [&](MovieVariant& v) { moveBy(on(v, "zoom1", "zm1_mc"), 620, 0); }, "\"zoom1\": dial zm1_mc.q3 lies under the inventory strip"},
      {"a hidden panel slot outside its panel",
       [&](MovieVariant& v) {
         rt::SymbolDesc& panel = v.childOf(art(v), "zm2_mc", MovieVariant::frameOf(art(v), "zoom2"));
         moveBy(MovieVariant::placement(panel, "i1"), 0, 400);
       },
       "\"zoom2\": hidden slot zm2_mc.i1 lies outside the drawn box of zm2_mc"},
      {"a reward in the bar's band",
       [&](MovieVariant& v) {
         // The reward is looked up on the lock's last frame, the one on which the check examines
         // rewards.
         rt::SymbolDesc& lock = v.childOf(art(v), "zm1_mc", MovieVariant::frameOf(art(v), "zoom1"));
         moveBy(MovieVariant::placement(lock, "obj2", lock.timeline.frameCount), 0, -420);
       },
       "\"zoom1\": reward zm1_mc.obj2 reaches into the bar's band"},
      {"a swap cover that leaves a tile uncovered",
       [&](MovieVariant& v) {
         rt::PlacementDesc& cover = on(v, "zoom62", "hide_puzz62");
         // Only the width is changed, so the cover keeps its height and misses tiles to one side.
         for (auto& k : cover.keys) k.scaleX = 0.5;
       },
       "\"zoom62\": cover hide_puzz62 does not take the centre of tile puzz62.a4"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case edits a variant of its own, so the defects do not add up from case to case.
    MovieVariant variant(*movie);
    k.edit(variant);
    auto problems = geometryBreaches(h.stage(), variant.library(), fixtureTables());
    const std::regex pattern(k.problem);
    // One matching line is enough, since a single edit can break several rules at once. The
    // pattern may match any part of a line, so most cases leave out the bracketed target at its
    // end.
    const bool named = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return std::regex_search(p, pattern); });
    EXPECT_TRUE(named) << "expected: " << k.problem << "\ngot:" << joined(problems);
  }
}

}  // namespace
}  // namespace qh::test
