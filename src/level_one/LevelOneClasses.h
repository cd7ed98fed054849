#pragma once
// Binds level 1's classes to the linkage names of its movie: the document,
// the hotspot flashers, the one-shot and looping clips, the prop clips (drop
// targets, slot panels and their slots, lids, the gate, the item holder),
// the locks and puzzles (dial locks, the drawer lock's copy, the button
// sequences and their pressed buttons, the lamp panel and its light chaser,
// the slide puzzle and its copy), and every caption (a language clip or a
// delayed language clip). Call once at start-up,
// before the level movie is loaded; binding again changes nothing.
//
// Caption linkage names are "Caption_" or "LateCaption_" followed by the
// caption's key in the art source's caption tables.

#include <string_view>

namespace qh::levelone {

// Captions that show the host's language when they are built.
inline constexpr std::string_view kCaptionKeys[] = {"play", "continue", "more_games", "hint",
                                                    "level_complete", "time", "reward"};
// Captions of the scene frames, which do so once the frame's scripts have run.
inline constexpr std::string_view kLateCaptionKeys[] = {
    "room_hall", "room_library", "room_workshop", "room_tower", "room", "detail", "item",
    "chest", "safe", "cabinet", "panel", "table", "shelf", "painting", "puzzle", "drawers", "lever",
    "desk", "crate", "stand", "keypad", "lamps", "buttons", "door", "window", "plant", "mirror",
    "clock", "vase"};

void registerLevelOneClasses();

}  // namespace qh::levelone
