/*
 * Sends one GET through the shared HTTP worker and reduces its result to a yes or no. The worker's
 * completion callback only works out the verdict and posts it to the loop, where deliver() hands
 * it to the caller. State is held by the probe handle and by the callbacks under way, which is why
 * dropping the handle ends nothing. Whichever of stop() and deliver() comes first clears the
 * pending flag, and the other then returns at once.
 */
#include "runtime/net/NetProbe.h"

#include <cctype>

#include "runtime/core/Runtime.h"
#include "runtime/net/HttpWorker.h"
#include "runtime/net/NetSettings.h"

namespace rt {

struct NetProbe::State {
  // Game thread only.
  bool pending = true;
  net::HttpWorker::Id transfer = 0;
  Runtime* runtime = nullptr;
  ReportFn report;

  void stop() {
    if (!pending) return;
    pending = false;
    report = nullptr;
    // The job begun in start() must end exactly once: here when cancel() reports true, otherwise
    // in the completion callback.
    bool stillRunning = transfer && net::HttpWorker::get().cancel(transfer);
    if (stillRunning && Runtime::exists() && &Runtime::get() == runtime) runtime->endJob();
  }

  void deliver(bool reachable) {
    if (!pending) return;
    pending = false;
    // The callback leaves the state before it runs, so a report that calls stop() finds the probe
    // already settled.
    auto cb = std::move(report);
    report = nullptr;
    if (cb) cb(reachable);
  }
};

namespace {
bool isHttps(const std::string& url) {
  static constexpr char kScheme[] = "https://";
  if (url.size() <= sizeof(kScheme) - 1) return false;
  for (std::size_t i = 0; i < sizeof(kScheme) - 1; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}
}  // namespace

std::shared_ptr<NetProbe> NetProbe::start(std::string url, ReportFn report, LifeToken token) {
  auto state = std::make_shared<State>();
  state->report = std::move(report);
  Runtime* rt = &Runtime::get();
  state->runtime = rt;
  std::shared_ptr<NetProbe> probe(new NetProbe(state));

  if (!isHttps(url)) {
    rt->post([state] { state->deliver(false); });
  } else {
    net::HttpRequest request;
    request.url = std::move(url);
    request.caFile = netSettings().caFile;
    request.connectTimeoutMs = netSettings().probeTimeoutMs;
    request.totalTimeoutMs = netSettings().probeTimeoutMs;
    request.body = net::HttpRequest::Body::Discard;
    // Begun before the transfer starts, so the endJob() in the completion callback cannot come
    // first.
    rt->beginJob();
    state->transfer = net::HttpWorker::get().start(std::move(request), nullptr, [rt, state](net::HttpResult& r) {
      bool reachable = r.outcome == net::HttpResult::Outcome::Ok && r.status >= 200 && r.status <= 399;
      // Posted before the job ends, so the delivery is already queued when the runtime sees the
      // job finish.
      rt->post([state, reachable] { state->deliver(reachable); });
      rt->endJob();
    });
  }
  if (!token.empty()) {
    std::weak_ptr<State> weak = state;
    token.onClose([weak] {
      if (auto s = weak.lock()) s->stop();
    });
  }
  return probe;
}

NetProbe::~NetProbe() = default;

void NetProbe::stop() { state_->stop(); }

bool NetProbe::pending() const { return state_->pending; }

}  // namespace rt
