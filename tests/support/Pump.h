#pragma once
// pumpUntil: runs the current runtime's posted work and due timers (without
// moving its clock) until pred() holds or realMs of real time pass. For tests
// that wait on background threads; returns whether pred() came true.

#include <chrono>
#include <thread>

#include "runtime/core/Runtime.h"

namespace qhtest {

template <class Pred>
bool pumpUntil(Pred pred, double realMs = 10000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(realMs);
  auto& rt = rt::Runtime::get();
  for (;;) {
    rt.settle();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace qhtest
