/*
 * Loads a movie from the app folder or over HTTPS and hands the built root clip to the owner. Both
 * routes check their arguments on the calling thread, read or download on the network thread, and
 * post the outcome back through deliver(), ending in arrive() or reportFailure(). The generation
 * counter ties this together: starting, ending or abandoning a load raises it, so closures still
 * queued for an older load do nothing. The job begun on the runtime is ended by whichever side
 * closes the gate first, the worker or abandon().
 */
#include "runtime/net/MovieLoader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "runtime/core/Runtime.h"
#include "runtime/net/HttpWorker.h"
#include "runtime/net/MovieBuild.h"
#include "runtime/net/NetSettings.h"
#include "runtime/net/Sha256.h"

namespace rt {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Shared by the loader and by closures on both threads, so it can outlive the loader. The worker's
// closures just pass the pointer along and read no field of it.
struct MovieLoader::State {
  // Game thread only.
  uint64_t generation = 0;
  bool active = false;
  net::HttpWorker::Id transfer = 0;
  std::shared_ptr<net::Gate> fileGate;
  // Set together with beginJob(); null means there is no job for abandon() to end.
  Runtime* runtime = nullptr;
  ProgressFn progress;
  FailedFn failed;
  ArrivedFn arrived;
  std::shared_ptr<const Library> parent;
  std::shared_ptr<Movie> movie;
  std::shared_ptr<Clip> root;

  // Stops the work under way and makes every queued delivery of it stale.
  void abandon() {
    ++generation;
    if (!active) return;
    active = false;
    bool stillRunning = false;
    // True means done will never run, so its endJob() is left to this function. False means done
    // has already called it.
    if (transfer) stillRunning = net::HttpWorker::get().cancel(transfer);
    if (fileGate) stillRunning = fileGate->close() || stillRunning;
    transfer = 0;
    fileGate.reset();
    // The worker will not end the job it began, so end it here, unless the
    // runtime it belonged to has been replaced meanwhile.
    if (stillRunning && runtime && Runtime::exists() && &Runtime::get() == runtime) runtime->endJob();
    runtime = nullptr;
  }
};

namespace {

using State = MovieLoader::State;

// Queues fn for the game thread; it runs only if the load of generation gen
// is still the current one.
void deliver(Runtime* rt, const std::shared_ptr<State>& state, uint64_t gen, std::function<void(State&)> fn) {
  // The generation is compared when the closure runs, not when it is posted, so an abandon() in
  // between cancels it.
  rt->post([state, gen, fn = std::move(fn)] {
    if (state->generation != gen) return;
    fn(*state);
  });
}

void reportProgress(State& s, LoadProgress p) {
  // Called through a copy, so the callback may replace itself with onProgress() while it runs.
  if (auto cb = s.progress) cb(p);
}

void reportFailure(State& s, LoadFailure::Kind kind, std::string reason) {
  s.active = false;
  s.transfer = 0;
  s.fileGate.reset();
  s.runtime = nullptr;
  ++s.generation;  // nothing of this load may follow its failure
  // Called last, with the load already closed, so the callback can start another load. An earlier
  // movie is left in place.
  if (auto cb = s.failed) cb(LoadFailure{kind, std::move(reason)});
}

void arrive(State& s, const Bytes& bytes) {
  // movie and root are replaced only after a successful build, so an earlier movie survives a
  // parse failure.
  auto built = net::buildMovie(bytes, s.parent);
  if (!built.ok()) {
    reportFailure(s, LoadFailure::Kind::Parse, built.error().reason);
    return;
  }
  s.active = false;
  s.transfer = 0;
  s.fileGate.reset();
  s.runtime = nullptr;
  ++s.generation;
  s.movie = built.value().movie;
  s.root = built.value().root;
  if (auto cb = s.arrived) cb(s.root);
}

LoadFailure::Kind kindOf(net::HttpResult::Outcome o) {
  using O = net::HttpResult::Outcome;
  using K = LoadFailure::Kind;
  switch (o) {
    case O::Status: return K::Status;
    case O::Certificate: return K::Certificate;
    case O::Timeout: return K::Timeout;
    case O::TooLarge: return K::TooLarge;
    case O::Ok:
    case O::Io: break;
  }
  return K::Io;
}

// A bundled path must be relative and must not climb out of the folder.
bool isContainedPath(const fs::path& p) {
  if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // A part of ".." is refused even when the path would stay inside, as in a/../b.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool startsWithHttps(const std::string& url) {
  static constexpr char kScheme[] = "https://";
  if (url.size() <= sizeof(kScheme) - 1) return false;
  for (std::size_t i = 0; i < sizeof(kScheme) - 1; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

bool isHexDigest(const std::string& s) {
  // SHA-256 gives 32 bytes, written as two hex digits each; upper and lower case both pass.
  if (s.size() != 64) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

struct FileRead {
  bool ok = false;
  LoadFailure::Kind kind = LoadFailure::Kind::Io;
  std::string reason;
  Bytes bytes;
};

// Runs on the network thread.
FileRead readBundled(const fs::path& folder, const fs::path& relative, uint64_t maxBytes) {
  FileRead r;
  std::error_code ec;
  fs::path base = fs::canonical(folder, ec);
  if (ec) {
    r.reason = "app folder " + folder.string() + ": " + ec.message();
    return r;
  }
  // canonical() fails for a path that does not exist, so a missing file is reported here as Io.
  fs::path target = fs::canonical(base / relative, ec);
  if (ec) {
    r.reason = relative.string() + ": " + ec.message();
    return r;
  }
  // Symbolic links are resolved above, so a link pointing out of the folder
  // shows up here.
  auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  // The paths are compared part by part: /app against /apple/x differs at the first name, where a
  // plain string prefix would match.
  if (b != base.end()) {
    r.kind = LoadFailure::Kind::BadSource;
    r.reason = relative.string() + ": leaves the app folder";
    return r;
  }
  if (!fs::is_regular_file(target, ec)) {
    r.reason = relative.string() + ": not a regular file";
    return r;
  }
  auto size = fs::file_size(target, ec);
  if (ec) {
    r.reason = relative.string() + ": " + ec.message();
    return r;
  }
  if (maxBytes && size > maxBytes) {
    r.kind = LoadFailure::Kind::TooLarge;
    r.reason = relative.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
    return r;
  }
  std::ifstream in(target, std::ios::binary);
  r.bytes.resize(size);
  if (!in || !in.read(reinterpret_cast<char*>(r.bytes.data()), static_cast<std::streamsize>(size))) {
    r.reason = relative.string() + ": " + std::strerror(errno);
    r.bytes.clear();
    return r;
  }
  r.ok = true;
  return r;
}

// Ties a load to a lifetime token: closing the token abandons that load only.
void watchToken(LifeToken& token, const std::shared_ptr<State>& state, uint64_t gen) {
  if (token.empty()) return;
  // Weak, so the token does not keep the state alive. The generation test keeps an old token from
  // stopping a newer load.
  std::weak_ptr<State> weak = state;
  token.onClose([weak, gen] {
    if (auto s = weak.lock())
      if (s->generation == gen) s->abandon();
  });
}

}  // namespace

MovieLoader::MovieLoader() : state_(std::make_shared<State>()) {}

MovieLoader::~MovieLoader() {
  // The state may outlive the loader in deliveries still held by the network
  // thread; drop everything that must be released on the game thread now.
  state_->abandon();
  state_->progress = nullptr;
  state_->failed = nullptr;
  state_->arrived = nullptr;
  state_->parent.reset();
  state_->movie.reset();
  state_->root.reset();
}

void MovieLoader::onProgress(ProgressFn fn) { state_->progress = std::move(fn); }
void MovieLoader::onFailed(FailedFn fn) { state_->failed = std::move(fn); }
void MovieLoader::onArrived(ArrivedFn fn) { state_->arrived = std::move(fn); }
void MovieLoader::setParentLibrary(std::shared_ptr<const Library> parent) { state_->parent = std::move(parent); }

void MovieLoader::startBundled(std::string relativePath, LifeToken token) {
  state_->abandon();
  Runtime* rt = &Runtime::get();
  uint64_t gen = state_->generation;
  state_->active = true;
  fs::path relative(relativePath);
  if (!isContainedPath(relative)) {
    // Posted rather than called here, so the failed callback does not run inside startBundled().
    // No job has begun, so runtime stays null.
    deliver(rt, state_, gen, [relativePath](State& s) {
      reportFailure(s, LoadFailure::Kind::BadSource, relativePath + ": not a relative path inside the app folder");
    });
    watchToken(token, state_, gen);
    return;
  }
  auto gate = std::make_shared<net::Gate>();
  state_->fileGate = gate;
  state_->runtime = rt;
  rt->beginJob();
  // The token is watched once the gate, runtime and job are in place, so that closing it from here
  // on undoes them.
  watchToken(token, state_, gen);
  if (!state_->active) return;  // the token was closed already
  fs::path folder = resolvedAppFolder();
  uint64_t maxBytes = netSettings().maxMovieBytes;
  net::HttpWorker::get().runTask([rt, state = state_, gen, gate, folder, relative, maxBytes] {
    // Skips the disk read for an abandoned load. The gate is tested again below, since it may
    // close during the read.
    if (!gate->isOpen()) return;
    auto read = std::make_shared<FileRead>(readBundled(folder, relative, maxBytes));
    // Holding the gate across the posting and endJob() means abandon() finds either the whole step
    // done or none of it.
    gate->passAndClose([&] {
      if (read->ok) {
        LoadProgress p{read->bytes.size(), read->bytes.size()};
        deliver(rt, state, gen, [p](State& s) { reportProgress(s, p); });
        deliver(rt, state, gen, [read](State& s) { arrive(s, read->bytes); });
      } else {
        deliver(rt, state, gen, [read](State& s) { reportFailure(s, read->kind, read->reason); });
      }
      rt->endJob();
    });
  });
}

void MovieLoader::startRemote(std::string httpsUrl, std::string expectedDigest, LifeToken token) {
  state_->abandon();
  Runtime* rt = &Runtime::get();
  uint64_t gen = state_->generation;
  state_->active = true;
  std::string problem;
  if (!startsWithHttps(httpsUrl))
    problem = "not an https address: " + httpsUrl;
  else if (!isHexDigest(expectedDigest))
    problem = "expected digest is not a SHA-256 hex digest";
  if (!problem.empty()) {
    deliver(rt, state_, gen, [problem](State& s) { reportFailure(s, LoadFailure::Kind::BadSource, problem); });
    watchToken(token, state_, gen);
    return;
  }

  const auto& settings = netSettings();
  net::HttpRequest request;
  request.url = std::move(httpsUrl);
  request.caFile = settings.caFile;
  request.connectTimeoutMs = settings.connectTimeoutMs;
  request.inactivityTimeoutMs = settings.inactivityTimeoutMs;
  request.totalTimeoutMs = settings.totalTimeoutMs;
  request.minBytesPerSecond = settings.minBytesPerSecond;
  request.minRateWindowMs = settings.minRateWindowMs;
  request.maxBytes = settings.maxMovieBytes;
  request.body = net::HttpRequest::Body::Keep;

  state_->runtime = rt;
  rt->beginJob();
  // The closures hold the state, not the loader, which may be destroyed while the transfer runs.
  auto state = state_;
  auto progress = [rt, state, gen](uint64_t loaded, uint64_t total) {
    LoadProgress p{loaded, total};
    deliver(rt, state, gen, [p](State& s) { reportProgress(s, p); });
  };
  auto done = [rt, state, gen, expected = std::move(expectedDigest)](net::HttpResult& result) {
    if (result.outcome != net::HttpResult::Outcome::Ok) {
      deliver(rt, state, gen, [kind = kindOf(result.outcome), reason = result.error](State& s) {
        reportFailure(s, kind, reason);
      });
    } else {
      // Hashing here keeps the game thread free; nothing parses the bytes
      // before they have matched.
      auto bytes = std::make_shared<Bytes>(std::move(result.body));
      if (digestMatches(sha256Hex(*bytes), expected)) {
        deliver(rt, state, gen, [bytes](State& s) { arrive(s, *bytes); });
      } else {
        deliver(rt, state, gen, [](State& s) {
          reportFailure(s, LoadFailure::Kind::Digest, "downloaded bytes do not match the expected digest");
        });
      }
    }
    // Runs under the transfer's gate, so a load's job is not ended both here and in
    // State::abandon().
    rt->endJob();
  };
  // done may run on the worker before this assignment, but what it posts waits for the game
  // thread, so the id is stored before arrive() or reportFailure() clears it.
  state_->transfer = net::HttpWorker::get().start(std::move(request), std::move(progress), std::move(done));
  // Watched after the id is stored, because abandon() needs the id to cancel the transfer, also
  // when the token is already closed.
  watchToken(token, state_, gen);
}

void MovieLoader::abandon() { state_->abandon(); }

void MovieLoader::release() {
  // A load under way is not affected and fills these again if it succeeds.
  state_->movie.reset();
  state_->root.reset();
}

// Already false inside the failed and arrived callbacks, which run after active is cleared.
bool MovieLoader::loading() const { return state_->active; }
std::shared_ptr<Movie> MovieLoader::movie() const { return state_->movie; }
std::shared_ptr<Clip> MovieLoader::content() const { return state_->root; }

}  // namespace rt
