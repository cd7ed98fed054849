// The geometry of a built level movie: what a finger meets on each scene.
#include "levels/geometry/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/display/Clip.h"
#include "runtime/display/Find.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Input.h"

namespace qh::test {

namespace {

// Builds a level movie on a stage, sends its art timeline to the scenes the level's tables name,
// and collects one line of text for each broken rule. For a scene the tables are turned into a
// list of tappable objects, which is then checked for size, pointer target and spacing. Places
// where items are dropped, and rewards that appear later, get checks of their own. All of this
// works on stage coordinates and on the frame the timeline stands on, so a scene must be entered
// before it is measured, and a clip moved for a check is put back afterwards.
constexpr double kTouch = 90;     // the least side of a tappable object
constexpr double kSpacing = 20;   // the least gap between two of them
constexpr double kBand = 100;     // the bar's band along the top

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string str(std::string_view s) { return std::string(s); }

rt::Point centre(const rt::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Each axis counts only the empty stretch between the boxes, cut off at zero, so touching or
// overlapping boxes are 0 apart. Boxes offset on both axes are measured corner to corner: 12
// across and 16 down make 20.
double gap(const rt::Rect& a, const rt::Rect& b) {
  const double dx = std::max({0.0, b.x - a.right(), a.x - b.right()});
  const double dy = std::max({0.0, b.y - a.bottom(), a.y - b.bottom()});
  return std::hypot(dx, dy);
}

bool inside(const rt::Rect& inner, const rt::Rect& outer) {
  const double e = 0.5;  // drawing rounds to half a unit
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.right() <= outer.right() + e &&
         inner.bottom() <= outer.bottom() + e;
}

// The comparisons are strict, so boxes that only share an edge do not overlap.
bool overlaps(const rt::Rect& a, const rt::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The dotted names from the art timeline down to a node, for messages.
std::string pathOf(const rt::Node* n, const rt::Node* top) {
  // Names are put in front while walking up, so q3 becomes zm1_mc.q3. A null node, or the top
  // itself, gives the word nothing.
  std::string path;
  for (; n && n != top; n = n->parent()) {
    const std::string name = n->name().empty() ? "?" : n->name();
    path = path.empty() ? name : name + "." + path;
  }
  return path.empty() ? "nothing" : path;
}

rt::Clip* asClip(const rt::NodePtr& n) { return n ? n->asClip() : nullptr; }

// A box of the node's local space in stage coordinates.
rt::Rect onStage(const rt::Node& n, const rt::Rect& local) {
  // All four corners are needed, since a rotated or mirrored node can put a different one at each
  // extreme. The start values lie far outside the stage, so the first corner replaces them.
  double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
  for (rt::Point p : {rt::Point{local.x, local.y}, rt::Point{local.right(), local.y}, rt::Point{local.x, local.bottom()},
                      rt::Point{local.right(), local.bottom()}}) {
    const rt::Point s = rt::toStage(n, p);
    l = std::min(l, s.x), t = std::min(t, s.y), r = std::max(r, s.x), b = std::max(b, s.y);
  }
  return {l, t, r - l, b - t};
}

// Boxes without a common area give a default box instead of one with negative sides.
rt::Rect intersected(const rt::Rect& a, const rt::Rect& b) {
  const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const double r = std::min(a.right(), b.right()), d = std::min(a.bottom(), b.bottom());
  return r > l && d > t ? rt::Rect{l, t, r - l, d - t} : rt::Rect{};
}

// What the node shows, in stage coordinates: its own content and its shown
// children, each cut by the art mask that clips it (the runtime's bounds
// count hidden and masked art too).
rt::Rect drawnBox(const rt::Node& n) {
  // A hidden node ends the walk here, so its children are not counted even when they are marked as
  // shown themselves.
  if (!n.shown()) return {};
  rt::Rect box;
  bool has = false;
  if (const rt::Rect own = rt::ownContentBox(n, &has); has) box = onStage(n, own);
  const rt::Group* g = n.asGroup();
  const rt::Clip* c = n.asClip();
  for (std::size_t i = 0; g && i < g->childCount(); ++i) {
    const rt::NodePtr k = g->childAt(i);
    // A mask adds no area of its own; it only cuts the children it clips. A child from 0 to 300
    // under a mask from 0 to 200 counts as 200 wide.
    if (c && c->isMask(*k)) continue;
    rt::Rect b = drawnBox(*k);
    if (const rt::Node* mask = c ? c->maskOf(*k) : nullptr) b = intersected(b, rt::boundsIn(*mask, nullptr));
    box = box.united(b);
  }
  return box;
}

// A tappable object of a scene, as the scene shows it.
struct Tap {
  std::string path;     // below the art timeline
  std::string role;     // "hot spot", "dial", ...
  bool byName = false;  // navigation follows its name: it must be the target itself
};

class Geometry {
public:
  // The stage and the tables are kept by reference and must outlive this object. It serves a
  // single run, because run moves the collected lines out at the end.
  Geometry(rt::StageRoot& stage, const std::shared_ptr<rt::Library>& movie, const LevelTables& level)
      : stage_(stage), movie_(movie), level_(level) {}

  std::vector<std::string> run() {
    root_ = rt::buildInstance(movie_, movie_->documentId(), &stage_);
    art_ = std::dynamic_pointer_cast<rt::Clip>(root_ ? rt::findPath(*root_, "gamecontainer.gameMc") : nullptr);
    if (!art_) return {"no gamecontainer.gameMc"};
    const LevelContent* content = level_.setup.content;
    if (content) {
      for (const RoomContent& r : content->rooms) room(r);
      for (const ViewContent& v : content->views) scene(v.label, v.steps, "downbtn");
      for (const CloseUpContent& c : content->closeUps) scene(c.label, c.steps, "closeBtn");
      for (const MiniPuzzleContent& p : content->puzzles) miniPuzzle(p);
    }
    // The instance leaves the stage before it is discarded, so a later run on the same stage does
    // not meet its objects when it asks for a pointer target.
    stage_.take(*root_);
    root_->discard();
    return std::move(out_);
  }

private:
  void breach(std::string_view scene, const std::string& what) { out_.push_back(quoted(scene) + ": " + what); }

  // A label the movie does not carry gives false, and the caller skips that scene without a
  // breach. Otherwise the timeline stands still on the label's frame, and scene_ becomes the name
  // that later breaches carry.
  bool enter(std::string_view label) {
    if (!art_->frameOfLabel(label)) return false;
    art_->jump(std::string(label), rt::After::Stop);
    scene_ = str(label);
    return true;
  }
  rt::NodePtr node(std::string_view path) const { return rt::findPath(*art_, path); }
  static rt::Rect box(const rt::Node& n) { return drawnBox(n); }
  // Sends a clip of the scene to a frame (its last for -1).
  void show(std::string_view clip, int frame) {
    if (rt::Clip* c = asClip(node(clip))) c->jump(rt::FrameNo{frame < 0 ? c->frameCount() : frame}, rt::After::Stop);
  }

  // --- the taps of one state of a scene ---
  void taps(const std::vector<Tap>& list) {
    // These entries point into the list, which must stay alive and unchanged until the pairs below
    // are compared. Hidden objects never get in, so they count as nobody's neighbour.
    std::vector<std::pair<const Tap*, rt::Rect>> shown;
    for (const Tap& t : list) {
      rt::NodePtr n = node(t.path);
      if (!n || !n->shown()) continue;  // the contracts report what is missing
      const rt::Rect b = box(*n);
      // Half a unit is allowed for rounding: a side of 89.5 passes, while one of 89.4 is reported
      // as 89.
      if (b.w < kTouch - 0.5 || b.h < kTouch - 0.5)
        breach(scene_, t.role + " " + t.path + " is " + std::to_string(std::lround(b.w)) + " by " +
                           std::to_string(std::lround(b.h)) + ", smaller than 90 by 90");
      // The runtime decides what a tap at this point reaches. An object found by name must be hit
      // itself; for the others the climb through the parents also accepts a hit on something
      // inside, such as art within a dial. No hit at all is a breach.
      rt::Interactive* hit = rt::hitTarget(stage_, centre(b));
      bool ok = hit == n.get();
      if (!ok && !t.byName)
        for (const rt::Node* up = hit; up && !ok; up = up->parent()) ok = up == n.get();
      if (!ok) breach(scene_, t.role + " " + t.path + " is not the target at its centre (" + pathOf(hit, art_.get()) + " is)");
      shown.emplace_back(&t, b);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Tap& a = *shown[i].first;
        const Tap& b = *shown[j].first;
        // A child tapped through its parent (a dial inside its lock) is not its neighbour.
        if (b.path.rfind(a.path + ".", 0) == 0 || a.path.rfind(b.path + ".", 0) == 0) continue;
        // Overlapping objects have a gap of 0 and are reported here too. With the half unit
        // allowed, 19.5 still passes.
        const double d = gap(shown[i].second, shown[j].second);
        if (d < kSpacing - 0.5)
          breach(scene_, a.role + " " + a.path + " and " + b.role + " " + b.path + " are " +
                             std::to_string(std::lround(d)) + " apart, closer than 20");
      }
  }

  // Nothing the player drops on or reaches for may lie under the strip or the bar.
  void clear(const std::string& role, std::string_view path) {
    rt::NodePtr n = node(path);
    if (!n) return;
    const rt::Rect b = box(*n);
    if (b.y < kBand - 0.5) breach(scene_, role + " " + str(path) + " reaches into the bar's band");
    // Only the left edge of the strip matters: the forbidden box starts there, at y 100, and runs
    // 1e6 units right and down. If that edge were at 1700, an object spanning 1650 to 1750 below
    // the band would be reported.
    if (rt::NodePtr strip = node("mcContent"); strip && overlaps(b, {box(*strip).x, kBand, 1e6, 1e6}))
      breach(scene_, role + " " + str(path) + " lies under the inventory strip");
  }

  // The child lies inside the drawn box of the rest of its clip.
  void within(std::string_view clip, std::string_view child, const std::string& role) {
    // Only a direct child of the clip is found, and a missing clip or child passes without a
    // breach.
    rt::Clip* c = asClip(node(clip));
    rt::NodePtr x = c ? c->childNamed(child) : nullptr;
    if (!x) return;
    // The drop test counts the clip's whole bounds, hidden children too.
    rt::Rect rest;
    bool has = false;
    if (const rt::Rect own = rt::ownContentBox(*c, &has); has) rest = onStage(*c, own);
    for (std::size_t i = 0; i < c->childCount(); ++i) {
      rt::NodePtr k = c->childAt(i);
      // The child is left out of the union, since a box that included it would contain it wherever
      // it lay.
      if (k != x) rest = rest.united(box(*k));
    }
    // The child is measured by the runtime's bounds, because drawnBox would give a hidden slot an
    // empty box.
    if (!inside(rt::boundsIn(*x, nullptr), rest))
      breach(scene_, role + " " + str(clip) + "." + str(child) + " lies outside the drawn box of " + str(clip));
  }

  // --- scenes ---
  void room(const RoomContent& r) {
    if (!enter(r.label)) return;
    // As on entering a room in play: the marks never catch a tap.
    for (std::size_t i = 0; i < art_->childCount(); ++i) {
      rt::NodePtr k = art_->childAt(i);
      if (k->name().rfind("hzoom", 0) != 0) continue;
      if (auto* g = k->asGroup()) {
        g->setTakesPointer(false);
        g->setChildrenTakePointer(false);
      }
    }
    std::vector<Tap> list;
    for (std::string_view s : r.spots) list.push_back({str(s), "hot spot", true});
    for (std::string_view e : r.exits) list.push_back({str(e), "exit", true});
    list.push_back({"hint_btn", "hint button", false});
    play(list);
    taps(list);
    for (std::string_view s : r.spots) clear("hot spot", s);
    // The spots cover their mini-views and item drawings, in every state.
    for (std::string_view s : r.spots) {
      rt::NodePtr spot = node(s);
      if (!spot || !spot->shown()) continue;
      const rt::Rect sb = box(*spot);
      // The spot itself must be hit, with no climb through parents, because navigation goes by its
      // name. The covered art only supplies the point to test.
      auto covered = [&](const rt::Node& n, const std::string& what) {
        rt::Interactive* hit = rt::hitTarget(stage_, centre(box(n)));
        if (hit != spot.get())
          breach(scene_, what + " is not covered by hot spot " + str(s) + " (" + pathOf(hit, art_.get()) + " is the target)");
      };
      for (const KindStep& k : r.miniViews) {
        const std::string clip = clipOf(k);
        rt::Clip* mini = asClip(node(clip));
        // Mini-views are matched to spots by position: one is tested against each shown spot whose
        // box it overlaps.
        if (!mini || !overlaps(box(*mini), sb)) continue;
        covered(*mini, "the mini-view " + clip);
        // The first and last frames are both tried, since a child may be shown on just one of
        // them. The children are counted after the jump, as the frame decides which ones are
        // there.
        for (int frame : {1, mini->frameCount()}) {
          mini->jump(rt::FrameNo{frame}, rt::After::Stop);
          for (std::size_t i = 0; i < mini->childCount(); ++i) {
            rt::NodePtr k2 = mini->childAt(i);
            if (!k2->shown() || box(*k2).empty() || k2->name().empty()) continue;
            covered(*k2, clip + "." + k2->name() + " of the mini-view");
          }
        }
        mini->jump(rt::FrameNo{1}, rt::After::Stop);
      }
      for (std::string_view p : r.props)
        if (rt::NodePtr drawing = node(p); drawing && drawing->shown() && overlaps(box(*drawing), sb))
          covered(*drawing, "the drawing " + str(p));
    }
  }

  void scene(std::string_view label, std::span<const KindStep> steps, const char* back) {
    if (!enter(label)) return;
    std::vector<Tap> list{{back, back == std::string("downbtn") ? "back button" : "close button", true}};
    play(list);
    std::vector<std::pair<std::string, std::string>> rewards;  // clip, obj
    for (const KindStep& k : steps) std::visit([&](const auto& kind) { step(kind, list, rewards); }, k);
    // The scene is checked in its entry state first, before any clip is moved to show a reward.
    taps(list);
    // Rewards are looked at one by one on the last frame of their clip. The list given to taps has
    // a single entry, so size and target are checked but not the distance to neighbours. Going
    // back to frame 1 keeps an opened clip out of the next reward's check.
    for (const auto& [clip, obj] : rewards) {
      show(clip, -1);
      within(clip, obj, "reward");
      clear("reward", clip + "." + obj);
      taps({{clip + "." + obj, "reward", false}});
      show(clip, 1);
    }
  }

  void miniPuzzle(const MiniPuzzleContent& p) {
    // Puzzle 62 stands on scene zoom62 and keeps its tiles in puzz62, so its first swap tile is
    // puzz62.a1.
    const std::string label = "zoom" + std::to_string(p.puzzle);
    if (!enter(label)) return;
    const std::string puzz = "puzz" + std::to_string(p.puzzle);
    std::vector<Tap> list{{"downbtn", "back button", true}, {"skip_btn", "skip button", false},
                          {"reset_btn", "reset button", false}, {"hint_btn.clsbtn", "hint button", false}};
    play(list);
    auto tiles = [&](const char* prefix, int n) {
      for (int i = 1; i <= n; ++i) list.push_back({puzz + "." + prefix + std::to_string(i), "tile", false});
    };
    // The setup's type decides the letter and the count of the tiles. A rotation with 5 groups
    // gives n1 to n4; with no groups the count is -1 and the loop adds nothing. A null setup adds
    // no tiles, but the buttons already listed are still checked.
    std::visit(
        [&](const auto* setup) {
          using S = std::decay_t<decltype(*setup)>;
          if (!setup) return;
          if constexpr (std::is_same_v<S, puzzles::SwapSetup>) tiles("a", setup->tiles);
          if constexpr (std::is_same_v<S, puzzles::SlideSetup>) tiles("q", setup->tiles);
          if constexpr (std::is_same_v<S, puzzles::TokenSetup>) tiles("i", setup->nodes);
          if constexpr (std::is_same_v<S, puzzles::DragTargetSetup>) tiles("q", setup->pieces);
          // The rotation's tiles take no tap; its buttons do.
          if constexpr (std::is_same_v<S, puzzles::RotationSetup>) tiles("n", static_cast<int>(setup->groups.size()) - 1);
        },
        p.setup);
    taps(list);
    // This follows the tap check because the cover, once shown, has to take the centre of each
    // tile, and the tiles could then no longer be hit.
    if (const auto* const* swap = std::get_if<const puzzles::SwapSetup*>(&p.setup); swap && *swap) {
      rt::NodePtr cover = node((*swap)->cover);
      if (!cover) return;
      cover->setShown(true);
      for (int i = 1; i <= (*swap)->tiles; ++i)
        if (rt::NodePtr tile = node(puzz + ".a" + std::to_string(i))) {
          rt::Interactive* hit = rt::hitTarget(stage_, centre(box(*tile)));
          if (hit != cover.get())
            breach(scene_, "cover " + str((*swap)->cover) + " does not take the centre of tile " + puzz + ".a" +
                               std::to_string(i) + " (" + pathOf(hit, art_.get()) + " does)");
        }
      cover->setShown(false);
    }
  }

  // The bar's buttons that stand on every scene.
  static void play(std::vector<Tap>& list) {
    // Being in the list, these buttons also count as neighbours, so a scene's own objects must
    // keep their distance from them.
    list.push_back({"Home_btn", "home button", false});
    list.push_back({"earnbtn", "store button", false});
  }

  // --- the kinds' tappable children ---
  using Rewards = std::vector<std::pair<std::string, std::string>>;
  static void reward(Rewards& r, std::string_view clip, const KindReward& k) {
    if (!k.obj.empty()) r.emplace_back(str(clip), str(k.obj));
  }
  // A count of 3 gives q1, q2 and q3 of the clip. Their place against the bar and the strip is
  // checked right here, on the current frame; size, target and spacing wait for taps.
  void numbered(std::vector<Tap>& list, std::string_view clip, const char* role, int n) {
    for (int i = 1; i <= n; ++i) {
      const std::string path = str(clip) + ".q" + std::to_string(i);
      list.push_back({path, role, false});
      clear(role, path);
    }
  }
  void step(const FreeItemKind& k, std::vector<Tap>& list, Rewards&) {
    list.push_back({str(k.obj), "item", false});
    clear("item", k.obj);
  }
  // There is nothing to tap, but the overload must exist, because the visit in scene has to
  // compile for every kind.
  void step(const ClueKind&, std::vector<Tap>&, Rewards&) {}
  void step(const DialLockKind& k, std::vector<Tap>& list, Rewards& r) {
    numbered(list, k.clip, "dial", k.dials);
    list.push_back({"hint_btn.clsbtn", "hint button", false});
    reward(r, k.clip, k.reward);
    reward(r, k.clip, k.second);
  }
  void step(const ClickOpenKind& k, std::vector<Tap>& list, Rewards& r) {
    list.push_back({str(k.clip), "clip", false});
    reward(r, k.clip, k.reward);
  }
  void step(const ItemPanelKind& k, std::vector<Tap>&, Rewards& r) {
    // A panel receives dropped items, not taps, so it must stay clear of the bar and the strip but
    // is not listed as tappable.
    clear("panel", k.clip);
    // The number of slots comes from the item-use rule that names this clip: two items mean that
    // i1 and i2 are tested. Without such a rule no slot is.
    for (const ItemUseRule& rule : level_.params.itemUseRules)
      if (const auto* panel = std::get_if<ItemPanelRule>(&rule); panel && panel->panel == k.clip)
        for (std::size_t j = 1; j <= panel->items.size(); ++j) within(k.clip, "i" + std::to_string(j), "hidden slot");
    reward(r, k.clip, k.reward);
  }
  void step(const DropTargetKind& k, std::vector<Tap>&, Rewards& r) {
    clear("drop target", k.clip);
    reward(r, k.clip, k.reward);
  }
  void step(const PuzzleDoorKind& k, std::vector<Tap>&, Rewards& r) {
    reward(r, k.clip, k.reward);
    reward(r, k.clip, k.second);
  }
  void step(const SequenceKind& k, std::vector<Tap>& list, Rewards& r) {
    if (!k.setup) return;
    numbered(list, k.setup->clip, "button", k.setup->buttons);
    list.push_back({"hint_btn.clsbtn", "hint button", false});
    // Only this ending leaves an object to collect. Reward item 5 is looked for as obj5 in the
    // clip that holds the buttons.
    if (k.setup->ending == puzzles::SequenceEnding::Reward)
      r.emplace_back(str(k.setup->clip), "obj" + std::to_string(k.setup->rewardItem));
  }
  void step(const ShowRulesKind&, std::vector<Tap>&, Rewards&) {}

  // A sequence keeps its clip in its setup, which may be null. For the others the compiler checks
  // whether the kind has a clip member, and a kind without one gives an empty string.
  static std::string clipOf(const KindStep& k) {
    return std::visit(
        [](const auto& kind) -> std::string {
          using K = std::decay_t<decltype(kind)>;
          if constexpr (std::is_same_v<K, SequenceKind>) return kind.setup ? str(kind.setup->clip) : "";
          else if constexpr (requires { kind.clip; }) return str(kind.clip);
          else return "";
        },
        k);
  }

  rt::StageRoot& stage_;
  std::shared_ptr<rt::Library> movie_;
  const LevelTables& level_;
  rt::NodePtr root_;
  // Paths are looked up from here, so the names in the tables need no gamecontainer.gameMc in
  // front.
  std::shared_ptr<rt::Clip> art_;
  std::string scene_;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> geometryBreaches(rt::StageRoot& stage, const std::shared_ptr<rt::Library>& movie,
                                          const LevelTables& level) {
  return Geometry(stage, movie, level).run();
}

}  // namespace qh::test
