#pragma once
// Level 14 hosted by the real shell on its built movie (Zova14.qhm), with
// zova14 as its controller, and what its tests read of a scene.
#include "engine/HostedLevelFixture.h"
#include "levels/level14/zova14.h"

namespace qh::test {

class Level14 : public HostedLevel<zova14> {
protected:
  void SetUp() override { startOnMap(14, QH_LEVEL14_MOVIE, [] { return std::make_shared<zova14>(); }); }

  // The level's view of that label in its content table.
  static const ViewContent& view(std::string_view label) {
    const ViewContent* v = zova14::tables().setup.content->view(label);
    if (!v) throw std::logic_error("no view " + std::string(label));
    return *v;
  }
  // The first kind instance of type K among the view's steps.
  template <class K>
  static const K& kindOf(std::string_view label) {
    for (const KindStep& s : view(label).steps)
      if (const K* k = std::get_if<K>(&s)) return *k;
    throw std::logic_error("no such kind in " + std::string(label));
  }
  std::shared_ptr<rt::Clip> tile(const char* puzzle, int k) const {
    auto p = clip(puzzle);
    return p ? p->childAs<rt::Clip>((puzzle == std::string("puzz61") ? "a" : "q") + std::to_string(k)) : nullptr;
  }
  std::vector<int> frames(const char* puzzle, int tiles) const {
    std::vector<int> out;
    for (int k = 1; k <= tiles; ++k) out.push_back(tile(puzzle, k)->frame().n);
    return out;
  }
  bool atLast(const std::string& name) const {
    auto k = clip(name);
    return k && k->frame().n == k->frameCount();
  }
};

}  // namespace qh::test
