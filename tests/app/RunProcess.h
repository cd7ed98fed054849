#pragma once
// Runs a command line through the shell, capturing its standard output and
// error in files, and returns its exit status.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testing_app {

struct ProcessResult {
  int status = -1;
  std::string out, err;
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Single-quotes a word for the shell.
inline std::string shellWord(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A file name in the test temporary directory that no other test uses,
// nor the same test run at the same time from another build tree (the
// process id tells the runs apart).
// The files and folders are removed when the test program ends with every
// test passed; after a failure they stay, for the screenshots and outputs
// they hold.
inline std::string tempPath(const std::string& name) {
  struct Made {
    std::vector<std::string> paths;
    ~Made() {
      if (!::testing::UnitTest::GetInstance()->Passed()) return;
      std::error_code ignored;
      for (const auto& p : paths) std::filesystem::remove_all(p, ignored);
    }
  };
  static Made made;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  std::string path = ::testing::TempDir() + "/" + test + "." + std::to_string(::getpid()) + "." + name;
  made.paths.push_back(path);
  return path;
}

inline ProcessResult runProcess(const std::string& commandLine, const std::string& stdinText = {}) {
  std::string in = tempPath("in.txt"), out = tempPath("out.txt"), err = tempPath("err.txt");
  std::ofstream(in) << stdinText;
  int raw = std::system((commandLine + " <" + shellWord(in) + " >" + shellWord(out) + " 2>" + shellWord(err)).c_str());
  ProcessResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

}  // namespace testing_app
