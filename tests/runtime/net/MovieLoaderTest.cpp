/*
 * Runs MovieLoader against a local HTTPS server and a temporary app folder, and checks what its
 * callbacks report and when. A background job does the fetching, while results are queued until
 * the test runs the loop, so tests can look at the moment between the two. The fixture's callbacks
 * record into vectors and one shared trace string, which the tests read after pumping. Network
 * limits live in the global rt::netSettings(), so the fixture saves them before a test and puts
 * them back afterwards.
 */
#include "runtime/net/MovieLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/net/NetSettings.h"
#include "runtime/net/Sha256.h"
#include "support/MovieFixture.h"
#include "support/Pump.h"
#include "support/TestHttpsServer.h"
#include "support/TestPki.h"

namespace {

namespace fs = std::filesystem;
using Kind = rt::LoadFailure::Kind;
using Bytes = std::vector<uint8_t>;
using qhtest::CertMode;
using qhtest::TestHttpsServer;

// Waits in real time, without running the loop, until every background job
// has ended: whatever the load produced is then queued but not delivered.
bool waitUntilWorkerIdle() {
  // A job that never ends gives false after ten seconds instead of hanging the test run.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (rt::Runtime::get().runningJobs() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string digestOf(const Bytes& b) { return rt::sha256Hex(b); }

// Holds one loader at a time, wired to record each callback. The key material and the movie bytes
// are built once for the suite, while the server, loader and settings are set up anew for each
// test.
class LoaderTest : public ::testing::Test {
public:
  static void SetUpTestSuite() {
    pki_ = new qhtest::TestPki();
    movie_ = new Bytes(qhtest::makeMovieBytes(96 * 1024));
  }
  static void TearDownTestSuite() {
    delete pki_;
    delete movie_;
  }

  void SetUp() override {
    rt::Runtime::resetVirtual();
    // Must be copied before caFile is changed below, or TearDown would restore the test's own
    // certificate file.
    saved_ = rt::netSettings();
    rt::netSettings().caFile = pki_->caFile();
    server_ = std::make_unique<TestHttpsServer>(*pki_);
    newLoader();
  }
  // The loader goes first, so no load can call back into the fixture while the servers shut down;
  // the settings are restored once nothing uses them.
  void TearDown() override {
    loader_.reset();
    other_.reset();
    server_.reset();
    rt::netSettings() = saved_;
  }

  // Also called between the cases of a table. Assigning the new loader destroys the old one before
  // the records are cleared, so nothing from the previous case is left in them.
  void newLoader() {
    loader_ = std::make_unique<rt::MovieLoader>();
    progress_.clear();
    failures_.clear();
    arrivals_.clear();
    trace_.clear();
    loader_->onProgress([this](rt::LoadProgress p) {
      progress_.push_back(p);
      trace_ += 'p';
    });
    loader_->onFailed([this](const rt::LoadFailure& f) {
      failures_.push_back(f);
      trace_ += 'F';
    });
    loader_->onArrived([this](std::shared_ptr<rt::Clip> root) {
      arrivals_.push_back(root);
      trace_ += 'A';
    });
  }

  bool ended() const { return !failures_.empty() || !arrivals_.empty(); }
  // Runs the loop until the load has ended and no background job is left.
  void runToEnd() {
    // A fatal assertion in a helper leaves only the helper, not the calling test, so callers still
    // check the number of arrivals or failures before indexing into them.
    ASSERT_TRUE(qhtest::pumpUntil([&] { return ended(); })) << "no outcome; trace " << trace_;
    // The outcome can be delivered while its job is still winding down; waiting here keeps one
    // case's worker from overlapping the next case, which rewrites the global settings.
    ASSERT_TRUE(rt::Runtime::get().waitForJobs(10000));
  }

  static const Bytes& movie() { return *movie_; }
  const qhtest::TestPki& pki() { return *pki_; }

  // Owned by the suite hooks: null before SetUpTestSuite, and deleted in TearDownTestSuite.
  static inline qhtest::TestPki* pki_ = nullptr;
  static inline Bytes* movie_ = nullptr;
  rt::NetSettings saved_;
  // other_ is filled only by the cases that need a server with a bad certificate.
  std::unique_ptr<TestHttpsServer> server_, other_;
  std::unique_ptr<rt::MovieLoader> loader_;
  std::vector<rt::LoadProgress> progress_;
  std::vector<rt::LoadFailure> failures_;
  std::vector<std::shared_ptr<rt::Clip>> arrivals_;
  // One letter per callback in order of delivery: p for progress, F for failure, A for arrival.
  // The separate vectors cannot show order across kinds; "ppA" means two reports and then the
  // movie.
  std::string trace_;
};

TEST_F(LoaderTest, RemoteMovieArrivesThroughTheLoopAfterItsProgress) {
  server_->serve("/Zova11.qhm", movie());
  loader_->startRemote(server_->url("/Zova11.qhm"), digestOf(movie()));
  EXPECT_TRUE(loader_->loading());

  // Background work alone delivers nothing: results wait for the loop.
  ASSERT_TRUE(waitUntilWorkerIdle());
  EXPECT_EQ(trace_, "");
  rt::Runtime::get().settle();

  ASSERT_EQ(arrivals_.size(), 1u);
  EXPECT_TRUE(failures_.empty());
  EXPECT_FALSE(loader_->loading());
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(trace_.back(), 'A');
  // The first A is also the last letter, so there is one arrival and nothing follows it. "ppA"
  // passes with 2 == 3 - 1, while "pAp" would give 1 and fail.
  EXPECT_EQ(trace_.find('A'), trace_.size() - 1);
  uint64_t last = 0;
  for (const auto& p : progress_) {
    // Equal values are allowed: progress may repeat a count but must never go back.
    EXPECT_GE(p.loaded, last);
    EXPECT_EQ(p.total, movie().size());
    last = p.loaded;
  }
  EXPECT_EQ(progress_.back().loaded, movie().size());

  // The root is built from the movie and not yet advanced.
  ASSERT_NE(arrivals_[0], nullptr);
  EXPECT_EQ(arrivals_[0]->frameCount(), 2);
  EXPECT_EQ(arrivals_[0]->frame().n, 1);
  EXPECT_EQ(loader_->content(), arrivals_[0]);
  EXPECT_NE(loader_->movie(), nullptr);
  // Drops the loader's own hold on the movie and its root; arrivals_ still keeps a reference to
  // the clip.
  loader_->release();
  EXPECT_EQ(loader_->content(), nullptr);
  EXPECT_EQ(loader_->movie(), nullptr);

  // Looks at the request the server received. The directives are searched for one by one because
  // they may share a single Cache-Control header.
  EXPECT_NE(server_->lastHeader("/Zova11.qhm", "Cache-Control").find("no-cache"), std::string::npos);
  EXPECT_NE(server_->lastHeader("/Zova11.qhm", "Cache-Control").find("no-store"), std::string::npos);
  EXPECT_EQ(server_->lastHeader("/Zova11.qhm", "Pragma"), "no-cache");
}

TEST_F(LoaderTest, ArrivesWhateverWayTheBytesStreamIn) {
  struct Case {
    const char* name;
    std::function<void(TestHttpsServer&, const Bytes&)> serve;
    bool sized;
  };
  const std::vector<Case> cases = {
      {"without Content-Length", [](TestHttpsServer& s, const Bytes& b) { s.serveUnsized("/m", b); }, false},
      {"slow drip", [](TestHttpsServer& s, const Bytes& b) { s.serveDrip("/m", b, 16 * 1024, 30); }, true},
  };
  // The drip pauses 30 ms between pieces, far below this limit, so a slow transfer that keeps
  // moving must not be cut off.
  rt::netSettings().inactivityTimeoutMs = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    newLoader();
    c.serve(*server_, movie());
    loader_->startRemote(server_->url("/m"), digestOf(movie()));
    runToEnd();
    ASSERT_EQ(arrivals_.size(), 1u);
    EXPECT_TRUE(failures_.empty());
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.back().loaded, movie().size());
    // Without a Content-Length the size is not known in advance, and progress then reports a total
    // of 0.
    for (const auto& p : progress_) EXPECT_EQ(p.total, c.sized ? movie().size() : 0u);
  }
}

TEST_F(LoaderTest, EachFailureIsReportedOnceWithItsKind) {
  Bytes tampered = movie();
  // Flips a single bit and keeps the length, so the size cannot give the change away and only the
  // digest can.
  tampered[tampered.size() / 2] ^= 0x01;
  Bytes garbage(4096, 0x5a);

  struct Case {
    const char* name;
    Kind kind;
    // Prepares the servers and settings; gives the url and expected digest.
    std::function<std::pair<std::string, std::string>()> setup;
  };
  const std::string good = digestOf(movie());
  const std::vector<Case> cases = {
      {"status 503", Kind::Status,
       [&] {
         server_->serveStatus("/m", 503);
         return std::pair{server_->url("/m"), good};
       }},
      {"missing file", Kind::Status, [&] { return std::pair{server_->url("/absent.qhm"), good}; }},
      {"refused connection", Kind::Io,
       [&] {
         // Nothing listens on this port, so the failure comes from connecting and not from any
         // HTTP reply.
         return std::pair{"https://127.0.0.1:" + std::to_string(TestHttpsServer::refusedPort()) + "/m", good};
       }},
      {"tampered bytes", Kind::Digest,
       [&] {
         server_->serve("/m", tampered);
         return std::pair{server_->url("/m"), good};
       }},
      {"verified bytes that are no movie", Kind::Parse,
       [&] {
         server_->serve("/m", garbage);
         // The digest is that of the garbage itself, so the bytes pass verification and the load
         // gets as far as parsing.
         return std::pair{server_->url("/m"), digestOf(garbage)};
       }},
      {"untrusted certificate", Kind::Certificate,
       [&] {
         other_ = std::make_unique<TestHttpsServer>(pki(), CertMode::Untrusted);
         other_->serve("/m", movie());
         return std::pair{other_->url("/m"), good};
       }},
      {"certificate for another host", Kind::Certificate,
       [&] {
         other_ = std::make_unique<TestHttpsServer>(pki(), CertMode::WrongHost);
         other_->serve("/m", movie());
         return std::pair{other_->url("/m"), good};
       }},
      {"oversize with Content-Length", Kind::TooLarge,
       [&] {
         // One byte under the movie's size, the tightest limit that must still refuse it. Here the
         // announced length already shows the excess; in the next case it only shows as bytes
         // arrive.
         rt::netSettings().maxMovieBytes = movie().size() - 1;
         server_->serve("/m", movie());
         return std::pair{server_->url("/m"), good};
       }},
      {"oversize while streaming", Kind::TooLarge,
       [&] {
         rt::netSettings().maxMovieBytes = movie().size() - 1;
         server_->serveUnsized("/m", movie());
         return std::pair{server_->url("/m"), good};
       }},
      {"stalled transfer", Kind::Timeout,
       [&] {
         rt::netSettings().inactivityTimeoutMs = 300;
         server_->serveStalling("/m", movie());
         return std::pair{server_->url("/m"), good};
       }},
      // One byte every 20 ms: the inactivity timeout never fires.
      {"trickle past the deadline", Kind::Timeout,
       [&] {
         rt::netSettings().totalTimeoutMs = 800;
         // With a floor of 0 no rate is too low, which leaves the total deadline as the limit this
         // case runs into.
         rt::netSettings().minBytesPerSecond = 0;
         server_->serveDrip("/m", movie(), 1, 20);
         return std::pair{server_->url("/m"), good};
       }},
      {"trickle below the minimum rate", Kind::Timeout,
       [&] {
         rt::netSettings().totalTimeoutMs = 0;
         // One byte every 20 ms is about 50 bytes a second, a twentieth of the rate demanded here.
         rt::netSettings().minBytesPerSecond = 1000;
         rt::netSettings().minRateWindowMs = 1000;
         server_->serveDrip("/m", movie(), 1, 20);
         return std::pair{server_->url("/m"), good};
       }},
      {"plain http address", Kind::BadSource,
       [&] { return std::pair{"http://127.0.0.1:" + std::to_string(server_->port()) + "/m", good}; }},
      {"digest setting that is no digest", Kind::BadSource,
       [&] {
         // The movie is served properly, so the malformed digest string is the only reason to
         // refuse.
         server_->serve("/m", movie());
         return std::pair{server_->url("/m"), std::string("abc")};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes limits set by the previous case. saved_ predates the fixture's own change, so caFile
    // has to be set again, or the test server's certificate would not be accepted.
    rt::netSettings() = saved_;
    rt::netSettings().caFile = pki().caFile();
    newLoader();
    // Runs after the reset, since it may change settings, and before the start, so that the load
    // meets those settings.
    auto [url, digest] = c.setup();
    loader_->startRemote(url, digest);
    runToEnd();
    ASSERT_EQ(failures_.size(), 1u) << trace_;
    EXPECT_EQ(failures_[0].kind, c.kind) << failures_[0].reason;
    EXPECT_FALSE(failures_[0].reason.empty());
    EXPECT_TRUE(arrivals_.empty());
    // Progress may come before a failure, as with a stall midway, so only the last letter is
    // fixed.
    EXPECT_EQ(trace_.back(), 'F');
    EXPECT_FALSE(loader_->loading());
    EXPECT_EQ(loader_->content(), nullptr);
    // Lets go of a response the stalled case still holds open, before the next case uses the same
    // server.
    server_->releaseStalls();
  }
}

TEST_F(LoaderTest, AbandonedStallReportsNothingMore) {
  server_->serveStalling("/m", movie());
  loader_->startRemote(server_->url("/m"), digestOf(movie()));
  // Waits until half the movie has been reported, so that abandon() interrupts a transfer in
  // progress and not one yet to begin.
  ASSERT_TRUE(qhtest::pumpUntil([&] { return !progress_.empty() && progress_.back().loaded >= movie().size() / 2; }));
  loader_->abandon();
  EXPECT_FALSE(loader_->loading());
  // Checked without pumping or waiting in between: the background job must be over by the time
  // abandon() returns.
  EXPECT_EQ(rt::Runtime::get().runningJobs(), 0);

  // Releasing the stall drops the connection; a load still listening would
  // now fail.
  std::string before = trace_;
  server_->releaseStalls();
  // The condition is never true, so this runs the loop for the full time and gives a late callback
  // its chance; the result is ignored on purpose.
  qhtest::pumpUntil([] { return false; }, 300);
  EXPECT_EQ(trace_, before);
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(arrivals_.empty());
}

// Covers the gap between a finished job and its delivery. The callbacks are already queued when
// the load is cancelled, so cancelling has to silence them as well as stop the work.
TEST_F(LoaderTest, NoCallbackRunsAfterCancellationEvenWhenQueued) {
  struct Case {
    const char* name;
    std::function<void(LoaderTest&, rt::LifeToken&)> cancel;
  };
  const std::vector<Case> cases = {
      {"abandon", [](LoaderTest& t, rt::LifeToken&) { t.loader_->abandon(); }},
      {"closed token", [](LoaderTest&, rt::LifeToken& token) { token.close(); }},
      {"loader destroyed", [](LoaderTest& t, rt::LifeToken&) { t.loader_.reset(); }},
  };
  server_->serve("/m", movie());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    newLoader();
    // Made anew for each case, because a closed token would silence the next load too.
    auto token = rt::LifeToken::make();
    loader_->startRemote(server_->url("/m"), digestOf(movie()), token);
    ASSERT_TRUE(waitUntilWorkerIdle());
    // Guards the test itself: with nothing queued, the empty trace below would prove nothing.
    ASSERT_GT(rt::Runtime::get().pendingJobs(), 0) << "progress and arrival should be queued";
    c.cancel(*this, token);
    rt::Runtime::get().settle();
    EXPECT_EQ(trace_, "");
    // Cancelled callbacks must still leave the queue; they are dropped, not kept pending.
    EXPECT_EQ(rt::Runtime::get().pendingJobs(), 0);
  }
}

TEST_F(LoaderTest, BundledMovieLoadsOnlyFromInsideTheAppFolder) {
  qhtest::TempDir dir;
  fs::path app = dir.path() / "app";
  fs::create_directories(app / "Asset");
  auto write = [](const fs::path& p, const Bytes& b) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any load opens it.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  };
  write(app / "Asset" / "Zova1.qhm", movie());
  write(dir.path() / "outside.qhm", movie());
  // By its path the link lies inside the app folder, but it resolves to the file outside, so a
  // check of the path text alone would let it through.
  fs::create_symlink(dir.path() / "outside.qhm", app / "Asset" / "link.qhm");
  rt::netSettings().appFolder = app;

  struct Case {
    std::string path;
    std::optional<Kind> failure;  // none: arrives
  };
  // Paths that leave the folder are BadSource: "Asset/../../outside.qhm" climbs from app/Asset
  // past app to the outside file. An absolute path is refused even when it names the good movie. A
  // missing file or a directory inside the folder is an allowed place that cannot be read, hence
  // Io.
  const std::vector<Case> cases = {
      {"Asset/Zova1.qhm", std::nullopt},
      {"./Asset/Zova1.qhm", std::nullopt},
      {(app / "Asset" / "Zova1.qhm").string(), Kind::BadSource},
      {"../outside.qhm", Kind::BadSource},
      {"Asset/../../outside.qhm", Kind::BadSource},
      {"Asset/link.qhm", Kind::BadSource},
      {"", Kind::BadSource},
      {"Asset/missing.qhm", Kind::Io},
      {"Asset", Kind::Io},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    newLoader();
    loader_->startBundled(c.path);
    // Even a path refused at once must not call back from within startBundled(); the failure waits
    // for the loop like any other result.
    EXPECT_EQ(trace_, "");
    runToEnd();
    if (!c.failure) {
      ASSERT_EQ(arrivals_.size(), 1u);
      // A bundled movie gives a single progress report, already complete, and then arrives.
      EXPECT_EQ(trace_, "pA");
      EXPECT_EQ(progress_[0].loaded, movie().size());
      EXPECT_EQ(progress_[0].total, movie().size());
    } else {
      ASSERT_EQ(failures_.size(), 1u);
      EXPECT_EQ(failures_[0].kind, *c.failure) << failures_[0].reason;
      EXPECT_EQ(trace_, "F");
    }
  }
}

}  // namespace
