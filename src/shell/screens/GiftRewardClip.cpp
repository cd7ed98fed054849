/*
 * Drives a gift payout from frame scripts: one locks the input, a later one credits the coins and
 * the last one schedules the clean-up. The steps share no state of their own and act on the shell,
 * so coins are credited only when the pay frame's script runs.
 */
#include "shell/screens/GiftRewardClip.h"

#include <string>

#include "runtime/core/Scheduler.h"
#include "runtime/movie/ClassRegistry.h"
#include "shell/GameShell.h"

namespace qh {

void GiftRewardClip::registerLinkages() {
  for (int amount : kAmounts) rt::ClassRegistry::bind<GiftRewardClip>("GiftRewardClip" + std::to_string(amount));
}

int GiftRewardClip::amount() const {
  rt::Value v = propOr("amount");
  // A missing or non-numeric parameter gives 0; pay() then still resets the stamp, saves and
  // starts the next period.
  return v.isNumber() ? v.toInt32() : 0;
}

void GiftRewardClip::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] { halt(); });
  setFrameScript(rt::FrameIdx{1}, [this] {
    if (GameShell* shell = GameShell::of(this)) shell->enablefalse();
  });
  // The constants count frames from 1 and FrameIdx from 0, so pay frame 13 is index 12.
  setFrameScript(rt::FrameIdx{kPayFrame - 1}, [this] { pay(); });
  setFrameScript(rt::FrameIdx{kEndFrame - 1}, [this] { end(); });
}

void GiftRewardClip::pay() {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  shell->lastdatetimestamp = 0;
  shell->copyToRecord("lastdatetimestamp");
  shell->earncoin_Fun(amount());
  shell->saveMainData();
  shell->giftnextdate();
}

void GiftRewardClip::end() {
  halt();
  // A weak reference keeps the pending timer from holding the clip alive.
  std::weak_ptr<rt::Node> weak = weak_from_this();
  rt::Scheduler::after(kCloseDelayMs, [weak] {
    auto node = weak.lock();
    if (!node) return;
    GameShell* shell = GameShell::of(node.get());
    if (!shell) return;
    if (rt::Node* dialog = shell->nodeAt("gift_boxmc"); dialog && dialog->shown()) dialog->setShown(false);
    // Input is unlocked even if the dialog was already hidden.
    shell->enabletrue();
    if (rt::Clip* anim = shell->clipAt("gift_boxmc.mc_giftbox_anim")) anim->jump(rt::FrameNo{1}, rt::After::Stop);
  });
}

}  // namespace qh
