// LevelOneDocument: the thirty-slot inventory strip. Its state is one entry
// per slot (slots_); the slot clips `pos1` to `pos30` of `inventory_mc` show
// it and the record mirrors it under `inv1` to `inv30`. A picked item flies
// to its slot, paging moves the slots through the strip's window of five,
// and a used item leaves its slot with the items behind it closing the gap.
#include <algorithm>

#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneItems.h"
#include "level_one/Wiring.h"
#include "runtime/core/Motion.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextBox.h"
#include "runtime/movie/Library.h"

namespace qh::levelone {

namespace {

using items::kSlots;

bool parked(const rt::Node& slot) { return slot.y() == items::kParkedY; }

}  // namespace

const LevelOneDocument::StripSlot& LevelOneDocument::stripSlot(int i) const {
  static const StripSlot kNone;
  return i >= 1 && i <= kSlots ? slots_[static_cast<std::size_t>(i)] : kNone;
}

std::shared_ptr<rt::Group> LevelOneDocument::strip() const {
  rt::Clip* game = gameMc();
  return game ? game->childAs<rt::Group>("inventory_mc") : nullptr;
}

std::shared_ptr<rt::Clip> LevelOneDocument::slotClip(int i) const {
  auto s = strip();
  return s ? s->childAs<rt::Clip>("pos" + std::to_string(i)) : nullptr;
}

void LevelOneDocument::showSlot(int i) {
  auto clip = slotClip(i);
  if (!clip) return;
  const StripSlot& s = slots_[static_cast<std::size_t>(i)];
  const int landed = s.free ? s.count - s.arriving : 0;
  // The pressed item looks away from its slot while it is dragged or shows
  // its close-up; its count stays in the count text, hidden.
  const bool away = (clicked && dumobj == i) || lastobj == i;
  clip->jump(rt::FrameNo{landed > 0 && !away ? s.objectId : clip->frameCount()}, rt::After::Stop);
  if (auto* count = dynamic_cast<rt::TextBox*>(clip->childNamed("txt").get())) {
    count->setText(landed > 1 ? std::to_string(landed) : std::string());
    count->setShown(!away);
  }
}

void LevelOneDocument::showStrip() {
  for (int i = 1; i <= kSlots; ++i) showSlot(i);
}

void LevelOneDocument::emptySlot(int i) {
  slots_[static_cast<std::size_t>(i)] = StripSlot{};
  if (dumobj == i) dumobj = 0;
  if (lastobj == i) lastobj = 0;
}

// --- building the strip ------------------------------------------------------------------

void LevelOneDocument::arrangeinventary() {
  auto box = strip();
  const bool inProgress = sharedobj_ && sharedobj_->inProgress();
  for (int i = 1; i <= kSlots; ++i) {
    StripSlot& s = slots_[static_cast<std::size_t>(i)];
    s = StripSlot{};
    LevelOneSlotRecord stored = inProgress ? sharedobj_->slot(i) : LevelOneSlotRecord{};
    if (stored.occupied) {
      s = StripSlot{1, stored.item, stored.slot, stored.count, 0};
    } else if (sharedobj_) {
      sharedobj_->setSlot(i, LevelOneSlotRecord{});
    }
    auto clip = slotClip(i);
    if (!clip) continue;
    clip->setChildrenTakePointer(false);
    xpos[static_cast<std::size_t>(i)] = clip->x();
    ypos[static_cast<std::size_t>(i)] = clip->y();
    clip->setButtonMode(true);
    clip->listen(rt::PointerKind::Press, rt::bindHandler(this, &LevelOneDocument::downFun));
    showSlot(i);
  }
}

// --- paging --------------------------------------------------------------------------------

void LevelOneDocument::down_Fun() {
  playsound("but1");
  const int next = items::kWindow * invcnt + items::kWindow + 1;
  if (next > kSlots || slots_[static_cast<std::size_t>(next)].objectId == 0) return;
  if (invcnt < items::kLastPage) ++invcnt;
  int first = 1;
  while (first <= kSlots && slotClip(first) && parked(*slotClip(first))) ++first;
  const int s = first + items::kWindow - 1;
  if (s > kSlots - items::kWindow) return;
  for (int k = 1; k <= s; ++k)
    if (auto c = slotClip(k)) c->setPos(items::kParkedX, items::kParkedY);
  for (int k = 1; k <= kSlots - s; ++k)
    if (auto c = slotClip(s + k)) c->setPos(xpos[static_cast<std::size_t>(k)], ypos[static_cast<std::size_t>(k)]);
}

void LevelOneDocument::up_Fun() {
  playsound("but1");
  if (invcnt <= 0) return;
  --invcnt;
  int first = 1;
  while (first <= kSlots && slotClip(first) && parked(*slotClip(first))) ++first;
  const int s = first - items::kWindow;
  if (s < 1) return;
  for (int l = kSlots; l >= s; --l)
    if (auto c = slotClip(l))
      c->setPos(xpos[static_cast<std::size_t>(l - s + 1)], ypos[static_cast<std::size_t>(l - s + 1)]);
}

// --- picking up ------------------------------------------------------------------------------

int LevelOneDocument::getspace(int item) const {
  for (int i = 1; i <= kSlots; ++i) {
    const StripSlot& s = slots_[static_cast<std::size_t>(i)];
    if (s.free != 0 && s.objectId == item) return i;
  }
  return 0;
}

int LevelOneDocument::getfreespace() {
  for (int i = 1; i <= kSlots; ++i) {
    StripSlot& s = slots_[static_cast<std::size_t>(i)];
    if (s.free == 0) {
      s.free = 1;
      return i;
    }
  }
  return 0;
}

bool LevelOneDocument::stripFull(int item) const {
  if (getspace(item) != 0) return false;
  return std::none_of(slots_.begin() + 1, slots_.end(), [](const StripSlot& s) { return s.free == 0; });
}

// The pick-up writes everything in one step when the flight starts: the
// taken flag, the slot's entry and the marker. A save or flush during the
// flight then keeps the item in its slot. The flight itself, and the slot's
// look, change only on arrival. Each flight carries its own item; the slot
// is reserved for it, so a second pick-up during the flight (the room
// flasher unlocks input) takes another slot, and a compaction moves the
// reservation like any item.
void LevelOneDocument::clickFunction(int item, const std::string& flag) {
  rt::Clip* game = gameMc();
  if (!game || stripFull(item)) return;
  data_.enablefalse();
  int slot = getspace(item);
  StripSlot* target = nullptr;
  if (slot != 0) {
    target = &slots_[static_cast<std::size_t>(slot)];
    ++target->count;
  } else {
    slot = getfreespace();
    target = &slots_[static_cast<std::size_t>(slot)];
    *target = StripSlot{1, item, slot, 1, 0};
  }
  ++target->arriving;
  data_.setFlag(flag);
  if (sharedobj_) {
    sharedobj_->setSlot(slot, LevelOneSlotRecord::occupiedBy(slot, item, target->count));
    sharedobj_->setSaved(LevelOneSaveRecord::SavedBy::PickUp);
  }

  auto library = theParent ? theParent->soundLibrary() : nullptr;
  auto flying = library ? std::dynamic_pointer_cast<rt::Clip>(library->spawn("tweenMc")) : nullptr;
  auto goal = slotClip(slot);
  if (!flying || !goal) {
    subtakeinv(flag, item, flying);
    return;
  }
  flying->setTakesPointer(false);
  flying->jump(rt::FrameNo{item}, rt::After::Stop);
  rt::Point from = rt::pointerLocal(*game);
  flying->setPos(from.x, from.y);
  game->put(flying);
  // To the middle of the slot as it stands now, in the game timeline's space.
  rt::Rect box = rt::boundsIn(*goal, goal.get());
  rt::Point end = rt::fromStage(*game, rt::toStage(*goal, {box.x + box.w / 2, box.y + box.h / 2}));
  rt::MotionGoal to;
  to.x = end.x;
  to.y = end.y;
  std::weak_ptr<rt::Node> weak = weak_from_this();
  rt::Motion::to(
      flying, items::kFlightSeconds, to, rt::Ease::QuadOut,
      [weak, flag, item, flying] {
        if (auto self = weak.lock()) static_cast<LevelOneDocument*>(self.get())->subtakeinv(flag, item, flying);
      },
      theParent->levelLife());
}

void LevelOneDocument::subtakeinv(const std::string&, int item, const rt::NodePtr& flying) {
  data_.enabletrue();
  if (flying && flying->parent()) flying->parent()->take(*flying);
  land(item);
}

// The item shows wherever its reservation stands now; a slot holds one kind
// of item, so the slot holding it is the one it flew to.
void LevelOneDocument::land(int item) {
  const int i = getspace(item);
  if (i == 0) return;
  StripSlot& s = slots_[static_cast<std::size_t>(i)];
  if (s.arriving > 0) --s.arriving;
  showSlot(i);
}

// --- using items -------------------------------------------------------------------------------

void LevelOneDocument::rearrange1() {
  const int i = dumobj;
  if (i < 1 || i > kSlots) return;
  StripSlot& s = slots_[static_cast<std::size_t>(i)];
  if (s.count > 1)
    --s.count;
  else
    emptySlot(i);
  rearrange();
}

void LevelOneDocument::visiblefalse(int item) {
  for (int i = 1; i <= kSlots; ++i) {
    if (slots_[static_cast<std::size_t>(i)].objectId != item) continue;
    emptySlot(i);
    rearrange();
    return;
  }
}

// Closes every gap: the occupied slots, reservations included, move down in
// their order; the slot of an open close-up and the pressed slot move with
// their items. The record is rewritten each time.
void LevelOneDocument::rearrange() {
  clicked = false;
  std::array<StripSlot, 31> moved{};
  int next = 1, movedLast = 0, movedPressed = 0;
  for (int i = 1; i <= kSlots; ++i) {
    const StripSlot& s = slots_[static_cast<std::size_t>(i)];
    if (s.free == 0) continue;
    StripSlot& to = moved[static_cast<std::size_t>(next)];
    to = s;
    to.posId = next;
    if (lastobj == i) movedLast = next;
    if (dumobj == i) movedPressed = next;
    ++next;
  }
  slots_ = moved;
  lastobj = movedLast;
  dumobj = movedPressed;
  showStrip();
  restore();
}

void LevelOneDocument::restore() {
  if (!sharedobj_) return;
  for (int i = 1; i <= kSlots; ++i) {
    const StripSlot& s = slots_[static_cast<std::size_t>(i)];
    sharedobj_->setSlot(i, s.free == 1 ? LevelOneSlotRecord::occupiedBy(i, s.objectId, s.count) : LevelOneSlotRecord{});
  }
}

void LevelOneDocument::inerwindowfun() {
  for (const items::ConsumedItem& row : items::kConsumedItems)
    if (scenes::flagHolds(data_, row.done)) visiblefalse(row.item);
}

}  // namespace qh::levelone
