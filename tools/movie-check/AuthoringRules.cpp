// The authoring rules of a level movie, on its description.
#include "AuthoringRules.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "levelhost/LevelArtContract.h"

namespace qh {

namespace {

using artcontract::isSceneLabel;
using artcontract::labelFrame;
using artcontract::numberIn;
using artcontract::placementOn;

// Two rules read this list: playChildren demands each name on "game" and through the last scene
// frame, and strip lets them stand above mcContent. A name added here changes both.
constexpr std::string_view kPlayChildren[] = {"Home_btn", "txtCoins", "earnbtn", "mcGamePlayUiContainer",
                                              "zoomUI",   "pauseMc",  "mcContent", "_tween1"};
// Children of a scene frame that are not the scene's own and may stand
// above the strip.
constexpr std::string_view kFrameUi[] = {"hint_btn", "skip_btn", "reset_btn", "txtCoins1"};

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool listed(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A child whose instance each entry of its scene builds afresh.
bool localToItsFrame(std::string_view name) {
  // numberIn serves as a yes or no here, 0 meaning that the name does not fit the pattern. The
  // marks are listed beside the spots, so localChildren holds them to the same rule.
  return numberIn(name, "zm", "_mc") || numberIn(name, "in", "_mc") || name == "puzz61" ||
         name == "puzz62" || numberIn(name, "zoom") || numberIn(name, "obj") || numberIn(name, "hzoom");
}

// The label a tap on a child of this name leads to; nothing for a name
// navigation does not follow or an object that is never tapped (the marks,
// the container of the zoom frame).
std::optional<std::string> destinationOf(std::string_view name) {
  // Both names contain "zoom", so they are turned away before navigationTarget could read a
  // destination into them.
  if (numberIn(name, "hzoom") || name == "zoomUI") return std::nullopt;
  return artcontract::navigationTarget(name);
}

// Good for one run: scenes_, game_ and cong_ are filled before the rules read them, and the
// findings are moved out at the end. doc_ and symbols_ are references, so the caller's document
// and resolver must outlive the object.
class Rules {
public:
  Rules(const rt::SymbolDesc& document, const rt::SymbolResolver& symbols) : doc_(document), symbols_(symbols) {}

  std::vector<std::string> run() {
    const rt::PlacementDesc* box = placementOn(doc_, "gamecontainer", 1);
    auto container = box ? symbols_.find(box->symbol) : nullptr;
    const rt::PlacementDesc* timeline = container ? placementOn(*container, "gameMc", 1) : nullptr;
    auto art = timeline ? symbols_.find(timeline->symbol) : nullptr;
    // Each lookup above is skipped when the one before it failed, so a gap anywhere in the chain
    // ends here as a null art. Past this point box, container and timeline are known to be set,
    // which the mask test below depends on.
    if (!art) return {"no gamecontainer.gameMc in the document"};
    // art_ is a bare pointer; the local art keeps the symbol alive while the rules run.
    art_ = art.get();
    if (masks(doc_, *box) || masks(*container, *timeline)) out_.push_back("the art timeline is masked");
    for (const auto& l : art_->timeline.labels)
      if (isSceneLabel(l.name)) scenes_.push_back(l);
    // playChildren takes the last element as the last scene frame, and strip names the earliest
    // scene that shows a breach, so both need frame order.
    std::sort(scenes_.begin(), scenes_.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    // Frames count from 1, so 0 can stand for a missing label; the rules that use these two frames
    // test for it.
    game_ = labelFrame(*art_, "game").value_or(0);
    cong_ = labelFrame(*art_, "cong").value_or(0);

    hintAndLockForms();
    playChildren();
    localChildren();
    hintPlacements();
    marks();
    destinations();
    strip();
    return std::move(out_);
  }

private:
  // A mask of the symbol's frame that clips the placement.
  static bool masks(const rt::SymbolDesc& sym, const rt::PlacementDesc& p, int frame = 1) {
    // A mask clips the depths above its own up to and including maskUntil: one at depth 2 with
    // maskUntil 5 clips depths 3 to 5, not 2 or 6. It must also be placed on the frame asked
    // about.
    for (const auto& m : sym.timeline.placements)
      if (m.maskUntil > 0 && m.first <= frame && frame <= m.last && m.depth < p.depth && p.depth <= m.maskUntil)
        return true;
    return false;
  }
  bool isScene(int frame) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& l) { return l.frame == frame; });
  }
  bool isRoom(int frame) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [&](const auto& l) { return l.frame == frame && isSceneLabel(l.name, true); });
  }
  std::string sceneAt(int frame) const {
    for (const auto& l : scenes_)
      if (l.frame == frame) return quoted(l.name);
    return "frame " + std::to_string(frame);
  }
  std::shared_ptr<const rt::SymbolDesc> symbolOf(const rt::PlacementDesc& p) const { return symbols_.find(p.symbol); }

  void hintAndLockForms() {
    for (const auto& l : scenes_) {
      const std::string at = quoted(l.name) + ": ";
      // Rooms are passed over, since the two-frame form is asked of views only. A view with no
      // hint button adds nothing here.
      if (!isSceneLabel(l.name, true))
        if (const rt::PlacementDesc* hint = placementOn(*art_, "hint_btn", l.frame))
          if (auto sym = symbolOf(*hint))
            if (auto b = artcontract::viewHintBreach(*sym)) out_.push_back(at + *b);
      if (const rt::PlacementDesc* lock = placementOn(*art_, "lock1", l.frame))
        if (auto sym = symbolOf(*lock); sym && sym->timeline.frameCount < 2)
          out_.push_back(at + "lock1 has " + std::to_string(sym->timeline.frameCount) + " frames, needs 2");
    }
  }

  void playChildren() {
    if (!game_ || scenes_.empty()) return;
    const int lastScene = scenes_.back().frame;
    for (std::string_view name : kPlayChildren) {
      const rt::PlacementDesc* p = placementOn(*art_, name, game_);
      if (!p) {
        out_.push_back("no play child " + std::string(name) + " on \"game\"");
        continue;
      }
      // One placement has to reach the end: with the last scene on frame 40, a child placed from 5
      // to 30 is reported even if a second placement of the same name covers 31 to 40.
      if (p->last < lastScene)
        out_.push_back("play child " + std::string(name) + " placed on \"game\" does not last to " + sceneAt(lastScene));
      if (cong_ && p->first <= cong_ && cong_ <= p->last)
        out_.push_back("play child " + std::string(name) + " is still placed on \"cong\"");
    }
    if (auto start = labelFrame(*art_, "start"); start && cong_)
      for (const char* name : {"txtCoins", "Adsmc"})
        if (const rt::PlacementDesc* p = placementOn(*art_, name, *start); p && p->first <= cong_ && cong_ <= p->last)
          out_.push_back("the start screen's " + std::string(name) + " continues from \"cong\"");
  }

  void localChildren() {
    for (const auto& p : art_->timeline.placements) {
      // A placement of one frame cannot join two scenes. A longer one is reported as soon as it
      // touches a scene frame, even a single one, and the break keeps it to one line.
      if (!localToItsFrame(p.name) || p.first == p.last) continue;
      for (int f = p.first; f <= p.last; ++f)
        if (isScene(f)) {
          out_.push_back(p.name + " is one placement from " + sceneAt(p.first) + " to " + sceneAt(p.last) +
                         "; a scene's own children stand on its frame alone");
          break;
        }
    }
  }

  void hintPlacements() {
    for (const auto& p : art_->timeline.placements) {
      if (p.name != "hint_btn") continue;
      // The last room and the last view under the placement are kept, enough to name one of each.
      // A placement over several rooms and no view passes, and so does the reverse.
      std::optional<int> room, view;
      for (int f = p.first; f <= p.last; ++f) {
        if (!isScene(f)) continue;
        (isRoom(f) ? room : view) = f;
      }
      if (room && view)
        out_.push_back("one hint_btn stands on the room " + sceneAt(*room) + " and the view " + sceneAt(*view) +
                       "; a room's hint button and a view's are different placements");
    }
  }

  void marks() {
    for (const auto& p : art_->timeline.placements) {
      const int k = numberIn(p.name, "hzoom");
      if (!k) continue;
      const std::string spot = "zoom" + std::to_string(k);
      // The spot is looked up anew on each frame, so it may be several placements while the mark
      // is one. With hzoom3 on frames 4 to 6 and zoom3 on 4 and 5, frame 6 is reported.
      for (int f = p.first; f <= p.last; ++f)
        if (!placementOn(*art_, spot, f)) {
          out_.push_back(sceneAt(f) + ": " + p.name + " without " + spot);
          break;
        }
    }
  }

  // Every tappable child that leads somewhere, at any depth below a scene
  // frame, names a label.
  void destinations() {
    std::set<std::string> seen;
    // Shared by all scenes, so the inside of a symbol is searched once, for the first scene that
    // reaches it, and a circular reference ends there. Direct children of a scene frame are
    // checked ahead of that guard and so count for each scene.
    std::set<const rt::SymbolDesc*> walked;
    auto check = [&](const std::string& at, const rt::PlacementDesc& p, const rt::SymbolDesc& sym) {
      const bool tappable = sym.kind == rt::SymbolDesc::Kind::Clip ||
                            (sym.kind == rt::SymbolDesc::Kind::Text && sym.text.takesPointer);
      auto to = tappable ? destinationOf(p.name) : std::nullopt;
      if (!to || labelFrame(*art_, *to)) return;
      std::string line = at + p.name + " leads to no label " + quoted(*to);
      if (seen.insert(line).second) out_.push_back(line);
    };
    std::function<void(const rt::SymbolDesc&, const std::string&)> below = [&](const rt::SymbolDesc& sym,
                                                                                const std::string& at) {
      if (!walked.insert(&sym).second) return;
      for (const auto& p : sym.timeline.placements)
        if (auto child = symbolOf(p)) {
          check(at, p, *child);
          // The prefix stays that of the scene's child, so a deeper find names the scene and that
          // child but not the clips between.
          below(*child, at);
        }
    };
    for (const auto& l : scenes_)
      for (const auto& p : art_->timeline.placements) {
        if (p.first > l.frame || l.frame > p.last) continue;
        auto child = symbolOf(p);
        if (!child) continue;
        check(quoted(l.name) + ": ", p, *child);
        below(*child, quoted(l.name) + ": " + (p.name.empty() ? "" : p.name + "."));
      }
  }

  void strip() {
    std::set<const rt::PlacementDesc*> reported;
    for (const auto& l : scenes_) {
      const rt::PlacementDesc* content = placementOn(*art_, "mcContent", l.frame);
      if (!content) continue;
      if (content->maskUntil > 0 || masks(*art_, *content, l.frame))
        out_.push_back(quoted(l.name) + ": mcContent is masked");
      for (const auto& p : art_->timeline.placements) {
        if (&p == content || p.first > l.frame || l.frame > p.last || p.depth <= content->depth) continue;
        if (listed(p.name, kPlayChildren) || listed(p.name, kFrameUi) || p.maskUntil > 0) continue;
        // Art counts as a scene's own only if each of its frames is a scene frame; a single frame
        // outside them exempts it.
        bool scenesOnly = true;
        for (int f = p.first; f <= p.last; ++f) scenesOnly &= isScene(f);
        if (!scenesOnly || !reported.insert(&p).second) continue;
        out_.push_back(quoted(l.name) + ": " + (p.name.empty() ? "art of " + p.symbol : p.name) +
                       " stands above mcContent");
      }
    }
    // Inside the strip: the slot container and each slot.
    const rt::PlacementDesc* content = game_ ? placementOn(*art_, "mcContent", game_) : nullptr;
    // The inside is read once, from the mcContent on "game", because playChildren already expects
    // that placement to last through the scenes. Masks are looked for on frame 1 of both clips.
    auto strip = content ? symbolOf(*content) : nullptr;
    const rt::PlacementDesc* box = strip ? placementOn(*strip, "mcContainer", 1) : nullptr;
    if (!box) return;
    bool masked = masks(*strip, *box);
    if (auto slots = symbolOf(*box))
      for (const auto& slot : slots->timeline.placements)
        masked |= !slot.name.empty() && masks(*slots, slot);
    if (masked) out_.push_back("the inventory strip is masked: a dragged item would be clipped as it leaves it");
  }

  const rt::SymbolDesc& doc_;
  const rt::SymbolResolver& symbols_;
  const rt::SymbolDesc* art_ = nullptr;
  std::vector<rt::LabelDesc> scenes_;
  int game_ = 0, cong_ = 0;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> authoringBreaches(const rt::SymbolDesc& document, const rt::SymbolResolver& symbols) {
  return Rules(document, symbols).run();
}

}  // namespace qh
