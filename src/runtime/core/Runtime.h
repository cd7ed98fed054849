#pragma once
// Runtime: the game loop, its clock, timers, motions and the queue through
// which worker threads hand results to the game thread.
//
// One iteration of the loop:
//   1. pump window events and dispatch them (a backend hook);
//   2. deliver posted work (finished background jobs) in posting order;
//   3. fire due timers in deadline order;
//   4. when a frame period has passed, run a frame tick:
//      a. pending frame scripts, b. playhead advance (display hooks),
//      c. motions and their completions, d. render (a render hook).
//
// There is one current Runtime, reached through get(). Tests and the
// headless driver install a fresh one with a virtual clock through
// resetVirtual(); step(ms) then advances time deadline by deadline and frame
// by frame, so minutes of game time run in milliseconds and no repeating
// timer is skipped.
//
// Everything here runs on the game thread except post(), which any thread
// may call. Every callback runs through guard(): an exception that escapes
// game code is caught there and the loop goes on.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "runtime/core/Clock.h"
#include "runtime/core/Motion.h"
#include "runtime/core/Scheduler.h"

namespace rt {

class Runtime {
public:
  // The current runtime; a real-clock one is made on first use.
  static Runtime& get();
  static bool exists();
  // Replaces the current runtime with a fresh one (everything registered
  // with the old one is dropped).
  static Runtime& resetVirtual();
  static Runtime& resetReal();

  ~Runtime();

  Clock& clock() { return *clock_; }
  double nowMs() const { return clock_->nowMs(); }
  bool isVirtual() const { return clock_->isVirtual(); }
  Scheduler& scheduler() { return scheduler_; }
  MotionEngine& motions() { return motions_; }

  double frameRate() const { return fps_; }
  void setFrameRate(double fps);
  double framePeriodMs() const { return 1000.0 / fps_; }
  // Frame ticks run so far.
  uint64_t frameCount() const { return frames_; }

  // Thread-safe: queues fn to run on the game thread at step 2 of an
  // iteration. Background jobs that will post later can announce themselves
  // with beginJob()/endJob(), so that a headless wait can let them finish.
  void post(std::function<void()> fn);
  void beginJob();
  void endJob();
  int pendingJobs() const;
  // Jobs announced with beginJob() that have not ended yet (queued work not
  // counted).
  int runningJobs() const;
  // Headless helper: delivers posted work and due timers at the current time
  // until no job is running and nothing is queued, or until realMs of real
  // time have passed. Returns true when everything settled. The clock does not
  // move, so only background work (network, file reads) is waited for.
  bool waitForJobs(double realMs);

  // Hooks set by the upper layers (display, render, backends).
  using Hook = std::function<void()>;
  void setEventPump(std::function<void(double maxWaitMs)> pump) { pump_ = std::move(pump); }
  void setFrameScriptsHook(Hook h) { frameScripts_ = std::move(h); }
  void setFrameAdvanceHook(Hook h) { frameAdvance_ = std::move(h); }
  void setRenderHook(Hook h) { render_ = std::move(h); }
  // Runs after each frame tick; the script driver and tests use it to observe.
  void setAfterFrameHook(Hook h) { afterFrame_ = std::move(h); }

  // The real loop: iterates until quit().
  void run();
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Virtual clock: advance by ms, running everything that falls due on the way.
  void step(double ms);
  // Virtual clock: advance to the next frame tick and run it.
  void tick();
  // Runs posted work and due timers at the current time, without a frame tick.
  void settle();

  // Calls fn, catching anything it throws. Returns false when it threw.
  bool guard(const std::function<void()>& fn);

private:
  explicit Runtime(std::unique_ptr<Clock> clock);
  void deliverPosted();
  void iterate(bool allowFrame);
  void frameTick();
  void restartFrames(double origin);
  double frameTime(uint64_t k) const;

  std::unique_ptr<Clock> clock_;
  Scheduler scheduler_;
  MotionEngine motions_;
  double fps_ = 30.0;
  double frameOrigin_ = 0.0;
  uint64_t framesSinceOrigin_ = 0;
  double nextFrameAt_ = 0.0;
  uint64_t frames_ = 0;
  bool quit_ = false;

  mutable std::mutex postMutex_;
  std::deque<std::function<void()>> posted_;
  int jobs_ = 0;

  std::function<void(double)> pump_;
  Hook frameScripts_, frameAdvance_, render_, afterFrame_;
};

}  // namespace rt
