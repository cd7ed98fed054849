#pragma once
// A controller-driven level hosted by the real shell on its built movie: the
// HostedShell fixture on the level map with the level's own class as its
// controller. Helpers open the level, start or continue a game from a
// written level record, move between scenes, and act as a finger does
// (press, tap, drag an item from its slot) through the pointer input, and
// read what a scene shows.
//
// A test class derives from HostedLevel<Class> and calls startOnMap(level,
// movie, factory) in its SetUp.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/HostedShell.h"
#include "engine/LevelController.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Input.h"

namespace qh::test {

using Fields = std::map<std::string, int>;

template <class Level>
class HostedLevel : public HostedShell {
protected:
  // Hosts the level and lets it reach its start screen.
  std::shared_ptr<Level> open() {
    c = hostLevel<Level>();
    if (c) h.ticks(2);
    return c;
  }
  void leave() {
    shell->backhomefunction();
    h.tick();
    c.reset();
  }
  // A new game from the start screen, in the first room.
  void play() {
    ASSERT_TRUE(open());
    press(art()->childNamed("btnPlay"));
    h.tick();
  }
  // A game as the level record holds it (the resume label, progress fields
  // and the strip in slot order, `extra` more members), then Continue.
  void resume(const std::string& label, const Fields& fields = {}, const std::vector<int>& strip = {},
              const std::string& extra = "") {
    writeRecord(label, fields, strip, extra);
    ASSERT_TRUE(open());
    press(art()->childNamed("btnContinue"));
    h.tick();
  }
  void writeRecord(const std::string& label, const Fields& fields, const std::vector<int>& strip,
                   const std::string& extra = "") {
    std::string json = R"({"saved":"saved","labelname":")" + label + "\"";
    for (const auto& [k, v] : fields) json += ",\"" + k + "\":" + std::to_string(v);
    for (std::size_t i = 0; i < strip.size(); ++i) {
      const std::string f = std::to_string(strip[i]);
      json += ",\"inven" + std::to_string(i + 1) + "\":[true,true," + f + ",\"i" + f + "\"]";
    }
    dir.writeRaw("Zova" + std::to_string(level) + ".config", json + extra + "}");
  }
  // Sets progress fields as play would, in memory and record.
  void set(const Fields& fields) {
    for (const auto& [k, v] : fields) ASSERT_TRUE(c->storeField(k, rt::Value(v))) << k;
  }
  // Goes to a scene and lets the scripts bound there run.
  void go(const std::string& label) {
    art()->jump(label, rt::After::Stop);
    h.tick();
  }

  std::shared_ptr<rt::Clip> art() const { return c->gameMc; }
  std::string label() const { return art()->labelHere().value_or(""); }
  bool locked() const { return art()->inputLocked(); }
  int32_t field(const std::string& name) const { return c->intField(name); }
  rt::NodePtr child(const std::string& name) const { return art()->childNamed(name); }
  std::shared_ptr<rt::Clip> clip(const std::string& name) const { return art()->template childAs<rt::Clip>(name); }
  rt::NodePtr inClip(const std::string& clipName, const std::string& name) const {
    auto k = clip(clipName);
    return k ? k->childNamed(name) : nullptr;
  }

  static rt::Point centre(const rt::Node& n) {
    rt::Rect r = rt::boundsIn(n, nullptr);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // The stage point of a node's origin: the centre of a puzzle piece, target
  // or tile, whose pictures are masked parts of a larger one.
  static rt::Point origin(const rt::Node& n) { return rt::toStage(n, {0, 0}); }
  // A press released elsewhere: no tap.
  void press(const rt::NodePtr& n) {
    ASSERT_TRUE(n);
    rt::PointerInput::press(h.stage(), centre(*n));
    rt::PointerInput::release(h.stage(), {-50, -50});
  }
  // A tap at the centre of the node's drawn box: it reaches whatever takes
  // the pointer there.
  void tap(const rt::NodePtr& n) {
    ASSERT_TRUE(n);
    rt::Point p = centre(*n);
    rt::PointerInput::press(h.stage(), p);
    rt::PointerInput::release(h.stage(), p);
  }
  // Takes an armed item and lets it fly into the strip.
  void take(const rt::NodePtr& obj) {
    tap(obj);
    h.step(900);
  }
  // Drags from `from` and lets go at `to`.
  void drag(rt::Point from, rt::Point to) {
    rt::PointerInput::press(h.stage(), from);
    rt::PointerInput::move(h.stage(), to);
    rt::PointerInput::release(h.stage(), to);
  }
  // Drags item F from its slot onto the centre of a node.
  void use(int item, const rt::NodePtr& target) {
    ASSERT_TRUE(target);
    const int slot = slotOf(item);
    ASSERT_GT(slot, 0) << "item " << item << " is not in the strip";
    drag(centre(*c->slotClip(slot)), centre(*target));
  }
  // Presses item F in the strip (a close-up item opens its close-up).
  void pressItem(int item) {
    const int slot = slotOf(item);
    ASSERT_GT(slot, 0) << "item " << item << " is not in the strip";
    rt::Point p = centre(*c->slotClip(slot));
    rt::PointerInput::press(h.stage(), p);
    rt::PointerInput::release(h.stage(), p);
    h.tick();
  }
  int slotOf(int item) const {
    for (int i = 1; i <= LevelController::kSlots; ++i)
      if (c->placed[static_cast<std::size_t>(i)] && c->slotClip(i)->frame().n == item) return i;
    return 0;
  }
  // The items in the strip, in slot order.
  std::vector<int> strip() const {
    std::vector<int> items;
    for (int i = 1; i <= LevelController::kSlots; ++i)
      if (c->placed[static_cast<std::size_t>(i)]) items.push_back(c->slotClip(i)->frame().n);
    return items;
  }
  // The object is shown and a tap on it takes its item.
  static bool armed(const rt::NodePtr& n) {
    auto* i = dynamic_cast<rt::Interactive*>(n.get());
    return i && n->shown() && i->buttonMode() && i->hasListeners(rt::PointerKind::Tap);
  }

  std::shared_ptr<Level> c;
};

}  // namespace qh::test
