#pragma once
// The seam between the shell and the levels it hosts.
//
// LevelHostApi is the one interface through which level code reaches the
// shell: the six shell values levels read (`tcoin`, `main_languge`,
// `langvar`, `main_bgsoundon`, `main_effctsound`, `moregamespromo1`; read
// only, fetched afresh at each use), the one main-record key levels write
// (the promotion counter), the shell's library for sounds, and the members
// levels call (going home, the pause popup, the store, links, paid puzzle
// skips, the per-level records). GameShell implements it. Level code finds
// it with LevelHostApi::of(node) while the node sits in the shell's level
// container, or keeps the reference handed to it at start. It includes
// nothing but the runtime: levels never see the shell's own headers, and
// they cannot change the wallet or the unlocks.
//
// Everything a hosted level starts (timers, delays, motions, probes) must be
// registered with levelLife(): the token is closed when the level is left, so
// nothing of a left level runs afterwards, also work its leave routine does
// not cancel.
//
// The shell drives a level through one of two contracts:
// - HostedController: the shell-side members of a controller-driven level's
//   controller (levels above 10). The shell creates one from the level's
//   entry in gameMcsrcArr(), puts it into the level container above the art
//   movie, sets the art timeline's `instance` to it and calls init().
// - SelfContainedLevelMovie: the document class of a self-contained level
//   movie (levels up to 10), bound through the ClassRegistry by the movie's
//   linkage name. Its game timeline is the child clip `gameMc`; since inner
//   timelines of a movie carry no code, the game timeline's operations are
//   members of the document class.
//
// Both kinds keep the pause protocol in named properties of their level
// timeline (the art timeline, or `gameMc`): `pausevar` (true = paused; the
// level clock does not count), `sount` (true while the level is in play),
// and the completion text `rewardcointxt` (a property holding the text node,
// else a child of that name). The pause art is the child `pauseMc`
// (controller-driven) or `pausebtn` (self-contained); the shell asks a level
// to save only while it is present at its first frame.

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/LifeToken.h"
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
class Library;
class LocalStore;
}  // namespace rt

namespace qh {

// A paid skip's answer: called once with true after the coins are taken and
// saved; never with false.
using SkipCallback = std::function<void(bool)>;

// The shell values a level reads, under the shell's own names.
struct ShellValues {
  int32_t tcoin = 0;             // the coin balance
  std::string main_languge;      // the current language's name, a label of every localised clip
  std::string langvar;
  bool main_bgsoundon = false;   // music switch
  bool main_effctsound = false;  // effects switch
  int32_t moregamespromo1 = 1;   // the title screens' promotion counter
};

class LevelHostApi {
public:
  virtual ~LevelHostApi() = default;

  // The host of `node`: the first ancestor-or-self that is one, or null.
  static LevelHostApi* of(const rt::Node* node);

  // The shell values of this moment.
  virtual ShellValues shellValues() const = 0;
  // `NewPromo`: levels rotate their title-screen promotion while it is true.
  virtual bool promoRotates() const = 0;
  // Sets `moregamespromo1` and its key of the main record in one step; the
  // caller then calls saveMainData().
  virtual void setMoregamespromo1(int32_t value) = 0;
  // `sndAD`: the shell's library, from which levels make sounds by name.
  virtual std::shared_ptr<const rt::Library> soundLibrary() const = 0;
  // The hosted level's life; closed when the level is left.
  virtual rt::LifeToken levelLife() = 0;

  virtual void saveMainData() = 0;
  // Leaves the hosted level for the level map. The caller has already run
  // the level's leave routine where one runs.
  virtual void backhomefunction() = 0;
  // The level's pause button, after it paused itself and stopped all sounds.
  virtual void LevelGamepopMcFun() = 0;
  virtual void app_settingbtn_fun(const rt::PointerEvent* e = nullptr) = 0;
  virtual void Gameapp_moregamebtn_fun(int index) = 0;
  virtual void showPendingInterstitial() = 0;
  virtual void levelgame_storebtn_fun() = 0;
  virtual void Moregamesfun() = 0;
  virtual void WalkThroughfun(int levelNo) = 0;
  virtual void rateusfun(int levelNo) = 0;
  // Offers the paid skip of a mini-puzzle; the callback answers a confirm.
  virtual void skipPuzzle(SkipCallback callback) = 0;
  // While a skip asked by the hosted level waits for its answer: hides the
  // skip dialog and forgets the callback and the coin need it remembered,
  // as leaving the level does. Otherwise nothing.
  virtual void withdrawSkipPuzzle() = 0;
  virtual void app_gamestartgameentrydatasavefun() = 0;
  virtual void app_gamestardatasavefun(int stars) = 0;
  virtual void app_gamerewardcoinsavefun(int stars) = 0;
};

// The shell-facing side of a level controller. It draws nothing and takes no
// input; it sits at the level container's origin.
class HostedController : public rt::Group {
public:
  HostedController() { setTakesPointer(false); }
  // Called once, with the art timeline stopped on frame 1 and the
  // controller already in the level container.
  virtual void init(std::shared_ptr<rt::Clip> art, LevelHostApi& shell) = 0;
  // Writes the level's save file.
  virtual void saveData() = 0;
  virtual void updateCoins() = 0;
  virtual void LanguageFun() = 0;
  // Re-reads the sound switches, un-pauses and restarts the level's music.
  virtual void soundreset() = 0;
  // The leave routine: stops the clock and sounds, removes the listeners.
  // Safe on any label and more than once.
  virtual void removel() = 0;
};

using ControllerFactory = std::function<std::shared_ptr<HostedController>()>;

// `gameMcsrcArr`: level number (0..16) to the controller class of that
// level. Entries up to 10 stay empty; a controller-driven level whose entry
// is empty cannot be hosted.
std::array<ControllerFactory, 17>& gameMcsrcArr();

// The document class of a self-contained level movie.
class SelfContainedLevelMovie : public rt::Clip {
public:
  // Set by the host before the game timeline goes to "start"; cleared when
  // the level is left.
  LevelHostApi* theParent = nullptr;
  rt::Group* theStage = nullptr;

  // The game timeline, the child `gameMc`; null when missing.
  rt::Clip* gameMc() const;

  // Shows the shell's balance in the level's coin texts.
  virtual void updateCoins() = 0;
  // --- the game timeline's operations ---
  // Marks the level's store saved and writes it.
  virtual void saveData() = 0;
  // The level's store, written unchanged by flush(); null before "start".
  virtual std::shared_ptr<rt::LocalStore> sharedobj() = 0;
  virtual void soundreset() = 0;
  virtual void removel() = 0;
};

}  // namespace qh
