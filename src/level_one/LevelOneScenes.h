#pragma once
// The scenes of level 1's game timeline: which frame each room, view and
// close-up stands on, the room each view leads back to, the flag a view sets
// on entry, when a view's hint button shows, and which spots a room hides
// once they are done. The frame scripts run from these tables; the art
// places its scenes on the same frames.
//
// Frames: 1 waits for the host, 2 "start", 3 "game", 4 to 13 "main1" to
// "main10", 17 to 55 "zoom1" to "zoom39", 56 a view without a label that
// resumes as "zoom39", 57 to 72 "zoom40" to "zoom55", 73 to 76 "iner1" to
// "iner4", 87 "end". Frames 14 to 16 and 77 to 86 carry no script. Close-ups
// are never the place to resume.

#include <array>

#include "level_one/Data.h"

namespace qh::levelone::scenes {

inline constexpr int kFrames = 87;
inline constexpr int kTitleFrame = 2;
inline constexpr int kSetupFrame = 3;
inline constexpr int kEndFrame = 87;
inline constexpr int kRooms = 10;
// Rooms main1 to main4 hold the level's chain, each with its hotspot flasher.
inline constexpr int kChainRooms = 4;
inline constexpr int kViews = 55;
inline constexpr int kCloseups = 4;
// The close-up whose entry counts as seeing its clue: iner3 sets Clue19_saw.
inline constexpr int kClueCloseup = 3;
inline constexpr int kClueCloseupFlag = 19;
// The view frame that carries no label; it resumes as zoom39 in main4.
inline constexpr int kUnlabelledViewFrame = 56;
inline constexpr int kUnlabelledViewResumesAs = 39;

constexpr int roomFrame(int room) { return 3 + room; }
constexpr int viewFrame(int view) { return view <= 39 ? 16 + view : 17 + view; }
constexpr int closeupFrame(int k) { return 72 + k; }

// One Data flag: a family and a number; number 0 is no flag.
struct Flag {
  Data::Family family = Data::Family::puzzlesolved;
  int n = 0;
};

// When a view's hint button shows: never, always, or while `unless` is
// false and `needs` (when given) is true. A view that is not wired keeps
// its button as the art has it and gives it no handler.
struct HintRule {
  enum class Kind { Unwired, Never, Always, When };
  Kind kind = Kind::Never;
  Flag unless{};
  Flag needs{};
};

struct View {
  int room = 0;    // the room its back button leads to
  Flag entry{};    // set on every entry, when given
  HintRule hint{};
  int object = 0;  // an item lying in the view: object<N> hides once taken
};

namespace detail {
using F = Data::Family;
using K = HintRule::Kind;
constexpr Flag ps(int n) { return {F::puzzlesolved, n}; }
constexpr Flag clue(int n) { return {F::Clue_saw, n}; }
constexpr HintRule never() { return {K::Never, {}, {}}; }
constexpr HintRule unwired() { return {K::Unwired, {}, {}}; }
constexpr HintRule when(Flag unless, Flag needs = {}) { return {K::When, unless, needs}; }

constexpr std::array<View, kViews + 1> makeViews() {
  std::array<View, kViews + 1> v{};
  // Rooms, and the Clue flags of zoom1 to zoom18, zoom21 to zoom25 and zoom30.
  for (int n = 1; n <= kViews; ++n) v[n].hint = never();
  for (int n = 1; n <= 4; ++n) v[n].room = 1;
  for (int n = 5; n <= 9; ++n) v[n].room = 2;
  for (int n = 10; n <= 14; ++n) v[n].room = 3;
  for (int n : {15, 16, 17, 18, 19}) v[n].room = 4;
  for (int n : {20, 21, 22, 23, 24, 25, 29}) v[n].room = 3;
  for (int n : {26, 27, 28, 30, 31, 32, 33, 34}) v[n].room = 4;
  v[35].room = v[36].room = 7;
  v[37].room = 5;
  v[38].room = v[39].room = 8;
  for (int n = 40; n <= kViews; ++n) v[n].room = 4;
  v[48].room = 2;
  for (int n = 1; n <= 18; ++n) v[n].entry = clue(n);
  for (int n = 21; n <= 25; ++n) v[n].entry = clue(n);
  v[30].entry = clue(30);
  // The hint shows while the view's puzzle is open and what it needs is met.
  v[2].hint = when(ps(2), clue(7));
  v[3].hint = when(ps(3), {F::open, 2});
  v[4].hint = when(ps(4));
  v[8].hint = when(ps(8));
  v[9].hint = when(ps(9));
  v[10].hint = when({F::obj_hit, 4});
  v[11].hint = when(ps(11), ps(15));
  v[14].hint = when(ps(14), {F::open, 4});
  v[15].hint = when(ps(15));
  v[16].hint = when(ps(16), clue(19));
  v[17].hint = when(ps(17), ps(4));
  v[31].hint = when(ps(16), clue(1));
  v[33].hint = {K::Always, {}, {}};
  for (int n = 46; n <= kViews; ++n) v[n].hint = unwired();
  v[5].object = 1;
  v[6].object = 3;
  return v;
}
}  // namespace detail

// Views 1 to 55; entry 0 is unused.
inline constexpr std::array<View, kViews + 1> kViewTable = detail::makeViews();

// The views whose highlight rings each chain room's hint flashes, first to
// last.
struct RoomSpots {
  int first = 0, last = -1;
};
inline constexpr std::array<RoomSpots, kChainRooms + 1> kRoomSpots = {{{}, {1, 4}, {5, 9}, {10, 14}, {15, 17}}};

inline bool flagHolds(const Data& data, Flag f) { return f.n != 0 && data.flag(f.family, f.n); }

// A chain room hides a hot spot `zoom<view>` with its highlight ring
// `zom<view>` (and an item `object<N>` lying beside it, when given) once
// its work is done: every given flag holds.
struct SpotDone {
  int room;
  int view;
  int object;
  Flag when;
  Flag also{};
};

namespace detail {
constexpr Flag taken(int n) { return {F::obj_taken, n}; }
}  // namespace detail

inline constexpr std::array<SpotDone, 16> kSpotsDone = {{
    {1, 1, 0, detail::taken(2)},       {1, 2, 0, detail::taken(4)},
    {1, 3, 0, detail::taken(8)},       {1, 4, 0, detail::ps(17)},
    {2, 5, 1, detail::taken(1)},       {2, 6, 3, detail::taken(3)},
    {2, 7, 0, detail::ps(2)},          {2, 8, 0, detail::taken(10)},
    {2, 9, 0, detail::taken(12)},      {3, 11, 0, detail::taken(5)},
    {3, 12, 0, detail::taken(6), detail::taken(14)},
    {3, 13, 0, detail::taken(7)},      {3, 14, 0, detail::taken(13)},
    {4, 15, 0, detail::ps(11)},        {4, 16, 0, detail::taken(11)},
    {4, 17, 0, detail::ps(17)},
}};

inline bool spotDone(const Data& data, const SpotDone& s) {
  return flagHolds(data, s.when) && (s.also.n == 0 || flagHolds(data, s.also));
}

// Room main3 keeps its exit to main4 behind a gate: the gate opens once item
// 4 has been used in view zoom10 (obj_hit4), and stays open once it has
// finished opening (Clue28_saw), with the hot spot zoom10 done.
inline constexpr int kGateRoom = 3;
inline constexpr Flag kGateOpens = {Data::Family::obj_hit, 4};
inline constexpr Flag kGateOpen = {Data::Family::Clue_saw, 28};
inline constexpr int kGateExit = 4;
inline constexpr int kGateSpot = 10;

// Whether the view's hint button shows with the flags as they are.
inline bool hintShows(const Data& data, const HintRule& rule) {
  switch (rule.kind) {
    case HintRule::Kind::Always: return true;
    case HintRule::Kind::When: return !flagHolds(data, rule.unless) && (rule.needs.n == 0 || flagHolds(data, rule.needs));
    case HintRule::Kind::Never:
    case HintRule::Kind::Unwired: break;
  }
  return false;
}

}  // namespace qh::levelone::scenes
