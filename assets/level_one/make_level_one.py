#!/usr/bin/env python3
"""Writes the art source of level 1's movie, "Asset/Zova1".

    make_level_one.py OUT_DIR

OUT_DIR receives Zova1.json and the sound files it names; the movie packer
turns Zova1.json into the level's movie. The movie carries art only: its
document (bound to level 1's document class by its linkage name) holds the
game timeline `gameMc`, whose 87 frames are every screen of the level:

    1          waiting for the host          2   "start", the title
    3          "game", the play set-up       4-13  "main1" to "main10", rooms
    17-55      "zoom1" to "zoom39", views    56  a view that records zoom39
    57-72      "zoom40" to "zoom55", views   73-76 "iner1" to "iner4", close-ups
    87         "end", the completion panel

Frames 14 to 16 and 77 to 86 carry no label and only the play bar. The play
bar, the inventory strip, the hint box, the sound states and the pause art
are each one placement from "game" to frame 86, so that what the set-up
binds on them lives through every scene. The small clips that level 1's code
drives (hotspot flashers, language clips, one-shot highlight rings, the
looping "more games" button) are bound to its classes by linkage name.

Wording comes from the shell's captions.json and from captions.json next to
this script; every caption is a localised clip in all twenty languages.
Numbers (room and view numbers, coins, the clock) are plain text.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHELL_ART = os.path.join(HERE, "..", "shell")
sys.dont_write_bytecode = True  # keep the source folders clean
sys.path.insert(0, SHELL_ART)
sys.path.insert(0, HERE)

import icons as ic  # noqa: E402
import level_props  # noqa: E402
import level_puzzles  # noqa: E402
import level_sounds  # noqa: E402
from art import (Movie, circle, ellipse, localised_clip, mix, path, pill_shapes, polygon, rect,  # noqa: E402
                 round_shapes, rrect)

W, H = 1600, 900
CAPTIONS = json.load(open(os.path.join(SHELL_ART, "captions.json"), encoding="utf-8"))["captions"]
CAPTIONS.update(json.load(open(os.path.join(HERE, "captions.json"), encoding="utf-8"))["captions"])
# The slide puzzle's skip says what the levels' skips say.
CAPTIONS["skip"] = json.load(open(os.path.join(HERE, "..", "levels", "captions.json"), encoding="utf-8"))["captions"]["skip"]

TEXT = "#ffffff"
CREAM = "#fff6d8"
GOLD = "#f2b632"
GOLD_DARK = "#9a6a12"
INK = "#1b2333"
BAND = "#0e1626d9"

# ---- the timeline's frames ----------------------------------------------------------------

FRAMES = 87
START, GAME, END = 2, 3, 87
LAST_PLAY = 86
FRAME56 = 56


def room_frame(n):
    return 3 + n


def view_frame(n):
    return 16 + n if n <= 39 else 17 + n


def closeup_frame(k):
    return 72 + k


# Views whose hint button can show; the hint box has a frame for each.
HINT_VIEWS = [2, 3, 4, 8, 9, 10, 11, 14, 15, 16, 17, 31, 33]
# Views up to this one carry a hint button (frame 56 too).
LAST_VIEW_WITH_HINT = 45

m = Movie(background="#141c2c")
P = level_props.Props(m)
Z = level_puzzles.Puzzles(m, P, CAPTIONS)
P.clues = {"zm4": Z.lock_clue(17), "lid2": Z.lock_clue(3), "lid4": Z.sequence_clue(14, per_row=3)}


# ---- captions -----------------------------------------------------------------------------

_captions = {}
_caption_size = {}


def caption(key, w, h, size, color=TEXT, later=False, bold=True, align="center"):
    """The localised clip of caption `key`, made once: a language clip (it shows the host's language
    when it is built) or, with `later`, a delayed language clip (it does so once the scripts of the
    frame that built it have run). Each is bound to its class by its linkage name."""
    kind = "LateCaption" if later else "Caption"
    sid = f"{kind}_{key}"
    if sid not in _captions:
        _captions[sid] = localised_clip(m, sid, CAPTIONS[key], w, h, size=size, color=color, bold=bold,
                                        box=(4, 0, w - 8, h), align=align, linkage=sid)
        _caption_size[sid] = (w, h)
    return _captions[sid]


def caption_fitted(clip, key, x, y, w, h, size, color=TEXT, later=False, first=1, last=None):
    """Places caption `key` into the box (x, y, w, h), scaled from the size it was made at."""
    sym = caption(key, w, h, size, color=color, later=later)
    cw, ch = _caption_size[sym.id]
    k = min(w / cw, h / ch)
    clip.place(sym, x=x + (w - cw * k) / 2, y=y + (h - ch * k) / 2, scale=round(k, 4), first=first, last=last)


def number(sid, text, w, h, size, color=TEXT, align="center"):
    return m.text(sid, text, w, h, size=size, color=color, align=align, bold=True)


# ---- buttons ------------------------------------------------------------------------------

def text_button(sid, key, w, h, fill, edge, size, icon=None, frames=1, linkage=None):
    """A button with a localised caption right of its icon."""
    b = m.clip(sid, frames=frames, linkage=linkage, shapes=pill_shapes(w, h, fill, edge) + (icon or []),
               resting=frames == 1)
    cx = h * 0.95 if icon else 16
    b.place(caption(key, w - cx - 16, h - 10, size), x=cx, y=2, first=1, last=frames)
    return b


def icon_button(sid, d, fill, edge, icon, frames=1):
    b = m.clip(sid, frames=frames, resting=True, shapes=round_shapes(d, fill, edge) + icon)
    if frames > 1:  # the second frame is the button held down
        b.place(m.shape(sid + ".down", [circle(d / 2, d / 2, d / 2, "#00000050")]), first=2)
    return b


def light_bulb(cx, cy, s, glass="#fff3a0", base="#9aa3b5"):
    return [circle(cx, cy - s * 0.12, s * 0.34, glass, "#b8860b", max(2, s * 0.05)),
            rrect(cx - s * 0.16, cy + s * 0.2, s * 0.32, s * 0.22, s * 0.05, base, "#5a6378", 2),
            rect(cx - s * 0.12, cy + s * 0.44, s * 0.24, s * 0.06, "#5a6378"),
            path([["M", cx - s * 0.1, cy - s * 0.05], ["L", cx, cy + s * 0.05], ["L", cx + s * 0.1, cy - s * 0.05]],
                 stroke="#d9a21b", sw=max(2, s * 0.04))]


# ---- the objects of the hot spots ----------------------------------------------------------
# Each draws one piece of furniture in the box (0, 0)-(200, 160).

WOOD, WOOD_DARK, WOOD_LIGHT = "#8a5a33", "#5a3720", "#b07a48"
METAL, METAL_DARK = "#9aa3b5", "#5a6378"


def obj_chest():
    return [rrect(20, 40, 160, 40, 16, WOOD_LIGHT, WOOD_DARK, 4), rect(20, 70, 160, 80, WOOD, WOOD_DARK, 4),
            rect(40, 40, 14, 110, METAL_DARK), rect(146, 40, 14, 110, METAL_DARK),
            rrect(86, 74, 28, 34, 6, GOLD, GOLD_DARK, 3), circle(100, 88, 5, INK), rect(98, 90, 4, 10, INK)]


def obj_safe():
    return [rrect(25, 10, 150, 145, 12, "#6f7a8c", "#3a4254", 5), rrect(38, 22, 124, 120, 8, "#808ca0"),
            circle(100, 78, 34, "#d8dde6", "#3a4254", 4), circle(100, 78, 8, "#3a4254"),
            rect(97, 46, 6, 14, "#3a4254"), rect(128, 75, 20, 6, "#3a4254"), rect(150, 60, 10, 40, "#3a4254")]


def obj_cabinet():
    return [rect(40, 0, 120, 155, WOOD, WOOD_DARK, 4), rect(50, 12, 46, 130, WOOD_LIGHT, WOOD_DARK, 2),
            rect(104, 12, 46, 130, WOOD_LIGHT, WOOD_DARK, 2), circle(90, 80, 6, GOLD, GOLD_DARK, 2),
            circle(110, 80, 6, GOLD, GOLD_DARK, 2), rect(36, 150, 128, 10, WOOD_DARK)]


def obj_panel():
    return [rrect(10, 10, 180, 140, 14, "#2b3d5c", GOLD, 5),
            rrect(36, 44, 54, 70, 10, "#141f33", "#7a8aa8", 3), rrect(110, 44, 54, 70, 10, "#141f33", "#7a8aa8", 3),
            circle(63, 79, 10, None, "#7a8aa8", 3), circle(137, 79, 10, None, "#7a8aa8", 3)]


def obj_table():
    return [ellipse(10, 60, 180, 40, "#d9d2c0", "#8f8a7c", 3), rect(20, 80, 160, 30, "#d9d2c0"),
            polygon([(20, 80), (180, 80), (170, 120), (30, 120)], "#c9c0aa"), rect(40, 110, 12, 48, WOOD_DARK),
            rect(148, 110, 12, 48, WOOD_DARK)]


def obj_shelf():
    items = [rect(10, 10, 180, 140, WOOD_DARK, "#3d2414", 4), rect(18, 75, 164, 8, "#3d2414")]
    colours = ["#a8453c", "#2f6f8f", "#c08a2e", "#3f8f5f", "#8f3f6f", "#d9d2c0"]
    for row, y in enumerate((20, 88)):
        x = 22
        for k in range(7):
            bw = 16 + (k * 5 + row * 3) % 8
            bh = 40 + (k * 7 + row * 5) % 14
            items.append(rect(x, y + 55 - bh, bw, bh, colours[(k + row) % 6], "#00000040", 1))
            x += bw + 3
    return items


def obj_painting():
    return ([rect(14, 14, 180, 136, "#00000050"), rect(6, 6, 180, 136, "#c8a24a", "#7a5a1a", 5),
             rect(20, 20, 152, 108, "#4f7aa8")] + ic.mountain(20, 62, 152, 66, "#2f5a3a")
            + [circle(60, 50, 14, "#ffe28a")])


def obj_puzzle():
    items = [rrect(25, 5, 150, 150, 12, WOOD, WOOD_DARK, 5)]
    for r in range(3):
        for c in range(3):
            if r == 2 and c == 2:
                continue
            items.append(rrect(38 + c * 42, 18 + r * 42, 38, 38, 6, "#e8d9b0", "#8a6a3a", 2))
    return items


def obj_drawers():
    items = [rect(20, 0, 160, 155, WOOD, WOOD_DARK, 4)]
    for k in range(4):
        y = 10 + k * 36
        items += [rect(30, y, 140, 30, WOOD_LIGHT, WOOD_DARK, 2), rrect(88, y + 11, 24, 8, 4, GOLD, GOLD_DARK, 1)]
    return items


def obj_lever():
    return ([rrect(20, 60, 160, 95, 12, "#5f6c38", "#3a4222", 4)] + ic.gear(65, 108, 26, "#c0c8a0", "#5f6c38")
            + ic.gear(130, 112, 20, "#c0c8a0", "#5f6c38")
            + [rect(140, 10, 12, 70, METAL_DARK), circle(146, 12, 14, "#e0524a", "#8e2a25", 3),
               rect(128, 72, 36, 14, METAL_DARK)])


def obj_desk():
    return [rect(10, 50, 180, 20, WOOD_LIGHT, WOOD_DARK, 3), rect(20, 70, 70, 60, WOOD, WOOD_DARK, 3),
            rrect(40, 94, 30, 10, 4, GOLD, GOLD_DARK, 1), rect(160, 70, 14, 86, WOOD_DARK), rect(24, 130, 14, 26, WOOD_DARK),
            rect(110, 20, 50, 30, "#e8e2cc", "#8f8a7c", 2)]


def obj_crate():
    return [rect(25, 25, 150, 130, "#b08a50", "#6b4a1e", 5), rect(25, 25, 150, 20, "#c49a5c", "#6b4a1e", 3),
            polygon([(30, 45), (45, 45), (170, 150), (155, 150)], "#8a6a32"),
            polygon([(155, 45), (170, 45), (45, 150), (30, 150)], "#8a6a32")]


def obj_stand():
    return [ellipse(50, 140, 100, 18, "#00000050"), rect(90, 60, 20, 85, METAL_DARK), ellipse(60, 132, 80, 16, METAL),
            rrect(55, 20, 90, 44, 10, METAL, METAL_DARK, 3), rrect(70, 30, 60, 24, 6, "#3a4254")]


def obj_keypad():
    items = [rrect(40, 5, 120, 150, 14, "#3a4254", "#1f2533", 4), rrect(52, 16, 96, 26, 6, "#9fe3b0")]
    for r in range(3):
        for c in range(3):
            items.append(rrect(55 + c * 32, 52 + r * 32, 26, 26, 6, "#d8dde6", "#5a6378", 2))
    return items


def obj_lamps():
    items = [rrect(5, 60, 190, 50, 14, "#3a3222", "#1f1a10", 4)]
    for k in range(5):
        items += [circle(28 + k * 36, 85, 13, "#f7d26a" if k == 0 else "#6a5a30", "#1f1a10", 2)]
    return items


def obj_buttons():
    items = [rrect(15, 20, 170, 120, 14, "#44597d", "#24324c", 4)]
    colours = ["#e0524a", "#3fbf5f", "#3a8fd9", "#f2b632", "#8f5bd6", "#2bb3a3"]
    for k in range(6):
        r, c = divmod(k, 3)
        items.append(circle(55 + c * 45, 55 + r * 50, 17, colours[k], "#1b2333", 3))
    return items


def obj_door():
    return (ic.door(40, 0, 120, 158, "#5a3720", "#2a180c")
            + [circle(100, 96, 22, "#d8dde6", "#3a4254", 4), circle(100, 96, 6, "#3a4254")])


def obj_window():
    return ([rect(30, 5, 140, 150, "#3d2414"), rect(42, 17, 116, 126, "#6a7fb8")]
            + [rect(96, 17, 8, 126, "#3d2414"), rect(42, 76, 116, 8, "#3d2414"), circle(130, 45, 12, "#fff3c4")])


def obj_plant():
    return [polygon([(70, 110), (130, 110), (120, 155), (80, 155)], "#c0603a", "#7a3a20", 3),
            ellipse(60, 30, 40, 80, "#3f8f5f"), ellipse(100, 20, 40, 90, "#4fa870"), ellipse(80, 0, 40, 110, "#3f8f5f")]


def obj_mirror():
    return [ellipse(45, 5, 110, 150, "#c8a24a", "#7a5a1a", 5), ellipse(58, 18, 84, 124, "#b8d4e8"),
            polygon([(75, 40), (90, 30), (70, 90), (62, 80)], "#ffffff80")]


def obj_clock():
    return [rrect(60, 0, 80, 158, 12, WOOD, WOOD_DARK, 4)] + ic.clock(100, 45, 30, "#fff6d8") + \
        [rect(96, 80, 8, 50, GOLD_DARK), circle(100, 130, 12, GOLD, GOLD_DARK, 2)]


def obj_vase():
    return [path([["M", 80, 10], ["L", 120, 10], ["L", 115, 40], ["C", 170, 70, 160, 150, 120, 155],
                  ["L", 80, 155], ["C", 40, 150, 30, 70, 85, 40], ["Z"]], "#2f6f8f", "#1d4a60", 4),
            ellipse(70, 80, 60, 30, "#f2b632a0")]


OBJECTS = {
    "chest": obj_chest, "safe": obj_safe, "cabinet": obj_cabinet, "panel": obj_panel, "table": obj_table,
    "shelf": obj_shelf, "painting": obj_painting, "puzzle": obj_puzzle, "drawers": obj_drawers, "lever": obj_lever,
    "desk": obj_desk, "crate": obj_crate, "stand": obj_stand, "keypad": obj_keypad, "lamps": obj_lamps,
    "buttons": obj_buttons, "door": obj_door, "window": obj_window, "plant": obj_plant, "mirror": obj_mirror,
    "clock": obj_clock, "vase": obj_vase,
}

# The hot spot of each view a room shows, by view number.
SPOT_OF_VIEW = {1: "chest", 2: "safe", 3: "cabinet", 4: "panel", 5: "table", 6: "shelf", 7: "painting",
                8: "puzzle", 9: "drawers", 10: "lever", 11: "desk", 12: "crate", 13: "stand", 14: "keypad",
                15: "lamps", 16: "buttons", 17: "door", 35: "window", 36: "plant", 37: "mirror", 38: "clock",
                39: "vase"}

_objects = {}


def object_shape(key):
    if key not in _objects:
        _objects[key] = m.shape(f"Obj_{key}", OBJECTS[key]())
    return _objects[key]


SPOT_W, SPOT_H = 200, 216


def spot_badge():
    """The magnifier in the corner of every hot spot: this can be looked at closely."""
    if "SpotBadge" not in m.symbols:
        m.shape("SpotBadge", [circle(180, 20, 17, "#141f33e0", "#fff3a0", 3), circle(177, 17, 7, None, "#fff3a0", 3),
                              polygon([(182, 22), (186, 18), (194, 26), (190, 30)], "#fff3a0")])
    return "SpotBadge"


def hot_spot(key):
    """A hot spot: a soft plate over the room's object, with its name on a tag below and the
    magnifier in its corner. The object itself is part of the room (place_spot), so that a spot
    whose work is done leaves it standing when the spot is hidden. Its caption takes no pointer, so
    every tap on it reaches the spot."""
    sid = f"Spot_{key}"
    if sid in m.symbols:
        return m.symbols[sid]
    s = m.clip(sid, shapes=[rrect(0, 0, SPOT_W, 166, 20, "#ffffff14", "#ffffff30", 2),
                            rrect(10, 170, 180, 44, 22, "#141f33e0", GOLD, 2)])
    s.place(spot_badge())
    s.place(caption(key, 180, 44, 26, color=CREAM, later=True), x=10, y=170)
    return s


def place_spot(L, view, x, y, frame):
    """The object of view `view` standing in a room at (x, y), and its hot spot over it."""
    key = SPOT_OF_VIEW[view]
    L.put("scene", object_shape(key), x=x, y=y + 4, first=frame)
    L.put("scene", hot_spot(key), name=f"zoom{view}", x=x, y=y, first=frame)


def highlight_ring():
    """The one-shot highlight clip over a hot spot: nothing at rest on frame 1; played from frame 2
    a bright ring swells and fades once."""
    c = m.clip("OneShotClip", frames=10, resting=True, linkage="OneShotClip")
    ring = m.shape("OneShotClip.ring", [ellipse(-125, -125, 250, 250, None, "#fff3a0", 12),
                                        ellipse(-110, -110, 220, 220, None, "#f2b63290", 6)])
    keys = [{"frame": f, "x": 0, "y": 0, "scaleX": round(0.8 + 0.05 * (f - 2), 3),
             "scaleY": round(0.8 + 0.05 * (f - 2), 3), "alpha": round(1 - 0.08 * (f - 2), 3)} for f in range(3, 11)]
    c.place(ring, first=2, last=10, scale=0.8, keys=keys)
    return c


# ---- rooms -------------------------------------------------------------------------------

PALETTES = {  # wall top, wall bottom, floor light, floor dark, trim
    1: ("#1f3f5a", "#2f5f7a", "#8a5a33", "#5e3a20", "#c8a24a"),
    2: ("#4a2230", "#6e3444", "#7b6a55", "#4f4334", "#d9b36a"),
    3: ("#3a4222", "#56623a", "#6e5a44", "#473a2c", "#b0b878"),
    4: ("#2e2448", "#4a3a6c", "#6a6a78", "#44444e", "#c0a8e0"),
    5: ("#244a44", "#356a62", "#7b6a55", "#4f4334", "#9fd3c8"),
    6: ("#4a3a22", "#6a5430", "#6e5a44", "#473a2c", "#d9c08a"),
    7: ("#22304a", "#344a6e", "#6e5a44", "#473a2c", "#a8c0e8"),
    8: ("#4a2a40", "#6a3c5c", "#7b6a55", "#4f4334", "#e0b0d0"),
    9: ("#2a3a2a", "#3e5a3e", "#6e5a44", "#473a2c", "#b8d8a8"),
    10: ("#3a2a22", "#5a4030", "#6e5a44", "#473a2c", "#e0b890"),
}
FLOOR_Y = 560


def room_backdrop(n):
    top, bottom, light, dark, trim = PALETTES[n]
    items = []
    bands = 8
    for i in range(bands):
        items.append(rect(0, i * FLOOR_Y / bands, W, FLOOR_Y / bands + 1, mix(top, bottom, i / (bands - 1))))
    # Wall pattern: stripes in the hall, shelves of books in the library, bricks in the
    # workshop, stone blocks in the tower, panels in the side rooms.
    if n == 1:
        items += [rect(x, 100, 24, FLOOR_Y - 150, "#ffffff0d") for x in range(60, W, 120)]
    elif n == 2:
        items += [rect(0, y, W, 10, "#00000030") for y in range(160, FLOOR_Y - 60, 110)]
    elif n == 3:
        for row, y in enumerate(range(110, FLOOR_Y - 50, 44)):
            items += [rect(x + (row % 2) * 60, y, 112, 38, "#ffffff0a") for x in range(-60, W, 120)]
    elif n == 4:
        for row, y in enumerate(range(110, FLOOR_Y - 50, 80)):
            items += [rrect(x + (row % 2) * 90, y, 170, 72, 8, "#ffffff0b") for x in range(-90, W, 180)]
    else:
        items += [rrect(x, 130, 150, 330, 12, None, "#ffffff18", 3) for x in range(80, W - 100, 200)]
    items += [rect(0, FLOOR_Y - 46, W, 46, mix(bottom, "#000000", 0.35)), rect(0, FLOOR_Y - 50, W, 5, trim)]
    items.append(rect(0, FLOOR_Y, W, H - FLOOR_Y, dark))
    y = FLOOR_Y
    for i in range(6):
        h = 16 + i * 14
        items.append(rect(0, y, W, h - 3, mix(dark, light, 0.3 + 0.1 * i)))
        y += h
    for k in range(-6, 7):
        x0, x1 = 800 + k * 40, 800 + k * 260
        items.append(polygon([(x0 - 1, FLOOR_Y), (x0 + 1, FLOOR_Y), (x1 + 3, H), (x1 - 3, H)], "#00000030"))
    items.append(rect(0, FLOOR_Y, W, 20, "#00000040"))
    return items + ROOM_DECOR.get(n, lambda: [])()


def window_decor(x, y, w, h):
    items = [rect(x - 12, y - 12, w + 24, h + 24, "#3d2414"), rect(x, y, w, h, "#1a2a4f")]
    for i in range(4):
        items.append(rect(x, y + i * h / 4, w, h / 4 + 1, mix("#1a2a4f", "#6a7fb8", i / 3)))
    items += [circle(x + w * 0.7, y + h * 0.3, h * 0.12, "#fff3c4")]
    items += ic.mountain(x, y + h * 0.55, w, h * 0.45, "#14203c")
    return items + [rect(x + w / 2 - 4, y, 8, h, "#3d2414"), rect(x, y + h / 2 - 4, w, 8, "#3d2414")]


def rug(x, y, w, h, fill):
    return [ellipse(x, y + 10, w, h, "#00000040"), ellipse(x, y, w, h, fill),
            ellipse(x + w * 0.08, y + h * 0.14, w * 0.84, h * 0.72, None, "#ffffff40", 4)]


ROOM_DECOR = {
    1: lambda: window_decor(800, 130, 250, 200) + rug(560, 640, 700, 110, "#a8453c"),
    # A small wall shelf left of the bookcase, where button 3 lies.
    2: lambda: rug(420, 700, 640, 80, "#2f6f8f") + [rect(230, 312, 140, 14, "#5a3720"),
                                                     polygon([(246, 326), (262, 326), (254, 350)], "#3d2414"),
                                                     polygon([(338, 326), (354, 326), (346, 350)], "#3d2414")],
    3: lambda: window_decor(740, 140, 220, 170),
    4: lambda: [path([["M", 1200, 240], ["L", 1200, 160], ["C", 1200, 110, 1300, 110, 1300, 160], ["L", 1300, 240],
                      ["Z"]], "#6a7fb8", "#2a1e3a", 10)] + rug(520, 680, 560, 80, "#8f3f6f"),
}


def plaque(sid, cap_key, w=340, num=None):
    """The scene's name on a plaque: a caption, and a number after it where the name is generic."""
    p = m.clip(sid, shapes=[rrect(0, 4, w, 60, 30, "#00000060"), rrect(0, 0, w, 60, 30, "#141f33e0", GOLD, 3)])
    cw = w - 90 if num is not None else w - 20
    caption_fitted(p, cap_key, 10, 2, cw, 56, 34, color=CREAM, later=True)
    if num is not None:
        p.place(number(sid + ".n", str(num), 80, 56, 34, color=GOLD), x=w - 90, y=2)
    return p


def exit_arrow(target, side):
    """An exit at the edge of a room: an arrow towards the room it leads to, with its number."""
    sid = f"Exit_{side}_{target}"
    if sid in m.symbols:
        return m.symbols[sid]
    w, h = 120, 160
    c = m.clip(sid, shapes=[rrect(0, 6, w, h, 24, "#00000070"), rrect(0, 0, w, h, 24, "#141f33d0", GOLD, 4)]
               + ic.arrow(w / 2, 60, 86, side, GOLD))
    c.place(number(sid + ".n", str(target), w, 56, 40, color=CREAM), y=98)
    return c


def exit_door(target):
    """An exit through a doorway in the back wall, its number on a plate above it."""
    sid = f"Exit_door_{target}"
    if sid in m.symbols:
        return m.symbols[sid]
    c = m.clip(sid, shapes=ic.door(0, 50, 140, 200, "#6b4226", "#3d2414")
               + [rrect(30, 0, 80, 44, 10, "#c8a24a", "#7a5a1a", 3)])
    c.place(number(sid + ".n", str(target), 80, 44, 30, color="#3b2a08"), x=30, y=0)
    return c


# Room layouts: the caption, the spots (view, x, y) and the exits (target, side or "door", x, y).
ROOMS = {
    1: {"name": "room_hall", "spots": [(1, 250, 470), (2, 520, 190), (3, 840, 380), (4, 1150, 170)],
        "exits": [(2, "right", 1470, 330)]},
    2: {"name": "room_library", "spots": [(5, 180, 480), (6, 430, 160), (7, 760, 150), (8, 620, 470), (9, 1240, 420)],
        "exits": [(1, "left", 10, 330), (3, "right", 1470, 330)],
        # Items lying in the room (item, centre x, centre y): the clue card on the floor by the
        # table, button 3 on the wall shelf by the bookcase.
        "objects": [(1, 490, 660), (3, 300, 262)],
        # The slide puzzle's board itself stands beside its spot, at the size of a finger's tap.
        "copy": ("slide", "slide8copy", 1020, 600, 0.68)},
    3: {"name": "room_workshop", "spots": [(10, 170, 190), (14, 450, 150), (11, 140, 480), (12, 640, 480),
                                           (13, 880, 480)],
        "exits": [(2, "left", 10, 330), (4, "right", 1470, 330)],
        # The gate that bars the way to the tower, beside the exit it keeps hidden.
        "gate": (1180, 120),
        # The desk's drawer lock, small, beside the desk: shut, or open with the crowbar in it.
        "copy": ("drawer", "lock11copy", 480, 590, 0.3)},
    4: {"name": "room_tower", "spots": [(15, 200, 190), (16, 200, 480), (17, 1170, 300)],
        "exits": [(3, "left", 10, 330), (5, "door", 480, 250), (7, "door", 680, 250), (8, "door", 880, 250)]},
    5: {"spots": [(37, 700, 260)], "exits": [(4, "left", 10, 330)]},
    6: {"spots": [], "exits": [(4, "left", 10, 330)]},
    7: {"spots": [(35, 450, 170), (36, 900, 420)], "exits": [(4, "left", 10, 330)]},
    8: {"spots": [(38, 450, 240), (39, 900, 430)], "exits": [(4, "left", 10, 330), (9, "right", 1470, 330)]},
    9: {"spots": [], "exits": [(8, "left", 10, 330)]},
    10: {"spots": [], "exits": [(4, "left", 10, 330)]},
}

FLASHER_FRAMES = 6


def hotspot_flasher(room):
    """The room's hint button: a bulb with its caption. Played from frame 2 it glows (the class makes
    the room's highlight rings flash on frame 3) and comes back to rest on frame 1."""
    sid = f"Main{room}HotspotFlasher"
    c = m.clip(sid, frames=FLASHER_FRAMES, resting=True, linkage=sid,
               shapes=[rrect(40, 30, 170, 44, 22, "#141f33e0", GOLD, 2)] + round_shapes(100, GOLD, GOLD_DARK))
    c.place(m.shape(f"{sid}.bulb", light_bulb(50, 52, 80)), name="mc", first=1, last=FLASHER_FRAMES)
    c.place(caption("hint", 100, 40, 26, color=CREAM), name="LangMc", x=104, y=32, first=1, last=FLASHER_FRAMES)
    glow = m.shape(f"{sid}.glow", [circle(0, 0, 70, None, "#fff3a0", 8)]
                   + [polygon([(-6, -95), (6, -95), (3, -78), (-3, -78)], "#fff3a0")]
                   + [polygon([(95, -6), (95, 6), (78, 3), (78, -3)], "#fff3a0")]
                   + [polygon([(-95, -6), (-95, 6), (-78, 3), (-78, -3)], "#fff3a0")])
    keys = [{"frame": f, "x": 50, "y": 50, "scaleX": round(0.8 + 0.08 * (f - 2), 3),
             "scaleY": round(0.8 + 0.08 * (f - 2), 3), "alpha": round(1 - 0.15 * (f - 2), 3)} for f in range(3, 6)]
    c.place(glow, x=50, y=50, first=2, last=5, scale=0.8, keys=keys)
    return c


def view_hint_button():
    """A view's hint button; its child `mc` (the bulb and its caption) takes the tap."""
    bulb = m.clip("ViewHintBulb", shapes=[rrect(40, 30, 170, 44, 22, "#141f33e0", GOLD, 2)]
                  + round_shapes(100, GOLD, GOLD_DARK) + light_bulb(50, 52, 80))
    bulb.place(caption("hint", 100, 40, 26, color=CREAM), x=104, y=32)
    b = m.clip("ViewHintButton")
    b.place(bulb, name="mc")
    return b


# ---- the game timeline -------------------------------------------------------------------

class Layers:
    """Placements collected by layer and added in layer order, so that depth follows the layers
    whatever order the frames are written in."""
    ORDER = ["base", "scene", "scene_top", "bands", "bar", "band_top", "overlay"]

    def __init__(self, clip):
        self.clip = clip
        self.items = {k: [] for k in self.ORDER}

    def put(self, layer, symbol, **kw):
        self.items[layer].append((symbol, kw))

    def flush(self):
        for layer in self.ORDER:
            for symbol, kw in self.items[layer]:
                self.clip.place(symbol, **kw)


def build_title(L):
    sky = [rect(0, i * 60, W, 61, mix("#0f1830", "#2a3a66", i / 14)) for i in range(15)]
    stars = [circle(90 + (k * 137) % 1420, 30 + (k * 53) % 200, 2 + k % 3, "#ffffff90") for k in range(30)]
    house = [polygon([(160, 330), (800, 80), (1440, 330)], "#3a2a3a"), rect(200, 330, 1200, 570, "#4a3646"),
             rect(200, 330, 1200, 20, "#2a1e2a")]
    windows = []
    for x in (270, 420, 1080, 1230):
        windows += [rect(x, 420, 100, 140, "#f7d26a"), rect(x + 46, 420, 8, 140, "#4a3646"),
                    rect(x, 486, 100, 8, "#4a3646")]
    door = ic.door(700, 470, 200, 360, "#5a3720", "#2a180c")
    ground = [rect(0, 830, W, 70, "#1f2a1f"), ellipse(560, 810, 480, 60, "#2a3a2a")]
    L.put("scene", m.shape("Title.back", sky + stars + house + windows + door + ground), first=START)
    L.put("scene", m.shape("Title.dim", [rect(0, 0, W, H, "#0a0f1a70")]), first=START)

    plaque_clip = m.clip("TitlePlaque", shapes=[rrect(0, 10, 480, 250, 40, "#00000060"),
                                                rrect(0, 0, 480, 250, 40, "#2b3d5c", GOLD, 6),
                                                rrect(16, 16, 448, 218, 30, None, "#ffffff22", 2)]
                         + ic.key(100, 125, 110) + ic.door(350, 40, 100, 170))
    plaque_clip.place(number("TitlePlaque.number", "1", 200, 190, 130, color="#f7d26a"), x=150, y=30)
    L.put("scene", plaque_clip, x=560, y=110, first=START)

    play = text_button("TitlePlay", "play", 440, 130, "#3fbf5f", "#1f7a3a", 56, icon=ic.play(66, 64, 60))
    cont = text_button("TitleContinue", "continue", 440, 110, "#3a8fd9", "#1d5a93", 44,
                       icon=ic.arrow(56, 54, 56, "right"))
    L.put("scene_top", play, name="play_btn", x=580, y=420, first=START)
    L.put("scene_top", cont, name="continue_btn", x=580, y=575, first=START)

    # "More games": the stars on it twinkle in a loop.
    more = m.clip("LoopingButtonClip", frames=12, linkage="LoopingButtonClip",
                  shapes=pill_shapes(440, 100, "#8f5bd6", "#563092"))
    more.place(caption("more_games", 320, 90, 38), x=104, y=4, first=1, last=12)
    for k in range(3):
        star = m.shape(f"LoopingButtonClip.star{k}", ic.star(0, 0, 13))
        keys = [{"frame": f, "x": 26 + k * 22, "y": 50 + (k % 2) * 12,
                 "scaleX": round(1 + 0.35 * ((f + 4 * k) % 6 < 3), 3), "scaleY": round(1 + 0.35 * ((f + 4 * k) % 6 < 3), 3)}
                for f in range(2, 13)]
        more.place(star, x=26 + k * 22, y=50 + (k % 2) * 12, first=1, last=12, keys=keys)
    L.put("scene_top", more, name="mcMoreGames", x=580, y=710, first=START)

    L.put("scene_top", build_promo(), name="Adsmc", x=1230, y=180, first=START)
    L.put("bar", bar_buttons["home"], name="Home_btn", x=1020, y=5, first=START)
    L.put("bar", bar_buttons["earn"], name="earnbtn", x=1400, y=5, first=START)


def promo_art(i, w, h):
    """The picture of promoted game i (1 to 6): a little scene of its own."""
    bg = ["#3b2f6b", "#1f5d4f", "#6b2f3b", "#1f3f6b", "#2b6b6b", "#6b4a1f"][i - 1]
    items = [rrect(0, 0, w, h, 22, bg)]
    if i == 1:
        items += ic.mountain(10, h * 0.45, w - 20, h * 0.4, "#5a4aa0") + [circle(w * 0.75, h * 0.25, h * 0.1, "#ffe28a")]
        items += ic.key(w * 0.45, h * 0.3, h * 0.28)
    elif i == 2:
        items += ic.door(w * 0.3, h * 0.12, w * 0.4, h * 0.72, "#8a5a2b") + ic.star(w * 0.85, h * 0.18, h * 0.1)
    elif i == 3:
        items += ic.hourglass(w * 0.5, h * 0.45, h * 0.55) + ic.star(w * 0.15, h * 0.18, h * 0.08)
    elif i == 4:
        items += ic.gear(w * 0.4, h * 0.5, h * 0.28, "#d8dde6", bg) + ic.gear(w * 0.68, h * 0.35, h * 0.16, "#f2b632", bg)
    elif i == 5:
        items += ic.globe(w * 0.5, h * 0.5, h * 0.3) + ic.bird(w * 0.8, h * 0.2, h * 0.14)
    else:
        items += ic.camera(w * 0.5, h * 0.5, h * 0.4) + ic.note(w * 0.18, h * 0.22, h * 0.16)
    return items


def build_promo():
    """The title's promotion clip: the six promoted games, then a seventh "more games" frame; its
    caption `mc` (one frame per language) is moved to the language by the title."""
    bw, bh = 320, 430
    c = m.clip("PromoBanner", frames=7, resting=True, shapes=[rrect(0, 8, bw, bh, 30, "#00000060"),
                                                              rrect(0, 0, bw, bh, 30, "#2b3d5c", GOLD, 5)])
    for i in range(1, 7):
        c.place(m.shape(f"PromoBanner.pic{i}", promo_art(i, bw - 40, 260)), x=20, y=20, first=i)
    more = []
    for k in range(4):
        r, col = divmod(k, 2)
        pic = promo_art(k + 1, 126, 120)
        for shape in pic:
            shift(shape, 20 + col * 134, 20 + r * 130)
        more += pic
    c.place(m.shape("PromoBanner.more", more), first=7)
    c.place(m.shape("PromoBanner.stars", sum((ic.star(100 + k * 30, 404, 12) for k in range(5)), [])), first=1, last=7)
    new = localised_clip(m, "PromoCaption.new", CAPTIONS["new_game"], bw - 40, 80, size=38, color="#fff3c4",
                         shapes=[rrect(0, 0, bw - 40, 80, 20, "#e0524a", "#8e2a25", 3)])
    more_cap = localised_clip(m, "PromoCaption.more", CAPTIONS["more_games"], bw - 40, 80, size=36, color=TEXT,
                              shapes=[rrect(0, 0, bw - 40, 80, 20, "#8f5bd6", "#563092", 3)])
    c.place(new, name="mc", x=20, y=300, first=1, last=6)
    c.place(more_cap, name="mc", x=20, y=300, first=7)
    return c


def shift(shape, dx, dy):
    """Moves one shape item by (dx, dy) in place."""
    if shape.get("type") == "path":
        for op in shape["path"]:
            for i in range(1, len(op), 2):
                op[i] = round(op[i] + dx, 2)
                op[i + 1] = round(op[i + 1] + dy, 2)
    else:
        shape["x"] = round(shape["x"] + dx, 2)
        shape["y"] = round(shape["y"] + dy, 2)


bar_buttons = {}


def build_bar_symbols():
    bar_buttons["home"] = icon_button("HomeButton", 90, "#3a8fd9", "#1d5a93", ic.home(45, 47, 52))
    bar_buttons["earn"] = icon_button("EarnButton", 90, "#3fbf5f", "#1f7a3a",
                                      [rect(26, 40, 38, 10, TEXT), rect(40, 26, 10, 38, TEXT)])


def build_bar(L):
    first, last = GAME, LAST_PLAY
    L.put("bands", m.shape("Bar.band", [rect(0, 0, W, 100, BAND), rect(0, 100, W, 3, "#f2b63260")]),
          first=first, last=last)
    kinds = [("pausebut", "#3a8fd9", "#1d5a93", ic.pause(45, 45, 44), 20),
             ("settingbtn", "#44597d", "#24324c", ic.gear(45, 45, 32, hole="#44597d"), 130),
             ("WalkThroughMc", "#e0524a", "#8e2a25", ic.video(45, 45, 48), 240),
             ("reateusbtnMc", GOLD, GOLD_DARK, ic.star(45, 45, 30), 350)]
    for name, fill, edge, icon, x in kinds:
        L.put("bar", icon_button("Bar." + name, 90, fill, edge, icon, frames=2), name=name, x=x, y=5,
              first=first, last=last)
    L.put("bar", m.shape("Bar.clock", [rrect(460, 10, 330, 80, 40, "#233453", GOLD, 4)] + ic.clock(500, 50, 26)),
          first=first, last=last)
    L.put("bar", number("Bar.time", "00:00", 150, 56, 40, color=CREAM, align="left"), name="time_txt", x=535, y=22,
          first=first, last=last)
    for name, icon, x in (("mutebtn", ic.note, 690), ("soundbtn", ic.speaker, 742)):
        s = m.clip("Bar." + name, frames=2, resting=True)
        s.place(m.shape(f"Bar.{name}.on", icon(22, 22, 34)), first=1)
        s.place(m.shape(f"Bar.{name}.off", [dict(x) for x in icon(22, 22, 34)]
                        + [polygon([(2, 8), (8, 2), (42, 36), (36, 42)], "#e0524a")]), first=2)
        L.put("bar", s, name=name, x=x, y=28, first=first, last=last)
    L.put("bar", bar_buttons["home"], name="Home_btn", x=1020, y=5, first=first, last=last)
    L.put("bar", bar_buttons["earn"], name="earnbtn", x=1400, y=5, first=first, last=last)

    # The bottom band: the inventory strip with its page buttons and the item name.
    L.put("bands", m.shape("Band.bottom", [rect(0, 785, W, 115, BAND), rect(0, 782, W, 3, "#f2b63260")]),
          first=first, last=last)
    L.put("band_top", build_inventory(), name="inventory_mc", x=390, y=800, first=first, last=last)
    L.put("band_top", number("Band.itemname", "", 830, 44, 30, color=CREAM), name="name_txt", x=390, y=738,
          first=first, last=last)

    L.put("overlay", build_hint_box(), name="hintbox", x=0, y=0, first=first, last=last)
    pause = m.clip("PauseMarker", frames=2, resting=True)
    pause.place(m.shape("PauseMarker.paused", [rrect(700, 110, 200, 70, 35, "#141f33cc", GOLD, 3)]
                        + ic.pause(800, 145, 36)), first=2)
    L.put("overlay", pause, name="pausebtn", first=first, last=last)


SLOTS = 30
SLOT_FRAMES = 21
SLOT_W, SLOT_STEP = 150, 170


def build_inventory():
    """Thirty slot clips, five in the strip's window at a time. A slot shows item F on frame F (frames
    15 to 20 are blank: there are no such items) and its empty look on its last frame; the window's
    mask also hides a slot parked at (0, -220)."""
    slot = m.clip("InventorySlot", frames=SLOT_FRAMES, resting=True,
                  shapes=[rrect(0, 0, SLOT_W, 90, 16, "#ffffff18", "#f2b63280", 2)])
    for item in range(1, level_props.ITEMS + 1):
        P.place_item(slot, item, SLOT_W / 2, 45, first=item)
    slot.place(number("InventorySlot.count", "", 60, 34, 26, color=CREAM, align="right"), name="txt", x=84, y=54,
               first=1, last=SLOT_FRAMES)
    strip = m.clip("InventoryStrip", shapes=[rrect(-12, -6, 5 * SLOT_STEP + 4, 102, 20, "#00000050")])
    strip.place(m.shape("InventoryStrip.window", [rect(-6, -4, 5 * SLOT_STEP - 8, 98, "#000000")]),
                mask_until=SLOTS + 1)
    for k in range(1, SLOTS + 1):
        strip.place(slot, name=f"pos{k}", x=(k - 1) * SLOT_STEP, y=0)
    up = icon_button("InventoryUp", 90, "#44597d", "#24324c", ic.arrow(45, 45, 50, "left"))
    down = icon_button("InventoryDown", 90, "#44597d", "#24324c", ic.arrow(45, 45, 50, "right"))
    strip.place(up, name="upbtn", x=-120, y=0)
    strip.place(down, name="downbtn", x=5 * SLOT_STEP - 20 + 30, y=0)
    return strip


# What each view's hint draws: what to bring or look at first, an arrow, and the spot it serves,
# with the emblem that the spot's lock and its clue share. No words: objects, items, numbers.
HINTS = {
    2: ([("spot", "painting")], "safe", "lock2"),
    3: ([("item", 7)], "cabinet", "lock3"),
    4: ([("item", 12), ("item", 13)], "panel", None),
    9: ([("item", 6), ("item", 8), ("item", 9), ("item", 11)], "drawers", None),
    10: ([("item", 4)], "lever", None),
    11: ([("lamps", 5)], "desk", "lock11"),
    14: ([("item", 14)], "keypad", "seq14"),
    15: ([("taps", 4)], ("lamps", 5), None),
    16: ([("item", 10)], "buttons", "seq16"),
    17: ([("spot", "panel")], "door", "lock17"),
    31: ([("item", 10)], "buttons", "seq16"),
}
EMBLEMS = {entry["name"]: entry["emblem"] for entry in list(level_puzzles.LOCKS.values()) + list(level_puzzles.SEQUENCES.values())}


def lamp_row(x, y, lit, r=16, pitch=40):
    return [circle(x + k * pitch, y, r + (6 if k + 1 == lit else 0), "#f7d26a" if k + 1 == lit else "#6a5a30",
                   "#1f1a10", 3) for k in range(5)]


def hint_source(drawing, v, source, cx, cy, scale):
    kind, what = source
    if kind == "spot":
        drawing.place(object_shape(what), x=cx - 100 * scale, y=cy - 80 * scale, scale=round(scale, 3))
    elif kind == "item":
        P.place_item(drawing, what, cx, cy, scale=round(1.4 * scale, 3))
    elif kind == "lamps":
        drawing.place(m.shape(f"HintBox.lamps{v}", [rrect(cx - 110, cy - 40, 220, 80, 40, "#3a3222", "#1f1a10", 3)]
                              + lamp_row(cx - 80, cy, what)))
    else:  # taps on the step button, then the fifth lamp lit
        drawing.place(m.shape(f"HintBox.step{v}", [circle(cx - 40, cy, 42, "#e0524a", "#fff3a0", 4)]
                              + ic.arrow(cx - 40, cy, 44, "right", "#fff6d8")))
        drawing.place(number(f"HintBox.times{v}", "×" + str(what), 90, 70, 52, color=CREAM), x=cx + 10, y=cy - 35)


def hint_drawing(v):
    """View v's hint: its drawing in a 560 by 380 box."""
    drawing = m.clip(f"HintBox.drawing{v}", shapes=[rrect(0, 0, 560, 380, 24, "#141f33", "#ffffff30", 2)])
    if v == 8:  # the finished picture, which the board must come to show
        drawing.place(Z.reference(), x=124, y=28, scale=0.8)
        return drawing
    if v not in HINTS:  # a view no room leads to: what it shows is all there is
        drawing.place(m.shape(f"HintBox.glass{v}", magnifier(250, 170, 150)))
        drawing.place(number(f"HintBox.n{v}", str(v), 160, 90, 64, color=CREAM), x=200, y=280)
        return drawing
    sources, target, emblem = HINTS[v]
    n = len(sources)
    scale = 1.0 if n == 1 else 0.85
    spots = {1: [(130, 190)], 2: [(130, 110), (130, 270)], 4: [(75, 120), (190, 120), (75, 265), (190, 265)]}[n]
    for source, (cx, cy) in zip(sources, spots):
        hint_source(drawing, v, source, cx, cy, scale if source[0] != "spot" else 0.9)
    drawing.place(m.shape("HintBox.arrow", ic.arrow(0, 0, 80, "right", GOLD)) if "HintBox.arrow" not in m.symbols
                  else "HintBox.arrow", x=290, y=190)
    if isinstance(target, tuple):
        hint_source(drawing, v, target, 445, 190, 1.0)
    else:
        drawing.place(object_shape(target), x=335, y=110, scale=1.0)
    if emblem:  # on the clue and on its lock alike
        sym = Z.emblem(EMBLEMS[emblem][0], EMBLEMS[emblem][1], 30)
        drawing.place(sym, x=505, y=80)
        drawing.place(sym, x=215, y=80)
    return drawing


def build_hint_box():
    """The hint box: one frame per view whose hint can show, labelled with the view's label, with the
    drawing of what the hint is about; `clo` closes it."""
    frames = len(HINT_VIEWS)
    px, py, pw, ph = 360, 140, 880, 600
    box = m.clip("HintBox", frames=frames, resting=True,
                 labels=[{"name": f"zoom{v}", "frame": i + 1} for i, v in enumerate(HINT_VIEWS)],
                 shapes=[rect(0, 0, W, H, "#0a0f1a99"), rrect(px, py + 10, pw, ph, 34, "#00000060"),
                         rrect(px, py, pw, ph, 34, "#2b3d5c", GOLD, 6)] + light_bulb(px + 80, py + 70, 90))
    box.place(caption("hint", 100, 40, 26, color="#f7d26a"), x=px + 150, y=py + 30, scale=1.8, first=1, last=frames)
    for i, v in enumerate(HINT_VIEWS):
        box.place(hint_drawing(v), x=px + 160, y=py + 150, first=i + 1)
    close = icon_button("HintClose", 90, "#e0524a", "#8e2a25", ic.cross(45, 45, 40))
    box.place(close, name="clo", x=px + pw - 60, y=py - 30, first=1, last=frames)
    return box


def magnifier(cx, cy, s):
    return [circle(cx - s * 0.15, cy - s * 0.15, s * 0.45, "#b8d4e830", CREAM, s * 0.1),
            polygon([(cx + s * 0.15, cy + s * 0.22), (cx + s * 0.24, cy + s * 0.13), (cx + s * 0.62, cy + s * 0.5),
                     (cx + s * 0.5, cy + s * 0.62)], CREAM)]


def back_button():
    c = m.clip("BackButton", shapes=[rrect(0, 6, 150, 94, 30, "#1d5a93"), rrect(0, 0, 150, 94, 30, "#3a8fd9", "#1d5a93", 3),
                                     rrect(8, 5, 134, 38, 20, "#ffffff40")]
               + [path([["M", 100, 30], ["C", 130, 30, 130, 70, 100, 70], ["L", 58, 70]], stroke=TEXT, sw=12),
                  polygon([(62, 50), (62, 90), (32, 70)], TEXT)])
    return c


def build_rooms(L):
    for n, room in ROOMS.items():
        f = room_frame(n)
        L.put("scene", m.shape(f"Room{n}.back", room_backdrop(n)), first=f)
        if "name" in room:
            L.put("scene_top", plaque(f"Room{n}.plaque", room["name"]), x=20, y=112, first=f)
        else:
            L.put("scene_top", plaque(f"Room{n}.plaque", "room", w=280, num=n), x=20, y=112, first=f)
        if "gate" in room:
            gx, gy = room["gate"]
            L.put("scene", P.gate(), name="gate1", x=gx, y=gy, first=f)
        for view, x, y in room["spots"]:
            place_spot(L, view, x, y, f)
            if n <= 4:
                L.put("scene_top", ring, name=f"zom{view}", x=x + SPOT_W / 2, y=y + SPOT_H / 2, first=f)
        if "copy" in room:
            kind, name, x, y, scale = room["copy"]
            sym = (Z.slide_puzzle(copy=True, object_scale=round(1 / scale, 3)) if kind == "slide" else
                   Z.drawer_lock("Zoom11DrawerLockCopy", object_scale=round(1 / scale, 3)))
            L.put("scene", sym, name=name, x=x, y=y, scale=scale, first=f)
        for item, x, y in room.get("objects", []):
            L.put("scene", P.object(item), name=f"object{item}", x=x, y=y, first=f)
        for target, side, x, y in room["exits"]:
            sym = exit_door(target) if side == "door" else exit_arrow(target, side)
            L.put("scene", sym, name=f"main{target}", x=x, y=y, first=f)
        if n <= 4:
            L.put("band_top", hotspot_flasher(n), name="hint_btn", x=30, y=793, first=f)


def view_backdrop(v):
    """A close view: the spot's object large on a lit table, or, for the views no room shows,
    a magnifier over a plain wall with the view's number."""
    sid = f"View{v}.back"
    items = [rect(0, 0, W, H, "#2a2f3f"), rect(0, 560, W, 340, "#3a3328"),
             ellipse(300, 80, 1000, 620, "#ffffff10"), rrect(180, 120, 1240, 640, 40, None, "#f2b63260", 6)]
    return m.shape(sid, items)


# The views whose spot is a clip of level 1's code, or holds an item: what stands in the view
# (a builder of level_props.Props, its instance name and its top-left corner), and the items lying
# on the view's object (item, centre x, centre y).
VIEW_PROPS = {1: ("chest_target", "zm1", 500, 150), 4: ("switch_panel", "zm4", 470, 200),
              9: ("drawers_panel", "zm9", 450, 200), 10: ("machine_target", "zm10", 500, 190),
              12: ("crate_target", "zm12", 520, 250), 13: ("holder", "holder13", 600, 190)}
VIEW_ITEMS = {5: [(1, 800, 390)], 6: [(3, 800, 345)]}
# The views whose lock or puzzle stands in their middle: its builder, its instance name and where
# its centre stands.
VIEW_PUZZLES = {2: (lambda: Z.dial_lock(2), "lock2", 800, 450), 3: (lambda: Z.dial_lock(3), "lock3", 800, 450),
                11: (lambda: Z.drawer_lock("Zoom11DrawerLock"), "lock11", 800, 460),
                17: (lambda: Z.dial_lock(17), "lock17", 800, 450), 14: (Z.keypad, "seq14", 800, 385),
                16: (Z.button_board, "seq16", 800, 450), 15: (Z.lamp_panel, "lamps15", 800, 370),
                8: (Z.slide_puzzle, "slide8", 840, 400)}


def build_views(L):
    hint = view_hint_button()
    back = back_button()
    views = list(range(1, 56))
    for v in views:
        f = view_frame(v)
        L.put("scene", view_backdrop(v), first=f)
        key = SPOT_OF_VIEW.get(v)
        if v in VIEW_PROPS:
            builder, name, x, y = VIEW_PROPS[v]
            L.put("scene", getattr(P, builder)(), name=name, x=x, y=y, first=f)
        elif v in VIEW_PUZZLES:
            make, name, x, y = VIEW_PUZZLES[v]
            L.put("scene", make(), name=name, x=x, y=y, first=f)
            if v == 8:  # the finished picture beside the board
                L.put("scene", Z.reference(), x=225, y=260, scale=0.5, first=f)
        elif v == 7:
            L.put("scene", object_shape(key), x=500, y=170, scale=3.0, first=f)
            # Under the painting, on its brass plate: the code of the safe in main1.
            L.put("scene", Z.lock_clue(2), x=800 - (110 + 74 * 4) / 2, y=658, first=f)
        elif key:
            L.put("scene", object_shape(key), x=500, y=170, scale=3.0, first=f)
        for item, x, y in VIEW_ITEMS.get(v, []):
            L.put("scene", P.object(item), name=f"object{item}", x=x, y=y, first=f)
        if key:
            L.put("scene_top", plaque(f"View{v}.plaque", key, w=300), x=20, y=112, first=f)
        else:
            L.put("scene", m.shape(f"View{v}.glass", magnifier(800, 420, 360)), first=f)
            L.put("scene_top", plaque(f"View{v}.plaque", "detail", w=320, num=v), x=20, y=112, first=f)
        L.put("band_top", back, name="backbtn", x=1420, y=795, first=f)
        if v <= LAST_VIEW_WITH_HINT:
            L.put("band_top", hint, name="hint_btn", x=30, y=793, first=f)
    # Frame 56: a view with no label of its own; it resumes as zoom39.
    L.put("scene", view_backdrop(56), first=FRAME56)
    L.put("scene", m.shape("View56.glass", magnifier(800, 420, 360)), first=FRAME56)
    L.put("scene_top", plaque("View56.plaque", "detail", w=320, num=39), x=20, y=112, first=FRAME56)
    L.put("band_top", back, name="backbtn", x=1420, y=795, first=FRAME56)
    L.put("band_top", hint, name="hint_btn", x=30, y=793, first=FRAME56)


def open_book():
    """Close-up iner3: item 10, the green book, lying open; its pages give the order of the buttons
    in main4 (Z.book_clue, placed over them)."""
    ink = "#8f7a50"
    return ([ellipse(420, 700, 760, 50, "#00000050"), rrect(400, 200, 800, 510, 24, "#2f6f4a", "#1d4a30", 6),
             path([["M", 430, 220], ["C", 560, 190, 700, 200, 800, 240], ["L", 800, 690], ["C", 700, 650, 560, 650, 430, 680],
                   ["Z"]], "#f4ead2", ink, 3),
             path([["M", 1170, 220], ["C", 1040, 190, 900, 200, 800, 240], ["L", 800, 690], ["C", 900, 650, 1040, 650, 1170, 680],
                   ["Z"]], "#efe4c4", ink, 3),
             rect(796, 240, 8, 450, "#c9bb94")])


# What each close-up shows: the item's prop clip (a builder of level_props.Props, its instance
# name and its top-left corner), or a picture.
CLOSEUP_PROPS = {1: ("button_target", "in1", 500, 180), 2: ("casket_lid", "lid2", 500, 230),
                 4: ("locket_lid", "lid4", 500, 200)}


def build_closeups(L):
    close = icon_button("CloseButton", 96, "#e0524a", "#8e2a25", ic.cross(48, 48, 42))
    items = {1: 2, 2: 7, 3: 10, 4: 14}  # close-up k shows item n
    for k, item in items.items():
        f = closeup_frame(k)
        picture = open_book() if k == 3 else []
        L.put("scene", m.shape(f"Closeup{k}.back", [rect(0, 0, W, H, "#101624"),
                                                    rrect(260, 120, 1080, 640, 40, "#2b3d5c", GOLD, 6),
                                                    circle(800, 440, 260, "#ffffff10")] + picture), first=f)
        if k == 3:
            L.put("scene", Z.book_clue(), first=f)
        if k in CLOSEUP_PROPS:
            builder, name, x, y = CLOSEUP_PROPS[k]
            L.put("scene", getattr(P, builder)(), name=name, x=x, y=y, first=f)
        L.put("scene_top", plaque(f"Closeup{k}.plaque", "item", w=300, num=item), x=280, y=140, first=f)
        L.put("band_top", close, name="closeBtn1", x=1290, y=90, first=f)


def build_end(L):
    L.put("scene", m.shape("End.back", [rect(0, 0, W, H, "#141f33")] + [
        polygon([(800, 450), (800 + 1400 * dx, 450 + 1400 * dy), (800 + 1400 * ex, 450 + 1400 * ey)], "#f7d26a12")
        for dx, dy, ex, ey in [(1, -0.3, 1, 0.2), (-1, -0.3, -1, 0.2), (0.2, -1, -0.2, -1), (0.2, 1, -0.2, 1),
                               (1, 0.7, 0.7, 1), (-1, 0.7, -0.7, 1)]]), first=END)
    px, py, pw, ph = 320, 110, 960, 720
    L.put("scene", m.shape("End.panel", [rrect(px, py + 10, pw, ph, 34, "#00000060"),
                                         rrect(px, py, pw, ph, 34, "#2b3d5c", GOLD, 6),
                                         rrect(px + 14, py + 14, pw - 28, ph - 28, 24, None, "#ffffff22", 2)]),
          first=END)
    L.put("scene_top", caption("level_complete", 760, 100, 62, color="#f7d26a"), name="levelcompletedMc",
          x=px + 100, y=py + 30, first=END)
    stars = m.clip("EndStars", frames=5, resting=True)
    for n in range(1, 6):
        items = []
        for k in range(5):
            lit = k < n
            items += ic.star(k * 120, 0, 50, "#f7c948" if lit else "#44597d", "#b8860b" if lit else "#24324c")
        stars.place(m.shape(f"EndStars.{n}", items), first=n)
    L.put("scene_top", stars, name="starMc", x=px + 240, y=py + 210, first=END)
    L.put("scene_top", caption("time", 260, 60, 36, align="right"), name="timeMc", x=px + 150, y=py + 300, first=END)
    L.put("scene_top", number("End.time", "00:00", 240, 60, 44, color=CREAM, align="left"), name="timetxt",
          x=px + 440, y=py + 296, first=END)
    L.put("scene_top", caption("reward", 260, 60, 36, align="right"), name="rewardMc", x=px + 150, y=py + 380,
          first=END)
    L.put("scene_top", m.shape("End.coin", ic.coin(0, 0, 28)), x=px + 470, y=py + 410, first=END)
    L.put("scene_top", number("End.reward", "0", 200, 60, 44, color="#f7d26a", align="left"), name="rewardcointxt",
          x=px + 510, y=py + 378, first=END)
    again = icon_button("End.again", 130, "#3fbf5f", "#1f7a3a", ic.refresh(65, 62, 76))
    home = icon_button("End.home", 130, "#3a8fd9", "#1d5a93", ic.home(65, 66, 76))
    nxt = icon_button("End.next", 130, "#44597d", "#24324c", ic.arrow(65, 65, 76, "right"))
    # There is no next level to go to: the panel's two buttons stand in its middle.
    L.put("scene_top", again, name="playagnbtn", x=px + 300, y=py + 540, first=END)
    L.put("scene_top", home, name="Homebtn", x=px + 530, y=py + 540, first=END)
    L.put("scene_top", nxt, name="Nextbtn", x=px + 760, y=py + 540, first=END)


def build_coins(L):
    """The balance on every frame from the title to the completion panel."""
    L.put("bar", m.shape("Coins.pill", [rrect(0, 4, 250, 80, 40, "#00000055"), rrect(0, 0, 250, 80, 40, "#233453", GOLD, 4)]
                         + ic.coin(42, 40, 30)), x=1130, y=10, first=START, last=END)
    L.put("bar", number("Coins.text", "0", 160, 56, 38, color=CREAM), name="txtCoins", x=1200, y=22,
          first=START, last=END)


def build_game():
    game = m.clip("GameTimeline", frames=FRAMES, resting=True)
    game.label("start", START)
    game.label("game", GAME)
    for n in range(1, 11):
        game.label(f"main{n}", room_frame(n))
    for v in range(1, 56):
        game.label(f"zoom{v}", view_frame(v))
    for k in range(1, 5):
        game.label(f"iner{k}", closeup_frame(k))
    game.label("end", END)

    L = Layers(game)
    # What play shows beneath every scene, so that the frames without a scene are not blank.
    L.put("base", m.shape("Play.base", [rect(0, 0, W, H, "#1d2638")] + ic.door(700, 250, 200, 320, "#2a3040", "#1a2030")),
          first=GAME, last=LAST_PLAY)
    build_title(L)
    build_bar(L)
    build_rooms(L)
    build_views(L)
    build_closeups(L)
    build_end(L)
    build_coins(L)
    L.flush()
    return game


def build(out_dir):
    global ring
    build_bar_symbols()
    ring = highlight_ring()
    P.tween_clip()
    game = build_game()
    doc = m.clip("LevelOneDocument", linkage="LevelOneDocument", resting=True)
    doc.place(game, name="gameMc")
    m.document = doc.id
    for name, file in level_sounds.write_all(os.path.join(out_dir, "sounds")):
        m.sound(name, "sounds/" + file)
    return m


def main():
    if len(sys.argv) != 2:
        print("usage: make_level_one.py OUT_DIR", file=sys.stderr)
        return 2
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    build(out_dir).write(os.path.join(out_dir, "Zova1.json"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
