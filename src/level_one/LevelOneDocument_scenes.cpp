// LevelOneDocument: the scripts of the scene frames that need only the
// level's state: every room and view records itself as the place to
// resume, a view names its way back and sets its entry flag, and the hint
// buttons are wired and shown by the view table's rules.
#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneScenes.h"
#include "level_one/Wiring.h"

namespace qh::levelone {

void LevelOneDocument::roomFrame(int room) {
  data_.setCurrentlabel("main" + std::to_string(room));
  // The four rooms of the chain have a hotspot flasher as their hint button.
  if (room <= scenes::kChainRooms)
    wiring::onClick(gameMc()->childNamed("hint_btn").get(), this, &LevelOneDocument::hintSeefun);
}

void LevelOneDocument::enterView(int room, std::string_view label) {
  backstr = "main" + std::to_string(room);
  data_.setCurrentlabel(label);
}

void LevelOneDocument::viewFrame(int view) {
  const scenes::View& v = scenes::kViewTable[static_cast<std::size_t>(view)];
  enterView(v.room, "zoom" + std::to_string(view));
  if (v.entry.n != 0) data_.setFlag(v.entry.family, v.entry.n);
  if (v.hint.kind == scenes::HintRule::Kind::Unwired) return;
  auto hint = gameMc()->childAs<rt::Group>("hint_btn");
  if (!hint) return;
  wiring::onClick(hint->childNamed("mc").get(), this, &LevelOneDocument::hintSeefun);
  hint->setShown(scenes::hintShows(data_, v.hint));
}

void LevelOneDocument::unlabelledViewFrame() {
  enterView(4, "zoom" + std::to_string(scenes::kUnlabelledViewResumesAs));
  wiring::setShown(gameMc()->childNamed("hint_btn").get(), false);
}

}  // namespace qh::levelone
