#pragma once
// The whole run of the headless driver: parses the start options and the
// script path, makes a fresh data directory when none is given, starts the
// app on the headless backend and plays the script. quillhaven-script's
// main is just this; a test build of the driver registers its extra classes
// first and then calls it, so it starts the app exactly the same way.
// Returns the driver's exit status (see Script.h).

namespace app {

int scriptMain(int argc, char** argv);

}  // namespace app
