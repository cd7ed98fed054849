// Frame tick and property traversal of a tree of 2,000 nodes with 200
// running clips (each clip holds nine shapes on every frame, two of them
// keyframed, so every advance reconciles placements and moves art), and a
// tap right after a tick: every tap in a playing level comes after one.
//
// Targets: one frame tick under 15 microseconds; a tap (press and release)
// right after a tick under 5 microseconds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Input.h"
#include "runtime/display/Stage.h"

namespace {

class BenchLibrary : public rt::SymbolResolver {
public:
  BenchLibrary() {
    auto shape = std::make_shared<rt::SymbolDesc>();
    shape->id = "dot";
    shape->kind = rt::SymbolDesc::Kind::Shape;
    shape->shapes.push_back(rt::ShapeItem::circle(0, 0, 4, rt::Color::rgb(0x3366cc)));
    symbols_["dot"] = shape;

    auto anim = std::make_shared<rt::SymbolDesc>();
    anim->id = "anim";
    anim->timeline.frameCount = 12;
    anim->timeline.labels = {{"a", 1}, {"b", 6}};
    for (int i = 0; i < 9; ++i) {
      rt::PlacementDesc p;
      p.symbol = "dot";
      p.name = "d" + std::to_string(i);
      p.depth = i + 1;
      p.first = 1;
      p.last = 12;
      p.keys.push_back({1, double(i * 10), 0, 1, 1, 0, 1});
      if (i < 2)
        for (int f = 2; f <= 12; ++f) p.keys.push_back({f, double(i * 10 + f), double(f), 1, 1, 0, 1});
      anim->timeline.placements.push_back(p);
    }
    symbols_["anim"] = anim;
  }
  std::shared_ptr<const rt::SymbolDesc> find(const std::string& id) const override {
    auto it = symbols_.find(id);
    return it == symbols_.end() ? nullptr : it->second;
  }

private:
  std::map<std::string, std::shared_ptr<rt::SymbolDesc>> symbols_;
};

struct Scene {
  std::shared_ptr<rt::StageRoot> stage = std::make_shared<rt::StageRoot>();
  std::size_t nodes = 0;

  Scene() {
    rt::Runtime::resetVirtual();
    auto lib = std::make_shared<BenchLibrary>();
    // 200 clips of 10 nodes in 10 groups, laid out in a grid: groups of
    // 5 by 4 clips, 100 units apart, in two rows of five groups.
    for (int g = 0; g < 10; ++g) {
      auto group = std::make_shared<rt::Group>();
      group->setName("g" + std::to_string(g));
      group->setPos((g % 5) * 320.0, (g / 5) * 420.0);
      stage->put(group);
      for (int c = 0; c < 20; ++c) {
        auto clip = rt::buildInstance(lib, "anim", group.get());
        clip->setName("c" + std::to_string(c));
        clip->setPos((c % 5) * 100.0 + 10, (c / 5) * 100.0 + 10);
        clip->setProp("strName", "item");
        tapListener(*clip);
      }
    }
    rt::attachStageToRuntime(stage);
    count(*stage);
  }
  // A tap on a clip is heard by the clip, as buttons in a level are.
  static void tapListener(rt::Node& clip) {
    static_cast<rt::Clip&>(clip).listen(rt::PointerKind::Tap, rt::namedHandler("tap", [](rt::PointerEvent&) {}));
  }
  void count(const rt::Group& g) {
    for (const auto& c : g.children()) {
      ++nodes;
      if (const rt::Group* sub = c->asGroup()) count(*sub);
    }
  }
};

void BM_FrameTick(benchmark::State& state) {
  Scene scene;
  rt::Runtime& rt = rt::Runtime::get();
  for (auto _ : state) rt.tick();
  state.counters["nodes"] = double(scene.nodes);
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

// The resting dot d5 of the first clip of the first group: painted first, so
// the search crosses every other group, each changed by the tick.
constexpr rt::Point kFirstClipDot{10 + 50, 10};

void tap(rt::StageRoot& stage, rt::Point at) {
  rt::PointerInput::press(stage, at);
  rt::PointerInput::release(stage, at);
}

// The tap alone, timed right after each tick.
void BM_TapAfterFrameTick(benchmark::State& state) {
  Scene scene;
  rt::Runtime& rt = rt::Runtime::get();
  for (auto _ : state) {
    rt.tick();
    auto start = std::chrono::steady_clock::now();
    tap(*scene.stage, kFirstClipDot);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (rt::hitTarget(*scene.stage, kFirstClipDot)->name() != "c0") state.SkipWithError("the tap missed the clip");
}
BENCHMARK(BM_TapAfterFrameTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameTickThenTap(benchmark::State& state) {
  Scene scene;
  rt::Runtime& rt = rt::Runtime::get();
  for (auto _ : state) {
    rt.tick();
    tap(*scene.stage, kFirstClipDot);
  }
}
BENCHMARK(BM_FrameTickThenTap)->Unit(benchmark::kMicrosecond);

int sumProps(const rt::Group& g) {
  int n = 0;
  for (const auto& c : g.children()) {
    if (c->propOr("strName").truthy()) ++n;
    if (const rt::Group* sub = c->asGroup()) n += sumProps(*sub);
  }
  return n;
}

void BM_PropertyTraversal(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(sumProps(*scene.stage));
  state.counters["nodes"] = double(scene.nodes);
}
BENCHMARK(BM_PropertyTraversal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
