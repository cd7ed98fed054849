#pragma once
// Test-only levels that implement the host contracts the way real levels
// do, small enough to show every path of hosting, pausing and leaving:
// - TestSelfContainedLevel: the document class of the fixture level 1 movie
//   (title "start" with Play and Home, play set-up "game" starting a clock,
//   room "main1", completion "end").
// - TestLevelController: a controller for an art-only level movie, attached
//   the way controllers attach (frame 1 script binds the labels, "add" goes
//   to "start"); Play leads to "game", which starts the clock. In the room
//   the hint button asks the shell for a paid skip of a mini-puzzle.
// Both start a clock and a long one-shot delay with the host's level life;
// StrayFires counts delay runs, which must never happen after a leave.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Scheduler.h"
#include "runtime/sound/Mixer.h"
#include "runtime/storage/LocalStore.h"
#include "levelhost/LevelHostApi.h"

namespace qh::test {

struct StrayFires {
  static inline int count = 0;
};

class TestSelfContainedLevel : public SelfContainedLevelMovie {
public:
  static void registerClass();

  void updateCoins() override;
  void saveData() override;
  std::shared_ptr<rt::LocalStore> sharedobj() override { return store_; }
  void soundreset() override;
  void removel() override;

  // Ends the level with the given stars (its closing animation's end).
  void complete(int stars);

  // What the shell did, as seen from the level.
  bool parentAndStageSetAtStart = false;
  int timeCount = 0;
  int saveCalls = 0, soundresetCalls = 0, removelCalls = 0, coinCalls = 0;

protected:
  void onConstruct() override;

private:
  void startScreen();
  void gameSetup();
  void endScreen();
  void setFlag(const char* name, bool v);
  std::shared_ptr<rt::LocalStore> store_;
  rt::TimerId clock_ = 0;
  int stars_ = 0;
};

class TestLevelController : public HostedController {
public:
  void init(std::shared_ptr<rt::Clip> art, LevelHostApi& shell) override;
  void saveData() override;
  void updateCoins() override;
  void LanguageFun() override { ++languageCalls; }
  void soundreset() override;
  void removel() override;

  // The level's own pause button.
  void pauseGame();
  // A skip button of a mini-puzzle; each answer is kept with the balance
  // that the save file held at that moment.
  void requestSkip(std::function<int()> savedBalance);
  void complete(int stars);
  const std::shared_ptr<rt::Clip>& art() const { return gameMc_; }

  struct InitSeen {
    bool onHostDisplayList = false;
    bool instanceSet = false;
    bool artStoppedOnFrame1 = false;
    bool currentLevelUnset = false;
  } initSeen;
  std::vector<std::string> handlers;  // label handlers in the order they ran
  int timeCount = 0;
  int saveCalls = 0, soundresetCalls = 0, removelCalls = 0, languageCalls = 0;
  std::vector<bool> pausedAtSave;
  struct Answer {
    bool value;
    int savedBalance;
  };
  std::vector<Answer> skipAnswers;

private:
  void bindLabels();
  void onLabel(const char* label, void (TestLevelController::*handler)());
  void addHandler();
  void startHandler();
  void gameHandler();
  void roomHandler();
  void congHandler();
  void Homeclickfun();
  std::shared_ptr<rt::Clip> gameMc_;
  LevelHostApi* mcRoot_ = nullptr;
  rt::TimerId clock_ = 0;
  int stars_ = 0;
};

}  // namespace qh::test
