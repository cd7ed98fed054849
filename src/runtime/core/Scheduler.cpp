/*
 * Keeps timers in a map keyed by handle and fires the due ones in deadline order. The static calls
 * look up the current Runtime each time and pass its clock reading to add(). A closed token makes
 * a timer count as absent at once, though its entry can stay in the map until fireDue() runs.
 */
#include "runtime/core/Scheduler.h"

#include <algorithm>
#include <vector>

#include "runtime/core/Runtime.h"

namespace rt {

TimerId Scheduler::after(int ms, std::function<void()> fn, LifeToken token) {
  Runtime& r = Runtime::get();
  return r.scheduler().add(r.nowMs(), ms, false, std::move(fn), std::move(token));
}

TimerId Scheduler::every(int ms, std::function<void()> fn, LifeToken token) {
  Runtime& r = Runtime::get();
  return r.scheduler().add(r.nowMs(), ms, true, std::move(fn), std::move(token));
}

void Scheduler::cancel(TimerId id) { Runtime::get().scheduler().remove(id); }
bool Scheduler::active(TimerId id) { return Runtime::get().scheduler().has(id); }

TimerId Scheduler::add(double nowMs, int ms, bool repeat, std::function<void()> fn, LifeToken token) {
  if (!token.alive()) return 0;
  if (ms < 0) ms = 0;
  // A repeating timer needs a positive period, or it would fire forever
  // within one step.
  double period = repeat ? std::max(1, ms) : 0.0;
  TimerId id = nextId_++;
  // Handle 0 means no timer, so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  timers_[id] = Timer{nowMs + (repeat ? period : ms), period, nextSeq_++, std::move(fn), std::move(token)};
  return id;
}

void Scheduler::remove(TimerId id) {
  if (id != 0) timers_.erase(id);
}

bool Scheduler::has(TimerId id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second.token.alive();
}

// Due timers are listed first and looked up again by handle before each call, because a callback
// may add or erase entries of timers_.
void Scheduler::fireDue(double nowMs, bool skipMissed) {
  struct Due { double deadline; uint64_t seq; TimerId id; };
  std::vector<Due> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (!it->second.token.alive()) {
      it = timers_.erase(it);
      continue;
    }
    if (it->second.deadline <= nowMs) due.push_back({it->second.deadline, it->second.seq, it->first});
    ++it;
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.deadline != b.deadline ? a.deadline < b.deadline : a.seq < b.seq;
  });
  for (const Due& d : due) {
    auto it = timers_.find(d.id);
    if (it == timers_.end()) continue;  // cancelled by an earlier callback
    Timer& t = it->second;
    if (!t.token.alive()) {
      timers_.erase(it);
      continue;
    }
    // Invoke a copy, so that the callback may cancel or replace its timer.
    std::function<void()> fn = t.fn;
    // Re-arming or erasing comes before the call, so a repeating timer that cancels itself stays
    // cancelled and a spent one-shot already reads as inactive.
    if (t.period > 0) {
      t.deadline += t.period;
      // With period 100, deadline 100 and nowMs 350, the next deadline is 400; without skipMissed
      // it is 200, still due at the next call.
      if (skipMissed)
        while (t.deadline <= nowMs) t.deadline += t.period;
    } else {
      timers_.erase(it);
    }
    Runtime::get().guard(fn);
  }
}

std::optional<double> Scheduler::nextDeadline() const {
  std::optional<double> best;
  for (const auto& [id, t] : timers_) {
    if (!t.token.alive()) continue;
    if (!best || t.deadline < *best) best = t.deadline;
  }
  return best;
}

void PeriodicTimer::start() {
  if (running()) return;
  id_ = Scheduler::every(ms_, [this] {
    ++ticks_;
    if (listener_) {
      // The copy keeps the running function alive if it calls onTick() to replace itself.
      auto l = listener_;
      l();
    }
  }, token_);
}

void PeriodicTimer::stop() {
  // Runtime::get() would create a runtime just to cancel a timer in it, hence the check.
  if (id_ != 0 && Runtime::exists()) Scheduler::cancel(id_);
  id_ = 0;
}

void PeriodicTimer::reset() {
  stop();
  ticks_ = 0;
}

}  // namespace rt
