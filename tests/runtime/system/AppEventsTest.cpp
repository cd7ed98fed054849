// Life-cycle events, the idle watch on the virtual clock, keys and quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/backend/headless/Inject.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Stage.h"
#include "runtime/system/AppEvents.h"

using namespace rt;

namespace {

// AppEvents and the runtime are shared by the whole process, so each test starts from a reset. The
// reset afterwards drops listeners that captured the test's local variables by reference.
struct App : ::testing::Test {
  void SetUp() override {
    Runtime::resetVirtual();
    AppEvents::reset();
  }
  void TearDown() override { AppEvents::reset(); }
};

TEST_F(App, IdleFiresOncePerStretchWhateverTheLocks) {
  int idle = 0;
  AppEvents::setIdleSeconds(60);
  AppEvents::onUserIdle([&] { ++idle; });
  auto stage = std::make_shared<StageRoot>();
  stage->setInputLocked(true);  // input that reaches no listener still counts

  // 59.9 seconds is just short of the limit; the next 200 ms bring it to 60.1.
  Runtime::get().step(59'900);
  EXPECT_EQ(idle, 0);
  Runtime::get().step(200);
  EXPECT_EQ(idle, 1);
  Runtime::get().step(300'000);
  EXPECT_EQ(idle, 1);  // once per idle stretch

  headless::tap(*stage, 10, 10);
  Runtime::get().step(30'000);
  headless::move(*stage, 20, 20);  // resets the count-down
  // The move restarted the count: 89 seconds after the tap, but only 59 after the move, nothing
  // fires. The next two seconds pass the limit.
  Runtime::get().step(59'000);
  EXPECT_EQ(idle, 1);
  Runtime::get().step(2'000);
  EXPECT_EQ(idle, 2);

  headless::keyOther(65);
  Runtime::get().step(61'000);
  EXPECT_EQ(idle, 3);
}

TEST_F(App, BackKeyQuitsUnlessCancelledAndOtherKeysDoNothing) {
  struct Case {
    // back selects the Back key or another key, cancel makes the listener call cancelDefault, and
    // quits is the expected outcome.
    bool back, cancel, quits;
  };
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    Runtime::resetVirtual();
    AppEvents::reset();
    std::vector<Key> seen;
    AppEvents::onKeyDown([&](KeyEvent& e) {
      seen.push_back(e.key());
      if (c.cancel) e.cancelDefault();
    });
    if (c.back) headless::keyBack();
    else headless::keyOther(65);
    // The listener hears the key in all three cases; only the default action differs.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Runtime::get().quitRequested(), c.quits) << c.back << c.cancel;
  }
}

TEST_F(App, LifeCycleTransitionsFireOnceAndExitingQuits) {
  std::vector<std::string> log;
  AppEvents::onActivate([&] { log.push_back("activate"); });
  AppEvents::onDeactivate([&] { log.push_back("deactivate"); });
  auto exitId = AppEvents::onExiting([&] { log.push_back("exiting"); });
  headless::activate();
  headless::activate();
  headless::deactivate();
  headless::deactivate();
  headless::activate();
  AppEvents::quit();  // quitting does not fire exiting
  // Five calls leave three entries, because repeating the current state is not reported.
  EXPECT_EQ(log, (std::vector<std::string>{"activate", "deactivate", "activate"}));
  EXPECT_TRUE(Runtime::get().quitRequested());

  // Clears the quit request so that the next check proves something. The AppEvents listeners stay
  // registered, so the log still receives "exiting".
  Runtime::resetVirtual();
  headless::requestExit();
  EXPECT_EQ(log.back(), "exiting");
  EXPECT_TRUE(Runtime::get().quitRequested());

  AppEvents::remove(exitId);
  AppEvents::remove(exitId);  // already gone: no effect
  log.clear();
  headless::requestExit();
  EXPECT_TRUE(log.empty());
}

}  // namespace
