// LevelOneDocument: building the document, the map of the game timeline's
// frame scripts, and the handlers through which the level's buttons reach
// the host.
#include "level_one/LevelOneDocument.h"

#include "level_one/LevelOneScenes.h"
#include "level_one/Wiring.h"
#include "runtime/display/TextBox.h"

namespace qh::levelone {

// Climbs from the node itself through its parents, so a null node gives null. The const_cast lets
// clips holding a const node still reach the document's Data and host.
LevelOneDocument* LevelOneDocument::of(const rt::Node* node) {
  for (const rt::Node* n = node; n; n = n->parent())
    if (auto* doc = dynamic_cast<const LevelOneDocument*>(n)) return const_cast<LevelOneDocument*>(doc);
  return nullptr;
}

void LevelOneDocument::onConstruct() {
  halt();
  bindFrameScripts();
}

// Scripts are bound to frame numbers, as the timeline's frames are fixed;
// frame 56 has no label of its own.
void LevelOneDocument::bindFrameScripts() {
  rt::Clip* game = gameMc();
  // A timeline with too few frames gets no scripts at all, rather than some bound past its end.
  if (!game || game->frameCount() < scenes::kFrames) return;
  // The scene tables count frames from 1 and the runtime's index from 0: frame 56 is bound at
  // index 55.
  auto at = [game](int frame, rt::Script script) { game->setFrameScript(rt::FrameIdx{frame - 1}, std::move(script)); };
  at(1, [this] { waitForHost(); });
  at(scenes::kTitleFrame, [this] { titleFrame(); });
  at(scenes::kSetupFrame, [this] { setupFrame(); });
  for (int room = 1; room <= scenes::kRooms; ++room) at(scenes::roomFrame(room), [this, room] { roomFrame(room); });
  for (int view = 1; view <= scenes::kViews; ++view) at(scenes::viewFrame(view), [this, view] { viewFrame(view); });
  at(scenes::kUnlabelledViewFrame, [this] { unlabelledViewFrame(); });
  for (int k = 1; k <= scenes::kCloseups; ++k) at(scenes::closeupFrame(k), [this, k] { closeupFrame(k); });
  at(scenes::kEndFrame, [this] { endFrame(); });
}

// The drag and clock end while the document's clips still exist, before the base class discards
// the movie. stopClock must come before the reset, as it does nothing once Time is null.
void LevelOneDocument::discard() {
  endDrag();
  stopClock();
  Time.reset();
  SelfContainedLevelMovie::discard();
}

void LevelOneDocument::waitForHost() {
  rt::Clip* game = gameMc();
  game->halt();
  // The host sets theParent and then sends the timeline to "start" itself.
  if (theParent) game->jump(std::string("start"), rt::After::Stop);
}

// The flag lives as a property of the timeline, where the host can reach it, so it is read afresh
// on each call.
bool LevelOneDocument::pausevar() const {
  rt::Clip* game = gameMc();
  return game && game->propOr("pausevar").truthy();
}

bool LevelOneDocument::sount() const {
  rt::Clip* game = gameMc();
  return game && game->propOr("sount").truthy();
}

void LevelOneDocument::setTimelineFlag(const char* name, bool value) {
  if (rt::Clip* game = gameMc()) game->setProp(name, rt::Value(value));
}

// Null until the title frame has opened the record.
std::shared_ptr<rt::LocalStore> LevelOneDocument::sharedobj() {
  return sharedobj_ ? sharedobj_->storeHandle() : nullptr;
}

void LevelOneDocument::updateCoins() {
  rt::Clip* game = gameMc();
  if (!game || !theParent) return;
  // The box is looked up on each call, since the timeline's frames need not all hold one; without
  // it nothing is shown.
  auto* coins = dynamic_cast<rt::TextBox*>(game->childNamed("txtCoins").get());
  if (!coins) return;
  coins->setTakesPointer(false);
  coins->setText(std::to_string(theParent->shellValues().tcoin));
}

// --- handlers of the level document --------------------------------------------------

void LevelOneDocument::Homeplayfun() {
  if (theParent) theParent->backhomefunction();
}

// Home during play: removel stops play and stores the seconds in the record before the host takes
// over. Homeplayfun, used on the title and completion frames, has no play to stop.
void LevelOneDocument::Homeclickfun() {
  LevelHostApi* host = theParent;
  removel();
  if (host) host->backhomefunction();
}

void LevelOneDocument::onEarnFun() {
  if (theParent) theParent->levelgame_storebtn_fun();
}

void LevelOneDocument::moregameclickfun() {
  if (theParent) theParent->Moregamesfun();
}

void LevelOneDocument::promoappgameclickfun() {
  rt::Clip* game = gameMc();
  auto ads = game ? game->childAs<rt::Clip>("Adsmc") : nullptr;
  // The host gets the promotion's number counted from 0: with the clip on frame 3 it receives 2.
  if (theParent && ads) theParent->Gameapp_moregamebtn_fun(ads->frame().n - 1);
}

void LevelOneDocument::soundActions() {
  if (theParent) theParent->app_settingbtn_fun(nullptr);
}

void LevelOneDocument::WalkThroughfun() {
  if (theParent) theParent->WalkThroughfun(1);
}

void LevelOneDocument::rateusbtnfun() {
  if (theParent) theParent->rateusfun(1);
}

void LevelOneDocument::pauseGame() {
  // The timer itself keeps ticking during a pause; timerFun returns without counting while this
  // flag is set.
  setTimelineFlag("pausevar", true);
  rt::Mixer::silenceAll();
  if (theParent) theParent->LevelGamepopMcFun();
}

// Fields and record are both emptied before the jump, because the title frame restores from the
// record when it holds a game in progress. The result of clear() is dropped on purpose: a failure
// does not hold up the restart.
void LevelOneDocument::playagnfn() {
  data_.resets();
  if (sharedobj_) (void)sharedobj_->clear();
  if (rt::Clip* game = gameMc()) game->jump(std::string("start"), rt::After::Stop);
}

}  // namespace qh::levelone
