// quillhaven-script-fixtures: the headless driver with the fixture levels
// registered, for sessions inside a level before the real levels exist.
// Level 1 is the fixture self-contained movie of the e2e app folder; level
// 11 is the placeholder art from the level server, run by the fixture
// controller.
#include <memory>

#include "app/ScriptMain.h"
#include "levelhost/LevelHostApi.h"
#include "shell/host/HostFixtures.h"

int main(int argc, char** argv) {
  qh::test::TestSelfContainedLevel::registerClass();
  qh::gameMcsrcArr()[11] = [] { return std::make_shared<qh::test::TestLevelController>(); };
  return app::scriptMain(argc, argv);
}
