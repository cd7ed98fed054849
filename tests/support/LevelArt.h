#pragma once
// LevelArt: the stand-in level art that the engine's, the kinds' and the
// puzzles' test worlds build in memory, and the hosting each of them does.
// A world derives from it, adds the symbols of its own scenes and an art
// timeline "Art", then hosts its controller with hostArt().
//
// The library starts with the shapes "Pad" (40 by 40, blue) and "Big" (200
// by 200, green). Clip symbols made with resting() rest on their first
// frame and stack their placements in list order. Taps and drags go to the
// middle of a pad placed at a node's origin. The level's saves go to a
// temporary data folder and its sounds are recorded.
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend/headless/Inject.h"
#include "runtime/display/TimelineFixture.h"
#include "runtime/sound/Mixer.h"
#include "support/TempDataDir.h"

namespace qh::test {

class LevelArt {
public:
  TempDataDir dir;
  fx::Movie movie;
  rt::RecordingAudio& audio = rt::Mixer::useRecording();

  LevelArt() {
    movie.lib->shape("Pad").shapes[0] = rt::ShapeItem::rect(0, 0, 40, 40, rt::Color::rgb(0x3366cc));
    movie.lib->shape("Big").shapes[0] = rt::ShapeItem::rect(0, 0, 200, 200, rt::Color::rgb(0x33cc66));
  }

  // A placement of `symbol` named `name` on frames first to last, at (x, y).
  static rt::PlacementDesc at(std::string symbol, std::string name, int first, int last, double x, double y,
                              bool visible = true) {
    rt::PlacementDesc p = fx::place(std::move(symbol), std::move(name), 1, first, last);
    p.keys.push_back({first, x, y});
    p.visible = visible;
    return p;
  }
  // A clip symbol resting on frame 1; its placements are stacked in list order.
  rt::SymbolDesc& resting(const std::string& id, int frames, std::vector<rt::LabelDesc> labels = {},
                          std::vector<rt::PlacementDesc> placements = {}) {
    for (std::size_t i = 0; i < placements.size(); ++i) placements[i].depth = static_cast<int>(i) + 1;
    auto& s = movie.lib->clip(id, frames, std::move(labels), std::move(placements));
    s.timeline.resting = true;
    return s;
  }

  // What every level's art draws on besides its scenes: "Button" (a pad),
  // "Item" (30 frames, one per item), "Strip" (the strip, its slots i1 to
  // i34 in the child `mcContainer`), "Two" (two frames, as the pause clip
  // has) and "Mark" (a hint mark, its button `mc`).
  void addPlaySymbols() {
    resting("Button", 1, {}, {at("Pad", "", 1, 1, 0, 0)});
    resting("Item", 30, {}, {at("Pad", "", 1, 30, 0, 0)});
    std::vector<rt::PlacementDesc> slots;
    for (int i = 1; i <= 34; ++i) slots.push_back(at("Item", "i" + std::to_string(i), 1, 1, 0, 60.0 * (i - 1)));
    resting("Slots", 1, {}, slots);
    resting("Strip", 1, {}, {at("Slots", "mcContainer", 1, 1, 0, 0)});
    resting("Two", 2, {}, {at("Pad", "", 1, 2, 0, 0)});
    resting("Mark", 1, {}, {at("Button", "mc", 1, 1, 0, 0)});
  }
  // The children every art timeline has on all its frames (1 to last): the
  // pause clip `pauseMc`, the strip `mcContent` and the flying item `_tween1`.
  static std::vector<rt::PlacementDesc> playChildren(int last) {
    return {at("Two", "pauseMc", 1, last, 1500, 850), at("Strip", "mcContent", 1, last, 1400, 0),
            at("Item", "_tween1", 1, last, 0, 0)};
  }

  // Builds the symbol "Art" as the level's art timeline `gameMc` under
  // `host`, which goes on the stage, and hosts `controller` (a child of the
  // host) with it; a frame passes, so that the labels are bound.
  template <class Host, class Controller>
  std::shared_ptr<rt::Clip> hostArt(const std::shared_ptr<Host>& host, const std::shared_ptr<Controller>& controller) {
    movie.h.stage().put(host);
    auto art = std::dynamic_pointer_cast<rt::Clip>(rt::buildInstance(movie.lib, "Art", host.get()));
    art->setName("gameMc");
    host->put(controller);
    controller->init(art, *host);
    movie.h.tick();
    return art;
  }

  // The stage point of the middle of a pad placed at the node's origin.
  static rt::Point centre(const rt::Node& n) {
    rt::Point o = n.localToGlobal({0, 0});
    return {o.x + 20, o.y + 20};
  }
  void tap(const rt::Node& n) { tapAt(centre(n).x, centre(n).y); }
  void tapAt(double x, double y) { rt::headless::tap(movie.h.stage(), x, y); }
  // Presses at `from`, moves to `to` and lets go there.
  void drag(rt::Point from, rt::Point to) {
    rt::headless::press(movie.h.stage(), from.x, from.y);
    rt::headless::move(movie.h.stage(), to.x, to.y);
    rt::headless::release(movie.h.stage(), to.x, to.y);
  }
};

}  // namespace qh::test
