#pragma once
// The panels that LocalDeviceServices puts over the stage: the consent form
// and the rewarded advert. Their look and words are the app's: it hands
// LocalDeviceServices a PanelArt that builds them, in its own style and in
// the player's language, and the runtime keeps no wording of its own. The
// runtime puts each panel under a full-stage backdrop of its own that takes
// every tap, so nothing of the game underneath can be touched whatever the
// art covers, and wires the parts the art names. Node names, for tests and
// the script driver (the art is the child "card"):
//   consentPanel.card.accept / consentPanel.card.decline
//   advertPanel.card.countdown (text) / advertPanel.card.earned and
//   advertPanel.card.close (both hidden until the countdown ends)

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"
#include "runtime/system/DeviceServices.h"

namespace rt {

class StageRoot;

namespace panels {

struct PanelArt {
  // The consent form, with the buttons "accept" and "decline" among its
  // children.
  std::function<GroupPtr()> consentForm;
  // The advert of a kind, with among its children a text box "countdown"
  // (the runtime writes the seconds left into it), and "earned" and a button
  // "close", which the runtime shows once the reward is earned.
  std::function<GroupPtr(AdKind)> advert;
};

// Null (and a line in the log) when the art gives no form or lacks a part.
GroupPtr consentPanel(const StageRoot& stage, const PanelArt& art, std::function<void()> onAccept,
                      std::function<void()> onDecline);

struct AdvertPanel {
  GroupPtr root;  // null when the art gives no advert or lacks a part
  std::shared_ptr<TextBox> countdown;
  NodePtr earned;
  GroupPtr close;
};
AdvertPanel advertPanel(const StageRoot& stage, const PanelArt& art, AdKind kind, std::function<void()> onClose);

// Hides the panel at once and takes it off the stage at the next loop step
// (never from inside the tap that closed it).
void dismiss(const GroupPtr& panel);

}  // namespace panels
}  // namespace rt
