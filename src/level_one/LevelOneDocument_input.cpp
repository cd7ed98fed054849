// LevelOneDocument: the player's input during play. A click anywhere on the
// level is read by the name of the innermost object under the pointer: the
// back and close buttons, the names of rooms and views, and the items lying
// in the scenes. Pressing a slot shows its item's name and either opens the
// item's close-up or drags a copy of it; releasing the copy over the target
// of the scene's drop rule uses the item there.
#include <charconv>

#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneItems.h"
#include "level_one/Wiring.h"
#include "runtime/display/Drag.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/Library.h"

namespace qh::levelone {

namespace {

using items::kSlots;

bool contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// The item number written after "object" in an object's name; 0 when it is
// not one of the level's items.
int objectNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "object";
  if (name.size() <= kPrefix.size()) return 0;
  std::string_view digits = name.substr(kPrefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return 0;
  return n >= 1 && n <= items::kItems ? n : 0;
}

bool isCloseup(std::string_view label) { return label.rfind("iner", 0) == 0; }

// The slot number in a slot clip's name ("pos" followed by it), else 0.
int slotNumber(const rt::Node* node) {
  if (!node) return 0;
  std::string_view name = node->name();
  if (name.rfind("pos", 0) != 0) return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data() + 3, name.data() + name.size(), n);
  return ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= kSlots ? n : 0;
}

}  // namespace

// --- listeners -----------------------------------------------------------------------------

void LevelOneDocument::listenPlay() {
  listen(rt::PointerKind::Tap, rt::bindHandler(this, &LevelOneDocument::zoomfun));
  listen(rt::PointerKind::Release, rt::bindHandler(this, &LevelOneDocument::upfun));
  if (auto box = strip()) {
    wiring::onClick(box->childNamed("downbtn").get(), this, &LevelOneDocument::down_Fun);
    wiring::onClick(box->childNamed("upbtn").get(), this, &LevelOneDocument::up_Fun);
  }
}

void LevelOneDocument::removePlayListeners() {
  endDrag();
  if (auto box = strip()) {
    for (int i = 1; i <= kSlots; ++i)
      if (auto slot = slotClip(i)) slot->unlisten(rt::PointerKind::Press, rt::HandlerKey::member(this, &LevelOneDocument::downFun));
    wiring::offClick(box->childNamed("downbtn").get(), this, &LevelOneDocument::down_Fun);
    wiring::offClick(box->childNamed("upbtn").get(), this, &LevelOneDocument::up_Fun);
  }
  unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &LevelOneDocument::zoomfun));
  unlisten(rt::PointerKind::Release, rt::HandlerKey::member(this, &LevelOneDocument::upfun));
}

// --- navigation and pick-up ----------------------------------------------------------------

void LevelOneDocument::zoomfun(rt::PointerEvent& e) {
  rt::Clip* game = gameMc();
  if (!game || !e.target) return;
  const std::string name = e.target->name();
  if (name == "backbtn") {
    game->jump(backstr, rt::After::Stop);
    inerwindowfun();
  } else if (name == "closeBtn1") {
    clicked = false;
    const int slot = lastobj;
    lastobj = 0;
    showSlot(slot);
    inerwindowfun();
    game->jump(lastFrame.empty() ? data_.currentlabel() : lastFrame, rt::After::Stop);
  } else if (contains(name, "zoom") || contains(name, "main")) {
    // A name the timeline has no label for goes nowhere.
    game->jump(name, rt::After::Stop);
  } else if (contains(name, "object")) {
    const int item = objectNumber(name);
    // With no slot to take it, the object stays where it is.
    if (item == 0 || stripFull(item)) return;
    playsound("itemcollect");
    e.target->setShown(false);
    clickFunction(item, fieldName(Data::Family::obj_taken, item));
  }
}

// --- pressing a slot -----------------------------------------------------------------------

void LevelOneDocument::downFun(rt::PointerEvent& e) {
  rt::Clip* game = gameMc();
  const int i = slotNumber(e.current);
  auto slot = slotClip(i);
  if (!game || !slot) return;
  if (rt::NodePtr name = game->childNamed("name_txt")) {
    wiring::setText(name.get(), std::string(items::itemName(slot->frame().n)));
    name->setShown(true);
  }
  const StripSlot& s = slots_[static_cast<std::size_t>(i)];
  // A slot whose item is still flying to it looks empty and starts nothing.
  if (clicked || s.objectId == 0 || s.count - s.arriving <= 0) {
    if (!clicked) dumobj = 0;
    return;
  }
  dumobj = i;
  const int item = s.objectId;
  if (const int closeup = items::closeupOf(item)) {
    const std::string here = game->labelHere().value_or("");
    // Another close-up item cannot be opened from inside a close-up.
    if (isCloseup(here)) return;
    lastFrame = here;
    lastobj = i;
    showSlot(i);
    game->jump("iner" + std::to_string(closeup), rt::After::Stop);
    return;
  }
  auto library = theParent ? theParent->soundLibrary() : nullptr;
  auto copy = library ? std::dynamic_pointer_cast<rt::Clip>(library->spawn("tweenMc")) : nullptr;
  if (!copy) return;
  clicked = true;
  showSlot(i);
  copy->setTakesPointer(false);
  copy->jump(rt::FrameNo{item}, rt::After::Stop);
  game->put(copy);
  dragMc = copy;
  rt::Drag::begin(copy, rt::Grip::OriginOnPointer);
  // A release that reaches no part of the level, outside the window or by a
  // lost pointer, is heard by the stage alone.
  if (rt::StageRoot* stage = this->stage()) {
    stage->listen(rt::PointerKind::Release, rt::bindHandler(this, &LevelOneDocument::stageupfun));
    releaseStage_ = stage->weak_from_this();
  }
}

// --- releasing -------------------------------------------------------------------------------

void LevelOneDocument::upfun(rt::PointerEvent&) {
  rt::Clip* game = gameMc();
  if (game) wiring::setShown(game->childNamed("name_txt").get(), false);
  if (clicked) {
    clicked = false;
    showSlot(dumobj);
    tryDrop();
  }
  endDrag();
}

void LevelOneDocument::stageupfun(rt::PointerEvent&) {
  if (!clicked) return endDrag();
  // No drop: the item was not released over the level.
  clicked = false;
  if (rt::Clip* game = gameMc()) wiring::setShown(game->childNamed("name_txt").get(), false);
  showSlot(dumobj);
  endDrag();
}

void LevelOneDocument::endDrag() {
  if (dragMc && rt::Drag::current() == dragMc.get()) rt::Drag::end();
  if (dragMc && dragMc->parent()) dragMc->parent()->take(*dragMc);
  dragMc.reset();
  if (auto stage = releaseStage_.lock())
    stage->asGroup()->unlisten(rt::PointerKind::Release, rt::HandlerKey::member(this, &LevelOneDocument::stageupfun));
  releaseStage_.reset();
}

// The scene's drop rule takes the item when the copy overlaps its target
// (or, in a slot panel, the first free slot it overlaps) while the target
// rests on its first frame.
void LevelOneDocument::tryDrop() {
  rt::Clip* game = gameMc();
  const StripSlot& s = stripSlot(dumobj);
  if (!game || !dragMc || s.objectId == 0) return;
  const std::string here = game->labelHere().value_or("");
  for (const items::Target& rule : items::kTargets) {
    if (rule.label != here || !rule.accepts(s.objectId)) continue;
    auto target = game->childAs<rt::Clip>(rule.instance);
    if (!target || target->frame().n != 1) continue;
    std::shared_ptr<rt::Clip> taker;
    int hit = 0;
    if (rule.kind == items::Target::Kind::DropTarget) {
      hit = rule.hits[0];
      if (!data_.flag(Data::Family::obj_hit, hit) && rt::boxesOverlap(*target, *dragMc)) taker = target;
    } else {
      for (int k = 0; k < rule.hitCount() && !taker; ++k) {
        auto slot = target->childAs<rt::Clip>("s" + std::to_string(k + 1));
        hit = rule.hits[static_cast<std::size_t>(k)];
        if (slot && !data_.flag(Data::Family::obj_hit, hit) && slot->frame().n == 1 && rt::boxesOverlap(*slot, *dragMc))
          taker = slot;
      }
    }
    if (!taker) continue;
    playsound("fit");
    dragMc->setShown(false);
    data_.setFlag(Data::Family::obj_hit, hit);
    rearrange1();
    taker->jump(rt::FrameNo{2}, rt::After::Play);
    if (rule.kind == items::Target::Kind::SlotPanel) {
      bool full = true;
      for (int k = 0; k < rule.hitCount(); ++k) full = full && data_.flag(Data::Family::obj_hit, rule.hits[static_cast<std::size_t>(k)]);
      if (full) {
        target->jump(rt::FrameNo{2}, rt::After::Play);
        data_.setFlag(Data::Family::puzzlesolved, rule.progress);
      }
    }
    return;
  }
}

}  // namespace qh::levelone
