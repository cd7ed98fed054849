// KindsLevel: rooms, views, close-ups and mini-puzzle views run from the
// content table, the mini-puzzle objects, the hint-button rule, spot
// visibility and the level-end trigger.
#include <algorithm>
#include <string>
#include <type_traits>

#include "levels/puzzles/Kinds.h"
#include "levels/puzzles/LevelContent.h"
#include "levels/puzzles/LevelTables.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Find.h"

namespace qh {

namespace {

// Highest mark number a room looks for. Gaps in the numbering are skipped, but a mark numbered
// above this would keep its pointer handling and stay as drawn.
constexpr int kMarks = 100;

// A substring test: "zoom61" and "iner3" pass, "main1", "cong" and an empty label do not.
bool inViewOrCloseUp(std::string_view label) {
  return label.find("zoom") != std::string_view::npos || label.find("iner") != std::string_view::npos;
}

// A null node or one that is not a clip is ignored, so callers pass the result of a child lookup
// straight in.
void stopOnLabel(const rt::NodePtr& n, const std::string& label) {
  if (rt::Clip* c = n ? n->asClip() : nullptr) c->jump(label, rt::After::Stop);
}

rt::NodePtr childOf(const rt::NodePtr& n, std::string_view name) {
  rt::Group* g = n ? n->asGroup() : nullptr;
  return g ? g->childNamed(name) : nullptr;
}

// A null node gives null as well, so one test at the caller covers both a missing child and a
// child that takes no input.
rt::Interactive* interactive(const rt::NodePtr& n) { return dynamic_cast<rt::Interactive*>(n.get()); }

// Every sequence set-up that the table's steps name, once each.
void collectSequences(std::span<const KindStep> steps, std::vector<const puzzles::ButtonSequenceSetup*>& out) {
  // Set-ups are compared by address, not by content: two equal set-ups stored in different places
  // count as two puzzles.
  for (const KindStep& step : steps)
    if (const auto* k = std::get_if<SequenceKind>(&step); k && k->setup && std::ranges::find(out, k->setup) == out.end())
      out.push_back(k->setup);
}

}  // namespace

// Makes the puzzle objects once for the level's whole life, so their state outlasts leaving a
// view. Without a content table both mini-puzzle slots stay empty and there are no sequences.
KindsLevel::KindsLevel(LevelParameterSet params, KindsSetup setup)
    : LevelController(std::move(params)), setup_(setup) {
  const LevelContent* content = setup_.content;
  if (!content) return;
  for (const MiniPuzzleContent& p : content->puzzles) {
    // miniPuzzle() maps every number except 62 to the first slot, so without this test an entry
    // numbered 63 would replace the puzzle of "zoom61".
    if (p.puzzle != 61 && p.puzzle != 62) continue;
    MiniPuzzle& slot = miniPuzzle(p.puzzle);
    // The set-up's type alone chooses the puzzle class. A second entry with the same number would
    // replace the object made from the first.
    std::visit(
        [&](const auto* s) {
          using Setup = std::remove_cvref_t<decltype(*s)>;
          // A null set-up leaves the slot empty; starting or resetting that puzzle then does
          // nothing.
          if (!s) return;
          if constexpr (std::is_same_v<Setup, puzzles::DragTargetSetup>)
            slot.emplace<puzzles::DragTargetPuzzle>(*this, *s);
          else if constexpr (std::is_same_v<Setup, puzzles::SlideSetup>)
            slot.emplace<puzzles::SlideTilePuzzle>(*this, *s);
          else if constexpr (std::is_same_v<Setup, puzzles::SwapSetup>)
            slot.emplace<puzzles::AdjacentSwapPuzzle>(*this, *s);
          else if constexpr (std::is_same_v<Setup, puzzles::TokenSetup>)
            slot.emplace<puzzles::TokenExchangePuzzle>(*this, *s);
          else
            slot.emplace<puzzles::RotationPuzzle>(*this, *s);
        },
        p.setup);
  }
  // All scenes are gathered before anything is built, so a set-up named by both a view and a
  // room's mini-view gets one object, and both places work on the same state.
  std::vector<const puzzles::ButtonSequenceSetup*> found;
  for (const RoomContent& r : content->rooms) collectSequences(r.miniViews, found);
  for (const ViewContent& v : content->views) collectSequences(v.steps, found);
  for (const CloseUpContent& c : content->closeUps) collectSequences(c.steps, found);
  for (const puzzles::ButtonSequenceSetup* s : found)
    sequences_.emplace_back(s, std::make_unique<puzzles::ButtonSequencePuzzle>(*this, *s));
}

// The glow filters are assigned after the delegated constructor has finished, so they are not yet
// set while the puzzle objects are being made.
KindsLevel::KindsLevel(const LevelTables& tables) : KindsLevel(tables.params, tables.setup) {
  glow = tables.glow;
  glow1 = tables.glow1;
}

std::string_view KindsLevel::backOf(std::string_view view) const {
  const LevelContent* content = setup_.content;
  if (!content) return {};
  // The view list is asked first, so a mini-puzzle view listed there too takes its back label from
  // that row, even when the label is empty.
  if (const ViewContent* v = content->view(view)) return v->back;
  for (const MiniPuzzleContent& p : content->puzzles)
    if (view == "zoom" + std::to_string(p.puzzle)) return p.back;
  return {};
}

// Finds by address, as the collection did; a copy of a set-up would not be found.
puzzles::ButtonSequencePuzzle* KindsLevel::sequence(const puzzles::ButtonSequenceSetup* setup) {
  for (auto& [s, puzzle] : sequences_)
    if (s == setup) return puzzle.get();
  return nullptr;
}

void KindsLevel::runSteps(std::span<const KindStep> steps, Where where) {
  // The compiler picks the branch for each kind. The final branch asserts the one kind left, so a
  // kind added to KindStep without a branch of its own fails to build.
  for (const KindStep& step : steps)
    std::visit(
        [&](const auto& k) {
          using Kind = std::remove_cvref_t<decltype(k)>;
          if constexpr (std::is_same_v<Kind, FreeItemKind>) {
            // In a room this step is skipped, as is the clue below: otherwise walking into a room
            // with the mini-view would mark a clue as seen before the player had opened it.
            if (where == Where::Scene) freeItem(k);
          } else if constexpr (std::is_same_v<Kind, ClueKind>) {
            if (where == Where::Scene) clueSeen(k.flag);
          } else if constexpr (std::is_same_v<Kind, DialLockKind>) {
            dialLock(k);
          } else if constexpr (std::is_same_v<Kind, ClickOpenKind>) {
            clickToOpen(k);
          } else if constexpr (std::is_same_v<Kind, ItemPanelKind>) {
            itemPanel(k);
          } else if constexpr (std::is_same_v<Kind, DropTargetKind>) {
            dropTarget(k);
          } else if constexpr (std::is_same_v<Kind, PuzzleDoorKind>) {
            puzzleDoor(k);
          } else if constexpr (std::is_same_v<Kind, SequenceKind>) {
            if (puzzles::ButtonSequencePuzzle* seq = sequence(k.setup)) {
              // The view gets the full entry, while a room just gets the scripts on its own clip
              // of the same name.
              if (where == Where::Scene)
                seq->enterView();
              else
                seq->attachScripts(clipNamed(k.setup->clip));
            }
          } else {
            static_assert(std::is_same_v<Kind, ShowRulesKind>);
            hideFinished(k.rules);
          }
        },
        step);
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
    // Switching off the mark alone is not enough: its children are switched off as well, so that
    // none of them catches the tap instead.
    if (auto* i = interactive(mark)) i->setTakesPointer(false);
    if (rt::Group* g = mark->asGroup()) g->setChildrenTakePointer(false);
    if (rt::NodePtr mc = childOf(mark, "mc")) mc->setShown(false);
  }
  // With the default of 4, entering main4 relabels and entering main5 does not.
  if (room <= setup_.relabelRooms) LanguageFun();
  if (auto* hint = interactive(gameMc->childNamed("hint_btn"))) {
    hint->setButtonMode(true);
    // Both handlers are members of LevelController, so they are bound through a pointer to that
    // class rather than to this one.
    auto* self = static_cast<LevelController*>(this);
    if (std::ranges::find(setup_.blinkHintRooms, label) != setup_.blinkHintRooms.end())
      hint->listen(rt::PointerKind::Tap, rt::bindHandler(self, &LevelController::checkzmbtn));
    else
      hint->listen(rt::PointerKind::Tap, rt::bindHandler(self, &LevelController::hintSeefun));
  }
  // The visibility rules run before the mini-views, so whatever a mini-view's step shows or hides
  // has the last word.
  if (const RoomContent* r = setup_.content ? setup_.content->room(label) : nullptr) {
    hideFinished(r->rules);
    runSteps(r->miniViews, Where::Room);
  }
}

void KindsLevel::enterView(std::string_view label) {
  enterScene(label);
  // A view without a back label keeps the backFrame set earlier, so the way back is that of the
  // scene before it.
  if (std::string_view back = backOf(label); !back.empty()) backFrame = std::string(back);
  if (const ViewContent* v = setup_.content ? setup_.content->view(label) : nullptr) runSteps(v->steps, Where::Scene);
}

// Unlike a room or a view, this does not call enterScene or touch backFrame, so both the resume
// label and the way back stay those of the scene it was opened from.
void KindsLevel::enterCloseUp(std::string_view label) {
  if (const CloseUpContent* c = setup_.content ? setup_.content->closeUp(label) : nullptr)
    runSteps(c->steps, Where::Scene);
}

void KindsLevel::enterPuzzleView(int puzzle) {
  // Other numbers are refused because the code below treats anything that is not 61 as 62 and
  // would bind the wrong clip and handlers.
  if (puzzle != 61 && puzzle != 62) return;
  const std::string label = "zoom" + std::to_string(puzzle);
  // This also runs any steps the view list holds for the same label, before the puzzle's own
  // buttons are set up.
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
  // The clip is stored before the first-frame script is attached, because startPuzzle() takes it
  // from puzz61 or puzz62 and not from the script's argument.
  auto clip = gameMc->childAs<rt::Clip>("puzz" + std::to_string(puzzle));
  (puzzle == 61 ? puzz61 : puzz62) = clip;

  // A solved puzzle returns early: its buttons are hidden and no start script is attached, so the
  // puzzle does not begin again. With SolvedPuzzleClip::Leave the clip itself is not touched here.
  if (intField("puzzle" + std::to_string(puzzle)) >= 1) {
    for (const rt::NodePtr& n : {skip, reset, rt::NodePtr(hint)})
      if (n) n->setShown(false);
    if (clip && setup_.solvedPuzzleClip == SolvedPuzzleClip::Stop) clip->halt();
    return;
  }
  // Frame index 0 is the clip's first frame. The puzzle starts when that frame's script runs,
  // through the virtual call, so a level's own puzzle kind is reached too.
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
    // Bound to this class's own handler, which passes the number on to the virtual resetPuzzle().
    r->listen(rt::PointerKind::Tap, puzzle == 61 ? rt::bindHandler(this, &KindsLevel::onResetPuzzle61)
                                                 : rt::bindHandler(this, &KindsLevel::onResetPuzzle62));
  }
  // The close part runs the hint routine here without a change to the button's visibility, unlike
  // showHintButton(), which sets both together.
  if (hint)
    if (auto* cls = interactive(hint->childNamed("clsbtn"))) {
      cls->setButtonMode(true);
      cls->listen(rt::PointerKind::Tap, rt::bindHandler(self, &LevelController::hintSeefun));
    }
  stopOnLabel(skip, languge);
}

void KindsLevel::startPuzzle(int puzzle) {
  // The stored reference does not keep the clip alive; if the clip has gone, nothing starts.
  auto clip = (puzzle == 61 ? puzz61 : puzz62).lock();
  if (!clip) return;
  // Works for all puzzle kinds because each has a start() that takes the clip. The empty
  // alternative has none and is left out at compile time.
  std::visit(
      [&](auto& p) {
        if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(p)>, std::monostate>) p.start(*clip);
      },
      miniPuzzle(puzzle));
}

void KindsLevel::resetPuzzle(int puzzle) {
  std::visit(
      [](auto& p) {
        if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(p)>, std::monostate>) p.reset();
      },
      miniPuzzle(puzzle));
}

// A pointer event does not carry the puzzle's number, so each view has a handler of its own.
void KindsLevel::onResetPuzzle61(rt::PointerEvent&) { resetPuzzle(61); }
void KindsLevel::onResetPuzzle62(rt::PointerEvent&) { resetPuzzle(62); }

// Without an entry in the table the skip still goes through, with an empty return label and the
// WhileShowing rule.
void KindsLevel::puzzle1Solved61(bool bol) {
  const MiniPuzzleContent* p = setup_.content ? setup_.content->miniPuzzle(61) : nullptr;
  solvedBySkip(bol, 61, p ? p->returnLabel() : std::string_view{}, p ? p->skip : SkipReturn::WhileShowing);
}

void KindsLevel::puzzle1Solved62(bool bol) {
  const MiniPuzzleContent* p = setup_.content ? setup_.content->miniPuzzle(62) : nullptr;
  solvedBySkip(bol, 62, p ? p->returnLabel() : std::string_view{}, p ? p->skip : SkipReturn::WhileShowing);
}

// --- the hint button, finished spots, the level end ------------------------------------

void showHintButton(LevelController& level, bool shown) {
  if (!level.gameMc) return;
  auto hint = level.gameMc->childAs<rt::Clip>("hint_btn");
  if (!hint) return;
  // The button is halted and its caption set even when it is about to be hidden, so it is already
  // in the right language when shown again.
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
      // The key names the same object and member that the showing branch binds, which is what lets
      // this remove that binding.
      cls->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(&level, &LevelController::hintSeefun));
    }
    hint->setShown(false);
  }
}

void KindsLevel::hintRule(bool shown) {
  // Clip kinds also run as mini-views in rooms, where `hint_btn` is the room's own button. Without
  // this test a finished mini-view could hide it and unbind its tap. A frame without a label
  // counts as neither view nor close-up.
  if (!gameMc || !inViewOrCloseUp(gameMc->labelHere().value_or(""))) return;
  showHintButton(*this, shown);
}

bool Condition::holds(const LevelController& level) const {
  // An unused entry of a rule's condition array has an empty field; counting it as met lets a rule
  // with one condition depend on that one alone.
  if (field.empty()) return true;
  const int32_t v = level.intField(field);
  // For a field at 2 and a value of 1, AtLeast holds while Equals and Below do not; at 0, Below is
  // the one that holds.
  switch (cmp) {
    case Cmp::AtLeast: return v >= value;
    case Cmp::Equals: return v == value;
    case Cmp::Below: return v < value;
  }
  return false;
}

// All conditions must hold together. A rule with no condition therefore holds at once: Hide then
// hides its child on each entry, and Show shows it.
bool SpotRule::holds(const LevelController& level) const {
  for (const Condition& c : when)
    if (!c.holds(level)) return false;
  return true;
}

// A Hide rule never shows a child again: with its flag at 0 it changes nothing, at 1 it hides. A
// Show rule sets the visibility both ways. When two rules name the same child, the later one acts
// on what the earlier one left.
void KindsLevel::hideFinished(std::span<const SpotRule> rules) {
  if (!gameMc) return;
  for (const SpotRule& r : rules) {
    // The path starts at the art timeline, so "in3_mc.i1" is the child i1 of its clip in3_mc. A
    // path that leads nowhere skips just that rule.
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
  // Input goes off at once, not after the delay, so the player cannot leave the scene or start
  // anything while the ending waits.
  level.enablefalse();
  // A weak reference keeps the waiting task from holding the level alive. It refers to the base
  // node type, hence the cast back when the task runs.
  std::weak_ptr<rt::Node> weak = level.weak_from_this();
  rt::Scheduler::after(
      delayMs,
      [weak] {
        auto self = std::dynamic_pointer_cast<LevelController>(weak.lock());
        // The art may have gone during the wait even though the level still exists, so it is
        // tested again here.
        if (!self || !self->gameMc) return;
        // The play bindings go before input comes back; the other way round, input would be on
        // while the finished level's handlers were still bound.
        self->removel();
        self->enabletrue();
        self->gameMc->jump(std::string("cong"), rt::After::Stop);
      },
      level.levelLife());
}

// Uses the setup's delay, 1000 ms unless the level gives another. The free function it calls works
// on any LevelController.
void KindsLevel::levelEnd() { endLevelAfter(*this, setup_.levelEndDelayMs); }

// --- the handlers: every scene from the table --------------------------------------------

void KindsLevel::main1Handler() { enterRoom(1); }
// Each label has its own virtual handler, so a level can replace one scene and leave the others to
// the table. The handler passes its label or number on explicitly; a scene the table does not list
// still gets the common entry work.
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
// These two take the puzzle's number instead of a label, and enterPuzzleView() builds the label,
// the clip's name and the solved flag from it: 61 gives "zoom61", "puzz61" and "puzzle61".
void KindsLevel::zoom61Handler() { enterPuzzleView(61); }
void KindsLevel::zoom62Handler() { enterPuzzleView(62); }
// For a close-up that the table does not list, the handler does nothing at all.
void KindsLevel::iner1Handler() { enterCloseUp("iner1"); }
void KindsLevel::iner2Handler() { enterCloseUp("iner2"); }
void KindsLevel::iner3Handler() { enterCloseUp("iner3"); }
void KindsLevel::iner4Handler() { enterCloseUp("iner4"); }
void KindsLevel::iner5Handler() { enterCloseUp("iner5"); }
void KindsLevel::iner6Handler() { enterCloseUp("iner6"); }
void KindsLevel::iner7Handler() { enterCloseUp("iner7"); }
void KindsLevel::iner8Handler() { enterCloseUp("iner8"); }
void KindsLevel::iner9Handler() { enterCloseUp("iner9"); }
void KindsLevel::iner10Handler() { enterCloseUp("iner10"); }
void KindsLevel::iner11Handler() { enterCloseUp("iner11"); }
void KindsLevel::iner12Handler() { enterCloseUp("iner12"); }
void KindsLevel::iner13Handler() { enterCloseUp("iner13"); }
void KindsLevel::iner14Handler() { enterCloseUp("iner14"); }
void KindsLevel::iner15Handler() { enterCloseUp("iner15"); }
void KindsLevel::iner16Handler() { enterCloseUp("iner16"); }

}  // namespace qh
