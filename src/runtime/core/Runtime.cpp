#include "runtime/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>

namespace rt {

namespace {
std::unique_ptr<Runtime>& current() {
  static std::unique_ptr<Runtime> r;
  return r;
}
}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
  nextFrameAt_ = clock_->nowMs() + framePeriodMs();
}

Runtime::~Runtime() = default;

Runtime& Runtime::get() {
  auto& r = current();
  if (!r) r.reset(new Runtime(std::make_unique<RealClock>()));
  return *r;
}

bool Runtime::exists() { return current() != nullptr; }

Runtime& Runtime::resetVirtual() {
  auto& r = current();
  r.reset();
  r.reset(new Runtime(std::make_unique<VirtualClock>()));
  return *r;
}

Runtime& Runtime::resetReal() {
  auto& r = current();
  r.reset();
  r.reset(new Runtime(std::make_unique<RealClock>()));
  return *r;
}

void Runtime::setFrameRate(double fps) {
  if (fps <= 0) return;
  fps_ = fps;
  nextFrameAt_ = nowMs() + framePeriodMs();
}

void Runtime::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Runtime::beginJob() {
  std::lock_guard<std::mutex> lock(postMutex_);
  ++jobs_;
}

void Runtime::endJob() {
  std::lock_guard<std::mutex> lock(postMutex_);
  if (jobs_ > 0) --jobs_;
}

int Runtime::pendingJobs() const {
  std::lock_guard<std::mutex> lock(postMutex_);
  return jobs_ + static_cast<int>(posted_.size());
}

bool Runtime::guard(const std::function<void()>& fn) {
  if (!fn) return true;
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillhaven: callback failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "quillhaven: callback failed\n");
  }
  return false;
}

void Runtime::deliverPosted() {
  // Work posted while this runs waits for the next iteration, so a burst of
  // posts cannot starve the timers and frames.
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    batch.swap(posted_);
  }
  for (auto& fn : batch) guard(fn);
}

void Runtime::frameTick() {
  ++frames_;
  guard(frameScripts_);
  guard(frameAdvance_);
  motions_.update(nowMs());
  guard(render_);
  guard(afterFrame_);
}

void Runtime::iterate(bool allowFrame) {
  deliverPosted();
  scheduler_.fireDue(nowMs(), !isVirtual());
  if (allowFrame && nowMs() >= nextFrameAt_) {
    frameTick();
    nextFrameAt_ += framePeriodMs();
    // Under the real clock a long stall does not cause a burst of frames.
    if (!isVirtual() && nextFrameAt_ <= nowMs()) nextFrameAt_ = nowMs() + framePeriodMs();
  }
}

void Runtime::settle() {
  deliverPosted();
  scheduler_.fireDue(nowMs(), !isVirtual());
}

void Runtime::step(double ms) {
  auto* vc = dynamic_cast<VirtualClock*>(clock_.get());
  if (!vc) return;
  double target = nowMs() + std::max(0.0, ms);
  iterate(true);
  for (;;) {
    double next = nextFrameAt_;
    if (auto d = scheduler_.nextDeadline()) next = std::min(next, std::max(*d, nowMs()));
    if (next > target) break;
    if (next > nowMs()) vc->setNow(next);
    iterate(true);
    if (quit_) return;
  }
  vc->setNow(target);
  settle();
}

void Runtime::tick() {
  double ms = std::max(0.0, nextFrameAt_ - nowMs());
  step(ms);
}

void Runtime::run() {
  quit_ = false;
  while (!quit_) {
    if (pump_) guard([&] { pump_(0.0); });
    if (quit_) break;
    iterate(true);
    if (quit_) break;
    double next = nextFrameAt_;
    if (auto d = scheduler_.nextDeadline()) next = std::min(next, *d);
    double wait = std::clamp(next - nowMs(), 0.0, 5.0);
    if (wait > 0) {
      if (pump_)
        guard([&] { pump_(wait); });
      else
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
    }
  }
}

}  // namespace rt
