"""Level 1's locks and puzzles and the clues that answer them, for make_level_one.py.

The clips are bound to level 1's classes by linkage name (src/level_one/LevelOnePuzzles.h has
their rows): the dial locks of views zoom2, zoom3, zoom11 and zoom17 and the copy of the drawer
lock that stands in room main3, the button sequences of views zoom14 and zoom16, the lamp panel of
view zoom15 and the slide puzzle of view zoom8 with its copy in room main2. Instance names follow
the views' numbers (`lock2`, `seq14`, `lamps15`, `slide8`) and contain neither "zoom", "main" nor
"object", which the level's tap rule would read as a way or an item.

Every lock and its clue wear the same emblem, a shape in a colour, and the clue shows the lock's
answer in the digits its dials show. The answers are written here as the clues draw them; the
movie's unit test holds them equal to the locks' own tables, so a clue that gives a wrong code
fails the suite. Each clue is a clip of its own whose id starts with "Clue." followed by the
instance name of its lock, its digits its only texts, in order.

Animations are per-frame keys at 30 frames per second.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "levels"))

import icons as ic  # noqa: E402
import make_level as shared  # noqa: E402
from art import circle, ellipse, localised_clip, path, polygon, rect, rrect  # noqa: E402
from level_props import (CREAM, GOLD, GOLD_DARK, INK, METAL, METAL_DARK, NAVY, WOOD, WOOD_DARK,  # noqa: E402
                         WOOD_LIGHT, hold, keys, place_moving)

# ---- the answers, as the clues show them ---------------------------------------------------

DIAL_FRAMES = 9  # a dial shows the values 1 to 9 on its frames 1 to 9
LOCKS = {
    2: {"link": "Zoom2DialLock", "name": "lock2", "answer": [4, 2, 5, 3], "reward": 4, "frames": 11,
        "emblem": ("circle", "#3a8fd9")},
    3: {"link": "Zoom3DialLock", "name": "lock3", "answer": [4, 1, 2, 5, 3], "reward": 8, "frames": 11,
        "emblem": ("triangle", "#3fbf5f")},
    11: {"link": "Zoom11DrawerLock", "name": "lock11", "answer": [6, 5, 3, 2, 4], "reward": 5, "frames": 4,
         "emblem": ("square", "#f28c28")},
    17: {"link": "Zoom17DialLock", "name": "lock17", "answer": [8, 4, 6, 5, 9], "reward": None, "frames": 50,
         "emblem": ("star", "#b07ce8")},
}
DRAWER_COPY = {"link": "Zoom11DrawerLockCopy", "name": "lock11copy"}
SEQUENCES = {
    14: {"link": "Zoom14SequencePanel", "name": "seq14", "buttons": 12, "answer": list(range(1, 10)), "reward": 13,
         "emblem": ("diamond", "#e0524a")},
    16: {"link": "Zoom16SequencePanel", "name": "seq16", "buttons": 6,
         "answer": [2, 5, 6, 6, 5, 4, 2, 6, 1, 2, 4, 6], "reward": 11, "emblem": ("hexagon", "#2bb3a3")},
}
PRESSED_BUTTON = "Zoom16SequenceButton"
LOADER_FRAMES = 24
# The six buttons of zoom16, each its own colour and number; the clue draws them alike.
SEQ16_COLOURS = ["#e0524a", "#3fbf5f", "#3a8fd9", "#f2b632", "#8f5bd6", "#2bb3a3"]
LAMPS = {"link": "Zoom15LampPanel", "chaser": "Zoom15LightChaser", "name": "lamps15", "lamps": 5, "shows_code_on": 5}
SLIDE = {"link": "Zoom8SlidePuzzle", "copy": "Zoom8SlidePuzzleCopy", "name": "slide8", "copy_name": "slide8copy",
         "reward": 10}
# The place of each grid position, row by row from the top left, and each tile's start frame.
SLIDE_GRID = [9, 1, 2, 3, 4, 5, 6, 7, 8]
SLIDE_BLANK = 9

TEXT = "#ffffff"


# ---- cutting a picture into tiles ----------------------------------------------------------
# A tile shows its piece of the picture as the picture's shapes cut to the tile's square, rather
# than through a mask, so that each tile's drawn box is its own square: where a player aims at it,
# and where a tap at its middle lands.

def _outline(shape):
    """The points of a rect, an ellipse or a straight-edged path."""
    kind = shape["type"]
    if kind == "rect":
        x, y, w, h = shape["x"], shape["y"], shape["w"], shape["h"]
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    if kind == "ellipse":
        cx, cy, rx, ry = shape["x"] + shape["w"] / 2, shape["y"] + shape["h"] / 2, shape["w"] / 2, shape["h"] / 2
        return [(cx + rx * math.cos(2 * math.pi * k / 36), cy + ry * math.sin(2 * math.pi * k / 36)) for k in range(36)]
    if kind == "path" and all(op[0] in ("M", "L", "Z") for op in shape["path"]):
        return [(op[1], op[2]) for op in shape["path"] if op[0] != "Z"]
    raise ValueError(f"cannot cut a {kind} shape")


def _clipped(points, x0, y0, x1, y1):
    """The polygon cut to the box (Sutherland and Hodgman: against each edge in turn)."""
    edges = [(lambda p: p[0] >= x0, lambda a, b: _at_x(a, b, x0)), (lambda p: p[0] <= x1, lambda a, b: _at_x(a, b, x1)),
             (lambda p: p[1] >= y0, lambda a, b: _at_y(a, b, y0)), (lambda p: p[1] <= y1, lambda a, b: _at_y(a, b, y1))]
    for inside, cross in edges:
        out = []
        for i, cur in enumerate(points):
            prev = points[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
        points = out
        if not points:
            break
    return points


def _at_x(a, b, x):
    t = (x - a[0]) / (b[0] - a[0])
    return (x, a[1] + t * (b[1] - a[1]))


def _at_y(a, b, y):
    t = (y - a[1]) / (b[1] - a[1])
    return (a[0] + t * (b[0] - a[0]), y)


def cut(shapes, x0, y0, w, h):
    """The shapes cut to the box (x0, y0, w, h), moved so that the box's top left is (0, 0)."""
    out = []
    for shape in shapes:
        pts = _clipped(_outline(shape), x0, y0, x0 + w, y0 + h)
        if len(pts) >= 3:
            out.append(polygon([(x - x0, y - y0) for x, y in pts], shape.get("fill"), shape.get("stroke"),
                               shape.get("strokeWidth")))
    return out


class Puzzles:
    """Builds each symbol once, on the movie `m`, with the item pictures of `props` and the wording
    of `captions`."""

    def __init__(self, m, props, captions):
        self.m, self.P, self.captions = m, props, captions
        self._made = {}

    def once(self, key, make):
        if key not in self._made:
            self._made[key] = make()
        return self._made[key]

    def text(self, text, size, color=INK, width=None):
        """A one-line text box for a number, shared by every use."""
        def make():
            w = width or max(size * 0.75 * len(text), size)
            return self.m.text(self.m.auto_id("Num." + text), text, w, size * 1.5, size=size, color=color, bold=True)
        return self.once(("text", text, size, color, width), make)

    def place_text(self, clip, text, cx, cy, size, color=INK, first=1, last=None, width=None):
        tid = self.text(text, size, color, width)
        sym = self.m.symbols[tid]
        clip.place(tid, x=cx - sym["width"] / 2, y=cy - sym["height"] / 2, first=first, last=last)

    def emblem(self, kind, colour, r):
        return self.once(("emblem", kind, colour, r), lambda: self.m.shape(
            self.m.auto_id("Emblem"), shared.emblem_shapes(kind, colour, 0, 0, r)))

    # ---- dials and the codes the clues show ----

    def dial(self):
        """A dial: frame j shows the value j, large and dark on a light face (9 frames)."""
        def make():
            d = self.m.clip("LevelOneDial", frames=DIAL_FRAMES, resting=True,
                            shapes=[rrect(-52, -62, 104, 134, 18, "#00000060"),
                                    rrect(-52, -68, 104, 134, 18, "#f4ead2", INK, 4),
                                    rect(-40, -46, 80, 4, "#d8cdb0"), rect(-40, 44, 80, 4, "#d8cdb0"),
                                    polygon([(-10, -56), (10, -56), (0, -64)], "#8a7a5a"),
                                    polygon([(-10, 54), (10, 54), (0, 62)], "#8a7a5a")])
            for j in range(1, DIAL_FRAMES + 1):
                self.place_text(d, str(j), 0, -2, 76, first=j, width=96)
            return d
        return self.once("dial", make)

    def code_face(self):
        return self.once("codeface", lambda: self.m.shape("CodeFace", [
            rrect(-32, -42, 64, 84, 10, "#f4ead2", INK, 3)]))

    def code_clue(self, lock_name, values, emblem, scale_hint=1.0):
        """`Clue.<lock>`: the lock's emblem and its code in tiles like its dials' faces, left to right."""
        def make():
            pitch = 74
            w = 110 + pitch * len(values)
            c = self.m.clip(f"Clue.{lock_name}", shapes=[rrect(0, 0, w, 110, 20, "#141f33e6", GOLD, 3)])
            c.place(self.emblem(emblem[0], emblem[1], 34), x=56, y=55)
            for k, v in enumerate(values):
                x = 110 + pitch * k + pitch / 2 - 4
                c.place(self.code_face(), x=x, y=55)
                self.place_text(c, str(v), x, 53, 58, width=60)
            return c
        return self.once(("codeclue", lock_name), make)

    def order_clue(self, name, values, emblem, colours=None, per_row=6, pitch=96):
        """`Clue.<sequence>`: the emblem and the buttons to press, in order, an arrow from each to the
        next; row after row."""
        def make():
            rows = [values[i:i + per_row] for i in range(0, len(values), per_row)]
            w = 110 + pitch * min(per_row, len(values))
            h = 40 + 100 * len(rows)
            c = self.m.clip(f"Clue.{name}", shapes=[rrect(0, 0, w, h, 20, "#141f33e6", GOLD, 3)])
            c.place(self.emblem(emblem[0], emblem[1], 34), x=56, y=h / 2)
            arrow = self.once("orderarrow", lambda: self.m.shape("OrderArrow", [
                polygon([(-8, -12), (9, 0), (-8, 12)], GOLD, GOLD_DARK, 2)]))
            for r, row in enumerate(rows):
                y = 70 + 100 * r
                for k, v in enumerate(row):
                    x = 110 + pitch * k + 36
                    fill = colours[v - 1] if colours else "#44597d"
                    c.place(self.once(("orderbtn", fill), lambda f=fill: self.m.shape(self.m.auto_id("OrderButton"), [
                        circle(0, 0, 34, f, "#ffffff", 3)])), x=x, y=y)
                    self.place_text(c, str(v), x, y - 1, 40, color=TEXT, width=60)
                    last = r * per_row + k + 1 == len(values)
                    if not last:
                        c.place(arrow, x=x + pitch / 2, y=y if k + 1 < len(row) else y)
            return c
        return self.once(("orderclue", name), make)

    def book_clue(self):
        """`Clue.seq16`, on the open pages of the green book: the emblem of the button board, then its
        twelve presses in the buttons' colours and numbers, three to a line, the first six on the left
        page and the rest on the right one. Book coordinates: the pages meet at x 800."""
        entry = SEQUENCES[16]
        def make():
            c = self.m.clip(f"Clue.{entry['name']}")
            arrow = self.once("orderarrow", lambda: self.m.shape("OrderArrow", [
                polygon([(-8, -12), (9, 0), (-8, 12)], GOLD, GOLD_DARK, 2)]))
            c.place(self.emblem(entry["emblem"][0], entry["emblem"][1], 30), x=615, y=280)
            c.place(self.emblem(entry["emblem"][0], entry["emblem"][1], 30), x=985, y=280)
            for i, v in enumerate(entry["answer"]):
                page, at = divmod(i, 6)
                row, col = divmod(at, 3)
                x = (500 if page == 0 else 870) + col * 115 + 15
                y = 380 + row * 140
                fill = SEQ16_COLOURS[v - 1]
                c.place(self.once(("orderbtn", fill), lambda f=fill: self.m.shape(self.m.auto_id("OrderButton"), [
                    circle(0, 0, 34, f, "#ffffff", 3)])), x=x, y=y)
                self.place_text(c, str(v), x, y - 1, 40, color=TEXT, width=60)
                if col < 2:
                    c.place(arrow, x=x + 57, y=y)
            return c
        return self.once(("bookclue", entry["name"]), make)

    def lock_clue(self, view):
        entry = LOCKS[view]
        return self.code_clue(entry["name"], entry["answer"], entry["emblem"])

    def sequence_clue(self, view, per_row=6, pitch=96):
        entry = SEQUENCES[view]
        colours = SEQ16_COLOURS if view == 16 else None
        return self.order_clue(entry["name"], entry["answer"], entry["emblem"], colours, per_row, pitch)

    # ---- the dial locks ----

    def dial_lock(self, view):
        """A lock of a view: a steel door with the lock's emblem and a row of dials, which swings open
        on its hinge from frame 2 (the dials with it) and shows the reward inside on the last frame.
        The zoom17 door opens on the way out: light floods through it until its last frame (50)."""
        entry = LOCKS[view]
        n = len(entry["answer"])
        frames = entry["frames"]
        pitch = 124
        fw, fh = max(n * pitch + 140, 620), 430
        x0, y0 = -fw / 2, -fh / 2
        opened = 10 if frames == 11 else 20  # the last frame of the swing
        steel, dark = ("#6f7a8c", "#3a4254") if view != 17 else ("#5a3720", "#2a180c")
        body = [rrect(x0 - 30, y0 - 30, fw + 60, fh + 60, 26, "#00000060"),
                rrect(x0 - 30, y0 - 34, fw + 60, fh + 60, 26, dark, "#1b2333", 5),
                rrect(x0, y0, fw, fh, 16, "#120c08" if view != 17 else "#fff3c4")]
        c = self.m.clip(entry["link"], frames=frames, resting=True, linkage=entry["link"], shapes=body)
        if view == 17:  # the way out: sky and the sun beyond the door
            c.place(self.once("door17view", lambda: self.m.shape("Door17.beyond", [
                rect(x0, y0, fw, fh * 0.6, "#9fd3f0"), rect(x0, y0 + fh * 0.6, fw, fh * 0.4, "#7fbf6a"),
                circle(x0 + fw * 0.7, y0 + fh * 0.3, 46, "#fff3a0")] + ic.mountain(x0, y0 + fh * 0.35, fw, fh * 0.3,
                                                                                  "#6a8fb0"))), first=2, last=frames)
        door = self.m.shape(f"{entry['link']}.door", [
            rrect(0, 0, fw, fh, 16, steel, dark, 6), rrect(22, 110, fw - 44, 200, 14, "#232a35", dark, 3),
            rrect(fw - 40, fh / 2 - 60, 20, 120, 8, "#c9d1dc", dark, 3)]
            + [circle(x, y, 7, "#b5bdc9", dark, 2) for x in (24, fw - 24) for y in (24, fh - 24)]
            + ic.padlock(fw - 80, 60, 56, "#c9d1dc", dark))
        swing = [{"frame": f, "x": x0, "y": y0, "scaleX": round(1 - 0.92 * (f - 1) / (opened - 1), 3)}
                 for f in range(2, opened + 1)]
        c.place(door, x=x0, y=y0, first=1, last=opened, keys=swing)
        emblem = self.emblem(entry["emblem"][0], entry["emblem"][1], 40)
        c.place(emblem, x=x0 + 70, y=y0 + 60, first=1, last=opened,
                keys=[{"frame": f, "x": x0 + 70 * (1 - 0.92 * (f - 1) / (opened - 1)), "y": y0 + 60,
                       "scaleX": round(1 - 0.92 * (f - 1) / (opened - 1), 3)} for f in range(2, opened + 1)])
        for k in range(n):
            x = (k - (n - 1) / 2) * pitch
            rel = x - x0
            ks = [{"frame": f, "x": round(x0 + rel * (1 - 0.92 * (f - 1) / (opened - 1)), 2), "y": 0,
                   "scaleX": round(1 - 0.92 * (f - 1) / (opened - 1), 3)} for f in range(2, opened + 1)]
            c.place(self.dial(), name=f"s{k + 1}", x=x, y=0, first=1, last=opened, keys=ks)
        if entry["reward"]:
            glow = self.once("lockglow", lambda: self.m.shape("LockGlow", [circle(0, 0, 110, "#fff3a030")]))
            place_moving(c, glow, opened + 1, frames, {"alpha": 0.2}, {"alpha": 1})
            c.place(self.P.object(entry["reward"]), name=f"object{entry['reward']}", x=0, y=20, first=frames)
        else:
            light = self.m.shape("Door17.light", [rect(-W2, -H2, 2 * W2, 2 * H2, "#fffbe8")])
            place_moving(c, light, opened + 1, frames, {"alpha": 0}, {"alpha": 1}, opened + 1, frames, ease="linear")
        return c

    def drawer_lock(self, link, object_scale=1.0):
        """The zoom11 drawer lock (and its copy under `link`): frame 1 a desk whose drawer front `mc`
        is shut; frame 2 the drawer pulled out on a lock plate of five dials; frame 3 the plate's
        shackle springs; frame 4 the plate lies open and the crowbar lies in the drawer."""
        entry = LOCKS[11]
        n = len(entry["answer"])
        pitch = 124
        w = n * pitch + 160
        body = [ellipse(-w / 2 - 20, 250, w + 40, 50, "#00000050"),
                rect(-w / 2, -250, w, 40, WOOD_LIGHT, WOOD_DARK, 4),  # the desk top
                rect(-w / 2 + 10, -210, w - 20, 460, WOOD, WOOD_DARK, 5),
                rect(-w / 2 + 30, -190, w - 60, 420, "#2a180c")]  # the drawer's bay
        c = self.m.clip(link, frames=4, resting=True, linkage=link, shapes=body)
        front = self.m.clip(f"{link}.front", shapes=[
            rect(0, 0, w - 60, 420, WOOD_LIGHT, WOOD_DARK, 5), rect(20, 20, w - 100, 380, None, "#5a372080", 3),
            rrect((w - 60) / 2 - 80, 180, 160, 40, 14, GOLD, GOLD_DARK, 3)]
            + shared.emblem_shapes(entry["emblem"][0], entry["emblem"][1], (w - 60) / 2, 100, 44))
        c.place(front, name="mc", x=-w / 2 + 30, y=-190, first=1)
        drawer = self.m.shape(f"{link}.drawer", [
            rect(-w / 2 + 20, -140, w - 40, 390, "#6e4526", WOOD_DARK, 5),
            rect(-w / 2 + 40, -120, w - 80, 350, "#3d2414"),
            rect(-w / 2 + 10, 230, w - 20, 40, WOOD_LIGHT, WOOD_DARK, 4),
            rrect(-80, 240, 160, 22, 10, GOLD, GOLD_DARK, 2)])
        c.place(drawer, first=2, last=4)
        plate = self.m.shape(f"{link}.plate", [
            rrect(-w / 2 + 50, -110, w - 100, 240, 18, "#7d8796", "#3a4150", 5),
            rrect(-w / 2 + 64, -50, w - 128, 150, 12, "#232a35")]
            + shared.emblem_shapes(entry["emblem"][0], entry["emblem"][1], -w / 2 + 100, -75, 26)
            + ic.padlock(w / 2 - 100, -74, 44, "#c9d1dc", "#3a4150"))
        c.place(plate, first=2, last=3, keys=[hold(3, {"y": -12})])
        for k in range(n):
            c.place(self.dial(), name=f"s{k + 1}", x=(k - (n - 1) / 2) * pitch, y=26, first=2, last=3,
                    keys=[hold(3, {"x": (k - (n - 1) / 2) * pitch, "y": 14})])
        plate_open = self.m.shape(f"{link}.plateopen", [
            rrect(-w / 2 + 50, -210, w - 100, 90, 18, "#7d8796", "#3a4150", 5)]
            + shared.emblem_shapes(entry["emblem"][0], entry["emblem"][1], -w / 2 + 100, -165, 26)
            + shared.shifted(ic.padlock(w / 2 - 100, -160, 44, "#c9d1dc", "#3a4150")[:2], 0, -16)
            + ic.padlock(w / 2 - 100, -160, 44, "#c9d1dc", "#3a4150")[2:])
        c.place(plate_open, first=4)
        c.place(self.P.object(entry["reward"]), name=f"object{entry['reward']}", x=0, y=60, first=4,
                scale=object_scale if object_scale != 1 else None)
        return c

    # ---- the sequences ----

    def keypad_button(self, k):
        """Button k of the zoom14 keypad: frame 1 unlit, frame 2 lit, its number on both."""
        def make():
            b = self.m.clip(f"Seq14Button{k}", frames=2, resting=True)
            b.place(self.once("seq14off", lambda: self.m.shape("Seq14Button.off", [
                rrect(-50, -46, 100, 100, 18, "#00000060"), rrect(-50, -50, 100, 100, 18, "#d8dde6", "#5a6378", 4)])),
                first=1)
            b.place(self.once("seq14on", lambda: self.m.shape("Seq14Button.on", [
                rrect(-60, -60, 120, 120, 26, "#fff3a050"),
                rrect(-50, -50, 100, 100, 18, "#f7d26a", "#b8860b", 4)])), first=2)
            self.place_text(b, str(k), 0, -2, 50, color=INK, first=1, last=2, width=90)
            return b
        return self.once(("keypadbtn", k), make)

    def keypad(self):
        """seq14, view zoom14: a keypad of twelve buttons under the emblem of its clue; solved, the
        compartment beneath it slides open on the medallion (10 frames)."""
        entry = SEQUENCES[14]
        cols, rows, pitch = 4, 3, 118
        w, h = cols * pitch + 90, rows * pitch + 150
        c = self.m.clip(entry["link"], frames=10, resting=True, linkage=entry["link"], shapes=[
            rrect(-w / 2, -h / 2 + 10, w, h + 140, 30, "#00000060"),
            rrect(-w / 2, -h / 2, w, h + 140, 30, "#3a4254", "#1f2533", 6),
            rrect(-w / 2 + 30, h / 2 - 10, w - 60, 120, 14, "#120c08")])
        c.place(self.emblem(entry["emblem"][0], entry["emblem"][1], 30), x=-w / 2 + 56, y=-h / 2 + 48, first=1, last=10)
        c.place(self.once("seq14screen", lambda: self.m.shape("Seq14.screen", [
            rrect(0, 0, w - 160, 56, 10, "#9fe3b0", "#1f2533", 3)])), x=-w / 2 + 110, y=-h / 2 + 20, first=1, last=10)
        for i in range(entry["buttons"]):
            r, k = divmod(i, cols)
            c.place(self.keypad_button(i + 1), name=f"s{i + 1}", x=(k - (cols - 1) / 2) * pitch,
                    y=-h / 2 + 130 + r * pitch, first=1, last=10)
        hatch = self.m.shape("Seq14.hatch", [rrect(0, 0, w - 60, 120, 14, "#5a6378", "#1f2533", 4),
                                             rrect((w - 60) / 2 - 50, 50, 100, 20, 8, "#c9d1dc", "#1f2533", 2)])
        place_moving(c, hatch, 1, 10, {"x": -w / 2 + 30, "y": h / 2 - 10},
                     {"x": -w / 2 + 30, "y": h / 2 - 10, "scaleY": 0.05}, 2, 9)
        c.place(self.P.object(entry["reward"]), name=f"object{entry['reward']}", x=0, y=h / 2 + 50, first=10)
        return c

    def pressed_button(self, k):
        """Button k of zoom16, bound as a pressed button: round, its colour and number; played from
        frame 2 it sinks, glows and comes back up (6 frames)."""
        link = f"{PRESSED_BUTTON}{k}"
        colour = SEQ16_COLOURS[k - 1]
        b = self.m.clip(link, frames=6, resting=True, linkage=link)
        face = self.m.shape(f"{link}.face", [circle(0, 6, 62, shared.darker(colour, 0.5)),
                                             circle(0, 0, 62, colour, "#ffffff", 4),
                                             ellipse(-36, -46, 72, 34, "#ffffff40")])
        flash = self.once("seq16flash", lambda: self.m.shape("Seq16.flash", [circle(0, 0, 80, "#fff3a060")]))
        place_moving(b, flash, 2, 6, {"alpha": 1}, {"alpha": 0}, 2, 6)
        press = [{"frame": f, "x": 0, "y": 0, "scaleX": s, "scaleY": s} for f, s in ((2, 0.86), (3, 0.9), (4, 0.95),
                                                                                  (5, 1.0))]
        b.place(face, first=1, last=6, keys=press)
        self.place_text(b, str(k), 0, -2, 60, color=TEXT, first=1, last=6, width=90)
        return b

    def progress_clip(self):
        """`loadermc`: twelve lights, one per right press; frame 2k lights k of them (frame 1 none, an
        odd frame the lights before it) and the last frame, all twelve, shows the sequence done."""
        presses = len(SEQUENCES[16]["answer"])
        pitch = 40
        w = presses * pitch + 30
        c = self.m.clip("Seq16Progress", frames=LOADER_FRAMES, resting=True,
                        shapes=[rrect(-w / 2, -32, w, 64, 32, "#141f33", GOLD, 3)])
        off = self.m.shape("Seq16Progress.off", [circle(0, 0, 14, "#44597d")])
        on = self.m.shape("Seq16Progress.on", [circle(0, 0, 17, "#f7d26a", "#fff3c4", 2)])
        for k in range(presses):
            x = -w / 2 + 15 + pitch * (k + 0.5)
            lit_from = 2 * (k + 1)
            c.place(off, x=x, first=1, last=lit_from - 1)
            c.place(on, x=x, first=lit_from, last=LOADER_FRAMES)
        c.place(self.m.shape("Seq16Progress.done", [rrect(-w / 2 - 6, -38, w + 12, 76, 38, None, "#9fe3b0", 6)]),
                first=LOADER_FRAMES)
        return c

    def button_board(self):
        """seq16, view zoom16: six coloured buttons under the emblem of their clue and a row of lights
        that counts the right presses; solved, the board's lid lifts off the diamond (10 frames)."""
        entry = SEQUENCES[16]
        w, h = 640, 520
        c = self.m.clip(entry["link"], frames=10, resting=True, linkage=entry["link"], shapes=[
            rrect(-w / 2, -h / 2 + 10, w, h, 30, "#00000060"),
            rrect(-w / 2, -h / 2, w, h, 30, "#44597d", "#24324c", 6),
            rrect(-120, h / 2 - 120, 240, 100, 16, "#120c08")])
        c.place(self.emblem(entry["emblem"][0], entry["emblem"][1], 30), x=-w / 2 + 50, y=-h / 2 + 46, first=1, last=10)
        c.place(self.progress_clip(), name="loadermc", x=45, y=-h / 2 + 50, first=1, last=10)
        for i in range(entry["buttons"]):
            r, k = divmod(i, 3)
            c.place(self.pressed_button(i + 1), name=f"s{i + 1}", x=(k - 1) * 170, y=-h / 2 + 170 + r * 150,
                    first=1, last=10)
        lid = self.m.shape("Seq16.lid", [rrect(0, 0, 240, 100, 16, "#5a6f9a", "#24324c", 4),
                                         rrect(90, 40, 60, 20, 8, GOLD, GOLD_DARK, 2)])
        place_moving(c, lid, 1, 10, {"x": -120, "y": h / 2 - 120}, {"x": 140, "y": h / 2 - 150, "rotation": 20,
                                                                    "alpha": 0}, 2, 9)
        c.place(self.P.object(entry["reward"]), name=f"object{entry['reward']}", x=0, y=h / 2 - 70, first=10)
        return c

    # ---- the lamp panel ----

    def lamp(self):
        def make():
            c = self.m.clip("Zoom15Lamp", frames=2, resting=True)
            c.place(self.m.shape("Zoom15Lamp.dark", [circle(0, 0, 46, "#3a3222", "#1f1a10", 4),
                                                     circle(0, 0, 30, "#6a5a30")]), first=1)
            c.place(self.m.shape("Zoom15Lamp.lit", [circle(0, 0, 70, "#fff3a040"), circle(0, 0, 46, "#f7d26a", "#b8860b", 4),
                                                    circle(-10, -12, 12, "#fffbe0")]), first=2)
            return c
        return self.once("lamp", make)

    def chaser(self):
        """`triger`: the panel's big step button under a screen. On frame k the screen's marker stands
        under lamp k; on frame 5, with the last lamp lit, the screen shows the drawer lock's emblem
        and code. Frame 6 sends it back to frame 1 (6 frames)."""
        entry = LAMPS
        w, h = 700, 300
        c = self.m.clip(entry["chaser"], frames=6, resting=True, linkage=entry["chaser"], shapes=[
            rrect(-w / 2, 0, w, h, 26, "#2a2418", "#1f1a10", 5),
            rrect(-w / 2 + 30, 20, w - 60, 140, 14, "#0e1410", "#5a4a30", 3)]
            + [circle(0, 230, 56, "#a83a30", "#5a1a14", 5), circle(0, 224, 50, "#e0524a", "#fff3a0", 3)]
            + ic.arrow(0, 224, 54, "right", "#fff6d8"))
        marker = self.once("chasermark", lambda: self.m.shape("Chaser.marker", [
            polygon([(-18, 40), (18, 40), (0, 22)], "#f7d26a")]))
        for k in range(1, 6):
            c.place(marker, x=(k - 3) * 130, y=10, first=k)
        code = self.lock_clue(11)
        c.place(code, x=-(110 + 74 * 5) / 2, y=35, first=entry["shows_code_on"])
        return c

    def lamp_panel(self):
        """lamps15, view zoom15: five lamps in a row over the step button; each tap lights the next."""
        entry = LAMPS
        c = self.m.clip(entry["link"], resting=True, linkage=entry["link"], shapes=[
            rrect(-400, -200, 800, 590, 30, "#00000060"), rrect(-400, -210, 800, 590, 30, "#3a3222", "#1f1a10", 5),
            rrect(-370, -180, 740, 140, 70, "#1f1a10")])
        for k in range(1, entry["lamps"] + 1):
            c.place(self.lamp(), name=f"s{k}", x=(k - 3) * 130, y=-110)
            self.place_text(c, str(k), (k - 3) * 130, -20, 30, color=CREAM, width=50)
        c.place(self.chaser(), name="triger", x=0, y=40)
        return c

    # ---- the slide puzzle ----

    TILE = 130
    PITCH = 140

    def picture_shapes(self):
        return shared.picture_shapes(3 * self.TILE, "#c0392b")

    def piece(self, f):
        """Piece f (1 to 8) of the picture around its centre: the part that belongs on place f."""
        def make():
            row, col = divmod(SLIDE_GRID.index(f), 3)
            t = self.TILE
            return self.m.shape(f"SlidePiece{f}", shifted_by(cut(self.picture_shapes(), col * t, row * t, t, t),
                                                              -t / 2, -t / 2))
        return self.once(("piece", f), make)

    def picture(self):
        """The whole picture, 3 tiles by 3, from (0, 0)."""
        s = 3 * self.TILE
        return self.once("slidepic", lambda: self.m.shape("Slide.picture", cut(self.picture_shapes(), 0, 0, s, s)))

    def slide_tile(self):
        """A tile: frame f (1 to 8) shows the picture's piece that belongs on place f, with f on it;
        frame 9 is the blank, an empty socket."""
        def make():
            t = self.m.clip("SlideTile", frames=9, resting=True)
            tile = self.TILE
            edge = self.m.shape("SlideTile.edge", [rrect(-tile / 2, -tile / 2, tile, tile, 8, None, "#ffffffc0", 3)])
            badge = self.m.shape("SlideTile.badge", [circle(0, 0, 19, "#141f33e0", "#ffffff", 2)])
            for f in range(1, 9):
                t.place(self.piece(f), first=f)
                t.place(edge, first=f)
                t.place(badge, x=-tile / 2 + 26, y=-tile / 2 + 26, first=f)
                self.place_text(t, str(f), -tile / 2 + 26, -tile / 2 + 25, 24, color=TEXT, first=f, width=36)
            t.place(self.m.shape("SlideTile.blank", [rrect(-tile / 2, -tile / 2, tile, tile, 12, "#120c08",
                                                           "#6b4226", 3)]), first=9)
            return t
        return self.once("slidetile", make)

    def tile_box(self):
        """`m1zm75`: the nine tiles on their places, q9 q1 q2 / q3 q4 q5 / q6 q7 q8, each showing the
        blank until the puzzle sets its start frame."""
        def make():
            c = self.m.clip("Slide.tiles")
            for i, place in enumerate(SLIDE_GRID):
                row, col = divmod(i, 3)
                c.place(self.slide_tile(), name=f"q{place}", x=(col - 1) * self.PITCH, y=(row - 1) * self.PITCH)
            return c
        return self.once("tilebox", make)

    def slide_puzzle(self, copy=False, object_scale=1.0):
        """slide8, view zoom8 (and its copy, without the skip): the board of nine places with the
        tiles in `m1zm75` on frame 1, and the skip beside it; solved, the whole picture shines and a
        drawer under the board slides out with the green book on frame 11."""
        link = SLIDE["copy"] if copy else SLIDE["link"]
        half = 1.5 * self.PITCH + 30
        c = self.m.clip(link, frames=11, resting=True, linkage=link, shapes=[
            rrect(-half, -half + 10, 2 * half, 2 * half, 28, "#00000060"),
            rrect(-half, -half, 2 * half, 2 * half, 28, "#5a3720", "#2a180c", 6),
            rrect(-half + 16, -half + 16, 2 * half - 32, 2 * half - 32, 18, "#2a180c")])
        c.place(self.tile_box(), name="m1zm75", first=1)
        s = 3 * self.TILE
        c.place(self.picture(), x=-s / 2, y=-s / 2, first=2, last=11)
        shine = self.once("slideshine", lambda: self.m.shape("Slide.shine", [
            rrect(-s / 2 - 10, -s / 2 - 10, s + 20, s + 20, 20, None, "#fff3a0", 10)]))
        place_moving(c, shine, 2, 11, {"alpha": 0.2}, {"alpha": 1}, 2, 6)
        if copy:  # the room's copy keeps the book on the picture, clear of the strip below it
            c.place(self.P.object(SLIDE["reward"]), name=f"object{SLIDE['reward']}", x=0, y=0, first=11,
                    scale=object_scale)
            return c
        tray = self.once("slidetray", lambda: self.m.shape("Slide.tray", [
            rrect(-150, 0, 300, 130, 16, WOOD_LIGHT, WOOD_DARK, 4), rrect(-130, 14, 260, 100, 10, "#3d2414")]))
        place_moving(c, tray, 4, 11, {"x": 0, "y": half - 140, "alpha": 0}, {"x": 0, "y": half - 20}, 4, 10)
        c.place(self.P.object(SLIDE["reward"]), name=f"object{SLIDE['reward']}", x=0, y=half + 44, first=11)
        c.place(self.skip_button(), name="skip", x=half + 40, y=half - 100, first=1)
        return c

    def skip_button(self):
        def make():
            return localised_clip(self.m, "Slide.skip", self.captions["skip"], 230, 100, size=40, color=TEXT,
                                  shapes=[rrect(0, 6, 230, 100, 30, "#1f7a3a"),
                                          rrect(0, 0, 230, 100, 30, "#3fbf5f", "#1f7a3a", 3)],
                                  box=(16, 0, 198, 100))
        return self.once("skip", make)

    def reference(self):
        """The finished picture, small: what the board must show, with the top-left corner empty."""
        def make():
            s = 3 * self.TILE
            c = self.m.clip("Slide.reference", shapes=[rrect(-12, -12, s + 24, s + 24, 20, "#2a180c", GOLD, 4)])
            c.place(self.picture())
            c.place(self.m.shape("Slide.refblank", [rect(0, 0, self.TILE, self.TILE, "#120c08")]))
            c.place(self.m.shape("Slide.refgrid", [rect(self.TILE - 2, 0, 4, s, "#2a180c"),
                                                   rect(2 * self.TILE - 2, 0, 4, s, "#2a180c"),
                                                   rect(0, self.TILE - 2, s, 4, "#2a180c"),
                                                   rect(0, 2 * self.TILE - 2, s, 4, "#2a180c")]))
            badge = self.m.shape("Slide.refbadge", [circle(0, 0, 26, "#141f33e0", "#ffffff", 3)])
            for i, place in enumerate(SLIDE_GRID):
                if place == SLIDE_BLANK:
                    continue
                row, col = divmod(i, 3)
                x, y = col * self.TILE + 34, row * self.TILE + 34
                c.place(badge, x=x, y=y)
                self.place_text(c, str(place), x, y - 1, 34, color=TEXT, width=50)
            return c
        return self.once("slideref", make)


def shifted_by(shapes, dx, dy):
    return [polygon([(op[1] + dx, op[2] + dy) for op in sh["path"] if op[0] != "Z"], sh.get("fill"), sh.get("stroke"),
                    sh.get("strokeWidth")) for sh in shapes]


W2, H2 = 800, 450  # half the design area: the zoom17 light fills it
