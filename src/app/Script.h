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
};

int runScript(std::istream& in, ScriptContext& ctx, std::ostream& out, std::ostream& err);

}  // namespace app
