/*
 * Builds a small playable level entirely in code, so each kind of step can be tried without a
 * built movie. The constant tables describe the steps, KindsTestLevel hands them to the kinds from
 * its scene handlers, and KindsWorld lays out symbols and an art timeline whose object names match
 * those tables. Constructing a KindsWorld hosts the art and the level and runs one tick; a test
 * then enters a scene, drives it with pointer input and reads back fields, frames and slots. A
 * name changed in a table has to change in the art too, because strings tie the two together.
 */
#pragma once
// A small level in memory for the kind tests: one room with two mini-views,
// a view for each kind, the mini-puzzle view "zoom61", a close-up and
// "cong", hosted by a stand-in shell. The level class wires each scene with
// one kind, the way a level's content does.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/play_b/PlayFixture.h"
#include "levels/puzzles/Kinds.h"

namespace qh::test {

// Answers of the lock: dial q1 on frame 3, q2 on frame 5.
inline constexpr int32_t kLockAnswers[] = {0, 3, 5};

// Left is the view, right the scene its back leads to. The mini-puzzle view is the exception: it
// returns to its door in zoom5, not to the room.
inline constexpr ViewBack kBacks[] = {{"zoom1", "main1"}, {"zoom2", "main1"}, {"zoom3", "main1"},
                                      {"zoom4", "main1"}, {"zoom5", "main1"}, {"zoom6", "main1"},
                                      {"zoom61", "zoom5"}};
inline constexpr FreeItemKind kFreeItem{"obj5", 5, "puzzle1"};
// The field puzzle6 is also the one zoom6Handler passes to clueSeen, so the lock and its clue view
// have to name it alike.
inline constexpr DialLockKind kLock{"zm2_mc", 2, "puzzle2", "puzzle6", kLockAnswers, {"obj7", 7, {}}};
inline constexpr ItemPanelKind kPanel{"zoom3", "zm3_mc", "puzzle3", {"obj9", 9, {}}};
// The empty reward and LevelEnd go together: this step closes the level instead of handing over an
// item, and the Target symbol accordingly has no reward button.
inline constexpr DropTargetKind kTarget{"zm4_mc", "i14_hit", {}, StepEnd::LevelEnd};
inline constexpr PuzzleDoorKind kDoor{"zoom5", "zm5_mc", 61, "puzzle51", {"obj8", 8, "puzzle8"}, "puzzlein1", 1};
inline constexpr ClickOpenKind kOpener{"in1_mc", "puzzlein2", {"obj11", 11, {}}};
// Each row gives an object of the room, a progress field and the value at which the object is
// finished. The free item is done at 1, while the lock and the panel still offer their reward at 1
// and are done at 2. The first two rows share puzzle1, so the item's drawing and its spot go
// together.
inline constexpr SpotRule kMain1Spots[] = {
    {"obj5", "puzzle1", 1}, {"zoom1", "puzzle1", 1}, {"zoom2", "puzzle2", 2}, {"zoom3", "puzzle3", 2}};

inline constexpr std::string_view kPanelItems[] = {"i1", "i2", "i3"};
// The panel's rule repeats the view, clip and field of kPanel, and the drop rule repeats the clip
// of kTarget; keep them equal, or a drop and the scene's own wiring would concern different
// objects.
inline constexpr ItemUseRule kKindsRules[] = {DropTargetRule{"zoom4", "i14", "zm4_mc", 1},
                                              ItemPanelRule{"zoom3", "zm3_mc", kPanelItems, "puzzle3"}};

inline LevelParameterSet kindsParams() {
  LevelParameterSet p{12};
  p.itemUseRules = kKindsRules;
  return p;
}

// Apart from the close-up, each scene handler runs its KindsLevel version first and adds its kinds
// afterwards. Starting and resetting a mini-puzzle are only logged, in call order: startPuzzle(61)
// appends "start61".
class KindsTestLevel : public KindsLevel {
public:
  explicit KindsTestLevel(KindsSetup s) : KindsLevel(kindsParams(), s) {}
  std::vector<std::string> puzzleCalls;

  // The room carries copies of the lock and the panel under the same clip names as in zoom2 and
  // zoom3, which is why kLock and kPanel are wired both here and in those views.
  void main1Handler() override {
    KindsLevel::main1Handler();
    hideFinished(kMain1Spots);
    dialLock(kLock);
    itemPanel(kPanel);
  }
  void zoom1Handler() override {
    KindsLevel::zoom1Handler();
    freeItem(kFreeItem);
  }
  void zoom2Handler() override {
    KindsLevel::zoom2Handler();
    dialLock(kLock);
  }
  void zoom3Handler() override {
    KindsLevel::zoom3Handler();
    itemPanel(kPanel);
  }
  void zoom4Handler() override {
    KindsLevel::zoom4Handler();
    dropTarget(kTarget);
  }
  void zoom5Handler() override {
    KindsLevel::zoom5Handler();
    puzzleDoor(kDoor);
  }
  void zoom6Handler() override {
    KindsLevel::zoom6Handler();
    clueSeen("puzzle6");
  }
  void iner1Handler() override { clickToOpen(kOpener); }
  void startPuzzle(int n) override { puzzleCalls.push_back("start" + std::to_string(n)); }
  void resetPuzzle(int n) override { puzzleCalls.push_back("reset" + std::to_string(n)); }
};

// Frame layout of the art timeline.
namespace frames {
// Frame 1 has no label and shows only the placements that run through the whole timeline. Those
// end at kLast, so a scene added behind kCong needs kLast raised with it.
inline constexpr int kMain1 = 2, kZoom1 = 3, kZoom2 = 4, kZoom3 = 5, kZoom4 = 6, kZoom5 = 7, kZoom6 = 8,
                     kZoom61 = 9, kIner1 = 10, kCong = 11, kLast = 11;
}

// Member order matters: the recording audio is in place before the constructor body creates the
// host, and on destruction the art, level and host references are released before the movie and
// the data directory go.
struct KindsWorld {
  TempDataDir dir;
  fx::Movie movie;
  rt::RecordingAudio& audio = rt::Mixer::useRecording();
  std::shared_ptr<SoundHost> host;
  std::shared_ptr<KindsTestLevel> c;
  std::shared_ptr<rt::Clip> art;

  static rt::PlacementDesc at(std::string symbol, std::string nm, int first, int last, double x, double y,
                              bool visible = true) {
    return PlayWorld::at(std::move(symbol), std::move(nm), first, last, x, y, visible);
  }
  // A clip symbol resting on frame 1; its placements are stacked in list order.
  void resting(const std::string& id, int frames, std::vector<rt::LabelDesc> labels,
               std::vector<rt::PlacementDesc> placements) {
    for (std::size_t i = 0; i < placements.size(); ++i) placements[i].depth = static_cast<int>(i) + 1;
    movie.lib->clip(id, frames, std::move(labels), std::move(placements)).timeline.resting = true;
  }

  explicit KindsWorld(KindsSetup setup = {nullptr, kBacks}, std::string language = "english") {
    // The helpers count on these sizes: tap aims 20 in from a node's origin, the middle of a Pad,
    // and dragTo aims at 100, the middle of a Big.
    movie.lib->shape("Pad").shapes[0] = rt::ShapeItem::rect(0, 0, 40, 40, rt::Color::rgb(0x3366cc));
    movie.lib->shape("Big").shapes[0] = rt::ShapeItem::rect(0, 0, 200, 200, rt::Color::rgb(0x33cc66));
    resting("Button", 1, {}, {at("Pad", "", 1, 1, 0, 0)});
    // An Item's frame number is the item's number, which limits give() and holds() to items 1 to
    // 30.
    resting("Item", 30, {}, {at("Pad", "", 1, 30, 0, 0)});
    std::vector<rt::PlacementDesc> slots;
    // Slots are 60 apart and 40 high, so neighbours never touch: slot 2 covers y 60 to 100 and
    // slot 3 starts at 120.
    for (int i = 1; i <= 34; ++i) slots.push_back(at("Item", "i" + std::to_string(i), 1, 1, 0, 60.0 * (i - 1)));
    resting("Slots", 1, {}, slots);
    resting("Strip", 1, {}, {at("Slots", "mcContainer", 1, 1, 0, 0)});
    resting("Two", 2, {}, {at("Pad", "", 1, 2, 0, 0)});
    resting("Mark", 1, {}, {at("Button", "mc", 1, 1, 0, 0)});
    resting("Lang", 2, {{"english", 1}, {"french", 2}}, {at("Pad", "", 1, 2, 0, 0)});
    resting("RoomHint", 1, {}, {at("Pad", "", 1, 1, 0, 0), at("Lang", "lang_mc", 1, 1, 0, 0)});
    resting("Hint", 2, {},
            {at("Button", "clsbtn", 1, 1, 0, 0), at("Button", "clsbtn", 2, 2, 0, 50), at("Lang", "lang_mc", 1, 2, 0, 100)});
    resting("Dial", 11, {}, {at("Pad", "", 1, 11, 0, 0)});
    // The reward obj7 exists on the last frame alone, so it cannot be found before the lock has
    // reached frame 4. Panel, Door and Opener place their rewards the same way.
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

    // Names need to be unique only within a frame: hint_btn is a RoomHint in the room but a Hint
    // in zoom2 and zoom61. The room has no spots for zoom4 to zoom6, so a test reaches those with
    // enter().
    std::vector<rt::PlacementDesc> p = {
        at("Two", "pauseMc", 1, frames::kLast, 1500, 850),
        at("Strip", "mcContent", 1, frames::kLast, 1400, 0),
        at("Item", "_tween1", 1, frames::kLast, 0, 0),
        // the room: spots, marks, the drawing of a free item, two mini-views
        at("Button", "zoom1", frames::kMain1, frames::kMain1, 100, 100),
        at("Button", "zoom2", frames::kMain1, frames::kMain1, 200, 100),
        at("Button", "zoom3", frames::kMain1, frames::kMain1, 300, 100),
        at("Mark", "hzoom1", frames::kMain1, frames::kMain1, 100, 160),
        at("Mark", "hzoom3", frames::kMain1, frames::kMain1, 300, 160),
        at("Button", "obj5", frames::kMain1, frames::kMain1, 400, 100),
        at("RoomHint", "hint_btn", frames::kMain1, frames::kMain1, 900, 100),
        at("LockView", "zm2_mc", frames::kMain1, frames::kMain1, 700, 400),
        at("Panel", "zm3_mc", frames::kMain1, frames::kMain1, 300, 400),
        // the views
        at("Button", "obj5", frames::kZoom1, frames::kZoom1, 300, 300),
        at("LockView", "zm2_mc", frames::kZoom2, frames::kZoom2, 300, 300),
        at("Two", "lock1", frames::kZoom2, frames::kZoom2, 700, 300),
        at("Hint", "hint_btn", frames::kZoom2, frames::kZoom2, 900, 100),
        at("Panel", "zm3_mc", frames::kZoom3, frames::kZoom3, 300, 300),
        at("Target", "zm4_mc", frames::kZoom4, frames::kZoom4, 300, 300),
        at("Door", "zm5_mc", frames::kZoom5, frames::kZoom5, 300, 300),
        at("Puzzle", "puzz61", frames::kZoom61, frames::kZoom61, 300, 300),
        at("SkipBtn", "skip_btn", frames::kZoom61, frames::kZoom61, 700, 100),
        at("Button", "reset_btn", frames::kZoom61, frames::kZoom61, 800, 100),
        at("Hint", "hint_btn", frames::kZoom61, frames::kZoom61, 900, 100),
        at("Button", "earnbtn", frames::kZoom61, frames::kZoom61, 1000, 100),
        at("Opener", "in1_mc", frames::kIner1, frames::kIner1, 300, 300),
    };
    resting("Art", frames::kLast,
            {{"main1", frames::kMain1}, {"zoom1", frames::kZoom1}, {"zoom2", frames::kZoom2}, {"zoom3", frames::kZoom3}, {"zoom4", frames::kZoom4},
             {"zoom5", frames::kZoom5}, {"zoom6", frames::kZoom6}, {"zoom61", frames::kZoom61}, {"iner1", frames::kIner1}, {"cong", frames::kCong}},
            p);

    host = std::make_shared<SoundHost>();
    host->main_languge = std::move(language);
    movie.h.stage().put(host);
    art = std::dynamic_pointer_cast<rt::Clip>(rt::buildInstance(movie.lib, "Art", host.get()));
    art->setName("gameMc");
    c = std::make_shared<KindsTestLevel>(setup);
    host->put(c);
    c->init(art, *host);
    movie.h.tick();  // the labels are bound
    c->languge = host->main_languge;
    // Has to equal the number of slots laid out in the Slots symbol; holds() loops to the same 34.
    c->inventaryitemcount = 34;
    c->hideinventary();
    // The cast gives bindHandler an object pointer of the class that the member pointer names.
    art->listen(rt::PointerKind::Tap, rt::bindHandler(static_cast<LevelController*>(c.get()), &LevelController::zoomFun));
  }

  // Goes to a scene and lets the scripts attached there run.
  void enter(const std::string& label) {
    art->jump(label, rt::After::Stop);
    movie.h.tick();
  }
  rt::NodePtr child(const std::string& n) const { return art->childNamed(n); }
  std::shared_ptr<rt::Clip> clip(const std::string& n) const { return art->childAs<rt::Clip>(n); }
  // The clip must be on the frame shown, since it is used unchecked; the inner child may be
  // missing, which gives null. The parameter c hides the level of that name here.
  rt::NodePtr inClip(const std::string& c, const std::string& n) const { return clip(c)->childNamed(n); }
  std::shared_ptr<rt::Clip> slot(int i) const { return c->slotClip(i); }
  int32_t field(const char* name) const { return c->intField(name); }
  void tap(const rt::Node& n) {
    rt::Point o = n.localToGlobal({0, 0});
    rt::headless::tap(movie.h.stage(), o.x + 20, o.y + 20);
  }
  // After give(1, 14), slot 1 is marked filled, stands on frame 14 and is called "i14", the name
  // the drop rule of zoom4 looks for. restore() runs last, when flag, frame and name already
  // agree.
  void give(int i, int item) {
    c->placed[static_cast<std::size_t>(i)] = true;
    slot(i)->jump(rt::FrameNo{item}, rt::After::Stop);
    slot(i)->setShown(true);
    slot(i)->setProp("strName", rt::Value("i" + std::to_string(item)));
    c->restore();
  }
  // Drags the item of slot i onto the middle of a node 200 wide.
  void dragTo(int i, const rt::Node& target) {
    rt::Point from = slot(i)->localToGlobal({20, 20});
    rt::Point to = target.localToGlobal({100, 100});
    rt::headless::press(movie.h.stage(), from.x, from.y);
    rt::headless::move(movie.h.stage(), to.x, to.y);
    rt::headless::release(movie.h.stage(), to.x, to.y);
  }
  // Takes an armed reward and lets it fly into the strip.
  void take(const rt::Node& obj) {
    tap(obj);
    movie.h.step(900);
  }
  bool holds(int item) const {
    // The flag is tested as well as the frame because an empty slot also rests on some frame; on
    // frame 1 it would otherwise pass for item 1.
    for (int i = 1; i <= 34; ++i)
      if (c->placed[static_cast<std::size_t>(i)] && slot(i)->frame().n == item) return true;
    return false;
  }
};

}  // namespace qh::test
