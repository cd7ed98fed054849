// The coin wallet, the hosted-level test, the home promotion counter and the
// composed links, on a shell built by hand (no movie).
#include <gtest/gtest.h>

#include <limits>

#include "runtime/display/TextBox.h"
#include "shell/GameShell.h"
#include "shell/settings.h"
#include "support/TempDataDir.h"

namespace qh {
namespace {

using rt::Value;

// Adds a counter clip `name` holding a text `txt` under parent.
std::shared_ptr<rt::TextBox> addCounter(rt::Group& parent, const char* name) {
  // The names make up the path by which the shell finds the text, such as "coin_mc1.txt". The text
  // is returned instead of the clip so that a test can read what the shell wrote into it.
  auto counter = std::make_shared<rt::Clip>();
  counter->setName(name);
  auto txt = std::make_shared<rt::TextBox>();
  txt->setName("txt");
  counter->put(txt);
  parent.put(counter);
  return txt;
}

// The directory is declared before the shell, so it is built first and removed last. The shell is
// not handed the directory, yet its saves are read back from there, so this order must stay.
struct ShellFixture {
  test::TempDataDir dir;
  std::shared_ptr<GameShell> shell = std::make_shared<GameShell>();
  ShellFixture() { shell->initmainshare(); }
  // Reads the balance from the file, so a wallet that changes only its memory fails the check.
  Value savedCoins() const {
    Value v = dir.decoded(MainSaveRecord::kFileName);
    return v.isMap() ? v.map()->get("tcoin") : Value();
  }
};

// The sum must stop at the maximum and not wrap to a negative balance: from 10 below the top,
// earning 150 would pass it by 140 and gives exactly the maximum.
TEST(Wallet, EarningSaturatesAtTheTopOfThe32BitRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t before;
    int amount;
    int32_t after;
  } cases[] = {{100, 25, 125}, {100, 0, 100}, {99, 95, 194}, {kMax - 10, 150, kMax}, {kMax, 1, kMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // A new shell and directory for each case, so no balance carries over from the case before.
    ShellFixture f;
    f.shell->tcoin = c.before;
    f.shell->earncoin_Fun(c.amount);
    EXPECT_EQ(f.shell->tcoin, c.after);
    EXPECT_EQ(f.savedCoins(), Value(static_cast<int>(c.after)));
  }
}

TEST(Wallet, EarningSavesAndRefreshesEveryCoinTextThatExists) {
  ShellFixture f;
  auto counter = addCounter(*f.shell, "coin_mc1");
  auto store = std::make_shared<rt::Clip>();
  store->setName("buystoremc");
  f.shell->put(store);
  auto storeCoins = addCounter(*store, "coin_mc");
  auto unlock = std::make_shared<rt::Clip>();
  unlock->setName("coin_level");
  f.shell->put(unlock);
  auto unlockCoins = addCounter(*unlock, "coin_mc1");
  // The gift dialog and the skip dialog are missing: they are skipped.

  std::filesystem::remove(f.dir.file(MainSaveRecord::kFileName));
  f.shell->earncoin_Fun();  // nothing earned: still written and shown
  EXPECT_EQ(f.savedCoins(), Value(100));
  EXPECT_EQ(counter->text(), "100");
  f.shell->earncoin_Fun(25);
  EXPECT_EQ(f.savedCoins(), Value(125));
  // All three texts sit under different parents, so one call has to reach the counter, the store
  // and the unlock dialog.
  for (const auto& txt : {counter, storeCoins, unlockCoins}) EXPECT_EQ(txt->text(), "125");
}

// Taking away the number, the container's child or the level pointer one at a time must each give
// None. With all three present, 1 and 10 are self-contained while 11 and 16 are controller-driven,
// so the kind changes between 10 and 11.
TEST(Wallet, HostedLevelTestNeedsNumberContainerChildAndLevel) {
  struct Case {
    int level;
    bool containerHasChild;
    bool levelSet;
    HostedLevelKind kind;
  } cases[] = {
      {0, true, true, HostedLevelKind::None},          {1, false, true, HostedLevelKind::None},
      {1, true, false, HostedLevelKind::None},         {1, true, true, HostedLevelKind::SelfContained},
      {10, true, true, HostedLevelKind::SelfContained}, {11, true, true, HostedLevelKind::ControllerDriven},
      {16, true, true, HostedLevelKind::ControllerDriven},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ShellFixture f;
    auto game = std::make_shared<rt::Clip>();
    game->setName("game");
    f.shell->put(game);
    auto level = std::make_shared<rt::Clip>();
    if (c.containerHasChild) game->put(level);
    // The pointer is set apart from the container, so a case can have a level that was never put
    // on display, or a child with no level set.
    if (c.levelSet) f.shell->currentLevelGameMc = level;
    f.shell->GameLevelnumber = c.level;
    EXPECT_EQ(f.shell->hostedLevel(), c.kind);
  }
}

// From 1 the counter runs 2, 3 and back to 1, and a 0 joins that cycle at 1. Values outside 0 to 3
// are not wrapped: both 4 and -2 give 0.
TEST(HomePromotion, CounterStepsAndIsSaved) {
  struct Case {
    int before, after;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {4, 0}, {-2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ShellFixture f;
    f.shell->moregamespromo2 = c.before;
    EXPECT_EQ(f.shell->stepHomePromoCounter(), c.after);
    Value v = f.dir.decoded(MainSaveRecord::kFileName);
    // Stops before map() is used on a save that is missing or holds something else.
    ASSERT_TRUE(v.isMap());
    EXPECT_EQ(v.map()->get("moregamespromo2"), Value(c.after));
  }
}

// Index 5 is the last that gives a list entry, and 6 falls back to the developer page. The level
// map's variant differs at the lower end: its index 0 gives the developer page too, where the home
// list gives its first entry.
TEST(Links, PromotionIndexesOutsideTheListOpenTheDeveloperPage) {
  const std::string dev(settings::app_devidpage);
  EXPECT_EQ(settings::promoLink(0), settings::KZPpromogamelistArr[0]);
  EXPECT_EQ(settings::promoLink(5), settings::KZPpromogamelistArr[5]);
  EXPECT_EQ(settings::promoLink(6), dev);
  EXPECT_EQ(settings::promoLink(-1), dev);
  EXPECT_EQ(settings::levelMapPromoLink(0), dev);
  EXPECT_EQ(settings::levelMapPromoLink(5), settings::levelselappegalistmoregamesArr[5]);
  EXPECT_EQ(settings::levelMapPromoLink(6), dev);
  EXPECT_EQ(settings::appStorePage(), "https://store.example.com/app/org.example.quillhaven");
}

// Compares the whole text, so spaces, line breaks and the padding before the colons all count.
// Escaping is no part of composing; the link recorder's handedOn form carries it.
TEST(Links, ContactMailIsComposedUnencoded) {
  ShellFixture f;
  EXPECT_EQ(f.shell->contactMailLink(),
            "mailto:support@example.com?subject=Regarding Issue/Feedback&body=\n"
            "Game         : Quillhaven\n"
            "App version  :v5.4.0\n"
            "Device OS :\n"
            "Device Manufacturer :\n"
            "Device Model Name :\n\n\n\n"
            "Hello KZP....\n"
            "Write your issues/feedback:\n");
}

// Without options the probe address is the server address with "probe" added. A server given
// without a closing slash gets one, while a probe address that is given is used unchanged and not
// derived from the server.
TEST(Settings, AddressesFollowTheCommandLine) {
  ShellOptions none;
  EXPECT_EQ(none.Gameserverurl(), "https://127.0.0.1:8443/");
  EXPECT_EQ(none.probeAddress(), "https://127.0.0.1:8443/probe");
  ShellOptions given{"https://127.0.0.1:9000", "https://127.0.0.1:9001/up", ""};
  EXPECT_EQ(given.Gameserverurl(), "https://127.0.0.1:9000/");
  EXPECT_EQ(given.probeAddress(), "https://127.0.0.1:9001/up");
}

}  // namespace
}  // namespace qh
