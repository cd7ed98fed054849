// quillhaven-script-fixtures: the headless driver with the fixture levels
// registered over the real ones. Level 1 is the fixture self-contained
// movie of the e2e app folder; level 11 is the placeholder art from the
// level server, run by the fixture controller; levels 12 to 16 are the
// app's own.
#include <memory>

#include "app/ScriptMain.h"
#include "levelhost/LevelHostApi.h"
#include "levels/Levels.h"
#include "shell/HostFixtures.h"

int main(int argc, char** argv) {
  qh::registerLevelControllers();
  qh::test::TestSelfContainedLevel::registerClass();
  qh::gameMcsrcArr()[11] = [] { return std::make_shared<qh::test::TestLevelController>(); };
  return app::scriptMain(argc, argv);
}
