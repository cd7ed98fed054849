#pragma once
// The headless driver's script language: one command per line, '#' starts
// a comment. Player actions go through the same input entry points as the
// window (hit resolution at the centre of an object's visible bounds, never
// handler calls); queries print one line each to `out`.
//
// Paths are dotted child names from a root: `stage`, `shell` (the app's
// document; with --movie, that movie's document) or `level` (the art
// timeline of the level the shell hosts; a path under it does not resolve
// while none is hosted).
//
// `host N FILE` hosts the level movie FILE as level N, as if its download
// had just arrived: for a level movie the level server does not serve (a
// test level), whose digest the app does not know.
//
// `monkey ACTIONS SEED` plays ACTIONS random actions on the level the last
// `host` hosted (app/Monkey.h), hosting it again from its file each time it
// is left, and prints how many it played; a finding fails like an `expect`.
//
// `children PATH` prints the node's named children (in painting order), one
// line each as `print` shows them, so paths can be found from the running
// app. `printlinks` writes the links the app asked to open since the previous
// `printlinks` (headless they are recorded, not opened) as one JSON array.
//
// run() returns the exit status: 0 when the script ran to its end (or the
// app quit), 1 at the first failed `expect`, 2 at a bad command or a path
// (or a property) that does not resolve. Failures are reported on `err` as
// "<script>:<line>: <message>".

#include <functional>
#include <iosfwd>
#include <string>

#include "runtime/backend/headless/Harness.h"

namespace app {

struct ScriptContext {
  rt::headless::Harness& harness;
  rt::NodePtr document;  // the app's document (`shell`)
  std::string scriptName;
  // The hosted level's art timeline (`level`); null, or returning null,
  // while no level is hosted.
  std::function<rt::NodePtr()> level;
  // Hosts a level movie file as level n; returns why it was not hosted, or
  // an empty text. Null where the driver runs no app shell.
  std::function<std::string(int n, const std::string& file)> hostLevel;
};

int runScript(std::istream& in, ScriptContext& ctx, std::ostream& out, std::ostream& err);

}  // namespace app
