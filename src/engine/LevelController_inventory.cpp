// LevelController: the inventory strip. Pick-up channels, the item's flight
// into the first free slot, removal by item number, compaction, the mirror
// into the save record, the rebuild from it, the scroll and the item name
// shown while a slot is pressed.
#include <algorithm>
#include <cmath>

#include "engine/LevelController.h"
#include "engine/LevelFields.h"
#include "runtime/display/Find.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Input.h"
#include "runtime/display/TextBox.h"

namespace qh {

namespace {

constexpr double kFlightSeconds = 0.8;
constexpr double kScrollSeconds = 0.5;
// The height of the strip's visible window.
constexpr double kStripWindow = 800;

std::string itemId(int32_t item) { return "i" + std::to_string(item); }

}  // namespace

std::string_view LevelController::itemName(int32_t item) {
  if (item < 1 || item >= static_cast<int32_t>(strInventoryObject.size())) return {};
  return strInventoryObject[static_cast<std::size_t>(item)];
}

std::shared_ptr<rt::Group> LevelController::slotContainer() const {
  if (!gameMc) return nullptr;
  rt::NodePtr n = rt::findPath(*gameMc, "mcContent.mcContainer");
  return n && n->asGroup() ? std::static_pointer_cast<rt::Group>(n) : nullptr;
}

std::shared_ptr<rt::Clip> LevelController::slotClip(int slot) const {
  if (slot < 1 || slot > kSlots) return nullptr;
  auto box = slotContainer();
  return box ? box->childAs<rt::Clip>("i" + std::to_string(slot)) : nullptr;
}

namespace {
int passCount(int32_t count) { return std::clamp<int32_t>(count, 0, LevelController::kSlots); }
}  // namespace

// --- pick-up -------------------------------------------------------------------------

void LevelController::object_takenfun(const rt::NodePtr& clip, int32_t item, std::string field, int32_t value) {
  armPickup(1, clip, item, std::move(field), value, &LevelController::object_takenfunfalse);
}

void LevelController::object_takenfun2(const rt::NodePtr& clip, int32_t item, std::string field, int32_t value) {
  armPickup(2, clip, item, std::move(field), value, &LevelController::object_takenfunfalse22);
}

void LevelController::armPickup(int channel, const rt::NodePtr& clip, int32_t item, std::string field,
                                int32_t value, void (LevelController::*handler)(rt::PointerEvent&)) {
  PickupChannel arming{clip, item, std::move(field), value};
  pickup[static_cast<std::size_t>(channel)] = arming;
  // Objects of scenes left since have gone with their frames.
  std::erase_if(armedPickups_, [&](const PickupChannel& a) {
    auto obj = a.Object_Mc.lock();
    return !obj || obj == clip;
  });
  if (!clip) return;
  armedPickups_.push_back(std::move(arming));
  if (auto* i = dynamic_cast<rt::Interactive*>(clip.get())) {
    i->setTakesPointer(true);
    i->setButtonMode(true);
    i->listen(rt::PointerKind::Tap, rt::bindHandler(this, handler));
  }
}

void LevelController::object_takenfunfalse(rt::PointerEvent& e) { takePickup(e); }

void LevelController::object_takenfunfalse22(rt::PointerEvent& e) { takePickup(e); }

void LevelController::takePickup(rt::PointerEvent& e) {
  auto found = std::find_if(armedPickups_.begin(), armedPickups_.end(), [&](const PickupChannel& a) {
    return e.current && a.Object_Mc.lock().get() == static_cast<rt::Node*>(e.current);
  });
  if (found == armedPickups_.end()) return;
  // With every slot occupied the item would have nowhere to land: the
  // object stays where it is, armed, until a slot is free again.
  if (checkEmpyplace() == 0) return;
  const PickupChannel taken = *found;
  armedPickups_.erase(found);
  rt::NodePtr obj = taken.Object_Mc.lock();
  playsound("itemcollect");
  obj->setShown(false);
  if (auto* i = dynamic_cast<rt::Interactive*>(obj.get())) {
    i->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &LevelController::object_takenfunfalse));
    i->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &LevelController::object_takenfunfalse22));
  }
  clickFunction(taken.Object_curfrm, taken.Object_vstr, taken.Object_curfrm1);
}

void LevelController::clickFunction(int32_t item, const std::string& field, int32_t value) {
  if (!gameMc) return;
  enablefalse();
  obj1 = plusOne(value);
  // The flying clip leaves the art timeline after every landing; the art
  // timeline's property keeps the instance for the next flight.
  auto flying = gameMc->childAs<rt::Clip>("_tween1");
  if (!flying) flying = gameMc->ref<rt::Clip>("_tween1");
  int slot = checkEmpyplace();
  if (!flying || slot == 0) {
    OncompleteFunction1();
    return;
  }
  flying->jump(rt::FrameNo{item}, rt::After::Stop);
  // Every flight shrinks it to half size; each one starts at full size.
  flying->setScale(1, 1);
  rt::Point p = rt::pointerLocal(*gameMc);
  flying->setPos(p.x, p.y);
  gameMc->put(flying);
  tweenOncompleteFunction(slot, item, flying, field);
}

void LevelController::tweenOncompleteFunction(int slot, int32_t item, const std::shared_ptr<rt::Clip>& flying,
                                              const std::string& field) {
  auto target = slotClip(slot);
  auto box = slotContainer();
  if (!target || !box) {
    OncompleteFunction(slot, item, flying, field);
    return;
  }
  // The slot's present place (the strip may be scrolled), in the art
  // timeline's space where the flying clip moves.
  rt::Point end = rt::fromStage(*gameMc, rt::toStage(*box, {target->x(), target->y()}));
  rt::MotionGoal goal;
  goal.x = end.x;
  goal.y = end.y;
  goal.scaleX = 0.5;
  goal.scaleY = 0.5;
  std::weak_ptr<rt::Node> weak = weak_from_this();
  std::string fieldCopy = field;
  rt::Motion::to(
      flying, kFlightSeconds, goal, rt::Ease::QuadOut,
      [weak, slot, item, flying, fieldCopy] {
        if (auto self = weak.lock())
          static_cast<LevelController*>(self.get())->OncompleteFunction(slot, item, flying, fieldCopy);
      },
      levelLife());
}

void LevelController::OncompleteFunction(int slot, int32_t item, const std::shared_ptr<rt::Clip>& flying,
                                         const std::string& field) {
  if (slot >= 1 && slot <= kSlots) placed[static_cast<std::size_t>(slot)] = true;
  auto target = slotClip(slot);
  if (target) {
    target->setShown(true);
    target->jump(rt::FrameNo{item}, rt::After::Stop);
  }
  sharedobj.data.set(InventorySlotRecord::key(slot), InventorySlotRecord::occupiedBy(item));
  storeField(field, rt::Value(int(obj1)));
  if (target) target->setProp("strName", rt::Value(itemId(item)));
  if (flying && flying->parent()) flying->parent()->take(*flying);
  sharedobj.data.set("saved", rt::Value("saved"));
  OncompleteFunction1();
}

void LevelController::OncompleteFunction1() { enabletrue(); }

// --- the strip -----------------------------------------------------------------------

int LevelController::checkEmpyplace() const {
  for (int i = 1; i <= kSlots; ++i)
    if (!placed[static_cast<std::size_t>(i)]) return i;
  return 0;
}

void LevelController::visiblefalse(int32_t item) {
  const int n = passCount(inventaryitemcount);
  for (int i = 1; i <= n; ++i) {
    auto s = slotClip(i);
    if (!s || s->frame().n != item) continue;
    s->setShown(false);
    placed[static_cast<std::size_t>(i)] = false;
    rearrange();
    return;
  }
}

void LevelController::rearrange() {
  const int n = passCount(inventaryitemcount);
  int to = 1;
  for (int from = 1; from <= n; ++from) {
    if (!placed[static_cast<std::size_t>(from)]) continue;
    if (from != to) {
      auto here = slotClip(to);
      auto next = slotClip(from);
      if (here && next) {
        here->jump(rt::FrameNo{next->frame().n}, rt::After::Stop);
        here->setProp("strName", next->propOr("strName"));
        // The hidden item of an open close-up stays hidden in its new slot,
        // and the close button is told where it went.
        here->setShown(next->shown());
        if (!next->shown()) lastobj = here->name();
        next->setShown(false);
      }
      placed[static_cast<std::size_t>(from)] = false;
      placed[static_cast<std::size_t>(to)] = true;
    }
    ++to;
  }
  // Mirrored also when the pass ran to the end of the strip (an item pulled
  // down from the last slot), so the record never keeps a used item.
  restore();
}

void LevelController::restore() {
  const int n = passCount(inventaryitemcount);
  for (int i = 1; i <= n; ++i) {
    auto s = slotClip(i);
    if (placed[static_cast<std::size_t>(i)] && s) {
      rt::Value v = rt::Value::newList();
      auto& l = *v.list();
      l.push_back(rt::Value(true));
      l.push_back(rt::Value(true));
      l.push_back(rt::Value(s->frame().n));
      rt::Value name = s->propOr("strName");
      l.push_back(name.isText() ? name : rt::Value(name.toText()));
      sharedobj.data.set(InventorySlotRecord::key(i), v);
    } else {
      sharedobj.data.set(InventorySlotRecord::key(i), InventorySlotRecord::freeSlot());
    }
  }
}

void LevelController::hideinventary() {
  posXarray.assign(1, 0.0);
  posYarray.assign(1, 0.0);
  const bool saved = hasSavedMarker();
  const int n = passCount(inventaryitemcount);
  for (int i = 1; i <= n; ++i) {
    const std::string key = InventorySlotRecord::key(i);
    auto s = slotClip(i);
    auto& occupied = placed[static_cast<std::size_t>(i)];
    std::optional<InventorySlotRecord> rec;
    if (!saved)
      sharedobj.data.set(key, InventorySlotRecord::freeSlot());
    else if (const rt::Value* v = sharedobj.data.find(key))
      rec = InventorySlotRecord::read(*v);
    else
      sharedobj.data.set(key, InventorySlotRecord::freeSlot());
    if (rec) {
      occupied = rec->occupied;
      if (s) {
        s->setShown(rec->shown);
        s->jump(rt::FrameNo{rec->frame}, rt::After::Stop);
        s->setProp("strName", rt::Value(rec->strName));
      }
    } else {
      occupied = false;
      if (s) {
        s->jump(rt::FrameNo{1}, rt::After::Stop);
        s->setShown(false);
      }
    }
    if (s) {
      s->setChildrenTakePointer(false);
      s->setTakesPointer(true);
      s->setButtonMode(true);
      s->listen(rt::PointerKind::Press, rt::bindHandler(this, &LevelController::downFun));
      s->listen(rt::PointerKind::Press, rt::bindHandler(this, &LevelController::mouseOver));
      s->listen(rt::PointerKind::Release, rt::bindHandler(this, &LevelController::mouseOut));
    }
    posXarray.push_back(s ? s->x() : 0.0);
    posYarray.push_back(s ? s->y() : 0.0);
  }
  // An entry that restored free (a damaged one) must not split the
  // occupied run: the strip closes up, which also rewrites the record.
  bool gap = false;
  for (int i = 1; i <= n && !gap; ++i)
    gap = placed[static_cast<std::size_t>(i)] && i > 1 && !placed[static_cast<std::size_t>(i - 1)];
  if (gap) rearrange();
  // A release anywhere ends a press, also one that misses the art timeline.
  listenReleaseAnywhere(rt::bindHandler(this, &LevelController::upFun));
}

// --- scroll --------------------------------------------------------------------------

void LevelController::ScrollbarContentExampleView() {
  if (!gameMc) return;
  auto art = gameMc->ref<rt::Group>("_mcScrollbar");
  if (!art) return;
  std::weak_ptr<rt::Node> weak = weak_from_this();
  mcScrollbar = rt::ScrollControl::attach(art, [weak](double p) {
    if (auto self = weak.lock()) static_cast<LevelController*>(self.get())->update(p);
  });
}

void LevelController::update(double position) {
  auto box = slotContainer();
  if (!box) return;
  // A strip shorter than its window has nothing to scroll; it would
  // otherwise be pushed down.
  double d = std::max(0.0, rt::extentH(*box) - kStripWindow);
  rt::MotionGoal goal;
  goal.y = -std::floor(d * position + 0.5);
  rt::Motion::to(box, kScrollSeconds, goal, rt::Ease::ExpoOut, {}, levelLife());
}

// --- the item name while pressed -------------------------------------------------------

namespace {
void showName(const LevelController& c, std::string_view text) {
  if (!c.gameMc) return;
  if (auto t = c.gameMc->ref<rt::TextBox>("txtObject")) t->setText(std::string(text));
}
}  // namespace

void LevelController::mouseOver(rt::PointerEvent& e) {
  if (auto* s = dynamic_cast<rt::Clip*>(e.current)) showName(*this, itemName(s->frame().n));
}

void LevelController::mouseOut(rt::PointerEvent&) { showName(*this, ""); }

}  // namespace qh
