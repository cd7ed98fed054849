// The probe's time limit: a host that accepts the connection and then says
// nothing counts as unreachable once the limit has passed, not never.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "runtime/core/Runtime.h"
#include "runtime/net/NetProbe.h"
#include "runtime/net/NetSettings.h"
#include "support/Pump.h"

namespace {

// A listener on 127.0.0.1 that accepts connections and never answers.
class SilentListener {
public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0) return;
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(ProbeTimeout, AHostThatNeverAnswersIsUnreachableOnceTheLimitHasPassed) {
  rt::Runtime::resetVirtual();
  SilentListener silent;
  ASSERT_GT(silent.port(), 0);
  const rt::NetSettings saved = rt::netSettings();
  rt::netSettings().probeTimeoutMs = 300;
  std::optional<bool> reachable;
  auto started = std::chrono::steady_clock::now();
  auto probe = rt::NetProbe::start("https://127.0.0.1:" + std::to_string(silent.port()) + "/probe",
                                   [&](bool r) { reachable = r; });
  bool reported = qhtest::pumpUntil([&] { return reachable.has_value(); }, 20000);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  rt::netSettings() = saved;
  ASSERT_TRUE(reported);
  EXPECT_FALSE(*reachable);
  EXPECT_GE(seconds, 0.25);
  EXPECT_LT(seconds, 5.0);  // the default limit, 10 s, did not hold it
}

}  // namespace
