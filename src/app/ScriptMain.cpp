/*
 * Turns a command line into one script run and an exit status. The script source and a data
 * directory are settled first; then the harness, the services, the data lock and the app come up
 * in that order, and a failure on the way is printed to standard error and returns 2 before the
 * script starts. Two closures link the script to the shell, one finding the hosted level at each
 * call, the other loading and hosting a level movie. Locals are destroyed in reverse, so the
 * temporary directory outlasts the app and the lock.
 */
#include "app/ScriptMain.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <system_error>

#include "app/AppStart.h"
#include "app/Script.h"
#include "runtime/backend/headless/Harness.h"
#include "runtime/display/Clip.h"
#include "runtime/movie/Movie.h"
#include "runtime/storage/DataDirLock.h"
#include "shell/GameShell.h"

namespace {

// A fresh private data directory for one run, removed at exit.
struct TempDataDir {
  std::filesystem::path path;
  TempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quillhaven-data-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl itself, so it needs the string's writable buffer; on
    // failure it returns null and path stays empty.
    if (char* made = mkdtemp(tmpl.data())) path = made;
  }
  ~TempDataDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor, which would
    // end the program.
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

namespace app {

int scriptMain(int argc, char** argv) {
  app::nameApp("quillhaven-script");
  CLI::App cli{"Runs the app headless on a virtual clock and plays a script against it."};
  app::StartOptions options;
  std::string scriptPath;
  app::addStartOptions(cli, options);
  cli.footer(
      "Script commands, one a line ('#' starts a comment):\n"
      "  wait MS | ticks N | tap PATH | press PATH | release PATH | drag PATH TARGET\n"
      "  tapat X Y | pressat X Y | moveto X Y | releaseat X Y | cancel | key back\n"
      "  app activate|deactivate|idle|exit | clock +MS | clock =MS\n"
      "  print PATH | print PATH.PROP | printsave NAME | shot FILE.png\n"
      "  expect PATH ATTR VALUE   ATTR: frame, label, visible or text\n"
      "  children PATH   the node's named children, one line each\n"
      "  host N FILE  hosts the level movie FILE as level N, as if its download had just arrived\n"
      "  monkey ACTIONS SEED  random actions on the level host hosted, checked after each one\n"
      "  printlinks   the links the app opened since the last printlinks, one JSON array\n"
      "Exit status: 0 at the end of the script, 1 at a failed expect, 2 at a bad command or path.");
  cli.add_option("script", scriptPath, "script file, or - for standard input")->required();
  try {
    // Asking for help also throws, and CallForHelp is itself a ParseError, so it has to be caught
    // first to exit with 0.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Prints the message; the parser's own code is dropped so that a bad command line gives 2,
    // like a bad script command.
    cli.exit(e);
    return 2;
  }

  std::ifstream file;
  if (scriptPath != "-") {
    file.open(scriptPath);
    if (!file) {
      std::cerr << "quillhaven-script: cannot read the script " << scriptPath << "\n";
      return 2;
    }
  }
  std::istream& script = scriptPath == "-" ? std::cin : file;

  TempDataDir temp;
  if (options.dataDir.empty()) {
    // Tested only when no data directory was given, so a run with its own goes on even if the
    // temporary one could not be made.
    if (temp.path.empty()) {
      std::cerr << "quillhaven-script: cannot make a temporary data directory\n";
      return 2;
    }
    options.dataDir = temp.path.string();
  }

  rt::headless::Harness harness;
  app::applyServices(options);
  auto dataLock = rt::DataDirLock::acquire();
  if (!dataLock) {
    std::cerr << "quillhaven-script: " << dataLock.error().reason << "\n";
    return 2;
  }
  auto session = app::startApp(harness.stage(), options);
  if (!session) {
    std::cerr << "quillhaven-script: " << session.error().reason << "\n";
    return 2;
  }
  // `level` is the hosted level's art timeline, while the shell hosts one.
  auto level = [doc = session.value().document]() -> rt::NodePtr {
    auto* shell = dynamic_cast<qh::GameShell*>(doc.get());
    rt::Clip* timeline = shell ? shell->hostedLevelTimeline() : nullptr;
    return timeline ? timeline->self() : nullptr;
  };
  // A test level's movie: loaded once as a download would hand it over (the
  // shell's library behind its own), kept for the run, and built afresh
  // each time it is hosted, with its own library as a download's is.
  auto hosted = std::make_shared<std::map<std::string, rt::MoviePtr>>();
  auto hostLevel = [doc = session.value().document, hosted](int n, const std::string& file) -> std::string {
    auto* shell = dynamic_cast<qh::GameShell*>(doc.get());
    if (!shell) return "no app shell runs";
    // A first use inserts a null entry, and a failed load leaves it null, so the next try loads
    // again. Hosting one file as level 3 and then as level 4 loads it once. Copies of this closure
    // share the map through its shared_ptr.
    rt::MoviePtr& movie = (*hosted)[file];
    if (!movie) {
      rt::MovieLoadOptions options;
      options.parent = shell->library();
      auto loaded = rt::Movie::fromFile(file, options);
      if (!loaded) return "cannot load " + file + ": " + loaded.error().reason;
      movie = loaded.value();
    }
    shell->GameLevelnumber = n;
    shell->tmpGameLevelnumber = n;
    if (!shell->hostArrivedLevel(std::dynamic_pointer_cast<rt::Clip>(movie->buildRoot()), movie->library()))
      return "the shell does not host " + file + " as level " + std::to_string(n);
    return {};
  };
  app::ScriptContext ctx{harness, session.value().document, scriptPath == "-" ? "<stdin>" : scriptPath, level,
                         hostLevel};
  return app::runScript(script, ctx, std::cout, std::cerr);
}

}  // namespace app
