#!/usr/bin/env python3
"""The level art of the controller-driven levels: one source for all of them.

    make_level.py DATA.json (--tables TABLES.json | --tables-tool EXE) OUT.json

DATA names and places a level's scenes (its colours, rooms, views, close-ups
and mini-puzzle views, data/levelN.json); the tables are the level's content
as the code runs it, the JSON that the level-tables tool prints (a file, or
the tool run with the level's number). Every clue, dial, button, panel slot
and puzzle tile is drawn from those tables, so the art shows exactly the
numbers the code checks. OUT receives the art source that the movie packer
turns into ZovaN.qhm. A level's own module beside its data (data/levelN.py),
where there is one, draws what only that level looks like (level_class).

The movie carries art only. Its root holds `gamecontainer`, which holds the
art timeline `gameMc`: "add" on frame 1, then "start" (the title), "game"
(the play set-up), one frame per scene in the data's order, and "cong" (the
completion) last. The timeline never plays, so each scene is one frame.

Layout, the same in every level: a band 100 units high along the top holds
the in-level bar and the title buttons; the inventory strip's window, 800
units high, runs along the right edge from the band to the bottom edge with
the bar's scroll bar beside it; the scenes use the rest. Everything a finger
taps is at least 90 by 90 units and 20 units from the next tappable thing.
"""

import argparse
import importlib.util
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHELL_ART = os.path.join(HERE, "..", "shell")
sys.dont_write_bytecode = True  # keep the source folders clean
sys.path.insert(0, SHELL_ART)

import icons as ic  # noqa: E402
from art import Movie, circle, ellipse, localised_clip, path, polygon, rect, rrect  # noqa: E402

W, H = 1600, 900
BAND = 100                      # the top band: bar and title buttons
STRIP_X = 1452                  # the strip's window: x from here, y from BAND to H
STRIP_W = 112
SLOT = 90                       # an inventory slot, and the least touch size
SLOT_PITCH = SLOT + 20
CARD_SHADOW = 2                 # how far an item card's shadow shows below it
SLOTS = 34
ITEM_COUNT = 30
FLOOR_Y = 600

CAPTIONS = json.load(open(os.path.join(SHELL_ART, "captions.json"), encoding="utf-8"))["captions"]
CAPTIONS.update(json.load(open(os.path.join(HERE, "captions.json"), encoding="utf-8"))["captions"])
ITEMS = [None] + json.load(open(os.path.join(HERE, "items.json"), encoding="utf-8"))["items"]

TEXT = "#ffffff"
INK = "#1b2333"
GOLD = "#f2b632"
GOLD_DARK = "#9a6a12"
PANEL = "#2b3d5c"
NAVY = "#141f33"

# Emblems pair a clue with its lock: a shape and a colour, never colour alone.
EMBLEM_SHAPES = ["circle", "square", "triangle", "diamond", "star", "hexagon", "moon", "cross"]
EMBLEM_COLOURS = ["#e0524a", "#3a8fd9", "#3fbf5f", "#f28c28", "#8f5bd6", "#2bb3a3"]


class ArtError(Exception):
    """The data and the tables disagree; the build stops with the message."""


def mix(a, b, t):
    """The colour t of the way from a to b (both #rrggbb)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def shifted(items, dx, dy):
    """Shape items moved by (dx, dy)."""
    out = []
    for s in items:
        s = dict(s)
        if s["type"] == "path":
            ops = []
            for op in s["path"]:
                vals = op[1:]
                ops.append([op[0]] + [round(v + (dx if i % 2 == 0 else dy), 2) for i, v in enumerate(vals)])
            s["path"] = ops
        else:
            s["x"] = round(s["x"] + dx, 2)
            s["y"] = round(s["y"] + dy, 2)
        out.append(s)
    return out


def inset_rrect(x, y, w, h, r, fill, stroke, sw):
    """A rounded box whose border lies inside (x, y, w, h): its drawing, border included, fills exactly
    that box, as the runtime's bounds measure it (a border reaches half its width past its outline)."""
    return rrect(x + sw / 2, y + sw / 2, w - sw, h - sw, r, fill, stroke, sw)


def number_of(name, prefix):
    """The number after `prefix` in a child name ("zoom12" -> 12), or None."""
    tail = name[len(prefix):] if name.startswith(prefix) else ""
    return int(tail) if tail.isdigit() else None


# ---- the level's tables ------------------------------------------------------

class Tables:
    """The exported content tables of one level (see tools/level-tables)."""

    def __init__(self, t):
        self.t = t
        self.level = t["level"]

    def _scenes(self):
        for r in self.t.get("rooms", []):
            yield r["label"], r.get("miniViews", [])
        for v in self.t.get("views", []):
            yield v["label"], v.get("steps", [])
        for c in self.t.get("closeUps", []):
            yield c["label"], c.get("steps", [])

    def steps(self):
        for label, steps in self._scenes():
            for s in steps:
                yield label, s

    @staticmethod
    def clip_of(step):
        kind = step["kind"]
        if kind == "sequence":
            return step["setup"]["clip"]
        if kind == "freeItem":
            return step["obj"]
        return step.get("clip")

    def step_of(self, clip):
        """The kind step that drives the clip (or free item) of that name."""
        for _, s in self.steps():
            if self.clip_of(s) == clip:
                return s
        raise ArtError(f"the tables have no kind for '{clip}'")

    def view(self, label):
        return next((v for v in self.t.get("views", []) if v["label"] == label), None)

    def puzzle(self, n):
        return next((p for p in self.t.get("puzzles", []) if p["puzzle"] == n), None)

    def guarded_by(self, flag):
        """The locks a clue flag opens the way to (dial locks and sequences), each once."""
        return [s for s in self.locks()
                if (s.get("clue") if s["kind"] == "dialLock" else s["setup"].get("prerequisite")) == flag]

    def locks(self):
        """Every dial lock and sequence, in table order, each once (emblems follow this order)."""
        seen, out = set(), []
        for _, s in self.steps():
            if s["kind"] in ("dialLock", "sequence") and self.clip_of(s) not in seen:
                seen.add(self.clip_of(s))
                out.append(s)
        return out

    def rules(self, kind):
        return [r for r in self.t.get("params", {}).get("itemUseRules", []) if r["kind"] == kind]

    def drop_rule(self, target):
        return next((r for r in self.rules("drop") if r["target"] == target), None)

    def panel_rule(self, panel):
        return next((r for r in self.rules("panel") if r["panel"] == panel), None)

    def item_of_id(self, item_id):
        n = number_of(item_id, "i")
        if n is None or not 1 <= n <= ITEM_COUNT:
            raise ArtError(f"item id '{item_id}' is not i1 to i{ITEM_COUNT}")
        return n


# ---- the level art -----------------------------------------------------------

class LevelArt:
    def __init__(self, data, tables):
        self.data = data
        self.tables = tables
        self.n = data["level"]
        if tables.level != self.n:
            raise ArtError(f"the data are level {self.n}'s, the tables level {tables.level}'s")
        self.pal = data["colours"]
        self.m = Movie(background=self.pal["wall"][0])
        self._symbols = {}
        self._texts = {}

    # -- small shared pieces --

    def once(self, key, make):
        """The symbol made by `make` under `key`, made the first time it is asked for."""
        if key not in self._symbols:
            self._symbols[key] = make()
        return self._symbols[key]

    def label_text(self, text, size, color=TEXT, bold=True, width=None):
        """A one-line text box for `text` (a number or symbol, not a word), shared by every use."""
        key = (text, size, color, bold, width)
        if key not in self._texts:
            w = width or max(size * 0.75 * len(text), size)
            self._texts[key] = self.m.text(self.m.auto_id("txt." + text), text, w, size * 1.5, size=size,
                                           color=color, bold=bold)
        return self._texts[key]

    def place_text(self, clip, text, cx, cy, size, color=TEXT, first=1, last=None, width=None, bold=True):
        """Places a centred line of text (digits, a mark) at (cx, cy)."""
        tid = self.label_text(text, size, color, bold, width)
        sym = self.m.symbols[tid]
        clip.place(tid, x=cx - sym["width"] / 2, y=cy - sym["height"] / 2, first=first, last=last)

    def caption(self, sid, key, w, h, size, color=TEXT, shapes=None, box=None):
        return localised_clip(self.m, sid, CAPTIONS[key], w, h, size=size, color=color, shapes=shapes, box=box)

    def emblem_of(self, step):
        """The emblem (shape, colour) that a lock and its clues share."""
        clips = [Tables.clip_of(s) for s in self.tables.locks()]
        k = clips.index(Tables.clip_of(step))
        return EMBLEM_SHAPES[k % len(EMBLEM_SHAPES)], EMBLEM_COLOURS[(k + k // len(EMBLEM_SHAPES)) % len(EMBLEM_COLOURS)]


# ---- shapes -------------------------------------------------------------------

def darker(c, t=0.45):
    return mix(c, "#000000", t)


def lighter(c, t=0.45):
    return mix(c, "#ffffff", t)


def stroke_line(points, colour, width):
    return ic.polyline(points, colour, width)


def tap_mark(cx, cy, s):
    """A finger's ripple: where a tap opens the clip."""
    return [circle(cx, cy, s * 0.5, None, "#ffffffa0", max(3, s * 0.06)),
            circle(cx, cy, s * 0.32, None, "#ffffffd0", max(3, s * 0.07)),
            circle(cx, cy, s * 0.14, "#ffffff")]


def emblem_shapes(shape, colour, cx, cy, r):
    """A clue's and its lock's shared emblem: a white-edged shape in a colour."""
    edge, sw = "#ffffff", max(3, r * 0.12)
    if shape == "circle":
        return [circle(cx, cy, r, colour, edge, sw)]
    if shape == "square":
        return [rrect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.2, colour, edge, sw)]
    if shape == "triangle":
        return [polygon([(cx, cy - r), (cx + r * 0.95, cy + r * 0.7), (cx - r * 0.95, cy + r * 0.7)], colour, edge, sw)]
    if shape == "diamond":
        return [polygon([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], colour, edge, sw)]
    if shape == "star":
        return ic.star(cx, cy, r * 1.1, colour, edge)
    if shape == "moon":
        # A crescent: the outer rim from its upper to its lower horn, back along a smaller circle's rim.
        outer = ic.arc_points(cx, cy, r, 300, 60, 24)
        inner = ic.arc_points(cx + r * 0.45, cy, r * 0.85, 87, 273, 18)
        return [polygon(outer + inner, colour, edge, sw)]
    if shape == "cross":
        a, b = r, r * 0.36
        return [polygon([(cx - b, cy - a), (cx + b, cy - a), (cx + b, cy - b), (cx + a, cy - b), (cx + a, cy + b),
                         (cx + b, cy + b), (cx + b, cy + a), (cx - b, cy + a), (cx - b, cy + b), (cx - a, cy + b),
                         (cx - a, cy - b), (cx - b, cy - b)], colour, edge, sw)]
    pts = [(cx + r * math.cos(math.radians(30 + 60 * i)), cy + r * math.sin(math.radians(30 + 60 * i))) for i in range(6)]
    return [polygon(pts, colour, edge, sw)]


class Glyph(str):
    """A symbol that a button carries and a clue shows, drawn as shapes (GLYPHS), not as text."""


def _ring(cx, cy, r_out, r_in, steps=36):
    outer = ic.arc_points(cx, cy, r_out, 0, 360, steps)
    inner = list(reversed(ic.arc_points(cx, cy, r_in, 0, 360, steps)))
    return ([["M", round(x, 2), round(y, 2)] if i == 0 else ["L", round(x, 2), round(y, 2)] for i, (x, y) in enumerate(outer)]
            + [["Z"]] + [["M" if i == 0 else "L", round(x, 2), round(y, 2)] for i, (x, y) in enumerate(inner)] + [["Z"]])


def _regular(cx, cy, r, n, start=-90):
    return [(cx + r * math.cos(math.radians(start + 360 * i / n)), cy + r * math.sin(math.radians(start + 360 * i / n)))
            for i in range(n)]


# The symbols a button may carry, each in one colour around (cx, cy) within radius r, told apart by shape.
GLYPHS = {
    "circle": lambda cx, cy, r, c: [circle(cx, cy, r * 0.8, c)],
    "square": lambda cx, cy, r, c: [rect(cx - r * 0.7, cy - r * 0.7, r * 1.4, r * 1.4, c)],
    "triangle": lambda cx, cy, r, c: [polygon(_regular(cx, cy + r * 0.15, r * 0.95, 3), c)],
    "diamond": lambda cx, cy, r, c: [polygon([(cx, cy - r), (cx + r * 0.7, cy), (cx, cy + r), (cx - r * 0.7, cy)], c)],
    "star": lambda cx, cy, r, c: ic.star(cx, cy + r * 0.05, r, c, c),
    "hexagon": lambda cx, cy, r, c: [polygon(_regular(cx, cy, r * 0.9, 6, 0), c)],
    "pentagon": lambda cx, cy, r, c: [polygon(_regular(cx, cy + r * 0.05, r * 0.9, 5), c)],
    "heart": lambda cx, cy, r, c: [path([["M", cx, cy + r * 0.85], ["C", cx - r * 1.3, cy - r * 0.05, cx - r * 0.6, cy - r,
                                                                       cx, cy - r * 0.4],
                                          ["C", cx + r * 0.6, cy - r, cx + r * 1.3, cy - r * 0.05, cx, cy + r * 0.85], ["Z"]], c)],
    "moon": lambda cx, cy, r, c: [path([["M", cx + r * 0.2, cy - r * 0.9],
                                         ["C", cx - r * 1.1, cy - r * 0.9, cx - r * 1.1, cy + r * 0.9, cx + r * 0.2, cy + r * 0.9],
                                         ["C", cx - r * 0.45, cy + r * 0.5, cx - r * 0.45, cy - r * 0.5, cx + r * 0.2, cy - r * 0.9],
                                         ["Z"]], c)],
    "plus": lambda cx, cy, r, c: [rect(cx - r * 0.25, cy - r * 0.85, r * 0.5, r * 1.7, c),
                                  rect(cx - r * 0.85, cy - r * 0.25, r * 1.7, r * 0.5, c)],
    "cross": lambda cx, cy, r, c: [polygon([(cx - r * 0.8, cy - r * 0.45), (cx - r * 0.45, cy - r * 0.8), (cx + r * 0.8, cy + r * 0.45),
                                            (cx + r * 0.45, cy + r * 0.8)], c),
                                   polygon([(cx + r * 0.8, cy - r * 0.45), (cx + r * 0.45, cy - r * 0.8), (cx - r * 0.8, cy + r * 0.45),
                                            (cx - r * 0.45, cy + r * 0.8)], c)],
    "ring": lambda cx, cy, r, c: [path(_ring(cx, cy, r * 0.85, r * 0.45), c, evenodd=True)],
    "drop": lambda cx, cy, r, c: [path([["M", cx, cy - r], ["C", cx + r * 0.3, cy - r * 0.4, cx + r * 0.75, cy, cx + r * 0.75, cy + r * 0.3],
                                         ["C", cx + r * 0.75, cy + r * 1.1, cx - r * 0.75, cy + r * 1.1, cx - r * 0.75, cy + r * 0.3],
                                         ["C", cx - r * 0.75, cy, cx - r * 0.3, cy - r * 0.4, cx, cy - r], ["Z"]], c)],
    "arrow": lambda cx, cy, r, c: [polygon([(cx, cy - r), (cx + r * 0.85, cy), (cx + r * 0.3, cy), (cx + r * 0.3, cy + r * 0.9),
                                            (cx - r * 0.3, cy + r * 0.9), (cx - r * 0.3, cy), (cx - r * 0.85, cy)], c)],
    "bolt": lambda cx, cy, r, c: [polygon([(cx + r * 0.2, cy - r), (cx - r * 0.6, cy + r * 0.15), (cx - r * 0.05, cy + r * 0.15),
                                           (cx - r * 0.25, cy + r), (cx + r * 0.6, cy - r * 0.2), (cx + r * 0.05, cy - r * 0.2)], c)],
    "half": lambda cx, cy, r, c: [path([["M", cx - r * 0.85, cy + r * 0.3]]
                                        + [["L", round(x, 2), round(y, 2)] for x, y in ic.arc_points(cx, cy + r * 0.3, r * 0.85, 180, 360, 18)]
                                        + [["Z"]], c)],
    "dots": lambda cx, cy, r, c: [circle(cx - r * 0.45, cy, r * 0.35, c), circle(cx + r * 0.45, cy, r * 0.35, c)],
    "bars": lambda cx, cy, r, c: [rect(cx - r * 0.8, cy - r * 0.75 + k * r * 0.6, r * 1.6, r * 0.3, c) for k in range(3)],
    "flag": lambda cx, cy, r, c: [rect(cx - r * 0.65, cy - r * 0.9, r * 0.2, r * 1.8, c),
                                  polygon([(cx - r * 0.45, cy - r * 0.9), (cx + r * 0.8, cy - r * 0.5), (cx - r * 0.45, cy - r * 0.1)], c)],
    "house": lambda cx, cy, r, c: [polygon([(cx, cy - r * 0.95), (cx + r * 0.9, cy - r * 0.1), (cx + r * 0.65, cy - r * 0.1),
                                            (cx + r * 0.65, cy + r * 0.85), (cx - r * 0.65, cy + r * 0.85), (cx - r * 0.65, cy - r * 0.1),
                                            (cx - r * 0.9, cy - r * 0.1)], c)],
    "sun": lambda cx, cy, r, c: [circle(cx, cy, r * 0.45, c)] + [
        polygon([(cx + r * 0.62 * math.cos(math.radians(a - 12)), cy + r * 0.62 * math.sin(math.radians(a - 12))),
                 (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))),
                 (cx + r * 0.62 * math.cos(math.radians(a + 12)), cy + r * 0.62 * math.sin(math.radians(a + 12)))], c)
        for a in range(0, 360, 45)],
    "leaf": lambda cx, cy, r, c: [path([["M", cx - r * 0.85, cy + r * 0.85],
                                         ["C", cx - r, cy - r * 0.6, cx + r * 0.2, cy - r, cx + r * 0.9, cy - r * 0.9],
                                         ["C", cx + r * 0.9, cy + r * 0.2, cx + r * 0.4, cy + r * 0.9, cx - r * 0.85, cy + r * 0.85],
                                         ["Z"]], c)],
    "bell": lambda cx, cy, r, c: [path([["M", cx - r * 0.8, cy + r * 0.55],
                                         ["C", cx - r * 0.6, cy + r * 0.2, cx - r * 0.65, cy - r * 0.85, cx, cy - r * 0.85],
                                         ["C", cx + r * 0.65, cy - r * 0.85, cx + r * 0.6, cy + r * 0.2, cx + r * 0.8, cy + r * 0.55],
                                         ["Z"]], c), circle(cx, cy + r * 0.75, r * 0.2, c)],
    "key": lambda cx, cy, r, c: [path(_ring(cx - r * 0.5, cy, r * 0.45, r * 0.2), c, evenodd=True),
                                 rect(cx - r * 0.1, cy - r * 0.13, r, r * 0.26, c),
                                 rect(cx + r * 0.55, cy + r * 0.1, r * 0.2, r * 0.35, c),
                                 rect(cx + r * 0.25, cy + r * 0.1, r * 0.18, r * 0.25, c)],
    "cup": lambda cx, cy, r, c: [polygon([(cx - r * 0.75, cy - r * 0.6), (cx + r * 0.45, cy - r * 0.6),
                                          (cx + r * 0.35, cy + r * 0.55), (cx - r * 0.65, cy + r * 0.55)], c),
                                 path(_ring(cx + r * 0.5, cy - r * 0.05, r * 0.38, r * 0.2), c, evenodd=True),
                                 rect(cx - r * 0.85, cy + r * 0.7, r * 1.4, r * 0.18, c)],
}


def glyph_shapes(name, cx, cy, r, colour):
    if name not in GLYPHS:
        raise ArtError(f"no symbol named '{name}' (symbols: {', '.join(GLYPHS)})")
    return GLYPHS[name](cx, cy, r, colour)


def pill_shapes(w, h, fill, edge):
    r = h * 0.3
    return [rrect(0, 6, w, h, r, edge), rrect(0, 0, w, h, r, fill, edge, 3),
            rrect(8, 5, w - 16, h * 0.42, r * 0.7, "#ffffff40")]


def round_shapes(d, fill, edge, x=0, y=0):
    r = d / 2
    return [circle(x + r, y + r + 5, r, edge), circle(x + r, y + r, r, fill, edge, 3),
            ellipse(x + r * 0.45, y + r * 0.15, r * 1.1, r * 0.7, "#ffffff40")]


def bulb(cx, cy, s):
    return [circle(cx, cy - s * 0.12, s * 0.36, "#fff3c4", "#b8860b", max(2, s * 0.05)),
            rrect(cx - s * 0.16, cy + s * 0.2, s * 0.32, s * 0.2, s * 0.05, "#b8860b"),
            rect(cx - s * 0.12, cy + s * 0.42, s * 0.24, s * 0.06, "#b8860b"),
            stroke_line([(cx - s * 0.1, cy - s * 0.05), (cx, cy + s * 0.08), (cx + s * 0.1, cy - s * 0.05)],
                        "#e0a21b", max(2, s * 0.05))]


def question(cx, cy, s, colour=INK):
    pts = ic.arc_points(cx, cy - s * 0.15, s * 0.25, 190, 400, 14) + [(cx, cy + s * 0.12), (cx, cy + s * 0.2)]
    return [stroke_line(pts, colour, s * 0.13), circle(cx, cy + s * 0.4, s * 0.08, colour)]


# Item icons: each drawn around (0, 0) inside about 76 by 76 units.

def item_button(c):
    rim = darker(c, 0.4)
    return [circle(0, 2, 33, "#00000040"), circle(0, 0, 32, c, "#ffffff", 3),
            circle(0, 0, 23, None, rim, 3)] + [circle(dx, dy, 5, rim) for dx, dy in ((-8, -8), (8, -8), (-8, 8), (8, 8))]


def item_crowbar(c):
    dark = darker(c, 0.5)
    bar = [(-26, 30), (20, -16), (20, -26), (12, -34), (2, -30)]
    return [stroke_line(bar, dark, 15), stroke_line(bar, c, 10),
            stroke_line([(-26, 30), (-34, 22)], c, 10)]


def item_water(c):
    return [rrect(-8, -36, 16, 12, 3, "#8a5a2b", "#3d2414", 2),
            rrect(-11, -26, 22, 10, 3, "#d8e8f4", INK, 2),
            path([["M", -11, -16], ["L", 11, -16], ["C", 30, -4, 30, 34, 0, 34],
                  ["C", -30, 34, -30, -4, -11, -16], ["Z"]], "#d8e8f4", INK, 2.5),
            path([["M", -22, 6], ["L", 22, 6], ["C", 24, 26, 14, 32, 0, 32], ["C", -14, 32, -24, 26, -22, 6], ["Z"]], c),
            ellipse(-16, -6, 8, 20, "#ffffffa0")]


def item_key(c):
    return ic.key(2, -8, 52, fill=c, ink=darker(c, 0.5))


def item_clue(c):
    ink = "#5a4a3a"
    return ([polygon([(-26, -34), (16, -34), (28, -22), (28, 34), (-26, 34)], c, ink, 2.5),
             polygon([(16, -34), (16, -22), (28, -22)], darker(c, 0.2), ink, 2)]
            + [rect(-18, y, 36, 4, ink) for y in (-20, -10, 0)]
            + [circle(-8, 18, 8, None, "#c0392b", 3), stroke_line([(-2, 24), (4, 30)], "#c0392b", 4)])


def item_book(c):
    return [rrect(-28, -32, 56, 64, 5, c, darker(c, 0.5), 3),
            rect(18, -28, 8, 56, "#f4ead2"),
            rect(-22, -32, 6, 64, darker(c, 0.35)),
            rrect(-10, -16, 24, 20, 3, None, GOLD, 3)]


def item_shovel(c):
    return [rect(-4, -36, 8, 40, "#8a5a2b", "#3d2414", 1.5),
            rrect(-14, -38, 28, 8, 3, "#8a5a2b", "#3d2414", 1.5),
            polygon([(-18, 4), (18, 4), (16, 24), (0, 36), (-16, 24)], c, darker(c, 0.5), 2.5)]


def item_symbol(kind, c):
    items = [circle(0, 0, 32, "#2a2f3a", "#ffffff", 3)]
    if kind == "triangle":
        items.append(polygon([(0, -22), (20, 16), (-20, 16)], c))
    elif kind == "moon":
        items += [circle(0, 0, 20, c), circle(9, -6, 16, "#2a2f3a")]
    else:
        items += ic.star(0, 2, 22, c, lighter(c, 0.3))
    return items


def item_piece(c):
    edge = darker(c, 0.5)
    return shifted([rrect(-22, -16, 40, 40, 4, c, edge, 2.5), circle(-2, -20, 10, c, edge, 2.5),
                    rect(-12, -14, 20, 8, c), circle(22, 4, 10, c, edge, 2.5), rect(14, -6, 6, 20, c),
                    circle(-22, 4, 7, "#3b4f73"), circle(-2, 24, 7, "#3b4f73")], -6, -6)


def item_cutter(c):
    dark = darker(c, 0.5)
    return [polygon([(-4, -2), (-26, 30), (-16, 34), (2, 6)], c, dark, 2),
            polygon([(4, -2), (26, 30), (16, 34), (-2, 6)], c, dark, 2),
            polygon([(-8, 0), (-12, -32), (-2, -34), (2, -4)], "#9aa6b8", INK, 2),
            polygon([(8, 0), (12, -32), (2, -34), (-2, -4)], "#b8c2d0", INK, 2),
            circle(0, 0, 6, "#d8dde6", INK, 2)]


def item_icon(item):
    """The drawing of item F (1 to 30), around (0, 0)."""
    spec = ITEMS[item]
    icon, c = spec["icon"], spec["colour"]
    if icon.startswith("symbol-"):
        return item_symbol(icon.split("-", 1)[1], c)
    return {"button": item_button, "crowbar": item_crowbar, "water": item_water, "key": item_key,
            "clue": item_clue, "book": item_book, "shovel": item_shovel, "piece": item_piece,
            "cutter": item_cutter}[icon](c)


# ---- backdrops ------------------------------------------------------------------

def wall_and_floor(pal, floor_y=FLOOR_Y):
    top, bottom = pal["wall"]
    light, dark = pal["floor"]
    items = []
    bands = 10
    for i in range(bands):  # a soft vertical gradient, painted in bands
        items.append(rect(0, i * floor_y / bands, W, floor_y / bands + 1, mix(top, bottom, i / (bands - 1))))
    for x, y, w, h in [(120, 80, 520, 260), (820, 40, 640, 300), (380, 300, 700, 220)]:
        items.append(ellipse(x, y * floor_y / FLOOR_Y, w, h * floor_y / FLOOR_Y, "#ffffff0c"))  # brush marks
    items.append(rect(0, floor_y - 50, W, 50, mix(bottom, "#000000", 0.35)))  # skirting
    items.append(rect(0, floor_y - 54, W, 6, mix(bottom, "#ffffff", 0.25)))
    items.append(rect(0, floor_y, W, H - floor_y, dark))
    y = floor_y
    i = 0
    while y < H:  # planks get deeper towards the viewer
        h = 18 + i * 14
        items.append(rect(0, y, W, min(h - 3, H - y), mix(dark, light, 0.35 + 0.1 * min(i, 6))))
        y += h
        i += 1
    for k in range(-6, 7):  # plank seams running to the vanishing point
        x0 = 800 + k * 40
        x1 = 800 + k * 260
        items.append(polygon([(x0 - 1, floor_y), (x0 + 1, floor_y), (x1 + 3, H), (x1 - 3, H)], "#00000030"))
    items.append(rect(0, floor_y, W, 24, "#00000040"))  # shadow under the skirting
    return items


def window(x, y):
    w, h = 300, 260
    items = [rect(x - 16, y - 16, w + 32, h + 32, "#3d2414"), rect(x, y, w, h, "#1a2a4f")]
    for i in range(5):
        items.append(rect(x, y + i * h / 5, w, h / 5 + 1, mix("#1a2a4f", "#6a7fb8", i / 4)))
    items += [circle(x + w * 0.72, y + h * 0.28, 30, "#fff3c4"), circle(x + w * 0.78, y + h * 0.24, 26, "#1f3160")]
    items += ic.mountain(x, y + h * 0.55, w, h * 0.45, "#14203c")
    items += [rect(x + w / 2 - 5, y, 10, h, "#3d2414"), rect(x, y + h / 2 - 5, w, 10, "#3d2414")]
    items += [polygon([(x - 40, y - 30), (x + 50, y - 30), (x + 20, y + h + 40), (x - 50, y + h + 40)], "#8e2a25"),
              polygon([(x + w - 50, y - 30), (x + w + 40, y - 30), (x + w + 50, y + h + 40), (x + w - 20, y + h + 40)],
                      "#8e2a25"),
              rect(x - 60, y - 40, w + 120, 14, "#5a3720")]
    return items


def painting(x, y, w, h):
    return ([rect(x + 8, y + 10, w, h, "#00000050"), rect(x, y, w, h, "#c8a24a", "#7a5a1a", 4),
             rect(x + 16, y + 16, w - 32, h - 32, "#4f7aa8")]
            + ic.mountain(x + 16, y + h * 0.4, w - 32, h * 0.6 - 16, "#2f5a3a")
            + [circle(x + w * 0.3, y + h * 0.35, h * 0.1, "#ffe28a")])


def table_and_lamp(x):
    top = FLOOR_Y + 10
    return [ellipse(x - 30, top + 150, 320, 40, "#00000055"),
            polygon([(x + 90, top - 180), (x + 170, top - 180), (x + 260, top + 40), (x, top + 40)], "#fff3c418"),
            rect(x, top, 260, 24, "#6b4226", "#3d2414", 3),
            rect(x + 20, top + 24, 22, 140, "#5a3720"), rect(x + 218, top + 24, 22, 140, "#5a3720"),
            rect(x + 120, top - 120, 20, 120, "#b8860b"), ellipse(x + 90, top - 12, 80, 20, "#8a5a2b"),
            polygon([(x + 90, top - 180), (x + 170, top - 180), (x + 195, top - 110), (x + 65, top - 110)],
                    "#f7d26a", "#b8860b", 3)]


def bookshelf(x):
    items = [rect(x, 180, 220, 380, "#5a3720", "#3d2414", 4)]
    colours = ["#a8453c", "#2f6f8f", "#c08a2e", "#3f8f5f", "#8f3f6f", "#d9d2c0"]
    for row in range(3):
        y = 200 + row * 120
        items.append(rect(x + 10, y + 100, 200, 10, "#3d2414"))
        bx = x + 16
        for k in range(7):
            bw = 20 + (k * 7 + row * 5) % 12
            bh = 70 + (k * 13 + row * 3) % 28
            items.append(rect(bx, y + 100 - bh, bw, bh, colours[(k + row) % len(colours)], "#00000040", 1))
            bx += bw + 4
    return items


def plant(x):
    base = FLOOR_Y + 120
    items = [ellipse(x - 20, base + 60, 160, 30, "#00000050"),
             polygon([(x, base), (x + 120, base), (x + 100, base + 80), (x + 20, base + 80)], "#a8553c", "#5e2a1a", 3)]
    for k, (dx, h, a) in enumerate([(60, 170, -20), (40, 140, -45), (80, 150, 15), (55, 120, 40), (70, 190, 0)]):
        tip = (x + dx + math.sin(math.radians(a)) * h, base - math.cos(math.radians(a)) * h)
        items.append(polygon([(x + dx - 10, base), tip, (x + dx + 10, base)], "#3f8f5f" if k % 2 else "#2f7a4a"))
    return items


# Where the window, the furniture, the lamp table and the level's sign stand, per room layout; a
# room's data may move or leave out any of them ("furniture": {"table": null, ...}).
ROOM_LAYOUTS = [
    {"window": 180, "shelf": None, "painting": 1040, "table": 220, "plant": None, "sign": (700, 150)},
    {"window": 980, "shelf": 520, "painting": 180, "table": 1080, "plant": None, "sign": (205, 340)},
    {"window": 560, "shelf": 160, "painting": 1080, "table": 1120, "plant": None, "sign": (1105, 336)},
]


def room_layout(scene):
    lay = dict(ROOM_LAYOUTS[scene.get("layout", 0) % len(ROOM_LAYOUTS)])
    lay.update(scene.get("furniture", {}))
    return lay


def room_backdrop(pal, lay):
    """A painted room: wall, floor, window and furniture in the level's colours."""
    items = wall_and_floor(pal)
    if lay["window"] is not None:
        items += window(lay["window"], 130)
    if lay["shelf"] is not None:
        items += bookshelf(lay["shelf"])
    if lay["painting"] is not None:
        items += painting(lay["painting"], 150, 220, 160)
    items += [ellipse(420, 740, 600, 120, "#00000040"), ellipse(420, 728, 600, 120, pal["rug"]),
              ellipse(460, 744, 520, 88, None, "#ffffff40", 4)]
    if lay["table"] is not None:
        items += table_and_lamp(lay["table"])
    if lay["plant"] is not None:
        items += plant(lay["plant"])
    return items


def view_backdrop(pal, kind):
    """A view's close look: a panelled wall over a strip of floor, a desk top, or a puzzle table."""
    top, bottom = pal["wall"]
    light, dark = pal["floor"]
    if kind == "desk":
        items = [rect(0, 0, W, H, mix(dark, "#000000", 0.3))]
        items += [rect(0, 120 + i * 96, W, 92, mix(dark, light, 0.3 + 0.05 * (i % 3))) for i in range(8)]
        items += [rect(0, 120 + i * 96 + 92, W, 4, "#00000040") for i in range(8)]
        items.append(rect(0, 0, W, 130, mix(top, "#000000", 0.2)))
        return items
    if kind == "puzzle":
        felt = pal.get("felt", "#1f5d4f")
        return [rect(0, 0, W, H, darker(felt, 0.35)), rrect(40, 112, 1080, 776, 40, felt, "#6b4226", 14),
                rrect(62, 134, 1036, 732, 28, None, "#ffffff18", 3)]
    items = wall_and_floor(pal, floor_y=760)
    for k in range(4):  # wainscot panels
        items.append(rrect(60 + k * 345, 420, 300, 270, 12, None, mix(bottom, "#000000", 0.3), 6))
    items.append(rect(0, 400, W, 12, mix(bottom, "#ffffff", 0.2)))
    return items


def close_up_backdrop(pal):
    """A close-up: the scene darkened behind a large card."""
    top, _ = pal["wall"]
    return [rect(0, 0, W, H, mix(top, "#000000", 0.65)),
            rrect(150, 130, 1140, 740, 36, "#00000060"),
            rrect(140, 120, 1140, 740, 36, "#efe6d0", "#8a6a3a", 8),
            rrect(164, 144, 1092, 692, 26, None, "#8a6a3a40", 3)]


# ---- the pieces every level shares ------------------------------------------------

class Pieces(LevelArt):
    # -- items --

    def item_card(self):
        """The inventory's item card: one frame per item, frame F showing item F with its number.
        The slots and the flying clip `_tween1` are cards; the card's origin is its centre. Its face,
        border included, is one slot square, and its shadow shows CARD_SHADOW units below it."""
        def make():
            card = self.m.clip("ItemCard", frames=ITEM_COUNT, resting=True,
                               shapes=[rrect(-SLOT / 2, CARD_SHADOW - SLOT / 2, SLOT, SLOT, 16, "#00000050"),
                                       inset_rrect(-SLOT / 2, -SLOT / 2, SLOT, SLOT, 16, "#3b4f73", GOLD, 3)])
            for f in range(1, ITEM_COUNT + 1):
                self.place_item(card, f, 0, 0, first=f)
            return card
        return self.once("card", make)

    def place_item(self, clip, item, x, y, scale=1.0, first=1, last=None, alpha=1):
        """Places item F's icon and its number around (x, y): a shape and a text, which take no taps of
        their own, so a tap on the drawing reaches the clip that holds it."""
        icon = self.once(("icon", item), lambda: self.m.shape(f"Item{item}", item_icon(item)
                                                             + [circle(27, 27, 15, NAVY, "#ffffff", 2)]))
        clip.place(icon, x=x, y=y, scale=scale if scale != 1 else None, first=first, last=last, alpha=alpha)
        tid = self.label_text(str(item), 19)
        sym = self.m.symbols[tid]
        clip.place(tid, x=x + (27 - sym["width"] / 2) * scale, y=y + (27 - sym["height"] / 2) * scale,
                   scale=scale if scale != 1 else None, first=first, last=last, alpha=alpha)

    def item_object(self, item):
        """A pick-up object showing item F: the item on a soft shadow, taking taps over 100 by 100."""
        def make():
            c = self.m.clip(f"ItemObject{item}", shapes=[circle(0, 0, 50, "#00000000"),
                                                         ellipse(-40, 26, 80, 24, "#00000040")])
            self.place_item(c, item, 0, 0, scale=1.15)
            return c
        return self.once(("object", item), make)

    def place_silhouette(self, clip, item, x, y, first=1, last=None):
        """Item F drawn faint in a socket: where it belongs."""
        sock = self.once("socket", lambda: self.m.shape("ItemSocket", [circle(0, 0, 44, "#00000050", "#ffffff90", 3)]))
        clip.place(sock, x=x, y=y, first=first, last=last)
        self.place_item(clip, item, x, y, first=first, last=last, alpha=0.4)

    # -- buttons --

    def round_button(self, sid, d, fill, edge, icon):
        return self.once(sid, lambda: self.m.clip(sid, shapes=round_shapes(d, fill, edge) + icon))

    def back_button(self):
        return self.round_button("BackButton", 110, "#3a8fd9", "#1d5a93",
                                 [polygon([(35, 40), (75, 40), (75, 62), (92, 62), (55, 92), (18, 62), (35, 62)],
                                          TEXT)])

    def close_button(self):
        return self.round_button("CloseUpClose", 100, "#e0524a", "#8e2a25", ic.cross(50, 50, 44))

    def home_button(self):
        return self.round_button("HomeButton", 90, "#3a8fd9", "#1d5a93", ic.home(45, 47, 52))

    def earn_button(self):
        return self.round_button("EarnButton", 90, "#3fbf5f", "#1f7a3a",
                                 [rect(26, 41, 38, 9, TEXT), rect(40, 27, 9, 38, TEXT)])

    def coin_pill(self, sid, w):
        return self.once(sid, lambda: self.m.shape(sid, [rrect(0, 4, w, 76, 38, "#00000055"),
                                                         rrect(0, 0, w, 76, 38, "#233453", GOLD, 4)]
                                                   + ic.coin(40, 38, 30)))

    def coin_text(self, sid):
        return self.once(sid, lambda: self.m.text(sid, "0", 140, 56, size=38, color="#fff6d8"))

    def caption_button(self, sid, key, w, h, fill, edge, size, icon=None):
        box = (h * 0.95, 0, w - h * 1.05, h - 4) if icon else (16, 0, w - 32, h - 4)
        return self.caption(sid, key, w, h, size, shapes=pill_shapes(w, h, fill, edge) + (icon or []), box=box)

    # -- hints --

    def hint_caption(self):
        return self.once("HintCaption", lambda: self.caption("HintCaption", "hint", 150, 44, 30, color="#fff6d8"))

    def room_hint(self):
        """The room's hint button, tapped as a whole: a lamp with its caption below. A level whose rooms
        never follow the language keeps the caption hidden, so that the lamp alone speaks (data:
        "roomHint": {"caption": false})."""
        def make():
            shown = self.data.get("roomHint", {}).get("caption", True)
            b = self.m.clip("RoomHint", shapes=([rrect(0, 96, 150, 48, 24, "#141f33cc")] if shown else [])
                            + round_shapes(100, GOLD, GOLD_DARK, x=25) + bulb(75, 52, 80))
            b.place(self.hint_caption(), name="lang_mc", x=0, y=98, visible=shown)
            return b
        return self.once("roomhint", make)

    def view_hint(self, sid, content, cw, ch, sentence=None):
        """A view's hint: frame 1 a closed question-mark button, frame 2 the open panel holding `content`
        (a clip drawn in a cw by ch box); `lang_mc` and `clsbtn` on both frames. With `sentence` (a caption
        key) the open panel's `lang_mc` says that sentence instead of the word on the button; the panel is
        then wide enough for a sentence that names a place to be read at a size a player reads."""
        # A level whose sentences are long ("hintSentence": "row" in its data) writes them on a row of
        # their own across a wider panel, under the close button, and the picture below.
        row = bool(sentence) and self.data.get("hintSentence") == "row"
        w, h = max(cw + 40, 720 if row else 620 if sentence else 380), ch + (200 if row else 130)
        c = self.m.clip(sid, frames=2, resting=True)
        c.place(self.m.shape(sid + ".panel", [rrect(6, 12, w, h, 30, "#00000060"),
                                              rrect(0, 0, w, h, 30, PANEL, GOLD, 5)]), first=2)
        c.place(content, x=(w - cw) / 2, y=180 if row else 110, first=2)
        opener = self.once("HintOpen", lambda: self.m.clip("HintOpen", shapes=round_shapes(100, GOLD, GOLD_DARK)
                                                           + question(50, 48, 70)))
        c.place(opener, name="clsbtn", first=1)
        c.place(self.hint_caption(), name="lang_mc", x=-25, y=104, first=1)
        c.place(self.close_button(), name="clsbtn", x=w - 110, y=10, first=2)
        if sentence:
            sw, sy = (w - 48, 112) if row else (w - 150, 20)
            said = self.once(("sentence", sentence, w, row), lambda: self.caption(
                f"HintSentence.{sentence}.{w}{'.row' if row else ''}", sentence, sw, 64 if row else 80, 30,
                color="#fff6d8"))
            c.place(said, name="lang_mc", x=24, y=sy, first=2)
        else:
            c.place(self.hint_caption(), name="lang_mc", x=30, y=30, first=2)
        return c

    # -- the strip --

    def strip(self):
        """`mcContent`: the strip's window with `mcContainer`, whose 34 slots are item cards, each hidden
        until it holds an item. Nothing masks it: a cover in the top band hides slots scrolled out.
        The first slot's drawing begins at the container's origin: the scroll moves the container by
        its height less the window's, which then brings the last card's edge to the window's bottom."""
        def make():
            cx = STRIP_W / 2
            slots = self.m.clip("InventorySlots", shapes=[
                inset_rrect(cx - SLOT / 2, k * SLOT_PITCH, SLOT, SLOT, 16, "#00000040", "#f2b63260", 2)
                for k in range(SLOTS)])
            for k in range(SLOTS):
                slots.place(self.item_card(), name=f"i{k + 1}", x=cx, y=k * SLOT_PITCH + SLOT / 2,
                            visible=False)
            strip = self.m.clip("InventoryStrip", shapes=[rrect(0, 0, STRIP_W, H - BAND, 18, "#141f33b0",
                                                                "#f2b63280", 3)])
            strip.place(slots, name="mcContainer")
            return strip
        return self.once("strip", make)

    def strip_cover(self):
        """The top band's cap over the strip: hides the slots scrolled above the window."""
        return self.once("StripCover", lambda: self.m.shape("StripCover", [
            rect(STRIP_X - 6, 0, STRIP_W + 12, BAND, mix(self.pal["wall"][0], "#000000", 0.55)),
            rrect(STRIP_X, 12, STRIP_W, BAND - 12, 18, "#141f33", "#f2b63280", 3)]
            + ic.bag(STRIP_X + STRIP_W / 2, 52, 36, "#f7d26a")))

    def pause_marker(self):
        def make():
            p = self.m.clip("PauseMarker", frames=2, resting=True)
            p.place(self.m.shape("PauseMarker.paused", [rrect(700, 14, 200, 72, 36, "#141f33cc", GOLD, 3)]
                                 + ic.pause(800, 50, 36)), first=2)
            return p
        return self.once("pause", make)

    def plaque(self):
        """The level's plaque: a key, its number and a door."""
        def make():
            p = self.m.clip("TitlePlaque", shapes=[rrect(0, 10, 560, 250, 40, "#00000060"),
                                                   rrect(0, 0, 560, 250, 40, "#2b3d5c", GOLD, 6),
                                                   rrect(16, 16, 528, 218, 30, None, "#ffffff22", 2)]
                          + ic.key(110, 125, 110) + ic.door(420, 40, 100, 170))
            p.place(self.m.text("TitlePlaque.number", str(self.n), 240, 190, size=130, color="#f7d26a"), x=175, y=30)
            return p
        return self.once("plaque", make)

    def wall_sign(self, number=None):
        """A number on a room's wall: the level's, or (data: "plate": "room") the room's own."""
        n = self.n if number is None else number
        def make():
            s = self.m.clip(f"WallSign{n}" if number is not None else "WallSign",
                            shapes=[rrect(4, 8, 170, 84, 16, "#00000050"),
                                    rrect(0, 0, 170, 84, 16, "#c8a24a", "#7a5a1a", 4)]
                            + (ic.door(22, 14, 40, 60, "#7a5a1a", "#5a3f10") if number is not None else
                               ic.key(48, 42, 44, fill="#7a5a1a", ink="#5a3f10")))
            self.place_text(s, str(n), 118, 42, 44, color="#3b2a08")
            return s
        return self.once(("wallsign", number), make)


# ---- the kinds' clips -------------------------------------------------------------
# Each builder makes the clip a kind drives, from that kind's row of the tables,
# with its origin at the clip's centre; it returns the clip and its width and
# height. A clip is made once and serves its view and every room that shows it
# as a mini-view.

OPENING = 8  # frames of an opening animation: under a third of a second at 30 per second


class Kinds(Pieces):
    def kind_clip(self, name):
        def make():
            step = self.tables.step_of(name)
            if step["kind"] == "clickOpen" and self.options(name).get("look") == "tag":
                return self.key_tag(name, step)
            build = {"dialLock": self.dial_lock, "clickOpen": self.click_open, "itemPanel": self.item_panel,
                     "dropTarget": self.drop_target, "puzzleDoor": self.puzzle_door,
                     "sequence": self.sequence}.get(step["kind"])
            if not build:
                raise ArtError(f"'{name}' is a {step['kind']}, which is not a clip")
            return build(name, step)
        return self.once(("kind", name), make)

    def options(self, name):
        """The data's own choices for one clip (a dial lock's symbols, say)."""
        return self.data.get("kinds", {}).get(name, {})

    def place_reward(self, clip, reward, x, y, frame):
        if reward and reward.get("obj"):
            clip.place(self.item_object(reward["item"]), name=reward["obj"], x=x, y=y, first=frame)

    # -- dial lock --

    def dial(self, frames, symbols):
        """A dial of `frames` frames: frame j shows symbol j, the last frame repeats the first and is never
        at rest, so the count gives no answer away."""
        key = ("dial", frames, tuple(symbols))
        def make():
            d = self.m.clip(self.m.auto_id(f"Dial{frames}"), frames=frames, resting=True,
                            shapes=[rrect(-50, -61, 100, 130, 16, "#00000050"),
                                    rrect(-50, -65, 100, 130, 16, "#f4ead2", INK, 4),
                                    polygon([(-12, -50), (12, -50), (0, -60)], "#8a7a5a"),
                                    rect(-38, -42, 76, 4, "#d8cdb0"), rect(-38, 40, 76, 4, "#d8cdb0")])
            for j in range(1, frames + 1):
                self.place_text(d, symbols[(j - 1) % (frames - 1)], 0, 0, 64, color=INK, first=j, width=96)
            return d
        return self.once(key, make)

    def dial_symbols(self, name, answers):
        opt = self.options(name)
        frames = opt.get("frames", max([11] + [a + 1 for a in answers]))
        symbols = opt.get("symbols", [str(j) for j in range(1, frames)])
        if len(symbols) < frames - 1 or any(a >= frames for a in answers):
            raise ArtError(f"{name}: {frames} dial frames cannot show answers {answers}")
        return frames, symbols

    def code_tiles(self, clip, values, cx, cy, tile=64, per_row=8, order=False):
        """The symbols a clue shows, rows centred on (cx, cy): in the dials' square tiles, or (`order`) in
        round buttons with an arrow from each to the next, as the buttons of a sequence are pressed."""
        rows = [values[i:i + per_row] for i in range(0, len(values), per_row)]
        pitch = tile + (26 if order else 12)
        face = self.once(("tile", tile, order), lambda: self.m.shape(self.m.auto_id("CodeTile"), [
            circle(0, 0, tile / 2, "#44597d", "#24324c", 3) if order else
            rrect(-tile / 2, -tile * 0.65, tile, tile * 1.3, 10, "#f4ead2", INK, 3)]))
        arrow = self.once(("tilearrow", tile), lambda: self.m.shape(self.m.auto_id("CodeArrow"), [
            polygon([(-6, -9), (7, 0), (-6, 9)], "#f2b632", "#9a6a12", 1.5)]))
        for r, row in enumerate(rows):
            y = cy + (r - (len(rows) - 1) / 2) * (tile * 1.3 + 10)
            for k, v in enumerate(row):
                x = cx + (k - (len(row) - 1) / 2) * pitch
                clip.place(face, x=x, y=y)
                if isinstance(v, Glyph):
                    clip.place(self.glyph(v, tile * 0.34, TEXT if order else INK), x=x, y=y)
                else:
                    self.place_text(clip, v, x, y, int(tile * (0.6 if order else 0.75)), color=TEXT if order else INK,
                                    width=tile)
                if order and (r * per_row + k + 1) < len(values):
                    clip.place(arrow, x=x + pitch / 2, y=y)

    def lock_code(self, step):
        """What a lock's clue shows: the dials' answer symbols, or a sequence's buttons in order."""
        if step["kind"] == "dialLock":
            answers = step["answers"][1:]
            _, symbols = self.dial_symbols(step["clip"], answers)
            return [symbols[a - 1] for a in answers]
        symbols = self.button_symbols(step["setup"])
        return [symbols[b - 1] for b in step["setup"]["order"]]

    def dial_lock(self, name, step):
        d = step["dials"]
        answers = step["answers"][1:]
        if len(answers) != d:
            raise ArtError(f"{name}: {d} dials but {len(answers)} answers")
        frames, symbols = self.dial_symbols(name, answers)
        per_row = self.options(name).get("perRow", 5)  # a long row of switches may take more a row
        cols, rows = min(d, per_row), math.ceil(d / per_row)
        fw, fh = max(cols * 124 + 90, 440), rows * 150 + 170
        shape, colour = self.emblem_of(step)
        last = OPENING + 2
        c = self.m.clip(name, frames=last, labels=[{"name": "a1", "frame": 2}], resting=True,
                        shapes=[rrect(-fw / 2, -fh / 2, fw, fh, 20, "#15191f", "#3a4150", 6),
                                rrect(-fw / 2 + 24, -fh / 2 + 24, fw - 48, fh - 48, 12, "#232a35")])
        door = self.m.shape(name + ".door", [
            rrect(0, 0, fw, fh, 20, "#7d8796", "#3a4150", 6),
            rrect(18, 84, fw - 36, fh - 110, 14, "#5d6776", "#3a4150", 3),
            rrect(fw - 34, fh / 2 - 50, 18, 100, 8, "#c9d1dc", "#3a4150", 3)]
            + [circle(x, y, 6, "#b5bdc9", "#3a4150", 1.5) for x in (22, fw - 22) for y in (22, fh - 22)]
            + emblem_shapes(shape, colour, 60, 44, 26) + ic.padlock(fw - 70, 34, 46, "#c9d1dc", "#3a4150"))
        keys = [{"frame": 1 + k, "x": -fw / 2, "y": -fh / 2, "scaleX": round(1 - 0.9 * k / (OPENING + 1), 3)}
                for k in range(1, OPENING + 2)]
        c.place(door, x=-fw / 2, y=-fh / 2, first=1, last=last, keys=keys)
        for i in range(d):
            r, k = divmod(i, per_row)
            in_row = min(per_row, d - r * per_row)
            x = (k - (in_row - 1) / 2) * 124
            y = -fh / 2 + 84 + 25 + 65 + r * 150
            c.place(self.dial(frames, symbols), name=f"q{i + 1}", x=x, y=y)
        self.place_reward(c, step.get("reward"), -60 if step.get("second", {}).get("obj") else 0, 20, last)
        self.place_reward(c, step.get("second"), 70, 20, last)
        # An open lock whose progress is the clue of a later step shows that clue inside it, above its rewards.
        top = -fh / 2 + 30
        self.place_clue_inside(c, step["progress"], (-fw / 2 + 30, top, fw - 60,
                                                      (-30 if (step.get("reward") or {}).get("obj") else fh / 2 - 30) - top),
                               last)
        return c, fw, fh

    def lock_state(self):
        """`lock1`: a padlock, closed on frame 1, open on frame 2."""
        def make():
            c = self.m.clip("LockState", frames=2, resting=True)
            c.place(self.m.shape("LockState.closed", [circle(0, 0, 48, "#8e2a25", "#ffffff", 3)]
                                 + ic.padlock(0, -6, 52, "#f2b632", "#9a6a12")), first=1)
            c.place(self.m.shape("LockState.open", [circle(0, 0, 48, "#1f7a3a", "#ffffff", 3)]
                                 + shifted(ic.padlock(0, -6, 52, "#f2b632", "#9a6a12")[:2], 0, -14)
                                 + ic.padlock(0, -6, 52, "#f2b632", "#9a6a12")[2:]), first=2)
            return c
        return self.once("lock1", make)

    # -- clues --

    def clue_card(self, flag):
        """The clue a flag stands for: for each lock it opens the way to, the lock's emblem and its code."""
        def make():
            locks = self.tables.guarded_by(flag)
            if not locks:
                raise ArtError(f"no dial lock or sequence waits for the clue flag '{flag}'")
            codes = [self.lock_code(s) for s in locks]
            orders = [s["kind"] == "sequence" for s in locks]
            # At most 8 a row, the rows of a code as even as they can be.
            per_row = [math.ceil(len(code) / math.ceil(len(code) / 8)) for code in codes]
            rows = [math.ceil(len(code) / n) for code, n in zip(codes, per_row)]
            w = max([520] + [140 + (90 if o else 76) * n for n, o in zip(per_row, orders)])
            h = 60 + sum(rows) * 100 + 20 * (len(codes) - 1)
            c = self.m.clip(self.m.auto_id("Clue." + flag),
                            shapes=[rrect(-w / 2 + 8, -h / 2 + 10, w, h, 12, "#00000050"),
                                    rrect(-w / 2, -h / 2, w, h, 12, "#efe3c2", "#8a6a3a", 5)])
            y = -h / 2 + 30
            for step, code, n, n_rows, order in zip(locks, codes, per_row, rows, orders):
                block = n_rows * 100
                shape, colour = self.emblem_of(step)
                c.place(self.m.shape(self.m.auto_id("Clue.emblem"), emblem_shapes(shape, colour, 0, 0, 30)),
                        x=-w / 2 + 60, y=y + block / 2)
                self.code_tiles(c, code, 40, y + block / 2, per_row=n, order=order)
                y += block + 20
            return c, w, h
        return self.once(("clue", flag), make)

    def code_hint(self, step):
        """A view's hint for a lock: its emblem and the code."""
        def make():
            c = self.m.clip(self.m.auto_id("Hint." + Tables.clip_of(step)))
            shape, colour = self.emblem_of(step)
            c.place(self.m.shape(self.m.auto_id("Hint.emblem"), emblem_shapes(shape, colour, 0, 0, 26)), x=34, y=70)
            self.code_tiles(c, self.lock_code(step), 225, 70, tile=48, per_row=5, order=step["kind"] == "sequence")
            return c
        return self.once(("codehint", Tables.clip_of(step)), make)

    # -- click-to-open --

    def clue_inside(self, flag):
        """The clue card of a clip whose flag is the clue of a lock or sequence (None for any other flag):
        the clip shows it once open, so the player reads the code where it was found."""
        return self.clue_card(flag) if self.tables.guarded_by(flag) else None

    def place_clue_inside(self, clip, flag, box, frame):
        """The clue card of `flag` (when it is the clue of a lock or sequence) on `frame` of the clip,
        centred in `box` (x, y, w, h) and scaled down to fit it."""
        clue = self.clue_inside(flag)
        if not clue:
            return
        card, cw, ch = clue
        x, y, w, h = box
        scale = min(1.0, w / cw, h / ch)
        clip.place(card, x=x + w / 2, y=y + h / 2, scale=round(scale, 3) if scale < 1 else None, first=frame)

    def click_open(self, name, step):
        clue = self.clue_inside(step["flag"])
        w, h = max(440, clue[1] + 60) if clue else 440, 300
        last = OPENING + 2
        c = self.m.clip(name, frames=last, labels=[{"name": "a1", "frame": 2}], resting=True,
                        shapes=[ellipse(-w / 2, h / 2 - 20, w, 50, "#00000050"),
                                rrect(-w / 2, -h / 2 + 90, w, h - 90, 14, "#3d2414"),
                                rrect(-w / 2 + 20, -h / 2 + 110, w - 40, h - 130, 10, "#1c110a")])
        front = self.m.shape(name + ".front", [rrect(-w / 2, -h / 2 + 120, w, h - 120, 14, "#8a5a2b", "#3d2414", 5),
                                               rect(-w / 2 + 40, -h / 2 + 150, w - 80, 10, "#6b4226"),
                                               rrect(-30, -h / 2 + 170, 60, 40, 8, GOLD, GOLD_DARK, 3)])
        lid = self.m.shape(name + ".lid", [rrect(-w / 2 - 10, -h / 2 + 70, w + 20, 60, 14, "#a06a34", "#3d2414", 5),
                                           rrect(-50, -h / 2 + 84, 100, 24, 10, GOLD, GOLD_DARK, 3)])
        glint = self.m.shape(name + ".glint", ic.star(w / 2 - 50, -h / 2 + 70, 22, "#fff3c4", "#f2b632"))
        c.place(front, first=1, last=last)
        keys = [{"frame": 1 + k, "x": 0, "y": round(-150 * k / (OPENING + 1), 1)} for k in range(1, OPENING + 2)]
        c.place(lid, first=1, last=last, keys=keys)
        c.place(glint, first=1)
        self.place_reward(c, step.get("reward"), 0, -h / 2 + 150, last)
        if clue:  # the card stands in the open chest
            c.place(clue[0], x=0, y=-h / 2 + 180 - clue[2] / 2, first=last)
        return c, w, h

    # -- close-ups: what an item's close-up shows of the step it serves --

    def close_up_items(self, label):
        """The items whose press opens the close-up `label`, in table order."""
        return [self.tables.item_of_id(r["item"]) for r in self.tables.t["params"]["closeUps"]
                if r["label"] == label]

    def close_up_of_clip(self, clip):
        for c in self.tables.t.get("closeUps", []):
            if any(Tables.clip_of(s) == clip for s in c["steps"]):
                return c["label"]
        raise ArtError(f"no close-up holds '{clip}'")

    def user_of(self, item):
        """The step that uses up item F: the one whose progress the consumed close-up row of F waits
        for (a lock's progress, a sequence's, a door's opened flag)."""
        row = next((r for r in self.tables.t["params"]["consumedCloseUps"] if item in r["items"]), None)
        if not row:
            raise ArtError(f"no step uses up item {item}")
        for _, s in self.tables.steps():
            field = {"dialLock": s.get("progress"), "puzzleDoor": s.get("opened"),
                     "sequence": (s.get("setup") or {}).get("progress")}.get(s["kind"])
            if field == row["field"]:
                return s
        raise ArtError(f"no step has the progress field '{row['field']}'")

    def close_up_clip(self, name, w, h):
        """A click-to-open clip of a close-up on a card w by h: the item whose close-up it is, the step
        that uses that item up, and the clip, which opens from "a1" onto its last frame."""
        item = self.close_up_items(self.close_up_of_clip(name))[0]
        c = self.m.clip(name, frames=OPENING + 2, labels=[{"name": "a1", "frame": 2}], resting=True,
                        shapes=[rrect(-w / 2, -h / 2, w, h, 30, "#2b3d5c", GOLD, 5)])
        return item, self.user_of(item), c, OPENING + 2

    def lock_emblem_and_code(self, clip, lock, cx, cy, tile=64):
        shape, colour = self.emblem_of(lock)
        code = self.lock_code(lock)
        clip.place(self.m.shape(self.m.auto_id("Emblem"), emblem_shapes(shape, colour, 0, 0, 30)),
                   x=cx - (len(code) * (tile + 12)) / 2 - 40, y=cy)
        self.code_tiles(clip, code, cx + 20, cy, tile=tile, order=lock["kind"] == "sequence")

    def key_tag(self, name, step):
        """A click-to-open clip of a close-up drawn as item F's tag, folded shut with a tap mark; it opens
        to the code of the lock that uses F up (data: "kinds": {"in1_mc": {"look": "tag"}})."""
        w, h = 700, 380
        item, lock, c, last = self.close_up_clip(name, w, h)
        c.place(self.m.shape(self.m.auto_id("TagKey"), item_icon(item)), x=-w / 2 + 90, y=-h / 2 + 90, scale=1.6,
                first=1, last=last)
        c.place(self.m.shape(self.m.auto_id("TagString"), [stroke_line([(-w / 2 + 130, -h / 2 + 110),
                                                                        (-200, -60)], "#d8cdb0", 5)]),
                first=1, last=last)
        card = self.m.clip(self.m.auto_id("TagCard"), shapes=[rrect(-230, -110, 460, 220, 18, "#efe3c2", "#8a6a3a", 5),
                                                              circle(-200, -80, 12, "#2b3d5c", "#8a6a3a", 3)])
        self.lock_emblem_and_code(card, lock, 0, 0)
        cover = self.m.shape(self.m.auto_id("TagCover"), [rrect(-230, -110, 460, 220, 18, "#d9c79a", "#8a6a3a", 5),
                                                          circle(-200, -80, 12, "#2b3d5c", "#8a6a3a", 3),
                                                          rect(-230, -4, 460, 8, "#8a6a3a")])
        c.place(card, x=60, y=20, first=1, last=last)
        # The folded half lies over the code and lifts away as the tag opens.
        keys = [{"frame": 1 + k, "x": 60, "y": round(20 - 40 * k, 1), "scaleY": round(1 - k / (OPENING + 1), 3)}
                for k in range(1, OPENING + 1)]
        c.place(cover, x=60, y=20, first=1, last=last - 1, keys=keys)
        c.place(self.m.shape(self.m.auto_id("TapMark"), tap_mark(0, 0, 120)), x=240, y=100, first=1)
        return c, w, h

    # -- item panel --

    def item_panel(self, name, step):
        rule = self.tables.panel_rule(name)
        if not rule:
            raise ArtError(f"{name}: no item-panel rule names this panel")
        items = [self.tables.item_of_id(i) for i in rule["items"]]
        cols, rows = min(len(items), 5), math.ceil(len(items) / 5)
        w, h = max(cols * 120 + 80, 420), rows * 120 + 110
        last = OPENING + 3  # 1 filling, 2 full, 3.. opening, last open
        c = self.m.clip(name, frames=last, resting=True,
                        shapes=[rrect(-w / 2, -h / 2, w, h, 20, "#2a1c10", "#5a3720", 6),
                                rrect(-w / 2 + 24, -h / 2 + 24, w - 48, h - 48, 12, "#120c08")])
        lead = number_of(step.get("leadsTo") or "", "main")
        if lead is not None:
            # A panel that leads on: behind its face a lit passage to the room it leads to, with that
            # room's number over it, seen as the face rolls up.
            aw, ah = min(w - 120, 300), h - 60
            arch = ic.arc_points(0, -ah / 2 + aw / 2, aw / 2, 180, 360, 24) + [(aw / 2, ah / 2), (-aw / 2, ah / 2)]
            passage = [polygon(arch, "#fff3c4"),
                       polygon([(-aw / 2, ah / 2), (aw / 2, ah / 2), (aw * 0.2, ah * 0.05), (-aw * 0.2, ah * 0.05)],
                               "#e0c98a")]
            passage += [rect(-aw / 2 + aw * 0.12 * k, ah / 2 - 14 - 20 * k, aw - aw * 0.24 * k, 8, "#c8a86a")
                        for k in range(3)]
            passage += [polygon(a, None, "#8a6a3a", 6) for a in [arch]]
            c.place(self.m.shape(name + ".passage", passage), first=3, last=last)
            sign = self.m.shape(name + ".leadsign", [rrect(-44, -30, 88, 60, 12, NAVY, GOLD, 3)]
                                + shifted(ic.door(-14, -22, 28, 44), -18, 0))
            c.place(sign, x=aw / 2 + 70, y=-ah / 2 + 40, first=3, last=last)
            self.place_text(c, str(lead), aw / 2 + 88, -ah / 2 + 40, 32, first=3, last=last)
        elif step.get("end") == "levelEnd" or not (step.get("reward") or {}).get("obj"):
            c.place(self.m.shape(name + ".light", [ellipse(-w / 2 + 40, -h / 2 + 30, w - 80, h - 60, "#fff3c460")]),
                    first=last)
        # The panel's face rolls up from frame 3 on and shows what lies behind it.
        face = self.m.shape(name + ".face", [rrect(0, 0, w, h, 20, "#8a6a3a", "#3d2414", 6),
                                             rrect(14, 14, w - 28, 34, 10, "#6b4f2a"),
                                             rect(30, h - 24, w - 60, 8, "#6b4f2a")])
        keys = [{"frame": 2 + k, "x": -w / 2, "y": -h / 2, "scaleY": round(1 - 0.92 * k / (OPENING + 1), 3)}
                for k in range(1, OPENING + 2)]
        c.place(face, x=-w / 2, y=-h / 2, first=1, last=last, keys=keys)
        spots = []
        for j in range(len(items)):
            r, k = divmod(j, 5)
            in_row = min(5, len(items) - r * 5)
            spots.append(((k - (in_row - 1) / 2) * 120, -h / 2 + 60 + 50 + r * 120))
        # Frame 1: a socket per item, drawing faintly the item that belongs there; the engine shows the
        # slot child i<J> once item J is in. Frame 2: every item in.
        for (x, y), item in zip(spots, items):
            self.place_silhouette(c, item, x, y, first=1, last=2)
            self.place_item(c, item, x, y, first=2)
        # A two-stage panel: on frame 2 the full panel shows the lock that its drop rule's item opens.
        second = self.tables.drop_rule(name)
        if second and second.get("frame", 1) == 2:
            x, y = (w / 2 - 100, spots[-1][1]) if len(items) % 5 else (0, h / 2 + 10)
            c.place(self.once("panellock", lambda: self.m.shape("PanelLock", [
                rrect(-56, -56, 112, 112, 18, "#3a4150", GOLD, 5)] + ic.padlock(38, -38, 30, GOLD, GOLD_DARK))),
                x=x, y=y, first=2)
            self.place_silhouette(c, self.tables.item_of_id(second["item"]), x, y, first=2)
        for j, ((x, y), item) in enumerate(zip(spots, items)):
            slot = self.m.clip(f"{name}.i{j + 1}")
            self.place_item(slot, item, 0, 0)
            c.place(slot, name=f"i{j + 1}", x=x, y=y, first=1, visible=False)
        self.place_reward(c, step.get("reward"), 0, 0, last)
        return c, w, h

    # -- drop target --

    def drop_target(self, name, step):
        rule = self.tables.drop_rule(name)
        if not rule:
            raise ArtError(f"{name}: no drop rule names this target")
        item = self.tables.item_of_id(rule["item"])
        wait = max(1, rule.get("frame", 1))
        last = wait + OPENING
        w, h = 360, 320
        c = self.m.clip(name, frames=last, resting=True,
                        shapes=[ellipse(-w / 2, h / 2 - 50, w, 60, "#00000050"),
                                polygon([(-w / 2 + 30, h / 2 - 30), (w / 2 - 30, h / 2 - 30), (w / 2 - 70, -40),
                                         (-w / 2 + 70, -40)], "#8d8478", "#4a443c", 5),
                                rrect(-w / 2 + 40, -70, w - 80, 40, 10, "#a59c90", "#4a443c", 4),
                                rrect(-70, -h / 2, 140, 110, 20, "#4a443c"),
                                ellipse(-60, -h / 2 + 10, 120, 90, "#2a2620")])
        self.place_silhouette(c, item, 0, -h / 2 + 55, first=1, last=wait)
        for k in range(1, OPENING + 1):
            s = round(0.6 + 0.4 * k / OPENING, 3)
            self.place_item(c, item, 0, -h / 2 + 55 - 30 * (1 - k / OPENING), scale=s, first=wait + k)
        c.place(self.m.shape(name + ".done", [ellipse(-w / 2 + 30, -h / 2 - 20, w - 60, 150, "#fff3c430")]),
                first=last)
        self.place_reward(c, step.get("reward"), 0, 60, last)
        clue = self.clue_inside(step["hitFlag"])
        if clue:  # the used target gives up the card it held
            c.place(clue[0], x=0, y=40, first=last)
        return c, w, h

    # -- puzzle door --

    def puzzle_door(self, name, step):
        """A door in front of a mini-puzzle: frame 1 closed with a red light, frame 2 the light green, then
        the leaf swings open onto the reward. The plate on the leaf shows the puzzle behind it, a square
        of its cells, lit once the door has its way to the puzzle; a vault door ("look": "vault") is steel
        with a wheel. A door that takes an item (a drop rule)
        shows that item's outline; a door that is a panel (a panel rule) shows a socket per item, each
        with the item's outline, and the slot children i1..iM that show the items placed; from frame 2 on
        the sockets are full."""
        w, h = 360, 520
        last = OPENING + 3  # 1 closed, 2 solved but closed, 3.. opening, last open
        rule = self.tables.drop_rule(name)
        panel = self.tables.panel_rule(name)
        # A vault's steel leaf and wheel (data: "kinds": {name: {"look": "vault"}}), or a wooden door.
        vault = self.options(name).get("look") == "vault"
        frame, leaf, edge = ("#2a3140", "#7d8796", "#3a4150") if vault else ("#3d2414", "#6b4226", "#3d2414")
        c = self.m.clip(name, frames=last, resting=True,
                        shapes=[rect(-w / 2 - 24, -h / 2 - 24, w + 48, h + 24, frame),
                                rect(-w / 2, -h / 2, w, h, "#0e0a06"),
                                ellipse(-w / 2 + 30, -h / 2 + 60, w - 60, h - 120, "#fff3c418")])
        cells = self.door_plate_cells(step)
        pitch = 96 / cells
        def plate(lit):
            return [rrect(62 + (k % cells) * pitch, 110 + (k // cells) * pitch, pitch - 5, pitch - 5, 5,
                          "#f7d26a" if lit else "#d8cdb0", edge, 2) for k in range(cells * cells)]
        face = [rect(0, 0, w, h, leaf, edge, 4),
                rrect(30, 40, w - 60, 200, 12, None, edge, 6),
                rrect(30, 280, w - 60, 200, 12, None, edge, 6)]
        if vault:
            face += [circle(x, y, 7, "#c9d1dc", edge, 2) for x in (16, w - 16) for y in (16, h / 2, h - 16)]
            face += [circle(w - 70, 150, 34, None, "#c9d1dc", 8), circle(w - 70, 150, 8, "#c9d1dc", edge, 2)]
            face += [stroke_line([(w - 70 - 30 * dx, 150 - 30 * dy), (w - 70 + 30 * dx, 150 + 30 * dy)], "#c9d1dc", 6)
                     for dx, dy in ((1, 0), (0, 1))]
        else:
            face.append(circle(w - 40, h / 2 + 10, 14, GOLD, GOLD_DARK, 3))
        closed = self.m.shape(name + ".closed", face + plate(False) + [circle(108, 76, 14, "#e0524a", "#ffffff", 3)])
        solved = self.m.shape(name + ".solved", face + plate(True) + [circle(108, 76, 14, "#3fbf5f", "#ffffff", 3)])
        c.place(closed, x=-w / 2, y=-h / 2, first=1)
        keys = [{"frame": 2 + k, "x": -w / 2, "y": -h / 2, "scaleX": round(1 - 0.9 * k / (OPENING + 1), 3)}
                for k in range(1, OPENING + 2)]
        c.place(solved, x=-w / 2, y=-h / 2, first=2, last=last, keys=keys)
        if rule:
            item = self.tables.item_of_id(rule["item"])
            self.place_silhouette(c, item, -w / 2 + 100, -h / 2 + 380, first=1)
            self.place_item(c, item, -w / 2 + 100, -h / 2 + 380, first=2, last=2)
        if panel:
            items = [self.tables.item_of_id(i) for i in panel["items"]]
            pitch = min(110, (w - 60) / len(items))
            for j, item in enumerate(items):
                x, y = (j - (len(items) - 1) / 2) * pitch, -h / 2 + 380
                self.place_silhouette(c, item, x, y, first=1)
                self.place_item(c, item, x, y, first=2, last=2)
                slot = self.m.clip(f"{name}.i{j + 1}")
                self.place_item(slot, item, 0, 0)
                c.place(slot, name=f"i{j + 1}", x=x, y=y, first=1, visible=False)
        self.place_reward(c, step.get("reward"), -70 if (step.get("second") or {}).get("obj") else 0, 60, last)
        self.place_reward(c, step.get("second"), 70, 60, last)
        # An open door whose reward is the clue of a later step shows that clue in the doorway, above it.
        self.place_clue_inside(c, (step.get("reward") or {}).get("field") or step["opened"],
                               (-w / 2 + 10, -h / 2 + 20, w - 20, h / 2 - 40), last)
        return c, w, h

    def door_plate_cells(self, step):
        """The cells a side of the door's plate shows: the puzzle's square, where its tiles make one."""
        setup = (self.tables.puzzle(step["puzzle"]) or {}).get("setup") or {}
        n = setup.get("tiles") or setup.get("nodes") or setup.get("pieces") or 4
        side = math.isqrt(n)
        return side if side * side == n and side <= 4 else 2

    # -- button sequence --

    def glyph(self, name, r, colour):
        """A symbol as a shape around its origin."""
        return self.once(("glyph", name, r, colour), lambda: self.m.shape(self.m.auto_id(f"Glyph.{name}"),
                                                                          glyph_shapes(name, 0, 0, r, colour)))

    def button_symbols(self, setup):
        """What each button of a sequence carries, button 1 first: its number, or the data's symbol."""
        b = setup["buttons"]
        given = self.options(setup["clip"]).get("symbols")
        if not given:
            return [str(i) for i in range(1, b + 1)]
        if len(given) != b or len(set(given)) != b:
            raise ArtError(f"{setup['clip']}: {len(given)} symbols for {b} buttons, or a symbol twice")
        return [Glyph(g) for g in given]

    def sequence_button(self, symbol, colour=None):
        """A sequence button carrying `symbol` (its number, or a drawn symbol): frame 1 at rest, frame 2
        lit; in the pad's colour, or its own."""
        if not isinstance(symbol, Glyph):
            symbol = str(symbol)

        def make():
            own = self.m.auto_id if colour or isinstance(symbol, Glyph) else (lambda sid: sid)
            b = self.m.clip(own(f"SequenceButton{symbol}"), frames=2, resting=True)
            fill, edge, glow = (colour, darker(colour, 0.45), lighter(colour, 0.55)) if colour else \
                ("#44597d", "#24324c", "#f7d26a")
            rest = self.once(("seqrest", fill), lambda: self.m.shape(own("SequenceButton.rest"), round_shapes(
                100, fill, edge, -50, -50)))
            lit = self.once(("seqlit", fill), lambda: self.m.shape(own("SequenceButton.lit"),
                                                                   [circle(0, 0, 58, "#fff3c460")]
                                                                   + round_shapes(100, glow, fill if colour else "#b8860b",
                                                                                  -50, -50)))
            b.place(rest, first=1)
            b.place(lit, first=2)
            if isinstance(symbol, Glyph):
                b.place(self.glyph(symbol, 30, TEXT), first=1)
                b.place(self.glyph(symbol, 30, INK), first=2)
            else:
                self.place_text(b, symbol, 0, 0, 44, first=1)
                self.place_text(b, symbol, 0, 0, 44, color=INK, first=2)
            return b
        return self.once(("seqbtn", symbol, isinstance(symbol, Glyph), colour), make)

    def sequence(self, name, step):
        """The buttons on a face over a drawer that slides open. The data may give each button a colour, a
        symbol, the grid's order of the buttons ("places", so that the sequence is not read off the
        layout) and the number of columns."""
        setup = step["setup"]
        b = setup["buttons"]
        opt = self.options(name)
        places = opt.get("places", list(range(1, b + 1)))
        if sorted(places) != list(range(1, b + 1)):
            raise ArtError(f"{name}: the places must hold the buttons 1 to {b} once each")
        symbols = self.button_symbols(setup)
        per_row = opt.get("columns", 5)
        cols, rows = min(b, per_row), math.ceil(b / per_row)
        # The button face, a drawer bay below it. A button's drawing is 105 high with its shadow, so rows
        # stand 130 apart and leave 20 between buttons.
        w, h = max(cols * 124 + 100, 460), rows * 130 + 104
        bay = 120
        top, face_bottom = -(h + bay) / 2, (h - bay) / 2
        shape, colour = self.emblem_of(step)
        last = OPENING + 2
        c = self.m.clip(name, frames=last, resting=True,
                        shapes=[rrect(-w / 2, top, w, h + bay, 20, "#2a1c10", "#5a3720", 6),
                                rrect(-w / 2 + 30, face_bottom, w - 60, 100, 10, "#120c08")])
        keys = [{"frame": 2 + k, "x": -w / 2 + 30, "y": face_bottom - 100 + round(100 * k / OPENING, 1)}
                for k in range(1, OPENING + 1)]
        c.place(self.m.shape(name + ".drawer", [rrect(0, 0, w - 60, 100, 10, "#8a5a2b", "#3d2414", 4),
                                                rrect((w - 60) / 2 - 40, 40, 80, 20, 8, GOLD, GOLD_DARK, 2)]),
                x=-w / 2 + 30, y=face_bottom - 100, first=2, last=last, keys=keys)
        c.place(self.m.shape(name + ".face", [rrect(0, 0, w, h, 20, "#44597d", "#24324c", 6)]
                             + emblem_shapes(shape, colour, 50, 44, 26)), x=-w / 2, y=top, first=1, last=last)
        colours = opt.get("colours", [])
        for p, button in enumerate(places):
            r, k = divmod(p, per_row)
            in_row = min(per_row, b - r * per_row)
            c.place(self.sequence_button(symbols[button - 1], colours[button - 1] if button <= len(colours) else None),
                    name=f"q{button}", x=(k - (in_row - 1) / 2) * 124, y=top + 80 + 50 + r * 130, first=1)
        if setup.get("ending") == "reward" and setup.get("rewardItem"):
            item = setup["rewardItem"]
            c.place(self.item_object(item), name=f"obj{item}", x=0, y=face_bottom + 50, first=last)
        return c, w, h + bay

    def progress_bar(self, n):
        """`loadMc1`: one light per press of the sequence; frame 2k lights k of them, the last all."""
        def make():
            frames = 2 * n
            pitch = min(56, 560 / n)
            w = n * pitch + 30
            c = self.m.clip(f"SequenceProgress{n}", frames=frames, resting=True,
                            shapes=[rrect(-w / 2, -34, w, 68, 34, "#141f33", GOLD, 3)])
            off = self.m.shape(f"SequenceProgress{n}.off", [circle(0, 0, pitch * 0.32, "#44597d")])
            on = self.m.shape(f"SequenceProgress{n}.on", [circle(0, 0, pitch * 0.36, "#f7d26a", "#fff3c4", 2)])
            for k in range(n):
                x = -w / 2 + 15 + pitch * (k + 0.5)
                lit_from = 2 * (k + 1)
                c.place(off, x=x, y=0, first=1, last=min(lit_from - 1, frames))
                if lit_from <= frames:
                    c.place(on, x=x, y=0, first=lit_from, last=frames)
            return c
        return self.once(("progress", n), make)


# ---- the mini-puzzles -------------------------------------------------------------

def picture_shapes(s, accent):
    """One picture, s by s units, that a puzzle cuts into numbered parts: a valley with a house."""
    items = [rect(0, i * s * 0.1, s, s * 0.1 + 1, mix("#2f6fb3", "#f7d9a0", i / 5)) for i in range(6)]
    items += [circle(s * 0.76, s * 0.2, s * 0.09, "#fff0b0"), circle(s * 0.76, s * 0.2, s * 0.13, "#fff0b040")]
    items += [ellipse(s * 0.08, s * 0.12, s * 0.26, s * 0.08, "#ffffffc0"),
              ellipse(s * 0.18, s * 0.08, s * 0.2, s * 0.08, "#ffffffc0")]
    items += ic.mountain(-s * 0.1, s * 0.22, s * 0.8, s * 0.4, "#5a6f9a")
    items += ic.mountain(s * 0.4, s * 0.28, s * 0.75, s * 0.34, "#46587e")
    items += [rect(0, s * 0.56, s, s * 0.44, "#4f9a4a"),
              ellipse(-s * 0.2, s * 0.5, s * 0.9, s * 0.2, "#5fae58"),
              ellipse(s * 0.45, s * 0.52, s * 0.8, s * 0.16, "#5fae58"),
              ellipse(s * 0.5, s * 0.72, s * 0.46, s * 0.16, "#3a8fd9", "#2a6fb0", 3),
              polygon([(s * 0.2, s), (s * 0.32, s * 0.66), (s * 0.36, s * 0.66), (s * 0.44, s)], "#d8c08a")]
    hx, hy, hw = s * 0.1, s * 0.5, s * 0.26
    items += [rect(hx, hy, hw, hw * 0.7, "#f4ead2", "#5a4a3a", 2),
              polygon([(hx - s * 0.03, hy), (hx + hw / 2, hy - hw * 0.5), (hx + hw + s * 0.03, hy)], accent, "#5a2a1a", 2),
              rect(hx + hw * 0.42, hy + hw * 0.3, hw * 0.18, hw * 0.4, "#8a5a2b"),
              rect(hx + hw * 0.1, hy + hw * 0.16, hw * 0.2, hw * 0.18, "#7fc4f0", "#5a4a3a", 1.5),
              rect(hx + hw * 0.7, hy + hw * 0.16, hw * 0.2, hw * 0.18, "#7fc4f0", "#5a4a3a", 1.5)]
    for tx, ty, r in [(0.86, 0.62, 0.07), (0.95, 0.7, 0.06), (0.42, 0.58, 0.05), (0.08, 0.84, 0.06),
                      (0.9, 0.9, 0.07)]:
        items += [rect(s * tx - s * 0.01, s * ty, s * 0.02, s * 0.08, "#6b4226"),
                  circle(s * tx, s * ty, s * r, "#2f7a3a"), circle(s * tx - s * r * 0.3, s * ty - s * r * 0.3, s * r * 0.5,
                                                                 "#3f9a4a")]
    items += [ellipse(s * (0.56 + 0.1 * k), s * (0.84 + 0.04 * (k % 2)), s * 0.05, s * 0.03, c)
              for k, c in enumerate(["#f2d03b", "#e86fb0", "#ffffff", "#f28c28"])]
    return items


class Puzzles(Kinds):
    def picture(self, size):
        return self.once(("picture", size), lambda: self.m.shape(
            f"Picture{size}", picture_shapes(size, self.pal.get("accent", self.pal["rug"]))))

    def picture_part(self, clip, cols, tile, part, first, last=None, number=True):
        """Part `part` (1 on) of a cols by cols picture, cut to a tile around the clip's origin, with
        the part's number in its corner."""
        mask = self.once(("tilemask", tile), lambda: self.m.shape(f"TileMask{tile}", [
            rrect(-tile / 2, -tile / 2, tile, tile, tile * 0.08, "#ffffff")]))
        col, row = (part - 1) % cols, (part - 1) // cols
        clip.place(mask, first=first, last=last, mask_until=len(clip.placements) + 2)
        clip.place(self.picture(cols * tile), x=-tile / 2 - col * tile, y=-tile / 2 - row * tile, first=first,
                   last=last)
        edge = self.once(("tileedge", tile), lambda: self.m.shape(f"TileEdge{tile}", [
            rrect(-tile / 2, -tile / 2, tile, tile, tile * 0.08, None, "#ffffffc0", 3)]))
        clip.place(edge, first=first, last=last)
        if number:
            r = max(10, tile * 0.14)
            badge = self.once(("badge", r), lambda: self.m.shape(self.m.auto_id("TileBadge"), [
                circle(0, 0, r, "#141f33e0", "#ffffff", 2)]))
            bx, by = -tile / 2 + r + 6, -tile / 2 + r + 6
            clip.place(badge, x=bx, y=by, first=first, last=last)
            self.place_text(clip, str(part), bx, by, int(r * 1.25), first=first, last=last)

    def picture_tile(self, cols, tile, frames, empty=None, parts=None, numbers=True):
        """A puzzle tile: frame N shows part N of the picture with N on it; frame `empty` shows nothing.
        With `parts` frame N shows part parts[N - 1] instead (two frames may show one part), and without
        `numbers` the parts carry no number: the picture alone tells where each belongs."""
        def make():
            t = self.m.clip(self.m.auto_id(f"PictureTile{cols}x{tile}"), frames=frames, resting=True)
            back = self.m.shape(self.m.auto_id("TileBack"), [rrect(-tile / 2, -tile / 2 + 4, tile, tile, tile * 0.08,
                                                                  "#00000060"),
                                                            rrect(-tile / 2, -tile / 2, tile, tile, tile * 0.08, "#3b4f73")])
            for f in range(1, frames + 1):
                if f == empty:
                    continue
                t.place(back, first=f)
                self.picture_part(t, cols, tile, parts[f - 1] if parts else f, first=f, number=numbers)
            return t
        return self.once(("ptile", cols, tile, frames, empty, tuple(parts or ()), numbers), make)

    @staticmethod
    def grid_positions(n, pitch, cols=None):
        cols = cols or math.ceil(math.sqrt(n))
        rows = math.ceil(n / cols)
        return [((k % cols - (cols - 1) / 2) * pitch, (k // cols - (rows - 1) / 2) * pitch) for k in range(n)]

    def board_positions(self, label, n, pitch, cols=None):
        given = self.scene_data(label).get("positions")
        if given:
            if len(given) != n:
                raise ArtError(f"{label}: {len(given)} positions for {n} places")
            return [tuple(p) for p in given]
        return self.grid_positions(n, pitch, cols)

    @staticmethod
    def links(neighbours):
        """Each neighbour pair once (rows may be padded with zeros)."""
        seen = set()
        for a, row in enumerate(neighbours):
            for b in row:
                if a and b and (min(a, b), max(a, b)) not in seen:
                    seen.add((min(a, b), max(a, b)))
                    yield a, b

    # -- the puzzle clips, by kind --

    def swap_board(self, label, setup):
        """The tiles a1..aN on a board, frame N of each showing part N of the picture. The scene's data may
        map frames to parts ("parts", frame N showing part parts[N - 1]), leave the numbers off
        ("numbers": false) and draw the joins ("joins": true): between two tiles that exchange both ways a
        faint line across the gap, and from a tile that exchanges with another only when pressed first,
        an arrow towards the other."""
        n = setup["tiles"]
        scene = self.scene_data(label)
        frames = max([f for f in setup["startFrames"][1:]] + [f for row in setup["accepted"][1:] for f in row if f])
        cols = math.ceil(math.sqrt(frames))
        tile = 130 if n <= 16 else 100
        # A tile's drawing reaches past its square (the edge's stroke, the
        # shadow below), so the pitch leaves 20 units between the drawings.
        gap = 44 if scene.get("joins") else 26
        pos = self.board_positions(label, n, tile + gap)
        parts = scene.get("parts")
        if parts and (len(parts) != frames or any(not 1 <= p <= cols * cols for p in parts)):
            raise ArtError(f"{label}: {len(parts)} parts for {frames} frames, each 1 to {cols * cols}")
        sym = self.picture_tile(cols, tile, frames, parts=parts, numbers=scene.get("numbers", True))
        xs, ys = [p[0] for p in pos], [p[1] for p in pos]
        box = (min(xs) - tile / 2 - 24, min(ys) - tile / 2 - 24, max(xs) - min(xs) + tile + 48,
               max(ys) - min(ys) + tile + 48)
        c = self.m.clip(f"Board.{label}", shapes=[rrect(box[0], box[1] + 8, box[2], box[3], 24, "#00000060"),
                                                  rrect(*box, 24, "#2a1c10", "#6b4226", 6)])
        if scene.get("joins"):
            c.shapes += self.join_shapes(setup["neighbours"], pos, tile)
        for k, (x, y) in enumerate(pos):
            c.place(sym, name=f"a{k + 1}", x=x, y=y)
        for t in ("t1", "t2"):
            c.place(sym, name=t, x=pos[0][0], y=pos[0][1], visible=False)
        return c, box, ("swap", cols, tile, frames)

    @staticmethod
    def join_shapes(neighbours, pos, tile):
        """The joins of a tile table across the gaps between the tiles' squares (see swap_board)."""
        out = []
        for a, row in enumerate(neighbours):
            for b in row:
                if not a or not b or (a > b and a in neighbours[b]):
                    continue
                (ax, ay), (bx, by) = pos[a - 1], pos[b - 1]
                d = math.hypot(bx - ax, by - ay)
                ux, uy = (bx - ax) / d, (by - ay) / d
                # From the edge of one square to the edge of the other, along the line of their centres.
                reach = tile / 2 / max(abs(ux), abs(uy))
                p0, p1 = (ax + ux * reach, ay + uy * reach), (bx - ux * reach, by - uy * reach)
                out += [stroke_line([p0, p1], "#00000060", 10), stroke_line([p0, p1], "#f7d26ab0", 5)]
                if a not in neighbours[b]:
                    hx, hy = p1
                    out.append(polygon([(hx, hy), (hx - ux * 22 - uy * 13, hy - uy * 22 + ux * 13),
                                        (hx - ux * 22 + uy * 13, hy - uy * 22 - ux * 13)], "#f7d26a", "#00000080", 2))
        return out

    def slide_board(self, label, setup):
        n = setup["tiles"]
        tile = 130
        pos = self.board_positions(label, n, tile + 40, cols=3)
        c = self.m.clip(f"Board.{label}")
        xs, ys = [p[0] for p in pos], [p[1] for p in pos]
        box = (min(xs) - tile / 2 - 24, min(ys) - tile / 2 - 24, max(xs) - min(xs) + tile + 48,
               max(ys) - min(ys) + tile + 48)
        c.shapes += [rrect(box[0], box[1] + 8, box[2], box[3], 24, "#00000060"), rrect(*box, 24, "#2a1c10", "#6b4226", 6)]
        c.shapes += [stroke_line([pos[a - 1], pos[b - 1]], "#f7d26a", 14) for a, b in self.links(setup["neighbours"])]
        c.shapes += [rrect(x - tile / 2 - 6, y - tile / 2 - 6, tile + 12, tile + 12, 16, "#120c08", "#f7d26a", 3)
                     for x, y in pos]
        # Each place wears the number of the part that belongs there, above it.
        goal = setup["goalFrames"]
        for k, (x, y) in enumerate(pos):
            if goal[k + 1] != 9:
                c.shapes.append(rrect(x - 18, y - tile / 2 - 30, 36, 24, 12, "#f7d26a"))
                self.place_text(c, str(goal[k + 1]), x, y - tile / 2 - 18, 18, color=INK)
        sym = self.picture_tile(3, tile, 9, empty=9)
        for k, (x, y) in enumerate(pos):
            c.place(sym, name=f"q{k + 1}", x=x, y=y)
        return c, box, ("slide", 3, tile, 9)

    def token(self):
        def make():
            # The clip's own clear disc takes the tap on every frame, so an empty place (frame 3, drawn
            # as the board's ring beneath) is tapped like a token.
            t = self.m.clip("Token", frames=3, resting=True, shapes=[circle(0, 0, 56, "#00000000")])
            t.place(self.m.shape("Token.sun", [circle(0, 4, 50, "#00000060"), circle(0, 0, 50, "#f2b632", "#ffffff", 4)]
                                 + ic.star(0, 0, 30, "#fff3c4", "#b8860b")), first=1)
            t.place(self.m.shape("Token.moon", [circle(0, 4, 50, "#00000060"), circle(0, 0, 50, "#2f3f8f", "#ffffff", 4),
                                                circle(-4, 0, 28, "#dfe6ff"), circle(8, -8, 24, "#2f3f8f")]), first=2)
            return t
        return self.once("token", make)

    def token_board(self, label, setup):
        n = setup["nodes"]
        pos = self.board_positions(label, n, 150)
        goal = setup["goalFrames"]
        c = self.m.clip(f"Board.{label}")
        xs, ys = [p[0] for p in pos], [p[1] for p in pos]
        box = (min(xs) - 90, min(ys) - 90, max(xs) - min(xs) + 180, max(ys) - min(ys) + 200)
        c.shapes += [rrect(box[0], box[1] + 8, box[2], box[3], 24, "#00000060"), rrect(*box, 24, "#2a1c10", "#6b4226", 6)]
        c.shapes += [stroke_line([pos[a - 1], pos[b - 1]], "#d8cdb0", 18) for a, b in self.links(setup["neighbours"])]
        for k, (x, y) in enumerate(pos):
            rim = {1: "#f2b632", 2: "#7f9fff"}.get(goal[k + 1], "#8a7a5a")
            c.shapes += [circle(x, y, 62, "#120c08", rim, 8)]
            if goal[k + 1] == 1:  # the token that belongs here, small below the place
                c.shapes += ic.star(x, y + 80, 14, "#f2b632", "#fff3c4")
            elif goal[k + 1] == 2:
                c.shapes += [circle(x - 2, y + 80, 13, "#7f9fff"), circle(x + 5, y + 75, 11, "#2a1c10")]
        for k, (x, y) in enumerate(pos):
            c.place(self.token(), name=f"i{k + 1}", x=x, y=y)
        return c, box, ("token",)

    def rotation_colour(self, c, size):
        """Colour c of a rotation puzzle with its own shape, in a size by size square around (0, 0)."""
        k = (c - 1) % len(ROTATION_COLOURS)
        return self.once(("rotcolour", c, size), lambda: self.m.shape(self.m.auto_id(f"RotationColour{c}"), [
            rrect(-size / 2, -size / 2, size, size, size * 0.12, mix(ROTATION_COLOURS[k], "#000000", 0.55),
                  "#ffffffa0", 3)] + emblem_shapes(ROTATION_SHAPES[k], ROTATION_COLOURS[k], 0, 0, size * 0.3)))

    def rotation_positions(self, label, setup):
        """Where the tiles lie, in cells: the scene's "grid" (rows of tile numbers), else rows in order."""
        n = setup["tiles"]
        grid = self.scene_data(label).get("grid")
        if not grid:
            side = math.ceil(math.sqrt(n))
            return {k + 1: (k % side, k // side) for k in range(n)}
        cells = {t: (col, row) for row, line in enumerate(grid) for col, t in enumerate(line)}
        if sorted(cells) != list(range(1, n + 1)):
            raise ArtError(f"{label}: the grid must hold tiles 1 to {n} once each")
        return cells

    def rotation_board(self, label, setup):
        """The tiles i1..iN of a rotation puzzle, frame c of each showing colour c, and its buttons n1..nB,
        each a clockwise arrow at the middle of the tiles it turns."""
        tile, pitch = 120, 130
        colours = max(setup["startFrames"][1:] + setup["goalFrames"][1:])
        cells = self.rotation_positions(label, setup)
        cols = max(x for x, _ in cells.values()) + 1
        rows = max(y for _, y in cells.values()) + 1
        at = {t: ((x - (cols - 1) / 2) * pitch, (y - (rows - 1) / 2) * pitch) for t, (x, y) in cells.items()}
        def tile_clip():
            t = self.m.clip("RotationTile", frames=colours, resting=True)
            for f in range(1, colours + 1):
                t.place(self.rotation_colour(f, tile), first=f)
            return t
        sym = self.once(("rottile", colours), tile_clip)
        box = (-cols * pitch / 2 - 24, -rows * pitch / 2 - 24, cols * pitch + 48, rows * pitch + 48)
        c = self.m.clip(f"Board.{label}", shapes=[rrect(box[0], box[1] + 8, box[2], box[3], 24, "#00000060"),
                                                  rrect(*box, 24, "#2a1c10", "#6b4226", 6)])
        for t in range(1, setup["tiles"] + 1):
            c.place(sym, name=f"i{t}", x=at[t][0], y=at[t][1])
        button = self.once("rotbutton", lambda: self.m.clip("RotateButton", shapes=[circle(0, 0, 50, "#141f3370")]
                                                            + rotate_arrow(0, 0, 32)))
        for k, group in enumerate(setup["groups"][1:], 1):
            xs, ys = [at[t][0] for t in group], [at[t][1] for t in group]
            c.place(button, name=f"n{k}", x=sum(xs) / len(xs), y=sum(ys) / len(ys))
        return c, box, ("rotation", at)

    def drag_board(self, label, setup):
        # The pieces' places are the table's, 68 units apart; the view shows the board at 1.7 times, so
        # that each piece is over 90 units and 20 from the next. A piece is a shape of its own in a colour
        # of its own, with its number, drawn inside its square: the drop test compares boxes, so nothing of
        # a piece may reach beyond it. A target shows its piece's outline, then the piece in place.
        n = setup["pieces"]
        piece, cols = 52, 3
        c = self.m.clip(f"Board.{label}", frames=2, resting=True)
        tray = (-107, -170, 214, 214)
        m = piece / 2 + 8
        shelf = (min(setup["resetX"]) - m, setup["resetY"] - m, max(setup["resetX"]) - min(setup["resetX"]) + 2 * m, 2 * m)
        box = (shelf[0] - 8, tray[1] - 8, shelf[2] + 16, shelf[1] + shelf[3] - tray[1] + 16)
        c.shapes += [rrect(box[0], box[1] + 6, box[2], box[3], 16, "#00000060"), rrect(*box, 16, "#2a1c10", "#6b4226", 4),
                     rrect(*tray, 12, "#120c08", "#f7d26a", 2), rrect(*shelf, 12, "#3d2414")]
        cells = [(tray[0] + 20 + piece / 2 + (i % cols) * (piece + 4), tray[1] + 20 + piece / 2 + (i // cols) * (piece + 4))
                 for i in range(n)]
        for i, (x, y) in enumerate(cells):
            t = self.m.clip(f"DragTarget{i + 1}", frames=2, resting=True,
                            shapes=[rrect(-piece / 2, -piece / 2, piece, piece, 6, "#00000080", "#ffffff30", 1.5)])
            t.place(self.drag_shape(i, piece, outline=True), first=1)
            t.place(self.drag_shape(i, piece), first=2)
            c.place(t, name=f"hit{i + 1}", x=x, y=y, first=1)
        for i in range(n):
            p = self.m.clip(f"DragPiece{i + 1}", shapes=[rrect(-piece / 2, -piece / 2, piece, piece, 6, "#3b4f73",
                                                                "#ffffffa0", 2)])
            p.place(self.drag_shape(i, piece))
            c.place(p, name=f"q{i + 1}", x=setup["resetX"][i], y=setup["resetY"], first=1)
        c.place(self.drag_picture(n, piece, cols), x=tray[0], y=tray[1], first=2)
        return c, box, ("drag", cols, piece)

    def drag_shape(self, i, size, outline=False):
        """Piece i's shape (0 on) with its number, inside a size by size square around (0, 0); as an
        outline, the shape's edge drawn faint on the empty target."""
        def make():
            shape = DRAG_SHAPES[i % len(DRAG_SHAPES)]
            colour = DRAG_COLOURS[i % len(DRAG_COLOURS)]
            items = piece_shapes(shape, 0, 0, size * 0.4, None if outline else colour,
                                 "#ffffffa0" if outline else "#ffffff")
            sid = self.m.shape(self.m.auto_id(f"DragShape{i + 1}"), items)
            c = self.m.clip(self.m.auto_id(f"DragMark{i + 1}"))
            c.place(sid)
            self.place_text(c, str(i + 1), size * 0.3, size * 0.3, 15, color="#ffffffa0" if outline else TEXT)
            return c
        return self.once(("dragshape", i, size, outline), make)

    def drag_picture(self, n, piece, cols):
        """The finished picture: every piece in its place in the tray, under a glow (its origin the tray's
        top-left corner)."""
        def make():
            c = self.m.clip(self.m.auto_id("DragPicture"),
                            shapes=[rrect(0, 0, 214, 214, 12, "#2b3d5c", "#fff3c4", 4)])
            for i in range(n):
                c.place(self.drag_shape(i, piece), x=20 + piece / 2 + (i % cols) * (piece + 4),
                        y=20 + piece / 2 + (i // cols) * (piece + 4))
            return c
        return self.once(("dragpicture", n, piece, cols), make)


ROTATION_COLOURS = ["#e0524a", "#3a8fd9", "#3fbf5f", "#f2b632"]
ROTATION_SHAPES = ["circle", "square", "triangle", "diamond"]


def rotate_arrow(cx, cy, r):
    """A clockwise arrow round (cx, cy): three quarters of a circle of radius r and its head."""
    pts = ic.arc_points(cx, cy, r, -150, 105, 24)
    (ex, ey) = pts[-1]
    a = math.radians(105)
    tx, ty = -math.sin(a), math.cos(a)   # clockwise along the circle
    nx, ny = math.cos(a), math.sin(a)    # outwards
    head = [(ex + tx * 18, ey + ty * 18), (ex + nx * 14, ey + ny * 14), (ex - nx * 14, ey - ny * 14)]
    return [stroke_line(pts, "#141f33", 16), stroke_line(pts, "#ffffff", 9), polygon(head, "#ffffff", "#141f33", 3)]


DRAG_SHAPES = ["circle", "square", "triangle", "diamond", "star", "hexagon", "plus", "moon", "pentagon"]
DRAG_COLOURS = ["#e0524a", "#3a8fd9", "#3fbf5f", "#f28c28", "#8f5bd6", "#2bb3a3", "#f2d03b", "#e86fb0", "#a8753c"]


def piece_shapes(shape, cx, cy, r, fill, edge):
    """A drag piece's shape of radius r: the emblem shapes and three more."""
    sw = max(3, r * 0.14)
    if shape == "plus":
        t = r * 0.38
        return [polygon([(cx - t, cy - r), (cx + t, cy - r), (cx + t, cy - t), (cx + r, cy - t), (cx + r, cy + t),
                         (cx + t, cy + t), (cx + t, cy + r), (cx - t, cy + r), (cx - t, cy + t), (cx - r, cy + t),
                         (cx - r, cy - t), (cx - t, cy - t)], fill, edge, sw)]
    if shape == "moon":
        outer = ic.arc_points(cx, cy, r, 60, 300, 20)
        inner = ic.arc_points(cx + r * 0.45, cy, r * 0.8, 250, 110, 20)
        return [polygon(outer + inner, fill, edge, sw)]
    if shape == "pentagon":
        pts = [(cx + r * math.cos(math.radians(-90 + 72 * k)), cy + r * math.sin(math.radians(-90 + 72 * k)))
               for k in range(5)]
        return [polygon(pts, fill, edge, sw)]
    items = emblem_shapes(shape, fill or "#00000000", cx, cy, r)
    if fill is None:  # the emblem shapes carry their own white edge; an outline wants it faint
        for it in items:
            it.pop("fill", None)
            it["stroke"] = edge
    return items


# ---- the scenes -----------------------------------------------------------------

def framed(x0, y0, w, h, hole, fill, edge, sw):
    """A w by h body at (x0, y0) with the rectangle `hole` (x, y, w, h) cut out of it."""
    hx, hy, hw, hh = hole
    return path([["M", x0, y0], ["L", x0 + w, y0], ["L", x0 + w, y0 + h], ["L", x0, y0 + h], ["Z"],
                 ["M", hx, hy], ["L", hx, hy + hh], ["L", hx + hw, hy + hh], ["L", hx + hw, hy], ["Z"]],
                fill, edge, sw, evenodd=True)


def spot_shapes(obj, w, h, window):
    """A hot spot's object, w by h around its centre, and the rectangle of its front (x, y, w, h).
    With `window` the front is left clear, so that a mini-view placed there shows through, and still
    takes the tap."""
    x0, y0 = -w / 2, -h / 2
    clear = "#00000000"
    if obj == "bare":  # no body of its own: the mini-view in its front is the object itself
        return [rect(x0, y0, w, h, clear)], (x0, y0, w, h)
    if obj == "note":  # a sheet pinned to the wall, its lines of writing unreadable from afar
        front = (x0 + 16, y0 + 30, w - 32, h - 46)
        lines = [] if window else [rect(x0 + 24, y, w - 48, 6, "#b8ab8a") for y in
                                   [y0 + 40 + k * (h - 70) / 4 for k in range(5)]]
        return ([rect(x0 + 8, y0 + 10, w, h, "#00000050"), rect(x0, y0, w, h, "#f4ead2", "#8a7a5a", 3)] + lines
                + [circle(0, y0 + 14, 10, "#e0524a", "#8e2a25", 2)]), front
    if obj == "picture":
        front = (x0 + 22, y0 + 22, w - 44, h - 44)
        inner = [rect(*front, clear)] if window else (
            [rect(*front, "#4f7aa8")]
            + ic.mountain(front[0], y0 + h * 0.45, front[2], h * 0.55 - 22, "#2f5a3a")
            + [circle(x0 + w * 0.3, y0 + h * 0.35, h * 0.1, "#ffe28a")])
        return [rect(x0 + 8, y0 + 10, w, h, "#00000050"), framed(x0, y0, w, h, front, "#c8a24a", "#7a5a1a", 4)] + inner, front
    if obj == "chest":
        lid = h * 0.3
        front = (x0 + 22, y0 + lid + 16, w - 44, h - lid - 34)
        return [ellipse(x0 - 10, y0 + h - 20, w + 20, 40, "#00000050"),
                framed(x0, y0 + lid, w, h - lid, front, "#8a5a2b", "#3d2414", 4),
                rrect(x0 - 6, y0, w + 12, lid, 18, "#a06a34", "#3d2414", 4),
                rect(x0 + w / 2 - 10, y0, 20, lid, "#c8a24a"),
                rect(*front, clear if window else "#6b4226")], front
    if obj == "door":
        front = (x0 + 24, y0 + 40, w - 48, h - 60)
        r = w / 2
        arch = ic.arc_points(0, y0 + r, r, 180, 360, 24) + [(x0 + w, y0 + h), (x0, y0 + h)]
        ops = [["M", round(arch[0][0], 2), round(arch[0][1], 2)]] + [["L", round(x, 2), round(y, 2)] for x, y in arch[1:]]
        fx, fy, fw, fh = front
        ops += [["Z"], ["M", fx, fy], ["L", fx, fy + fh], ["L", fx + fw, fy + fh], ["L", fx + fw, fy], ["Z"]]
        return [path(ops, "#3d2414", "#2a180c", 3, evenodd=True),
                rect(*front, clear if window else "#6b4226")], front
    if obj == "panel":
        front = (x0 + 20, y0 + 20, w - 40, h - 40)
        return [rrect(x0 + 6, y0 + 8, w, h, 16, "#00000050"), framed(x0, y0, w, h, front, "#7d8796", "#3a4150", 4),
                rect(*front, clear if window else "#3a4150")] + \
            [circle(x, y, 6, "#c9d1dc", "#3a4150", 1.5) for x in (x0 + 10, x0 + w - 10) for y in (y0 + 10, y0 + h - 10)], front
    # cabinet: a wall cabinet with a cornice
    front = (x0 + 22, y0 + 34, w - 44, h - 56)
    return [rect(x0 + 8, y0 + 10, w, h, "#00000050"), framed(x0, y0, w, h, front, "#8a5a2b", "#3d2414", 4),
            rect(x0 - 12, y0, w + 24, 26, "#a06a34", "#3d2414", 3),
            rect(*front, clear if window else "#6b4226")] + \
        ([] if window else [circle(x0 + w - 44, y0 + h / 2 + 10, 9, GOLD, GOLD_DARK, 2),
                            rect(x0 + w / 2 - 2, y0 + 34, 4, h - 56, "#3d2414")]), front


def outline_shapes(w, h):
    """A spot's invitation around a w by h object: a clear face that takes the tap and bright corner
    brackets, so the player sees what can be opened; hiding the spot leaves the object as it was."""
    x0, y0, x1, y1 = -w / 2 - 10, -h / 2 - 10, w / 2 + 10, h / 2 + 10
    arm = max(26, min(w, h) * 0.22)
    items = [rect(x0, y0, x1 - x0, y1 - y0, "#00000000")]
    for cx, cy, dx, dy in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        pts = [(cx, cy + dy * arm), (cx, cy), (cx + dx * arm, cy)]
        items += [stroke_line(pts, "#00000080", 11), stroke_line(pts, "#fff3c4", 6)]
    return items


class Scenes(Puzzles):
    def scene_data(self, label):
        return next((s for s in self.data["scenes"] if s["label"] == label), {})

    def item_of_obj(self, obj):
        """The item a room's or view's drawing `obj<F>` shows, from the kind that hands it out."""
        for _, s in self.tables.steps():
            if s["kind"] == "freeItem" and s["obj"] == obj:
                return s["item"]
            for key in ("reward", "second"):
                r = s.get(key) or {}
                if r.get("obj") == obj:
                    return r["item"]
            if s["kind"] == "sequence" and f"obj{s['setup'].get('rewardItem')}" == obj:
                return s["setup"]["rewardItem"]
        raise ArtError(f"no kind of the tables hands out '{obj}'")

    # -- room parts --

    def spot(self, frame_clip, part, f):
        """A hot spot over its object. By default the object itself is the spot. With "invite": "outline"
        the object is room art that stays when the spot is hidden, and the spot is a bright outline around
        it that takes the tap; "holds": "obj<F>" puts that item's drawing in the object's front, under the
        spot, so that a tap on it opens the view where the item lies; a list of them lie side by side."""
        name = part["spot"]
        if number_of(name, "zoom") is None:
            raise ArtError(f"a hot spot is named zoom<K>, not '{name}'")
        x, y = part["at"]
        w, h = part.get("size", [240, 220])
        obj = part.get("object", "cabinet")
        mini = part.get("mini")
        holds = part.get("holds")
        outline = part.get("invite") == "outline"
        shapes, (fx, fy, fw, fh) = self.spot_object(obj, w, h, bool(mini or holds))
        if outline:
            art = self.once(("spotart", obj, w, h, bool(mini or holds)), lambda: self.m.shape(
                self.m.auto_id(f"SpotArt.{obj}"), shapes))
            frame_clip.place(art, x=x, y=y, first=f)
        if mini:
            # The view's clip (or clue) shown small in the spot's front, below the spot, which takes the tap.
            if "clue" in mini:
                clip, cw, ch = self.clue_card(mini["clue"])
                child = None
            else:
                clip, cw, ch = self.kind_clip(mini["clip"])
                child = mini["clip"]
            scale = mini.get("scale", round(min((fw - 16) / cw, (fh - 16) / ch), 3))
            frame_clip.place(clip, name=child, x=x + fx + fw / 2, y=y + fy + fh / 2, scale=scale, first=f)
        if holds:
            held = [holds] if isinstance(holds, str) else holds
            pitch = fw / len(held)
            scale = round(min(1.0, (min(pitch, fh) - 10) / 100), 3)
            for k, obj in enumerate(held):
                frame_clip.place(self.item_object(self.item_of_obj(obj)), name=obj, x=x + fx + pitch * (k + 0.5),
                                 y=y + fy + fh / 2, scale=scale if scale != 1 else None, first=f)
        if outline:
            sym = self.once(("spotline", w, h), lambda: self.m.clip(self.m.auto_id("Spot.outline"),
                                                                    shapes=outline_shapes(w, h)))
        else:
            sym = self.once(("spot", obj, w, h, bool(mini or holds)), lambda: self.m.clip(self.m.auto_id(f"Spot.{obj}"),
                                                                                 shapes=shapes))
        frame_clip.place(sym, name=name, x=x, y=y, first=f)
        if part.get("mark", True):
            mark = self.once(("mark", w, h), lambda: self.mark(w, h))
            frame_clip.place(mark, name="h" + name, x=x, y=y, first=f)

    def spot_object(self, obj, w, h, window):
        """A hot spot's object and its front (see spot_shapes); a level module may draw objects of its own."""
        return spot_shapes(obj, w, h, window)

    def mark(self, w, h):
        """`hzoom<K>`: a bright ring around its hot spot that the hint shows for a moment."""
        def band(rx, ry, width, colour):
            # A ring as a filled band: its middle is no part of it, so it never covers the spot.
            outer = ic.arc_points(0, 0, 1, 0, 360, 48)
            ops = [["M", round(x * (rx + width / 2), 2), round(y * (ry + width / 2), 2)] if i == 0 else
                   ["L", round(x * (rx + width / 2), 2), round(y * (ry + width / 2), 2)] for i, (x, y) in enumerate(outer)]
            ops += [["Z"]] + [["M" if i == 0 else "L", round(x * (rx - width / 2), 2), round(y * (ry - width / 2), 2)]
                              for i, (x, y) in enumerate(reversed(outer))] + [["Z"]]
            return path(ops, colour, evenodd=True)
        rx, ry = w / 2 + 34, h / 2 + 34
        ring = self.m.clip(self.m.auto_id("HintRing"), shapes=[band(rx, ry, 12, "#fff3c4"), band(rx, ry, 6, "#f2b632")])
        mark = self.m.clip(self.m.auto_id("HintMark"))
        mark.place(ring, name="mc")
        return mark

    def exit(self, frame_clip, part, f):
        name = part["exit"]
        target = {"bmain1": 1, "dmain3": 3}.get(name, number_of(name, "main"))
        if target is None:
            raise ArtError(f"an exit is named after its room (main<N>, bmain1, dmain3), not '{name}'")
        form = part.get("form", "door")
        x, y = part["at"]

        def make():
            if form == "door":
                c = self.m.clip(self.m.auto_id("ExitDoor"), shapes=ic.door(-110, -200, 220, 400)
                                + [rrect(-50, -250, 100, 60, 10, "#c8a24a", "#7a5a1a", 3)])
                self.place_text(c, str(target), 0, -220, 40, color="#3b2a08")
                return c
            angle = {"left": 180, "right": 0, "up": 270, "down": 90}[form]
            arrow = shifted(ic.arrow(0, 0, 70, "right"), 0, 0)
            c = self.m.clip(self.m.auto_id("ExitArrow"), shapes=round_shapes(120, "#3a8fd9", "#1d5a93", -60, -60))
            c.place(self.once(("arrow", angle), lambda: self.m.shape(self.m.auto_id("Arrow"), arrow)), rotation=angle)
            c.shapes += [circle(40, 40, 24, NAVY, "#ffffff", 3)]
            self.place_text(c, str(target), 40, 40, 28)
            return c
        frame_clip.place(self.once(("exit", form, target), make), name=name, x=x, y=y, scale=part.get("scale"),
                         first=f)

    def prop(self, frame_clip, part, f):
        name = part["item"]
        item = self.item_of_obj(name)
        x, y = part["at"]
        frame_clip.place(self.item_object(item), name=name, x=x, y=y, scale=part.get("scale"), first=f)

    def furniture(self, frame_clip, part, f):
        """A spot's object drawn large in its view (no spot: the view's parts take the taps), its front
        a recess for what lies in it."""
        obj = part["furniture"]
        x, y = part["at"]
        w, h = part.get("size", [480, 420])
        shapes, front = spot_shapes(obj, w, h, True)
        sym = self.once(("furniture", obj, w, h), lambda: self.m.shape(self.m.auto_id(f"Furniture.{obj}"),
                                                                      shapes + [rect(*front, "#1c110a")]))
        frame_clip.place(sym, x=x, y=y, first=f)

    def drawing(self, frame_clip, part, f):
        """An item drawn large with its number ("drawing": its number, with "scale"), taking no tap: the
        item a close-up shows."""
        x, y = part["at"]
        self.place_item(frame_clip, part["drawing"], x, y, scale=part.get("scale", 1.0), first=f)

    def clue(self, frame_clip, part, f):
        c, _, _ = self.clue_card(part["clue"])
        x, y = part["at"]
        frame_clip.place(c, x=x, y=y, first=f)

    def kind_part(self, frame_clip, part, f):
        name = part["clip"]
        clip, w, h = self.kind_clip(name)
        x, y = part["at"]
        frame_clip.place(clip, name=name, x=x, y=y, scale=part.get("scale"), first=f)
        kind = self.tables.step_of(name)["kind"]
        if kind == "dialLock":
            lx, ly = part.get("lock", [x + w / 2 + 90, y - h / 2 + 60])
            frame_clip.place(self.lock_state(), name="lock1", x=lx, y=ly, first=f)
        elif kind == "sequence":
            n = len(self.tables.step_of(name)["setup"]["order"])
            px, py = part.get("progress", [x, y + h / 2 + 60])
            frame_clip.place(self.progress_bar(n), name="loadMc1", x=px, y=py, scale=part.get("progressScale"),
                             first=f)

    def part_forms(self):
        """The forms of a scene's parts: the key that names the form, and its builder. A level module
        (see main) may add forms of its own."""
        return [("spot", self.spot), ("exit", self.exit), ("item", self.prop), ("clue", self.clue),
                ("clip", self.kind_part), ("furniture", self.furniture), ("drawing", self.drawing)]

    def parts(self, frame_clip, scene, f):
        for part in scene.get("parts", []):
            for key, build in self.part_forms():
                if key in part:
                    build(frame_clip, part, f)
                    break
            else:
                raise ArtError(f"{scene['label']}: a part of no known form: {part}")

    # -- whole scenes --

    def room_backdrop(self, scene):
        """The room's painted backdrop, in the level's colours or those the room's data gives."""
        lay = room_layout(scene)
        pal = {**self.pal, **scene.get("colours", {})}
        key = (tuple(sorted((k, v) for k, v in lay.items() if k != "sign")), json.dumps(pal, sort_keys=True))
        return self.once(("room", key), lambda: self.m.shape(self.m.auto_id("Room"), room_backdrop(pal, lay))), lay

    def room(self, art, scene, f):
        backdrop, lay = self.room_backdrop(scene)
        art.place(backdrop, first=f)
        sx, sy = lay["sign"]
        number = number_of(scene["label"], "main") if self.data.get("plate") == "room" else None
        art.place(self.wall_sign(number), x=sx, y=sy, first=f)
        self.parts(art, scene, f)
        art.place(self.room_hint(), name="hint_btn", x=20, y=742, first=f)

    def view(self, art, scene, f):
        kind = scene.get("backdrop", "wall")
        art.place(self.once(("view", kind), lambda: self.m.shape(f"View.{kind}", view_backdrop(self.pal, kind))),
                  first=f)
        self.parts(art, scene, f)
        table = self.tables.view(scene["label"]) or {}
        locks = [s for s in table.get("steps", []) if s["kind"] in ("dialLock", "sequence")]
        if locks:
            hint = scene.get("hint", {})
            art.place(self.view_hint("Hint." + scene["label"], self.hint_picture(hint, locks[0]), 420, 140,
                                     hint.get("sentence")), name="hint_btn", x=24, y=116, first=f)
        art.place(self.back_button(), name="downbtn", x=1300, y=770, first=f)

    def hint_picture(self, hint, lock):
        """What a lock's hint panel shows, in 420 by 140: by default the lock's emblem and its code; with
        "items" the icons of the items that hold its clue; with "clue" that clue card, small; with "clip"
        the kind clip that shows it once done; with "emblem" the lock's emblem alone, beside a sentence
        that says where its clue is. With "answer" beside "items", "clue" or "clip", that picture of where
        the clue is stands small on the left of the emblem and the code."""
        if hint.get("emblem"):
            def make():
                c = self.m.clip(self.m.auto_id("Hint.emblem"))
                shape, colour = self.emblem_of(lock)
                c.place(self.m.shape(self.m.auto_id("Hint.emblem.shape"), emblem_shapes(shape, colour, 0, 0, 50)),
                        x=210, y=70)
                return c
            return self.once(("hintemblem", Tables.clip_of(lock)), make)
        if not ("items" in hint or "clue" in hint or "clip" in hint):
            return self.code_hint(lock)
        if not hint.get("answer"):
            return self.clue_source(hint, 420, 140)
        def make():
            c = self.m.clip(self.m.auto_id("Hint.where"), shapes=[rrect(0, 4, 132, 132, 16, "#141f33", "#fff3c480", 3)])
            c.place(self.clue_source(hint, 132, 132), x=0, y=4)
            c.place(self.code_hint(lock), x=140, y=70 - 70 * 0.66, scale=0.66)
            return c
        return self.once(("hintwhere", json.dumps(hint, sort_keys=True), Tables.clip_of(lock)), make)

    def clue_source(self, hint, w, h):
        """Where a lock's clue is, in a w by h box from (0, 0): the icons of the items that hold it
        ("items"), its clue card ("clue"), or the kind clip that shows it ("clip", on its first frame)."""
        if "items" in hint:
            items = hint["items"]
            def make():
                c = self.m.clip(self.m.auto_id("Hint.items"))
                pitch = min(110, w / len(items))
                for k, item in enumerate(items):
                    self.place_item(c, item, w / 2 + (k - (len(items) - 1) / 2) * pitch, h / 2,
                                    scale=round(min(1.2, pitch / 92, (h - 12) / 92), 3))
                return c
            return self.once(("hintitems", tuple(items), w, h), make)
        def make():
            card, cw, ch = self.kind_clip(hint["clip"]) if "clip" in hint else self.clue_card(hint["clue"])
            c = self.m.clip(self.m.auto_id("Hint.clue"))
            c.place(card, x=w / 2, y=h / 2, scale=round(min((w - 20) / cw, (h - 4) / ch), 3))
            return c
        return self.once(("hintclue", hint.get("clue"), hint.get("clip"), w, h), make)

    def close_up(self, art, scene, f):
        art.place(self.once("closeup", lambda: self.m.shape("CloseUp", close_up_backdrop(self.pal))), first=f)
        self.parts(art, scene, f)
        art.place(self.close_button(), name="closeBtn", x=1196, y=136, first=f)

    def skip_button(self):
        return self.once("skip", lambda: self.caption_button("SkipButton", "skip", 280, 110, "#f28c28", "#a3540c", 40,
                                                             icon=ic.coin(54, 53, 32) + [
                                                                 polygon([(38, 38), (54, 53), (38, 68)], "#7a4a06"),
                                                                 polygon([(54, 38), (70, 53), (54, 68)], "#7a4a06")]))

    def mini_puzzle(self, art, scene, f):
        label = scene["label"]
        n = number_of(label, "zoom")
        entry = self.tables.puzzle(n)
        if not entry:
            raise ArtError(f"{label}: the tables have no mini-puzzle {n}")
        setup = entry["setup"]
        build = {"swap": self.swap_board, "slide": self.slide_board, "token": self.token_board,
                 "drag": self.drag_board, "rotation": self.rotation_board}[setup["kind"]]
        board, box, how = build(label, setup)
        art.place(self.once(("view", "puzzle"), lambda: self.m.shape("View.puzzle", view_backdrop(self.pal, "puzzle"))),
                  first=f)
        x, y = scene.get("at", [580, 500])
        scale = scene.get("scale", 1.7 if setup["kind"] == "drag" else 1)
        art.place(board, name=f"puzz{n}", x=x, y=y, scale=scale, first=f)
        if setup["kind"] == "swap":
            cover = self.m.clip(f"Cover.{label}", shapes=[rect(*box, "#00000000")])
            art.place(cover, name=setup["cover"], x=x, y=y, scale=scale, first=f, visible=False)
        art.place(self.coin_pill("CoinPillSmall", 230), x=1150, y=290, first=f)
        art.place(self.coin_text("txtCoins1.text"), name="txtCoins1", x=1230, y=300, first=f)
        art.place(self.skip_button(), name="skip_btn", x=1130, y=390, first=f)
        art.place(self.round_button("ResetButton", 110, "#8f5bd6", "#563092", ic.refresh(55, 55, 64)),
                  name="reset_btn", x=1215, y=560, first=f)
        art.place(self.view_hint("Hint." + label, self.goal_hint(label, setup, how), 420, 280,
                                 scene.get("hint", {}).get("sentence")), name="hint_btn", x=24, y=116, first=f)
        art.place(self.back_button(), name="downbtn", x=1300, y=770, first=f)

    def goal_hint(self, label, setup, how):
        """A mini-puzzle's hint, in 420 by 280: the finished picture with its parts' numbers, or the
        tokens where they belong."""
        c = self.m.clip(self.m.auto_id("Goal." + label))
        if how[0] == "rotation":
            at = how[1]
            xs, ys = [p[0] for p in at.values()], [p[1] for p in at.values()]
            s = min(400 / (max(xs) - min(xs) + 130), 270 / (max(ys) - min(ys) + 130))
            for t, (x, y) in at.items():
                c.place(self.rotation_colour(setup["goalFrames"][t], 120), x=210 + x * s, y=140 + y * s, scale=round(s, 3))
            return c
        if how[0] == "drag":
            c.place(self.drag_picture(setup["pieces"], how[2], how[1]), x=210 - 214 * 1.25 / 2, y=6, scale=1.25)
            return c
        if how[0] == "token":
            pos = self.board_positions(label, setup["nodes"], 150)
            xs, ys = [p[0] for p in pos], [p[1] for p in pos]
            s = min(420 / (max(xs) - min(xs) + 130), 280 / (max(ys) - min(ys) + 130))
            at = [(210 + (px - (min(xs) + max(xs)) / 2) * s, 140 + (py - (min(ys) + max(ys)) / 2) * s) for px, py in pos]
            for a, b in self.links(setup["neighbours"]):
                c.shapes.append(stroke_line([at[a - 1], at[b - 1]], "#d8cdb0", 6))
            self.token()
            for k, (cx, cy) in enumerate(at):
                c.shapes.append(circle(cx, cy, 62 * s, "#120c08", "#8a7a5a", 3))
                g = setup["goalFrames"][k + 1]
                if g in (1, 2):
                    c.place("Token.sun" if g == 1 else "Token.moon", x=cx, y=cy, scale=round(s, 3))
            return c
        cols, tile = how[1], how[2]
        side = 280
        c.place(self.m.shape(self.m.auto_id("Goal.mask"), [rect(70, 0, side, side, "#ffffff")]),
                mask_until=len(c.placements) + 2)
        c.place(self.picture(cols * tile), x=70, y=0, scale=round(side / (cols * tile), 4))
        if not self.scene_data(label).get("numbers", True):
            return c
        badge = self.once("goalbadge", lambda: self.m.shape("GoalBadge", [circle(0, 0, 16, "#141f33c0", "#ffffff", 2)]))
        for k in range(cols * cols):
            if how[0] == "slide" and k == cols * cols - 1:
                continue
            cx, cy = 70 + (k % cols + 0.5) * side / cols, (k // cols + 0.5) * side / cols
            c.place(badge, x=cx, y=cy)
            self.place_text(c, str(k + 1), cx, cy, 20)
        return c

# ---- the movie ------------------------------------------------------------------

def scene_kind(label):
    if label in ("zoom61", "zoom62"):
        return "puzzle"
    for prefix, kind in (("main", "room"), ("zoom", "view"), ("iner", "closeUp")):
        if number_of(label, prefix) is not None:
            return kind
    raise ArtError(f"'{label}' is no scene label (main<N>, zoom<N>, iner<N>)")


class Level(Scenes):
    def build(self):
        m = self.m
        scenes = self.data["scenes"]
        labels = [s["label"] for s in scenes]
        if len(set(labels)) != len(labels):
            raise ArtError("a scene label is given twice")
        if "main1" not in labels:
            raise ArtError("the level has no first room \"main1\"")
        first_scene, last_scene = 4, 3 + len(scenes)
        cong = last_scene + 1
        art = m.clip("LevelArt", frames=cong, resting=True,
                     labels=[{"name": "add", "frame": 1}, {"name": "start", "frame": 2}, {"name": "game", "frame": 3}]
                     + [{"name": s["label"], "frame": first_scene + i} for i, s in enumerate(scenes)]
                     + [{"name": "cong", "frame": cong}])

        # Entry, title and set-up: the first room behind a veil, the level's plaque and the title buttons.
        room, _ = self.room_backdrop(next(s for s in scenes if s["label"] == "main1"))
        dim = m.shape("Dim", [rect(0, 0, W, H, "#0a0f1ab0")])
        art.place(room, first=1, last=3)
        art.place(dim, first=1, last=3)
        art.place(self.plaque(), x=520, y=110, first=1, last=2)
        play = self.caption_button("StartPlay", "play", 440, 130, "#3fbf5f", "#1f7a3a", 56, icon=ic.play(66, 64, 60))
        cont = self.caption_button("StartContinue", "continue", 440, 110, "#3a8fd9", "#1d5a93", 44,
                                   icon=ic.arrow(56, 54, 56, "right"))
        more = self.caption_button("StartMoreGames", "more_games", 440, 100, "#8f5bd6", "#563092", 38,
                                   icon=sum((ic.star(26 + k * 18, 50 + (k % 2) * 10, 12) for k in range(3)), []))
        art.place(play, name="btnPlay", x=580, y=395, first=2)
        art.place(cont, name="btnContinue", x=580, y=550, first=2)
        art.place(more, name="mcMoreGames", x=580, y=685, first=2)
        # The banner's place; the controller puts the shell's banner in it, of its size.
        ads = m.clip("PromoPlaceholder")
        ads.place(m.clip("PromoPlaceholder.art", shapes=[rrect(0, 8, 300, 380, 28, "#00000060"),
                                                         rrect(0, 0, 300, 380, 28, "#2b3d5c", GOLD, 5),
                                                         rrect(20, 20, 260, 250, 20, "#3b2f6b")]
                          + ic.star(150, 145, 70) + [rrect(70, 300, 160, 56, 28, "#e0524a", "#8e2a25", 3)]
                          + ic.play(150, 328, 30)), name="mc")
        art.place(ads, name="Adsmc", x=1130, y=250, first=2)

        # The scenes, each on its own frame.
        for i, scene in enumerate(scenes):
            f = first_scene + i
            {"room": self.room, "view": self.view, "closeUp": self.close_up,
             "puzzle": self.mini_puzzle}[scene_kind(scene["label"])](art, scene, f)

        # Completion: the room in a glow; the controller adds its panel.
        rays = m.shape("CongRays", [polygon([(800, 450), (800 + 1400 * dx, 450 + 1400 * dy),
                                             (800 + 1400 * ex, 450 + 1400 * ey)], "#f7d26a14")
                                    for dx, dy, ex, ey in [(1, -0.3, 1, 0.2), (-1, -0.3, -1, 0.2), (0.2, -1, -0.2, -1),
                                                           (0.2, 1, -0.2, 1), (1, 0.7, 0.7, 1), (-1, 0.7, -0.7, 1)]])
        art.place(room, first=cong)
        art.place(dim, first=cong, alpha=0.6)
        art.place(rays, first=cong)
        art.place(m.clip("CongContainer"), name="congUI", first=cong)

        # Play: each child one instance from "game" (or the title) to the last scene, above every scene
        # child and never on "cong", so what the set-up made holds through play.
        art.place(m.clip("ZoomContainer"), name="zoomUI", first=3, last=last_scene)
        art.place(self.strip(), name="mcContent", x=STRIP_X, y=BAND, first=3, last=last_scene)
        art.place(self.strip_cover(), first=3, last=last_scene)
        art.place(m.clip("PlayBarContainer"), name="mcGamePlayUiContainer", first=3, last=last_scene)
        art.place(self.pause_marker(), name="pauseMc", first=3, last=last_scene)
        art.place(self.home_button(), name="Home_btn", x=1010, y=5, first=2, last=last_scene)
        art.place(self.coin_pill("CoinPill", 216), x=1120, y=12, first=2, last=last_scene)
        art.place(self.coin_text("CoinText"), name="txtCoins", x=1184, y=22, first=2, last=last_scene)
        art.place(self.earn_button(), name="earnbtn", x=1346, y=5, first=2, last=last_scene)
        # The flying item waits off the stage until the first pick-up puts it at the pointer.
        art.place(self.item_card(), name="_tween1", x=-200, y=-200, first=3, last=last_scene)

        container = m.clip("GameContainer")
        container.place(art, name="gameMc")
        doc = m.clip("LevelDocument", resting=True)
        doc.place(container, name="gamecontainer")
        m.document = doc.id
        return m


def level_class(data_path):
    """The class that draws the level: Level, or the subclass that the level's own module beside its data
    (data/levelN.py) makes with `level(make_level)` from this module, for the drawings that are the
    level's alone (a clip of its own look, a part form of its own). The module builds on the shared
    pieces and reads its numbers from the tables like every builder here."""
    path = os.path.splitext(data_path)[0] + ".py"
    if not os.path.exists(path):
        return Level
    spec = importlib.util.spec_from_file_location("level_module_" + os.path.basename(path)[:-3], path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.level(sys.modules[__name__])


def read_tables(args, level):
    if args.tables:
        with open(args.tables, encoding="utf-8") as f:
            return json.load(f)
    out = subprocess.run([args.tables_tool, str(level)], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def main():
    ap = argparse.ArgumentParser(description="Writes a level's art source from its data and its tables.")
    ap.add_argument("data", help="the level's scenes (data/levelN.json)")
    src = ap.add_mutually_exclusive_group(required=True)
    src.add_argument("--tables", help="the level's exported tables (JSON)")
    src.add_argument("--tables-tool", help="the tool that prints them, run with the level's number")
    ap.add_argument("out", help="the art source to write (ZovaN.json)")
    args = ap.parse_args()
    with open(args.data, encoding="utf-8") as f:
        data = json.load(f)
    try:
        movie = level_class(args.data)(data, Tables(read_tables(args, data["level"]))).build()
    except ArtError as e:
        print(f"make_level.py: {args.data}: {e}", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    movie.write(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
