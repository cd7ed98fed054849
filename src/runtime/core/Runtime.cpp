#include "runtime/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>

#include "runtime/core/Log.h"

namespace rt {

namespace {
std::unique_ptr<Runtime>& current() {
  static std::unique_ptr<Runtime> r;
  return r;
}
}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) { restartFrames(clock_->nowMs()); }

void Runtime::restartFrames(double origin) {
  frameOrigin_ = origin;
  framesSinceOrigin_ = 0;
  nextFrameAt_ = frameTime(1);
}

// Frame k after the origin, computed from the origin rather than by adding
// periods, so 30 ticks at 30 fps end exactly one second later and a frame
// never drifts past a timer that is due at the same instant.
double Runtime::frameTime(uint64_t k) const { return frameOrigin_ + static_cast<double>(k) * 1000.0 / fps_; }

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
  restartFrames(nowMs());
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

int Runtime::runningJobs() const {
  std::lock_guard<std::mutex> lock(postMutex_);
  return jobs_;
}

bool Runtime::waitForJobs(double realMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(std::max(0.0, realMs));
  for (;;) {
    settle();
    if (pendingJobs() == 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool Runtime::guard(const std::function<void()>& fn) {
  if (!fn) return true;
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    logLine("callback failed: %s", e.what());
  } catch (...) {
    logLine("callback failed");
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
  // Copies, so that a hook may replace itself while it runs.
  Hook scripts = frameScripts_, advance = frameAdvance_;
  guard(scripts);
  guard(advance);
  motions_.update(nowMs());
  Hook render = render_, after = afterFrame_;
  guard(render);
  guard(after);
}

void Runtime::iterate(bool allowFrame) {
  deliverPosted();
  scheduler_.fireDue(nowMs(), !isVirtual());
  if (allowFrame && nowMs() >= nextFrameAt_) {
    frameTick();
    nextFrameAt_ = frameTime(++framesSinceOrigin_ + 1);
    // Under the real clock a long stall does not cause a burst of frames.
    if (!isVirtual() && nextFrameAt_ <= nowMs()) restartFrames(nowMs());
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
  // Timers that keep scheduling 0 ms delays would hold time still for ever;
  // after this many iterations at one instant the step gives up.
  constexpr int kMaxIterationsAtOneInstant = 100000;
  int sameInstant = 0;
  for (;;) {
    double next = nextFrameAt_;
    if (auto d = scheduler_.nextDeadline()) next = std::min(next, std::max(*d, nowMs()));
    if (next > target) break;
    if (next > nowMs()) {
      vc->setNow(next);
      sameInstant = 0;
    } else if (++sameInstant > kMaxIterationsAtOneInstant) {
      logLine("step stopped: timers keep falling due at %.3f ms", nowMs());
      return;
    }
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
