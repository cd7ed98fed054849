#pragma once
// KindsLevel: the interaction kinds every controller-driven level builds its
// content from, on top of the engine. A level's class derives from it
// instead of LevelController and gives it its KindsSetup, whose content
// table (LevelContent.h) says what every scene holds. The base handlers
// run each scene from that table:
// - every room (main1..main8): the label becomes the resume label, the hint
//   marks `hzoom<K>` stop taking the pointer and hide their `mc`, the rooms
//   up to `relabelRooms` follow the language, `hint_btn` blinks the marks
//   of the visible spots; then the room's spot rules and the scripts of its
//   mini-views;
// - every view (zoom1..zoom48): the resume label, `backFrame` from the
//   table, then the view's steps in order;
// - every close-up (iner1..iner16): its steps (a close-up records nothing);
// - the mini-puzzle views zoom61 and zoom62: coins, store button, hint
//   caption, and either the solved state or the puzzle clip with its skip,
//   reset and hint buttons. KindsLevel owns the puzzle objects of the two
//   views, made from the table, and starts and resets them; a skip returns
//   by the same entry's return label and rule.
// A level overrides a handler only for what no kind covers: its override
// calls the base handler first, and the children it touches are still
// declared in the table (`scripted`).
//
// The kinds attach frame scripts to a clip of the art timeline: frame 1
// (the untouched state), frame 2 (puzzle doors, two-stage panels) and the
// last frame (the finished state). Each first-frame script jumps to the
// finished state when the progress says the step is done, and each
// last-frame script arms an untaken reward again, so a scene is rebuilt
// from the progress fields alone: after Continue, on a later visit and in a
// room's mini-view (the same clip name in a room, listed among the room's
// mini-views). Attaching again replaces the scripts attached before.
//
// Pitfalls: the text views in the kind structs are kept by the scripts, so
// they must refer to text that lives as long as the level (literals and
// constexpr tables). A child the art lacks makes its step do nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ContentSlots.h"
#include "engine/LevelController.h"
#include "levels/puzzles/AdjacentSwapPuzzle.h"
#include "levels/puzzles/ButtonSequencePuzzle.h"
#include "levels/puzzles/DragTargetPuzzle.h"
#include "levels/puzzles/RotationPuzzle.h"
#include "levels/puzzles/SlideTilePuzzle.h"
#include "levels/puzzles/TokenExchangePuzzle.h"

namespace qh {

// A reward item shown by a clip's last frame.
struct KindReward {
  std::string_view obj;    // the clip's child that shows the item ("obj7"); empty: no reward
  int32_t item = 0;        // the item number, the frame its inventory slot shows
  // The reward's own progress field (0 lying, 1 taken). Empty: the step's
  // own field, which is 1 when the reward lies and 2 once it is taken
  // (dial locks, click-to-open clips, item panels).
  std::string_view field;
};

// What a last frame does after it has given input back.
enum class StepEnd { Rest, LevelEnd };

// An item lying in a view, on the scene itself.
struct FreeItemKind {
  std::string_view obj;    // "obj5", a child of the art timeline
  int32_t item = 0;
  std::string_view field;  // 0 lying, 1 taken
  int channel = 1;         // the pick-up channel, 1 or 2; two items of one view take one each
};

// A view clip of dials `q1..q<dials>` guarded by a clue flag, with the
// lock-state clip `lock1` beside it in the view.
struct DialLockKind {
  std::string_view clip;      // "zm8_mc"
  int dials = 0;
  std::string_view progress;  // 0 closed, 1 opened, 2 reward taken
  std::string_view clue;      // the prerequisite flag; empty: none
  // `ansarrz<clip>`: index 0 a placeholder, entry k the frame dial q<k> must show.
  std::span<const int32_t> answers;
  KindReward reward;          // on the progress field
  KindReward second{};        // a second reward with a field of its own (pick-up channel 2)
  // The last frame shows the hint button while the progress equals this:
  // 0 hides it once the lock is open; 1 keeps it while the reward lies
  // there, and on a later entry hides it once the reward is taken.
  int32_t lastFrameHint = 0;
};

// A clip that opens with one click.
struct ClickOpenKind {
  std::string_view clip;  // "zm4_mc", "in2_mc"
  std::string_view flag;  // 0 closed, 1 opened, 2 reward taken
  KindReward reward{};    // on the flag; none for a clip that only shows a clue
};

// A view clip with a slot child per item; its items come from the level's
// ItemPanelRule for the same view and clip.
//
// A two-stage panel (`secondStage` given, level 13's "zoom21") is not done
// when full: its rule stops it on frame 2, where it waits for one more item
// (a drop-target rule at frame 2) that plays it on from frame 3. Both its
// first and second frames give input back.
struct ItemPanelKind {
  std::string_view view;      // "zoom5"
  std::string_view clip;      // "zm5_mc"
  std::string_view progress;  // 0 filling, 1 full, 2 reward taken
  KindReward reward{};        // on the progress field
  StepEnd end = StepEnd::Rest;
  std::string_view secondStage{};  // the hit flag of the item that opens a two-stage panel ("i16_hit")
  // The room that the open panel moves the player to, 300 ms after its last
  // frame, when that frame shows in the panel's own view; leaving the view
  // meanwhile does not stop the move, leaving the level does. Empty: none.
  std::string_view leadsTo{};
};

// A clip that takes one item (its DropTargetRule is the level's).
struct DropTargetKind {
  std::string_view clip;     // "zm9_mc", "in3_mc"
  std::string_view hitFlag;  // "i14_hit": 0 waiting, 1 used
  KindReward reward{};       // with a field of its own
  StepEnd end = StepEnd::Rest;
};

// A door in front of the mini-puzzle "zoom61" or "zoom62": frame 1 closed,
// 2 solved but closed, 3 to the last the opening, the last frame open.
//
// The plain door leads to the puzzle from its first frame, 100 ms after its
// view is entered, and opens with input on. A gated door (`gate` given)
// first takes what its gate field counts: an item (level 12's door takes
// item 4, "i4_hit") or the items of an item panel (level 15's door is the
// panel of "zoom5", "puzzle5"; its first frame shows the panel's slots by
// the panel's item-use rule). Once the gate is at least 1 it rests on
// frame 2, whose script leads to the puzzle at once from the door's own
// view, or, with the puzzle solved, plays the opening with input locked
// until the last frame (the return from the puzzle keeps it locked too).
// In a room's mini-view neither door ever leads to the puzzle.
struct PuzzleDoorKind {
  std::string_view view;    // the door's own view; only there does it send the player to the puzzle
  std::string_view clip;    // "zm6_mc"
  int puzzle = 61;          // 61 or 62: its solved flag is puzzle61 or puzzle62
  std::string_view opened;  // "puzzle51": 0 closed, 1 opened
  // Plain door: a reward with a field of its own. Gated door: a reward
  // without a field of its own is on the gate field (given at 2).
  KindReward reward{};
  // A further flag that must equal `extraValue` before a plain door leads
  // to the puzzle; empty: none.
  std::string_view extraFlag;
  int32_t extraValue = 1;
  std::string_view gate{};   // the gated door's field; empty: a plain door
  KindReward second{};       // a second reward with a field of its own (pick-up channel 2)
  // The room the open door's last frame moves to, on the door's own view
  // only; empty: it stays.
  std::string_view leadsTo{};
};

// A test of one progress field.
struct Condition {
  enum class Cmp { AtLeast, Equals, Below };
  std::string_view field;  // empty: no condition
  int32_t value = 1;
  Cmp cmp = Cmp::AtLeast;
  bool holds(const LevelController& level) const;
};

// A child whose visibility follows progress, on every entry of its scene:
// a room's spot, exit or item drawing ("zoom3", "main4", "obj5"), or a
// path below the art timeline ("in3_mc.i1"). Hide: hidden once every
// condition holds, left as it is otherwise. Show: shown exactly while every
// condition holds, hidden otherwise.
struct SpotRule {
  enum class Effect { Hide, Show };
  std::string_view child;
  std::array<Condition, 3> when{};  // the conditions that have a field
  Effect effect = Effect::Hide;

  constexpr SpotRule() = default;
  // The common rule: hidden once `field` has reached `atLeast`.
  constexpr SpotRule(std::string_view c, std::string_view field, int32_t atLeast = 1)
      : child(c), when{{{field, atLeast}}} {}
  constexpr SpotRule(std::string_view c, std::array<Condition, 3> all, Effect e = Effect::Hide)
      : child(c), when(all), effect(e) {}
  bool holds(const LevelController& level) const;
};

// A clue view or clue close-up: entering it sets its flag to 1.
struct ClueKind {
  std::string_view flag;
};

// A button-sequence view (or its mini-view in a room).
struct SequenceKind {
  const puzzles::ButtonSequenceSetup* setup = nullptr;
};

// Children of a view or close-up shown or hidden by progress on every entry
// (a close-up that shows which pieces have been found).
struct ShowRulesKind {
  std::span<const SpotRule> rules;
};

// One step of a scene, in the order its handler runs them.
using KindStep = std::variant<FreeItemKind, ClueKind, DialLockKind, ClickOpenKind, ItemPanelKind, DropTargetKind,
                              PuzzleDoorKind, SequenceKind, ShowRulesKind>;

// What a solved mini-puzzle's view does with the puzzle clip.
enum class SolvedPuzzleClip { Stop, Leave };

struct LevelContent;
struct LevelTables;

struct KindsSetup {
  const LevelContent* content = nullptr;  // the level's content table (LevelContent.h); null: no content
  int relabelRooms = 4;             // rooms main1..main<N> follow the language on entry; 0: none
  int levelEndDelayMs = 1000;       // from the last animation's end to "cong"
  SolvedPuzzleClip solvedPuzzleClip = SolvedPuzzleClip::Stop;
  // Rooms whose hint button blinks the marks of the visible spots directly
  // (checkzmbtn) instead of running the hint routine (hintSeefun), which
  // also records the label it was pressed on. Empty: every room runs the
  // routine.
  std::span<const std::string_view> blinkHintRooms{};
};

// The hint button of a view or close-up: shown, its close part bound to
// the hint routine; or hidden and unbound. Does nothing when the scene has
// no hint button.
void showHintButton(LevelController& level, bool shown);
// The level's end after its last animation: input off and, `delayMs` later
// (while the level is still hosted), the play bindings removed, input back
// and the completion label.
void endLevelAfter(LevelController& level, int delayMs);

class KindsLevel : public LevelController {
public:
  KindsLevel(LevelParameterSet params, KindsSetup setup);
  // A level's class: its parameter set, setup and glow filters from its tables.
  explicit KindsLevel(const LevelTables& tables);

  const KindsSetup& setup() const { return setup_; }
  // The back label of a view or mini-puzzle view in the content table;
  // empty when the table does not list it (its back label stays as it was).
  std::string_view backOf(std::string_view view) const;

  // --- the kinds ---
  // In the view's handler: hides the item once taken, else arms it.
  void freeItem(const FreeItemKind& k);
  // A clue view or clue close-up: its flag becomes 1, in memory and record.
  void clueSeen(std::string_view flag);
  void dialLock(const DialLockKind& k);
  void clickToOpen(const ClickOpenKind& k);
  void itemPanel(const ItemPanelKind& k);
  void dropTarget(const DropTargetKind& k);
  void puzzleDoor(const PuzzleDoorKind& k);
  // On entering a scene: applies every rule, in order (see SpotRule).
  void hideFinished(std::span<const SpotRule> rules);
  // In a view or close-up (the current label holds "zoom" or "iner"): the
  // hint button shows its caption in the current language and is shown and
  // pressable exactly when `shown`; elsewhere nothing changes.
  void hintRule(bool shown);
  // The end of the level's last animation: input off and, after the
  // setup's delay, the play bindings removed, input back and "cong".
  void levelEnd();

  // --- the scene handlers' common steps ---
  void main1Handler() override;
  void main2Handler() override;
  void main3Handler() override;
  void main4Handler() override;
  void main5Handler() override;
  void main6Handler() override;
  void main7Handler() override;
  void main8Handler() override;
  void zoom1Handler() override;
  void zoom2Handler() override;
  void zoom3Handler() override;
  void zoom4Handler() override;
  void zoom5Handler() override;
  void zoom6Handler() override;
  void zoom7Handler() override;
  void zoom8Handler() override;
  void zoom9Handler() override;
  void zoom10Handler() override;
  void zoom11Handler() override;
  void zoom12Handler() override;
  void zoom13Handler() override;
  void zoom14Handler() override;
  void zoom15Handler() override;
  void zoom16Handler() override;
  void zoom17Handler() override;
  void zoom18Handler() override;
  void zoom19Handler() override;
  void zoom20Handler() override;
  void zoom21Handler() override;
  void zoom22Handler() override;
  void zoom23Handler() override;
  void zoom24Handler() override;
  void zoom25Handler() override;
  void zoom26Handler() override;
  void zoom27Handler() override;
  void zoom28Handler() override;
  void zoom29Handler() override;
  void zoom30Handler() override;
  void zoom31Handler() override;
  void zoom32Handler() override;
  void zoom33Handler() override;
  void zoom34Handler() override;
  void zoom35Handler() override;
  void zoom36Handler() override;
  void zoom37Handler() override;
  void zoom38Handler() override;
  void zoom39Handler() override;
  void zoom40Handler() override;
  void zoom41Handler() override;
  void zoom42Handler() override;
  void zoom43Handler() override;
  void zoom44Handler() override;
  void zoom45Handler() override;
  void zoom46Handler() override;
  void zoom47Handler() override;
  void zoom48Handler() override;
  void zoom61Handler() override;
  void zoom62Handler() override;
  void iner1Handler() override;
  void iner2Handler() override;
  void iner3Handler() override;
  void iner4Handler() override;
  void iner5Handler() override;
  void iner6Handler() override;
  void iner7Handler() override;
  void iner8Handler() override;
  void iner9Handler() override;
  void iner10Handler() override;
  void iner11Handler() override;
  void iner12Handler() override;
  void iner13Handler() override;
  void iner14Handler() override;
  void iner15Handler() override;
  void iner16Handler() override;

  // The scenes as the handlers run them, for a level whose handler replaces
  // the base one.
  void enterRoom(int room);
  void enterView(std::string_view label);
  void enterCloseUp(std::string_view label);
  void enterPuzzleView(int puzzle);

  // --- the mini-puzzles ---
  // Run by the puzzle clip's first frame while the puzzle is unsolved: the
  // table's puzzle starts. A level with a puzzle of its own kind overrides
  // both.
  virtual void startPuzzle(int puzzle);
  // Run by a click on the reset button of the puzzle's view.
  virtual void resetPuzzle(int puzzle);
  void onResetPuzzle61(rt::PointerEvent& e);
  void onResetPuzzle62(rt::PointerEvent& e);
  // The paid or free skip, back by the return label and rule of the
  // puzzle's entry in the table, the same that its solve leaves by.
  void puzzle1Solved61(bool bol = false) override;
  void puzzle1Solved62(bool bol = false) override;

  // The puzzle object of "zoom61" or "zoom62" when the table gives that
  // view a puzzle of kind P; null otherwise.
  template <class P>
  P* miniPuzzleAs(int puzzle) {
    return std::get_if<P>(&miniPuzzle(puzzle));
  }
  // The sequence puzzle of a set-up that the table's steps name; null
  // otherwise.
  puzzles::ButtonSequencePuzzle* sequence(const puzzles::ButtonSequenceSetup* setup);

private:
  using ClipStep = std::function<void(KindsLevel&, rt::Clip&)>;
  // Binds `step` to frame index `frame` of the clip (the last frame for -1);
  // the script runs while this level lives and is hosted.
  void attach(const std::shared_ptr<rt::Clip>& clip, int frame, ClipStep step);
  std::shared_ptr<rt::Clip> clipNamed(std::string_view name) const;
  // Hides the reward once taken, else arms it for pick-up on channel 1 or 2.
  void armReward(rt::Clip& clip, const KindReward& r, std::string_view stepField, int channel);
  void finish(StepEnd end);
  void gatedDoor(const PuzzleDoorKind& k);
  // The steps of a scene, in order. In a room they are its mini-views: the
  // clip kinds run as in their view, while a free item or a clue belongs to
  // its view only.
  enum class Where { Scene, Room };
  void runSteps(std::span<const KindStep> steps, Where where);

  using MiniPuzzle = std::variant<std::monostate, puzzles::DragTargetPuzzle, puzzles::SlideTilePuzzle,
                                  puzzles::AdjacentSwapPuzzle, puzzles::TokenExchangePuzzle, puzzles::RotationPuzzle>;
  MiniPuzzle& miniPuzzle(int puzzle) { return miniPuzzles_[puzzle == 62 ? 1 : 0]; }

  KindsSetup setup_;
  std::array<MiniPuzzle, 2> miniPuzzles_;  // "zoom61", "zoom62"
  std::vector<std::pair<const puzzles::ButtonSequenceSetup*, std::unique_ptr<puzzles::ButtonSequencePuzzle>>>
      sequences_;
};

}  // namespace qh
