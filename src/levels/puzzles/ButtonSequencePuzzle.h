#pragma once
// ButtonSequencePuzzle: a view clip `zm<K>_mc` with buttons `q1`..`qB` that
// must be pressed in the instance's order. The progress clip `loadMc1` of
// the art timeline shows frame 2k after k right presses; a wrong press
// starts the try over (and does not count as the first press of the next
// one). The buttons are armed, on pointer-down, only once the
// prerequisite field is at least 1. When the whole sequence is in, the
// progress field becomes 1, input is locked, and 300 ms later the clip
// plays its solved animation; its last frame ends the instance's way.
//
// Two variants: Pulse lights a pressed button for 100 ms and lets a button
// be pressed again; LitPad leaves a right press lit, takes a press on a lit
// button as wrong, and puts every button out on a wrong press (so it serves
// only sequences whose entries all differ). Buttons numbered above the
// sequence's highest entry are decoys.
//
// The counters are not saved: the first-frame script restarts the try
// whenever it runs on an unsolved puzzle. A room that shows the clip as a
// mini-view attaches the same scripts (attachScripts); its presses move the
// `loadMc1` of the room's frame.
#include <span>

#include "engine/ContentSlots.h"
#include "levels/puzzles/PuzzleBase.h"

namespace qh::puzzles {

enum class SequenceVariant { Pulse, LitPad };
enum class SequenceEnding { Reward, LevelEnd, Nothing };

struct ButtonSequenceSetup {
  std::string_view clip;           // `zm<K>_mc`
  int buttons;                     // B
  std::span<const int32_t> order;  // the buttons to press, first to last
  SequenceVariant variant;
  std::string_view prerequisite;  // armed when at least 1
  std::string_view progress;      // 0 unsolved, 1 solved, 2 reward taken
  SequenceEnding ending;
  int32_t rewardItem = 0;   // Reward: item F, child `obj<F>` of the clip
  int levelEndDelayMs = 0;  // LevelEnd: the delay before "cong"
};

inline constexpr int kButtonPulseMs = 100;
inline constexpr int kSequenceSolvedDelayMs = 300;

inline constexpr std::array<int32_t, 4> kLevel11Zoom16Order{1, 2, 3, 3};
inline constexpr std::array<int32_t, 6> kLevel12Zoom13Order{1, 2, 3, 4, 5, 6};
inline constexpr std::array<int32_t, 10> kLevel12Zoom15Order{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline constexpr std::array<int32_t, 8> kLevel13Zoom17Order{1, 2, 3, 4, 5, 6, 7, 8};

inline constexpr ButtonSequenceSetup kLevel11Zoom16{
    "zm16_mc", 4,   kLevel11Zoom16Order, SequenceVariant::Pulse, "i14_hit", "puzzle16", SequenceEnding::LevelEnd,
    0,         2500};
inline constexpr ButtonSequenceSetup kLevel12Zoom13{
    "zm13_mc", 6, kLevel12Zoom13Order, SequenceVariant::Pulse, "puzzlein3", "puzzle13", SequenceEnding::Reward, 10};
inline constexpr ButtonSequenceSetup kLevel12Zoom15{
    "zm15_mc", 20, kLevel12Zoom15Order, SequenceVariant::LitPad, "puzzle14", "puzzle15", SequenceEnding::Reward, 11};
inline constexpr ButtonSequenceSetup kLevel13Zoom17{
    "zm17_mc", 25, kLevel13Zoom17Order, SequenceVariant::Pulse, "puzzle16", "puzzle17", SequenceEnding::Reward, 14};

class ButtonSequencePuzzle : public PuzzleBase {
public:
  ButtonSequencePuzzle(LevelController& c, const ButtonSequenceSetup& setup);

  // The view's part of the view handler: `loadMc1` to its last frame when
  // solved, else to frame 1; then the scripts on the clip of the scene.
  void enterView();
  // The first- and last-frame scripts on the clip (a view's or a room's).
  void attachScripts(const std::shared_ptr<rt::Clip>& clip);
  void firstFrame(rt::Clip& clip);
  void press(rt::PointerEvent& e);
  void checkAnswer(rt::Clip& clip);
  void lastFrame(rt::Clip& clip);

  // `zm<K>_mcfrmarr` (index 0 a placeholder) and the try's counters.
  ButtonSequence state;

private:
  std::shared_ptr<rt::Clip> loadClip() const;
  std::shared_ptr<rt::Clip> button(rt::Clip& clip, int i) const;
  void showLoad(int frame) const;
  void hintRule(bool show) const;
  int32_t progress() const { return c_.intField(setup_.progress); }
  ButtonSequenceSetup setup_;
};

}  // namespace qh::puzzles
