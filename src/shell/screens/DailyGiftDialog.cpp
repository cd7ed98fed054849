#include "shell/screens/DailyGiftDialog.h"

#include <cmath>

#include "runtime/system/Chance.h"
#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void DailyGiftDialog::onConstruct() {
  if (auto anim = childAs<rt::Clip>("mc_giftbox_anim")) anim->jump(rt::FrameNo{1}, rt::After::Stop);
  if (GameShell* shell = GameShell::of(this)) shell->localise(childNamed("gift_collectbtn").get());
  listenClick(childNamed("gift_collectbtn").get(), handlerOf(this, &DailyGiftDialog::gift_collectbtnrfun));
}

int DailyGiftDialog::pickedFrame(double draw, int frameCount) {
  const int r = static_cast<int>(std::floor(draw * frameCount - 1));
  return r <= 1 ? 2 : r;
}

void DailyGiftDialog::gift_collectbtnrfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // One gift, one payment: once the reward clip has paid, the gift is no
  // longer due, and a further tap (the Back key unlocks input while the
  // dialog still shows) does nothing.
  if (!shell->giftcollectbol) return;
  // Locked until the reward clip ends (or at once below when nothing plays).
  shell->enablefalse();
  shell->app_clickplay_sound();
  gift_collectcoinfun();
}

void DailyGiftDialog::gift_collectcoinfun() {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  auto anim = childAs<rt::Clip>("mc_giftbox_anim");
  std::shared_ptr<rt::Clip> reward;
  if (anim) {
    anim->jump(rt::FrameNo{pickedFrame(rt::Chance::next(), anim->frameCount())}, rt::After::Stop);
    reward = anim->childAs<rt::Clip>("mc");
  }
  if (reward) {
    reward->jump(rt::FrameNo{2}, rt::After::Play);
  } else {
    // Art without a reward on the picked frame pays nothing; the dialog
    // closes so that input is never left locked.
    setShown(false);
    if (anim) anim->jump(rt::FrameNo{1}, rt::After::Stop);
    shell->enabletrue();
  }
  shell->app_coinrestatuscheck();
}

}  // namespace qh
