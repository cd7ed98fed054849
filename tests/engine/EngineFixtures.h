#pragma once
// Small pieces for the engine tests: a stand-in shell that is a display
// node (so the controller finds it as its display root), one whose library
// holds the effect sounds, a controller built on the engine that logs the
// handlers it runs, and an item put into the strip.
#include <memory>
#include <string>
#include <vector>

#include "engine/LevelController.h"
#include "runtime/core/Value.h"
#include "runtime/display/Group.h"
#include "runtime/movie/Library.h"

namespace qh::test {

// The stand-in keeps the shell values as plain fields, so tests set `tcoin`
// or `main_languge` directly; `record` holds what the level wrote.
class FakeHost : public rt::Group, public LevelHostApi {
public:
  int32_t tcoin = 100;
  std::string main_languge = "english";
  std::string langvar = "english";
  bool main_bgsoundon = true;
  bool main_effctsound = true;
  int32_t moregamespromo1 = 1;
  rt::ValueMap record;

  ShellValues shellValues() const override {
    return {tcoin, main_languge, langvar, main_bgsoundon, main_effctsound, moregamespromo1};
  }
  bool promoRotates() const override { return true; }
  void setMoregamespromo1(int32_t value) override {
    moregamespromo1 = value;
    record.set("moregamespromo1", rt::Value(int(value)));
  }
  std::shared_ptr<const rt::Library> soundLibrary() const override { return nullptr; }
  rt::LifeToken levelLife() override {
    if (life.empty()) life = rt::LifeToken::make();
    return life;
  }
  void saveMainData() override {}
  void backhomefunction() override {}
  void LevelGamepopMcFun() override {}
  void app_settingbtn_fun(const rt::PointerEvent* = nullptr) override {}
  void Gameapp_moregamebtn_fun(int) override {}
  void showPendingInterstitial() override {}
  void levelgame_storebtn_fun() override {}
  void Moregamesfun() override {}
  void WalkThroughfun(int) override {}
  void rateusfun(int) override {}
  void skipPuzzle(SkipCallback) override {}
  void withdrawSkipPuzzle() override { ++withdrawn; }
  void app_gamestartgameentrydatasavefun() override {}
  void app_gamestardatasavefun(int) override {}
  void app_gamerewardcoinsavefun(int) override {}

  rt::LifeToken life;
  int withdrawn = 0;
};

// The stand-in with the effect sounds the play code makes, and effects on.
class SoundHost : public FakeHost {
public:
  SoundHost() {
    std::vector<rt::SoundClipPtr> sounds;
    for (const char* n : {"arrowsnd", "itemcollect", "click", "slide"}) {
      auto s = std::make_shared<rt::SoundClip>();
      s->name = n;
      sounds.push_back(s);
    }
    library_ = std::make_shared<rt::Library>(std::vector<std::shared_ptr<const rt::SymbolDesc>>{}, sounds, "shell");
    main_effctsound = true;
  }
  std::shared_ptr<const rt::Library> soundLibrary() const override { return library_; }

private:
  std::shared_ptr<rt::Library> library_;
};

// A level built on the engine: logs its engine handlers and gives Play and
// the play set-up the plain behaviour the tests need (a new game starts
// empty; play resumes at the resume label with the pause art at frame 1).
class TraceController : public LevelController {
public:
  explicit TraceController(int level = 11) : LevelController(LevelParameterSet{level}) {}
  std::vector<std::string> trace;

  void addHandler() override {
    trace.push_back("add");
    LevelController::addHandler();
  }
  void startHandler() override {
    trace.push_back("start");
    LevelController::startHandler();
  }
  void gameHandler() override {
    trace.push_back("game");
    if (auto pause = gameMc->childAs<rt::Clip>("pauseMc")) pause->jump(rt::FrameNo{1}, rt::After::Stop);
    gameMc->jump(currentlabel, rt::After::Stop);
  }
  void main1Handler() override {
    trace.push_back("main1");
    LevelController::main1Handler();
  }
  // Play on the start screen.
  void play() {
    resets();
    sharedobj.clear();
    gameMc->jump(std::string("game"), rt::After::Stop);
  }
  // Continue on the start screen.
  void resume() { gameMc->jump(std::string("game"), rt::After::Stop); }
};

// Puts item `item` into strip slot `slot` as a finished pick-up leaves it:
// the slot taken, its clip on the item's frame, shown and named after the
// item, and the strip laid out again.
inline void putInStrip(LevelController& c, int slot, int item) {
  c.placed[static_cast<std::size_t>(slot)] = true;
  c.slotClip(slot)->jump(rt::FrameNo{item}, rt::After::Stop);
  c.slotClip(slot)->setShown(true);
  c.slotClip(slot)->setProp("strName", rt::Value("i" + std::to_string(item)));
  c.restore();
}

}  // namespace qh::test
