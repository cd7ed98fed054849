#pragma once
// GiftRewardClip: the reward animation of the daily gift, one per amount;
// the twelve linkage names GiftRewardClip40 ... GiftRewardClip150 all bind
// to this class, which reads the amount from the symbol's static parameter
// `amount`. It rests on frame 1; played from frame 2 it locks the shell's
// input, pays its amount at frame 13 and starts the next gift period, and
// stops at frame 22, closing the gift dialog 3000 ms later (nothing happens
// then if the clip is gone by that time).
#include <array>
#include <string_view>

#include "runtime/display/Clip.h"

namespace qh {

class GiftRewardClip : public rt::Clip {
public:
  static constexpr std::array<int, 12> kAmounts = {40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
  static constexpr int kPayFrame = 13;
  static constexpr int kEndFrame = 22;
  static constexpr int kCloseDelayMs = 3000;
  // Binds the twelve linkage names.
  static void registerLinkages();

  // The amount from the static parameter; 0 when there is none.
  int amount() const;

protected:
  void onConstruct() override;

private:
  void pay();
  void end();
};

}  // namespace qh
