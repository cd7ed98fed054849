#pragma once
// Motion: tweens of a node's position, scale and alpha over real time.
//
// A motion starts from the values the target has when it is created and
// reaches its goal after the given seconds, following an ease (quadratic
// ease-out unless told otherwise). Motions are updated once per frame tick;
// at the end the goal values are set exactly, then the completion runs.
// Motions that end in the same tick complete in creation order.
//
// Overwrite rule: a new motion on a target takes over the properties it
// animates from every older motion of that target; an older motion left with
// nothing to animate is dropped without its completion. Removing the target
// from the stage does not stop its motion; closing its token does (no
// completion).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/LifeToken.h"

namespace rt {

enum class Ease { QuadOut, ExpoOut, Linear };
double applyEase(Ease e, double t);

enum class TweenProp { X, Y, ScaleX, ScaleY, Alpha };

// What a motion can animate. Node implements it.
class Tweenable {
public:
  virtual ~Tweenable() = default;
  virtual double tweenGet(TweenProp p) const = 0;
  virtual void tweenSet(TweenProp p, double v) = 0;
};

struct MotionGoal {
  std::optional<double> x{}, y{}, scaleX{}, scaleY{}, alpha{};
};

using MotionId = uint32_t;

class Motion {
public:
  static MotionId to(std::shared_ptr<Tweenable> target, double seconds, MotionGoal goal,
                     Ease ease = Ease::QuadOut, std::function<void()> done = {}, LifeToken token = {});
  static void cancel(MotionId id);
  static void cancelFor(const Tweenable& target);
  static bool active(MotionId id);
};

class MotionEngine {
public:
  MotionId add(double nowMs, std::shared_ptr<Tweenable> target, double seconds, MotionGoal goal, Ease ease,
               std::function<void()> done, LifeToken token);
  void cancel(MotionId id);
  void cancelFor(const Tweenable* target);
  bool active(MotionId id) const;
  // Moves every motion to nowMs; runs the completions of those that ended.
  void update(double nowMs);
  std::size_t size() const { return motions_.size(); }
  void clear() { motions_.clear(); }

private:
  struct Track {
    TweenProp prop;
    double from, to;
    bool live = true;
  };
  struct Item {
    MotionId id;
    std::shared_ptr<Tweenable> target;
    double startMs, durationMs;
    Ease ease;
    std::vector<Track> tracks;
    std::function<void()> done;
    LifeToken token;
  };
  std::vector<Item> motions_;
  // Shared by every runtime of the process, so a handle kept across a
  // runtime reset (tests, the script driver) never names a newer motion.
  static inline MotionId nextId_ = 1;
};

}  // namespace rt
