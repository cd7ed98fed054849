#pragma once
// The prop clips of level 1's scenes, each bound to its class by linkage
// name (LevelOneItems.h names them). Like every clip of the level they keep
// no state of their own: each is built anew on every entry of its scene and
// takes what it shows from the level's Data, so a set flag shows the clip
// in its played, filled or open state at once.
//
// - DropTarget (zm1, zm10, zm12, in1): rests on frame 1 (zm10's rest also
//   unlocks the level's input) or, once its hit flag is set, on its last
//   frame. The game timeline's drop rule plays it from frame 2; its last
//   frame unlocks the level's input and hides every reward already taken.
// - SlotPanel (zm4, zm9): on frame 1 it unlocks the input and fills the
//   slots whose flags are set; with every slot flag set it sets its
//   progress flag without playing. Once that flag is set it rests on its
//   last frame, where it hides a reward already taken.
// - PanelSlot: a panel's slot, empty on frame 1; played from frame 2 it
//   stops on its last frame, filled.
// - Lid (iner2, iner4): closed on frame 1 with its lid `mc` armed; a tap on
//   `mc` asks for "draw", sets the lid's open flag and plays on to frame 2,
//   open, where it rests once the flag is set.
// - Gate (main3): closed on frame 1. Played from frame 2 (by the room) it
//   locks the level's input; its last frame unlocks it, shows the exit
//   `main4` and sets Clue28_saw.
// - ItemHolder (zoom13): hides every item lying in it once it is taken.

#include "level_one/ClipSupport.h"

namespace qh::levelone {

namespace items {
struct Target;
}

class DropTarget : public LevelClip {
protected:
  void onConstruct() override;

private:
  void rest();
  void played();
  const items::Target* row_ = nullptr;
};

class SlotPanel : public LevelClip {
protected:
  void onConstruct() override;

private:
  void rest();
  void played();
  void fillSlots();
  const items::Target* row_ = nullptr;
};

class PanelSlot : public LevelClip {
protected:
  void onConstruct() override;
};

class Lid : public LevelClip {
public:
  // The tap handler of the lid `mc` (in2movfun, in4movfun).
  void openLid();

protected:
  void onConstruct() override;

private:
  void rest();
  int open_ = 0;
};

class Gate : public LevelClip {
protected:
  void onConstruct() override;

private:
  void opened();
};

class ItemHolder : public LevelClip {
protected:
  void onConstruct() override;
};

}  // namespace qh::levelone
