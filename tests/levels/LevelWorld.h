#pragma once
// A controller-driven level hosted by the real shell on its built movie:
// the shell fixture on the level map, the level's own class as its
// controller, real save files in a temporary directory. Helpers press, tap
// and drag through the pointer input, write a level record and continue
// it, and read what a scene shows. A level's tests derive a fixture of
// their own that names the level and its movie.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/HostedShell.h"
#include "engine/LevelController.h"
#include "levels/puzzles/LevelTables.h"
#include "runtime/display/Find.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Input.h"

namespace qh::test {

using Fields = std::map<std::string, int>;

template <class Controller>
class LevelWorld : public HostedShell {
protected:
  LevelWorld(int level, const char* movie) : level_(level), movie_(movie) {}
  void SetUp() override {
    startOnMap(level_, movie_, [] { return std::make_shared<Controller>(); });
  }

  // Hosts the level and lets it reach its start screen.
  std::shared_ptr<Controller> open() {
    auto level = hostLevel<Controller>();
    if (level) h.ticks(2);
    c = level;
    return level;
  }
  void leave() {
    shell->backhomefunction();
    h.tick();
    c.reset();
  }
  // A new game from the start screen, in "main1".
  void play() {
    ASSERT_TRUE(open());
    press(art()->childNamed("btnPlay"));
    h.tick();
  }
  // A game written as the level record leaves it: the resume label, the
  // progress fields and the strip in slot order; then Continue.
  void resume(const std::string& label, const Fields& fields = {}, const std::vector<int>& strip = {}) {
    writeRecord(label, fields, strip);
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
    dir.writeRaw(LevelParameterSet{level_}.saveFileName(), json + extra + "}");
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
  std::vector<int> strip() const {
    std::vector<int> items;
    for (int i = 1; i <= LevelController::kSlots; ++i)
      if (c->placed[static_cast<std::size_t>(i)]) items.push_back(c->slotClip(i)->frame().n);
    return items;
  }
  // Puts item F into the first free slot, as a pick-up leaves it.
  void give(int item) {
    const int slot = c->checkEmpyplace();
    c->placed[static_cast<std::size_t>(slot)] = true;
    c->slotClip(slot)->jump(rt::FrameNo{item}, rt::After::Stop);
    c->slotClip(slot)->setShown(true);
    c->slotClip(slot)->setProp("strName", rt::Value("i" + std::to_string(item)));
    c->restore();
  }
  // The dial lock of a view, as the level's tables give it.
  static const DialLockKind& lockOf(std::string_view view) {
    const ViewContent* v = Controller::tables().setup.content->view(view);
    return std::get<DialLockKind>(v->steps.front());
  }
  // Every dial of the view's lock turned to its answer (a dial starts on 1).
  void dialAnswer(std::string_view view) {
    const DialLockKind& k = lockOf(view);
    for (int i = 1; i <= k.dials; ++i)
      for (int t = 1; t < k.answers[static_cast<std::size_t>(i)]; ++t)
        tap(inClip(std::string(k.clip), "q" + std::to_string(i)));
  }
  // The skip bought in the shell's dialog.
  void buySkip() {
    tap(child("skip_btn"));
    ASSERT_TRUE(rt::findPath(*shell, "coin_puzzle_skip")->shown());
    tap(rt::findPath(*shell, "coin_puzzle_skip.btn1"));
  }
  // The object is shown and a tap on it takes its item.
  static bool armed(const rt::NodePtr& n) {
    auto* i = dynamic_cast<rt::Interactive*>(n.get());
    return i && n->shown() && i->buttonMode() && i->hasListeners(rt::PointerKind::Tap);
  }

  std::shared_ptr<Controller> c;

private:
  int level_;
  const char* movie_;
};

}  // namespace qh::test
