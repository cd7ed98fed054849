#pragma once
// Starting the shell: loads the shell movie, binds the shell's classes and
// puts the shell's document (a GameShell) on the stage. The start screen's
// set-up runs as the document is built; the rest follows from frame ticks
// and input. Returns an error with a reason when the movie cannot be loaded
// or its document is not a GameShell.
#include <memory>
#include <string>

#include "runtime/core/Result.h"
#include "runtime/display/Stage.h"
#include "shell/GameShell.h"
#include "shell/settings.h"

namespace qh {

// The shell movie built next to the app: <directory of the executable>/app/shell.qhm.
std::string defaultShellMoviePath();

rt::Result<std::shared_ptr<GameShell>> startShell(rt::StageRoot& stage, const ShellOptions& options);

}  // namespace qh
