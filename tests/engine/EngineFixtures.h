#pragma once
// Small pieces for the engine tests: a stand-in shell that is a display
// node (so the controller finds it as its display root) and a controller
// built on the engine that logs the handlers it runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/LevelController.h"
#include "runtime/display/Group.h"
#include "shell/MainSaveRecord.h"

namespace qh::test {

class FakeHost : public rt::Group, public LevelHostApi {
public:
  bool promoRotates() const override { return true; }
  MainSaveRecord& mainRecord() override { return record_; }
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
  void app_gamestartgameentrydatasavefun() override {}
  void app_gamestardatasavefun(int) override {}
  void app_gamerewardcoinsavefun(int) override {}

  rt::LifeToken life;

private:
  MainSaveRecord record_;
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

}  // namespace qh::test
