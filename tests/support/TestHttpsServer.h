#pragma once
// TestHttpsServer: an HTTPS server on 127.0.0.1 for tests, running on its
// own threads inside the test process. It listens on a free port from
// construction until destruction and serves exact paths registered by the
// test, each with its own behaviour:
//   serve         200 with Content-Length
//   serveStatus   the given status and a short text body
//   serveStalling Content-Length of the whole body, the first half of it,
//                 then nothing until releaseStalls() or destruction, when
//                 the connection is dropped (each releaseStalls() frees the
//                 stalls begun before it)
//   serveUnsized  chunked, no Content-Length
//   serveDrip     Content-Length, then the body piece by piece with a pause
//                 after each piece (pieces of one byte make a trickle that
//                 no inactivity timeout ends)
// Any other path gets 404. The certificate mode picks which of the TestPki
// certificates the server presents. refusedPort() gives a loopback port with
// nothing listening on it.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TestPki.h"

namespace httplib {
class SSLServer;
}

namespace qhtest {

enum class CertMode { Good, WrongHost, Untrusted };

class TestHttpsServer {
public:
  explicit TestHttpsServer(const TestPki& pki, CertMode mode = CertMode::Good);
  ~TestHttpsServer();
  TestHttpsServer(const TestHttpsServer&) = delete;
  TestHttpsServer& operator=(const TestHttpsServer&) = delete;

  int port() const { return port_; }
  // "https://127.0.0.1:PORT" followed by path (which starts with '/').
  std::string url(std::string_view path) const;

  void serve(const std::string& path, std::vector<uint8_t> body);
  void serveStatus(const std::string& path, int status);
  void serveStalling(const std::string& path, std::vector<uint8_t> body);
  void serveUnsized(const std::string& path, std::vector<uint8_t> body);
  void serveDrip(const std::string& path, std::vector<uint8_t> body, std::size_t piece, int pauseMs);
  void releaseStalls();

  // Requests seen for path, and a header of the latest one ("" when absent).
  int hits(const std::string& path) const;
  std::string lastHeader(const std::string& path, const std::string& name) const;

  static int refusedPort();

private:
  enum class Kind { Whole, Status, Stall, Unsized, Drip };
  struct Route {
    Kind kind = Kind::Whole;
    std::shared_ptr<const std::vector<uint8_t>> body;
    int status = 200;
    std::size_t piece = 0;
    int pauseMs = 0;
  };
  void add(const std::string& path, Route route);
  void waitForRelease(uint64_t epoch);

  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex m_;
  std::condition_variable released_;
  uint64_t releaseEpoch_ = 0;  // bumped by releaseStalls()
  bool stopping_ = false;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  std::map<std::string, std::multimap<std::string, std::string>> lastHeaders_;
};

}  // namespace qhtest
