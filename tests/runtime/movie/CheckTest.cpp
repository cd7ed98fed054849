// The movie validator against contracts, and the packer's compact forms.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Check.h"
#include "MovieTestUtil.h"
#include "Pack.h"
#include "languages/LanguageList.h"

namespace rt {
namespace {

using test::json;

// Runs the movie checker and the packer on good and broken input and compares the problems they
// report. The built room movie must first satisfy its own contract, and is then held against
// contracts that each ask for something it lacks. A small movie made in the test covers localised
// labels, and packed source text is loaded back as a movie to see what its short forms became. The
// loader here returns null after a failed expectation, so a caller must assert the pointer before
// using it.
MoviePtr room() {
  MovieLoadOptions opts;
  opts.documentClass = DocumentClass::Ignore;
  auto r = Movie::fromFile(QH_ROOM_MOVIE, opts);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().reason);
  return r.ok() ? r.value() : nullptr;
}

// The contract is read from the directory of the movie's source, while the movie itself comes from
// its built file.
json roomContract() {
  std::ifstream in(std::filesystem::path(QH_ROOM_SOURCE).parent_path() / "room.contract.json");
  return json::parse(in);
}

TEST(MovieCheck, EachBrokenRuleIsReported) {
  auto m = room();
  ASSERT_TRUE(m);
  // This is the baseline: as the real contract yields no problems, a problem found below must come
  // from the case's own contract.
  EXPECT_EQ(check::checkMovie(*m, roomContract()), std::vector<std::string>{});

  // The problem text is matched as a fragment, so a case may give only the part that tells its
  // rule apart.
  struct Case {
    const char* contract;
    const char* problem;
  };
  // The document clip has 4 frames, which the limits are chosen around: a minimum of 87 is too
  // many, a maximum of 3 too few, and frame "9" lies outside. Keys under "children" may be labels
  // or frame numbers written as strings, such as "4".
  const Case cases[] = {
      {R"({"clips": {"document": {"frames": 5}}})", "clip 'document': has 4 frames, expected 5"},
      {R"({"clips": {"document": {"minFrames": 87}}})", "expected at least 87"},
      {R"({"clips": {"document": {"maxFrames": 3}}})", "clip 'document': has 4 frames, expected at most 3"},
      {R"({"clips": {"document": {"labels": ["game"]}}})", "missing label 'game'"},
      {R"({"clips": {"document": {"labels": {"end": 3}}}})", "missing label 'end' on frame 3"},
      {R"({"clips": {"document": {"children": {"start": ["zoom1"]}}}})", "no child 'zoom1' at 'start' (frame 1)"},
      {R"({"clips": {"document": {"children": {"main1-end": ["closeBtn"]}}}})", "no child 'closeBtn' at 'main1-end' (frame 2)"},
      {R"({"clips": {"document": {"children": {"4": ["strip"]}}}})", "no child 'strip' at '4'"},
      {R"({"clips": {"document": {"children": {"cong": ["x"]}}}})", "no label 'cong'"},
      // A path names a child inside a child, on every frame of the inner clip.
      {R"({"clips": {"document": {"children": {"start": ["okbtn.caption"]}}}})", "no child 'okbtn.caption' at 'start'"},
      {R"({"clips": {"document": {"children": {"start": ["title_txt.label"]}}}})", "no child 'title_txt.label' at 'start'"},
      // Present on every frame is not enough: one placement must last over them.
      {R"({"clips": {"document": {"spans": {"main1-end": ["closeBtn"]}}}})",
       "child 'closeBtn' is not one placement across 'main1-end'"},
      {R"({"clips": {"document": {"absent": {"main1-end": ["zoom1"]}}}})",
       "child 'zoom1' is present at 'main1-end' (frame 2)"},
      {R"({"clips": {"document": {"children": {"9": ["x"]}}}})", "outside the timeline"},
      {R"({"clips": {"nosuch": {"frames": 1}}})", "clip 'nosuch': no such symbol"},
      {R"({"clips": {"walls": {"frames": 1}}})", "clip 'walls': not a clip"},
      {R"({"linkage": ["fGamePlayUI"]})", "no symbol with linkage name 'fGamePlayUI'"},
      {R"({"sounds": ["soundBg"]})", "no sound 'soundBg'"},
      {R"({"localised": ["tweenMc"]})", "localised clip 'tweenMc': missing label 'english'"},
  };
  // Only the first problem is compared, so the rule under test must be the first to report. The
  // assertion on emptiness comes before the index, since a contract that passes would leave no
  // element 0.
  for (const Case& c : cases) {
    auto problems = check::checkMovie(*m, json::parse(c.contract));
    ASSERT_FALSE(problems.empty()) << c.contract;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.contract << " gave: " << problems[0];
  }
}

TEST(MovieCheck, LocalisedClipsNeedEveryLanguageOnItsOwnFrame) {
  // A localised clip whose labels were edited by hand: french lost, greek
  // moved onto english's frame.
  json m = json::parse(R"({"document": "d", "symbols": [{"id": "d", "kind": "clip"}]})");
  // The labels start as an empty array so that the loop can append one for each language it keeps.
  json cap = {{"id", "cap"}, {"kind", "clip"}, {"frames", 20}, {"localised", true}, {"labels", json::array()}};
  int frame = 1;
  for (std::string_view lang : qh::kLanguages) {
    if (lang != "french") cap["labels"].push_back({{"name", lang}, {"frame", lang == "greek" ? 1 : frame}});
    // The frame moves on for french too, although it gets no label. The languages after it thus
    // keep their own frames, and only the two intended faults remain.
    ++frame;
  }
  m["symbols"].push_back(cap);
  auto movie = test::load(m);
  ASSERT_TRUE(movie.ok()) << movie.error().reason;
  // No contract is passed, so the check has to start from the clip's own localised mark.
  auto problems = check::checkMovie(*movie.value());
  // Exactly two problems are expected: the frames left without a label must not add more. The
  // assertion also guards the two indexes below.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("missing label 'french'"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("label 'greek' shares frame 1"), std::string::npos) << problems[1];
}

TEST(MoviePack, CompactFormsExpandAndSourceErrorsNameTheirCause) {
  auto packed = pack::packMovieText(R"({"document": "d", "symbols": [
      {"id": "d", "kind": "clip", "frames": 2, "placements": [
        {"symbol": "cap", "name": "c", "depth": 1, "frame": 2, "x": 3, "alpha": 0.5}]},
      {"id": "cap", "kind": "caption", "size": 20, "texts": {"english": "Yes", "german": "Ja"}},
      {"id": "box", "kind": "shape", "shapes": []},
      {"id": "slots", "kind": "perFrame", "items": [null, "box", {"symbol": "box", "name": "special", "x": 9}], "name": "txt"}
    ]})", ".");
  ASSERT_TRUE(packed.ok()) << packed.error().reason;
  // The packed bytes go through the normal loader, so the checks below see what a loaded movie
  // holds and not the packer's own data.
  auto movie = Movie::fromBytes(packed.value().bytes);
  ASSERT_TRUE(movie.ok()) << movie.error().reason;
  const Library& lib = *movie.value()->library();

  // The source gives only "frame": 2. It expands to a span from 2 to 2 with a single key on frame
  // 2, and x and alpha move from the placement into that key.
  const PlacementDesc& c = lib.find("d")->timeline.placements[0];
  EXPECT_EQ(c.first, 2);
  EXPECT_EQ(c.last, 2);
  ASSERT_EQ(c.keys.size(), 1u);
  EXPECT_EQ(c.keys[0].frame, 2);
  EXPECT_EQ(c.keys[0].x, 3);
  EXPECT_EQ(c.keys[0].alpha, 0.5);

  // One caption becomes a symbol per language, named by the caption's id, an @ and the language.
  EXPECT_EQ(lib.find("cap@german")->text.text, "Ja");
  EXPECT_EQ(lib.find("cap@korean")->text.text, "Yes");  // falls back to english
  EXPECT_EQ(lib.find("cap@korean")->text.size, 20);

  const TimelineDesc& slots = lib.find("slots")->timeline;
  // Each item takes one frame, and null leaves its frame empty. Three items therefore give three
  // frames but two placements, the first of them on frame 2.
  EXPECT_EQ(slots.frameCount, 3);
  EXPECT_TRUE(slots.resting);
  ASSERT_EQ(slots.placements.size(), 2u);
  EXPECT_EQ(slots.placements[0].first, 2);
  // The symbol's "name" serves items that have none of their own. The third item keeps "special".
  EXPECT_EQ(slots.placements[0].name, "txt");
  EXPECT_EQ(slots.placements[1].name, "special");
  EXPECT_EQ(slots.placements[1].keys[0].x, 9);

  struct Case {
    const char* source;
    const char* reason;
  };
  // Each source has one fault. The absolute image path must be refused for its form, with a
  // different reason from that of a file that cannot be read.
  const Case cases[] = {
      {R"({"document": "d", "symbols": [{"id": "d", "kind": "clip"}, {"id": "c", "kind": "caption", "texts": {"german": "Ja"}}]})",
       "symbol 'c': a caption needs an \"english\" entry"},
      {R"({"document": "d", "symbols": [{"id": "d", "kind": "clip"}, {"id": "i", "kind": "image", "file": "no-such.png"}]})",
       "cannot read"},
      {R"({"document": "d", "symbols": [{"id": "d", "kind": "clip"}, {"id": "i", "kind": "image", "file": "/etc/passwd"}]})",
       "relative"},
      {R"({"document": "d", "symbols": [{"id": "d", "kind": "clip", "frames": 1, "placements": [{"symbol": "d", "depth": 1, "first": 1}]}]})",
       "contains itself"},
      {R"({"document": )", "bad art source"},
  };
  for (const Case& k : cases) {
    auto r = pack::packMovieText(k.source, ".");
    ASSERT_FALSE(r.ok()) << k.source;
    EXPECT_NE(r.error().reason.find(k.reason), std::string::npos) << r.error().reason;
  }
}

}  // namespace
}  // namespace rt
