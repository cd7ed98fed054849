// GameShell: the daily gift's period, its once-a-second countdown, the
// countdown captions and the opening of the gift dialog or the wait notice.
//
// A period starts at `lastdatetimestamp` (whole seconds since 1970, 64-bit)
// and lasts kGiftPeriodSeconds. The difference to the wall clock saturates
// instead of overflowing, so a stored start far in the past or the future
// still gives a sensible answer (due at once, or a restart).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "runtime/core/Scheduler.h"
#include "runtime/system/WallClock.h"
#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

namespace {

int64_t saturatingDifference(int64_t a, int64_t b) {
  int64_t d = 0;
  if (__builtin_sub_overflow(a, b, &d))
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return d;
}

// The wall clock in whole seconds, rounded down also before 1970.
int64_t flooredSeconds(int64_t ms) { return ms / 1000 - ((ms % 1000) < 0 ? 1 : 0); }

}  // namespace

void GameShell::giftnextdate() {
  if (lastdatetimestamp == 0) {
    giftcollectbol = false;
    lastdatetimestamp = flooredSeconds(rt::WallClock::nowMs());
    copyToRecord("giftcollectbol");
    copyToRecord("lastdatetimestamp");
    saveMainData();
  }

  // One countdown at a time: a restart stops the one running.
  if (gifttimerfuncall != 0) rt::Scheduler::cancel(gifttimerfuncall);
  auto id = std::make_shared<rt::TimerId>(0);
  std::weak_ptr<rt::Node> weak = weak_from_this();
  *id = rt::Scheduler::every(1000, [weak, id] {
    auto node = weak.lock();
    if (!node) {
      rt::Scheduler::cancel(*id);
      return;
    }
    static_cast<GameShell*>(node.get())->restatuscheckMcfun();
  });
  gifttimerfuncall = *id;

  listenClick(nodeAt("gifttimerbtn"), handlerOf(this, &GameShell::giftboxanimfun));
}

void GameShell::restatuscheckMcfun() {
  difftimeearn = saturatingDifference(wallClockSeconds(), lastdatetimestamp);

  if (difftimeearn >= kGiftPeriodSeconds) {
    rt::Scheduler::cancel(gifttimerfuncall);
    gifttimerfuncall = 0;
    setTextOf(nodeAt("gifttimer.txt"), "00:00:00");
    giftcollectbol = true;
    copyToRecord("giftcollectbol");
    saveMainData();
    giftboxanimfun();
  } else {
    giftcollectbol = false;
    copyToRecord("giftcollectbol");
    giftboxframelabelcheck();
  }

  // A clock set back before the period's start restarts the period now.
  if (difftimeearn < 0) {
    lastdatetimestamp = 0;
    copyToRecord("lastdatetimestamp");
    saveMainData();
    giftnextdate();
  }
}

void GameShell::giftboxframelabelcheck() {
  const std::string text = convertToHHMMSS(difftimeearn < 0 ? 0 : kGiftPeriodSeconds - difftimeearn);
  std::optional<std::string> screen = labelHere();
  if (screen == "App_play" || screen == "App_Level_sel") setTextOf(nodeAt("gifttimer.txt"), text);
  rt::Node* store = nodeAt("buystoremc");
  if (store && store->shown()) setTextOf(nodeAt("buystoremc.gifttimer.txt"), text);
}

std::string GameShell::doubleDigitFormat(unsigned num) {
  return num < 10 ? "0" + std::to_string(num) : std::to_string(num);
}

std::string GameShell::convertToHHMMSS(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const auto s = static_cast<unsigned>(seconds % 60);
  const auto m = static_cast<unsigned>((seconds % 3600) / 60);
  const int64_t h = seconds / 3600;
  std::string text;
  if (h != 0) text = (h < 10 ? "0" : "") + std::to_string(h) + ":";
  return text + doubleDigitFormat(m) + ":" + doubleDigitFormat(s);
}

void GameShell::giftboxanimfun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  if (giftcollectbol) {
    setShownAt("gift_boxmc", true);
    localiseAt("gift_boxmc.gift_collectbtn");
    setTextOf(nodeAt("gift_boxmc.coin_mc.txt"), std::to_string(tcoin));
  } else {
    setShownAt("wait_gift", true);
    localiseAt("wait_gift.txt");
  }
}

}  // namespace qh
