#pragma once
// A small level in memory for the play tests: an art timeline with rooms,
// views and a close-up, the 34-slot strip, the flying clip, a dial lock, an
// item panel, a drop target and hint art, hosted by a stand-in shell whose
// library holds the effects. The set-up does by hand what the play set-up
// does for the inventory and navigation.
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixtures.h"
#include "runtime/display/TextBox.h"
#include "support/LevelArt.h"

namespace qh::test {

class PlayLevel : public LevelController {
public:
  explicit PlayLevel(LevelParameterSet p) : LevelController(std::move(p)) {}
  // The views name the room their back button leads to.
  void zoom7Handler() override {
    LevelController::zoom7Handler();
    backFrame = "main1";
  }
  void zoom5Handler() override {
    LevelController::zoom5Handler();
    backFrame = "main1";
  }
};

// Frame layout of the art timeline.
inline constexpr int kMain1 = 2, kMain2 = 3, kZoom7 = 4, kZoom22 = 5, kIner1 = 6, kMain3 = 7, kZoom5 = 8,
                     kZoom8 = 9, kZoom9 = 10, kLast = 10;

struct PlayWorld : LevelArt {
  std::shared_ptr<SoundHost> host;
  std::shared_ptr<PlayLevel> c;
  std::shared_ptr<rt::Clip> art;
  std::shared_ptr<rt::TextBox> name;

  explicit PlayWorld(LevelParameterSet params = {11}) {
    addPlaySymbols();
    resting("Dial", 11, {}, {at("Pad", "", 1, 11, 0, 0)});
    resting("LockView", 4, {{"a1", 2}},
            {at("Dial", "q1", 1, 4, 0, 0), at("Dial", "q2", 1, 4, 50, 0), at("Dial", "q3", 1, 4, 100, 0)});
    resting("Panel", 3, {},
            {at("Big", "", 1, 3, 0, 0), at("Button", "i1", 1, 3, 0, 0, false), at("Button", "i2", 1, 3, 50, 0, false),
             at("Button", "i3", 1, 3, 100, 0, false)});
    resting("Target", 3, {}, {at("Big", "", 1, 3, 0, 0)});
    resting("Opener", 3, {{"a1", 2}}, {at("Big", "", 1, 3, 0, 0)});
    resting("Lang", 2, {{"english", 1}, {"french", 2}}, {at("Pad", "", 1, 2, 0, 0)});
    // Each frame of a view's hint button has a caption of its own.
    resting("Hint", 2, {},
            {at("Button", "clsbtn", 1, 1, 0, 0), at("Button", "clsbtn", 2, 2, 0, 50),
             at("Lang", "lang_mc", 1, 1, 0, 100), at("Lang", "lang_mc", 2, 2, 0, 150)});

    std::vector<rt::PlacementDesc> p = playChildren(kLast);
    p.insert(p.end(), {
        // main1: hot spots, arrows, marks and the room's hint button
        at("Button", "zoom3", kMain1, kMain1, 100, 100),
        at("Button", "zoom5", kMain1, kMain1, 200, 100),
        at("Button", "zoom7", kMain1, kMain1, 300, 100),
        at("Button", "fzoom2", kMain1, kMain1, 400, 100),
        at("Button", "main2", kMain1, kMain1, 500, 100),
        at("Button", "bmain1", kMain1, kMain1, 600, 100),
        at("Button", "dmain3", kMain1, kMain1, 700, 100),
        at("Button", "zoom21A", kMain1, kMain1, 800, 100),
        at("Button", "zoom8", kMain1, kMain1, 100, 700),
        at("Button", "zoom9", kMain1, kMain1, 200, 700),
        at("Mark", "hzoom3", kMain1, kMain1, 100, 200),
        at("Mark", "hzoom5", kMain1, kMain1, 200, 200),
        at("Mark", "hzoom7", kMain1, kMain1, 300, 200),
        at("Mark", "hzoom11", kMain1, kMain1, 400, 200),  // a mark without its hot spot
        at("Button", "obj1", kMain1, kMain1, 1000, 300),
        at("Button", "obj2", kMain1, kMain1, 1100, 300),
        at("Button", "hint_btn", kMain1, kMain1, 900, 100),
        // views and the close-up
        at("Button", "downbtn", kZoom7, kZoom5, 100, 400),
        at("Hint", "hint_btn", kZoom7, kZoom7, 900, 100),
        at("Button", "closeBtn", kIner1, kIner1, 100, 500),
        at("Panel", "zm5_mc", kZoom5, kZoom5, 300, 300),
        at("LockView", "zm8_mc", kZoom8, kZoom8, 300, 600),
        at("Two", "lock1", kZoom8, kZoom8, 700, 600),
        at("Target", "zm9_mc", kZoom9, kZoom9, 300, 300),
        at("Opener", "in1_mc", kIner1, kIner1, 300, 300),
        at("LockView", "zm8_mc", kMain3, kMain3, 300, 600),  // a mini-view of the lock in a room
        at("Opener", "zm14_mc", kMain3, kMain3, 600, 100),    // two click-to-open mini-views
        at("Opener", "zm23_mc", kMain3, kMain3, 900, 100),
    });
    resting("Art", kLast,
            {{"main1", kMain1}, {"main2", kMain2}, {"zoom7", kZoom7}, {"zoom22", kZoom22}, {"iner1", kIner1},
             {"main3", kMain3}, {"zoom5", kZoom5}, {"zoom8", kZoom8}, {"zoom9", kZoom9}},
            p);

    host = std::make_shared<SoundHost>();
    c = std::make_shared<PlayLevel>(std::move(params));
    art = hostArt(host, c);
    name = std::make_shared<rt::TextBox>();
    host->put(name);
    art->setProp("txtObject", rt::Value(name));
  }

  // What the play set-up does for the strip and navigation, then the room.
  void startPlay(const std::string& label = "main1") {
    c->backFrame.clear();
    c->lastFrame.clear();
    c->lastobj.clear();
    c->inventaryitemcount = 34;
    c->hideinventary();
    c->inerwindowfun();
    art->listen(rt::PointerKind::Tap, rt::bindHandler(static_cast<LevelController*>(c.get()), &LevelController::zoomFun));
    art->jump(label, rt::After::Stop);
  }

  rt::NodePtr child(const std::string& n) const { return art->childNamed(n); }
  std::shared_ptr<rt::Clip> slot(int i) const { return c->slotClip(i); }
  // Puts item `item` into slot `i` as a finished pick-up would.
  void give(int i, int item) { putInStrip(*c, i, item); }
  // Items into slots 1, 2, ... in order.
  void fill(std::initializer_list<int> items) {
    int i = 1;
    for (int item : items) give(i++, item);
  }
  // Items in slots 1.., 0 for a free slot, as far as the last occupied slot.
  std::vector<int> strip() const {
    std::vector<int> out;
    for (int i = 1; i <= 34; ++i) out.push_back(c->placed[static_cast<std::size_t>(i)] ? slot(i)->frame().n : 0);
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
  }
  // Drags the item of slot i and releases it over the node's centre.
  void dragTo(int i, const rt::Node& target) { dragTo(i, centre(target)); }
  void dragTo(int i, rt::Point to) { drag(centre(*slot(i)), to); }
};

}  // namespace qh::test
