#pragma once
// The random player of the headless driver (`monkey ACTIONS SEED`): plays
// random actions on the level the shell hosts and checks the game after
// each one.
//
// An action is a tap on a pointer target of the current frame (a shown node
// that takes the pointer and that a listener hears, on itself or an
// ancestor), a drag from one target to another, a press held for a while and
// let go anywhere, the Back key, Home (the app goes to the background and
// comes back) or a pause; a short random wait follows each. Where the level
// was left (its Home button, the exit question), it is hosted again.
//
// After every action the game must hold:
// - input to the level is never locked for more than 10 s of game time
//   while nothing animates (no motion runs, no shown clip plays in the
//   locked part);
// - every record in the data folder reads back;
// - the level's inventory strip is one run of occupied slots from the first.
// The first that fails ends the run as a finding, reported with the seed,
// the action's number and the actions before it, so that the same seed
// plays the same game again.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/display/Stage.h"

namespace qh {
class GameShell;
}

namespace app {

struct MonkeyReport {
  int actions = 0;        // actions played
  int hostedAgain = 0;    // times the level was left and hosted again
  bool quit = false;      // the app quit (the player chose to) before the end
  std::string finding;    // what failed; empty when nothing did
};

struct MonkeyWorld {
  rt::StageRoot& stage;
  qh::GameShell& shell;
  // Advances game time by ms, letting background work finish on the way.
  std::function<void(double ms)> step;
  // Hosts the level again; returns why it could not, or an empty text.
  std::function<std::string()> hostAgain;
};

MonkeyReport runMonkey(MonkeyWorld& world, int actions, uint64_t seed);

}  // namespace app
