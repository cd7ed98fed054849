#pragma once
// The panels that LocalDeviceServices draws over the stage: the consent
// form and the rewarded advert. They are plain display nodes (a dimmed
// full-stage backdrop that takes every tap, a card, captions and buttons),
// so the renderer paints them and the pointer dispatch reaches them like
// any other node. Node names, for tests and the script driver:
//   consentPanel.card.accept / consentPanel.card.decline
//   advertPanel.card.countdown (text) / advertPanel.card.close (hidden until
//   the countdown ends)

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

namespace rt {

class StageRoot;

namespace panels {

GroupPtr consentPanel(const StageRoot& stage, std::function<void()> onAccept, std::function<void()> onDecline);

struct AdvertPanel {
  GroupPtr root;
  std::shared_ptr<TextBox> countdown;
  GroupPtr close;
};
AdvertPanel advertPanel(const StageRoot& stage, const std::string& title, std::function<void()> onClose);

// Hides the panel at once and takes it off the stage at the next loop step
// (never from inside the tap that closed it).
void dismiss(const GroupPtr& panel);

}  // namespace panels
}  // namespace rt
