#pragma once
// A level built on the interaction kinds, hosted by the real shell on its
// built movie (HostedLevel), with what the levels' tests do beyond the
// engine's helpers: put an item in the strip, turn a view's dials to the
// answer its tables give, and buy a mini-puzzle's skip in the shell's
// dialog. A level's fixture derives from LevelWorld<Class> and calls
// startOnMap in its SetUp.
#include <string>
#include <string_view>

#include "engine/EngineFixtures.h"
#include "engine/HostedLevelFixture.h"
#include "levels/puzzles/LevelTables.h"
#include "runtime/display/Find.h"

namespace qh::test {

template <class Level>
class LevelWorld : public HostedLevel<Level> {
protected:
  using HostedLevel<Level>::c;
  // Puts item F into the first free slot, as a pick-up leaves it.
  void give(int item) { putInStrip(*c, c->checkEmpyplace(), item); }
  // The dial lock of a view, as the level's tables give it.
  static const DialLockKind& lockOf(std::string_view view) {
    const ViewContent* v = Level::tables().setup.content->view(view);
    return std::get<DialLockKind>(v->steps.front());
  }
  // Every dial of the view's lock turned to its answer (a dial starts on 1).
  void dialAnswer(std::string_view view) {
    const DialLockKind& k = lockOf(view);
    for (int i = 1; i <= k.dials; ++i)
      for (int t = 1; t < k.answers[static_cast<std::size_t>(i)]; ++t)
        this->tap(this->inClip(std::string(k.clip), "q" + std::to_string(i)));
  }
  // The skip bought in the shell's dialog.
  void buySkip() {
    this->tap(this->child("skip_btn"));
    ASSERT_TRUE(rt::findPath(*this->shell, "coin_puzzle_skip")->shown());
    this->tap(rt::findPath(*this->shell, "coin_puzzle_skip.btn1"));
  }
};

}  // namespace qh::test
