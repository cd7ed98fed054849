// Our side of the hit-test comparison with the peer (peer.mjs): the same two
// trees built from the peer's JSON with our nodes, every point checked
// against the peer's answer, then our time per hit test on the unchanged
// tree and right after a node moved. scripts/bench --peer makes the JSON
// (QH_PEER_SCENES names it) and times the peer alternately with this.
//
// Target: at least 50 times faster per hit test than the peer, on both
// trees, unchanged and right after a change.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Runtime.h"
#include "runtime/display/Input.h"
#include "runtime/display/Stage.h"

namespace {

using json = nlohmann::json;

struct PeerScene {
  std::string name;
  std::shared_ptr<rt::StageRoot> stage = std::make_shared<rt::StageRoot>();
  std::unordered_map<const rt::Node*, int> listening;  // node -> its pre-order id
  std::vector<rt::Node*> preorder;
  std::vector<rt::Point> points;
  std::vector<int> answers;  // the peer's
  rt::Node* moved = nullptr;
  std::string disagreement;  // empty when every point agrees

  // [kind, x, y, scaleX, scaleY, rotation, shown, listening, w, h, children]
  rt::NodePtr build(const json& e) {
    rt::NodePtr n;
    const std::string kind = e[0];
    if (kind == "g") {
      n = std::make_shared<rt::Group>();
    } else {
      auto s = std::make_shared<rt::ShapeNode>();
      double w = e[8], h = e[9];
      s->items().push_back(kind == "r" ? rt::ShapeItem::rect(0, 0, w, h, rt::Color::rgb(0x445566))
                                       : rt::ShapeItem::ellipse(0, 0, w, h, rt::Color::rgb(0xaa3300)));
      n = s;
    }
    n->setPos(e[1], e[2]);
    n->setScale(e[3], e[4]);
    n->setRotation(e[5]);
    n->setShown(e[6]);
    if (e[7].get<bool>()) listening[n.get()] = int(preorder.size());
    preorder.push_back(n.get());
    if (rt::Group* g = n->asGroup())
      for (const auto& c : e[10]) g->put(build(c));
    return n;
  }

  int ours(rt::Point p) const {
    auto it = listening.find(rt::hitTarget(*stage, p));
    return it == listening.end() ? -1 : it->second;
  }

  void check() {
    int differ = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      int a = ours(points[i]);
      if (a == answers[i]) continue;
      if (differ++ == 0) {
        char at[160];
        std::snprintf(at, sizeof at, "first at (%.3f, %.3f): ours %d, the peer's %d", points[i].x, points[i].y, a,
                      answers[i]);
        disagreement = at;
      }
    }
    if (differ) disagreement = std::to_string(differ) + " of " + std::to_string(points.size()) + " points disagree, " + disagreement;
  }
};

std::vector<std::unique_ptr<PeerScene>>& scenes() {
  static std::vector<std::unique_ptr<PeerScene>> all;
  return all;
}

bool load(const char* path, std::string& why) {
  std::ifstream in(path ? path : "");
  if (!path || !in) {
    why = "no peer scenes: scripts/bench --peer makes them (QH_PEER_SCENES)";
    return false;
  }
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    why = std::string("the peer scenes in ") + path + " are not JSON";
    return false;
  }
  for (const auto& s : doc["scenes"]) {
    auto scene = std::make_unique<PeerScene>();
    scene->name = s["name"];
    scene->stage->put(scene->build(s["tree"]));
    for (const auto& p : s["points"]) scene->points.push_back({p[0], p[1]});
    for (const auto& a : s["answers"]) scene->answers.push_back(a);
    scene->moved = scene->preorder.at(s["moved"].get<std::size_t>());
    scene->check();
    scenes().push_back(std::move(scene));
  }
  return true;
}

void tap(benchmark::State& state, PeerScene* s, bool afterChange) {
  if (!s->disagreement.empty()) return state.SkipWithError(s->disagreement.c_str());
  const double baseX = s->moved->x();
  std::size_t i = 0;
  int k = 0;
  for (auto _ : state) {
    if (afterChange) s->moved->setX(baseX + (++k % 2) * 3);
    benchmark::DoNotOptimize(rt::hitTarget(*s->stage, s->points[i]));
    if (++i == s->points.size()) i = 0;
  }
  s->moved->setX(baseX);
  state.counters["points agreeing"] = double(s->points.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  rt::Runtime::resetVirtual();
  std::string why;
  if (!load(std::getenv("QH_PEER_SCENES"), why)) {
    std::fprintf(stderr, "peer_bench: %s\n", why.c_str());
    return 1;
  }
  for (auto& s : scenes()) {
    PeerScene* scene = s.get();
    benchmark::RegisterBenchmark(("PeerHitTest/" + scene->name).c_str(),
                                 [scene](benchmark::State& st) { tap(st, scene, false); });
    benchmark::RegisterBenchmark(("PeerHitTestAfterChange/" + scene->name).c_str(),
                                 [scene](benchmark::State& st) { tap(st, scene, true); });
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
