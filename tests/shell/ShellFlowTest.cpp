// The shell through the real runtime: the shell movie on a headless stage,
// input injected at design coordinates, real save files in a temporary
// directory, links and sounds recorded.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/backend/headless/Harness.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextBox.h"
#include "runtime/sound/Mixer.h"
#include "runtime/system/AppEvents.h"
#include "runtime/system/Links.h"
#include "runtime/system/WallClock.h"
#include "shell/ShellRunBase.h"
#include "shell/ShellStart.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::Value;
constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00:00 UTC

// Undoes percent escapes one byte at a time, so a character of several bytes comes together from
// several escapes. In "a%20b" the sign at index 1 takes "20" as hex 32, a space, and the loop goes
// on at "b". A plus sign stays a plus sign.
std::string percentDecoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Two characters must follow the sign: "%20" passes with 0 + 2 < 3, while a cut-off "%2" is
    // copied as it stands.
    if (s[i] == '%' && i + 2 < s.size()) {
      // std::stoi throws when the first of the two characters is no hex digit, which would end the
      // test with an exception.
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// One app run on a shared data directory.
class AppRun : public test::ShellRunBase {
public:
  // The recorders, the event reset and the clock are process-wide and come before start(), so that
  // the shell's own start-up already runs against them. Every run begins at the same instant, a
  // second run on the same directory too. The directory is held by reference and must outlive the
  // run.
  explicit AppRun(const test::TempDataDir& dir) : dir_(dir) {
    rt::AppEvents::reset();
    rt::Links::setMode(rt::Links::Mode::Record);
    rt::Links::clearRecorded();
    audio_ = &rt::Mixer::useRecording();
    rt::WallClock::set(kStartMs);
    start({});
  }
  // After a failed start there is no shell to take off the stage. The harness and the shell belong
  // to the base class, so both are still alive here.
  ~AppRun() {
    if (shell_) h_.stage().take(*shell_);
    rt::AppEvents::reset();
  }

  // Goes straight through the shell pointer, so a test has to assert ok() first.
  std::optional<std::string> screen() { return shell_->labelHere(); }
  // Lets the loader bar run out and presses its play button.
  void toHome() {
    h_.step(20000);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(tap("LoaderBar._playbtn"));
    ASSERT_EQ(screen(), "App_play");
  }
  // Decodes the file anew on each call, so it shows what was really written and not what the shell
  // holds in memory. Without a map in the file the result is an empty Value.
  Value saved(std::string_view key) {
    Value v = dir_.decoded(MainSaveRecord::kFileName);
    return v.isMap() ? v.map()->get(key) : Value();
  }
  std::size_t savedKeys() {
    Value v = dir_.decoded(MainSaveRecord::kFileName);
    return v.isMap() ? v.map()->size() : 0;
  }
  std::string lastLink() {
    auto links = rt::Links::recorded();
    return links.empty() ? "" : links.back().url;
  }
  // Counts over the whole recording, so tests that care about one tap take the count before it and
  // compare the difference.
  int clicks() {
    int n = 0;
    for (const auto& e : audio_->events())
      if (e.kind == rt::RecordingAudio::Event::Kind::Play && e.sound == "uiclick") ++n;
    return n;
  }

private:
  const test::TempDataDir& dir_;
  rt::RecordingAudio* audio_ = nullptr;
};

class ShellFlow : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on without its
    // movie.
    if (!std::filesystem::exists(QH_SHELL_MOVIE)) GTEST_FAIL() << "the shell movie is not built: " << QH_SHELL_MOVIE;
  }
  // GoogleTest builds a new fixture for each test: the runs inside one test share these save
  // files, and separate tests do not.
  test::TempDataDir dir;
};

TEST_F(ShellFlow, FirstStartShowsLoaderThenHomeWithLanguageDialog) {
  AppRun run(dir);
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(run.screen(), "App_Start");
  EXPECT_EQ(run.text("version_mc.numtxt"), "v5.4.0");
  // After the start set-up the file holds exactly the defaults.
  EXPECT_EQ(run.savedKeys(), 410u);
  EXPECT_EQ(run.saved("moregamespromo2"), Value(1));
  EXPECT_EQ(run.saved("lastdatetimestamp"), Value(0));

  // The play button is not there before the bar has run out.
  run.h().step(200);
  // tap() is false only when no node exists at the path; a button that was merely hidden would
  // give true and fail here.
  EXPECT_FALSE(run.tap("LoaderBar._playbtn"));
  EXPECT_EQ(run.screen(), "App_Start");

  run.toHome();
  // The save keeps whole seconds, so the clock's milliseconds are divided by 1000: 1767225600000
  // becomes 1767225600, which still fits an int.
  const int homeSecond = static_cast<int>(rt::WallClock::nowMs() / 1000);
  EXPECT_TRUE(run.shown("mcLang"));
  EXPECT_FALSE(run.shown("mcSetting"));
  EXPECT_FALSE(run.shown("contactuspageMc"));
  EXPECT_FALSE(run.shown("buystoremc"));
  EXPECT_EQ(run.text("coin_mc1.txt"), "100");
  EXPECT_FALSE(run.shell().inputLockedByShell());
  // Going home changes values but adds no key to the file.
  EXPECT_EQ(run.savedKeys(), 410u);
  // The counter has gone from 1 to 3, two steps in its cycle of 1, 2, 3. The two promotion clips
  // checked next rest on frames 3 and 2, the values it passed through.
  EXPECT_EQ(run.saved("moregamespromo2"), Value(3));
  EXPECT_EQ(run.frame("Adsmc"), 3);
  EXPECT_EQ(run.frame("android_btn.android_admc"), 2);
  EXPECT_EQ(run.saved("lastdatetimestamp").toNumber(), homeSecond);
  EXPECT_EQ(run.clicks(), 0);  // the loader's play button plays no click
}

TEST_F(ShellFlow, ClosingTheLanguageDialogOnceKeepsItClosedLater) {
  {
    // The inner block ends this run before the next one starts; otherwise its destructor would
    // reset the shared app events under the second shell.
    AppRun run(dir);
    ASSERT_TRUE(run.ok());
    run.toHome();
    ASSERT_TRUE(run.tap("mcLang.close_btn"));
    EXPECT_FALSE(run.shown("mcLang"));
    EXPECT_EQ(run.saved("tmpmain_languge"), Value(1));
  }
  // A new shell on the same directory can know of the closed dialog only through the save file.
  AppRun again(dir);
  ASSERT_TRUE(again.ok());
  again.toHome();
  EXPECT_FALSE(again.shown("mcLang"));
}

TEST_F(ShellFlow, SavedLanguageIsInEffectFromTheLoaderOn) {
  // The file has to be there before AppRun is built, since its constructor starts the shell. It
  // holds only four keys, so the shell must also cope with a save that lacks the others.
  dir.writeRaw(MainSaveRecord::kFileName,
               "{\"tcoin\": 240, \"main_languge\": \"french\", \"langvar\": \"french\", \"tmpmain_languge\": 1}");
  AppRun run(dir);
  ASSERT_TRUE(run.ok());
  run.h().step(20000);
  // Read before the play button is pressed, which shows that the language does not wait for the
  // home screen.
  EXPECT_EQ(run.label("LoaderBar._playbtn"), "french");
  run.toHome();
  EXPECT_EQ(run.text("coin_mc1.txt"), "240");
  for (const char* caption : {"playbtn", "moregamebtn", "contacustbtn", "rateusbtn", "howtoplaybtn", "Adsmc.mc"})
    EXPECT_EQ(run.label(caption), "french") << caption;
}

TEST_F(ShellFlow, HomeButtonsOpenTheirLinks) {
  // The flag set to 1 keeps the language dialog from opening over the buttons this test taps.
  dir.writeRaw(MainSaveRecord::kFileName, "{\"tcoin\": 100, \"tmpmain_languge\": 1}");
  AppRun run(dir);
  ASSERT_TRUE(run.ok());
  run.toHome();
  int clicks = run.clicks();
  ASSERT_TRUE(run.tap("rateusbtn"));
  EXPECT_EQ(run.lastLink(), settings::appStorePage());
  ASSERT_TRUE(run.tap("moregamebtn"));
  EXPECT_EQ(run.lastLink(), settings::app_devidpage);
  ASSERT_TRUE(run.tap("android_btn"));  // shows frame 2: the list's entry at index 2
  EXPECT_EQ(run.lastLink(), settings::KZPpromogamelistArr[2]);
  ASSERT_TRUE(run.tap("Adsmc"));  // banner frame 3: index 2 as well
  EXPECT_EQ(run.lastLink(), settings::KZPpromogamelistArr[2]);
  // Four buttons were tapped since the count was taken, and each plays one click.
  EXPECT_EQ(run.clicks(), clicks + 4);
  EXPECT_FALSE(run.shell().inputLockedByShell());

  ASSERT_TRUE(run.tap("contacustbtn"));
  EXPECT_TRUE(run.shown("contactuspageMc"));
  ASSERT_TRUE(run.tap("contactuspageMc.mail_btn"));
  auto links = rt::Links::recorded();
  // Calling back() on an empty list is undefined, so the test stops here if nothing was recorded.
  ASSERT_FALSE(links.empty());
  EXPECT_EQ(links.back().url, run.shell().contactMailLink());
  // The recorded url is the plain text, while handedOn is its escaped form; decoding that must
  // give the same link back, with nothing lost or escaped twice.
  EXPECT_EQ(percentDecoded(links.back().handedOn), run.shell().contactMailLink());
  ASSERT_TRUE(run.tap("contactuspageMc.fb_btn"));
  EXPECT_EQ(run.lastLink(), settings::app_contactfbpage);
  EXPECT_TRUE(run.shown("contactuspageMc"));
  ASSERT_TRUE(run.tap("contactuspageMc.close_btn"));
  EXPECT_FALSE(run.shown("contactuspageMc"));
}

// The click follows the sound setting as it was before the tap: switching effects off is still
// heard, and switching them on is not. Frame 1 of a symbol stands for on, frame 2 for off.
TEST_F(ShellFlow, SettingsTogglesPersistAndClickBeforeSwitching) {
  dir.writeRaw(MainSaveRecord::kFileName, "{\"tcoin\": 100, \"tmpmain_languge\": 1}");
  {
    AppRun run(dir);
    ASSERT_TRUE(run.ok());
    run.toHome();
    ASSERT_TRUE(run.tap("settingbtn"));
    ASSERT_TRUE(run.shown("mcSetting"));
    EXPECT_EQ(run.frame("mcSetting.set_sfx_btn.symbol_mc"), 1);
    int clicks = run.clicks();
    ASSERT_TRUE(run.tap("mcSetting.set_sfx_btn"));  // off: still clicks
    EXPECT_EQ(run.clicks(), clicks + 1);
    EXPECT_EQ(run.saved("main_effctsound"), Value(false));
    EXPECT_EQ(run.frame("mcSetting.set_sfx_btn.symbol_mc"), 2);
    ASSERT_TRUE(run.tap("mcSetting.set_music_btn"));  // silent now
    EXPECT_EQ(run.clicks(), clicks + 1);
    EXPECT_EQ(run.saved("main_bgsoundon"), Value(false));
    EXPECT_EQ(run.frame("mcSetting.set_music_btn.symbol_mc"), 2);
  }
  // The second run has to take both switches from the file, as the first shell is gone.
  AppRun again(dir);
  ASSERT_TRUE(again.ok());
  again.toHome();
  ASSERT_TRUE(again.tap("settingbtn"));
  EXPECT_EQ(again.frame("mcSetting.set_sfx_btn.symbol_mc"), 2);
  EXPECT_EQ(again.frame("mcSetting.set_music_btn.symbol_mc"), 2);
  int clicks = again.clicks();
  ASSERT_TRUE(again.tap("mcSetting.set_sfx_btn"));  // on: silent
  EXPECT_EQ(again.clicks(), clicks);
  EXPECT_EQ(again.frame("mcSetting.set_sfx_btn.symbol_mc"), 1);
}

TEST_F(ShellFlow, PickingALanguageRelabelsOnClose) {
  dir.writeRaw(MainSaveRecord::kFileName, "{\"tcoin\": 100, \"tmpmain_languge\": 1}");
  AppRun run(dir);
  ASSERT_TRUE(run.ok());
  run.toHome();
  ASSERT_TRUE(run.tap("settingbtn"));
  ASSERT_TRUE(run.tap("mcSetting.set_lang_btn"));
  ASSERT_TRUE(run.shown("mcLang"));
  EXPECT_TRUE(run.shown("mcSetting"));
  ASSERT_TRUE(run.tap("mcLang.l5"));  // german, then french
  ASSERT_TRUE(run.tap("mcLang.l4"));
  EXPECT_EQ(run.saved("main_languge"), Value("french"));
  EXPECT_EQ(run.saved("langvar"), Value("french"));
  // Only the last pick stays marked: l4 is on frame 2 and l5 has gone back to frame 1.
  EXPECT_EQ(run.frame("mcLang.l4"), 2);
  EXPECT_EQ(run.frame("mcLang.l5"), 1);
  EXPECT_EQ(run.label("playbtn"), "english");  // nothing relabelled yet
  ASSERT_TRUE(run.tap("mcLang.close_btn"));
  EXPECT_EQ(run.label("playbtn"), "french");
  EXPECT_EQ(run.label("mcSetting.setting_txt"), "french");
  // This test never opens the store, yet its caption must change too, so relabelling cannot be
  // limited to the dialogs in use.
  EXPECT_EQ(run.label("buystoremc.storetxt"), "french");
}

TEST_F(ShellFlow, LevelMapShowsFirstPageAndCounter) {
  dir.writeRaw(MainSaveRecord::kFileName, "{\"tcoin\": 321, \"tmpmain_languge\": 1}");
  AppRun run(dir);
  ASSERT_TRUE(run.ok());
  run.toHome();
  ASSERT_TRUE(run.tap("playbtn"));
  EXPECT_EQ(run.screen(), "App_Level_sel");
  EXPECT_EQ(run.frame("stagelevels"), 1);
  EXPECT_EQ(run.text("coin_mc1.txt"), "321");
  EXPECT_FALSE(run.shown("coin_level"));
  EXPECT_FALSE(run.shown("server_load"));
  EXPECT_EQ(run.shell().GameLevelnumber, 0);
  EXPECT_EQ(run.shell().hostedLevel(), HostedLevelKind::None);
  // The button was already used for binding at home. A second binding on the map would open the
  // link twice and record two entries instead of one.
  ASSERT_TRUE(run.tap("rateusbtn"));  // bound once, on the home screen
  EXPECT_EQ(rt::Links::recorded().size(), 1u);
  ASSERT_TRUE(run.tap("coin_mc1"));
  EXPECT_TRUE(run.shown("buystoremc"));
  // The store has a coin text of its own, which must agree with the counter that opened it.
  EXPECT_EQ(run.text("buystoremc.coin_mc.txt"), "321");
}

}  // namespace
}  // namespace qh
