// level-tables N [-o FILE]  |  level-tables --fixture [-o FILE]
// Prints the tables of controller-driven level N (or of the test fixture
// level) as JSON (see TablesJson.h), to FILE when given. Exit status: 0 on
// success, 1 when N is not a controller-driven level or FILE cannot be
// written, 2 on bad usage.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "TablesJson.h"
#include "levels/Levels.h"
#include "levels/fixture/FixtureLevel.h"

int main(int argc, char** argv) {
  CLI::App app{"Prints a controller-driven level's tables as JSON"};
  int level = 0;
  bool fixture = false;
  std::string out;
  auto* number = app.add_option("level", level, "the level number (11 to 16)");
  app.add_flag("--fixture", fixture, "the test fixture level instead")->excludes(number);
  app.add_option("-o,--output", out, "write to this file instead of standard output");
  CLI11_PARSE(app, argc, argv);
  if (!fixture && !*number) {
    std::cerr << app.help();
    return 2;
  }

  const qh::LevelTables* tables = fixture ? &qh::test::fixtureTables() : qh::levelTables(level);
  if (!tables) {
    std::cerr << "level-tables: level " << level << " is not a controller-driven level\n";
    return 1;
  }
  const std::string text = qh::tablesJson(*tables).dump(1) + "\n";
  if (out.empty()) {
    std::cout << text;
    return 0;
  }
  // Written beside the target and renamed, so a reader never sees half a file.
  const std::filesystem::path tmp = out + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f.flush()) {
      std::cerr << "level-tables: cannot write " << tmp << "\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    std::cerr << "level-tables: cannot write " << out << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
