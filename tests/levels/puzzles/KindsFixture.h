#pragma once
// Small levels in memory for the kind tests, hosted by a stand-in shell.
// The fixture level of the kinds has one room with three mini-views, a view
// for each kind, the mini-puzzle view "zoom61", a close-up and "cong", all
// run from its content table (kKindsContent). A test with a level of its
// own (a later level's forms, kept as test data) gives its tables and the
// scenes of its art timeline to build().
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixtures.h"
#include "levels/puzzles/LevelContent.h"
#include "support/LevelArt.h"

namespace qh::test {

// Answers of the lock: dial q1 on frame 3, q2 on frame 5.
inline constexpr int32_t kLockAnswers[] = {0, 3, 5};

inline constexpr FreeItemKind kFreeItem{"obj5", 5, "puzzle1"};
inline constexpr DialLockKind kLock{"zm2_mc", 2, "puzzle2", "puzzle6", kLockAnswers, {"obj7", 7, {}}};
inline constexpr ItemPanelKind kPanel{"zoom3", "zm3_mc", "puzzle3", {"obj9", 9, {}}};
inline constexpr DropTargetKind kTarget{"zm4_mc", "i14_hit", {}, StepEnd::LevelEnd};
inline constexpr PuzzleDoorKind kDoor{"zoom5", "zm5_mc", 61, "puzzle51", {"obj8", 8, "puzzle8"}, "puzzlein1", 1};
inline constexpr ClickOpenKind kOpener{"in1_mc", "puzzlein2", {"obj11", 11, {}}};
inline constexpr puzzles::DragTargetSetup kDrag{9, puzzles::kLevel11DragResetX, 202.4, 200, {"puzzle61", "zoom61", "zoom5"}};

inline constexpr std::string_view kMain1Spots[] = {"zoom1", "zoom2", "zoom3"};
inline constexpr std::string_view kMain1Props[] = {"obj5"};
inline constexpr SpotRule kMain1Rules[] = {
    {"obj5", "puzzle1", 1}, {"zoom1", "puzzle1", 1}, {"zoom2", "puzzle2", 2}, {"zoom3", "puzzle3", 2}};
inline constexpr KindStep kMain1Minis[] = {kLock, kPanel, kDoor};
inline constexpr KindStep kZoom1Steps[] = {kFreeItem};
inline constexpr KindStep kZoom2Steps[] = {kLock};
inline constexpr KindStep kZoom3Steps[] = {kPanel};
inline constexpr KindStep kZoom4Steps[] = {kTarget};
inline constexpr KindStep kZoom5Steps[] = {kDoor};
inline constexpr KindStep kZoom6Steps[] = {ClueKind{"puzzle6"}};
inline constexpr KindStep kIner1Steps[] = {kOpener};
inline constexpr RoomContent kKindsRooms[] = {{"main1", kMain1Spots, {}, kMain1Props, kMain1Rules, kMain1Minis}};
inline constexpr ViewContent kKindsViews[] = {{"zoom1", "main1", kZoom1Steps}, {"zoom2", "main1", kZoom2Steps},
                                              {"zoom3", "main1", kZoom3Steps}, {"zoom4", "main1", kZoom4Steps},
                                              {"zoom5", "main1", kZoom5Steps}, {"zoom6", "main1", kZoom6Steps}};
inline constexpr CloseUpContent kKindsCloseUps[] = {{"iner1", kIner1Steps}};
inline constexpr MiniPuzzleContent kKindsPuzzles[] = {{61, &kDrag, "zoom5"}};
inline constexpr LevelContent kKindsContent{kKindsRooms, kKindsViews, kKindsCloseUps, kKindsPuzzles, {}};

inline constexpr std::string_view kPanelItems[] = {"i1", "i2", "i3"};
inline constexpr ItemUseRule kKindsRules[] = {DropTargetRule{"zoom4", "i14", "zm4_mc", 1},
                                              ItemPanelRule{"zoom3", "zm3_mc", kPanelItems, "puzzle3"}};

inline LevelParameterSet kindsParams() {
  LevelParameterSet p{12};
  p.itemUseRules = kKindsRules;
  return p;
}

// The level runs everything from its table; it logs the puzzle hooks it
// passes on.
class KindsTestLevel : public KindsLevel {
public:
  KindsTestLevel(LevelParameterSet p, KindsSetup s) : KindsLevel(std::move(p), s) {}
  std::vector<std::string> puzzleCalls;

  void startPuzzle(int n) override {
    puzzleCalls.push_back("start" + std::to_string(n));
    KindsLevel::startPuzzle(n);
  }
  void resetPuzzle(int n) override {
    puzzleCalls.push_back("reset" + std::to_string(n));
    KindsLevel::resetPuzzle(n);
  }
};

// One scene of a fixture level: its label and the children on its frame.
struct SceneArt {
  std::string label;
  std::vector<rt::PlacementDesc> children;
};

struct KindsWorld : LevelArt {
  std::shared_ptr<SoundHost> host;
  std::shared_ptr<KindsTestLevel> c;
  std::shared_ptr<rt::Clip> art;

  // A child of a scene: `at` with the frame filled in by build().
  static rt::PlacementDesc on(std::string symbol, std::string nm, double x, double y, bool visible = true) {
    return at(std::move(symbol), std::move(nm), 0, 0, x, y, visible);
  }

  // Only the symbols every fixture level draws from; build() follows.
  struct Symbols {};
  explicit KindsWorld(Symbols) {
    addPlaySymbols();
    resting("Lang", 2, {{"english", 1}, {"french", 2}}, {at("Pad", "", 1, 2, 0, 0)});
    resting("RoomHint", 1, {}, {at("Pad", "", 1, 1, 0, 0), at("Lang", "lang_mc", 1, 1, 0, 0)});
    resting("Hint", 2, {},
            {at("Button", "clsbtn", 1, 1, 0, 0), at("Button", "clsbtn", 2, 2, 0, 50), at("Lang", "lang_mc", 1, 2, 0, 100)});
    resting("Dial", 11, {}, {at("Pad", "", 1, 11, 0, 0)});
    resting("LockView", 4, {{"a1", 2}},
            {at("Dial", "q1", 1, 4, 0, 0), at("Dial", "q2", 1, 4, 50, 0), at("Button", "obj7", 4, 4, 100, 0)});
    resting("Panel", 3, {},
            {at("Big", "", 1, 3, 0, 0), at("Button", "i1", 1, 3, 0, 0, false), at("Button", "i2", 1, 3, 50, 0, false),
             at("Button", "i3", 1, 3, 100, 0, false), at("Button", "obj9", 3, 3, 150, 150)});
    resting("Target", 3, {}, {at("Big", "", 1, 3, 0, 0)});
    resting("Door", 5, {}, {at("Big", "", 1, 5, 0, 0), at("Button", "obj8", 5, 5, 50, 50)});
    resting("Opener", 3, {{"a1", 2}}, {at("Big", "", 1, 3, 0, 0), at("Button", "obj11", 3, 3, 50, 50)});
    movie.lib->clip("Puzzle", 2, {}, {at("Big", "", 1, 2, 0, 0)});  // plays until stopped
    resting("SkipBtn", 2, {{"english", 1}, {"french", 2}}, {at("Pad", "", 1, 2, 0, 0)});
  }

  // The children of a mini-puzzle view besides its puzzle clip.
  static std::vector<rt::PlacementDesc> puzzleViewButtons() {
    return {on("SkipBtn", "skip_btn", 700, 100), on("Button", "reset_btn", 800, 100),
            on("Hint", "hint_btn", 900, 100), on("Button", "earnbtn", 1000, 100)};
  }

  // The fixture level of the kinds.
  explicit KindsWorld(KindsSetup setup = {&kKindsContent}, std::string language = "english")
      : KindsWorld(Symbols{}) {
    std::vector<rt::PlacementDesc> zoom61 = puzzleViewButtons();
    zoom61.insert(zoom61.begin(), on("Puzzle", "puzz61", 300, 300));
    build(kindsParams(), setup,
          {
              {"main1",
               {
                   // spots, marks, the drawing of a free item, three mini-views
                   on("Button", "zoom1", 100, 100),
                   on("Button", "zoom2", 200, 100),
                   on("Button", "zoom3", 300, 100),
                   on("Mark", "hzoom1", 100, 160),
                   on("Mark", "hzoom3", 300, 160),
                   on("Button", "obj5", 400, 100),
                   on("RoomHint", "hint_btn", 900, 100),
                   on("LockView", "zm2_mc", 700, 400),
                   on("Panel", "zm3_mc", 300, 400),
                   on("Door", "zm5_mc", 1000, 400),
               }},
              {"zoom1", {on("Button", "obj5", 300, 300)}},
              {"zoom2",
               {on("LockView", "zm2_mc", 300, 300), on("Two", "lock1", 700, 300), on("Hint", "hint_btn", 900, 100)}},
              {"zoom3", {on("Panel", "zm3_mc", 300, 300)}},
              {"zoom4", {on("Target", "zm4_mc", 300, 300)}},
              {"zoom5", {on("Door", "zm5_mc", 300, 300)}},
              {"zoom6", {}},
              {"zoom61", zoom61},
              {"iner1", {on("Opener", "in1_mc", 300, 300)}},
          },
          std::move(language));
  }

  // Hosts a level of these tables on an art timeline of these scenes:
  // frame 1 blank, then one frame per scene, then "cong"; the play
  // children (pause clip, strip, flying clip) stand on every frame.
  void build(LevelParameterSet params, KindsSetup setup, std::vector<SceneArt> scenes,
             std::string language = "english") {
    const int last = static_cast<int>(scenes.size()) + 2;
    std::vector<rt::PlacementDesc> p = playChildren(last);
    std::vector<rt::LabelDesc> labels;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      const int frame = static_cast<int>(i) + 2;
      labels.push_back({scenes[i].label, frame});
      for (rt::PlacementDesc child : scenes[i].children) {
        child.first = child.last = frame;
        child.keys.front().frame = frame;
        p.push_back(std::move(child));
      }
    }
    labels.push_back({"cong", last});
    resting("Art", last, labels, p);

    host = std::make_shared<SoundHost>();
    host->main_languge = std::move(language);
    c = std::make_shared<KindsTestLevel>(std::move(params), setup);
    art = hostArt(host, c);
    c->languge = host->main_languge;
    c->inventaryitemcount = 34;
    c->hideinventary();
    art->listen(rt::PointerKind::Tap, rt::bindHandler(static_cast<LevelController*>(c.get()), &LevelController::zoomFun));
  }

  // Goes to a scene and lets the scripts attached there run.
  void enter(const std::string& label) {
    art->jump(label, rt::After::Stop);
    movie.h.tick();
  }
  rt::NodePtr child(const std::string& n) const { return art->childNamed(n); }
  std::shared_ptr<rt::Clip> clip(const std::string& n) const { return art->childAs<rt::Clip>(n); }
  rt::NodePtr inClip(const std::string& c, const std::string& n) const { return clip(c)->childNamed(n); }
  std::shared_ptr<rt::Clip> slot(int i) const { return c->slotClip(i); }
  int32_t field(const char* name) const { return c->intField(name); }
  void give(int i, int item) { putInStrip(*c, i, item); }
  // Drags the item of slot i onto the middle of a node 200 wide.
  void dragTo(int i, const rt::Node& target) { drag(centre(*slot(i)), target.localToGlobal({100, 100})); }
  // Takes an armed reward and lets it fly into the strip.
  void take(const rt::Node& obj) {
    tap(obj);
    movie.h.step(900);
  }
  bool holds(int item) const {
    for (int i = 1; i <= 34; ++i)
      if (c->placed[static_cast<std::size_t>(i)] && slot(i)->frame().n == item) return true;
    return false;
  }
};

}  // namespace qh::test
