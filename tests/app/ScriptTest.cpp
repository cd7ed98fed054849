// quillhaven-script on the fixture movie: every command, every exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "RunProcess.h"
#include "runtime/movie/Png.h"
#include "runtime/storage/AppDirs.h"
#include "runtime/storage/DataDirLock.h"
#include "runtime/storage/JsonCodec.h"
#include "runtime/storage/RecordFile.h"

namespace {

using testing_app::ProcessResult;
using testing_app::shellWord;
using testing_app::runProcess;

const std::string kMovie = QH_ROOM_MOVIE;

// Runs the driver on the fixture movie with the script written to a file.
ProcessResult runScript(const std::string& script, const std::string& extraArgs = "") {
  // The name is built from the test, the process id and "script.txt", so a second call within one
  // test overwrites the first script. That works because runProcess returns after the driver has
  // ended. The error checks below also rely on the path ending in "script.txt".
  std::string path = testing_app::tempPath("script.txt");
  std::ofstream(path) << script;
  // extraArgs goes in unquoted so that one string can carry several options; a caller that passes
  // a path quotes it with shellWord.
  return runProcess(std::string(QH_SCRIPT_EXE) + " --movie " + shellWord(kMovie) + " " + extraArgs + " " + shellWord(path));
}

// The output is compared as a whole, so the order and number of lines count too. The comment line
// and the trailing comment add nothing, and neither does the last command, since a text box has no
// children to list.
TEST(QuillhavenScript, QueriesPrintOneLineEach) {
  auto r = runScript(
      "# the title screen\n"
      "print shell\n"
      "print stage\n"
      "print shell.title_txt   # a text box\n"
      "print shell.okbtn.label\n"
      "children shell\n"
      "children shell.okbtn\n"
      "children shell.title_txt\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "shell frame=1 label=start visible=true\n"
            "stage visible=true\n"
            "shell.title_txt visible=true text=\"The Study\"\n"
            "shell.okbtn.label visible=true text=\"OK\"\n"
            // Named children only, in painting order.
            "shell.picture visible=true\n"
            "shell.okbtn frame=1 label= visible=true\n"
            "shell.title_txt visible=true text=\"The Study\"\n"
            "shell.caption frame=1 label=english visible=true\n"
            "shell.okbtn.label visible=true text=\"OK\"\n");
  EXPECT_EQ(r.err, "");
}

// The final print is the one command here that writes output, so the exact match also shows that
// the others are silent. The second cancel comes when no press is left and must still succeed, and
// a text with a space is matched both with and without quotes.
TEST(QuillhavenScript, ActionsAndPassingExpectationsRunToTheEnd) {
  auto r = runScript(
      "wait 100\n"
      "ticks 3\n"
      "tap shell.okbtn\n"
      "press shell.okbtn\n"
      "release shell.okbtn\n"
      "drag shell.okbtn shell.caption\n"
      "tapat 10 10\n"
      "pressat 10.5 10\n"
      "moveto 20 20\n"
      "releaseat 20 20\n"
      "pressat 10 10\n"
      "cancel\n"
      "cancel\n"
      "app deactivate\n"
      "app activate\n"
      "app idle\n"
      "clock +1000\n"
      "clock =1700000000000\n"
      "\n"
      "expect shell frame 1\n"
      "expect shell label start\n"
      "expect shell visible true\n"
      "expect shell.title_txt text The Study\n"
      "expect shell.title_txt text \"The Study\"\n"
      "print shell\n",
      "--seed 7 --clock 1600000000000");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "shell frame=1 label=start visible=true\n");
}

TEST(QuillhavenScript, ExitAndTheBackKeyEndTheScriptWithSuccess) {
  for (const char* ending : {"app exit\n", "key back\n"}) {
    SCOPED_TRACE(ending);
    // Both lines after the ending would show if they ran: the print in the output, and the unknown
    // command as exit status 2.
    auto r = runScript(std::string("print stage\n") + ending + "print shell\nfly away\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "stage visible=true\n");  // nothing after the app quit
  }
}

// Status 1 means that an expectation was understood but not met, which includes asking an object
// for an attribute its kind lacks. Status 2 means that the line could not be carried out, so a
// malformed expect, such as one with an unknown attribute, belongs there.
TEST(QuillhavenScript, ExitStatusNamesTheFailingLine) {
  struct Case {
    const char* script;
    int status;
    const char* message;
  } cases[] = {
      {"expect shell frame 2\n", 1, "expected shell frame 2, got 1"},
      {"expect shell.title_txt text Other\n", 1, "got The Study"},
      {"expect shell.title_txt frame 1\n", 1, "not a clip"},
      {"expect shell.okbtn text OK\n", 1, "not a text box"},
      {"fly 1 2\n", 2, "unknown command 'fly'"},
      {"wait soon\n", 2, "bad duration"},
      {"ticks\n", 2, "takes 1 argument"},
      {"tap shell.nothing\n", 2, "no object at shell.nothing"},
      {"drag shell.okbtn shell.nothing\n", 2, "no object at shell.nothing"},
      {"print level.gameMc\n", 2, "no level is hosted"},
      {"print nowhere\n", 2, "a path starts with stage, shell or level"},
      {"print shell.closeBtn.x\n", 2, "no object at shell.closeBtn"},  // not on this frame
      {"print shell.okbtn.noSuchProp\n", 2, "no object or property at shell.okbtn.noSuchProp"},
      {"children shell.nothing\n", 2, "no object at shell.nothing"},
      {"tapat 1\n", 2, "takes 2 arguments"},
      {"cancel now\n", 2, "takes 0 arguments"},
      {"key home\n", 2, "unknown key"},
      {"app sleep\n", 2, "unknown app event"},
      {"clock 100\n", 2, "+MS or =MS"},
      {"expect shell colour red\n", 2, "unknown attribute"},
      {"expect shell visible maybe\n", 2, "true or false"},
      {"printsave\n", 2, "takes 1 argument"},
      {"shot /nonexistent-dir/x.png\n", 2, "/nonexistent-dir/x.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = runScript(std::string("print stage\n# comment\n") + c.script + "print stage\n");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "stage visible=true\n");  // stops at the failing line
    EXPECT_NE(r.err.find("script.txt:3: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// The script would print a line if it ran, so the empty output shows that these starts fail before
// its first command.
TEST(QuillhavenScript, BadStartsExitWithStatusTwo) {
  std::string exe = QH_SCRIPT_EXE;
  std::string script = testing_app::tempPath("empty.txt");
  std::ofstream(script) << "print stage\n";
  std::string junk = testing_app::tempPath("junk.qhm");
  std::ofstream(junk) << "not a movie";
  struct Case {
    std::string args;
    const char* message;
  } cases[] = {
      {"--movie " + shellWord(kMovie) + " --bogus " + shellWord(script), "bogus"},
      {"--movie " + shellWord(kMovie), "script"},
      {"--movie " + shellWord(kMovie) + " /nonexistent/script.txt", "cannot read the script"},
      {"--movie " + shellWord(junk) + " " + shellWord(script), "cannot load"},
      {"--movie " + shellWord(kMovie) + " --seed many " + shellWord(script), "seed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // This calls runProcess directly because runScript would supply a valid movie and script,
    // which some of these cases must do without.
    auto r = runProcess(exe + " " + c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// What a folder holds: every file's name and content.
std::map<std::string, std::string> folderContent(const std::string& dir) {
  // A map sorts by path, so two snapshots compare equal whatever order the folder is walked in.
  // The iterator throws when the folder does not exist.
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    out[e.path().string()] = e.is_regular_file() ? testing_app::slurp(e.path().string()) : "(not a file)";
  return out;
}

TEST(QuillhavenScript, ASecondCopyOnOneDataFolderRefusesToStartAndChangesNothing) {
  std::string dir = testing_app::tempPath("data");
  std::filesystem::remove_all(dir);
  std::string script = testing_app::tempPath("script.txt");
  std::ofstream(script) << "wait 3000\n";
  // The shell's first start writes its record, so a start that went ahead
  // would show in the folder.
  const std::string start = std::string(QH_SCRIPT_EXE) + " --data-dir " + shellWord(dir) + " " + shellWord(script);
  // This sets the folder for the test's own process, so that the lock below is taken on the same
  // folder that the driver gets through --data-dir.
  rt::AppDirs::setDataDir(dir);
  {
    // The lock is held until the end of this block, and the second start further down depends on
    // its release there.
    auto held = rt::DataDirLock::acquire();  // the first copy
    ASSERT_TRUE(held.ok()) << held.error().reason;
    // The snapshot is taken after locking, so anything the lock itself puts in the folder is in
    // both sides of the comparison.
    const auto before = folderContent(dir);
    auto r = runProcess(start);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("quillhaven-script: the data folder " + dir + " is in use"), std::string::npos) << r.err;
    EXPECT_EQ(folderContent(dir), before);
  }
  // Once the first copy has gone, the start goes ahead.
  auto r = runProcess(start);
  EXPECT_EQ(r.status, 0) << r.err;
  // More than one entry is required, so a lone lock file would not pass as a start that went
  // ahead.
  EXPECT_GT(folderContent(dir).size(), 1u);
  // The folder setting outlives the test, so it is reset before the folder it names is deleted.
  rt::AppDirs::setDataDir({});
  std::filesystem::remove_all(dir);
}

TEST(QuillhavenScript, ReadsTheScriptFromStandardInput) {
  // The "-" in place of a file name selects standard input, which runProcess fills from its second
  // argument.
  auto r = runProcess(std::string(QH_SCRIPT_EXE) + " --movie " + shellWord(kMovie) + " -", "print shell.okbtn.label\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "shell.okbtn.label visible=true text=\"OK\"\n");
}

TEST(QuillhavenScript, PrintsaveReadsRecordsFromTheDataDirectory) {
  std::string dir = testing_app::tempPath("data");
  std::filesystem::remove_all(dir);
  rt::AppDirs::setDataDir(dir);
  rt::Value record = rt::Value::newMap();
  record.map()->set("coins", 120);
  record.map()->set("volume", 0.5);
  record.map()->set("name", "Zoë");
  ASSERT_TRUE(rt::RecordFile::write("rec", record));
  // The JSON is cut short on purpose and written directly, because RecordFile::write encodes a
  // whole value. An ofstream creates no folders, so this must follow the write above, after which
  // the folder exists.
  std::ofstream(dir + "/broken") << "{\"coins\": ";

  auto r = runScript("printsave rec\nprintsave absent\nprintsave broken\n", "--data-dir " + shellWord(dir));
  EXPECT_EQ(r.status, 0) << r.err;
  // The expected line comes from the codec itself, so the test does not fix key order, number
  // format or the spelling of the non-ASCII letter. An absent or broken record is reported as a
  // word and leaves the status at 0.
  EXPECT_EQ(r.out, rt::JsonCodec::encode(record).value() + "\nmissing\nundecodable\n");

  // Without --data-dir the run gets a fresh directory of its own.
  auto fresh = runScript("printsave rec\n");
  // The record still exists in dir at this point, so "missing" shows that the second run looked
  // elsewhere.
  EXPECT_EQ(fresh.out, "missing\n");
  rt::AppDirs::setDataDir({});
  std::filesystem::remove_all(dir);
}

TEST(QuillhavenScript, ShotWritesWhatTheStageShows) {
  std::string png = testing_app::tempPath("shot.png");
  // An image left at this path could otherwise be mistaken for the one this run writes.
  std::filesystem::remove(png);
  // The path is not quoted with shellWord because the driver reads it from the script file and the
  // shell never sees it.
  auto r = runScript("shot " + png + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(png, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto img = rt::decodePng(bytes);
  ASSERT_TRUE(img.ok()) << img.error().reason;
  // The size checks must stop the test on failure, because px assumes rows of 1600 pixels and
  // would read wrong or missing bytes in another size.
  ASSERT_EQ(img.value()->width, 1600);
  ASSERT_EQ(img.value()->height, 900);
  auto px = [&](int x, int y) {
    const auto& v = img.value()->rgba;
    // Pixels are stored row by row, four bytes each: (10, 300) starts at byte (300 * 1600 + 10) *
    // 4 = 1920040.
    std::size_t i = (static_cast<std::size_t>(y) * 1600 + x) * 4;
    // Red, green and blue are packed as 0xRRGGBB and alpha is left out, so bytes d8, c8, a8
    // compare equal to 0xd8c8a8.
    return (v[i] << 16) | (v[i + 1] << 8) | v[i + 2];
  };
  EXPECT_EQ(px(10, 300), 0xd8c8a8);  // wall
  EXPECT_EQ(px(10, 800), 0x7a5a3a);  // floor
  std::filesystem::remove(png);
}

}  // namespace
