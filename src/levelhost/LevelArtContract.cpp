// The hosting part of a level movie's contract.
#include "levelhost/LevelArtContract.h"

namespace qh {

namespace {

// Each name here must also be in the "game" list that levelArtBreach checks: its scene loop looks
// these up on "game" and uses the placement without a null test.
constexpr const char* kPlayInstances[] = {"mcGamePlayUiContainer", "zoomUI", "mcContent", "Home_btn", "_tween1"};

}  // namespace

namespace artcontract {

// Frames count from 1 and both ends of a placement's range belong to it. When several placements
// match, the first in the list wins. The pointer leads into sym and lasts no longer than it.
const rt::PlacementDesc* placementOn(const rt::SymbolDesc& sym, std::string_view name, int frame) {
  for (const auto& p : sym.timeline.placements)
    if (p.name == name && p.first <= frame && frame <= p.last) return &p;
  return nullptr;
}

std::optional<int> labelFrame(const rt::SymbolDesc& sym, std::string_view label) {
  for (const auto& l : sym.timeline.labels)
    if (l.name == label) return l.frame;
  return std::nullopt;
}

// Follows a dotted path one name at a time. The given frame applies to the first name only; deeper
// names are looked up on frame 1 of their parent's symbol. For "mcContent.mcContainer" on frame 3,
// mcContent must stand on frame 3 and mcContainer on frame 1 inside it. A miss at any step gives
// an empty result.
Placed childAt(const rt::SymbolDesc& from, std::string_view path, int frame, const rt::SymbolResolver& symbols) {
  const rt::SymbolDesc* parent = &from;
  Placed found;
  while (true) {
    const auto dot = path.find('.');
    found.placement = placementOn(*parent, path.substr(0, dot), frame);
    found.symbol = found.placement ? symbols.find(found.placement->symbol) : nullptr;
    if (!found) return {};
    if (dot == std::string_view::npos) return found;
    parent = found.symbol.get();
    path = path.substr(dot + 1);
    frame = 1;
  }
}

std::optional<std::string> viewHintBreach(const rt::SymbolDesc& hint) {
  if (hint.timeline.frameCount < 2)
    return "hint_btn has " + std::to_string(hint.timeline.frameCount) + " frames, needs 2";
  for (int frame : {1, 2})
    for (const char* child : {"lang_mc", "clsbtn"})
      if (!placementOn(hint, child, frame))
        return "hint_btn has no " + std::string(child) + " on frame " + std::to_string(frame);
  return std::nullopt;
}

// Reads the number between prefix and suffix, from 1 to 999; 0 means the name does not fit. With
// the prefix "zoom", "zoom12" gives 12, while "zoom", "zoom012" and "zoom21A" give 0.
int numberIn(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // The name must be longer than prefix and suffix together, which leaves at least one character
  // and makes digits[0] valid below.
  if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - suffix.size()) != suffix)
    return 0;
  std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > 3 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Labels outside these ranges, such as "zoom49" or "main9", are no scenes, so levelArtBreach asks
// nothing of them.
bool isSceneLabel(std::string_view label, bool roomsOnly) {
  int room = numberIn(label, "main");
  if (room >= 1 && room <= 8) return true;
  if (roomsOnly) return false;
  int view = numberIn(label, "zoom");
  if ((view >= 1 && view <= 48) || view == 61 || view == 62) return true;
  int closeUp = numberIn(label, "iner");
  return closeUp >= 1 && closeUp <= 16;
}

std::optional<std::string> navigationTarget(std::string_view name) {
  if (name == "bmain1") return "main1";
  if (name == "dmain3") return "main3";
  // Must come before the general zoom rule, which would return "zoom21A" unchanged.
  if (name == "zoom21A") return "zoom22";
  const int room = numberIn(name, "main");
  if (name == "main" || (room >= 1 && room <= 12)) return std::string(name);
  // A name holding "zoom" is not empty, so name[0] can be read. "fzoom3" leads nowhere because of
  // its first letter, and "main13" because it passed no rule above.
  if (name.find("zoom") == std::string_view::npos || name[0] == 'f') return std::nullopt;
  return std::string(name);
}

}  // namespace artcontract

// Returns the first breach found, in words, or nothing when the art meets the contract. Without a
// resolver the slots and the flying item are not looked into.
std::optional<std::string> levelArtBreach(const rt::SymbolDesc& art, const rt::SymbolResolver* resolver) {
  using namespace artcontract;
  auto add = labelFrame(art, "add");
  if (!add || *add != 1) return std::string("no label \"add\" on frame 1");
  // The labels are tested first because the checks below dereference labelFrame's result for them.
  for (const char* label : {"start", "game", "main1", "cong"})
    if (!labelFrame(art, label)) return "no label \"" + std::string(label) + "\"";

  auto need = [&](std::string_view label, int frame, std::initializer_list<const char*> names)
      -> std::optional<std::string> {
    for (const char* name : names)
      if (!placementOn(art, name, frame)) return "no " + std::string(name) + " on \"" + std::string(label) + "\"";
    return std::nullopt;
  };
  if (auto b = need("start", *labelFrame(art, "start"),
                    {"Home_btn", "earnbtn", "txtCoins", "btnPlay", "btnContinue", "mcMoreGames", "Adsmc"}))
    return b;
  const int game = *labelFrame(art, "game");
  if (auto b = need("game", game, {"earnbtn", "txtCoins", "pauseMc", "mcGamePlayUiContainer", "zoomUI",
                                   "mcContent", "Home_btn", "_tween1"}))
    return b;
  if (auto b = need("cong", *labelFrame(art, "cong"), {"congUI"})) return b;

  for (const auto& l : art.timeline.labels) {
    if (!isSceneLabel(l.name)) continue;
    if (auto b = need(l.name, l.frame, {"pauseMc"})) return b;
    // Rooms need the hint button as well; of the views, only zoom61 and zoom62 do.
    if (isSceneLabel(l.name, true))
      if (auto b = need(l.name, l.frame, {"hint_btn"})) return b;
    if (l.name == "zoom61" || l.name == "zoom62") {
      std::string puzzle = "puzz" + l.name.substr(4);
      if (auto b = need(l.name, l.frame, {"hint_btn", "skip_btn", "reset_btn", "earnbtn", "txtCoins", "txtCoins1"}))
        return b;
      if (!placementOn(art, puzzle, l.frame)) return "no " + puzzle + " on \"" + l.name + "\"";
    }
    // The play set-up's containers, the inventory and the flying item stay
    // the same instances through play: what "game" set up holds on every
    // scene, and every scene can fly a taken item into the strip.
    for (const char* name : kPlayInstances) {
      // The placement found on "game" must itself reach the scene. Looking the name up again on
      // the scene's frame would also accept a second placement, which is another instance. If it
      // ends on frame 40, a scene on 41 is a breach.
      const rt::PlacementDesc* p = placementOn(art, name, game);
      if (l.frame < game || l.frame > p->last)
        return std::string(name) + " placed on \"game\" does not last to \"" + l.name + "\"";
    }
  }

  if (resolver) {
    // Frame F of a slot and of the flying item shows item F.
    auto tooFewFrames = [](const std::string& what, const rt::SymbolDesc& sym) -> std::optional<std::string> {
      if (sym.timeline.frameCount >= kItemFrames) return std::nullopt;
      return what + " has " + std::to_string(sym.timeline.frameCount) + " frames, needs at least " +
             std::to_string(kItemFrames);
    };
    // The check of "game" above has already found mcContent and _tween1 there, so their placements
    // are used without a null test.
    auto strip = resolver->find(placementOn(art, "mcContent", game)->symbol);
    const rt::PlacementDesc* box = strip ? placementOn(*strip, "mcContainer", 1) : nullptr;
    auto slots = box ? resolver->find(box->symbol) : nullptr;
    if (!slots) return std::string("no mcContainer inside mcContent");
    for (int i = 1; i <= kSlotCount; ++i) {
      const std::string name = "i" + std::to_string(i);
      const rt::PlacementDesc* p = placementOn(*slots, name, 1);
      auto slot = p ? resolver->find(p->symbol) : nullptr;
      if (!slot) return "no slot " + name + " in mcContent.mcContainer";
      if (auto b = tooFewFrames("slot " + name, *slot)) return b;
    }
    auto flying = resolver->find(placementOn(art, "_tween1", game)->symbol);
    if (!flying) return std::string("no symbol for _tween1");
    if (auto b = tooFewFrames("_tween1", *flying)) return b;
  }
  return std::nullopt;
}

// A clip without a symbol description counts as a breach, so meetsLevelArtContract answers false
// for it.
std::optional<std::string> levelArtBreach(const rt::Clip& art) {
  const rt::SymbolDesc* sym = art.symbol();
  if (!sym) return std::string("the art timeline has no description");
  return levelArtBreach(*sym, art.symbols());
}

bool meetsLevelArtContract(const rt::Clip& art) { return !levelArtBreach(art); }

}  // namespace qh
