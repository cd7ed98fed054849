#pragma once
// Clip: a group with a timeline of frames, labels, placed children and
// frame scripts.
//
// The rules that game code relies on:
// - Frame numbers count from 1 (FrameNo); script bindings use indexes from 0
//   (FrameIdx).
// - jump() to another frame enters it at once: children are reconciled,
//   new instances are built and constructed and run their first-frame
//   scripts, then the destination's script runs, all before jump() returns.
//   A jump to the frame already shown only sets the running flag. The flag
//   is set before the entry, so whatever code run during the entry does to
//   it stands.
// - Binding a script to the frame a constructed clip shows makes it pending:
//   it runs once at the start of the next frame tick (even when stopped)
//   unless the clip leaves the frame first.
// - A running clip advances one frame per tick and loops; a running
//   one-frame clip does nothing.
// - Placed instances keep their identity while the playhead stays inside
//   their span; one that code removed is not rebuilt until the span is left
//   and entered again. Children added by code are never touched by the
//   timeline.
//
// Subclasses bound to a linkage name override onConstruct(), which runs once
// after the instance and its whole subtree exist, children before parents.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"

namespace rt {

struct FrameNo {
  int n = 1;
};
struct FrameIdx {
  int i = 0;
};
inline FrameIdx idx(FrameNo f) { return {f.n - 1}; }
using FrameRef = std::variant<FrameNo, std::string>;
enum class After { Stop, Play };
struct LabelAt {
  std::string name;
  FrameNo frame;
};
using Script = std::function<void()>;

class Clip : public Group {
public:
  Clip();
  ~Clip() override;

  FrameNo frame() const;
  int frameCount() const;
  // The label of the current frame, else of the nearest labelled frame
  // before it (the first in file order when a frame has several); none when
  // there is none.
  std::optional<std::string> labelHere() const;
  // Every label with its frame, in rising frame order (file order within a frame).
  const std::vector<LabelAt>& labels() const;
  std::optional<FrameNo> frameOfLabel(std::string_view label) const;

  // False (and nothing happens) for an unknown label. Numbers are clamped to
  // 1..frameCount.
  bool jump(const FrameRef& target, After after);
  void halt();
  void run();
  bool isRunning() const;
  // Halts, then enters the next frame; on the last frame it only halts.
  void stepForward();

  void setFrameScript(FrameIdx frame, Script script);
  bool hasFrameScript(FrameIdx frame) const;
  bool hasPendingScript() const;

  // Art masks recorded from the timeline: whether this child is a mask
  // placement (it clips other children and is not painted itself), and the
  // mask that clips a child (null when none). Masks are never set by code.
  bool isMask(const Node& child) const;
  const Node* maskOf(const Node& child) const;
  // The placement whose live instance `child` is; null for a child that code
  // added (or took away and put back).
  const PlacementDesc* placementOf(const Node& child) const;

  // Also drops every frame script and a pending run.
  void discard() override;

  Clip* asClip() override { return this; }
  const Clip* asClip() const override { return this; }

  // --- used by the builder, the stage ticker and the movie layer ---
  // Sets the timeline this clip plays (before it is built).
  void setTimeline(std::shared_ptr<const SymbolDesc> symbol, std::shared_ptr<const SymbolResolver> resolver);
  const SymbolDesc* symbol() const;
  // Where this clip's placements find their symbols (its movie's library);
  // null for a clip made by code.
  const SymbolResolver* symbols() const;
  bool constructed() const;

protected:
  virtual void onConstruct() {}

private:
  struct Impl;
  friend struct ClipAccess;
  std::unique_ptr<Impl> impl_;
  void onChildRemoved(Node& n) override;
};

using ClipPtr = std::shared_ptr<Clip>;

// Builds an instance of a symbol with its whole subtree, runs the
// construction hooks (children first) and then the first-frame scripts.
// The instance is attached to `parent` at `index` (when given) before any of
// its code runs. Returns null for an unknown symbol. Nested symbols that the
// resolver does not know are left out of the tree.
NodePtr buildInstance(std::shared_ptr<const SymbolResolver> resolver, const std::string& symbolId,
                      Group* parent = nullptr, std::size_t index = SIZE_MAX);

// The frame tick's display phases, for the stage the runtime is showing:
// (a) pending scripts recorded before the tick began, in binding order; a
//     clip that is off the stage keeps its pending script until a tick finds
//     it on the stage (still showing that frame);
// (b) playhead advance of the running clips on `stage`, in tree pre-order,
//     at most once per tick. A clip is skipped when something other than
//     this phase set its frame after the previous phase (b) ended or during
//     this one: a jump (also one to the frame shown), a step, a nested
//     entry, its own construction. So a clip that code sent to frame N shows
//     frame N for one tick first, and a clip built during a tick does not
//     advance in it.
// Frame entries nest at most kMaxEntryDepth deep; a deeper one is refused
// (and logged), which stops scripts that send each other back and forth.
inline constexpr int kMaxEntryDepth = 64;
void runPendingScripts(StageRoot& stage);
void advanceClips(StageRoot& stage);

// Makes `stage` the stage that the current Runtime's frame ticks drive
// (phases a and b above).
void attachStageToRuntime(const std::shared_ptr<StageRoot>& stage);

}  // namespace rt
