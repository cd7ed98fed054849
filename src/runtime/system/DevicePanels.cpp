/*
 * Turns the app's art into panels that are ready to put on the stage: it asks the art for a card,
 * looks up the parts by name, hangs the tap callbacks on the buttons and wraps the card in a
 * backdrop. The result is not attached to anything; the caller puts it on the stage and later
 * hands it to dismiss(). If a part is missing, the card is discarded and the caller gets a null
 * panel, so a non-null one has all its parts.
 */
#include "runtime/system/DevicePanels.h"

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Find.h"
#include "runtime/display/Input.h"
#include "runtime/display/Stage.h"

namespace rt::panels {

namespace {

// The backdrop covers the whole stage and takes every tap (a fill hits,
// even a clear one); the art lies on it as "card".
GroupPtr backdrop(const StageRoot& stage, const std::string& name, GroupPtr art) {
  auto g = std::make_shared<Group>();
  g->setName(name);
  g->canvas().push_back(ShapeItem::rect(0, 0, stage.width(), stage.height(), Color::rgb(0x000000, 0.0)));
  // Overwrites whatever name the art chose, so paths such as consentPanel.card.accept hold for any
  // art.
  art->setName("card");
  g->put(art);
  return g;
}

GroupPtr button(const GroupPtr& art, const char* name, std::function<void()> onTap) {
  // A node that is missing or is not a Group gives null, which the callers treat as a missing
  // part.
  auto b = std::dynamic_pointer_cast<Group>(findPath(*art, name));
  if (!b) return nullptr;
  b->setButtonMode(true);
  b->listen(PointerKind::Tap, namedHandler("device-panel", [onTap = std::move(onTap)](PointerEvent&) { onTap(); }));
  return b;
}

}  // namespace

GroupPtr consentPanel(const StageRoot& stage, const PanelArt& art, std::function<void()> onAccept,
                      std::function<void()> onDecline) {
  GroupPtr card = art.consentForm ? art.consentForm() : nullptr;
  if (!card) return nullptr;
  if (!button(card, "accept", std::move(onAccept)) || !button(card, "decline", std::move(onDecline))) {
    logLine("the consent form's art has no \"accept\" or \"decline\" button");
    // The accept button may already be wired when decline turns out to be missing, so the card is
    // discarded and not just dropped.
    card->discard();
    return nullptr;
  }
  return backdrop(stage, "consentPanel", card);
}

AdvertPanel advertPanel(const StageRoot& stage, const PanelArt& art, AdKind kind, std::function<void()> onClose) {
  AdvertPanel p;
  GroupPtr card = art.advert ? art.advert(kind) : nullptr;
  if (!card) return p;
  p.countdown = std::dynamic_pointer_cast<TextBox>(findPath(*card, "countdown"));
  p.earned = findPath(*card, "earned");
  p.close = button(card, "close", std::move(onClose));
  if (!p.countdown || !p.earned || !p.close) {
    logLine("the advert's art lacks a \"countdown\" text, \"earned\" or a \"close\" button");
    card->discard();
    return {};
  }
  // Both stay hidden until the advert's owner shows them, so no tap can reach close during the
  // countdown.
  p.earned->setShown(false);
  p.close->setShown(false);
  p.root = backdrop(stage, "advertPanel", card);
  return p;
}

void dismiss(const GroupPtr& panel) {
  if (!panel) return;
  panel->setShown(false);
  // The lambda's shared pointer keeps the panel alive until the loop step runs. By then it may
  // already be off the stage, hence the parent check.
  Runtime::get().post([panel] {
    if (Group* parent = panel->parent()) parent->take(*panel);
    panel->discard();  // drops the button listeners and what they hold
  });
}

}  // namespace rt::panels
