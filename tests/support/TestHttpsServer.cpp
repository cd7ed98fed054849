/*
 * Runs an HTTPS listener on a background thread and answers GET requests through one catch-all
 * handler that looks the path up in a table of routes. The test fills that table and reads the
 * request records while handler threads use them, so one mutex guards them all. Handlers work on a
 * copied route whose body is shared, so replacing a route leaves responses in progress intact.
 * Stalled responses wait on a condition variable until the release epoch changes or the server
 * shuts down.
 */
#include "support/TestHttpsServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace qhtest {

TestHttpsServer::TestHttpsServer(const TestPki& pki, CertMode mode) {
  std::string cert = mode == CertMode::Good      ? pki.goodCert()
                     : mode == CertMode::WrongHost ? pki.wrongHostCert()
                                                   : pki.untrustedCert();
  std::string key = mode == CertMode::Good      ? pki.goodKey()
                    : mode == CertMode::WrongHost ? pki.wrongHostKey()
                                                  : pki.untrustedKey();
  server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
  if (!server_->is_valid()) throw std::runtime_error("test server: certificate or key not usable");

  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    Route route;
    {
      // The lock ends with this block: the Stall case below takes the same non-recursive mutex
      // again, and bodies are sent without holding it. Counting comes before the lookup, so
      // requests answered with 404 count as hits too.
      std::lock_guard<std::mutex> lock(m_);
      ++hits_[req.path];
      auto& h = lastHeaders_[req.path];
      h.clear();
      for (const auto& [k, v] : req.headers) h.emplace(k, v);
      auto it = routes_.find(req.path);
      if (it == routes_.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      route = it->second;
    }
    auto body = route.body;
    const char* type = "application/octet-stream";
    switch (route.kind) {
      case Kind::Whole:
        res.set_content(reinterpret_cast<const char*>(body->data()), body->size(), type);
        break;
      case Kind::Status:
        res.status = route.status;
        res.set_content("status " + std::to_string(route.status), "text/plain");
        break;
      case Kind::Stall: {
        uint64_t stallEpoch = 0;
        {
          std::lock_guard<std::mutex> lock(m_);
          // The epoch is taken before any of the body goes out, so a release during the first half
          // already ends this stall.
          stallEpoch = releaseEpoch_;
        }
        res.set_content_provider(body->size(), type, [this, body, stallEpoch](size_t offset, size_t, httplib::DataSink& sink) {
          // For a 10-byte body the call at offset 0 sends 5 bytes and the next, at offset 5,
          // waits; a 1-byte body has a half of 0 and waits at once.
          std::size_t half = body->size() / 2;
          if (offset < half) return sink.write(reinterpret_cast<const char*>(body->data()) + offset, half - offset);
          waitForRelease(stallEpoch);
          return false;  // drop the connection with the rest unsent
        });
        break;
      }
      case Kind::Unsized:
        res.set_chunked_content_provider(type, [body](size_t offset, httplib::DataSink& sink) {
          if (offset < body->size()) {
            std::size_t n = std::min<std::size_t>(16384, body->size() - offset);
            if (!sink.write(reinterpret_cast<const char*>(body->data()) + offset, n)) return false;
          }
          // offset is where this piece began, so this asks whether the piece reached the end:
          // 40000 bytes go out from offsets 0, 16384 and 32768, and the last call finishes. An
          // empty body finishes on the first call.
          if (offset + 16384 >= body->size()) sink.done();
          return true;
        });
        break;
      case Kind::Drip:
        res.set_content_provider(body->size(), type,
                                 [body, piece = route.piece, pause = route.pauseMs](size_t offset, size_t,
                                                                                   httplib::DataSink& sink) {
                                   // The last piece is cut to what is left: 10 bytes in pieces of
                                   // 4 go out as 4, 4 and 2.
                                   std::size_t n = std::min(piece, body->size() - offset);
                                   if (!sink.write(reinterpret_cast<const char*>(body->data()) + offset, n))
                                     return false;
                                   std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                                   return true;
                                 });
        break;
    }
  });

  // Small dripped pieces go out one by one instead of waiting for the
  // previous piece to be acknowledged.
  server_->set_tcp_nodelay(true);
  // Binding happens before the thread starts, so the port is known, and a failure can be thrown,
  // before the constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server: cannot bind to 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

// Stalled handlers must be woken before the join: the listening thread finishes only after its
// workers do, and a worker asleep in waitForRelease() would hold it up for ever.
TestHttpsServer::~TestHttpsServer() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stopping_ = true;
  }
  released_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string TestHttpsServer::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void TestHttpsServer::add(const std::string& path, Route route) {
  std::lock_guard<std::mutex> lock(m_);
  routes_[path] = std::move(route);
}

void TestHttpsServer::serve(const std::string& path, std::vector<uint8_t> body) {
  add(path, Route{Kind::Whole, std::make_shared<const std::vector<uint8_t>>(std::move(body))});
}

void TestHttpsServer::serveStatus(const std::string& path, int status) {
  Route r{Kind::Status, nullptr};
  r.status = status;
  add(path, r);
}

void TestHttpsServer::serveStalling(const std::string& path, std::vector<uint8_t> body) {
  add(path, Route{Kind::Stall, std::make_shared<const std::vector<uint8_t>>(std::move(body))});
}

void TestHttpsServer::serveUnsized(const std::string& path, std::vector<uint8_t> body) {
  add(path, Route{Kind::Unsized, std::make_shared<const std::vector<uint8_t>>(std::move(body))});
}

void TestHttpsServer::serveDrip(const std::string& path, std::vector<uint8_t> body, std::size_t piece, int pauseMs) {
  Route r{Kind::Drip, std::make_shared<const std::vector<uint8_t>>(std::move(body))};
  // A piece of 0 would send nothing and never advance the offset, so it becomes 1.
  r.piece = piece ? piece : 1;
  r.pauseMs = pauseMs;
  add(path, r);
}

void TestHttpsServer::releaseStalls() {
  {
    std::lock_guard<std::mutex> lock(m_);
    ++releaseEpoch_;
  }
  released_.notify_all();
}

void TestHttpsServer::waitForRelease(uint64_t epoch) {
  std::unique_lock<std::mutex> lock(m_);
  // Comparing with the epoch seen at the start means that a release which came before this wait
  // still counts, and that spurious wake-ups do not end it.
  released_.wait(lock, [&] { return releaseEpoch_ != epoch || stopping_; });
}

int TestHttpsServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

std::string TestHttpsServer::lastHeader(const std::string& path, const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_);
  auto it = lastHeaders_.find(path);
  if (it == lastHeaders_.end()) return {};
  // HTTP header names are case-insensitive, so the map's exact lookup would not do.
  for (const auto& [k, v] : it->second)
    if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
  return {};
}

int TestHttpsServer::refusedPort() {
  // Bind a port, note it and close it again: nothing listens there afterwards
  // (another process taking it in between is possible but unlikely).
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname() then reports in network byte
  // order. If a call fails, the result stays at port 1.
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  int port = 1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

}  // namespace qhtest
