/*
 * Starts probes against local HTTPS servers and checks what the callback is told, how often and
 * when. A probe's work ends in a queued result, and the callback runs only once the loop delivers
 * it. The tests therefore wait in two steps: waitUntilWorkerIdle() lets the work finish while the
 * result stays queued, then waitForJobs() delivers it. Between the two they can prove silence, or
 * stop a probe whose answer is already in. The fixture points the global network settings at the
 * test certificates and puts them back afterwards.
 */
#include "runtime/net/NetProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/core/Runtime.h"
#include "runtime/net/NetSettings.h"
#include "support/Pump.h"
#include "support/TestHttpsServer.h"
#include "support/TestPki.h"

namespace {

using qhtest::CertMode;
using qhtest::TestHttpsServer;

// Polls with short sleeps and never turns the loop, so finished results are still undelivered on
// return. Returns false after 15 seconds, so a stuck job fails the test rather than hanging it.
bool waitUntilWorkerIdle() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (rt::Runtime::get().runningJobs() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ProbeTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { pki_ = new qhtest::TestPki(); }
  static void TearDownTestSuite() { delete pki_; }
  void SetUp() override {
    rt::Runtime::resetVirtual();
    // The settings are one shared object changed in place, so a copy is kept for TearDown;
    // otherwise this certificate path would leak into later tests.
    saved_ = rt::netSettings();
    rt::netSettings().caFile = pki_->caFile();
    server_ = std::make_unique<TestHttpsServer>(*pki_);
  }
  void TearDown() override {
    server_.reset();
    rt::netSettings() = saved_;
  }

  static inline qhtest::TestPki* pki_ = nullptr;
  rt::NetSettings saved_;
  std::unique_ptr<TestHttpsServer> server_;
};

TEST_F(ProbeTest, ReportsOnceWhetherAStatusFrom200To399Came) {
  TestHttpsServer untrusted(*pki_, CertMode::Untrusted);
  // It answers 200, so a false report for this server comes from its certificate, not from the
  // status.
  untrusted.serveStatus("/probe", 200);
  server_->serveStatus("/ok", 200);
  server_->serveStatus("/moved", 302);
  server_->serveStatus("/edge", 399);
  server_->serveStatus("/gone", 404);
  server_->serveStatus("/broken", 500);
  // A body that never ends does not matter once the status is in.
  server_->serveStalling("/stalls", std::vector<uint8_t>(100000, 1));

  struct Case {
    std::string url;
    bool reachable;
  };
  // Accepted statuses run up to 399 inclusive, so 302 counts without being followed to a good
  // page. The last three addresses fail before a usable status: a refused port, an untrusted
  // certificate, and plain http sent to the HTTPS port.
  const std::vector<Case> cases = {
      {server_->url("/ok"), true},
      {server_->url("/moved"), true},
      {server_->url("/edge"), true},
      {server_->url("/stalls"), true},
      {server_->url("/gone"), false},
      {server_->url("/broken"), false},
      {"https://127.0.0.1:" + std::to_string(TestHttpsServer::refusedPort()) + "/", false},
      {untrusted.url("/probe"), false},
      {"http://127.0.0.1:" + std::to_string(server_->port()) + "/ok", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::vector<bool> reports;
    auto probe = rt::NetProbe::start(c.url, [&](bool r) { reports.push_back(r); });
    EXPECT_TRUE(reports.empty()) << "never inside start()";
    ASSERT_TRUE(waitUntilWorkerIdle());
    EXPECT_TRUE(reports.empty()) << "only through the loop";
    ASSERT_TRUE(rt::Runtime::get().waitForJobs(5000));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], c.reachable);
    EXPECT_FALSE(probe->pending());
  }
  server_->releaseStalls();
}

TEST_F(ProbeTest, StopBeforeTheReportSuppressesItAndLeavesOtherProbesAlone) {
  server_->serveStatus("/probe", 200);
  int stoppedReports = 0, queuedReports = 0, tokenReports = 0;
  std::vector<bool> others;

  auto stoppedEarly = rt::NetProbe::start(server_->url("/probe"), [&](bool) { ++stoppedReports; });
  auto queued = rt::NetProbe::start(server_->url("/probe"), [&](bool) { ++queuedReports; });
  auto token = rt::LifeToken::make();
  auto tokened = rt::NetProbe::start(server_->url("/probe"), [&](bool) { ++tokenReports; }, token);
  auto reachable = rt::NetProbe::start(server_->url("/probe"), [&](bool r) { others.push_back(r); });
  // This one must fail while its neighbour succeeds, so a result delivered to the wrong probe
  // would show.
  auto refused = rt::NetProbe::start("https://127.0.0.1:" + std::to_string(TestHttpsServer::refusedPort()) + "/",
                                     [&](bool r) { others.push_back(r); });
  stoppedEarly->stop();
  // Let every result be queued, then stop one probe and close another's token.
  ASSERT_TRUE(waitUntilWorkerIdle());
  // The result is already queued here, so stop() has to hold back a finished report; the second
  // call must be harmless.
  queued->stop();
  queued->stop();
  token.close();
  ASSERT_TRUE(rt::Runtime::get().waitForJobs(5000));

  EXPECT_EQ(stoppedReports, 0);
  EXPECT_EQ(queuedReports, 0);
  EXPECT_EQ(tokenReports, 0);
  ASSERT_EQ(others.size(), 2u);
  EXPECT_NE(others[0], others[1]);  // each got its own result
  EXPECT_FALSE(reachable->pending());
  EXPECT_FALSE(refused->pending());
}

}  // namespace
