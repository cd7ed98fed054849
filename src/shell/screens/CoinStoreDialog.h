#pragma once
// CoinStoreDialog (`buystoremc`): the coin store. Its free-coins slot `s1`
// asks for a rewarded advert (25 coins when it pays), `coin_mc` shows the
// balance, `gifttimer` the daily gift's countdown with its own gift button
// `gifttimerbtn`, and `close_btn` hides it. It opens over any screen, a
// level in play included, without pausing anything.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class CoinStoreDialog : public rt::Clip {
public:
  // Binds the free-coins slot; binding again adds nothing.
  void app_storebtnrestatuschck();
  void storebuybtnfun(const rt::PointerEvent* e);
  void storeclosebtnfun(const rt::PointerEvent* e);
  void giftTapped(const rt::PointerEvent* e);

protected:
  void onConstruct() override;
};

}  // namespace qh
