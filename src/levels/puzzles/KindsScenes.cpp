// KindsLevel: the common steps of rooms, views and mini-puzzle views, the
// hint-button rule, spot visibility and the level-end trigger.
#include <string>

#include "levels/puzzles/Kinds.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Find.h"

namespace qh {

namespace {

constexpr int kMarks = 100;

bool inViewOrCloseUp(std::string_view label) {
  return label.find("zoom") != std::string_view::npos || label.find("iner") != std::string_view::npos;
}

void stopOnLabel(const rt::NodePtr& n, const std::string& label) {
  if (rt::Clip* c = n ? n->asClip() : nullptr) c->jump(label, rt::After::Stop);
}

rt::NodePtr childOf(const rt::NodePtr& n, std::string_view name) {
  rt::Group* g = n ? n->asGroup() : nullptr;
  return g ? g->childNamed(name) : nullptr;
}

rt::Interactive* interactive(const rt::NodePtr& n) { return dynamic_cast<rt::Interactive*>(n.get()); }

}  // namespace

KindsLevel::KindsLevel(LevelParameterSet params, KindsSetup setup)
    : LevelController(std::move(params)), setup_(setup) {}

std::string_view KindsLevel::backOf(std::string_view view) const {
  for (const ViewBack& b : setup_.backs)
    if (b.view == view) return b.back;
  return {};
}

// --- rooms and views ---------------------------------------------------------------

void KindsLevel::enterRoom(int room) {
  const std::string label = "main" + std::to_string(room);
  enterScene(label);
  if (!gameMc) return;
  // The marks only show during a blink; they never catch a tap meant for
  // the spot beneath.
  for (int k = 1; k <= kMarks; ++k) {
    rt::NodePtr mark = gameMc->childNamed("hzoom" + std::to_string(k));
    if (!mark) continue;
    if (auto* i = interactive(mark)) i->setTakesPointer(false);
    if (rt::Group* g = mark->asGroup()) g->setChildrenTakePointer(false);
    if (rt::NodePtr mc = childOf(mark, "mc")) mc->setShown(false);
  }
  if (room <= setup_.relabelRooms) LanguageFun();
  if (auto* hint = interactive(gameMc->childNamed("hint_btn"))) {
    hint->setButtonMode(true);
    hint->listen(rt::PointerKind::Tap,
                 rt::bindHandler(static_cast<LevelController*>(this), &LevelController::hintSeefun));
  }
}

void KindsLevel::enterView(std::string_view label) {
  enterScene(label);
  if (std::string_view back = backOf(label); !back.empty()) backFrame = std::string(back);
}

void KindsLevel::enterPuzzleView(int puzzle) {
  if (puzzle != 61 && puzzle != 62) return;
  const std::string label = "zoom" + std::to_string(puzzle);
  enterView(label);
  if (!gameMc) return;
  updateCoins();
  if (auto* earn = interactive(gameMc->childNamed("earnbtn"))) {
    earn->setButtonMode(true);
    earn->listen(rt::PointerKind::Press,
                 rt::bindHandler(static_cast<LevelController*>(this), &LevelController::onEarnFun));
  }
  auto hint = gameMc->childAs<rt::Clip>("hint_btn");
  if (hint) {
    hint->halt();
    stopOnLabel(hint->childNamed("lang_mc"), languge);
  }
  rt::NodePtr skip = gameMc->childNamed("skip_btn");
  rt::NodePtr reset = gameMc->childNamed("reset_btn");
  auto clip = gameMc->childAs<rt::Clip>("puzz" + std::to_string(puzzle));
  (puzzle == 61 ? puzz61 : puzz62) = clip;

  if (intField("puzzle" + std::to_string(puzzle)) >= 1) {
    for (const rt::NodePtr& n : {skip, reset, rt::NodePtr(hint)})
      if (n) n->setShown(false);
    if (clip && setup_.solvedPuzzleClip == SolvedPuzzleClip::Stop) clip->halt();
    return;
  }
  attach(clip, 0, [puzzle](KindsLevel& self, rt::Clip&) { self.startPuzzle(puzzle); });
  auto* self = static_cast<LevelController*>(this);
  if (auto* s = interactive(skip)) {
    skip->setShown(true);
    s->setButtonMode(true);
    s->listen(rt::PointerKind::Tap, puzzle == 61 ? rt::bindHandler(self, &LevelController::skipfun61)
                                                 : rt::bindHandler(self, &LevelController::skipfun62));
  }
  if (auto* r = interactive(reset)) {
    reset->setShown(true);
    r->setButtonMode(true);
    r->listen(rt::PointerKind::Tap, puzzle == 61 ? rt::bindHandler(this, &KindsLevel::onResetPuzzle61)
                                                 : rt::bindHandler(this, &KindsLevel::onResetPuzzle62));
  }
  if (hint)
    if (auto* cls = interactive(hint->childNamed("clsbtn"))) {
      cls->setButtonMode(true);
      cls->listen(rt::PointerKind::Tap, rt::bindHandler(self, &LevelController::hintSeefun));
    }
  stopOnLabel(skip, languge);
}

void KindsLevel::startPuzzle(int) {}
void KindsLevel::resetPuzzle(int) {}
void KindsLevel::onResetPuzzle61(rt::PointerEvent&) { resetPuzzle(61); }
void KindsLevel::onResetPuzzle62(rt::PointerEvent&) { resetPuzzle(62); }

// --- the hint button, finished spots, the level end ------------------------------------

void showHintButton(LevelController& level, bool shown) {
  if (!level.gameMc) return;
  auto hint = level.gameMc->childAs<rt::Clip>("hint_btn");
  if (!hint) return;
  hint->halt();
  stopOnLabel(hint->childNamed("lang_mc"), level.languge);
  auto* cls = interactive(hint->childNamed("clsbtn"));
  if (shown) {
    hint->setShown(true);
    if (cls) {
      cls->setButtonMode(true);
      cls->listen(rt::PointerKind::Tap, rt::bindHandler(&level, &LevelController::hintSeefun));
    }
  } else {
    if (cls) {
      cls->setButtonMode(false);
      cls->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(&level, &LevelController::hintSeefun));
    }
    hint->setShown(false);
  }
}

void KindsLevel::hintRule(bool shown) {
  if (!gameMc || !inViewOrCloseUp(gameMc->labelHere().value_or(""))) return;
  showHintButton(*this, shown);
}

bool Condition::holds(const LevelController& level) const {
  if (field.empty()) return true;
  const int32_t v = level.intField(field);
  switch (cmp) {
    case Cmp::AtLeast: return v >= value;
    case Cmp::Equals: return v == value;
    case Cmp::Below: return v < value;
  }
  return false;
}

bool SpotRule::holds(const LevelController& level) const {
  for (const Condition& c : when)
    if (!c.holds(level)) return false;
  return true;
}

void KindsLevel::hideFinished(std::span<const SpotRule> rules) {
  if (!gameMc) return;
  for (const SpotRule& r : rules) {
    rt::NodePtr n = rt::findPath(*gameMc, r.child);
    if (!n) continue;
    const bool all = r.holds(*this);
    if (r.effect == SpotRule::Effect::Show)
      n->setShown(all);
    else if (all)
      n->setShown(false);
  }
}

void endLevelAfter(LevelController& level, int delayMs) {
  if (!level.gameMc) return;
  level.enablefalse();
  std::weak_ptr<rt::Node> weak = level.weak_from_this();
  rt::Scheduler::after(
      delayMs,
      [weak] {
        auto self = std::dynamic_pointer_cast<LevelController>(weak.lock());
        if (!self || !self->gameMc) return;
        self->removel();
        self->enabletrue();
        self->gameMc->jump(std::string("cong"), rt::After::Stop);
      },
      level.levelLife());
}

void KindsLevel::levelEnd() { endLevelAfter(*this, setup_.levelEndDelayMs); }

// --- the handlers: rooms and views begin with their common steps -----------------------

void KindsLevel::main1Handler() { enterRoom(1); }
void KindsLevel::main2Handler() { enterRoom(2); }
void KindsLevel::main3Handler() { enterRoom(3); }
void KindsLevel::main4Handler() { enterRoom(4); }
void KindsLevel::main5Handler() { enterRoom(5); }
void KindsLevel::main6Handler() { enterRoom(6); }
void KindsLevel::main7Handler() { enterRoom(7); }
void KindsLevel::main8Handler() { enterRoom(8); }
void KindsLevel::zoom1Handler() { enterView("zoom1"); }
void KindsLevel::zoom2Handler() { enterView("zoom2"); }
void KindsLevel::zoom3Handler() { enterView("zoom3"); }
void KindsLevel::zoom4Handler() { enterView("zoom4"); }
void KindsLevel::zoom5Handler() { enterView("zoom5"); }
void KindsLevel::zoom6Handler() { enterView("zoom6"); }
void KindsLevel::zoom7Handler() { enterView("zoom7"); }
void KindsLevel::zoom8Handler() { enterView("zoom8"); }
void KindsLevel::zoom9Handler() { enterView("zoom9"); }
void KindsLevel::zoom10Handler() { enterView("zoom10"); }
void KindsLevel::zoom11Handler() { enterView("zoom11"); }
void KindsLevel::zoom12Handler() { enterView("zoom12"); }
void KindsLevel::zoom13Handler() { enterView("zoom13"); }
void KindsLevel::zoom14Handler() { enterView("zoom14"); }
void KindsLevel::zoom15Handler() { enterView("zoom15"); }
void KindsLevel::zoom16Handler() { enterView("zoom16"); }
void KindsLevel::zoom17Handler() { enterView("zoom17"); }
void KindsLevel::zoom18Handler() { enterView("zoom18"); }
void KindsLevel::zoom19Handler() { enterView("zoom19"); }
void KindsLevel::zoom20Handler() { enterView("zoom20"); }
void KindsLevel::zoom21Handler() { enterView("zoom21"); }
void KindsLevel::zoom22Handler() { enterView("zoom22"); }
void KindsLevel::zoom23Handler() { enterView("zoom23"); }
void KindsLevel::zoom24Handler() { enterView("zoom24"); }
void KindsLevel::zoom25Handler() { enterView("zoom25"); }
void KindsLevel::zoom26Handler() { enterView("zoom26"); }
void KindsLevel::zoom27Handler() { enterView("zoom27"); }
void KindsLevel::zoom28Handler() { enterView("zoom28"); }
void KindsLevel::zoom29Handler() { enterView("zoom29"); }
void KindsLevel::zoom30Handler() { enterView("zoom30"); }
void KindsLevel::zoom31Handler() { enterView("zoom31"); }
void KindsLevel::zoom32Handler() { enterView("zoom32"); }
void KindsLevel::zoom33Handler() { enterView("zoom33"); }
void KindsLevel::zoom34Handler() { enterView("zoom34"); }
void KindsLevel::zoom35Handler() { enterView("zoom35"); }
void KindsLevel::zoom36Handler() { enterView("zoom36"); }
void KindsLevel::zoom37Handler() { enterView("zoom37"); }
void KindsLevel::zoom38Handler() { enterView("zoom38"); }
void KindsLevel::zoom39Handler() { enterView("zoom39"); }
void KindsLevel::zoom40Handler() { enterView("zoom40"); }
void KindsLevel::zoom41Handler() { enterView("zoom41"); }
void KindsLevel::zoom42Handler() { enterView("zoom42"); }
void KindsLevel::zoom43Handler() { enterView("zoom43"); }
void KindsLevel::zoom44Handler() { enterView("zoom44"); }
void KindsLevel::zoom45Handler() { enterView("zoom45"); }
void KindsLevel::zoom46Handler() { enterView("zoom46"); }
void KindsLevel::zoom47Handler() { enterView("zoom47"); }
void KindsLevel::zoom48Handler() { enterView("zoom48"); }
void KindsLevel::zoom61Handler() { enterPuzzleView(61); }
void KindsLevel::zoom62Handler() { enterPuzzleView(62); }

}  // namespace qh
