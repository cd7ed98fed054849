// quillhaven-script: starts the app on the headless backend with the
// virtual clock and runs a script of player actions and queries.
#include "app/ScriptMain.h"
#include "levels/Levels.h"

int main(int argc, char** argv) {
  qh::registerLevelControllers();
  return app::scriptMain(argc, argv);
}
