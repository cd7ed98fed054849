// LevelController: attaching to the art timeline, the label vocabulary and
// the binding of label handlers, and the shell-facing members of the core.
#include <unordered_map>

#include "engine/FrameLabelVocabulary.h"
#include "levelhost/LevelArtContract.h"
#include "engine/LevelController.h"

namespace qh {

namespace {

using Handler = void (LevelController::*)();

// One row pairs a label with the member that runs when the timeline reaches a frame so labelled.
// The pointer is called on the controller itself, so where a handler is virtual a level's override
// runs, although the row names the base class.
struct LabelBinding {
  // A view of a string literal, so it stays valid for the whole run and can be copied into the map
  // and the array built below.
  std::string_view label;
  Handler handler;
};

// The one table from label to handler, in binding order.
constexpr LabelBinding kLabelHandlers[] = {
    {"add", &LevelController::addHandler},
    {"start", &LevelController::startHandler},
    {"inst", &LevelController::instHandler},
    {"game", &LevelController::gameHandler},
    {"main1", &LevelController::main1Handler},
    {"main2", &LevelController::main2Handler},
    {"main3", &LevelController::main3Handler},
    {"main4", &LevelController::main4Handler},
    {"main5", &LevelController::main5Handler},
    {"main6", &LevelController::main6Handler},
    {"main7", &LevelController::main7Handler},
    {"main8", &LevelController::main8Handler},
    {"zoom1", &LevelController::zoom1Handler},
    {"zoom2", &LevelController::zoom2Handler},
    {"zoom3", &LevelController::zoom3Handler},
    {"zoom4", &LevelController::zoom4Handler},
    {"zoom5", &LevelController::zoom5Handler},
    {"zoom6", &LevelController::zoom6Handler},
    {"zoom7", &LevelController::zoom7Handler},
    {"zoom8", &LevelController::zoom8Handler},
    {"zoom9", &LevelController::zoom9Handler},
    {"zoom10", &LevelController::zoom10Handler},
    {"zoom11", &LevelController::zoom11Handler},
    {"zoom12", &LevelController::zoom12Handler},
    {"zoom13", &LevelController::zoom13Handler},
    {"zoom14", &LevelController::zoom14Handler},
    {"zoom15", &LevelController::zoom15Handler},
    {"zoom16", &LevelController::zoom16Handler},
    {"zoom17", &LevelController::zoom17Handler},
    {"zoom18", &LevelController::zoom18Handler},
    {"zoom19", &LevelController::zoom19Handler},
    {"zoom20", &LevelController::zoom20Handler},
    {"zoom21", &LevelController::zoom21Handler},
    {"zoom22", &LevelController::zoom22Handler},
    {"zoom23", &LevelController::zoom23Handler},
    {"zoom24", &LevelController::zoom24Handler},
    {"zoom25", &LevelController::zoom25Handler},
    {"zoom26", &LevelController::zoom26Handler},
    {"zoom27", &LevelController::zoom27Handler},
    {"zoom28", &LevelController::zoom28Handler},
    {"zoom29", &LevelController::zoom29Handler},
    {"zoom30", &LevelController::zoom30Handler},
    {"zoom31", &LevelController::zoom31Handler},
    {"zoom32", &LevelController::zoom32Handler},
    {"zoom33", &LevelController::zoom33Handler},
    {"zoom34", &LevelController::zoom34Handler},
    {"zoom35", &LevelController::zoom35Handler},
    {"zoom36", &LevelController::zoom36Handler},
    {"zoom37", &LevelController::zoom37Handler},
    {"zoom38", &LevelController::zoom38Handler},
    {"zoom39", &LevelController::zoom39Handler},
    {"zoom40", &LevelController::zoom40Handler},
    {"zoom41", &LevelController::zoom41Handler},
    {"zoom42", &LevelController::zoom42Handler},
    {"zoom43", &LevelController::zoom43Handler},
    {"zoom44", &LevelController::zoom44Handler},
    {"zoom45", &LevelController::zoom45Handler},
    {"zoom46", &LevelController::zoom46Handler},
    {"zoom47", &LevelController::zoom47Handler},
    {"zoom48", &LevelController::zoom48Handler},
    {"zoom61", &LevelController::zoom61Handler},
    {"zoom62", &LevelController::zoom62Handler},
    {"iner1", &LevelController::iner1Handler},
    {"iner2", &LevelController::iner2Handler},
    {"iner3", &LevelController::iner3Handler},
    {"iner4", &LevelController::iner4Handler},
    {"iner5", &LevelController::iner5Handler},
    {"iner6", &LevelController::iner6Handler},
    {"iner7", &LevelController::iner7Handler},
    {"iner8", &LevelController::iner8Handler},
    {"iner9", &LevelController::iner9Handler},
    {"iner10", &LevelController::iner10Handler},
    {"iner11", &LevelController::iner11Handler},
    {"iner12", &LevelController::iner12Handler},
    {"iner13", &LevelController::iner13Handler},
    {"iner14", &LevelController::iner14Handler},
    {"iner15", &LevelController::iner15Handler},
    {"iner16", &LevelController::iner16Handler},
    {"cong", &LevelController::congHandler},
};
// The loops over the table run to kFrameLabelCount, so a row added or removed without changing
// that constant has to stop the build. The rows are add, start, inst and game, 8 rooms, 50 views,
// 16 close-ups and cong, 79 together. Size alone is checked here: a label spelled twice would
// still pass.
static_assert(std::size(kLabelHandlers) == kFrameLabelCount);

// Built once, on the first call, and handed out by reference, so a lookup is one hash probe
// instead of a walk over the table. The numbers are row positions, for example 0 for add, 4 for
// main1 and 12 for zoom1.
const std::unordered_map<std::string_view, std::size_t>& labelIndex() {
  static const auto index = [] {
    std::unordered_map<std::string_view, std::size_t> m;
    // emplace leaves an existing key alone, so if a label stood in two rows the first row would be
    // the one found.
    for (std::size_t i = 0; i < kFrameLabelCount; ++i) m.emplace(kLabelHandlers[i].label, i);
    return m;
  }();
  return index;
}

// Walks the tree depth first and turns tab focus off on each interactive node it meets. The cast
// and the group test are independent, so a node that is both is switched off and still descended
// into. The walk reaches the nodes present at the call; whatever is put into the tree later is not
// touched by it.
void untabAll(rt::Node& n) {
  if (auto* i = dynamic_cast<rt::Interactive*>(&n)) i->setTabEnabled(false);
  if (rt::Group* g = n.asGroup())
    for (const auto& child : g->children()) untabAll(*child);
}

}  // namespace

// The labels in table order, so position i here is the same i that frameLabelIndex returns for
// that label. With the two a caller can go from index to name and back.
const std::array<std::string_view, kFrameLabelCount>& frameLabelVocabulary() {
  static const auto labels = [] {
    std::array<std::string_view, kFrameLabelCount> a{};
    for (std::size_t i = 0; i < kFrameLabelCount; ++i) a[i] = kLabelHandlers[i].label;
    return a;
  }();
  return labels;
}

// Matches the whole label exactly, case included. A name outside the table gives nullopt, which
// addFrameScriptsToLabels takes as a label to leave alone; zoom49 is such a name, since the views
// go from zoom48 straight to zoom61.
std::optional<std::size_t> frameLabelIndex(std::string_view label) {
  auto it = labelIndex().find(label);
  if (it == labelIndex().end()) return std::nullopt;
  return it->second;
}

// Decides which saved labels sharedfun may resume at. iner3 is turned down by its first four
// characters, whatever the art contract says of it. A label shorter than four characters does no
// harm, as substr then returns what there is.
bool isResumeLabel(std::string_view label) {
  return artcontract::isSceneLabel(label) && label.substr(0, 4) != "iner";
}

// --- attaching -----------------------------------------------------------------

void LevelController::init(std::shared_ptr<rt::Clip> art, LevelHostApi& shell) {
  // The save record is read before the check for art, so it is loaded even when the controller has
  // no timeline to drive.
  initsharedobj();
  gameMc = std::move(art);
  mcRoot = &shell;
  // scriptFor copies this token into each script it makes, so it has to be set before the first
  // script is bound below.
  life_ = shell.levelLife();
  if (!gameMc) return;
  gameMc->halt();
  untabAll(*gameMc);
  gamecontaineraddFrameScriptsToLabels();
}

// Wraps a handler as a frame script that does not own the controller. A strong pointer captured
// here would let a script stored in the art keep the controller alive.
rt::Script LevelController::scriptFor(Handler method) {
  // weak_from_this gives an empty pointer until a shared_ptr owns the controller, and the scripts
  // would then do nothing, so init must not be run from a constructor.
  std::weak_ptr<rt::Node> weak = weak_from_this();
  rt::LifeToken life = life_;
  return [weak, life, method] {
    // Two separate tests: the level can be over while something still holds the controller, and
    // the controller can be gone by itself. In either case the script does nothing.
    if (!life.alive()) return;
    if (auto self = weak.lock()) (static_cast<LevelController*>(self.get())->*method)();
  };
}

// Binds just the first frame, index 0. The table's handlers are bound later, when that frame's
// script runs gameHandler1, and not during init.
void LevelController::gamecontaineraddFrameScriptsToLabels() {
  gameMc->setFrameScript(rt::FrameIdx{0}, scriptFor(&LevelController::gameHandler1));
}

void LevelController::gameHandler1() { addFrameScriptsToLabels(); }

// Goes by the labels the art carries, not by the table, so a table label this art lacks is simply
// skipped and an art label the table lacks gets no script from here.
void LevelController::addFrameScriptsToLabels() {
  if (!gameMc) return;
  // Every label by itself, in the timeline's order: a name on two frames
  // binds both, and of two known labels on one frame the later one wins.
  for (const rt::LabelAt& l : gameMc->labels()) {
    auto i = frameLabelIndex(l.name);
    if (!i) continue;
    // setFrameScript takes a FrameIdx, where 0 is the first frame, so the label's frame is
    // converted with rt::idx before binding.
    gameMc->setFrameScript(rt::idx(l.frame), scriptFor(kLabelHandlers[*i].handler));
  }
}

// The shell-facing members and the handlers of "start", "inst", "game" and
// "cong" live with the play screens (LevelController_start.cpp and the others).

// --- the engine's label handlers -------------------------------------------------

void LevelController::addHandler() {
  if (gameMc) gameMc->jump(std::string("start"), rt::After::Stop);
}

// Rooms and views record themselves as the resume label; close-ups record
// nothing. Levels override the handlers of scenes with work.
void LevelController::main1Handler() { enterScene("main1"); }
// enterScene puts the label into currentlabel and the in-memory record and sets the saved marker;
// writing the file is left to saveData. Once main2 is recorded and saved, sharedfun can pick it up
// and startgame jumps there. An override that leaves out enterScene keeps the previous scene as
// the resume label.
void LevelController::main2Handler() { enterScene("main2"); }
void LevelController::main3Handler() { enterScene("main3"); }
void LevelController::main4Handler() { enterScene("main4"); }
void LevelController::main5Handler() { enterScene("main5"); }
void LevelController::main6Handler() { enterScene("main6"); }
void LevelController::main7Handler() { enterScene("main7"); }
void LevelController::main8Handler() { enterScene("main8"); }
void LevelController::zoom1Handler() { enterScene("zoom1"); }
void LevelController::zoom2Handler() { enterScene("zoom2"); }
void LevelController::zoom3Handler() { enterScene("zoom3"); }
void LevelController::zoom4Handler() { enterScene("zoom4"); }
void LevelController::zoom5Handler() { enterScene("zoom5"); }
void LevelController::zoom6Handler() { enterScene("zoom6"); }
void LevelController::zoom7Handler() { enterScene("zoom7"); }
void LevelController::zoom8Handler() { enterScene("zoom8"); }
void LevelController::zoom9Handler() { enterScene("zoom9"); }
void LevelController::zoom10Handler() { enterScene("zoom10"); }
void LevelController::zoom11Handler() { enterScene("zoom11"); }
void LevelController::zoom12Handler() { enterScene("zoom12"); }
void LevelController::zoom13Handler() { enterScene("zoom13"); }
void LevelController::zoom14Handler() { enterScene("zoom14"); }
void LevelController::zoom15Handler() { enterScene("zoom15"); }
void LevelController::zoom16Handler() { enterScene("zoom16"); }
void LevelController::zoom17Handler() { enterScene("zoom17"); }
void LevelController::zoom18Handler() { enterScene("zoom18"); }
void LevelController::zoom19Handler() { enterScene("zoom19"); }
void LevelController::zoom20Handler() { enterScene("zoom20"); }
void LevelController::zoom21Handler() { enterScene("zoom21"); }
void LevelController::zoom22Handler() { enterScene("zoom22"); }
void LevelController::zoom23Handler() { enterScene("zoom23"); }
void LevelController::zoom24Handler() { enterScene("zoom24"); }
void LevelController::zoom25Handler() { enterScene("zoom25"); }
void LevelController::zoom26Handler() { enterScene("zoom26"); }
void LevelController::zoom27Handler() { enterScene("zoom27"); }
void LevelController::zoom28Handler() { enterScene("zoom28"); }
void LevelController::zoom29Handler() { enterScene("zoom29"); }
void LevelController::zoom30Handler() { enterScene("zoom30"); }
void LevelController::zoom31Handler() { enterScene("zoom31"); }
void LevelController::zoom32Handler() { enterScene("zoom32"); }
void LevelController::zoom33Handler() { enterScene("zoom33"); }
void LevelController::zoom34Handler() { enterScene("zoom34"); }
void LevelController::zoom35Handler() { enterScene("zoom35"); }
void LevelController::zoom36Handler() { enterScene("zoom36"); }
void LevelController::zoom37Handler() { enterScene("zoom37"); }
void LevelController::zoom38Handler() { enterScene("zoom38"); }
void LevelController::zoom39Handler() { enterScene("zoom39"); }
void LevelController::zoom40Handler() { enterScene("zoom40"); }
void LevelController::zoom41Handler() { enterScene("zoom41"); }
void LevelController::zoom42Handler() { enterScene("zoom42"); }
void LevelController::zoom43Handler() { enterScene("zoom43"); }
void LevelController::zoom44Handler() { enterScene("zoom44"); }
void LevelController::zoom45Handler() { enterScene("zoom45"); }
void LevelController::zoom46Handler() { enterScene("zoom46"); }
void LevelController::zoom47Handler() { enterScene("zoom47"); }
void LevelController::zoom48Handler() { enterScene("zoom48"); }
// These two follow zoom48 directly in the table, at index 60 and 61. A view's index is therefore
// its number plus 11 only up to zoom48, which has 59.
void LevelController::zoom61Handler() { enterScene("zoom61"); }
void LevelController::zoom62Handler() { enterScene("zoom62"); }
// The close-ups stay in the table although they do nothing here, so their frames still get a
// script and a level's override needs no binding of its own. currentlabel keeps the scene entered
// before: with iner1 opened from zoom5, the resume label is still zoom5.
void LevelController::iner1Handler() {}
void LevelController::iner2Handler() {}
void LevelController::iner3Handler() {}
void LevelController::iner4Handler() {}
void LevelController::iner5Handler() {}
void LevelController::iner6Handler() {}
void LevelController::iner7Handler() {}
void LevelController::iner8Handler() {}
void LevelController::iner9Handler() {}
void LevelController::iner10Handler() {}
void LevelController::iner11Handler() {}
void LevelController::iner12Handler() {}
void LevelController::iner13Handler() {}
void LevelController::iner14Handler() {}
void LevelController::iner15Handler() {}
void LevelController::iner16Handler() {}

}  // namespace qh
