#pragma once
// The shell's settings table: the fixed values the app runs with (names,
// version, links, prices, level tables). Nothing here is read from a file;
// the two network addresses can be replaced at start from the command line
// (ShellOptions), everything else is a constant.
//
// Links use the example domain on purpose: they are opened with the system
// and must never lead anywhere real. Every link is https: or mailto:, the
// only schemes the link opener accepts.

#include <array>
#include <string>
#include <string_view>

namespace qh {

namespace settings {

// Start-up constants (start screen).
inline constexpr std::string_view app_gamename = "Quillhaven";
inline constexpr std::string_view app_versionstr = "v5.4.0";
inline constexpr std::string_view app_air_id = "org.example.quillhaven";
inline constexpr std::string_view app_storemarket = "https://store.example.com/app/";
inline constexpr std::string_view app_devidpage = "https://store.example.com/developer/quillhaven-games";
inline constexpr std::string_view app_contactemail = "support@example.com";
inline constexpr std::string_view app_contactsubjectemail = "Regarding Issue/Feedback";
inline constexpr std::string_view app_contactbodyemail = "Write your issues/feedback:";
inline constexpr std::string_view app_contactfbpage = "https://social-one.example.com/quillhaven";
inline constexpr std::string_view app_contacttwitterpage = "https://social-two.example.com/quillhaven";
inline constexpr std::string_view app_contactinstagrampage = "https://social-three.example.com/quillhaven";

// Home screen constants.
inline constexpr bool IsUserConsentTesting = false;
// The hashed identifier of the device that consent testing names.
inline constexpr std::string_view consentTestDeviceHash = "00000000000000000000000000000000";
inline constexpr int rewardadviewcoincollect = 25;
inline constexpr std::string_view admobrewardedVideoid = "example-rewarded-video-unit";
inline constexpr std::string_view admobrewardedInterstitialid = "example-rewarded-interstitial-unit";
inline constexpr std::string_view clickSoundName = "uiclick";
// Six store pages of promoted games, opened by index 0 to 5.
inline constexpr std::array<std::string_view, 6> KZPpromogamelistArr = {
    "https://store.example.com/app/org.example.promo1", "https://store.example.com/app/org.example.promo2",
    "https://store.example.com/app/org.example.promo3", "https://store.example.com/app/org.example.promo4",
    "https://store.example.com/app/org.example.promo5", "https://store.example.com/app/org.example.promo6",
};

// Level map constants. The chapter tables have three entries; only chapter 0
// is ever used.
inline constexpr std::array<int, 3> ch_GameOffineArr = {1, 1, 1};
inline constexpr std::array<int, 3> ch_GameTotalavailableAesstArr = {16, 16, 10};
inline constexpr std::array<int, 3> ch_GameStageLastfrm = {3, 3, 1};
inline constexpr std::array<int, 3> Gamech_oldfilesMethodsarr = {10, 10, 10};
inline constexpr int Stage_TotalofLevels_Scale = 10;
inline constexpr bool NewPromo = true;
inline constexpr int coin_levelneed = 100;
inline constexpr int coin_puzzleSkipneed = 50;
// Coins for a completion with 1 to 5 stars; index 0 is never used.
inline constexpr std::array<int, 6> App_rewardstarcoinsarr = {75, 75, 85, 95, 105, 115};
// Level number to controller class name; empty for self-contained levels.
inline constexpr std::array<std::string_view, 17> gameMcsrcArr = {
    "", "", "", "", "", "", "", "", "", "", "", "zova11", "zova12", "zova13", "zova14", "zova15", "zova16"};
// One walkthrough video link per level 1 to 16; index 0 is empty.
inline constexpr std::array<std::string_view, 17> app_game_walkarr = {
    "",
    "https://video.example.com/quillhaven/walkthrough-1",
    "https://video.example.com/quillhaven/walkthrough-2",
    "https://video.example.com/quillhaven/walkthrough-3",
    "https://video.example.com/quillhaven/walkthrough-4",
    "https://video.example.com/quillhaven/walkthrough-5",
    "https://video.example.com/quillhaven/walkthrough-6",
    "https://video.example.com/quillhaven/walkthrough-7",
    "https://video.example.com/quillhaven/walkthrough-8",
    "https://video.example.com/quillhaven/walkthrough-9",
    "https://video.example.com/quillhaven/walkthrough-10",
    "https://video.example.com/quillhaven/walkthrough-11",
    "https://video.example.com/quillhaven/walkthrough-12",
    "https://video.example.com/quillhaven/walkthrough-13",
    "https://video.example.com/quillhaven/walkthrough-14",
    "https://video.example.com/quillhaven/walkthrough-15",
    "https://video.example.com/quillhaven/walkthrough-16",
};
// Store pages opened by the five promotion buttons of the level map's last
// page; index 0 is empty.
inline constexpr std::array<std::string_view, 6> levelselappegalistmoregamesArr = {
    "",
    "https://store.example.com/app/org.example.more1",
    "https://store.example.com/app/org.example.more2",
    "https://store.example.com/app/org.example.more3",
    "https://store.example.com/app/org.example.more4",
    "https://store.example.com/app/org.example.more5",
};

// Defaults of the two addresses that the command line may replace.
inline constexpr std::string_view defaultLevelServer = "https://127.0.0.1:8443/";
inline constexpr std::string_view probePageName = "probe";

// The app's own store page: the store prefix followed by the app's id.
std::string appStorePage();
// The promotion link at index, or the developer page when the index is
// outside the list.
std::string promoLink(int index);
// The level map's promotion link at index 1..5, or the developer page.
std::string levelMapPromoLink(int index);

}  // namespace settings

// Values fixed when the app starts. An empty address means the default.
struct ShellOptions {
  std::string levelServer;  // --level-server; must end in "/" (one is added when missing)
  std::string probeUrl;     // --probe-url; default: the level server's probe page
  std::string moviePath;    // the shell's movie file; empty: the built one next to the app

  // The level server's base address, ending in "/".
  std::string Gameserverurl() const;
  // The address the reachability probe asks.
  std::string probeAddress() const;
};

}  // namespace qh
