// LevelController: navigation by the name of the tapped object. Arrows,
// hot spots, back and close buttons are named after where they lead; one
// tap handler on the whole art timeline turns the name into a go-to.
#include "engine/LevelController.h"

namespace qh {

namespace {

constexpr std::string_view kArrowSound = "arrowsnd";

// "main1".."main12" (no leading zero).
bool isRoomArrow(std::string_view name) {
  if (name.size() < 5 || name.size() > 6 || name.substr(0, 4) != "main") return false;
  std::string_view digits = name.substr(4);
  if (digits[0] == '0') return false;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12;
}

}  // namespace

void LevelController::zoomFun(rt::PointerEvent& e) {
  if (!gameMc || !e.target) return;
  const std::string name = e.target->name();
  // A label the art lacks (or a return label not yet set) ignores the tap.
  auto has = [&](const std::string& label) { return !label.empty() && gameMc->frameOfLabel(label).has_value(); };
  auto go = [&](const std::string& label) {
    if (!has(label)) return;
    playsound(kArrowSound);
    gameMc->jump(label, rt::After::Stop);
  };

  if (name == "downbtn") {
    if (!has(backFrame)) return;
    gameMc->jump(backFrame, rt::After::Stop);
    playsound(kArrowSound);
    applyConsumedCloseUps();
  } else if (name == "closeBtn") {
    if (!has(lastFrame)) return;
    if (auto box = slotContainer(); box && !lastobj.empty())
      if (auto s = box->childNamed(lastobj)) s->setShown(true);
    playsound(kArrowSound);
    applyConsumedCloseUps();
    playsound(kArrowSound);
    gameMc->jump(lastFrame, rt::After::Stop);
  } else if (name == "main" || isRoomArrow(name)) {
    go(name);
  } else if (name == "bmain1") {
    go("main1");
  } else if (name == "dmain3") {
    go("main3");
  } else if (name == "zoom21A") {
    go("zoom22");
  } else if (name.find("zoom") != std::string::npos && name[0] != 'f') {
    if (!has(name)) return;
    gameMc->jump(name, rt::After::Stop);
    playsound(kArrowSound);
    // The view's handler has just recorded it as the label to resume.
    auto pause = gameMc->childAs<rt::Clip>("pauseMc");
    if (pause && pause->frame().n == 1) saveData();
  }
}

}  // namespace qh
