// level-server: serves a folder of level movies over HTTPS on 127.0.0.1.
//
//   level-server --root DIR --port PORT --cert CERT.pem --key KEY.pem
//
// --port 0 picks a free port. Once the socket listens, one line
// "listening on https://127.0.0.1:PORT/" goes to standard output. GET /probe
// answers 200 (the game's reachability check); any other path names a
// regular file inside DIR. Requests that would leave DIR (through "..",
// or a symbolic link pointing out) get 404. Responses forbid caching. Runs
// until SIGTERM or SIGINT, then exits 0.

#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The file under root that urlPath names, if it is a regular file that stays
// inside root once every symbolic link is resolved.
std::optional<fs::path> resolve(const fs::path& root, const std::string& urlPath) {
  if (urlPath.empty() || urlPath.front() != '/') return std::nullopt;
  fs::path relative(urlPath.substr(1));
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  fs::path target = fs::canonical(root / relative, ec);
  if (ec) return std::nullopt;
  auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  if (r != root.end()) return std::nullopt;
  if (!fs::is_regular_file(target, ec)) return std::nullopt;
  return target;
}

void noCache(httplib::Response& res) {
  res.set_header("Cache-Control", "no-store");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"HTTPS server for level movies on 127.0.0.1"};
  std::string rootArg, cert, key;
  int port = 0;
  app.add_option("--root", rootArg, "folder of level movies")->required()->check(CLI::ExistingDirectory);
  app.add_option("--port", port, "TCP port on 127.0.0.1 (0: a free one)")->required()->check(CLI::Range(0, 65535));
  app.add_option("--cert", cert, "server certificate (PEM)")->required()->check(CLI::ExistingFile);
  app.add_option("--key", key, "server private key (PEM)")->required()->check(CLI::ExistingFile);
  CLI11_PARSE(app, argc, argv);

  std::error_code ec;
  fs::path root = fs::canonical(rootArg, ec);
  if (ec) {
    std::fprintf(stderr, "level-server: %s: %s\n", rootArg.c_str(), ec.message().c_str());
    return 1;
  }

  // Signals are taken by a thread of their own (sigwait), so stopping the
  // server never happens inside a signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  httplib::SSLServer server(cert.c_str(), key.c_str());
  if (!server.is_valid()) {
    std::fprintf(stderr, "level-server: cannot use certificate %s with key %s\n", cert.c_str(), key.c_str());
    return 1;
  }
  server.Get("/probe", [](const httplib::Request&, httplib::Response& res) {
    noCache(res);
    res.set_content("ok\n", "text/plain");
  });
  server.Get(".*", [&root](const httplib::Request& req, httplib::Response& res) {
    noCache(res);
    auto file = resolve(root, req.path);
    std::string body;
    if (file) {
      std::ifstream in(*file, std::ios::binary);
      if (in) body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (!in && !in.eof()) file.reset();
    }
    if (!file) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    res.set_content(body, "application/octet-stream");
  });

  int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    std::fprintf(stderr, "level-server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }

  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
  });

  std::cout << "listening on https://127.0.0.1:" << bound << "/" << std::endl;
  bool ok = server.listen_after_bind();
  // A failed accept loop ends without a signal; wake the stopper ourselves.
  if (!ok) kill(getpid(), SIGTERM);
  stopper.join();
  return ok ? 0 : 1;
}
