#pragma once
// Scheduler: one-shot delays and repeating timers on the game thread.
//
// after(ms, fn) runs fn once, no earlier than ms later and never inside the
// call that scheduled it (0 ms runs at the next loop step). every(ms, fn)
// runs first one period after the start; each next deadline is the previous
// one plus the period. Under the real clock a loop that fell more than a
// period behind skips the missed runs; under the virtual clock the loop
// steps deadline by deadline, so nothing is ever skipped.
//
// Handles are positive; 0 means none. Cancelling 0, an unknown or a spent
// handle does nothing. A timer cancelled from inside another callback of the
// same loop step does not run, and a repeating timer cancelled inside its
// own callback is not re-armed. A closed LifeToken drops its timers.
//
// The static functions act on the scheduler of the current Runtime.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "runtime/core/LifeToken.h"

namespace rt {

using TimerId = uint32_t;

class Scheduler {
public:
  static TimerId after(int ms, std::function<void()> fn, LifeToken token = {});
  static TimerId every(int ms, std::function<void()> fn, LifeToken token = {});
  static void cancel(TimerId id);
  static bool active(TimerId id);

  // Instance side, used by the Runtime.
  TimerId add(double nowMs, int ms, bool repeat, std::function<void()> fn, LifeToken token);
  void remove(TimerId id);
  bool has(TimerId id) const;
  // Runs every timer due at nowMs, in deadline order (ties: creation order).
  // Timers added while this runs wait for the next call.
  void fireDue(double nowMs, bool skipMissed);
  // The earliest deadline of a live timer.
  std::optional<double> nextDeadline() const;
  std::size_t size() const { return timers_.size(); }
  void clear() { timers_.clear(); }

private:
  struct Timer {
    double deadline;
    double period;  // 0 for one-shot
    uint64_t seq;
    std::function<void()> fn;
    LifeToken token;
  };
  std::map<TimerId, Timer> timers_;
  // Shared by every runtime of the process, so a handle kept across a
  // runtime reset (tests, the script driver) never names a newer timer.
  static inline TimerId nextId_ = 1;
  uint64_t nextSeq_ = 1;
};

// A start/stop/reset wrapper over a repeating timer with one tick listener.
class PeriodicTimer {
public:
  explicit PeriodicTimer(int ms, LifeToken token = {}) : ms_(ms), token_(std::move(token)) {}
  ~PeriodicTimer() { stop(); }
  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  void start();
  void stop();
  // Stops and forgets how often it ticked.
  void reset();
  bool running() const { return id_ != 0 && Scheduler::active(id_); }
  int ticks() const { return ticks_; }
  void onTick(std::function<void()> fn) { listener_ = std::move(fn); }

private:
  int ms_;
  LifeToken token_;
  TimerId id_ = 0;
  int ticks_ = 0;
  std::function<void()> listener_;
};

}  // namespace rt
