// The movie file format: what the packer writes is what the loader reads,
// and a damaged or hostile file is refused with a reason, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "MovieTestUtil.h"
#include "Pack.h"
#include "runtime/movie/ClassRegistry.h"
#include "languages/LanguageList.h"

namespace rt {
namespace {

using test::json;

// The room's source is packed, loaded and compared field by field; then good manifests and
// containers are damaged in known ways, and the loader must refuse them with a fitting reason.
// Most edits start from a fresh copy of test::minimalManifest(), which is first shown to load, and
// go through test::load or straight into Movie::fromBytes as bytes. Further tests count the nodes
// a symbol would make, flip random bytes and check the document's class. The fixture paths come
// from build macros, and the class registry is the one piece of state that a test here changes and
// puts back.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The stream-buffer iterators take every byte, white space too. A file that can't be opened
  // reads as empty, so callers must check the size or compare the content.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives the first placement with that name, or null. The pointer leads into the symbol's own list
// and is good only as long as the symbol is.
const PlacementDesc* placementNamed(const SymbolDesc& s, const std::string& name) {
  for (auto& p : s.timeline.placements)
    if (p.name == name) return &p;
  return nullptr;
}

TEST(MovieFormat, FixtureSourceRoundTripsThroughPackAndLoad) {
  auto packed = pack::packMovie(QH_ROOM_SOURCE);
  ASSERT_TRUE(packed.ok()) << packed.error().reason;
  // The build's copy is the same bytes, with its digest next to it.
  EXPECT_EQ(readFile(QH_ROOM_MOVIE), packed.value().bytes);
  auto digest = readFile(std::string(QH_ROOM_MOVIE) + ".sha256");
  // A SHA-256 digest is 64 hex digits, which leaves one byte more; only the size is checked here.
  EXPECT_EQ(digest.size(), 65u);

  auto loaded = Movie::fromBytes(packed.value().bytes);
  ASSERT_TRUE(loaded.ok()) << loaded.error().reason;
  // m and lib are references into the loaded movie, so loaded must stay in scope while they are
  // used.
  const Movie& m = *loaded.value();
  const Library& lib = *m.library();
  EXPECT_EQ(m.header().width, 1600);
  EXPECT_EQ(m.header().frameRate, 30);
  EXPECT_EQ(m.header().background, Color::rgb(0x202830));
  EXPECT_EQ(m.documentSymbol(), "room");
  EXPECT_EQ(m.documentClass(), "");

  auto room = lib.find("room");
  ASSERT_TRUE(room);
  EXPECT_TRUE(room->timeline.resting);
  EXPECT_EQ(room->timeline.frameCount, 4);
  ASSERT_EQ(room->timeline.labels.size(), 4u);
  EXPECT_EQ(room->timeline.labels[2].name, "zoom1");
  // Frames count from 1: the label at index 2 sits on frame 3.
  EXPECT_EQ(room->timeline.labels[2].frame, 3);

  const PlacementDesc* pic = placementNamed(*room, "picture");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->first, 1);
  EXPECT_EQ(pic->last, 2);
  ASSERT_EQ(pic->keys.size(), 1u);
  EXPECT_EQ(pic->keys[0].x, 200);
  EXPECT_EQ(pic->keys[0].scaleY, 4);
  // The placement "zoom1" and the label "zoom1" are separate things: the placement covers frame 2
  // alone, the label marks frame 3.
  EXPECT_EQ(placementNamed(*room, "zoom1")->first, 2);
  EXPECT_EQ(placementNamed(*room, "zoom1")->last, 2);
  EXPECT_FALSE(placementNamed(*room, "closeBtn")->visible);
  EXPECT_EQ(placementNamed(*room, "window")->maskUntil, 8);

  auto img = lib.find("pic")->image;
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 32);
  EXPECT_FALSE(img->smooth);
  // Four bytes a pixel in the order red, green, blue, alpha; this is the first pixel.
  EXPECT_EQ(std::vector<uint8_t>(img->rgba.begin(), img->rgba.begin() + 4), (std::vector<uint8_t>{90, 60, 30, 255}));

  auto walls = lib.find("walls");
  ASSERT_EQ(walls->shapes.size(), 3u);
  EXPECT_EQ(walls->shapes[0].fill, Color::rgb(0xd8c8a8));
  // A path is a list of steps, and closing it is a step of its own, here the fifth.
  ASSERT_EQ(walls->shapes[2].path.size(), 5u);
  EXPECT_EQ(walls->shapes[2].path[1].kind, PathOp::Line);
  EXPECT_EQ(walls->shapes[2].path[1].x1, 1600);
  EXPECT_EQ(walls->shapes[2].path[4].kind, PathOp::Close);
  EXPECT_EQ(lib.find("star1")->shapes[0].fillRule, ShapeItem::FillRule::EvenOdd);
  EXPECT_EQ(lib.find("hotspot")->shapes[0].fill->a, 0);  // invisible, still geometry
  auto button = lib.find("button");
  EXPECT_EQ(button->shapes[0].kind, ShapeItem::RoundRect);
  EXPECT_EQ(button->shapes[0].radius, 16);
  EXPECT_EQ(button->shapes[0].strokeWidth, 3);

  const TextDesc& ok = lib.find("okLabel")->text;
  EXPECT_EQ(ok.text, "OK");
  EXPECT_EQ(ok.align, TextBox::Align::Center);
  EXPECT_TRUE(ok.bold);
  EXPECT_FALSE(ok.takesPointer);
  EXPECT_EQ(ok.color, Color::rgb(0xffffff));

  // The compact caption became a resting clip with one labelled frame per language.
  auto caption = lib.find("caption");
  EXPECT_TRUE(caption->localised);
  EXPECT_TRUE(caption->timeline.resting);
  // The count is written out while the loop below follows qh::kLanguages, so a change to the
  // language list has to reach this number as well.
  ASSERT_EQ(caption->timeline.frameCount, 20);
  for (std::size_t i = 0; i < qh::kLanguages.size(); ++i) {
    EXPECT_EQ(caption->timeline.labels[i].name, qh::kLanguages[i]);
    EXPECT_EQ(caption->timeline.labels[i].frame, int(i) + 1);
  }
  // Placements follow the order of the languages, so index 7 is the eighth language and starts on
  // frame 8. The text lies in a symbol of its own, reached by the placement's symbol id.
  const PlacementDesc& ja = caption->timeline.placements[7];
  EXPECT_EQ(ja.first, 8);
  EXPECT_EQ(lib.find(ja.symbol)->text.text, "こんにちは");
  EXPECT_FALSE(lib.find(ja.symbol)->text.takesPointer);

  // One frame per item, the last one empty.
  auto tween = lib.findLinked("tweenMc");
  ASSERT_TRUE(tween);
  EXPECT_EQ(tween->timeline.frameCount, 3);
  // Three frames but two placements, since nothing is placed on the empty last frame.
  ASSERT_EQ(tween->timeline.placements.size(), 2u);
  EXPECT_EQ(tween->timeline.placements[1].symbol, "star2");
  EXPECT_EQ(tween->timeline.placements[1].name, "item");
  EXPECT_EQ(tween->timeline.placements[1].first, 2);

  auto click = lib.sound("click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->format, SoundClip::Format::Wav);
  // The sound's bytes must pass through packing and loading unchanged, so they are compared with
  // the WAV file beside the source.
  EXPECT_EQ(click->bytes, readFile(std::filesystem::path(QH_ROOM_SOURCE).parent_path() / "click.wav"));
}

TEST(MovieFormat, ParametersKeepTheirKindsAndMatricesBecomeTransforms) {
  json m = test::minimalManifest();
  m["symbols"][0]["params"] = json::parse(R"({"amount": 40, "ratio": 0.5, "whole": 2.0, "tags": [1, "a"], "on": true})");
  // The matrix sends the x axis to (0, 2) and the y axis to (-3, 0): lengths 2 and 3, both turned
  // by 90 degrees and still at right angles. It therefore splits into rotation 90, scaleX 2 and
  // scaleY 3 with no skew, and moves by (10, 20).
  m["symbols"][0]["placements"][0]["keys"] = json::parse(R"([{"frame": 2, "matrix": [0, 2, -3, 0, 10, 20], "alpha": 0.5}])");
  auto loaded = test::load(m);
  ASSERT_TRUE(loaded.ok()) << loaded.error().reason;
  auto doc = loaded.value()->library()->find("doc");
  EXPECT_EQ(doc->params.get("amount"), Value(40));
  EXPECT_EQ(doc->params.get("ratio"), Value(0.5));
  // 2.0 keeps its kind and stays a double, while 40 above is compared with an integer Value.
  EXPECT_TRUE(doc->params.get("whole").isDouble());
  EXPECT_EQ(doc->params.get("tags").list()->at(1), Value("a"));
  EXPECT_EQ(doc->params.get("on"), Value(true));

  const auto& keys = doc->timeline.placements[0].keys;
  ASSERT_EQ(keys.size(), 2u);  // a neutral key is supplied at the span's first frame
  EXPECT_EQ(keys[0].frame, 1);
  EXPECT_EQ(keys[0].x, 0);
  EXPECT_EQ(keys[1].frame, 2);
  // Rotation and scale are worked out from the matrix, so they get a small tolerance; x, y and
  // alpha are compared exactly.
  EXPECT_NEAR(keys[1].rotation, 90, 1e-9);
  EXPECT_NEAR(keys[1].scaleX, 2, 1e-9);
  EXPECT_NEAR(keys[1].scaleY, 3, 1e-9);
  EXPECT_EQ(keys[1].x, 10);
  EXPECT_EQ(keys[1].y, 20);
  EXPECT_EQ(keys[1].alpha, 0.5);
}

TEST(MovieFormat, ContainerDamageIsRefused) {
  const auto good = test::bytesOf(test::minimalManifest());
  // The undamaged bytes must load, or the refusals below would prove nothing.
  ASSERT_TRUE(Movie::fromBytes(good).ok());
  // Cuts the container at each length from 0 to one byte short, so a cut inside the header, the
  // manifest or whatever follows must be noticed.
  for (std::size_t n = 0; n < good.size(); ++n) {
    auto r = Movie::fromBytes(std::span(good.data(), n));
    ASSERT_FALSE(r.ok()) << "prefix of " << n << " bytes";
  }
  struct Case {
    const char* name;
    // Changes the bytes in place and may also lengthen them.
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
  };
  // The cases rely on the header's layout: the magic at byte 0, the version at 4, the manifest
  // length at 8 to 11 and the blob count at 12 to 15, low byte first. So b[9] += 1 makes the
  // manifest 256 bytes longer than it is, and 0x7f in b[11] makes it more than two billion.
  const Case cases[] = {
      {"magic", [](auto& b) { b[0] = 'X'; }, "magic"},
      {"version 2", [](auto& b) { b[4] = 2; }, "version 2"},
      {"version 0", [](auto& b) { b[4] = 0; }, "version 0"},
      {"trailing byte", [](auto& b) { b.push_back(0); }, "trailing"},
      {"blob count", [](auto& b) { b[12] = b[13] = b[14] = b[15] = 0xff; }, "too many blobs"},
      {"manifest length", [](auto& b) { b[11] = 0x7f; }, "manifest too large"},
      {"manifest longer than file", [](auto& b) { b[9] += 1; }, "truncated"},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    c.damage(bytes);
    auto r = Movie::fromBytes(bytes);
    ASSERT_FALSE(r.ok()) << c.name;
    // Checking the reason shows that the file was refused for the damage made and not for
    // something else.
    EXPECT_NE(r.error().reason.find(c.reason), std::string::npos) << c.name << ": " << r.error().reason;
  }
}

TEST(MovieFormat, BadManifestsAreRefusedWithAReason) {
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    const char* reason;
  };
  // The return type must be written out: a plain lambda would return a copy, and the edits would
  // never reach the manifest.
  auto sym = [](json& m, int i) -> json& { return m["symbols"][i]; };
  auto place = [](json& m) -> json& { return m["symbols"][0]["placements"][0]; };
  // The lambdas hold sym and place by reference, so both must outlive the table. Where an edit
  // could trip another rule first, the case clears the way: "span backwards" also erases the keys,
  // which might lie outside the new span.
  const Case cases[] = {
      {"unknown key", [&](json& m) { sym(m, 0)["scripts"] = 1; }, "unknown key 'scripts'"},
      {"key of another kind", [&](json& m) { sym(m, 1)["frames"] = 2; }, "does not belong"},
      {"unknown kind", [&](json& m) { sym(m, 1)["kind"] = "font"; }, "unknown kind"},
      {"frames zero", [&](json& m) { sym(m, 0)["frames"] = 0; }, "'frames' out of range"},
      {"frames huge", [&](json& m) { sym(m, 0)["frames"] = 1000000000; }, "'frames' out of range"},
      {"frames text", [&](json& m) { sym(m, 0)["frames"] = "2"; }, "not an integer"},
      {"label past end", [&](json& m) { sym(m, 0)["labels"][0]["frame"] = 3; }, "symbol 'doc', label #0: 'frame' out of range"},
      {"span past end", [&](json& m) { place(m)["last"] = 3; }, "'last' out of range"},
      {"span backwards", [&](json& m) { place(m)["first"] = 2; place(m)["last"] = 1; place(m).erase("keys"); }, "'last' out of range"},
      {"key outside span", [&](json& m) { place(m)["last"] = 1; place(m)["keys"][0]["frame"] = 2; }, "'frame' out of range"},
      {"keys out of order", [&](json& m) { place(m)["keys"] = json::parse(R"([{"frame":2},{"frame":1}])"); }, "rising"},
      {"alpha above one", [&](json& m) { place(m)["keys"][0]["alpha"] = 1.5; }, "symbol 'doc', placement #0 'b1': 'alpha' out of range"},
      {"unnamed placement", [&](json& m) { sym(m, 0)["placements"].push_back(json::parse(R"({"symbol":"box","depth":"2","first":1})")); },
       "symbol 'doc', placement #1: 'depth' is not an integer"},
      {"coordinate huge", [&](json& m) { place(m)["keys"][0]["x"] = 1e300; }, "'x' out of range"},
      {"skewed matrix", [&](json& m) { place(m)["keys"][0] = json::parse(R"({"frame":1,"matrix":[1,0,1,1,0,0]})"); }, "skew"},
      {"mask below itself", [&](json& m) { place(m)["maskUntil"] = 1; }, "mask"},
      {"depths overlap", [&](json& m) { sym(m, 0)["placements"].push_back(json::parse(R"({"symbol":"box","depth":1,"first":2})")); }, "overlap on depth 1"},
      {"unknown symbol", [&](json& m) { place(m)["symbol"] = "nope"; }, "unknown symbol 'nope'"},
      {"places itself", [&](json& m) { place(m)["symbol"] = "doc"; }, "contains itself"},
      {"duplicate id", [&](json& m) { sym(m, 1)["id"] = "doc"; }, "used twice"},
      {"duplicate linkage", [&](json& m) { sym(m, 0)["linkage"] = "L"; sym(m, 1)["linkage"] = "L"; }, "linkage name 'L' used twice"},
      {"long name", [&](json& m) { place(m)["name"] = std::string(300, 'n'); }, "'name' too long"},
      {"too many labels", [&](json& m) { sym(m, 0)["labels"] = json(std::vector<json>(kMaxLabels + 1, json::parse(R"({"name":"a","frame":1})"))); }, "too many entries in 'labels'"},
      {"bad colour", [&](json& m) { sym(m, 1)["shapes"][0]["fill"] = "red"; }, "colour"},
      {"path not starting with M", [&](json& m) { sym(m, 1)["shapes"][0] = json::parse(R"({"type":"path","path":[["L",1,1]]})"); }, "starts with"},
      {"path step arity", [&](json& m) { sym(m, 1)["shapes"][0] = json::parse(R"({"type":"path","path":[["M",1]]})"); }, "needs 2 numbers"},
      {"missing document", [&](json& m) { m["document"] = "gone"; }, "document symbol 'gone' not found"},
      {"document not a clip", [&](json& m) { m["document"] = "box"; }, "not a clip"},
      {"design size", [&](json& m) { m["header"] = json::parse(R"({"width": 800})"); }, "1600x900"},
      {"frame rate", [&](json& m) { m["header"] = json::parse(R"({"frameRate": 60})"); }, "frame rate"},
      {"image without blob", [&](json& m) { sym(m, 1) = json::parse(R"({"id":"box","kind":"image","blob":0})"); }, "no blob"},
      {"sound without blob", [&](json& m) { m["sounds"] = json::parse(R"([{"name":"s","format":"wav","blob":0}])"); }, "no blob"},
      {"params not an object", [&](json& m) { sym(m, 0)["params"] = 3; }, "'params' is not an object"},
  };
  for (const Case& c : cases) {
    // A fresh manifest for each case, so that edits don't add up.
    json m = test::minimalManifest();
    c.edit(m);
    auto r = test::load(m);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error().reason.find(c.reason), std::string::npos) << c.name << ": " << r.error().reason;
  }
}

TEST(MovieFormat, BadTextAndBlobsAreRefused) {
  struct Case {
    const char* name;
    std::string manifest;
    std::vector<std::vector<uint8_t>> blobs;
    const char* reason;
  };
  // Two small manifests that are good in themselves; whether they load depends on the blob that
  // goes with them.
  const std::string img = R"({"document":"d","symbols":[{"id":"d","kind":"clip"},{"id":"i","kind":"image","blob":0}]})";
  const std::string snd = R"({"document":"d","symbols":[{"id":"d","kind":"clip"}],"sounds":[{"name":"s","format":"ogg","blob":0}]})";
  auto png = test::tinyPng();
  auto brokenPng = png;
  // A PNG ends with an IEND chunk of 12 bytes, so cutting 20 also takes the end of the chunk
  // before it, while the signature at the front stays.
  brokenPng.resize(png.size() - 20);
  const Case cases[] = {
      {"not JSON", "{\"document\": ", {}, "not valid JSON"},
      {"not an object", "[1,2]", {}, "expected an object"},
      {"nested too deep", std::string(100, '[') + std::string(100, ']'), {}, "nesting deeper than 64"},
      {"image is not a PNG", img, {{1, 2, 3, 4, 5, 6, 7, 8, 9}}, "not a PNG"},
      {"PNG cut short", img, {brokenPng}, "PNG"},
      {"Ogg sound is not Ogg", snd, {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}}, "not an Ogg"},
  };
  for (const Case& c : cases) {
    // The container is written directly because some of these manifests aren't JSON and couldn't
    // be passed as a json value.
    auto r = Movie::fromBytes(writeContainer(c.manifest, c.blobs));
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error().reason.find(c.reason), std::string::npos) << c.name << ": " << r.error().reason;
  }
  // The same manifests load with good blobs.
  EXPECT_TRUE(Movie::fromBytes(writeContainer(img, {png})).ok());
  // Five bytes starting with "OggS" are enough, so loading a sound doesn't decode it.
  EXPECT_TRUE(Movie::fromBytes(writeContainer(snd, {{'O', 'g', 'g', 'S', 0}})).ok());
}

// Clip "c<k>" places `fanout` copies of "c<k+1>" on frame `frame` of its
// two frames; the last level places shapes. One instance of "c0" makes
// about fanout^levels nodes.
json fanOutManifest(int levels, int fanout, int frame) {
  json symbols = json::array();
  for (int k = 0; k < levels; ++k) {
    json places = json::array();
    // Each copy gets its own depth, since two placements on one depth in the same frame are
    // refused as overlapping.
    for (int i = 0; i < fanout; ++i)
      places.push_back({{"symbol", k + 1 < levels ? "c" + std::to_string(k + 1) : "leaf"}, {"depth", i + 1},
                        {"first", frame}, {"last", frame}});
    // A braced list of pairs that start with a string becomes a JSON object, which is how the
    // symbol entries are made here.
    symbols.push_back({{"id", "c" + std::to_string(k)}, {"kind", "clip"}, {"frames", 2}, {"placements", places}});
  }
  symbols.push_back(json::parse(R"({"id": "leaf", "kind": "shape", "shapes": [{"type": "rect", "w": 1, "h": 1}]})"));
  return {{"document", "c0"}, {"symbols", symbols}};
}

TEST(MovieFormat, ASymbolThatWouldMakeTooManyNodesIsRefused) {
  // 20^6 = 64 million nodes from a manifest of a few kilobytes, on either frame.
  for (int frame : {1, 2}) {
    json m = fanOutManifest(6, 20, frame);
    // Shows that the limit can't be replaced by a check on the manifest's size.
    ASSERT_LT(m.dump().size(), 16000u);
    auto r = test::load(m);
    ASSERT_FALSE(r.ok()) << "frame " << frame;
    // A clip counts itself as well as its content: c5 makes 21 nodes, c4 1 + 20 * 21 = 421, c3
    // 8,421, c2 168,421 and c1 3,368,421. So c1 is the innermost clip past the limit, and it is
    // named instead of the document c0.
    EXPECT_NE(r.error().reason.find("symbol 'c1' makes more than 1000000 display nodes"), std::string::npos)
        << r.error().reason;
  }

  // A clip that counts 1,000,000 nodes is fine, one node more is not:
  // "k" (1,000 nodes) is 999 shapes in a clip, "top" 999 of them and more
  // shapes.
  auto counted = [](int extraShapes, bool spreadOverFrames) {
    json m = test::minimalManifest();
    json k = {{"id", "k"}, {"kind", "clip"}, {"placements", json::array()}};
    // 999 shapes and the clip itself make the 1,000 nodes of "k".
    for (int i = 0; i < 999; ++i) k["placements"].push_back({{"symbol", "box"}, {"depth", i + 1}, {"first", 1}});
    json top = {{"id", "top"}, {"kind", "clip"}, {"frames", 2}, {"placements", json::array()}};
    for (int i = 0; i < 999 + extraShapes; ++i) {
      // Spread over two frames, only the busier frame counts.
      const int frame = spreadOverFrames && i % 2 ? 2 : 1;
      // The first 999 entries are copies of "k" and the rest single shapes, at depths that rise by
      // one so that none overlap.
      top["placements"].push_back({{"symbol", i < 999 ? "k" : "box"}, {"depth", i + 1}, {"first", frame}});
    }
    m["symbols"].push_back(k);
    m["symbols"].push_back(top);
    return test::load(m);
  };
  // 999 * 1,000 for the copies of "k", 999 shapes and "top" itself make exactly 1,000,000.
  EXPECT_TRUE(counted(999, false).ok());
  auto over = counted(1000, false);
  // One shape more gives 1,000,001, the smallest count that is refused.
  ASSERT_FALSE(over.ok());
  EXPECT_NE(over.error().reason.find("symbol 'top' makes more than"), std::string::npos) << over.error().reason;
  // The same 1,999 placements spread over two frames: the busier one has 500 copies of "k" and 500
  // shapes, 500,501 nodes with "top" itself.
  EXPECT_TRUE(counted(1000, true).ok());
}

TEST(MovieFormat, RandomDamageNeverCrashes) {
  const auto good = readFile(QH_ROOM_MOVIE);
  // readFile() gives an empty result for a file it can't open, and the damage below takes a
  // remainder by the size.
  ASSERT_FALSE(good.empty());
  // A fixed seed, so a failing round comes back on the next run.
  std::mt19937 rng(7);
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    auto bytes = good;
    int flips = 1 + int(rng() % 4);
    // The new byte may equal the old one, and other damage may leave a file that still loads, so a
    // single round may end either way.
    for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] = uint8_t(rng());
    auto r = Movie::fromBytes(bytes);
    if (!r.ok()) {
      ++refused;
      EXPECT_FALSE(r.error().reason.empty());
    }
  }
  // Only the total is checked: some of the 3,000 rounds must have been refused, or the damage
  // never mattered.
  EXPECT_GT(refused, 0);
}

// Adds nothing to Clip; it is there so that a class can be bound to the document's linkage name.
class DocumentForTest : public Clip {};

TEST(MovieFormat, DocumentClassMustBeRegistered) {
  json m = test::minimalManifest();
  // Symbol 0 is the document, so its linkage name is taken as the name of the document's class.
  m["symbols"][0]["linkage"] = "UnregisteredDocumentForTest";
  auto r = test::load(m);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().reason.find("document class 'UnregisteredDocumentForTest' is not registered"), std::string::npos);

  MovieLoadOptions inspect;
  // With Ignore the same manifest loads though no class has that name, so a movie can be read
  // without the program's classes.
  inspect.documentClass = DocumentClass::Ignore;
  EXPECT_TRUE(Movie::fromBytes(test::bytesOf(m), inspect).ok());

  m["symbols"][0]["linkage"] = "DocumentForTest";
  // The binding has to come before the load, because the name is checked while loading.
  ClassRegistry::bind<DocumentForTest>("DocumentForTest");
  auto bound = test::load(m);
  ASSERT_TRUE(bound.ok()) << bound.error().reason;
  EXPECT_EQ(bound.value()->documentClass(), "DocumentForTest");
  // Names stay in the registry until removed, so this one is taken out for later tests.
  ClassRegistry::remove("DocumentForTest");
}

}  // namespace
}  // namespace rt
