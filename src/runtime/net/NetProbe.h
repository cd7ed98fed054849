#pragma once
// NetProbe: asks whether an HTTPS address answers. One GET is sent; the
// address is reachable when a status from 200 to 399 arrives within the
// probe's time limit of real time (NetSettings::probeTimeoutMs, 10 s unless
// set; redirects are not followed, a 3xx counts as an answer). A
// refused connection, a certificate that does not verify, a timeout or any
// other status reports false.
//
// Each probe reports exactly once, on the game thread through the loop,
// never inside start(). stop() before the report suppresses it; stopping is
// idempotent and never fails. Probes are independent: any number may run at
// once and each reports only its own result. A probe keeps running when its
// handle is dropped; a closed LifeToken stops it like stop().

#include <functional>
#include <memory>
#include <string>

#include "runtime/core/LifeToken.h"

namespace rt {

class NetProbe {
public:
  using ReportFn = std::function<void(bool reachable)>;

  static std::shared_ptr<NetProbe> start(std::string url, ReportFn report, LifeToken token = {});
  ~NetProbe();

  void stop();
  // True until the report has run or the probe was stopped.
  bool pending() const;

  struct State;

private:
  explicit NetProbe(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace rt
