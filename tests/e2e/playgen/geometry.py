"""Where the inventory strip and its scroll bar are on the stage, taken from
the art sources that draw them: the level art (assets/levels/make_level.py)
and the in-level bar of the shell (fGamePlayUI in assets/shell/make_shell.py).
Both are imported and asked, so a change to the art moves the taps with it.

The level's art timeline, the bar's container and the level document all
sit at the stage's origin, so art coordinates are stage coordinates.
"""

import functools
import importlib
import os
import sys

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets"))


def _art_module(folder, name):
    sys.dont_write_bytecode = True  # keep the source folders clean
    path = os.path.join(ASSETS, folder)
    if path not in sys.path:
        sys.path.insert(0, path)
    return importlib.import_module(name)


def use_text_measure(tool):
    """The art sources fit their captions with the text-measure tool; they
    need it to draw the pieces the geometry is taken from."""
    _art_module("shell", "art").use_text_measure(tool)


def _shapes_box(shapes, dx=0.0, dy=0.0):
    """The box (x, y, w, h) around shape items, moved by (dx, dy), as the
    runtime's bounds measure it: a border reaches half its width past its
    outline."""
    xs, ys, xe, ye = [], [], [], []
    for s in shapes:
        b = s.get("strokeWidth", 0) / 2 if s.get("stroke") else 0
        xs.append(s["x"] - b + dx)
        ys.append(s["y"] - b + dy)
        xe.append(s["x"] + s["w"] + b + dx)
        ye.append(s["y"] + s["h"] + b + dy)
    return min(xs), min(ys), max(xe) - min(xs), max(ye) - min(ys)


def _placement(clip, name):
    return next(p for p in clip.placements if p.get("name") == name)


class StripGeometry:
    """The strip: 34 slots in a container that scrolls inside a window 800
    units high, and the scroll bar whose thumb moves it."""

    def __init__(self):
        ml = _art_module("levels", "make_level")
        pieces = ml.Pieces({"level": 0, "colours": {"wall": ["#000000", "#000000"]}}, ml.Tables({"level": 0}))
        strip = pieces.strip()
        box = pieces.m.symbols[_placement(strip, "mcContainer")["symbol"]]
        card = pieces.m.symbols[_placement(box, "i1")["symbol"]]
        _, card_y, _, card_h = _shapes_box(card.shapes)
        self.slots = len([p for p in box.placements if p.get("name", "").startswith("i")])
        # Slot k's top and bottom in the container, and the container's
        # drawn height (its own slot outlines and every card, shown or not).
        self._tops, self._bottoms = [], []
        for k in range(1, self.slots + 1):
            y = _placement(box, f"i{k}")["keys"][0]["y"]
            self._tops.append(y + card_y)
            self._bottoms.append(y + card_y + card_h)
        _, oy, _, oh = _shapes_box(box.shapes)
        self.content_top = min([oy] + self._tops)
        self.content_height = max([oy + oh] + self._bottoms) - self.content_top
        self.window_top = ml.BAND
        self.window_height = ml.H - ml.BAND
        self.window_x = ml.STRIP_X

        ms = _art_module("shell", "make_shell")
        bar = _level_bar(ms)
        scroll = _placement(bar, "_mcScrollbar")
        sx, sy = scroll["keys"][0]["x"], scroll["keys"][0]["y"]
        art = ms.m.symbols[scroll["symbol"]]
        track = _placement(art, "track")
        thumb = _placement(art, "thumb")
        tx, ty, tw, th = _shapes_box(ms.m.symbols[track["symbol"]]["shapes"],
                                     track["keys"][0]["x"] + sx, track["keys"][0]["y"] + sy)
        _, _, _, hh = _shapes_box(ms.m.symbols[thumb["symbol"]]["shapes"])
        self.bar_x = tx + tw / 2
        self.track_top = ty
        self.thumb_height = hh
        self.thumb_span = th - hh

    def travel(self):
        """How far the container moves from the top of the scroll to its end."""
        return max(0.0, self.content_height - self.window_height)

    def offset(self, fraction):
        """The container's upward shift at a scroll fraction (the engine rounds it)."""
        return round(self.travel() * fraction)

    def shows(self, slot, fraction):
        """Whether slot `slot` can be pressed at that fraction: its top below
        the window's (the top band covers what is above) and its middle
        inside the window. (The slots begin at the container's origin, so at
        the end of the scroll the last slot's bottom is the window's.)"""
        shift = self.offset(fraction)
        top, bottom = self._tops[slot - 1] - shift, self._bottoms[slot - 1] - shift
        return top >= 0 and (top + bottom) / 2 < self.window_height

    def fraction_showing(self, slot):
        """The scroll fraction that puts slot `slot` in the middle of the window."""
        middle = (self._tops[slot - 1] + self._bottoms[slot - 1]) / 2
        if self.travel() == 0:
            return 0.0
        return min(1.0, max(0.0, (middle - self.window_height / 2) / self.travel()))

    def thumb_centre(self, fraction):
        """The stage point at the middle of the thumb at that fraction."""
        return self.bar_x, self.track_top + fraction * self.thumb_span + self.thumb_height / 2


def _level_bar(ms):
    """The shell's in-level bar, drawn once into the shell module's movie."""
    if "fGamePlayUI" not in ms.m.symbols:
        ms.build_level_ui()
    return ms.m.symbols["fGamePlayUI"]


@functools.lru_cache(maxsize=1)
def strip_geometry():
    return StripGeometry()
