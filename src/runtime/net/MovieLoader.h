#pragma once
// MovieLoader: loads one movie at a time, either bundled with the app (a path
// relative to the app's folder) or fetched over HTTPS and checked against an
// expected SHA-256 digest.
//
// Every start returns at once. Progress, then exactly one of failure or
// arrival, follow later on the game thread, delivered through the runtime's
// loop. On arrival the movie is parsed and its root clip built on the game
// thread immediately before the arrival callback, in the same loop step, so
// no frame tick falls between building and the handler (which may stop the
// movie before it ever advances).
//
// Remote loads: https only; the peer's certificate and host name are always
// verified (NetSettings::caFile picks the trusted authorities); requests
// forbid caches on the way and nothing is cached locally; the connect and
// inactivity timeouts, the total deadline, the minimum transfer rate and the
// size cap come from NetSettings. The bytes are
// hashed and compared with the expected digest before anything parses them.
//
// Bundled loads: the path must be relative and stay inside the app's folder
// (no absolute path, no "..", no symbolic link leading out). The file is read
// on the network thread, never on the game thread.
//
// abandon() ends the load under way: no callback of it runs afterwards, even
// one already queued in the loop. Starting a new load abandons the previous
// one; destroying the loader abandons too. A closed LifeToken given to a
// start abandons that load.
//
// Pitfall: a load belongs to the runtime that was current when it started;
// abandon or destroy loaders before replacing the runtime.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/LifeToken.h"

namespace rt {

class Clip;
class Library;
class Movie;

struct LoadProgress {
  uint64_t loaded = 0;
  uint64_t total = 0;  // 0 when the size is not known
};

struct LoadFailure {
  enum class Kind {
    BadSource,    // not an https address, a bad digest setting, a path leaving the folder
    Io,           // network or file error, refused connection
    Certificate,  // the peer's certificate or host name did not verify
    Timeout,      // connect or inactivity timeout, deadline passed, or too slow
    Status,       // an HTTP status other than 2xx
    TooLarge,     // more bytes than the size cap
    Digest,       // the bytes do not match the expected digest
    Parse,        // the verified bytes are not a valid movie
  };
  Kind kind = Kind::Io;
  std::string reason;
};

class MovieLoader {
public:
  using ProgressFn = std::function<void(LoadProgress)>;
  using FailedFn = std::function<void(const LoadFailure&)>;
  using ArrivedFn = std::function<void(std::shared_ptr<Clip> movieRoot)>;

  MovieLoader();
  ~MovieLoader();
  MovieLoader(const MovieLoader&) = delete;
  MovieLoader& operator=(const MovieLoader&) = delete;

  void onProgress(ProgressFn fn);
  void onFailed(FailedFn fn);
  void onArrived(ArrivedFn fn);
  // The library a loaded movie falls back to for symbols it does not have
  // (the shell's); read when a movie arrives.
  void setParentLibrary(std::shared_ptr<const Library> parent);

  void startBundled(std::string relativePath, LifeToken token = {});
  void startRemote(std::string httpsUrl, std::string sha256Hex, LifeToken token = {});

  // Cancels the load under way, if any; never fails.
  void abandon();
  // Forgets the arrived content. The movie lives on wherever the caller put
  // its root.
  void release();

  // True from a start until its failure or arrival (or abandon).
  bool loading() const;
  // The arrived movie (its library) and root; null before arrival and after
  // release().
  std::shared_ptr<Movie> movie() const;
  std::shared_ptr<Clip> content() const;

  struct State;  // shared with deliveries queued in the loop

private:
  std::shared_ptr<State> state_;
};

// The platform's garbage-collection request: nothing to do, memory is freed
// as soon as the last owner lets go.
inline void requestCollection() {}

}  // namespace rt
