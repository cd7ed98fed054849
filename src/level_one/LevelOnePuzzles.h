#pragma once
// The locks and puzzles of level 1's views: the four dial locks, the two
// button sequences, the lamp panel and the slide puzzle. Each is a clip of
// the level's movie bound to its class by linkage name; the classes run
// from these rows, and the art places the same instance names, dial counts
// and frames. Tables keep index 0 empty, so entry k belongs to dial,
// button or tile k.

#include <array>
#include <string>
#include <string_view>

#include "level_one/LevelOneScenes.h"

namespace qh::levelone::puzzles {

using scenes::Flag;

// A dial lock opens when every dial shows its answer frame while the
// prerequisite holds: it locks the level's input, sets its progress flag,
// waits, and plays its opening from frame 2. Its last frame unlocks the
// input and shows the reward `object<reward>`, or finishes the level when
// there is no reward. The drawer lock shows a closed drawer `mc` on frame 1
// and its dials on frame 2; opening the drawer sets `open<drawer>`.
struct DialLock {
  std::string_view linkage;
  std::string_view instance;
  int view;
  int dials;
  int dialFrame;  // the clip frame on which the dials are armed
  std::array<int, 6> answers;
  Flag prerequisite;
  int progress;  // its puzzlesolved number
  int delayMs;
  int reward;  // 0: the lock finishes the level
  int drawer;  // the open<N> flag of its drawer, 0 when it has none
};

// The progress flag puzzlesolved<n>.
constexpr Flag solved(int n) { return {Data::Family::puzzlesolved, n}; }

inline constexpr std::array<DialLock, 4> kDialLocks = {{
    {"Zoom2DialLock", "lock2", 2, 4, 1, {0, 4, 2, 5, 3}, {Data::Family::Clue_saw, 7}, 2, 200, 4, 0},
    {"Zoom3DialLock", "lock3", 3, 5, 1, {0, 4, 1, 2, 5, 3}, {Data::Family::open, 2}, 3, 200, 8, 0},
    {"Zoom11DrawerLock", "lock11", 11, 5, 2, {0, 6, 5, 3, 2, 4}, solved(15), 11, 190, 5, 5},
    {"Zoom17DialLock", "lock17", 17, 5, 1, {0, 8, 4, 6, 5, 9}, solved(4), 17, 200, 0, 0},
}};
// Each dial shows the values 1 to 9 on its frames 1 to 9 and stops on the
// last: no answer is above it.
inline constexpr int kDialFrames = 9;

// The room main3's picture of the drawer lock: the closed drawer, or, once
// the lock is open, the open lock with its reward. It opens nothing itself.
struct DrawerCopy {
  std::string_view linkage;
  std::string_view instance;
  int room;
  const DialLock* of;
};
inline constexpr DrawerCopy kDrawerCopy = {"Zoom11DrawerLockCopy", "lock11copy", 3, &kDialLocks[2]};

inline const DialLock* dialLockLinked(std::string_view linkage) {
  for (const DialLock& l : kDialLocks)
    if (l.linkage == linkage) return &l;
  return linkage == kDrawerCopy.linkage ? kDrawerCopy.of : nullptr;
}

// A button sequence counts the presses that follow its answer in order; a
// wrong press starts it over, and does not count as a first press. Buttons
// are `s1` and on. With the answer complete (and the prerequisite holding)
// it locks the level's input, sets its progress flag, waits and plays its
// reveal from frame 2; the last frame shows `object<reward>`.
// - Lit buttons stay lit from their press until the sequence starts over;
//   the prerequisite is tested when the answer is complete, and a complete
//   answer without it leaves the buttons lit until the next press.
// - Pressed buttons play their press and come back to rest; a press while
//   the prerequisite is clear is ignored. The progress clip `loadermc`
//   shows frame 2k after k right presses (frame 1 at rest) and its last
//   frame once solved.
struct Sequence {
  enum class Kind { LitButtons, PressedButtons };
  std::string_view linkage;
  std::string_view instance;
  int view;
  Kind kind;
  int buttons;
  int presses;
  std::array<int, 13> answer;
  Flag prerequisite;
  int progress;
  int delayMs;
  int reward;
};

inline constexpr std::array<Sequence, 2> kSequences = {{
    {"Zoom14SequencePanel", "seq14", 14, Sequence::Kind::LitButtons, 12, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     {Data::Family::open, 4}, 14, 500, 13},
    {"Zoom16SequencePanel", "seq16", 16, Sequence::Kind::PressedButtons, 6, 12, {0, 2, 5, 6, 6, 5, 4, 2, 6, 1, 2, 4, 6},
     {Data::Family::Clue_saw, 19}, 16, 500, 11},
}};
// A pressed button of the second kind, s<k>, is bound under the panel's
// button linkage followed by k: it rests on frame 1 and is played from
// frame 2.
inline constexpr std::string_view kPressedButtonLinkage = "Zoom16SequenceButton";
inline std::string pressedButtonLinkage(int k) { return std::string(kPressedButtonLinkage) + std::to_string(k); }
// The frames of `loadermc`: one more than two for each press.
inline constexpr int kLoaderFrames = 24;

inline const Sequence* sequenceLinked(std::string_view linkage) {
  for (const Sequence& s : kSequences)
    if (s.linkage == linkage) return &s;
  return nullptr;
}

// The lamp panel of view zoom15: lamps `s1` to `s5` (frame 1 dark, frame 2
// lit) and the light chaser `triger`, whose frame k lights lamp k and whose
// last frame sends it back to the first. Each tap moves the light on by one
// lamp; the light standing on lamp `solvedAt` sets the progress flag.
struct LampPanel {
  std::string_view linkage;
  std::string_view chaserLinkage;
  std::string_view instance;
  int view;
  int lamps;
  int solvedAt;
  int progress;
};
inline constexpr LampPanel kLampPanel = {"Zoom15LampPanel", "Zoom15LightChaser", "lamps15", 15, 5, 5, 15};

// The slide puzzle of view zoom8: nine tiles `q1` to `q9` in the tile
// container `m1zm75`, each with nine frames (1 to 8 the picture's pieces, 9
// the blank). The tiles never change places; a move exchanges the frames
// of the tapped tile and the blank beside it. Tile k stands on place k; the
// places read 9 1 2 / 3 4 5 / 6 7 8 row by row, so the neighbour table
// lists each place's side neighbours. Solved, every tile shows the frame of
// its own number, and the last frame shows the reward.
struct SlidePuzzle {
  std::string_view linkage;
  std::string_view copyLinkage;  // the room main2's copy, without the skip
  std::string_view instance;
  std::string_view copyInstance;
  int view;
  int copyRoom;
  int progress;
  int reward;
  double moveSeconds;
  int checkMs;   // after a move, the solved check
  int revealMs;  // after a solve, the reveal
};
inline constexpr SlidePuzzle kSlide = {"Zoom8SlidePuzzle", "Zoom8SlidePuzzleCopy", "slide8", "slide8copy", 8, 2, 8, 10,
                                       0.5, 100, 200};
inline constexpr int kTiles = 9;
inline constexpr int kBlank = 9;
// frmArrz75: the frame each tile starts on.
inline constexpr std::array<int, kTiles + 1> kStartFrames = {0, 4, 8, 9, 6, 3, 7, 1, 5, 2};
// cArrz75: the neighbours of each place, searched in this order (0 ends a row).
inline constexpr std::array<std::array<int, 4>, kTiles + 1> kNeighbours = {{{0},
                                                                            {9, 4, 2},
                                                                            {1, 5},
                                                                            {9, 4, 6},
                                                                            {1, 3, 5, 7},
                                                                            {2, 4, 8},
                                                                            {7, 3},
                                                                            {6, 4, 8},
                                                                            {5, 7},
                                                                            {1, 3}}};
// finalArrayz75: the frame each tile shows once solved.
inline constexpr std::array<int, kTiles + 1> kSolvedFrames = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// The place at each grid position, row by row from the top left.
inline constexpr std::array<int, kTiles> kGrid = {9, 1, 2, 3, 4, 5, 6, 7, 8};

}  // namespace qh::levelone::puzzles
