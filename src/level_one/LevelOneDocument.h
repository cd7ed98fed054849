#pragma once
// LevelOneDocument: the document class of level 1's movie, bound to the
// movie's document symbol by its linkage name.
//
// The document holds the game timeline `gameMc`, on which every screen of
// the level is a frame (see LevelOneScenes.h). A movie's inner timelines
// carry no code, so the game timeline's fields and operations are members of
// this class: the frame scripts, bound by frame number when the document is
// built; the play clock; the level's sound and hints; and the handlers
// through which the level's buttons reach the host. The document also owns
// the level's Data and, from the title on, its save record.
//
// During play one click listener on the document navigates by the name of
// the tapped object and picks up items, one release listener ends a drag,
// and each slot of the thirty-slot strip starts a drag or opens its item's
// close-up when pressed (LevelOneDocument_input.cpp). The strip's state is
// kept here, one entry per slot; the slot clips only show it
// (LevelOneDocument_inventory.cpp).
//
// The host reaches the level only through the SelfContainedLevelMovie
// members and three properties of `gameMc`: `pausevar` (true while paused:
// the clock does not count), `sount` (true from the set-up until the
// completion frame) and the completion text `rewardcointxt`. The level
// reaches the host only through `theParent`. Everything the level schedules
// (the clock, the start of play, delays of its clips) is tied to the host's
// level life, so nothing of it runs once the level is left.
//
// Without a host the level stays on its first frame; every call that needs
// the host does nothing without one.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "level_one/Data.h"
#include "level_one/LevelOneSaveRecord.h"
#include "levelhost/LevelHostApi.h"
#include "runtime/core/Scheduler.h"
#include "runtime/sound/Mixer.h"

namespace qh::levelone {

class LevelOneDocument : public SelfContainedLevelMovie {
public:
  static constexpr std::string_view kLinkName = "LevelOneDocument";
  // Effects play at this volume, the music at kMusicVolume.
  static constexpr double kEffectVolume = 0.2;
  static constexpr double kMusicVolume = 0.5;

  // The level document at or above `node`, or null.
  static LevelOneDocument* of(const rt::Node* node);

  // --- SelfContainedLevelMovie ---
  void updateCoins() override;
  // Marks the record as a game in progress and writes it to disk.
  void saveData() override;
  std::shared_ptr<rt::LocalStore> sharedobj() override;
  void soundreset() override;
  // The leave routine: stops all sounds and the clock, removes play's
  // listeners (a drag in progress ends), and keeps the play seconds as
  // `gameScore` in the record. Safe at any moment, also before play has
  // started.
  void removel() override;
  // The finish routine: removes play's listeners, stops the clock and goes
  // to the completion frame.
  void removel1();

  // Also drops the clock, so that nothing of the level is left in the
  // scheduler when the host lets the dropped movie go.
  void discard() override;

  Data& data() { return data_; }
  const std::shared_ptr<LevelOneSaveRecord>& record() const { return sharedobj_; }
  bool pausevar() const;
  bool sount() const;

  // --- handlers of the level document (bound by the frame scripts) ---
  void Homeplayfun();
  void Homeclickfun();
  void onEarnFun();
  void moregameclickfun();
  void promoappgameclickfun();
  void soundActions();
  void WalkThroughfun();
  void rateusbtnfun();
  void pauseGame();
  void playagnfn();

  // --- the game flow ---
  void playfun();
  void continuefun();
  void startfun();
  void timerFun();

  // --- sound ---
  // Plays a library sound once as an effect, while the host's effects are
  // on; "draw" is asked for by some clips but never heard.
  void playsound(std::string_view name);
  void mute_fun();
  void sound_fun();

  // --- hints ---
  void hintSeefun();
  void checkzmbtn();
  void hintboxclosebtnfun();

  // --- the inventory strip ---
  // One slot of the strip. `free` is 1 while the slot is occupied or
  // reserved for an item in flight, `objectId` its item (0 none), `posId`
  // its own number while occupied, `count` how many of the item it holds,
  // and `arriving` how many of them are still flying to it: they count in
  // the record from the flight's start and show on arrival.
  struct StripSlot {
    int free = 0;
    int objectId = 0;
    int posId = 0;
    int count = 0;
    int arriving = 0;
  };
  // Slots 1 to 30; another number reads as an empty slot.
  const StripSlot& stripSlot(int i) const;
  void arrangeinventary();
  void down_Fun();
  void up_Fun();
  // Takes item `item`, whose taken flag is named `flag`, into the strip; it
  // does nothing while no slot is free and none holds the item.
  void clickFunction(int item, const std::string& flag);
  void subtakeinv(const std::string& flag, int item, const rt::NodePtr& flying);
  int getspace(int item) const;
  int getfreespace();
  void rearrange1();
  void visiblefalse(int item);
  void rearrange();
  void restore();
  void inerwindowfun();

  // --- navigation, drag and drop ---
  void zoomfun(rt::PointerEvent& e);
  void downFun(rt::PointerEvent& e);
  void upfun(rt::PointerEvent& e);

  // --- fields of the game timeline ---
  int timeCount = 0;
  int gameScore = 0;
  std::string min, sec;
  std::unique_ptr<rt::PeriodicTimer> Time;
  // The music is off (pausesound) or the effects are off (pausemusic).
  bool pausesound = false;
  bool pausemusic = false;
  rt::SoundClipPtr bgsndobj;
  rt::VoicePtr bgchannel;
  rt::VoicePtr subSoundChannel;
  std::string gamezoomlabelname;
  std::string gamezoomlastName;
  // The room the current view's back button leads to.
  std::string backstr;
  // The page of the strip shown (0 to 5), and the positions the slots had
  // when play started (index 1 to 30).
  int invcnt = 0;
  std::array<double, 31> xpos{}, ypos{};
  // A drag is in progress; `dumobj` is the slot last pressed (0 when the
  // press started nothing), `dragMc` the dragged copy.
  bool clicked = false;
  int dumobj = 0;
  rt::NodePtr dragMc;
  // The scene an open close-up was entered from, and the slot of the item
  // that opened it (0 while no close-up is open); compaction keeps it.
  std::string lastFrame;
  int lastobj = 0;

protected:
  void onConstruct() override;

private:
  void bindFrameScripts();
  // Frame scripts.
  void waitForHost();
  void titleFrame();
  void setupFrame();
  void endFrame();
  void roomFrame(int room);
  void viewFrame(int view);
  void unlabelledViewFrame();
  void closeupFrame(int closeup);
  void hideDoneSpots(int room);
  void gateStep();
  void promotion();
  // The view steps shared by every view frame: way back, resume label,
  // entry flag, hint button.
  void enterView(int room, std::string_view label);

  // The strip and its slots; null when the frame shows none.
  std::shared_ptr<rt::Group> strip() const;
  std::shared_ptr<rt::Clip> slotClip(int i) const;
  // Shows slot i as its entry says: its item, or the empty look while the
  // item is still flying, dragged or showing its close-up.
  void showSlot(int i);
  void showStrip();
  void emptySlot(int i);
  bool stripFull(int item) const;
  void land(int item);
  // Ends the drag in progress: the copy goes and the slot shows its item.
  void endDrag();
  void tryDrop();
  // A release that reaches no part of the level while a drag runs.
  void stageupfun(rt::PointerEvent& e);
  void listenPlay();
  void removePlayListeners();

  void setTimelineFlag(const char* name, bool value);
  void stopClock();
  void showTime(rt::Node* text);
  rt::SoundClipPtr librarySound(std::string_view name) const;

  Data data_;
  std::shared_ptr<LevelOneSaveRecord> sharedobj_;
  std::array<StripSlot, 31> slots_{};
  // The stage that hears releases outside the level while a drag runs.
  std::weak_ptr<rt::Node> releaseStage_;
};

}  // namespace qh::levelone
