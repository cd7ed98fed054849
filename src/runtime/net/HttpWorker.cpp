/*
 * Runs transfers and blocking tasks on one thread that drives the curl multi handle. Other threads
 * push commands under Impl::m and wake the loop, which applies them, lets curl work and passes
 * completed transfers to finish(); that turns curl's code and the flags set by the callbacks into
 * an HttpResult. The live map belongs to the worker and needs no lock, while commands, gates,
 * nextId and stopping are shared under m. A transfer's Gate is also held in the gates map, so
 * cancel() can silence it without touching curl.
 */
#include "runtime/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <thread>
#include <unordered_map>
#include <variant>

namespace rt::net {

// fn runs with the lock held, which is what makes close() wait for a running callback. The mutex
// is not recursive, so fn must not use this same gate.
bool Gate::pass(const std::function<void()>& fn) {
  std::lock_guard<std::mutex> lock(m_);
  if (!open_) return false;
  if (fn) fn();
  return true;
}

bool Gate::passAndClose(const std::function<void()>& fn) {
  std::lock_guard<std::mutex> lock(m_);
  if (!open_) return false;
  open_ = false;
  if (fn) fn();
  return true;
}

bool Gate::close() {
  std::lock_guard<std::mutex> lock(m_);
  bool was = open_;
  open_ = false;
  return was;
}

bool Gate::isOpen() const {
  std::lock_guard<std::mutex> lock(m_);
  return open_;
}

namespace {

using Clock = std::chrono::steady_clock;

// One transfer with its curl handle. curl keeps raw pointers to this object and its errorText, so
// it must stay at one address; moving the unique_ptr that owns it is fine. The easy handle must
// leave the multi handle before the destructor cleans it up.
struct Transfer {
  HttpWorker::Id id = 0;
  HttpRequest request;
  HttpWorker::ProgressFn progress;
  HttpWorker::DoneFn done;
  std::shared_ptr<Gate> gate;

  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  std::vector<uint8_t> body;
  uint64_t loaded = 0;
  long status = 0;
  bool tooLarge = false;
  bool badStatus = false;
  bool headersDone = false;  // Discard mode: the status is known, the rest is not wanted
  Clock::time_point lastActivity;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

bool isSuccess(long status) { return status >= 200 && status <= 299; }

size_t onHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->lastActivity = Clock::now();
  size_t bytes = size * n;
  // The blank line ends a header block. When only the status matters, a
  // final (non-1xx) status is the whole answer: stop before any body.
  bool blank = bytes <= 2 && (bytes == 0 || data[0] == '\r' || data[0] == '\n');
  if (blank && t->request.body == HttpRequest::Body::Discard) {
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // Returning less than bytes makes curl end the transfer with an error, which finish()
    // recognises by headersDone. A 100 response is passed over here, and a 204 that follows it
    // ends the transfer.
    if (status >= 200) {
      t->status = status;
      t->headersDone = true;
      return 0;
    }
  }
  return bytes;
}

size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  t->lastActivity = Clock::now();
  // The status is fetched once, at the first chunk. A 404 without a body never gets here, so
  // finish() checks the status again.
  if (t->status == 0) {
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->status);
    if (t->request.body == HttpRequest::Body::Keep && !isSuccess(t->status)) {
      t->badStatus = true;
      return 0;  // no need to read an error page
    }
  }
  // Counted before storing, so a Keep body never grows past a non-zero maxBytes; a body of exactly
  // maxBytes passes.
  t->loaded += bytes;
  if (t->request.maxBytes && t->loaded > t->request.maxBytes) {
    t->tooLarge = true;
    return 0;
  }
  if (t->request.body == HttpRequest::Body::Keep) {
    auto* p = reinterpret_cast<const uint8_t*>(data);
    t->body.insert(t->body.end(), p, p + bytes);
  }
  if (t->progress) {
    curl_off_t length = -1;
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    uint64_t total = length > 0 ? static_cast<uint64_t>(length) : 0;
    t->gate->pass([&] { t->progress(t->loaded, total); });
  }
  return bytes;
}

bool isCertificateError(CURLcode rc) {
  switch (rc) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return true;
    default:
      return false;
  }
}

}  // namespace

struct HttpWorker::Impl {
  struct Add {
    std::unique_ptr<Transfer> transfer;
  };
  struct Remove {
    Id id;
  };
  struct Task {
    std::function<void()> fn;
  };
  using Command = std::variant<Add, Remove, Task>;

  CURLM* multi = nullptr;
  std::thread thread;

  std::mutex m;
  std::deque<Command> commands;
  // Gates of transfers not yet delivered or cancelled, so that other threads can close them
  // without reaching into live.
  std::unordered_map<Id, std::shared_ptr<Gate>> gates;
  Id nextId = 1;
  bool stopping = false;

  // Worker thread only.
  std::map<Id, std::unique_ptr<Transfer>> live;

  void wake() { curl_multi_wakeup(multi); }

  // One round applies commands, lets curl work, delivers completions, expires idle transfers and
  // then sleeps. Tasks run inside this loop, so transfers make no progress while a task blocks.
  void loop() {
    for (;;) {
      std::deque<Command> batch;
      {
        std::lock_guard<std::mutex> lock(m);
        if (stopping) break;
        // Swapped out so that commands run without m held; a task may then queue more work itself.
        batch.swap(commands);
      }
      for (auto& c : batch) {
        if (auto* a = std::get_if<Add>(&c))
          begin(std::move(a->transfer));
        else if (auto* r = std::get_if<Remove>(&c))
          drop(r->id);
        else if (auto* t = std::get_if<Task>(&c))
          if (t->fn) t->fn();
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // The id and result are passed by value because finish() removes the handle, after which
        // msg is no longer valid.
        if (t) finish(t->id, msg->data.result, false);
      }
      expireIdle();
      // wake() cuts this wait short. With live transfers the 50 ms limit keeps expireIdle()
      // running even when the connections are silent.
      curl_multi_poll(multi, nullptr, 0, live.empty() ? 1000 : 50, nullptr);
    }
    // The destructor has closed the gates, so no callbacks are due. Handles must be detached
    // before ~Transfer() frees them.
    for (auto& [id, t] : live) curl_multi_remove_handle(multi, t->easy);
    live.clear();
  }

  void begin(std::unique_ptr<Transfer> t) {
    if (!t->gate->isOpen()) return;  // cancelled before it started
    CURL* e = curl_easy_init();
    if (!e) {
      fail(std::move(t), "cannot create a transfer");
      return;
    }
    t->easy = e;
    const auto& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutMs));
    if (r.totalTimeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.totalTimeoutMs));
    if (r.minBytesPerSecond > 0) {
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(r.minBytesPerSecond));
      // curl takes whole seconds, so the window is rounded up: 1500 ms gives 2, while 0 ms gives 0
      // and is raised to 1.
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, (static_cast<long>(r.minRateWindowMs) + 999) / 1000));
    }
    // Refuses a response whose announced length is too large; onBody() covers one with no
    // announced length.
    if (r.maxBytes) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    t->headers = curl_slist_append(t->headers, "Cache-Control: no-cache, no-store, max-age=0");
    t->headers = curl_slist_append(t->headers, "Pragma: no-cache");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    t->lastActivity = Clock::now();
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      fail(std::move(t), "cannot start the transfer");
      return;
    }
    Id id = t->id;
    live.emplace(id, std::move(t));
  }

  void fail(std::unique_ptr<Transfer> t, const char* why) {
    HttpResult result;
    result.outcome = HttpResult::Outcome::Io;
    result.error = why;
    deliver(*t, result);
  }

  // A transfer that has finished or never began is absent from live, so a late Remove does
  // nothing.
  void drop(Id id) {
    auto it = live.find(id);
    if (it == live.end()) return;
    curl_multi_remove_handle(multi, it->second->easy);
    live.erase(it);
  }

  void expireIdle() {
    auto now = Clock::now();
    // Ids are collected first because finish() erases from live, which would invalidate the
    // iterator of the loop above.
    std::vector<Id> idle;
    for (auto& [id, t] : live) {
      int limit = t->request.inactivityTimeoutMs;
      if (limit > 0 && now - t->lastActivity > std::chrono::milliseconds(limit)) idle.push_back(id);
    }
    for (Id id : idle) finish(id, CURLE_OK, true);
  }

  void finish(Id id, CURLcode rc, bool idle) {
    auto it = live.find(id);
    if (it == live.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    live.erase(it);
    curl_multi_remove_handle(multi, t->easy);

    HttpResult result;
    using O = HttpResult::Outcome;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.status);
    // The order matters. An idle transfer arrives with CURLE_OK, and a stop made by a callback
    // arrives as a curl write error, so the flags are tested before rc alone decides. A 404 with a
    // body, for example, has badStatus set and would otherwise be reported as Io.
    if (idle) {
      result.outcome = O::Timeout;
      result.error = "no data received for " + std::to_string(t->request.inactivityTimeoutMs) + " ms";
    } else if (t->tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      result.outcome = O::TooLarge;
      result.error = "response larger than " + std::to_string(t->request.maxBytes) + " bytes";
    } else if (t->badStatus || (rc == CURLE_OK && t->request.body == HttpRequest::Body::Keep &&
                                !isSuccess(result.status))) {
      result.outcome = O::Status;
      result.error = "HTTP status " + std::to_string(result.status);
    } else if (t->headersDone) {
      result.outcome = O::Ok;
      result.status = t->status;
    } else if (rc == CURLE_OK) {
      result.outcome = O::Ok;
      result.body = std::move(t->body);
    } else {
      result.outcome = rc == CURLE_OPERATION_TIMEDOUT ? O::Timeout
                       : isCertificateError(rc)       ? O::Certificate
                                                      : O::Io;
      result.error = t->errorText[0] ? t->errorText : curl_easy_strerror(rc);
    }
    deliver(*t, result);
  }

  // Runs done at most once and then forgets the gate. The gate's lock is released before m is
  // taken, since the destructor holds m while it closes gates.
  void deliver(Transfer& t, HttpResult& result) {
    t.gate->passAndClose([&] {
      if (t.done) t.done(result);
    });
    std::lock_guard<std::mutex> lock(m);
    gates.erase(t.id);
  }
};

HttpWorker& HttpWorker::get() {
  static HttpWorker worker;
  return worker;
}

HttpWorker::HttpWorker() : impl_(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  impl_->thread = std::thread([this] { impl_->loop(); });
}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->stopping = true;
    // close() waits for a callback in progress, so none of these transfers calls back after this
    // block. The loop may still be using multi, which is why the join comes before the cleanup.
    for (auto& [id, gate] : impl_->gates) gate->close();
  }
  impl_->wake();
  if (impl_->thread.joinable()) impl_->thread.join();
  curl_multi_cleanup(impl_->multi);
  curl_global_cleanup();
}

HttpWorker::Id HttpWorker::start(HttpRequest request, ProgressFn progress, DoneFn done) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->progress = std::move(progress);
  t->done = std::move(done);
  t->gate = std::make_shared<Gate>();
  Id id;
  {
    std::lock_guard<std::mutex> lock(impl_->m);
    id = impl_->nextId++;
    t->id = id;
    // Registered under the same lock as the command, so the worker cannot finish the transfer
    // before its gate is in the map. done may still run before start() returns.
    impl_->gates.emplace(id, t->gate);
    impl_->commands.push_back(Impl::Add{std::move(t)});
  }
  impl_->wake();
  return id;
}

bool HttpWorker::cancel(Id id) {
  std::shared_ptr<Gate> gate;
  {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto it = impl_->gates.find(id);
    if (it == impl_->gates.end()) return false;
    gate = it->second;
    impl_->gates.erase(it);
    impl_->commands.push_back(Impl::Remove{id});
  }
  impl_->wake();
  // Closed outside m, because this may wait for a running callback. It gives false when
  // passAndClose() got there first, in which case done has had its turn.
  return gate->close();
}

void HttpWorker::runTask(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->commands.push_back(Impl::Task{std::move(task)});
  }
  impl_->wake();
}

}  // namespace rt::net
