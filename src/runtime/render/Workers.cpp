#include "runtime/render/Workers.h"

#include <algorithm>

namespace rt::render {

Workers::~Workers() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void Workers::start() {
  // Three helpers besides the calling thread: enough for the few dozen
  // layers of a new scene, and phones have at least four cores.
  unsigned n = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1);
  for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { loop(); });
}

// Takes pieces until none is left. Called with m_ unlocked.
void Workers::work() {
  for (;;) {
    std::size_t i;
    {
      std::lock_guard<std::mutex> lock(m_);
      if (next_ >= count_) return;
      i = next_++;
    }
    (*piece_)(i);
    std::lock_guard<std::mutex> lock(m_);
    if (++finished_ == count_) done_.notify_all();
  }
}

void Workers::loop() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_);
      wake_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
    }
    work();
  }
}

void Workers::run(std::size_t count, const std::function<void(std::size_t)>& piece) {
  if (count == 0) return;
  if (threads_.empty()) start();
  {
    std::lock_guard<std::mutex> lock(m_);
    piece_ = &piece;
    count_ = count;
    next_ = finished_ = 0;
    ++round_;
  }
  wake_.notify_all();
  work();
  std::unique_lock<std::mutex> lock(m_);
  done_.wait(lock, [&] { return finished_ == count_; });
  piece_ = nullptr;
}

}  // namespace rt::render
