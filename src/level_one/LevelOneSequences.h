#pragma once
// The button sequences of level 1's views zoom14 and zoom16, their pressed
// buttons, and the lamp panel of view zoom15 with its light chaser, each
// bound to its class by linkage name (LevelOnePuzzles.h).
//
// - SequencePanel runs a row of puzzles::kSequences. Its counter, its lit
//   buttons and its progress clip live in the clip alone: every entry of
//   the view starts over, or shows the last frame once the progress flag is
//   set. The solving press locks the level's input; the reveal's last frame
//   unlocks it and shows the reward, hidden once taken.
// - SequenceButton is a pressed button of zoom16: it rests on frame 1 and,
//   played from frame 2, runs its press once and comes back to rest.
// - LampPanel arms its light chaser `triger`: each tap moves the light on by
//   one lamp, and the light reaching the fifth lamp sets the progress flag.
//   The light walks on afterwards, and starts on lamp 1 at every entry.
// - LightChaser: frame k lights lamp k of its panel and darkens the others;
//   frame 1 stops it, and its last frame sends it back to frame 1.

#include "level_one/LevelOnePuzzles.h"
#include "level_one/ClipSupport.h"

namespace qh::levelone {

class SequencePanel : public LevelClip {
public:
  // A button's press (zm14clickFun, zm16clickFun).
  void clickFun(rt::PointerEvent& e);
  // The completion once the answer is pressed (zm14checkFun, zm16checkFun).
  void checkFun();
  // The next press's place in the answer, from 1 (zm14cont, zm16cont).
  int cont() const { return cont_; }

protected:
  void onConstruct() override;

private:
  void arm();
  void reveal();
  void opened();
  void unlightAll();
  void disarm();
  void showLoader(int progress);
  std::shared_ptr<rt::Clip> button(int k) const;

  const puzzles::Sequence* row_ = nullptr;
  int cont_ = 1;
  // The progress the progress clip shows, two per right press (zm16loadermc); 0 at rest.
  int loader_ = 0;
};

class SequenceButton : public LevelClip {
protected:
  void onConstruct() override;
};

class LampPanel : public LevelClip {
public:
  // The tap on the light chaser.
  void trigerfun();

protected:
  void onConstruct() override;
};

class LightChaser : public LevelClip {
protected:
  void onConstruct() override;

private:
  void light(int lamp);
};

}  // namespace qh::levelone
