#pragma once
// LevelController: the shared engine of the controller-driven levels. One
// object runs one hosting of one level; each level's class derives from it,
// hands it its LevelParameterSet and overrides the label handlers that do
// level work.
//
// State is plain public fields, named as the level code names them.
// Numbered families are arrays indexed by their number (index 0 and numbers
// outside a family are not members); where a name crosses a boundary (save
// keys, progress names passed as text) the members are reached through one
// table from composed name to member: field(), setField(), storeField().
// An unknown composed name reads as 0 or false and creates nothing.
//
// Life of a controller: the shell creates it, puts it into the level
// container, sets the art timeline's `instance` and calls init(). init opens
// the save record and binds gameHandler1 to frame 1 of the stopped art
// timeline; one frame tick later gameHandler1 binds every known label's
// handler (addFrameScriptsToLabels), and one tick after that the "add"
// handler on frame 1 moves the timeline to "start". Every script the
// controller binds holds it weakly and runs only while the hosted level's
// life (LevelHostApi::levelLife) is open.
//
// The save record (`sharedobj`) changes in memory whenever a mirrored field
// changes (storeField) and reaches the file only through saveData() and
// clean().
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LevelParameterSet.h"
#include "engine/LevelSaveRecord.h"
#include "runtime/core/LifeToken.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Glow.h"
#include "runtime/display/ScrollControl.h"
#include "levelhost/LevelHostApi.h"

namespace qh {

class LevelController : public HostedController {
public:
  explicit LevelController(LevelParameterSet params);
  ~LevelController() override;

  const LevelParameterSet& params() const { return params_; }

  // --- the shell-facing members ---
  void init(std::shared_ptr<rt::Clip> art, LevelHostApi& shell) override;
  // Writes the whole record in memory to the level's file. A failed write is
  // not reported; the record in memory stays and the next write retries.
  void saveData() override;
  // Shows the shell's coin balance in the level's coin texts.
  void updateCoins() override;
  // Takes the shell's language into `languge` and the record, and moves the
  // localised clips of the current label to it.
  void LanguageFun() override;
  // Copies the shell's sound switches, un-pauses the art timeline and
  // starts the music again from its beginning (or silences the level).
  void soundreset() override;
  // Stops all sounds and the level clock and removes the play bindings of
  // the slots, the bar and the art timeline. Safe on any label and more
  // than once.
  void removel() override;

  // --- state and reset ---
  // Returns the game state to that of a new game: every family but the
  // inventory slot flags, the play time, the resume label and the sound
  // fields. Writes nothing into the record.
  void resets();

  // --- composed names ---
  // True when name is a member of the families.
  static bool hasField(std::string_view name);
  // The member's value (Boolean or integer); undefined for an unknown name.
  rt::Value field(std::string_view name) const;
  int32_t intField(std::string_view name) const;   // 0 when unknown; a flag as 0 or 1
  bool flagField(std::string_view name) const;     // false when unknown
  // Sets the member, converted to its type; false (and nothing changes) for
  // an unknown name.
  bool setField(std::string_view name, const rt::Value& v);
  // Sets the member and, in the same step, its record key (members that the
  // record mirrors). An unknown name changes nothing, in the record neither.
  bool storeField(std::string_view name, const rt::Value& v);

  // --- the save record ---
  // Opens the level's file into `sharedobj`. A missing file gives the empty
  // record and creates nothing; a file that holds no key-value record gives
  // the empty record and is moved aside as "<file>.damaged".
  void initsharedobj();
  // Empties the record and writes the empty record at once.
  void clean();
  // Copies the record into the mirrored fields (the copy-back). The stored
  // label becomes the resume label only when it is a room or view that the
  // art timeline carries; anything else resumes at "main1".
  void sharedfun();
  // The record holds the `saved` marker (a game is in progress).
  bool hasSavedMarker() const;

  // --- label binding ---
  void gamecontaineraddFrameScriptsToLabels();
  void gameHandler1();
  void addFrameScriptsToLabels();

  // --- label handlers: run by the art timeline when it enters their frame ---
  virtual void addHandler();
  virtual void startHandler();
  virtual void instHandler();
  virtual void gameHandler();
  virtual void main1Handler();
  virtual void main2Handler();
  virtual void main3Handler();
  virtual void main4Handler();
  virtual void main5Handler();
  virtual void main6Handler();
  virtual void main7Handler();
  virtual void main8Handler();
  virtual void zoom1Handler();
  virtual void zoom2Handler();
  virtual void zoom3Handler();
  virtual void zoom4Handler();
  virtual void zoom5Handler();
  virtual void zoom6Handler();
  virtual void zoom7Handler();
  virtual void zoom8Handler();
  virtual void zoom9Handler();
  virtual void zoom10Handler();
  virtual void zoom11Handler();
  virtual void zoom12Handler();
  virtual void zoom13Handler();
  virtual void zoom14Handler();
  virtual void zoom15Handler();
  virtual void zoom16Handler();
  virtual void zoom17Handler();
  virtual void zoom18Handler();
  virtual void zoom19Handler();
  virtual void zoom20Handler();
  virtual void zoom21Handler();
  virtual void zoom22Handler();
  virtual void zoom23Handler();
  virtual void zoom24Handler();
  virtual void zoom25Handler();
  virtual void zoom26Handler();
  virtual void zoom27Handler();
  virtual void zoom28Handler();
  virtual void zoom29Handler();
  virtual void zoom30Handler();
  virtual void zoom31Handler();
  virtual void zoom32Handler();
  virtual void zoom33Handler();
  virtual void zoom34Handler();
  virtual void zoom35Handler();
  virtual void zoom36Handler();
  virtual void zoom37Handler();
  virtual void zoom38Handler();
  virtual void zoom39Handler();
  virtual void zoom40Handler();
  virtual void zoom41Handler();
  virtual void zoom42Handler();
  virtual void zoom43Handler();
  virtual void zoom44Handler();
  virtual void zoom45Handler();
  virtual void zoom46Handler();
  virtual void zoom47Handler();
  virtual void zoom48Handler();
  virtual void zoom61Handler();
  virtual void zoom62Handler();
  virtual void iner1Handler();
  virtual void iner2Handler();
  virtual void iner3Handler();
  virtual void iner4Handler();
  virtual void iner5Handler();
  virtual void iner6Handler();
  virtual void iner7Handler();
  virtual void iner8Handler();
  virtual void iner9Handler();
  virtual void iner10Handler();
  virtual void iner11Handler();
  virtual void iner12Handler();
  virtual void iner13Handler();
  virtual void iner14Handler();
  virtual void iner15Handler();
  virtual void iner16Handler();
  virtual void congHandler();

  // --- fields: handles ---
  std::shared_ptr<rt::Clip> gameMc;
  LevelHostApi* mcRoot = nullptr;
  LevelSaveObject sharedobj;
  std::string f;  // the save file's name in the app-private directory
  rt::NodePtr mcGamePlayUI;  // the in-level bar, from the shell's library; empty until play makes it
  std::shared_ptr<rt::ScrollControl> mcScrollbar;  // the inventory strip's scroll control, on the bar's `_mcScrollbar`
  rt::NodePtr soundmc;       // the level's music player

  // --- fields: families ---
  static constexpr int kSlots = 34;
  std::array<bool, kSlots + 1> placed{};   // placed1..placed34
  std::array<bool, 6> mainHint{};          // main1Hint..main5Hint
  std::array<bool, 64> zoomHint{};         // zoom1Hint..zoom63Hint
  std::array<bool, 17> inerHint{};         // iner1Hint..iner16Hint
  bool puzz61Skip = false, puzz62Skip = false, puzz63Skip = false;
  std::array<int32_t, 212> puzzle{};       // puzzle1..puzzle71, puzzle131, puzzle201, puzzle211
  std::array<int32_t, 12> puzzlein{};      // puzzlein1..puzzlein11
  std::array<int32_t, 49> i_hit{};         // i1_hit..i48_hit
  // i<F>_hit<k>: only the pairs of the name table are members.
  std::array<std::array<int32_t, 5>, 31> i_hitN{};
  std::array<int32_t, 11> door{};          // door1..door10
  int32_t fbseen = 0;

  // --- fields: single ---
  int32_t timeCount = 0;
  std::string currentlabel = "main1";
  std::string languge = "english";
  std::string gamezoomlabelname;
  bool bgsoundon = false;
  bool effctsound = false;
  double volumse = 1;

  // --- fields: inventory, navigation and drag ---
  int32_t inventaryitemcount = 0;
  std::vector<double> posXarray{0.0}, posYarray{0.0};  // index i: home of slot i
  std::weak_ptr<rt::Clip> globalMc;
  bool clicked = false;
  std::string backFrame, lastFrame, lastobj;

  // --- fields: level clock ---
  rt::TimerId id = 0;
  std::string sec, min;

  // --- fields: the armed dial lock ---
  std::weak_ptr<rt::Clip> Mc;
  double num = 0;
  std::string Curname;
  std::vector<int32_t> ansarr{0};  // index k: the frame dial k must show
  std::string vstr;
  int32_t vstr1 = 0;
  std::string cluestr, curLabel, Soundname;
  std::weak_ptr<rt::Clip> Llockname;

  // --- fields: the armed click-to-open clip ---
  // They name the clip armed last. A tap opens the tapped clip with what it
  // was armed with, so every clip armed in a room opens by its own data.
  std::weak_ptr<rt::Clip> Clk_Mcl;
  std::string Clk_vstr;
  int32_t Clk_value = 0;
  std::string Clk_curLabel, Soundstr;

  // --- fields: pick-up channels 1 to 4 (index by channel) ---
  // Each channel names the object armed last on it. A tap gives what the
  // tapped object was armed with, so several objects armed one after the
  // other on one channel each give their own item.
  struct PickupChannel {
    std::weak_ptr<rt::Node> Object_Mc;
    int32_t Object_curfrm = 0;   // the item number, the frame its slot shows
    std::string Object_vstr;     // the progress field the pick-up advances
    int32_t Object_curfrm1 = 0;  // that field's value at arming
  };
  std::array<PickupChannel, 5> pickup{};
  int32_t obj1 = 0;

  // --- fields: content state shared by every level ---
  std::weak_ptr<rt::Clip> puzz61, puzz62;
  rt::GlowSpec glow, glow1;

  // ==== play A: start screen, completion, play set-up, clock, pause, sound, skip ====
  // The shell behind this level: the display root's host, else the one
  // given to init; null before init.
  LevelHostApi* shellHost() const;
  // A node the art timeline shows or published: the property of that name
  // while it refers to a node still inside the art timeline, else the art's
  // child of that name; null when neither exists.
  rt::NodePtr artNode(std::string_view name) const;

  // Start screen.
  void stopbtnPlay();
  void btnPlayclickfun(rt::PointerEvent& e);
  void btnContinueclickfun(rt::PointerEvent& e);
  void Homeclickfun(rt::PointerEvent& e);
  void onEarnFun(rt::PointerEvent& e);
  void moregameclickfun(rt::PointerEvent& e);
  void promoappgameclickfun(rt::PointerEvent& e);

  // Completion: the stars of StarBands for the play time.
  void playagnfn(rt::PointerEvent& e);
  void Homeplayfun(rt::PointerEvent& e);

  // Play set-up, bar, clock, pause and the level's input lock.
  void startgame();
  void interaction();
  void timerfun();
  // "M:S" with each half at least two digits: 0 -> "00:00", 6000 -> "100:00".
  static std::string clockText(int32_t seconds);
  void pauseGame(rt::PointerEvent& e);
  void soundActions(rt::PointerEvent& e);
  void WalkThroughfun(rt::PointerEvent& e);
  void rateusbtnfun(rt::PointerEvent& e);
  // Switches pointer input of the whole art timeline off and on; no count
  // is kept, one enabletrue undoes any number of enablefalse.
  void enablefalse();
  void enabletrue();

  // Sound: one effect from the shell's library, when effects are on.
  void playsound(std::string_view name);

  // Mini-puzzle skip. The puzzle1Solved callbacks of the engine mark the
  // puzzle solved but go nowhere; a level's class overrides them to call
  // solvedBySkip with its own return label. A skip button tapped while its
  // puzzle is solved (puzzle61 or puzzle62 at 1 or more) does nothing.
  void skipfun61(rt::PointerEvent& e);
  void skipfun62(rt::PointerEvent& e);
  void onbtnpuzz61(rt::PointerEvent& e);
  void onbtnpuzz62(rt::PointerEvent& e);
  virtual void puzzle1Solved61(bool bol = false);
  virtual void puzzle1Solved62(bool bol = false);
  enum class SkipReturn { WhileShowing, Always };
  // The steps of a paid or free skip of puzzle 61 or 62 when bol is true:
  // input back, the skip flag paid and saved, the buttons hidden and
  // unbound, the puzzle solved in memory, then the return step to
  // returnLabel (Always: from anywhere, without the lock; WhileShowing:
  // only while the puzzle's view shows, with input locked), and the balance
  // shown. An empty returnLabel moves nowhere; a false answer changes
  // nothing.
  void solvedBySkip(bool bol, int puzzleNo, std::string_view returnLabel, SkipReturn how);

  // The skip disarmed by play: run the moment a mini-puzzle's solved test
  // passes (61 or 62), before any exit delay. `skip_btn` and `reset_btn`
  // of the label shown are hidden and unbound, and a skip that the shell
  // still offers for this level is withdrawn (its dialog hidden, its
  // callback dropped), so no coins are taken for a solved puzzle.
  void puzzleSolvedByPlay(int puzzle);
  // The one return from a mini-puzzle, for a solve by play and a skip
  // alike. Lock: input is locked, the art timeline goes to `label`, and
  // once the arrival's frame scripts have run (at the next frame tick)
  // input comes back, unless one of those scripts started an opening that
  // holds it (holdInputUntilOpened). A clip that merely plays does not
  // hold it. NoLock: only the move. A label the art lacks, or an empty one,
  // moves nowhere and locks nothing.
  enum class ReturnLock { Lock, NoLock };
  void returnFromPuzzle(std::string_view label, ReturnLock lock);
  // For an arrival script whose opening plays with input locked until its
  // own last frame gives input back (enabletrue): input is locked now, and
  // a return under way leaves it locked.
  void holdInputUntilOpened();

  // Members of the inventory, item use and navigation that the play set-up
  // and the leave routine call or unbind (declared here for them).
  void ScrollbarContentExampleView();
  void hideinventary();
  void inerwindowfun();
  void zoomFun(rt::PointerEvent& e);
  void downFun(rt::PointerEvent& e);
  void mouseOver(rt::PointerEvent& e);
  void mouseOut(rt::PointerEvent& e);
  void upFun(rt::PointerEvent& e);
  // A release anywhere: `handler` hears every release of the pointer on the
  // stage the level is shown on, wherever it lands (on another part of the
  // app, outside the design area, over a locked art timeline), and the
  // release that a pointer cancel sends. Binding the same key again has no
  // effect; the leave routine removes every such binding. The press of an
  // inventory item ends here (upFun, bound at the rebuild of the strip),
  // and so should every drag that the level's content starts.
  void listenReleaseAnywhere(rt::Handler handler);
  void unlistenReleaseAnywhere(const rt::HandlerKey& key);
  // ==== end of play A ====

  // ==== play B: navigation, inventory, item use, dial locks, hints ====
  // Navigation by the tapped object's name (zoomFun, declared above). The
  // consumed close-up item table: every row whose field has reached its
  // threshold takes its items out of the strip.
  void applyConsumedCloseUps();

  // Inventory. Slots are the clips i1..i34 of mcContent.mcContainer; every
  // pass runs from slot 1 to inventaryitemcount (at most 34). The occupied
  // slots form one run from slot 1; each change that frees a slot is
  // followed by compaction.
  static constexpr std::array<std::string_view, 31> strInventoryObject{
      "",        "Button", "Button",       "Button",       "Button", "Crowbar", "Button", "Water",
      "Button",  "Key",    "Clue",         "Button",       "Clue",   "Button",  "Book",   "Key",
      "Crowbar", "Key",    "Clue",         "Button",       "Shovel", "Button",  "Button", "Key",
      "Symbol",  "Symbol", "Puzzle Piece", "Puzzle Piece", "Cutter", "Symbol",  "Key"};
  // The name shown while item F is pressed; empty outside 1..30.
  static std::string_view itemName(int32_t item);
  std::shared_ptr<rt::Group> slotContainer() const;
  std::shared_ptr<rt::Clip> slotClip(int slot) const;  // null outside 1..34 or when the art lacks it
  // Arms a scene object on pick-up channel 1 or 2: a click on it flies item
  // `item` into the strip and advances `field` from `value` to value + 1.
  void object_takenfun(const rt::NodePtr& clip, int32_t item, std::string field, int32_t value);
  void object_takenfun2(const rt::NodePtr& clip, int32_t item, std::string field, int32_t value);
  void object_takenfunfalse(rt::PointerEvent& e);
  void object_takenfunfalse22(rt::PointerEvent& e);
  void clickFunction(int32_t item, const std::string& field, int32_t value);
  void tweenOncompleteFunction(int slot, int32_t item, const std::shared_ptr<rt::Clip>& flying,
                               const std::string& field);
  void OncompleteFunction(int slot, int32_t item, const std::shared_ptr<rt::Clip>& flying,
                          const std::string& field);
  void OncompleteFunction1();
  // The first free slot, or 0 when every slot is occupied.
  int checkEmpyplace() const;
  // Frees the first slot showing frame `item` and closes the strip up.
  void visiblefalse(int32_t item);
  // Mirrors every slot into the record's inven1..inven34.
  void restore();
  // Compaction: pulls the occupied slots down into one run from slot 1, in
  // their order, then mirrors the strip. In play a removal leaves one gap,
  // and every item behind it moves one slot down.
  void rearrange();
  // Scrolls the slot container to `position` (0 top .. 1 bottom of the
  // strip); a strip no taller than its 800-unit window stays at the top.
  void update(double position);

  // Dial lock and click-to-open.
  void openLock(const std::shared_ptr<rt::Clip>& mc, double num1, std::string str1, std::vector<int32_t> ansarr1,
                std::string cluestr1, std::string curLabel1, std::string curname, std::string soundname,
                const std::shared_ptr<rt::Clip>& lockname, int32_t vstr2);
  void clk_fun(rt::PointerEvent& e);
  void checkfun_open();
  void Click_Movefun(const std::shared_ptr<rt::Clip>& mcl, std::string str, std::string cfrm, std::string soundstr,
                     int32_t Clk1_value);
  void Movieclip_clk_fun(rt::PointerEvent& e);

  // Hints: a view's hint button opens and closes; a room blinks the marks
  // of its visible hot spots for 1000 ms.
  void hintSeefun();
  void checkzmbtn();
  void checkhintfal();
  // ==== end of play B ====

  // The hosted level's life (empty before init); everything the level's
  // content starts is tied to it.
  rt::LifeToken levelLife() const { return life_; }

protected:
  // The steps every room and view handler begins with: the label becomes the
  // resume label, in the field and in the record, with the `saved` marker.
  void enterScene(std::string_view label);
  // A frame script that runs `method` on this controller while it lives and
  // the level is hosted.
  rt::Script scriptFor(void (LevelController::*method)());

private:
  // Arms `clip` for pick-up on `channel` with its own item, field and value;
  // arming an object again replaces its arming.
  void armPickup(int channel, const rt::NodePtr& clip, int32_t item, std::string field, int32_t value,
                 void (LevelController::*handler)(rt::PointerEvent&));
  // The tap on an armed object: takes that object's own arming.
  void takePickup(rt::PointerEvent& e);
  // Removes every release anywhere (the leave routine).
  void dropReleasesAnywhere();
  // skip_btn and reset_btn of the label shown: hidden and unbound.
  void disarmSkipButtons();
  // The end of a return step, after the arrival's frame scripts.
  void endReturn();

  // One armed click-to-open clip and what its tap does.
  struct ClickOpening {
    std::weak_ptr<rt::Clip> clip;
    std::string field;
    int32_t value = 0;  // stored on opening
    std::string label, sound;
  };

  LevelParameterSet params_;
  // The armed objects not yet taken, each with its own arming.
  std::vector<PickupChannel> armedPickups_;
  // The armed click-to-open clips not yet opened.
  std::vector<ClickOpening> armedOpenings_;
  // Where the releases anywhere are bound (the stage), and their keys.
  std::weak_ptr<rt::Node> releaseRoot_;
  std::vector<rt::HandlerKey> releaseKeys_;
  // Its frame script runs at the next frame tick after the scripts that an
  // arrival bound, which ends a return step (a clip of the controller's
  // own, never drawn).
  std::shared_ptr<rt::Clip> returnWatch_;
  bool holdInput_ = false;  // an arrival's opening keeps input locked
  rt::LifeToken life_;
};

}  // namespace qh
