// LevelOneDocument: the free hints. In a room the hint button is the room's
// hotspot flasher, which makes every highlight ring of the room flash once;
// in a view the hint box opens at the view's own frame.
#include "level_one/LevelOneDocument.h"
#include "level_one/Wiring.h"

namespace qh::levelone {

void LevelOneDocument::hintSeefun() {
  rt::Clip* game = gameMc();
  if (!game) return;
  const std::string label = game->labelHere().value_or("");
  gamezoomlabelname = label;
  gamezoomlastName = label.size() > 4 ? label.substr(4) : std::string();
  if (label.find("zoom") != std::string::npos || label.find("iner") != std::string::npos) {
    auto box = game->childAs<rt::Clip>("hintbox");
    // While the box shows, a request changes nothing.
    if (!box || box->shown()) return;
    playsound("draw");
    box->setShown(true);
    box->jump(label, rt::After::Stop);
    wiring::onClick(box->childNamed("clo").get(), this, &LevelOneDocument::hintboxclosebtnfun);
  } else if (label.find("main") != std::string::npos) {
    checkzmbtn();
  }
}

void LevelOneDocument::checkzmbtn() {
  rt::Clip* game = gameMc();
  auto flasher = game ? game->childAs<rt::Clip>("hint_btn") : nullptr;
  if (flasher) flasher->jump(rt::FrameNo{2}, rt::After::Play);
}

void LevelOneDocument::hintboxclosebtnfun() {
  rt::Clip* game = gameMc();
  auto box = game ? game->childAs<rt::Clip>("hintbox") : nullptr;
  if (!box) return;
  wiring::offClick(box->childNamed("clo").get(), this, &LevelOneDocument::hintboxclosebtnfun);
  box->setShown(false);
}

}  // namespace qh::levelone
