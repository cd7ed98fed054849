/*
 * Runs tweens: Motion's static calls forward to the current runtime's MotionEngine, which holds
 * the running motions in creation order. add() records start and goal values and takes properties
 * away from older motions of the same target; update() computes values from the elapsed time, so
 * uneven ticks do not add up errors. Completions run last, once the list is whole again, so they
 * may add or cancel motions.
 */
#include "runtime/core/Motion.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Runtime.h"

namespace rt {

double applyEase(Ease e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Ease::QuadOut: return 1.0 - (1.0 - t) * (1.0 - t);
    // The formula gives 0.5 at t = 0.1 but only about 0.999 at t = 1, hence the separate case for
    // the end.
    case Ease::ExpoOut: return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::Linear: return t;
  }
  return t;
}

MotionId Motion::to(std::shared_ptr<Tweenable> target, double seconds, MotionGoal goal, Ease ease,
                    std::function<void()> done, LifeToken token) {
  Runtime& r = Runtime::get();
  return r.motions().add(r.nowMs(), std::move(target), seconds, goal, ease, std::move(done), std::move(token));
}

void Motion::cancel(MotionId id) { Runtime::get().motions().cancel(id); }
void Motion::cancelFor(const Tweenable& target) { Runtime::get().motions().cancelFor(&target); }
bool Motion::active(MotionId id) { return Runtime::get().motions().active(id); }

MotionId MotionEngine::add(double nowMs, std::shared_ptr<Tweenable> target, double seconds, MotionGoal goal,
                           Ease ease, std::function<void()> done, LifeToken token) {
  // 0 is the id for "no motion"; done is dropped without being called.
  if (!target || !token.alive()) return 0;
  Item item{nextId_++, target, nowMs, std::max(0.0, seconds) * 1000.0, ease, {}, std::move(done), std::move(token)};
  // Skips 0 when the counter wraps around, as add() returns it for a refused motion.
  if (nextId_ == 0) nextId_ = 1;
  auto track = [&](TweenProp p, const std::optional<double>& v) {
    // The start is the target's present value, so a motion replacing another halfway goes on from
    // there without a jump.
    if (v) item.tracks.push_back({p, target->tweenGet(p), *v});
  };
  track(TweenProp::X, goal.x);
  track(TweenProp::Y, goal.y);
  track(TweenProp::ScaleX, goal.scaleX);
  track(TweenProp::ScaleY, goal.scaleY);
  track(TweenProp::Alpha, goal.alpha);
  // The new motion takes its properties over from older motions of the
  // same target; an older motion left with none is dropped silently.
  for (auto it = motions_.begin(); it != motions_.end();) {
    if (it->target == target) {
      for (auto& t : it->tracks)
        for (const auto& n : item.tracks)
          if (t.prop == n.prop) t.live = false;
      bool any = std::any_of(it->tracks.begin(), it->tracks.end(), [](const Track& t) { return t.live; });
      if (!any) {
        it = motions_.erase(it);
        continue;
      }
    }
    ++it;
  }
  MotionId id = item.id;
  motions_.push_back(std::move(item));
  return id;
}

void MotionEngine::cancel(MotionId id) {
  motions_.erase(std::remove_if(motions_.begin(), motions_.end(), [&](const Item& m) { return m.id == id; }),
                 motions_.end());
}

void MotionEngine::cancelFor(const Tweenable* target) {
  motions_.erase(std::remove_if(motions_.begin(), motions_.end(),
                                [&](const Item& m) { return m.target.get() == target; }),
                 motions_.end());
}

bool MotionEngine::active(MotionId id) const {
  // A motion whose token has closed stays in the list until the next update(), so the token is
  // tested too.
  return std::any_of(motions_.begin(), motions_.end(), [&](const Item& m) { return m.id == id && m.token.alive(); });
}

void MotionEngine::update(double nowMs) {
  struct Completion {
    std::function<void()> done;
    LifeToken token;
  };
  std::vector<Completion> completions;
  std::vector<Item> current;
  current.swap(motions_);
  std::vector<Item> keep;
  for (auto& m : current) {
    // Dropped without completion; the target keeps the values it last had.
    if (!m.token.alive()) continue;
    // A motion without duration ends at its first update, and the division by zero is avoided.
    double t = m.durationMs <= 0 ? 1.0 : (nowMs - m.startMs) / m.durationMs;
    double f = applyEase(m.ease, t);
    bool ended = t >= 1.0;
    for (const auto& tr : m.tracks) {
      if (!tr.live) continue;
      // From 0 to 100 in 1000 ms with QuadOut, 250 ms gives t = 0.25, f = 0.4375 and the value
      // 43.75. At the end the goal itself is set, free of rounding.
      m.target->tweenSet(tr.prop, ended ? tr.to : tr.from + (tr.to - tr.from) * f);
    }
    if (ended) {
      // Held back until every motion has moved, so a completion sees all targets at this tick's
      // values.
      if (m.done) completions.push_back({std::move(m.done), m.token});
    } else {
      keep.push_back(std::move(m));
    }
  }
  // Motions added by setters during the update (none in practice) are kept.
  for (auto& m : motions_) keep.push_back(std::move(m));
  motions_.swap(keep);
  // A completion that closes a token (leaving a level) stops the later
  // completions tied to it.
  for (auto& c : completions)
    if (c.token.alive()) Runtime::get().guard(c.done);
}

}  // namespace rt
