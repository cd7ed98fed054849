// The hosting part of the level art contract on tiny in-memory art: the
// labels and children the engine and the shell cannot run without, the
// instances that last through play, and, inside the nested symbols, the 34
// slots and the flying item with a frame for every item.
#include <gtest/gtest.h>

#include <algorithm>

#include "levelhost/LevelArtContract.h"
#include "runtime/display/TimelineFixture.h"

namespace qh {
namespace {

// Builds a small art library that meets the level art contract, breaks it in one way per case, and
// compares the breach reported with the exact text expected. The first test passes the symbol
// description and its library to the check; the second builds a live clip from the same library
// and checks that. Edits go through the art's own lookup helpers or straight into the symbol
// descriptions, and have to be made before the check or the build reads them.
rt::PlacementDesc placed(const std::string& name, int first, int last, const std::string& symbol = "Box") {
  return fx::place(symbol, name, 0, first, last);
}

// "add" 1, "start" 2, "game" 3, "main1" 4, "zoom61" 5, "cong" 6; the strip's
// slots and the flying item have one frame per item.
struct Art {
  // Declaration order matters here: the library has to exist before the reference to it, and that
  // reference before the three symbol references made through it.
  std::shared_ptr<fx::Library> symbols = std::make_shared<fx::Library>();
  fx::Library& lib = *symbols;
  rt::SymbolDesc& art = lib.clip("Art", 6, {{"add", 1}, {"start", 2}, {"game", 3}, {"main1", 4}, {"zoom61", 5}, {"cong", 6}});
  rt::SymbolDesc& slots = lib.clip("Slots", 1);
  rt::SymbolDesc& item = lib.clip("Item", 30);

  // The frame ranges include both ends, so 3 to 5 spans "game", "main1" and "zoom61". "Home_btn"
  // is placed twice, on frame 2 and on frames 3 to 5, as two separate placements.
  Art() {
    lib.clip("Box", 1);
    lib.clip("Strip", 1, {}, {placed("mcContainer", 1, 1, "Slots")});
    for (int i = 1; i <= 34; ++i) slots.timeline.placements.push_back(placed("i" + std::to_string(i), 1, 1, "Item"));
    auto& p = art.timeline.placements;
    for (const char* n : {"Home_btn", "btnPlay", "btnContinue", "mcMoreGames", "Adsmc"}) p.push_back(placed(n, 2, 2));
    for (const char* n : {"earnbtn", "txtCoins"}) p.push_back(placed(n, 2, 5));
    for (const char* n : {"mcGamePlayUiContainer", "zoomUI", "pauseMc", "Home_btn"}) p.push_back(placed(n, 3, 5));
    p.push_back(placed("mcContent", 3, 5, "Strip"));
    p.push_back(placed("_tween1", 3, 5, "Item"));
    p.push_back(placed("hint_btn", 4, 5));
    for (const char* n : {"skip_btn", "reset_btn", "txtCoins1", "puzz61"}) p.push_back(placed(n, 5, 5));
    p.push_back(placed("congUI", 6, 6));
  }
  // Returns the first placement of that name, so "Home_btn" would give the one on frame 2. The
  // name must exist, because the result of the search is dereferenced unchecked. The reference
  // points into the placement vector, so finish using it before adding or removing placements.
  rt::PlacementDesc& on(const std::string& name) {
    auto& p = art.timeline.placements;
    return *std::find_if(p.begin(), p.end(), [&](auto& q) { return q.name == name; });
  }
  // Unlike the lookup above, this removes every placement with the name.
  void drop(const std::string& name) {
    std::erase_if(art.timeline.placements, [&](auto& p) { return p.name == name; });
  }
};

TEST(LevelArtContractTest, NamesTheFirstBreach) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because no edit captures anything; all it changes is the
    // art it is handed.
    void (*edit)(Art&);
    const char* breach;  // nullptr: meets the contract
  };
  static const Case cases[] = {
      {"good", [](Art&) {}, nullptr},
      {"add elsewhere", [](Art& a) { a.art.timeline.labels[0].frame = 2; }, "no label \"add\" on frame 1"},
      {"no cong", [](Art& a) { a.art.timeline.labels.pop_back(); }, "no label \"cong\""},
      {"no btnPlay", [](Art& a) { a.on("btnPlay").name = "btnplay"; }, "no btnPlay on \"start\""},
      {"pause art ends before the room", [](Art& a) { a.on("pauseMc").last = 3; }, "no pauseMc on \"main1\""},
      {"inventory rebuilt in the room",
       [](Art& a) {
         // Frames 3 to 5 still each hold an "mcContent", but from frame 4 it comes from a second
         // placement. The breach is therefore about the instance not lasting, not about a missing
         // name.
         a.on("mcContent").last = 3;
         a.art.timeline.placements.push_back(placed("mcContent", 4, 5, "Strip"));
       },
       "mcContent placed on \"game\" does not last to \"main1\""},
      {"mini-puzzle without skip", [](Art& a) { a.drop("skip_btn"); }, "no skip_btn on \"zoom61\""},
      {"no congUI", [](Art& a) { a.drop("congUI"); }, "no congUI on \"cong\""},
      {"no flying item", [](Art& a) { a.drop("_tween1"); }, "no _tween1 on \"game\""},
      {"flying item only in the first room", [](Art& a) { a.on("_tween1").last = 4; },
       "_tween1 placed on \"game\" does not last to \"zoom61\""},
      {"a slot missing", [](Art& a) { a.slots.timeline.placements.pop_back(); }, "no slot i34 in mcContent.mcContainer"},
      {"a slot of another symbol with one frame", [](Art& a) { a.slots.timeline.placements[6].symbol = "Box"; },
       "slot i7 has 1 frames, needs at least 30"},
      {"items drawn from frame 2", [](Art& a) { a.item.timeline.frameCount = 29; },
       "slot i1 has 29 frames, needs at least 30"},
      {"flying item without the last item",
       [](Art& a) {
         // Only the flying item gets the shorter symbol, so the slots still pass with 30 frames.
         // Shortening "Item" itself, as in the case before, affects both, and slot i1 is the one
         // reported.
         a.lib.clip("Flying", 29);
         a.on("_tween1").symbol = "Flying";
       },
       "_tween1 has 29 frames, needs at least 30"},
  };
  for (const Case& k : cases) {
    // Fresh art for each case keeps one edit from leaking into the next.
    Art a;
    k.edit(a);
    auto breach = levelArtBreach(a.art, &a.lib);
    if (!k.breach)
      EXPECT_FALSE(breach) << k.what << ": " << *breach;
    else
      EXPECT_EQ(breach.value_or("meets the contract"), k.breach) << k.what;
  }
}

TEST(LevelArtContractTest, ABuiltTimelineIsCheckedWithItsOwnSymbols) {
  fx::Movie movie;
  Art a;
  // Slot i34 was added last, so this removes it, and it must go before the instance is built.
  a.slots.timeline.placements.pop_back();
  auto art = rt::buildInstance(a.symbols, "Art");
  ASSERT_TRUE(art && art->asClip());
  // No library is passed this time, so the check has to reach the nested slots from the clip
  // alone.
  EXPECT_EQ(levelArtBreach(*art->asClip()).value_or(""), "no slot i34 in mcContent.mcContainer");
  EXPECT_FALSE(meetsLevelArtContract(*art->asClip()));
}

}  // namespace
}  // namespace qh
