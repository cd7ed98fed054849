/*
 * Loads the shell movie, checks its document class by name and builds it on the stage, giving back
 * either the running shell or a reason for the failure.
 */
#include "shell/ShellStart.h"

#include <filesystem>
#include <system_error>

#include "runtime/movie/Movie.h"

namespace qh {

std::string defaultShellMoviePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the executable's link cannot be read, the current directory stands in for its folder.
  std::filesystem::path dir = ec ? std::filesystem::current_path(ec) : exe.parent_path();
  return (dir / "app" / "shell.qhm").string();
}

rt::Result<std::shared_ptr<GameShell>> startShell(rt::StageRoot& stage, const ShellOptions& options) {
  GameShell::registerClasses();
  std::string path = options.moviePath.empty() ? defaultShellMoviePath() : options.moviePath;
  auto movie = rt::Movie::fromFile(path);
  if (!movie) return rt::fail("cannot load the shell movie " + path + ": " + movie.error().reason);
  if (movie.value()->documentClass() != GameShell::kLinkName)
    return rt::fail("the movie " + path + " is not the shell (document class \"" + movie.value()->documentClass() +
                    "\")");
  // Must precede buildRoot, because the start screen's set-up already runs while the document is
  // being built.
  GameShell::setStartOptions(options, nullptr, movie.value()->library());
  rt::NodePtr root = movie.value()->buildRoot(&stage);
  auto shell = std::dynamic_pointer_cast<GameShell>(root);
  if (!shell) {
    // The root was built onto the stage, so it is taken off again before the error is returned.
    if (root) stage.take(*root);
    return rt::fail("the shell movie's document did not build as the shell");
  }
  return shell;
}

}  // namespace qh
