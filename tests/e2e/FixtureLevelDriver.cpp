// quillhaven-script-fixture-level: the headless driver with the fixture
// level's class registered over level 11, for the scenario that plays the
// fixture level (every interaction kind once). Its movie is no level the
// level server serves; the scenario hosts it from its file (`host`).
#include <memory>

#include "app/ScriptMain.h"
#include "levelhost/LevelHostApi.h"
#include "levels/Levels.h"
#include "levels/fixture/FixtureLevel.h"

int main(int argc, char** argv) {
  qh::registerLevelControllers();
  qh::gameMcsrcArr()[qh::test::kFixtureLevelNumber] = [] { return std::make_shared<qh::test::FixtureLevel>(); };
  return app::scriptMain(argc, argv);
}
