// LevelController: hints. In a view the hint button opens and closes; in a
// room the marks beside the visible hot spots show for 1000 ms.
#include "engine/LevelController.h"
#include "engine/PlayNodes.h"
#include "runtime/core/Scheduler.h"

namespace qh {

namespace {

constexpr int kBlinkMs = 1000;
constexpr int kMarks = 100;

// The mark `hzoom<i>` whose hot spot `zoom<i>` is shown on the current frame.
rt::NodePtr markOfVisibleSpot(const rt::Clip& art, int i) {
  const std::string n = std::to_string(i);
  auto mark = art.childNamed("hzoom" + n);
  if (!mark) return nullptr;
  auto spot = art.childNamed("zoom" + n);
  return spot && spot->shown() ? mark : nullptr;
}

void showMark(const rt::NodePtr& mark, bool shown) {
  if (rt::Group* g = mark->asGroup())
    if (auto mc = g->childNamed("mc")) mc->setShown(shown);
}

}  // namespace

void LevelController::hintSeefun() {
  if (!gameMc) return;
  gamezoomlabelname = gameMc->labelHere().value_or("");
  const std::string& here = gamezoomlabelname;
  if (here.find("zoom") != std::string::npos || here.find("iner") != std::string::npos) {
    auto button = gameMc->childAs<rt::Clip>("hint_btn");
    if (!button || !button->shown()) return;
    button->jump(rt::FrameNo{button->frame().n == 1 ? 2 : 1}, rt::After::Stop);
    // Each frame may carry a caption of its own, which starts on its first
    // language; the one now shown speaks the level's.
    play::stopAt(button->childNamed("lang_mc"), languge);
    if (auto part = button->childAs<rt::Interactive>("clsbtn"))
      part->listen(rt::PointerKind::Tap, rt::bindHandler(this, &LevelController::hintSeefun));
  } else if (here.find("main") != std::string::npos) {
    checkzmbtn();
  }
}

void LevelController::checkzmbtn() {
  if (!gameMc) return;
  std::weak_ptr<rt::Node> weak = weak_from_this();
  for (int i = 1; i <= kMarks; ++i) {
    auto mark = markOfVisibleSpot(*gameMc, i);
    if (!mark) continue;
    showMark(mark, true);
    rt::Scheduler::after(
        kBlinkMs,
        [weak] {
          if (auto self = weak.lock()) static_cast<LevelController*>(self.get())->checkhintfal();
        },
        levelLife());
  }
}

void LevelController::checkhintfal() {
  if (!gameMc) return;
  for (int i = 1; i <= kMarks; ++i)
    if (auto mark = markOfVisibleSpot(*gameMc, i)) showMark(mark, false);
}

}  // namespace qh
