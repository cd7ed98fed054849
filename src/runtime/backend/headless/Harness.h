#pragma once
// Harness: the headless runtime for tests and the script driver.
//
// Constructing one installs a fresh Runtime with a virtual clock (everything
// registered with the previous runtime is dropped), makes a 1600x900 stage
// and lets the runtime's frame ticks drive it. Time then moves only through
// step() and tick(). Input injection and screenshots live beside it.
//
// Paths are dotted child names from the stage (see findPath); a query on a
// path that finds nothing, or a node of the wrong kind, gives no value.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Runtime.h"
#include "runtime/core/Value.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace rt::headless {

class Harness {
public:
  Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  StageRoot& stage() { return *stage_; }
  const std::shared_ptr<StageRoot>& stagePtr() const { return stage_; }
  Runtime& runtime() { return Runtime::get(); }

  // Advances virtual time by ms, firing timers and frame ticks on the way.
  void step(double ms) { Runtime::get().step(ms); }
  // Advances to the next frame tick and runs it.
  void tick() { Runtime::get().tick(); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }

  NodePtr find(std::string_view path) const;
  std::shared_ptr<Clip> clip(std::string_view path) const;
  std::optional<int> frameOf(std::string_view path) const;
  // The clip's current label (or the nearest before it); none when the clip
  // is missing or no label stands on or before its frame.
  std::optional<std::string> labelOf(std::string_view path) const;
  // A property of the node at path; undefined when either is missing.
  Value prop(std::string_view path, std::string_view key) const;

private:
  std::shared_ptr<StageRoot> stage_;
};

}  // namespace rt::headless
