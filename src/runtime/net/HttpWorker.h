#pragma once
// HttpWorker: the one network thread of the runtime. It drives every HTTPS
// transfer of the loader and the probe through one curl multi handle, and
// also runs small blocking tasks (reading bundled files) so that the game
// thread never waits on the disk or the network.
//
// Callbacks run on the worker thread. Each transfer is guarded by a Gate:
// once cancel() returns, no callback of that transfer runs any more, and
// exactly one of "done ran" or "cancel won" holds. Callers post results to
// the game loop from inside their callbacks.
//
// Every transfer is HTTPS only, verifies the peer's certificate and host
// name, sends no-cache request headers, follows no redirect and opens a fresh
// connection (no reuse of an earlier peer's session).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rt::net {

// A one-shot switch that serialises callbacks against cancellation.
class Gate {
public:
  // Runs fn under the gate's lock when the gate is still open.
  bool pass(const std::function<void()>& fn);
  // Runs fn under the lock and closes the gate, when it is still open.
  bool passAndClose(const std::function<void()>& fn);
  // Closes the gate; true when it was open.
  bool close();
  bool isOpen() const;

private:
  mutable std::mutex m_;
  bool open_ = true;
};

struct HttpRequest {
  std::string url;
  std::string caFile;           // empty: the system trust store
  int connectTimeoutMs = 10000;
  int inactivityTimeoutMs = 0;  // 0: none
  int totalTimeoutMs = 0;       // 0: none
  // Fewer bytes per second than this over the window ends the transfer as
  // a timeout (whole seconds, at least one); 0: no minimum.
  int minBytesPerSecond = 0;
  int minRateWindowMs = 0;
  uint64_t maxBytes = 0;        // 0: no cap
  enum class Body { Keep, Discard };
  // Keep: the body is collected and a status other than 2xx ends the
  // transfer at once. Discard: only the status matters.
  Body body = Body::Keep;
};

struct HttpResult {
  enum class Outcome { Ok, Status, Io, Certificate, Timeout, TooLarge };
  Outcome outcome = Outcome::Io;
  long status = 0;
  std::vector<uint8_t> body;
  std::string error;
};

class HttpWorker {
public:
  using Id = uint64_t;
  using ProgressFn = std::function<void(uint64_t loaded, uint64_t total)>;
  using DoneFn = std::function<void(HttpResult&)>;

  static HttpWorker& get();
  ~HttpWorker();

  // Starts a transfer; progress reports bytes so far and the announced size
  // (0 when the server gave none). Any thread.
  Id start(HttpRequest request, ProgressFn progress, DoneFn done);
  // After this returns no callback of id runs. True when the transfer had not
  // finished yet (its done callback will never run).
  bool cancel(Id id);
  // Runs task on the worker thread, in order with other tasks.
  void runTask(std::function<void()> task);

private:
  HttpWorker();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt::net
