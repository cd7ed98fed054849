#include "runtime/system/DevicePanels.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/Input.h"
#include "runtime/display/Stage.h"

namespace rt::panels {

namespace {

const Color kBackdrop = Color::rgb(0x000000, 0.7);
const Color kCard = Color::rgb(0xF4F1EA);
const Color kInk = Color::rgb(0x202020);

std::shared_ptr<TextBox> caption(const std::string& name, const std::string& text, double x, double y, double w,
                                 double h, double size, Color color = kInk) {
  auto t = std::make_shared<TextBox>();
  t->setName(name);
  t->setText(text);
  t->setPos(x, y);
  t->setBoxSize(w, h);
  t->setFontSize(size);
  t->setColor(color);
  t->setAlign(TextBox::Align::Center);
  t->setTakesPointer(false);  // taps on the caption count for its button
  return t;
}

GroupPtr button(const std::string& name, const std::string& label, double x, double y, double w, double h,
                Color fill, std::function<void()> onTap) {
  auto b = std::make_shared<Group>();
  b->setName(name);
  b->setPos(x, y);
  b->setButtonMode(true);
  ShapeItem face = ShapeItem::rect(0, 0, w, h, fill);
  face.kind = ShapeItem::RoundRect;
  face.radius = 12;
  b->canvas().push_back(face);
  b->put(caption("label", label, 0, (h - 40) / 2, w, 40, 30, Color::rgb(0xFFFFFF)));
  b->listen(PointerKind::Tap, namedHandler("device-panel", [onTap = std::move(onTap)](PointerEvent&) { onTap(); }));
  return b;
}

// The backdrop covers the whole stage and takes every tap, so nothing of
// the game underneath can be touched while a panel is up.
GroupPtr backdrop(const StageRoot& stage, const std::string& name) {
  auto g = std::make_shared<Group>();
  g->setName(name);
  g->canvas().push_back(ShapeItem::rect(0, 0, stage.width(), stage.height(), kBackdrop));
  return g;
}

GroupPtr card(const StageRoot& stage, double w, double h) {
  auto c = std::make_shared<Group>();
  c->setName("card");
  c->setPos((stage.width() - w) / 2, (stage.height() - h) / 2);
  ShapeItem face = ShapeItem::rect(0, 0, w, h, kCard);
  face.kind = ShapeItem::RoundRect;
  face.radius = 20;
  c->canvas().push_back(face);
  return c;
}

}  // namespace

GroupPtr consentPanel(const StageRoot& stage, std::function<void()> onAccept, std::function<void()> onDecline) {
  auto root = backdrop(stage, "consentPanel");
  const double w = 900, h = 460;
  auto c = card(stage, w, h);
  c->put(caption("title", "Your privacy", 40, 40, w - 80, 60, 44));
  auto message = caption("message",
                         "This game shows adverts that you choose to watch for rewards.\n"
                         "May it use data from this device to provide them?",
                         40, 130, w - 80, 150, 28);
  message->setWordWrap(true);
  c->put(message);
  c->put(button("decline", "Decline", 90, 320, 320, 90, Color::rgb(0x7A7A7A), std::move(onDecline)));
  c->put(button("accept", "Accept", w - 410, 320, 320, 90, Color::rgb(0x2E7D32), std::move(onAccept)));
  root->put(c);
  return root;
}

AdvertPanel advertPanel(const StageRoot& stage, const std::string& title, std::function<void()> onClose) {
  AdvertPanel p;
  p.root = backdrop(stage, "advertPanel");
  p.root->canvas().front().fill = Color::rgb(0x10141C);  // an advert fills the stage
  const double w = 1000, h = 600;
  auto c = card(stage, w, h);
  c->put(caption("title", title, 40, 60, w - 80, 70, 52));
  c->put(caption("message", "Watch to the end to earn your reward.", 40, 170, w - 80, 50, 30));
  p.countdown = caption("countdown", "", 40, 260, w - 80, 120, 96, Color::rgb(0x1565C0));
  c->put(p.countdown);
  p.close = button("close", "Close", (w - 300) / 2, 440, 300, 90, Color::rgb(0x1565C0), std::move(onClose));
  p.close->setShown(false);
  c->put(p.close);
  p.root->put(c);
  return p;
}

void dismiss(const GroupPtr& panel) {
  if (!panel) return;
  panel->setShown(false);
  Runtime::get().post([panel] {
    if (Group* parent = panel->parent()) parent->take(*panel);
    panel->discard();  // drops the button listeners and what they hold
  });
}

}  // namespace rt::panels
