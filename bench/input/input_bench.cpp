// Pointer dispatch over a large tree, and the pixel-exact overlap test.
// Targets: one tap (hit test plus dispatch) over 2,000 nodes with 500
// interactive ones under 2 microseconds while the tree stays as it is, and
// under 5 microseconds right after a change; the overlap of two 200 by 200
// objects at accuracy 1 under 100 microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "runtime/core/Runtime.h"
#include "runtime/display/Input.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"
#include "shell/HitTest.h"

using namespace rt;

namespace {

// 100 panels, each a group with 9 decoration shapes and 5 buttons (a group
// with one shape child and three listeners): 2,000 nodes, 500 listening.
std::shared_ptr<StageRoot> bigTree(int& taps) {
  auto stage = std::make_shared<StageRoot>();
  auto art = std::make_shared<Group>();
  stage->put(art);
  art->listen(PointerKind::Tap, namedHandler("zoom", [&taps](PointerEvent&) { ++taps; }));
  for (int p = 0; p < 100; ++p) {
    auto panel = std::make_shared<Group>();
    panel->setPos((p % 10) * 150.0, (p / 10) * 80.0);
    art->put(panel);
    for (int d = 0; d < 9; ++d) {
      auto s = std::make_shared<ShapeNode>();
      s->items().push_back(ShapeItem::rect(d * 15.0, 60, 10, 10, Color::rgb(0x445566)));
      panel->put(s);
    }
    for (int b = 0; b < 5; ++b) {
      auto button = std::make_shared<Group>();
      button->setPos(b * 28.0, 0);
      auto face = std::make_shared<ShapeNode>();
      face->items().push_back(ShapeItem::ellipse(0, 0, 25, 25, Color::rgb(0xAA3300)));
      button->put(face);
      for (auto k : {PointerKind::Press, PointerKind::Release, PointerKind::Tap})
        button->listen(k, namedHandler("h", [](PointerEvent&) {}));
      panel->put(button);
    }
  }
  return stage;
}

void BM_TapOverLargeTree(benchmark::State& state) {
  Runtime::resetVirtual();
  int taps = 0;
  auto stage = bigTree(taps);
  // The first panel's first button: painted first, so the search crosses
  // every other panel before it gets there.
  Point at{12, 12};
  for (auto _ : state) {
    PointerInput::press(*stage, at);
    PointerInput::release(*stage, at);
  }
  if (taps != int(state.iterations())) state.SkipWithError("the tap missed its target");
}
BENCHMARK(BM_TapOverLargeTree);

// A tap right after a decoration of a panel in the middle of the tree moved
// (the tap alone is timed).
void BM_TapAfterChange(benchmark::State& state) {
  Runtime::resetVirtual();
  int taps = 0;
  auto stage = bigTree(taps);
  auto& art = static_cast<Group&>(*stage->childAt(0));
  NodePtr moved = static_cast<Group&>(*art.childAt(55)).childAt(3);
  Point at{12, 12};
  int i = 0;
  for (auto _ : state) {
    moved->setX(45 + (++i % 2) * 3);
    auto start = std::chrono::steady_clock::now();
    PointerInput::press(*stage, at);
    PointerInput::release(*stage, at);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (taps != int(state.iterations())) state.SkipWithError("the tap missed its target");
}
BENCHMARK(BM_TapAfterChange)->UseManualTime();

void BM_HitTargetOnly(benchmark::State& state) {
  int taps = 0;
  auto stage = bigTree(taps);
  for (auto _ : state) benchmark::DoNotOptimize(hitTarget(*stage, {12, 12}));
}
BENCHMARK(BM_HitTargetOnly);

void BM_OverlapTwo200Objects(benchmark::State& state) {
  auto stage = std::make_shared<StageRoot>();
  auto doc = std::make_shared<Group>();
  doc->setMovieRoot(true);
  stage->put(doc);
  auto a = std::make_shared<Group>(), b = std::make_shared<Group>();
  VectorCanvas(*a).fillCircle(100, 100, 100, 0xFFFFFF);
  VectorCanvas(*b).fillCircle(100, 100, 100, 0xFFFFFF);
  a->setPos(300, 300);
  b->setPos(310, 305);
  doc->put(a);
  doc->put(b);
  for (auto _ : state) {
    auto r = qh::HitTest::complexHitTestObject(*a, *b, 1);
    if (!r.ok() || !r.value()) state.SkipWithError("no overlap found");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_OverlapTwo200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
