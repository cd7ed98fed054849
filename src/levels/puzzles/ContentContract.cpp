// The content contract: the level's tables against its art timeline.
#include "levels/puzzles/ContentContract.h"

#include <algorithm>
#include <optional>

#include "levelhost/LevelArtContract.h"

namespace qh {

namespace {

using artcontract::Placed;

constexpr int kSlideFrames = 9;  // eight pictures and the empty place
constexpr int kTokenFrames = 3;  // two kinds of token and the empty node

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string str(std::string_view s) { return std::string(s); }

// The scene a check runs on: a label's frame of the art timeline, and
// whether the kinds run there as in their own view or as a room's
// mini-view (which has no lock-state clip or progress bar of its own).
struct Scene {
  // Breach messages start with this label, so a mini-view's faults are reported under its room.
  std::string label;
  int frame = 0;
  bool ownView = true;
};

// Walks the content and parameter tables and collects one message for each mismatch with the art.
// A missing child comes back as an empty Placed, and checks that need its symbol are skipped while
// independent ones go on, so one run can report many faults. The tables, art and resolver are held
// by reference and must outlive the object.
class Contract {
public:
  Contract(const LevelContent& content, const LevelParameterSet& params, const rt::SymbolDesc& art,
           const rt::SymbolResolver& symbols)
      : content_(content), params_(params), art_(art), symbols_(symbols) {}

  // Messages come out in the order of these calls. The list is moved out at the end, so an
  // instance serves for one run.
  std::vector<std::string> run() {
    for (const RoomContent& r : content_.rooms) room(r);
    for (const ViewContent& v : content_.views) view(v);
    for (const CloseUpContent& c : content_.closeUps) closeUp(c);
    for (const MiniPuzzleContent& p : content_.puzzles) miniPuzzle(p);
    for (const ItemUseRule& rule : params_.itemUseRules) std::visit([&](const auto& r) { itemUse(r); }, rule);
    closeUpRows();
    for (const ChildNeed& need : content_.scripted) scripted(need);
    return std::move(out_);
  }

private:
  void breach(const Scene& s, const std::string& what) { out_.push_back(quoted(s.label) + ": " + what); }

  // Gives nullopt for a label the timeline lacks. The caller decides whether that is a fault:
  // rooms, mini-puzzles and item rules report it, while views and close-ups are skipped.
  std::optional<Scene> scene(std::string_view label) const {
    auto frame = artcontract::labelFrame(art_, label);
    if (!frame) return std::nullopt;
    return Scene{str(label), *frame, true};
  }
  // A scene the table reaches from `from`: reported when the art lacks it.
  void reaches(const Scene& from, const std::string& what, std::string_view label) {
    if (!artcontract::labelFrame(art_, label)) breach(from, what + " leads to no label " + quoted(label));
  }

  Placed child(const Scene& s, std::string_view path) const { return artcontract::childAt(art_, path, s.frame, symbols_); }
  // The child on the scene's frame, or a breach "no <role> <path>".
  Placed need(const Scene& s, std::string_view role, std::string_view path) {
    // The result is returned even when it is empty, so callers must test it before they use its
    // symbol.
    Placed p = child(s, path);
    if (!p) breach(s, "no " + (role.empty() ? std::string() : str(role) + " ") + str(path));
    return p;
  }
  void frames(const Scene& s, const std::string& what, const rt::SymbolDesc& sym, int atLeast) {
    if (sym.timeline.frameCount < atLeast)
      breach(s, what + " has " + std::to_string(sym.timeline.frameCount) + " frames, needs at least " +
                    std::to_string(atLeast));
  }
  // A clip's children, each on its frame 1 with at least `atLeast` frames.
  void children(const Scene& s, std::string_view role, std::string_view clip, const rt::SymbolDesc& sym,
                std::string_view prefix, int count, int atLeast) {
    // Numbering starts at 1: prefix t with count 2 looks up t1 and t2. A missing child is reported
    // and the loop goes on, and a count of 0 or less checks nothing. The path with the clip's name
    // serves the message; the lookup itself is by name inside the clip's symbol.
    for (int i = 1; i <= count; ++i) {
      const std::string name = str(prefix) + std::to_string(i);
      const std::string path = str(clip) + "." + name;
      Placed p = artcontract::childAt(sym, name, 1, symbols_);
      if (!p) breach(s, "no " + str(role) + " " + path);
      else frames(s, str(role) + " " + path, *p.symbol, atLeast);
    }
  }
  void label(const Scene& s, std::string_view role, std::string_view clip, const rt::SymbolDesc& sym,
             std::string_view name) {
    if (!artcontract::labelFrame(sym, name)) breach(s, str(role) + " " + str(clip) + " has no label " + quoted(name));
  }
  void reward(const Scene& s, std::string_view clip, const rt::SymbolDesc& sym, std::string_view obj) {
    // An empty name means the table gives no reward, so callers can pass an optional second reward
    // without testing it first.
    if (obj.empty()) return;
    if (!artcontract::placementOn(sym, obj, sym.timeline.frameCount))
      breach(s, "no reward " + str(obj) + " on the last frame of " + str(clip));
  }
  // The hint mark beside a room's spot, with the `mc` that a hint shows.
  void mark(const Scene& s, std::string_view spot) {
    // The mark's name is the spot's name with h in front: spot zoom13 needs a mark hzoom13.
    const std::string name = "h" + str(spot);
    Placed m = child(s, name);
    if (!m) breach(s, "hot spot " + str(spot) + " has no mark " + name);
    else if (!artcontract::childAt(*m.symbol, "mc", 1, symbols_)) breach(s, "mark " + name + " has no mc");
  }
  void hintView(const Scene& s) {
    // Room mini-views pass through the same step checks, but the hint button is required in a view
    // of its own.
    if (!s.ownView) return;
    Placed hint = need(s, "", "hint_btn");
    if (!hint) return;
    if (auto b = artcontract::viewHintBreach(*hint.symbol)) breach(s, *b);
  }

  // --- scenes ---
  void room(const RoomContent& r) {
    auto s = scene(r.label);
    if (!s) {
      out_.push_back("room " + quoted(r.label) + " is not a label of the timeline");
      return;
    }
    for (std::string_view spot : r.spots) {
      // A spot's name is both the child to press and the label it leads to, so one string is
      // checked twice. The mark is checked even when the spot itself is missing.
      if (need(*s, "hot spot", spot)) reaches(*s, "hot spot " + str(spot), spot);
      mark(*s, spot);
    }
    for (std::string_view exit : r.exits)
      if (need(*s, "exit", exit)) reaches(*s, "exit " + str(exit), artcontract::navigationTarget(exit).value_or(""));
    for (std::string_view prop : r.props) need(*s, "prop", prop);
    // Children in these three lists were already looked up above. Looking them up again for a rule
    // would report the same missing child twice.
    auto listed = [&](std::string_view c) {
      for (auto names : {r.spots, r.exits, r.props})
        if (std::find(names.begin(), names.end(), c) != names.end()) return true;
      return false;
    };
    for (const SpotRule& rule : r.rules)
      if (!listed(rule.child)) need(*s, "child", rule.child);
    // A copy is changed so that the room's own scene keeps its flag. The label and frame stay the
    // room's, and the mini-view clips are therefore looked for on the room's frame.
    Scene mini = *s;
    mini.ownView = false;
    for (const KindStep& k : r.miniViews) step(mini, k);
  }

  void view(const ViewContent& v) {
    auto s = scene(v.label);
    if (!s) return;  // a view only the table lists
    // An unknown back label is recorded without returning, so the button and the steps are still
    // checked.
    if (artcontract::labelFrame(art_, v.back) == std::nullopt)
      breach(*s, "back label " + quoted(v.back) + " is not a label of the timeline");
    need(*s, "", "downbtn");
    for (const KindStep& k : v.steps) step(*s, k);
  }

  void closeUp(const CloseUpContent& c) {
    auto s = scene(c.label);
    if (!s) return;  // reached only by an item's close-up row, checked there
    need(*s, "", "closeBtn");
    for (const KindStep& k : c.steps) step(*s, k);
  }

  void miniPuzzle(const MiniPuzzleContent& p) {
    // The label and the clip name both come from the puzzle number: 62 gives label zoom62 and clip
    // puzz62.
    const std::string label = "zoom" + std::to_string(p.puzzle);
    auto s = scene(label);
    if (!s) {
      out_.push_back("mini-puzzle " + quoted(label) + " is not a label of the timeline");
      return;
    }
    reaches(*s, "its back button", p.back);
    const std::string clip = "puzz" + std::to_string(p.puzzle);
    Placed puzz = need(*s, "puzzle clip", clip);
    // The variant holds pointers to setups, and a null one is skipped. The pointed-to type picks
    // the puzzle overload, so a new setup type needs its own overload to compile. The exit label
    // is checked even when the clip is missing.
    std::visit([&](const auto* setup) {
      if (!setup) return;
      reaches(*s, "its exit", setup->exit.returnLabel);
      if (puzz) puzzle(*s, clip, *puzz.symbol, *setup);
    }, p.setup);
  }

  // --- the mini-puzzle kinds ---
  void puzzle(const Scene& s, const std::string& clip, const rt::SymbolDesc& sym, const puzzles::SwapSetup& k) {
    // Tiles and the two exchange tiles show every picture the tables name.
    int pictures = 0;
    // The largest frame number in either table is the number of frames needed. kGrid4Swap reaches
    // 16 in both, so a1 to a16, t1 and t2 each need 16 frames. The placeholders, a 0 and an empty
    // row, never raise the maximum.
    for (int32_t f : k.startFrames) pictures = std::max(pictures, static_cast<int>(f));
    for (const auto& row : k.accepted)
      for (int32_t f : row) pictures = std::max(pictures, static_cast<int>(f));
    children(s, "tile", clip, sym, "a", k.tiles, pictures);
    children(s, "exchange tile", clip, sym, "t", 2, pictures);
    // The cover is a child of the art timeline, not of the puzzle clip, so it is looked up on the
    // scene.
    need(s, "cover", k.cover);
  }
  void puzzle(const Scene& s, const std::string& clip, const rt::SymbolDesc& sym, const puzzles::SlideSetup& k) {
    children(s, "tile", clip, sym, "q", k.tiles, kSlideFrames);
  }
  void puzzle(const Scene& s, const std::string& clip, const rt::SymbolDesc& sym, const puzzles::TokenSetup& k) {
    children(s, "node", clip, sym, "i", k.nodes, kTokenFrames);
  }
  void puzzle(const Scene& s, const std::string& clip, const rt::SymbolDesc& sym, const puzzles::RotationSetup& k) {
    // Each tile shows every colour the tables name, frame c colour c.
    int colours = 0;
    for (int32_t f : k.startFrames) colours = std::max(colours, static_cast<int>(f));
    for (int32_t f : k.goalFrames) colours = std::max(colours, static_cast<int>(f));
    children(s, "tile", clip, sym, "i", k.tiles, colours);
    // The button count is one less than the size of groups: five entries check n1 to n4. The cast
    // comes before the subtraction, so an empty table gives -1 and checks nothing instead of
    // wrapping to a huge count.
    children(s, "rotate button", clip, sym, "n", static_cast<int>(k.groups.size()) - 1, 1);
  }
  void puzzle(const Scene& s, const std::string& clip, const rt::SymbolDesc& sym, const puzzles::DragTargetSetup& k) {
    // The clip and its targets need a second frame, while a piece needs just one. Pieces and
    // targets share the count, so q3 is matched by hit3.
    frames(s, "puzzle clip " + clip, sym, 2);
    children(s, "piece", clip, sym, "q", k.pieces, 1);
    children(s, "target", clip, sym, "hit", k.pieces, 2);
  }

  // --- the step kinds ---
  void step(const Scene& s, const KindStep& k) {
    // Overload resolution picks the check for the kind held. A kind without checks still needs an
    // empty overload, as ClueKind has, because the visitor must compile for each alternative.
    std::visit([&](const auto& kind) { check(s, kind); }, k);
  }
  void check(const Scene& s, const FreeItemKind& k) { need(s, "item", k.obj); }
  void check(const Scene&, const ClueKind&) {}
  void check(const Scene& s, const DialLockKind& k) {
    Placed clip = need(s, "dial lock", k.clip);
    hintView(s);
    if (s.ownView)
      if (Placed lock = need(s, "", "lock1")) frames(s, "lock1", *lock.symbol, 2);
    if (!clip) return;
    label(s, "dial lock", k.clip, *clip.symbol, "a1");
    // A dial rests on frames 1 to T - 1 of its T frames, so it needs one
    // frame beyond its answer.
    for (int i = 1; i <= k.dials; ++i) {
      const std::string name = "q" + std::to_string(i);
      // Answers are indexed by dial number, so entry 0 is not read. A dial with answer 7 needs 8
      // frames; a dial beyond the table's end counts as answer 0 and needs one frame.
      const int answer = static_cast<std::size_t>(i) < k.answers.size() ? k.answers[static_cast<std::size_t>(i)] : 0;
      Placed dial = artcontract::childAt(*clip.symbol, name, 1, symbols_);
      if (!dial) breach(s, "no dial " + str(k.clip) + "." + name);
      else frames(s, "dial " + str(k.clip) + "." + name, *dial.symbol, answer + 1);
    }
    reward(s, k.clip, *clip.symbol, k.reward.obj);
    reward(s, k.clip, *clip.symbol, k.second.obj);
  }
  void check(const Scene& s, const ClickOpenKind& k) {
    Placed clip = need(s, "clip", k.clip);
    if (!clip) return;
    label(s, "clip", k.clip, *clip.symbol, "a1");
    reward(s, k.clip, *clip.symbol, k.reward.obj);
  }
  void check(const Scene& s, const ItemPanelKind& k) {
    Placed clip = need(s, "panel", k.clip);
    // This comes before the return on a missing clip because the target label does not depend on
    // the clip.
    if (s.ownView && !k.leadsTo.empty()) reaches(s, "panel " + str(k.clip), k.leadsTo);
    if (!clip) return;
    frames(s, "panel " + str(k.clip), *clip.symbol, 2);
    reward(s, k.clip, *clip.symbol, k.reward.obj);
  }
  void check(const Scene& s, const DropTargetKind& k) {
    Placed clip = need(s, "drop target", k.clip);
    if (!clip) return;
    frames(s, "drop target " + str(k.clip), *clip.symbol, 2);
    reward(s, k.clip, *clip.symbol, k.reward.obj);
  }
  void check(const Scene& s, const PuzzleDoorKind& k) {
    Placed clip = need(s, "door", k.clip);
    if (s.ownView) {
      // The door's puzzle number names the mini-puzzle's scene: 62 must have a label zoom62. A
      // mini-view skips both label checks.
      reaches(s, "door " + str(k.clip), "zoom" + std::to_string(k.puzzle));
      if (!k.leadsTo.empty()) reaches(s, "door " + str(k.clip), k.leadsTo);
    }
    if (!clip) return;
    frames(s, "door " + str(k.clip), *clip.symbol, 3);
    reward(s, k.clip, *clip.symbol, k.reward.obj);
    reward(s, k.clip, *clip.symbol, k.second.obj);
  }
  void check(const Scene& s, const SequenceKind& k) {
    // A step may carry a null setup, which has nothing to compare with the art.
    if (!k.setup) return;
    const puzzles::ButtonSequenceSetup& q = *k.setup;
    Placed clip = need(s, "sequence", q.clip);
    hintView(s);
    // After the n-th right press the bar shows frame 2n.
    if (s.ownView)
      if (Placed load = need(s, "", "loadMc1")) frames(s, "loadMc1", *load.symbol, 2 * static_cast<int>(q.order.size()));
    if (!clip) return;
    // The count covers decoys too: kLevel12Zoom15 has 20 buttons for 10 entries, and q1 to q20
    // each need the second frame that shows a button lit.
    children(s, "button", q.clip, *clip.symbol, "q", q.buttons, 2);
    // rewardItem keeps its default of 0 for the other endings, so it is read for Reward alone.
    // Item 10 must be placed as obj10.
    if (q.ending == puzzles::SequenceEnding::Reward)
      reward(s, q.clip, *clip.symbol, "obj" + std::to_string(q.rewardItem));
  }
  void check(const Scene& s, const ShowRulesKind& k) {
    for (const SpotRule& rule : k.rules) need(s, "child", rule.child);
  }

  // --- the item tables ---
  void itemUse(const DropTargetRule& r) {
    auto s = scene(r.label);
    if (!s) {
      out_.push_back("drop rule of " + str(r.item) + ": no label " + quoted(r.label));
      return;
    }
    // The target needs one frame beyond the rule's frame, so a rule with frame 2 asks for 3.
    if (Placed target = need(*s, "drop target", r.target)) frames(*s, "drop target " + str(r.target), *target.symbol, r.frame + 1);
  }
  void itemUse(const ItemPanelRule& r) {
    auto s = scene(r.label);
    if (!s) {
      out_.push_back("panel rule of " + str(r.panel) + ": no label " + quoted(r.label));
      return;
    }
    Placed panel = need(*s, "panel", r.panel);
    if (!panel) return;
    // A two-stage panel rests on frame 2 and plays on from frame 3.
    frames(*s, "panel " + str(r.panel), *panel.symbol, r.finish == ItemPanelRule::Finish::StopOnFrame2 ? 3 : 2);
    // Slots are numbered from 1 and must be placed on the panel's first frame: three items need
    // i1, i2 and i3. The loop index has the type of size(), which avoids a signed comparison.
    for (std::size_t j = 1; j <= r.items.size(); ++j)
      if (!artcontract::placementOn(*panel.symbol, "i" + std::to_string(j), 1))
        breach(*s, "panel " + str(r.panel) + " has no slot i" + std::to_string(j) + " for its " +
                       std::to_string(r.items.size()) + " items");
  }
  void closeUpRows() {
    // The range test and the row test share this list, so an item that no step hands out is not
    // checked by either.
    const std::vector<int32_t> items = itemsHandedOut(content_);
    for (int32_t item : items)
      if (item < 1 || item > artcontract::kItemFrames)
        out_.push_back("item " + std::to_string(item) + " is handed out, but items are numbered 1 to " +
                       std::to_string(artcontract::kItemFrames));
    for (const CloseUpRow& row : params_.closeUps) {
      // Rows name an item as i and its number, so item 10 matches i10. A row for an item that is
      // not handed out may name a label the art lacks without a breach.
      const bool handedOut = std::any_of(items.begin(), items.end(),
                                         [&](int32_t i) { return row.item == "i" + std::to_string(i); });
      if (handedOut && !artcontract::labelFrame(art_, row.label))
        out_.push_back("close-up of " + str(row.item) + ": no label " + quoted(row.label));
    }
  }
  void scripted(const ChildNeed& n) {
    auto s = scene(n.scene);
    if (!s) {
      out_.push_back("a script's scene " + quoted(n.scene) + " is not a label of the timeline");
      return;
    }
    // The frame count is checked only when the path resolves, so a missing child gives one message
    // and not two.
    if (Placed p = need(*s, "", n.path)) frames(*s, str(n.path), *p.symbol, n.minFrames);
  }

  const LevelContent& content_;
  const LevelParameterSet& params_;
  const rt::SymbolDesc& art_;
  const rt::SymbolResolver& symbols_;
  std::vector<std::string> out_;
};

// Visitor that gathers item numbers from steps into the caller's vector, which it holds by
// reference and which must outlive it. It needs an operator for each step kind, including those
// that hand out nothing.
struct HandOut {
  std::vector<int32_t>& items;
  void add(int32_t item) {
    // The linear search keeps numbers unique in the order they are first met. An item offered both
    // by a room's mini-view and by the view itself is therefore listed once.
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  void add(const KindReward& r) {
    // As in the reward check, an empty object name means no reward, and the item number beside it
    // is ignored.
    if (!r.obj.empty()) add(r.item);
  }
  void operator()(const FreeItemKind& k) { add(k.item); }
  void operator()(const ClueKind&) {}
  void operator()(const DialLockKind& k) { add(k.reward), add(k.second); }
  void operator()(const ClickOpenKind& k) { add(k.reward); }
  void operator()(const ItemPanelKind& k) { add(k.reward); }
  void operator()(const DropTargetKind& k) { add(k.reward); }
  void operator()(const PuzzleDoorKind& k) { add(k.reward), add(k.second); }
  void operator()(const SequenceKind& k) {
    // The ending decides whether rewardItem counts. Without this test, a LevelEnd sequence with
    // its default 0 would be listed and then reported as out of range.
    if (k.setup && k.setup->ending == puzzles::SequenceEnding::Reward) add(k.setup->rewardItem);
  }
  void operator()(const ShowRulesKind&) {}
  void steps(std::span<const KindStep> steps) {
    for (const KindStep& k : steps) std::visit(*this, k);
  }
};

}  // namespace

// An empty result means that no check failed. The Contract is a temporary, so the references it
// holds are used just within this call.
std::vector<std::string> contentBreaches(const LevelContent& content, const LevelParameterSet& params,
                                         const rt::SymbolDesc& art, const rt::SymbolResolver& symbols) {
  return Contract(content, params, art, symbols).run();
}

// Reads the content tables alone and never consults the art, so a view whose label is absent from
// the timeline still contributes its items. Mini-puzzle setups, item rules and scripted needs are
// not walked; an item named only there does not appear in the result.
std::vector<int32_t> itemsHandedOut(const LevelContent& content) {
  std::vector<int32_t> items;
  HandOut out{items};
  for (const RoomContent& r : content.rooms) out.steps(r.miniViews);
  for (const ViewContent& v : content.views) out.steps(v.steps);
  for (const CloseUpContent& c : content.closeUps) out.steps(c.steps);
  return items;
}

}  // namespace qh
