// LevelOneDocument: the scripts of the scene frames. Every room and view
// records itself as the place to resume; a room hides the spots whose work
// is done, and room main3 keeps its exit to main4 behind the gate; a view
// names its way back, sets its entry flag and hides an item already taken;
// the hint buttons are wired and shown by the view table's rules. Close-ups
// record nothing, so a continued game starts in the scene behind them.
#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneScenes.h"
#include "level_one/Wiring.h"

namespace qh::levelone {

namespace {

void hide(rt::Clip& game, const std::string& name) { wiring::setShown(game.childNamed(name).get(), false); }

bool taken(const Data& data, int item) { return data.flag(Data::Family::obj_taken, item); }

}  // namespace

void LevelOneDocument::roomFrame(int room) {
  data_.setCurrentlabel("main" + std::to_string(room));
  if (room > scenes::kChainRooms) return;
  hideDoneSpots(room);
  if (room == scenes::kGateRoom) gateStep();
  // The four rooms of the chain have a hotspot flasher as their hint button.
  wiring::onClick(gameMc()->childNamed("hint_btn").get(), this, &LevelOneDocument::hintSeefun);
}

// A hidden spot takes its highlight ring with it; a taken item beside it goes too.
void LevelOneDocument::hideDoneSpots(int room) {
  rt::Clip& game = *gameMc();
  for (const scenes::SpotDone& spot : scenes::kSpotsDone) {
    if (spot.room != room || !scenes::spotDone(data_, spot)) continue;
    hide(game, "zoom" + std::to_string(spot.view));
    hide(game, "zom" + std::to_string(spot.view));
    if (spot.object != 0) hide(game, "object" + std::to_string(spot.object));
  }
}

// The exit behind the gate shows only once the gate has opened. The gate
// opens once, on the first entry after item 4 was used; from then on it
// stands open and its lever's spot is done.
void LevelOneDocument::gateStep() {
  rt::Clip& game = *gameMc();
  const std::string exit = "main" + std::to_string(scenes::kGateExit);
  hide(game, exit);
  auto gate = game.childAs<rt::Clip>("gate1");
  if (scenes::flagHolds(data_, scenes::kGateOpen)) {
    if (gate) gate->jump(rt::FrameNo{gate->frameCount()}, rt::After::Stop);
    wiring::setShown(game.childNamed(exit).get(), true);
    hide(game, "zoom" + std::to_string(scenes::kGateSpot));
    hide(game, "zom" + std::to_string(scenes::kGateSpot));
  } else if (scenes::flagHolds(data_, scenes::kGateOpens) && gate) {
    gate->jump(rt::FrameNo{2}, rt::After::Play);
  }
}

void LevelOneDocument::enterView(int room, std::string_view label) {
  backstr = "main" + std::to_string(room);
  data_.setCurrentlabel(label);
}

void LevelOneDocument::viewFrame(int view) {
  const scenes::View& v = scenes::kViewTable[static_cast<std::size_t>(view)];
  enterView(v.room, "zoom" + std::to_string(view));
  if (v.entry.n != 0) data_.setFlag(v.entry.family, v.entry.n);
  if (v.hint.kind != scenes::HintRule::Kind::Unwired) {
    if (auto hint = gameMc()->childAs<rt::Group>("hint_btn")) {
      wiring::onClick(hint->childNamed("mc").get(), this, &LevelOneDocument::hintSeefun);
      hint->setShown(scenes::hintShows(data_, v.hint));
    }
  }
  if (v.object != 0 && taken(data_, v.object)) hide(*gameMc(), "object" + std::to_string(v.object));
}

void LevelOneDocument::unlabelledViewFrame() {
  enterView(4, "zoom" + std::to_string(scenes::kUnlabelledViewResumesAs));
  wiring::setShown(gameMc()->childNamed("hint_btn").get(), false);
}

void LevelOneDocument::closeupFrame(int closeup) {
  if (closeup == scenes::kClueCloseup) data_.setFlag(Data::Family::Clue_saw, scenes::kClueCloseupFlag);
}

}  // namespace qh::levelone
