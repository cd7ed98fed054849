#include "app/Monkey.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "app/Aim.h"
#include "engine/LevelController.h"
#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneSaveRecord.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Input.h"
#include "runtime/storage/AppDirs.h"
#include "runtime/storage/RecordFile.h"
#include "shell/GameShell.h"

namespace app {

namespace {

constexpr double kLockLimitMs = 10000;
constexpr std::size_t kActionsReported = 12;

enum class Action { Tap, Drag, Hold, Back, Home, Pause };

// Weights of the actions, in the order of Action.
constexpr int kWeights[] = {55, 15, 10, 7, 3, 10};

// The dotted names from the stage down to n ("?" for an unnamed node).
std::string pathOf(const rt::Node& n) {
  std::vector<std::string> names;
  for (const rt::Node* p = &n; p && p->parent(); p = p->parent()) names.push_back(p->name().empty() ? "?" : p->name());
  std::string out = "stage";
  for (auto it = names.rbegin(); it != names.rend(); ++it) out += "." + *it;
  return out;
}

bool hears(const rt::Interactive& i) {
  return i.hasListeners(rt::PointerKind::Press) || i.hasListeners(rt::PointerKind::Release) ||
         i.hasListeners(rt::PointerKind::Tap);
}

// Every shown node that takes the pointer and that a listener hears (on
// itself or an ancestor below the stage), in tree order.
void collectTargets(const rt::Node& n, bool heard, std::vector<const rt::Node*>& out) {
  if (!n.shown()) return;
  if (auto* i = dynamic_cast<const rt::Interactive*>(&n)) {
    heard = heard || hears(*i);
    if (heard && i->takesPointer()) out.push_back(&n);
  }
  if (const rt::Group* g = n.asGroup())
    for (const auto& c : g->children())
      if (c) collectTargets(*c, heard, out);
}

bool holds(const rt::Node& outer, const rt::Node* inner) {
  for (; inner; inner = inner->parent())
    if (inner == &outer) return true;
  return false;
}

bool anyClipPlays(const rt::Node& n) {
  if (!n.shown()) return false;
  if (const rt::Clip* c = n.asClip(); c && c->isRunning() && c->frameCount() > 1) return true;
  if (const rt::Group* g = n.asGroup())
    for (const auto& c : g->children())
      if (c && anyClipPlays(*c)) return true;
  return false;
}

class Monkey {
public:
  Monkey(MonkeyWorld& world, uint64_t seed) : w_(world), seed_(seed), rng_(seed) {}

  MonkeyReport run(int actions) {
    for (int k = 1; k <= actions && report_.finding.empty() && !quitting(); ++k) {
      act(k);
      report_.actions = k;
    }
    report_.quit = quitting();
    return report_;
  }

private:
  bool quitting() const { return rt::Runtime::get().quitRequested(); }

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Action pick() {
    int total = 0;
    for (int v : kWeights) total += v;
    int r = below(total);
    for (int a = 0; a < static_cast<int>(std::size(kWeights)); ++a) {
      if (r < kWeights[a]) return static_cast<Action>(a);
      r -= kWeights[a];
    }
    return Action::Pause;
  }

  // A point a player would tap on a random pointer target, with its name:
  // the middle of the target's box (clipped to the stage) or a random point
  // of it, where an event reaches the target (nothing covers it there). A
  // random point of the stage when no target can be reached.
  std::pair<rt::Point, std::string> aim() {
    std::vector<const rt::Node*> targets;
    for (const auto& c : w_.stage.children())
      if (c) collectTargets(*c, false, targets);
    std::vector<std::pair<const rt::Node*, rt::Rect>> reachable;
    for (const rt::Node* t : targets)
      if (auto box = reachableBox(*t)) reachable.emplace_back(t, *box);
    if (reachable.empty()) return {{uniform(0, w_.stage.width()), uniform(0, w_.stage.height())}, "the stage"};
    // Two picks in three go to the level's own art while any of it can be
    // reached, so that play gets beyond the level's first screen.
    const rt::Node* level = w_.shell.hostedLevelTimeline();
    auto own = std::stable_partition(reachable.begin(), reachable.end(),
                                     [&](const auto& r) { return level && holds(*level, r.first); });
    std::size_t pool = reachable.size();
    if (own != reachable.begin() && below(3) < 2) pool = static_cast<std::size_t>(own - reachable.begin());
    auto [t, b] = reachable[static_cast<std::size_t>(below(static_cast<int>(pool)))];
    rt::Point p{b.x + b.w / 2, b.y + b.h / 2};
    if (below(2) == 0) {
      rt::Point q{uniform(b.x, b.x + b.w), uniform(b.y, b.y + b.h)};
      if (reaches(*t, q)) p = q;
    }
    return {p, pathOf(*t)};
  }

  // An event at p goes to the target, to a part of it, or to the ancestor
  // that takes the pointer for it.
  bool reaches(const rt::Node& t, rt::Point p) {
    const rt::Node* hit = rt::hitTarget(w_.stage, p);
    return hit && hit != &w_.stage && (holds(t, hit) || holds(*hit, &t));
  }

  // The target's box on the stage when an event at its middle reaches it.
  std::optional<rt::Rect> reachableBox(const rt::Node& t) {
    rt::Rect b = visibleBox(t);
    double x0 = std::max(b.x, 0.0), y0 = std::max(b.y, 0.0);
    double x1 = std::min(b.x + b.w, w_.stage.width()), y1 = std::min(b.y + b.h, w_.stage.height());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    rt::Rect clipped{x0, y0, x1 - x0, y1 - y0};
    if (!reaches(t, {x0 + clipped.w / 2, y0 + clipped.h / 2})) return std::nullopt;
    return clipped;
  }

  static std::string at(rt::Point p) {
    std::ostringstream s;
    s << "(" << static_cast<int>(p.x) << ", " << static_cast<int>(p.y) << ")";
    return s.str();
  }

  void act(int k) {
    std::string what;
    switch (pick()) {
      case Action::Tap: {
        auto [p, name] = aim();
        what = "tap " + name + " at " + at(p);
        rt::headless::tap(w_.stage, p.x, p.y);
        break;
      }
      case Action::Drag: {
        auto [from, a] = aim();
        auto [to, b] = aim();
        what = "drag " + a + " at " + at(from) + " to " + b + " at " + at(to);
        rt::headless::press(w_.stage, from.x, from.y);
        const int moves = 1 + below(4);
        for (int i = 1; i <= moves; ++i) {
          double f = static_cast<double>(i) / moves;
          rt::headless::move(w_.stage, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
          pass(rt::Runtime::get().framePeriodMs());
        }
        rt::headless::release(w_.stage, to.x, to.y);
        break;
      }
      case Action::Hold: {
        auto [p, name] = aim();
        rt::Point to{uniform(-50, w_.stage.width() + 50), uniform(-50, w_.stage.height() + 50)};
        double ms = uniform(100, 1500);
        what = "hold " + name + " at " + at(p) + " for " + std::to_string(static_cast<int>(ms)) + " ms, let go at " +
               at(to);
        rt::headless::press(w_.stage, p.x, p.y);
        pass(ms);
        rt::headless::release(w_.stage, to.x, to.y);
        break;
      }
      case Action::Back:
        what = "the Back key";
        rt::headless::keyBack();
        break;
      case Action::Home: {
        double ms = uniform(500, 4000);
        what = "Home, back after " + std::to_string(static_cast<int>(ms)) + " ms";
        rt::headless::deactivate();
        pass(ms);
        rt::headless::activate();
        break;
      }
      case Action::Pause: {
        double ms = uniform(500, 5000);
        what = "a pause of " + std::to_string(static_cast<int>(ms)) + " ms";
        pass(ms);
        break;
      }
    }
    remember(k, what);
    if (report_.finding.empty()) pass(uniform(50, 800));
    if (report_.finding.empty() && !quitting()) check();
    if (!report_.finding.empty()) describeFinding(k);
  }

  void remember(int k, const std::string& what) {
    recent_.push_back("#" + std::to_string(k) + " " + what);
    if (recent_.size() > kActionsReported) recent_.pop_front();
  }

  // Lets ms of game time pass frame by frame, watching the input lock.
  void pass(double ms) {
    const double frame = rt::Runtime::get().framePeriodMs();
    while (ms > 0 && report_.finding.empty() && !quitting()) {
      double d = std::min(ms, frame);
      w_.step(d);
      ms -= d;
      watchLock(d);
    }
  }

  // Input to the level is locked while its timeline or any group above it
  // is; the time counts while no motion runs and no clip plays in the
  // locked part.
  void watchLock(double ms) {
    rt::Clip* timeline = w_.shell.hostedLevelTimeline();
    const rt::Group* locked = nullptr;
    for (const rt::Node* n = timeline; n; n = n->parent())
      if (const rt::Group* g = n->asGroup(); g && g->inputLocked()) locked = g;
    if (!locked || rt::Runtime::get().motions().size() > 0 || anyClipPlays(*locked)) {
      lockedQuietMs_ = 0;
      return;
    }
    lockedQuietMs_ += ms;
    if (lockedQuietMs_ > kLockLimitMs)
      report_.finding = "input to the level has been locked (at " + pathOf(*locked) + ") for " +
                        std::to_string(static_cast<int>(lockedQuietMs_)) + " ms while nothing animated, on " +
                        timeline->labelHere().value_or("no label");
  }

  void check() {
    if (w_.shell.hostedLevel() == qh::HostedLevelKind::None) {
      lockedQuietMs_ = 0;
      if (std::string why = w_.hostAgain(); !why.empty()) {
        report_.finding = "the level could not be hosted again: " + why;
        return;
      }
      ++report_.hostedAgain;
    }
    if (std::string why = unreadableRecord(); !why.empty()) {
      report_.finding = "a record does not read back: " + why;
      return;
    }
    if (std::string why = stripGap(); !why.empty()) report_.finding = "the inventory strip " + why;
  }

  static std::string unreadableRecord() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(rt::AppDirs::dataDir(), ec)) {
      const std::string name = e.path().filename().string();
      if (name.empty() || name[0] == '.' || !e.is_regular_file(ec)) continue;  // the lock, temporaries
      auto r = rt::RecordFile::read(name);
      if (r.status != rt::RecordFile::Status::Ok && r.status != rt::RecordFile::Status::Missing)
        return name + " (" + r.reason + ")";
    }
    return {};
  }

  // The occupied slots, from the first: the engine's for a controller-driven
  // level, the record's for level 1.
  std::vector<bool> strip() const {
    std::vector<bool> occupied;
    const rt::NodePtr& current = w_.shell.currentLevelGameMc;
    if (!current) return occupied;
    if (auto c = current->ref<qh::LevelController>("instance")) {
      for (int i = 1; i <= qh::LevelController::kSlots; ++i) occupied.push_back(c->placed[static_cast<std::size_t>(i)]);
    } else if (auto* one = dynamic_cast<qh::levelone::LevelOneDocument*>(current.get()); one && one->record()) {
      for (int i = 1; i <= qh::levelone::LevelOneSaveRecord::kSlotCount; ++i)
        occupied.push_back(one->record()->slot(i).occupied);
    }
    return occupied;
  }

  std::string stripGap() const {
    std::vector<bool> occupied = strip();
    auto free = std::find(occupied.begin(), occupied.end(), false);
    auto after = std::find(free, occupied.end(), true);
    if (after == occupied.end()) return {};
    return "has slot " + std::to_string(free - occupied.begin() + 1) + " free while slot " +
           std::to_string(after - occupied.begin() + 1) + " holds an item";
  }

  void describeFinding(int k) {
    std::string text = "monkey, seed " + std::to_string(seed_) + ", action " + std::to_string(k) + ": " +
                       report_.finding + "\nthe actions before it:";
    for (const auto& a : recent_) text += "\n  " + a;
    report_.finding = text;
  }

  MonkeyWorld& w_;
  uint64_t seed_;
  std::mt19937_64 rng_;
  MonkeyReport report_;
  std::deque<std::string> recent_;
  double lockedQuietMs_ = 0;
};

}  // namespace

MonkeyReport runMonkey(MonkeyWorld& world, int actions, uint64_t seed) { return Monkey(world, seed).run(actions); }

}  // namespace app
