/*
 * Checks that records are replaced as a whole on disk and that each way a read can fail gets its
 * own status. Writes go to a temporary file and are then renamed over the target, so the tests
 * kill a writer before the rename, make a write fail halfway and run two writers against one
 * reader; after each, a complete record must be readable. The last test covers how the data folder
 * is chosen, on which the file paths depend.
 */
#include "runtime/storage/RecordFile.h"

#include <algorithm>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StorageFixture.h"

using rt::RecordFile;
using rt::Value;
using Status = rt::RecordFile::Status;

namespace {

// The en dash is several bytes in UTF-8, so this name shows whether non-ASCII names reach the file
// system unchanged.
const std::string kDashName = "Brindlemoor-KZP\u2013ver1.0.config";

// Builds a new record on each call, so an expected value shares no map or list with the one that
// was written.
Value sampleRecord() {
  Value rec = Value::newMap();
  auto m = rec.map();
  m->set("tcoin", 120);
  m->set("volume", 0.5);
  // A whole double must come back as a double, not as the int 2.
  m->set("whole", 2.0);
  m->set("main_effctsound", true);
  m->set("name", "Zo\u00e9");
  m->set("unknownKeyFromANewerVersion", Value::null());
  Value items = Value::newList();
  items.list()->push_back("key");
  items.list()->push_back(7);
  items.list()->push_back(false);
  m->set("items", items);
  return rec;
}

}  // namespace

TEST_F(StorageTest, WriteThenReadGivesTheSameRecordUnderTheNameAsGiven) {
  for (const std::string& name : {kDashName, std::string("Zova11.config")}) {
    ASSERT_TRUE(RecordFile::write(name, sampleRecord())) << name;
    RecordFile::Read r = RecordFile::read(name);
    ASSERT_EQ(r.status, Status::Ok) << name << ": " << r.reason;
    EXPECT_EQ(r.value, sampleRecord());
  }
  // The en dash is in the directory entry itself, and no temporary is left.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{kDashName, "Zova11.config"}));

  // Every serialisable top-level kind, null included, reads back as written.
  for (const Value& v : {Value::null(), Value(true), Value(-5), Value(2.5), Value("x"), Value::newList()}) {
    // The same name is reused, so from the second round on each write also replaces a value of
    // another kind.
    ASSERT_TRUE(RecordFile::write("any", v));
    RecordFile::Read r = RecordFile::read("any");
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.value, v);
  }
}

TEST_F(StorageTest, ReadTellsMissingUnreadableAndUndecodableApart) {
  std::string good = "{\"tcoin\":5,\"items\":[\"a\",\"b\"]}";
  putFile("empty", "");
  putFile("null", "null");
  putFile("garbage", "\x89PNG\r\n\x1a\n");
  // Half of the 29 bytes is 14, which leaves {"tcoin":5,"it and so ends inside a key.
  putFile("truncated", good.substr(0, good.size() / 2));
  // The part before the NUL byte is a valid record. A reader that treated the content as a C
  // string would stop there and accept it.
  putFile("nul", good + std::string(1, '\0') + "garbage");
  putFile("trailing", good + " {}");
  // This is valid JSON, an empty list padded with blanks, but two bytes over the limit, so only
  // its size can make it fail.
  putFile("oversized", "[" + std::string(RecordFile::kMaxFileBytes, ' ') + "]");
  std::filesystem::create_directories(dir_ / "adir");
  // Opening a FIFO for reading normally waits for a writer, and there is none here. The read has
  // to report Unreadable instead of waiting.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  ::alarm(20);  // a read that blocks on the FIFO ends the test program

  // Undecodable means that a file was there but its content was not accepted. Unreadable covers
  // things that are not regular files and names that are empty or lead out of the folder. Missing
  // is kept for a plain name with no file.
  struct Case { std::string name; Status status; };
  const Case cases[] = {
      {"absent", Status::Missing},       {"empty", Status::Undecodable},
      {"null", Status::Ok},              {"garbage", Status::Undecodable},
      {"truncated", Status::Undecodable}, {"oversized", Status::Undecodable},
      {"nul", Status::Undecodable},      {"trailing", Status::Undecodable},
      {"adir", Status::Unreadable},      {"fifo", Status::Unreadable},
      {"../escape", Status::Unreadable},
      {"", Status::Unreadable},          {"..", Status::Unreadable},
  };
  for (const auto& c : cases) {
    RecordFile::Read r = RecordFile::read(c.name);
    EXPECT_EQ(r.status, c.status) << "'" << c.name << "': " << r.reason;
    if (c.status != Status::Ok) {
      // Undefined marks a failed read, so it cannot be confused with a stored null, which is read
      // with status Ok.
      EXPECT_TRUE(r.value.isUndefined()) << c.name;
    }
  }
  ::alarm(0);
  EXPECT_TRUE(RecordFile::read("null").value.isNull());
  EXPECT_FALSE(RecordFile::write("../escape", Value(1)));
  // From the data folder, "../escape" would land in its parent, which is why the check looks in
  // root_.
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape"));
}

TEST_F(StorageTest, AWriterKilledBeforeTheRenameLeavesTheOldFile) {
  ASSERT_TRUE(RecordFile::write(kDashName, sampleRecord()));

  // The hook is set in the child only. The child has its own copy of memory, so the parent's later
  // write runs without the hook.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The new content is on disk in the temporary file when the writer dies.
    RecordFile::setBeforeRenameHook([] { ::raise(SIGKILL); });
    Value other = Value::newMap();
    other.map()->set("tcoin", 999999);
    RecordFile::write(kDashName, other);
    // If the hook did not fire, this would end the child normally and the signal check in the
    // parent would fail. It also keeps the child out of the rest of the test and the fixture's
    // clean-up, which would delete the folder.
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  RecordFile::Read r = RecordFile::read(kDashName);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.value, sampleRecord());

  // The next save goes through despite the stray temporary.
  ASSERT_TRUE(RecordFile::write(kDashName, Value(1)));
  EXPECT_EQ(RecordFile::read(kDashName).value, Value(1));
}

TEST_F(StorageTest, AFailedWriteReportsFalseAndKeepsTheOldFile) {
  ASSERT_TRUE(RecordFile::write("Zova12.config", sampleRecord()));
  std::string before = fileText("Zova12.config");
  // A file size limit below the new record makes the write of the
  // temporary fail halfway (even for a privileged user, which permissions
  // would not stop).
  Value big = Value::newMap();
  big.map()->set("padding", std::string(4096, 'x'));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ ends the process by default when a write passes the size limit. Ignored, it lets the
  // write return an error that RecordFile can report.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, to less than the 4096 bytes of padding. The hard limit stays,
  // so the old soft limit can be restored without privileges.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, so that the limit and the signal handler are restored
  // before any expectation can print or end the test.
  const bool wrote = RecordFile::write("Zova12.config", big);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(fileText("Zova12.config"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "a temporary was left behind";

  // A value that cannot be encoded fails before the file is touched.
  Value cyclic = Value::newList();
  cyclic.list()->push_back(cyclic);
  EXPECT_FALSE(RecordFile::write("Zova13.config", cyclic));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Zova13.config"));
  cyclic.list()->clear();
}

TEST_F(StorageTest, MoveAsideRenamesTheFileOverAnEarlierOne) {
  ASSERT_TRUE(RecordFile::write("Zova14.config", Value(1)));
  ASSERT_TRUE(RecordFile::write("Zova14.config.damaged", Value(2)));
  EXPECT_TRUE(RecordFile::moveAside("Zova14.config", "Zova14.config.damaged"));
  EXPECT_EQ(RecordFile::read("Zova14.config").status, Status::Missing);
  // Reading 1 and not 2 shows that the moved file replaced the earlier damaged copy.
  EXPECT_EQ(RecordFile::read("Zova14.config.damaged").value, Value(1));
  EXPECT_FALSE(RecordFile::moveAside("Zova14.config", "Zova14.config.damaged"));  // nothing to move
  EXPECT_FALSE(RecordFile::moveAside("Zova14.config.damaged", "../out"));
  // The two refused moves must leave the earlier target as it was.
  EXPECT_EQ(RecordFile::read("Zova14.config.damaged").value, Value(1));
}

TEST_F(StorageTest, TwoWritersOfOneFileNeverLeaveAMixedRecord) {
  constexpr int kWrites = 2000;
  // Records of some size, so that a write takes long enough for the other
  // writer to come in between.
  auto record = [](int writer, int n) {
    Value rec = Value::newMap();
    rec.map()->set("writer", writer);
    rec.map()->set("n", n);
    // Both the length and the letter depend on the writer: writer 1 pads with 8289 times 'b',
    // writer 2 with 8386 times 'c'. A mixed or cut record therefore cannot equal what record()
    // builds for its writer and n.
    rec.map()->set("padding", std::string(8192 + 97 * writer, char('a' + writer)));
    return rec;
  };
  // Gives the parent a valid record to read before either writer has finished its first write.
  ASSERT_TRUE(RecordFile::write("shared.config", record(0, 0)));
  pid_t writers[2];
  for (int w = 1; w <= 2; ++w) {
    writers[w - 1] = fork();
    ASSERT_GE(writers[w - 1], 0);
    // The child leaves through _exit on both paths, so it neither reaches the parent's read loop
    // nor runs the fixture's clean-up. Exit status 1 tells the parent that a write failed.
    if (writers[w - 1] == 0) {
      for (int n = 1; n <= kWrites; ++n)
        if (!RecordFile::write("shared.config", record(w, n))) _exit(1);
      _exit(0);
    }
  }
  int reads = 0, bad = 0;
  std::string firstBad;
  int exitStatus[2] = {-1, -1};
  // Collects the writers that have ended and tells whether one is still running. WNOHANG makes
  // waitpid return at once, so the parent can go on reading meanwhile.
  auto running = [&] {
    bool alive = false;
    for (int w = 0; w < 2; ++w) {
      // A child can be waited for only once, so a writer whose status is already stored is
      // skipped.
      if (exitStatus[w] != -1) continue;
      int status = 0;
      if (::waitpid(writers[w], &status, WNOHANG) == writers[w]) exitStatus[w] = status;
      else alive = true;
    }
    return alive;
  };
  // The parent reads while the writers write.
  for (bool more = true; more;) {
    // Asked before the read, so the last round reads once more after both writers have ended and
    // checks the final state too.
    more = running();
    RecordFile::Read r = RecordFile::read("shared.config");
    ++reads;
    const Value writer = r.status == Status::Ok && r.value.isMap() ? r.value.map()->get("writer") : Value();
    const Value n = r.status == Status::Ok && r.value.isMap() ? r.value.map()->get("n") : Value();
    // A failed read leaves both values undefined and counts as bad. Otherwise the record is
    // rebuilt from its own writer and n and compared as a whole, padding included.
    if (!writer.isInt() || !n.isInt() || r.value != record(writer.asInt(), n.asInt())) {
      if (bad++ == 0) firstBad = r.reason.empty() ? "a record that none of the writers wrote" : r.reason.substr(0, 120);
    }
  }
  for (int status : exitStatus) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  EXPECT_EQ(bad, 0) << "of " << reads << " reads; the first: " << firstBad;
  // Guards against a run that passes because the parent hardly read at all.
  EXPECT_GT(reads, 10);
}

// This changes environment variables and folder settings that belong to the whole process, so it
// puts them back at the end for the tests that follow.
TEST(AppDirs, DefaultFollowsTheUserDataDirectory) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The text is copied because setenv may invalidate what getenv returned. After this the pointers
  // only tell whether a variable was set.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  // Until the app names its folder there is none, and nothing is written.
  rt::AppDirs::setFolderName("");
  EXPECT_EQ(rt::AppDirs::dataDir(), "");
  EXPECT_EQ(rt::RecordFile::pathOf("Zova11.config"), "");
  EXPECT_FALSE(RecordFile::write("Zova11.config", Value(1)));
  EXPECT_EQ(RecordFile::read("Zova11.config").status, Status::Unreadable);

  rt::AppDirs::setFolderName("somegame");
  struct Case { const char* xdg; const char* expected; };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/somegame"},
      {"relative/xdg", "/home/player/.local/share/somegame"},  // not absolute: ignored
      {"", "/home/player/.local/share/somegame"},
      {nullptr, "/home/player/.local/share/somegame"},
  };
  for (const auto& c : cases) {
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(rt::AppDirs::dataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // An explicit directory wins over both the environment and the folder name, and it is used as it
  // stands. An empty path below cancels it.
  rt::AppDirs::setDataDir("/tmp/override");
  EXPECT_EQ(rt::AppDirs::dataDir(), "/tmp/override");
  rt::AppDirs::setDataDir({});
  rt::AppDirs::setFolderName("");

  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}
