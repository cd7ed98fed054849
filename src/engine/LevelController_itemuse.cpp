// LevelController: pressing, dragging and releasing an inventory item. A
// press opens the item's close-up or starts a drag; the release tests the
// level's item-use rules and puts the slot back at its home position.
#include <algorithm>

#include "engine/LevelController.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Drag.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextBox.h"

namespace qh {

namespace {

constexpr int kPanelDelayMs = 10;

// Accepts iner1 to iner16 without a leading zero: iner7 and iner16 pass, while iner07, iner17 and
// iner123 do not. The minimum length of five guarantees that digits[0] exists.
bool isCloseUpLabel(std::string_view label) {
  if (label.size() < 5 || label.substr(0, 4) != "iner") return false;
  std::string_view digits = label.substr(4);
  if (digits.size() > 2 || digits[0] == '0') return false;
  int n = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + (ch - '0');
  }
  return n >= 1 && n <= 16;
}

void showItemName(const LevelController& c, std::string_view text) {
  if (!c.gameMc) return;
  if (auto t = c.gameMc->ref<rt::TextBox>("txtObject")) t->setText(std::string(text));
}

std::string textOf(const rt::Value& v) { return v.isText() ? v.asText() : (v.isUndefined() ? "" : v.toText()); }

}  // namespace

// clicked goes up here and comes down in upFun, so a second press during a hold is ignored. It
// also stays up when a close-up opens and no drag begins; the release then still passes through
// upFun.
void LevelController::downFun(rt::PointerEvent& e) {
  if (clicked || !gameMc) return;
  auto* raw = dynamic_cast<rt::Clip*>(e.current);
  if (!raw) return;
  auto slot = std::static_pointer_cast<rt::Clip>(raw->self());
  showItemName(*this, itemName(slot->frame().n));
  globalMc = slot;
  clicked = true;
  if (rt::Group* box = slot->parent()) box->put(slot);

  const std::string id = textOf(slot->propOr("strName"));
  const auto& closeUps = params().closeUps;
  auto row = std::find_if(closeUps.begin(), closeUps.end(), [&](const CloseUpRow& r) { return r.item == id; });
  if (row != closeUps.end()) {
    const std::string here = gameMc->labelHere().value_or("");
    // An item with its own close-up neither opens nor drags while another close-up is showing.
    // Opening it would overwrite lastFrame, the label of the frame left behind, with an iner
    // label.
    if (isCloseUpLabel(here)) return;
    // A close-up the art lacks leaves the item where it is.
    if (!gameMc->frameOfLabel(row->label)) return;
    lastFrame = here;
    // Only the clip is hidden: placed stays true, so checkEmpyplace() does not hand this slot to a
    // new item.
    slot->setShown(false);
    lastobj = slot->name();
    gameMc->jump(std::string(row->label), rt::After::Stop);
    return;
  }
  rt::Drag::begin(slot, rt::Grip::KeepOffset);
}

void LevelController::upFun(rt::PointerEvent&) {
  if (!clicked) return;
  showItemName(*this, "");
  clicked = false;
  auto slot = globalMc.lock();
  rt::Drag::end();
  if (!slot || !gameMc) return;
  const std::string id = textOf(slot->propOr("strName"));
  int number = 0;
  // A slot named i3 gives 3. Any other form leaves 0, which touches neither placed nor the home
  // positions.
  if (slot->name().size() > 1 && slot->name()[0] == 'i') number = std::atoi(slot->name().c_str() + 1);

  const std::string here = gameMc->labelHere().value_or("");
  // Must run before rearrange(), which closes gaps by reading placed. With slots 1 to 3 occupied
  // and 2 freed, slot 3's frame and strName move into slot 2, and slot 3 becomes free.
  auto frees = [&] {
    slot->setShown(false);
    if (number >= 1 && number <= kSlots) placed[static_cast<std::size_t>(number)] = false;
  };
  // The first rule to pass all its tests ends the search. With no match the item keeps its slot
  // and just goes home.
  for (const ItemUseRule& rule : params().itemUseRules) {
    if (const auto* drop = std::get_if<DropTargetRule>(&rule)) {
      if (drop->label != here || drop->item != id || intField(hitFlagOf(id)) != 0) continue;
      auto target = gameMc->childAs<rt::Clip>(drop->target);
      if (!target || target->frame().n != drop->frame || !rt::boxesOverlap(*target, *slot)) continue;
      frees();
      storeField(hitFlagOf(id), rt::Value(1));
      enablefalse();
      target->jump(rt::FrameNo{drop->frame + 1}, rt::After::Play);
      rearrange();
      break;
    }
    const auto& panelRule = std::get<ItemPanelRule>(rule);
    if (panelRule.label != here || intField(hitFlagOf(id)) != 0) continue;
    auto place = std::find(panelRule.items.begin(), panelRule.items.end(), id);
    if (place == panelRule.items.end()) continue;
    auto panel = gameMc->childAs<rt::Clip>(panelRule.panel);
    if (!panel || panel->frame().n != 1 || !rt::boxesOverlap(*panel, *slot)) continue;
    frees();
    storeField(hitFlagOf(id), rt::Value(1));
    // Pieces are numbered by the item's place in the rule's list, counted from 1, not by its slot:
    // the third listed item shows piece i3.
    const auto j = place - panelRule.items.begin() + 1;
    if (auto piece = panel->childNamed("i" + std::to_string(j))) piece->setShown(true);
    rearrange();
    // This item's flag is already stored, so the last missing item completes the panel in the same
    // release.
    bool full = std::all_of(panelRule.items.begin(), panelRule.items.end(),
                            [&](std::string_view item) { return intField(hitFlagOf(item)) >= 1; });
    if (full) {
      storeField(panelRule.doneField, rt::Value(1));
      enablefalse();
      std::weak_ptr<rt::Clip> weakPanel = panel;
      const bool stop = panelRule.finish == ItemPanelRule::Finish::StopOnFrame2;
      rt::Scheduler::after(
          kPanelDelayMs,
          [weakPanel, stop] {
            if (auto p = weakPanel.lock()) p->jump(rt::FrameNo{2}, stop ? rt::After::Stop : rt::After::Play);
          },
          levelLife());
    }
    break;
  }
  // Runs after a successful use too, because rearrange() moves contents between slots and not the
  // clips themselves. Index 0 of the arrays is filler, so slot numbers index them directly.
  if (number >= 1 && static_cast<std::size_t>(number) < posXarray.size())
    slot->setPos(posXarray[static_cast<std::size_t>(number)], posYarray[static_cast<std::size_t>(number)]);
}

void LevelController::listenReleaseAnywhere(rt::Handler handler) {
  if (!gameMc) return;
  // The stage hears every release; art that is not on a stage (yet) has
  // only its own tree to listen to.
  rt::Node* top = gameMc->stage();
  if (!top) {
    top = gameMc.get();
    while (top->parent()) top = top->parent();
  }
  std::shared_ptr<rt::Node> root = top->weak_from_this().lock();
  if (!root || !root->asGroup()) return;
  // Handlers on a former root are dropped, not carried over, so each must be registered again
  // after the root changes.
  if (root != releaseRoot_.lock()) {
    dropReleasesAnywhere();
    releaseRoot_ = root;
  }
  // The key is copied before the handler is moved away below, and kept once even if the handler is
  // registered repeatedly.
  if (std::find(releaseKeys_.begin(), releaseKeys_.end(), handler.key) == releaseKeys_.end())
    releaseKeys_.push_back(handler.key);
  root->asGroup()->listen(rt::PointerKind::Release, std::move(handler));
}

void LevelController::unlistenReleaseAnywhere(const rt::HandlerKey& key) {
  if (auto root = releaseRoot_.lock()) root->asGroup()->unlisten(rt::PointerKind::Release, key);
  std::erase(releaseKeys_, key);
}

void LevelController::dropReleasesAnywhere() {
  if (auto root = releaseRoot_.lock())
    for (const rt::HandlerKey& key : releaseKeys_) root->asGroup()->unlisten(rt::PointerKind::Release, key);
  releaseKeys_.clear();
}

// The threshold is inclusive: with a threshold of 2, a field value of 2 already removes the row's
// items. Each removal also compacts the strip and rewrites its record.
void LevelController::applyConsumedCloseUps() {
  for (const ConsumedCloseUpRow& row : params().consumedCloseUps) {
    if (intField(row.field) < row.threshold) continue;
    for (int32_t item : row.items) visiblefalse(item);
  }
}

void LevelController::inerwindowfun() { applyConsumedCloseUps(); }

}  // namespace qh
