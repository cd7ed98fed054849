#pragma once
// Clock: the runtime's monotonic time in milliseconds (a double, so a frame
// period of 1000/30 ms stays exact enough). RealClock reads the steady clock;
// VirtualClock only moves when told, which is what headless tests and the
// script driver use.

#include <chrono>

namespace rt {

class Clock {
public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;
  virtual bool isVirtual() const = 0;
};

class RealClock final : public Clock {
public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double nowMs() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }
  bool isVirtual() const override { return false; }

private:
  std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
public:
  double nowMs() const override { return now_; }
  bool isVirtual() const override { return true; }
  // Moves time to t; time never goes backwards.
  void setNow(double t) {
    if (t > now_) now_ = t;
  }

private:
  double now_ = 0.0;
};

}  // namespace rt
