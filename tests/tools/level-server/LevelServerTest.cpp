// Runs the built level-server as a child process on a free port with a test
// certificate authority, and talks to it over HTTPS.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/net/MovieLoader.h"
#include "runtime/net/NetProbe.h"
#include "runtime/net/NetSettings.h"
#include "runtime/net/Sha256.h"
#include "support/MovieFixture.h"
#include "support/Pump.h"
#include "support/TestPki.h"

// posix_spawn takes the child's environment as an argument; passing this one gives the server the
// test's own.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The server process, its port and the line it printed.
struct ServerProcess {
  pid_t pid = -1;
  int port = 0;
  std::string line;

  ServerProcess(const fs::path& root, const qhtest::TestPki& pki) {
    int out[2];
    // Without a pipe, pid stays -1 and port stays 0, so the ASSERT_GT on the port stops the test.
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and the read end, which only the
    // parent uses, is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // argv holds plain pointers into these strings, so they must live until posix_spawn returns.
    std::string rootArg = root.string(), cert = pki.goodCert(), key = pki.goodKey();
    std::vector<char*> argv = {const_cast<char*>(LEVEL_SERVER_PATH), const_cast<char*>("--root"), rootArg.data(),
                               const_cast<char*>("--port"), const_cast<char*>("0"), const_cast<char*>("--cert"),
                               cert.data(), const_cast<char*>("--key"), key.data(), nullptr};
    if (posix_spawn(&pid, LEVEL_SERVER_PATH, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own copy of the write end. Otherwise a server that exits without
    // printing would never give end of file, and fgets below would wait forever.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char buf[256];
    // Blocks until the server has printed its line or exited. The newline stays in `line`, which
    // is why the test compares with "/\n" at the end.
    if (f && std::fgets(buf, sizeof buf, f)) line = buf;
    if (f) std::fclose(f);
    std::sscanf(line.c_str(), "listening on https://127.0.0.1:%d/", &port);
  }
  // Sends SIGTERM and gives the exit status (-1 when it did not exit normally).
  int terminate() {
    if (pid <= 0) return -1;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // The process is reaped, so its number may be reused; clearing it keeps the destructor from
    // signalling a stranger.
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Reached with a live pid when an ASSERT leaves the test before terminate(); the child is then
  // killed and reaped.
  ~ServerProcess() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

TEST(LevelServer, ServesTheFolderAndTheProbePageUntilTerminated) {
  rt::Runtime::resetVirtual();
  qhtest::TestPki pki;
  qhtest::TempDir dir;
  fs::create_directories(dir.path() / "levels");
  auto movie = qhtest::makeMovieBytes(32 * 1024);
  std::ofstream(dir.path() / "levels" / "Zova11.qhm", std::ios::binary)
      .write(reinterpret_cast<const char*>(movie.data()), std::streamsize(movie.size()));
  std::ofstream(dir.path() / "secret.txt") << "outside";

  ServerProcess server(dir.path() / "levels", pki);
  ASSERT_GT(server.port, 0) << "printed: " << server.line;
  EXPECT_EQ(server.line, "listening on https://127.0.0.1:" + std::to_string(server.port) + "/\n");
  std::string base = "https://127.0.0.1:" + std::to_string(server.port);

  // The settings are shared, so a copy is put back below. Only EXPECT checks stand in between, so
  // a failed check cannot skip that.
  auto saved = rt::netSettings();
  rt::netSettings().caFile = pki.caFile();
  std::optional<bool> reachable;
  auto probe = rt::NetProbe::start(base + "/probe", [&](bool r) { reachable = r; });
  rt::MovieLoader loader;
  std::shared_ptr<rt::Clip> arrived;
  loader.onArrived([&](std::shared_ptr<rt::Clip> root) { arrived = root; });
  loader.startRemote(base + "/Zova11.qhm", rt::sha256Hex(movie));
  // `reachable` counts as soon as it holds an answer, even false, so a failed probe ends its part
  // of the wait and is caught by the next check.
  EXPECT_TRUE(qhtest::pumpUntil([&] { return reachable && arrived; }));
  EXPECT_EQ(reachable, true);
  EXPECT_NE(arrived, nullptr);
  rt::netSettings() = saved;

  // Paths that leave the folder are not served, however they are spelled.
  httplib::SSLClient client("127.0.0.1", server.port);
  client.set_ca_cert_path(pki.caFile().c_str());
  client.enable_server_certificate_verification(true);
  // The last path stays inside the folder but names no file, and gets the same 404 as the escapes.
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/Zova11.qhm/../../secret.txt", "/missing.qhm"}) {
    auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
  }
  auto res = client.Get("/Zova11.qhm");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body.size(), movie.size());
  EXPECT_EQ(res->get_header_value("Cache-Control"), "no-store");

  // Status 0 needs an orderly stop: death by the signal itself would give -1.
  EXPECT_EQ(server.terminate(), 0);
}

}  // namespace
