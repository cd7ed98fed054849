"""Level 1's items and the props its code drives, for make_level_one.py.

Items 1 to 14 are drawn with the icon set that every level shares (the item
drawings of assets/levels/make_level.py) in level 1's own colours, each on
its number badge. The props are the clips that level 1's classes bind by
linkage name (src/level_one/LevelOneItems.h names them): the four drop
targets, the two slot panels and their slots, the two lids, the gate of room
main3 and the item holder of view zoom13. Every drop target shows a faint
picture of the item it takes where the item goes, and a panel's slots each
show the item that belongs there; the rewards lie on the clips' last frames
as `object<N>`, the tappable pick-up of item N.

Animations are per-frame keys at 30 frames per second (keys()).
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folders clean
sys.path.insert(0, os.path.join(HERE, "..", "levels"))

import icons as ic  # noqa: E402
import make_level as shared  # noqa: E402
from art import circle, ellipse, path, polygon, rect, rrect  # noqa: E402

INK = "#1b2333"
NAVY = "#141f33"
GOLD = "#f2b632"
GOLD_DARK = "#9a6a12"
CREAM = "#fff6d8"
WOOD, WOOD_DARK, WOOD_LIGHT = "#8a5a33", "#5a3720", "#b07a48"
METAL, METAL_DARK = "#9aa3b5", "#5a6378"

ITEMS = 14
OBJECT_R = 50  # a pick-up takes taps over a circle of this radius


# ---- motion ---------------------------------------------------------------------------------

_DEFAULTS = {"x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1}


def keys(first, last, start, end, ease="out"):
    """The keys of frames first+1..last that move a placement from `start` (its state on frame
    `first`) to `end`; both are dicts of x, y, scaleX, scaleY, rotation and alpha."""
    out = []
    for f in range(first + 1, last + 1):
        t = (f - first) / (last - first)
        if ease == "out":
            t = 1 - (1 - t) ** 2
        k = {"frame": f}
        for p, d in _DEFAULTS.items():
            a, b = start.get(p, d), end.get(p, d)
            k[p] = round(a + (b - a) * t, 3)
        out.append(k)
    return out


def hold(frame, state):
    """One key that sets `state` from `frame` on."""
    k = {"frame": frame}
    for p, d in _DEFAULTS.items():
        k[p] = state.get(p, d)
    return k


def place_moving(clip, sym, first, last, start, end, move_first=None, move_last=None, name=None, ease="out"):
    """Places sym on frames first..last at `start`, moving to `end` over move_first..move_last
    (default the whole span) and resting there."""
    mf = first if move_first is None else move_first
    ml = last if move_last is None else move_last
    ks = [hold(f, start) for f in range(first + 1, mf + 1)][-1:] if mf > first else []
    ks += keys(mf, ml, start, end, ease)
    if ml < last:
        ks.append(hold(ml + 1, end))
    s = dict(_DEFAULTS)
    s.update(start)
    clip.place(sym, name=name, x=s["x"], y=s["y"], sx=s["scaleX"], sy=s["scaleY"], rotation=s["rotation"],
               alpha=s["alpha"], first=first, last=last, keys=ks)


def up_arrow(cx, cy, s, fill):
    return [polygon([(cx - s * 0.18, cy + s * 0.5), (cx - s * 0.18, cy), (cx - s * 0.5, cy), (cx, cy - s * 0.55),
                     (cx + s * 0.5, cy), (cx + s * 0.18, cy), (cx + s * 0.18, cy + s * 0.5)], fill)]


# ---- item drawings ------------------------------------------------------------------------

def gear_icon(c="#c98a3a"):
    return [circle(0, 3, 33, "#00000040")] + ic.gear(0, 0, 33, c, "#3b2a12") + \
        [circle(0, 0, 20, None, shared.darker(c, 0.4), 3)]


def casket_icon():
    return [rrect(-32, -8, 64, 40, 5, WOOD, WOOD_DARK, 3), rrect(-34, -26, 68, 22, 8, WOOD_LIGHT, WOOD_DARK, 3),
            rect(-32, -6, 64, 4, GOLD_DARK), rrect(-7, -12, 14, 18, 3, GOLD, GOLD_DARK, 2),
            rect(-26, 6, 4, 22, GOLD_DARK), rect(22, 6, 4, 22, GOLD_DARK)]


def diamond_icon(c):
    return [circle(0, 0, 32, "#2a2f3a", "#ffffff", 3),
            polygon([(0, -24), (18, -4), (0, 24), (-18, -4)], c, shared.lighter(c, 0.35), 2),
            polygon([(0, -24), (6, -4), (0, 24), (-6, -4)], shared.lighter(c, 0.25))]


def medallion_icon():
    sun = "#f7c948"
    dots = [circle(21 * math.cos(math.radians(k * 45)), 21 * math.sin(math.radians(k * 45)), 4, sun) for k in range(8)]
    return [circle(0, 2, 31, "#00000040"), circle(0, 0, 30, "#2f6f8f", "#ffffff", 3)] + dots + \
        [circle(0, 0, 12, sun, "#b8860b", 2)]


def locket_icon():
    red, dark = "#c0392b", "#6e1a12"
    heart = path([["M", 0, 30], ["C", -36, 6, -34, -26, -12, -26], ["C", -4, -26, 0, -18, 0, -14],
                  ["C", 0, -18, 4, -26, 12, -26], ["C", 34, -26, 36, 6, 0, 30], ["Z"]], red, dark, 3)
    return [circle(0, -30, 6, None, GOLD, 3), heart, circle(0, 0, 8, GOLD, GOLD_DARK, 2),
            ellipse(-20, -18, 12, 8, "#ffffff70")]


def item_icon(n):
    """The drawing of level 1's item n (1 to 14), around (0, 0) in about 76 by 76 units."""
    return {
        1: lambda: shared.item_clue("#f4ead2"),
        2: lambda: shared.item_button("#e0524a"),
        3: lambda: shared.item_button("#3a8fd9"),
        4: gear_icon,
        5: lambda: shared.item_crowbar("#c8453c"),
        6: lambda: shared.item_symbol("triangle", "#e0524a"),
        7: casket_icon,
        8: lambda: shared.item_symbol("moon", "#3a8fd9"),
        9: lambda: shared.item_symbol("star", "#f2b632"),
        10: lambda: shared.item_book("#3f8f5f"),
        11: lambda: diamond_icon("#8f5bd6"),
        12: lambda: shared.item_key("#c9d1dc"),
        13: medallion_icon,
        14: locket_icon,
    }[n]()


class Props:
    """Builds each shared symbol once, on the movie `m`."""

    def __init__(self, m):
        self.m = m
        self._made = {}
        # The clues some props show once open, by the prop's instance name (make_level_one.py
        # sets them from level_puzzles.py).
        self.clues = {}

    def once(self, key, make):
        if key not in self._made:
            self._made[key] = make()
        return self._made[key]

    # ---- items ----

    def place_item(self, clip, n, x, y, scale=1.0, first=1, last=None, alpha=1, badge=True):
        """Item n's icon around (x, y), with its number on a badge. Shapes and a text that take no
        taps of their own: a tap on the drawing reaches the clip that holds it."""
        sid = f"Item{n}" if badge else f"Item{n}.plain"
        icon = self.once(sid, lambda: self.m.shape(sid, item_icon(n)
                                                   + ([circle(27, 27, 15, NAVY, "#ffffff", 2)] if badge else [])))
        sc = scale if scale != 1 else None
        clip.place(icon, x=x, y=y, scale=sc, first=first, last=last, alpha=alpha)
        if badge:
            tid = self.once(f"ItemNo{n}", lambda: self.m.text(f"ItemNo{n}", str(n), 30, 26, size=18, color="#ffffff",
                                                              bold=True))
            clip.place(tid, x=x + 12 * scale, y=y + 14 * scale, scale=sc, first=first, last=last, alpha=alpha)

    def item_sprite(self, n):
        """Item n alone, as a symbol of its own around (0, 0), for motions."""
        def make():
            c = self.m.clip(f"ItemSprite{n}")
            self.place_item(c, n, 0, 0)
            return c
        return self.once(("sprite", n), make)

    def silhouette(self, clip, n, x, y, scale=1.0, first=1, last=None, r=50):
        """Where item n belongs: its picture faint in a dark socket."""
        sock = self.once(("socket", r), lambda: self.m.shape(f"ItemSocket{r}", [
            circle(0, 0, r, "#00000060", "#fff3a0b0", 4), circle(0, 0, r - 8, None, "#ffffff30", 2)]))
        clip.place(sock, x=x, y=y, scale=scale if scale != 1 else None, first=first, last=last)
        self.place_item(clip, n, x, y, scale=scale * r / 50, first=first, last=last, alpha=0.5, badge=False)

    def tween_clip(self):
        """`tweenMc`: item F on frame F, around its centre: the item flying to its slot and the copy
        a player drags, drawn at full size above the scene."""
        c = self.m.clip("tweenMc", frames=ITEMS, resting=True, linkage="tweenMc")
        for f in range(1, ITEMS + 1):
            c.place(self.once("TweenShadow", lambda: self.m.shape("TweenShadow", [ellipse(-34, 30, 68, 18, "#00000050")])),
                    first=f)
            self.place_item(c, f, 0, 0, first=f)
        return c

    def object(self, n):
        """The pick-up of item n lying in a scene: the item on a soft shadow with two glints; it takes
        taps over a circle of 100 units."""
        def make():
            c = self.m.clip(f"Object{n}", shapes=[circle(0, 0, OBJECT_R, "#00000000"),
                                                  ellipse(-40, 28, 80, 22, "#00000050")])
            self.place_item(c, n, 0, 0, scale=1.15)
            glint = self.once("Glint", lambda: self.m.shape("Glint", ic.star(0, 0, 9, "#fffbe0", "#fff3a0")))
            c.place(glint, x=-34, y=-32)
            c.place(glint, x=38, y=-14, scale=0.7)
            return c
        return self.once(("object", n), make)

    # ---- drop targets ----

    def chest_target(self):
        """zm1, view zoom1: a chest whose lock bears the red ring of the clue card. The card slides
        into the lock, the ring glows, the lid opens and button 2 rises out of it (86 frames)."""
        c = self.m.clip("Zoom1DropTarget", frames=86, resting=True, linkage="Zoom1DropTarget",
                        shapes=[ellipse(30, 400, 540, 50, "#00000050"),
                                rect(40, 170, 520, 240, WOOD, WOOD_DARK, 5),
                                rect(40, 250, 520, 10, WOOD_DARK), rect(40, 330, 520, 10, WOOD_DARK),
                                rect(110, 170, 30, 240, METAL_DARK), rect(460, 170, 30, 240, METAL_DARK),
                                rrect(240, 200, 120, 150, 16, GOLD, GOLD_DARK, 4),
                                circle(300, 250, 24, None, "#c0392b", 6),
                                rrect(262, 300, 76, 14, 7, INK)])
        inside = self.m.shape("Zoom1DropTarget.inside", [rect(48, 150, 504, 24, "#1a0f08")])
        c.place(inside, first=35, last=86)
        lid = self.m.shape("Zoom1DropTarget.lid", [rrect(0, 0, 520, 90, 36, WOOD_LIGHT, WOOD_DARK, 5),
                                                  rect(70, 0, 30, 90, METAL_DARK), rect(420, 0, 30, 90, METAL_DARK),
                                                  rect(0, 70, 520, 20, WOOD, WOOD_DARK, 3)])
        place_moving(c, lid, 1, 34, {"x": 40, "y": 80}, {"x": 40, "y": 80, "scaleY": 0.25}, 30, 34)
        lid_open = self.m.shape("Zoom1DropTarget.lidopen", [rrect(0, -150, 520, 150, 36, "#6e4526", WOOD_DARK, 5),
                                                           rect(70, -150, 30, 150, METAL_DARK),
                                                           rect(420, -150, 30, 150, METAL_DARK)])
        place_moving(c, lid_open, 35, 86, {"x": 40, "y": 160, "scaleY": 0.2}, {"x": 40, "y": 160}, 35, 44)
        # The card goes into the lock, and the lock's ring lights up.
        card = self.item_sprite(1)
        place_moving(c, card, 2, 16, {"x": 300, "y": 110, "alpha": 0.6}, {"x": 300, "y": 300, "scaleY": 0.3}, 2, 16)
        ring = self.m.shape("Zoom1DropTarget.glow", [circle(0, 0, 30, "#ff8a7a60", "#fff3a0", 6)])
        place_moving(c, ring, 17, 34, {"x": 300, "y": 250, "scaleX": 0.8, "scaleY": 0.8},
                     {"x": 300, "y": 250, "scaleX": 1.8, "scaleY": 1.8, "alpha": 0.2})
        light = self.m.shape("Zoom1DropTarget.light", [polygon([(-230, 0), (230, 0), (150, -150), (-150, -150)],
                                                               "#fff3a040")])
        place_moving(c, light, 45, 86, {"x": 300, "y": 160, "alpha": 0}, {"x": 300, "y": 160, "alpha": 1}, 45, 60)
        place_moving(c, self.item_sprite(2), 60, 85, {"x": 300, "y": 175, "alpha": 0.3}, {"x": 300, "y": 120}, 60, 85)
        c.place(self.object(2), name="object2", x=300, y=120, first=86)
        return c

    def machine_target(self):
        """zm10, view zoom10: a machine with a lever and an empty axle drawn with the gear it lacks.
        The gear goes on and turns, the lever swings down and the lamp beside the gate sign turns
        green: the gate of the workshop opens (27 frames)."""
        olive, dark = "#5f6c38", "#3a4222"
        c = self.m.clip("Zoom10DropTarget", frames=27, resting=True, linkage="Zoom10DropTarget",
                        shapes=[ellipse(20, 420, 520, 40, "#00000050"),
                                rrect(20, 110, 480, 320, 26, olive, dark, 5),
                                rrect(40, 130, 440, 280, 18, None, "#ffffff20", 3),
                                circle(180, 300, 78, "#262c16", dark, 4)]
                        + ic.gear(350, 330, 46, "#c0c8a0", olive)
                        + [rrect(280, 140, 200, 90, 14, NAVY, "#c0c8a0", 3)]
                        # The sign of the gate: bars under an arrow.
                        + [rect(300 + k * 22, 168, 8, 48, "#c0c8a0") for k in range(4)]
                        + [rect(294, 164, 92, 8, "#c0c8a0")]
                        + up_arrow(420, 190, 44, "#c0c8a0"))
        self.silhouette(c, 4, 180, 300, scale=1.6, r=60, first=1, last=1)
        red = self.m.shape("Zoom10DropTarget.red", [circle(0, 0, 20, "#e0524a", "#6e1a12", 3)])
        green = self.m.shape("Zoom10DropTarget.green", [circle(0, 0, 26, "#3fbf5f", "#fff3a0", 4),
                                                       circle(0, 0, 40, None, "#9fe3b080", 6)])
        c.place(red, x=250, y=180, first=1, last=20)
        c.place(green, x=250, y=180, first=21, last=27)
        place_moving(c, self.m.shape("Zoom10DropTarget.gearglow", [circle(0, 0, 80, "#fff3a030")]), 21, 27,
                     {"x": 180, "y": 300, "alpha": 0.2}, {"x": 180, "y": 300, "alpha": 1})
        gear = self.item_sprite(4)
        c.place(gear, x=180, y=300, scale=1.6, first=2, last=8, alpha=0.4,
                keys=keys(2, 8, {"x": 180, "y": 240, "scaleX": 1.2, "scaleY": 1.2, "alpha": 0.4},
                          {"x": 180, "y": 300, "scaleX": 1.6, "scaleY": 1.6}))
        c.place(gear, x=180, y=300, scale=1.6, first=9, last=27,
                keys=keys(9, 20, {"x": 180, "y": 300, "scaleX": 1.6, "scaleY": 1.6},
                          {"x": 180, "y": 300, "scaleX": 1.6, "scaleY": 1.6, "rotation": 360}, ease="linear")
                + [hold(21, {"x": 180, "y": 300, "scaleX": 1.6, "scaleY": 1.6})])
        lever = self.m.shape("Zoom10DropTarget.lever", [rect(-10, -230, 20, 230, METAL_DARK, INK, 2),
                                                       circle(0, -236, 28, "#e0524a", "#8e2a25", 4),
                                                       circle(0, 0, 22, METAL, INK, 3)])
        place_moving(c, lever, 1, 27, {"x": 560, "y": 390, "rotation": -10}, {"x": 560, "y": 390, "rotation": 60},
                     12, 20)
        return c

    def crate_target(self):
        """zm12, view zoom12: a nailed crate with a gap under its lid where the crowbar is drawn. The
        crowbar prises the lid off, and the triangle gem and the locket lie inside (10 frames)."""
        planks = "#b08a50"
        c = self.m.clip("Zoom12DropTarget", frames=10, resting=True, linkage="Zoom12DropTarget",
                        shapes=[ellipse(20, 400, 520, 40, "#00000050"),
                                rect(30, 160, 500, 250, planks, "#6b4a1e", 5),
                                rect(30, 240, 500, 8, "#8a6a32"), rect(30, 320, 500, 8, "#8a6a32"),
                                polygon([(40, 170), (70, 170), (520, 400), (490, 400)], "#8a6a32"),
                                rect(40, 150, 480, 16, "#2a1a08")])
        inside = self.m.shape("Zoom12DropTarget.inside", [rect(40, 150, 480, 60, "#1a0f06"),
                                                          rect(40, 200, 480, 12, "#3a2410")])
        c.place(inside, first=6, last=10)
        lid = self.m.shape("Zoom12DropTarget.lid", [rect(0, 0, 520, 52, "#c49a5c", "#6b4a1e", 4),
                                                   rect(0, 24, 520, 5, "#8a6a32")]
                           + [circle(x, 26, 5, METAL_DARK) for x in (30, 180, 340, 490)])
        place_moving(c, lid, 1, 10, {"x": 20, "y": 110}, {"x": -80, "y": -20, "rotation": -14, "alpha": 0.0}, 4, 9)
        self.silhouette(c, 5, 450, 150, scale=1.1, r=48, first=1, last=1)
        bar = self.item_sprite(5)
        place_moving(c, bar, 2, 6, {"x": 450, "y": 120, "scaleX": 1.4, "scaleY": 1.4, "alpha": 0.5},
                     {"x": 460, "y": 110, "scaleX": 1.4, "scaleY": 1.4, "rotation": -30})
        c.place(self.object(6), name="object6", x=190, y=170, first=10)
        c.place(self.object(14), name="object14", x=370, y=170, first=10)
        return c

    def button_target(self):
        """in1, close-up iner1: the big button 2 with a socket in its middle showing button 3. Button
        3 drops in, the two halves of the face slide apart and the star gem rises (24 frames)."""
        red, rim = "#e0524a", "#8e2a25"
        c = self.m.clip("Iner1DropTarget", frames=24, resting=True, linkage="Iner1DropTarget",
                        shapes=[ellipse(60, 420, 480, 50, "#00000050"), circle(300, 240, 220, rim),
                                circle(300, 240, 190, "#24100c"), circle(300, 240, 150, None, GOLD, 4)])
        left = self.m.shape("Iner1DropTarget.left", [path([["M", 0, -200], ["C", -270, -200, -270, 200, 0, 200], ["Z"]],
                                                          red, rim, 5),
                                                     ellipse(-170, -150, 90, 50, "#ffffff40")])
        right = self.m.shape("Iner1DropTarget.right", [path([["M", 0, -200], ["C", 270, -200, 270, 200, 0, 200], ["Z"]],
                                                            red, rim, 5)])
        place_moving(c, left, 1, 24, {"x": 300, "y": 240}, {"x": 120, "y": 240, "alpha": 0.9}, 10, 18)
        place_moving(c, right, 1, 24, {"x": 300, "y": 240}, {"x": 480, "y": 240, "alpha": 0.9}, 10, 18)
        big2 = self.m.text("Iner1DropTarget.two", "2", 120, 110, size=90, color="#ffffff", bold=True)
        c.place(big2, x=360, y=70, first=1, last=9)
        self.silhouette(c, 3, 300, 240, scale=1.6, r=72, first=1, last=1)
        b3 = self.item_sprite(3)
        place_moving(c, b3, 2, 12, {"x": 300, "y": 150, "scaleX": 1.2, "scaleY": 1.2, "alpha": 0.5},
                     {"x": 300, "y": 240, "scaleX": 1.6, "scaleY": 1.6}, 2, 8)
        place_moving(c, self.item_sprite(9), 16, 23, {"x": 300, "y": 280, "alpha": 0.2}, {"x": 300, "y": 240})
        c.place(self.object(9), name="object9", x=300, y=240, first=24)
        return c

    # ---- slot panels ----

    def panel_slot(self, panel_link, k, item):
        """Slot s<k> of a panel: an empty socket with its item faint on frame 1; played from frame 2
        the item settles into it, and the last frame shows it in place with a gold rim (8 frames)."""
        link = f"{panel_link}Slot{k}"
        c = self.m.clip(link, frames=8, resting=True, linkage=link)
        self.silhouette(c, item, 0, 0, scale=1.0, r=56, first=1, last=1)
        filled = self.once("PanelSlot.filled", lambda: self.m.shape("PanelSlot.filled", [
            circle(0, 0, 56, "#00000070", GOLD, 5)]))
        c.place(filled, first=2, last=8)
        place_moving(c, self.item_sprite(item), 2, 8, {"scaleX": 0.5, "scaleY": 0.5, "alpha": 0.4},
                     {"scaleX": 1.2, "scaleY": 1.2}, 2, 7)
        shine = self.once("PanelSlot.shine", lambda: self.m.shape("PanelSlot.shine", [
            circle(0, 0, 64, None, "#fff3a0", 6)]))
        c.place(shine, first=8)
        return c

    def drawers_panel(self):
        """zm9, view zoom9: a chest of drawers whose top board holds four gem sockets. With all four
        gems in place the top drawer slides out, and the key lies in it (10 frames)."""
        c = self.m.clip("Zoom9SlotPanel", frames=10, resting=True, linkage="Zoom9SlotPanel",
                        shapes=[ellipse(10, 470, 680, 40, "#00000050"),
                                rect(20, 60, 660, 430, WOOD, WOOD_DARK, 5),
                                rrect(40, 78, 620, 196, 18, "#3d2414", GOLD, 4),
                                rect(40, 395, 620, 80, WOOD_LIGHT, WOOD_DARK, 3),
                                rrect(320, 427, 60, 16, 6, GOLD, GOLD_DARK, 2)])
        inside = self.m.shape("Zoom9SlotPanel.inside", [rect(40, 290, 620, 70, "#1a0f08"),
                                                        rect(40, 290, 620, 10, "#00000080")])
        c.place(inside, first=2, last=10)
        drawer = self.m.shape("Zoom9SlotPanel.drawer", [rect(0, 0, 620, 80, WOOD_LIGHT, WOOD_DARK, 3),
                                                        rrect(280, 32, 60, 16, 6, GOLD, GOLD_DARK, 2)])
        place_moving(c, drawer, 1, 10, {"x": 40, "y": 295}, {"x": 28, "y": 352, "scaleX": 1.04, "scaleY": 1.1}, 2, 9)
        for k, item in enumerate((6, 8, 9, 11), start=1):
            c.place(self.panel_slot("Zoom9SlotPanel", k, item), name=f"s{k}", x=130 + (k - 1) * 147, y=176,
                    first=1, last=10)
        c.place(self.object(12), name="object12", x=350, y=318, first=10)
        return c

    def switch_panel(self):
        """zm4, view zoom4: a wall panel with a keyhole socket and a medallion socket under a closed
        hatch. With both in place the hatch slides open on a dark screen (10 frames)."""
        c = self.m.clip("Zoom4SlotPanel", frames=10, resting=True, linkage="Zoom4SlotPanel",
                        shapes=[rrect(20, 10, 620, 460, 30, "#2b3d5c", GOLD, 6),
                                rrect(40, 30, 580, 420, 22, None, "#7a8aa840", 3),
                                rrect(110, 60, 440, 170, 16, "#0b1220", "#7a8aa8", 4)])
        hatch = self.m.shape("Zoom4SlotPanel.hatch", [rrect(0, 0, 440, 170, 16, "#44597d", "#7a8aa8", 4),
                                                      rect(20, 80, 400, 10, "#24324c")]
                             + [circle(30 + k * 380, 30, 8, METAL) for k in range(2)]
                             + [circle(30 + k * 380, 140, 8, METAL) for k in range(2)])
        place_moving(c, hatch, 1, 10, {"x": 110, "y": 60}, {"x": 110, "y": 60, "scaleY": 0.06}, 2, 10)
        for k, item in enumerate((12, 13), start=1):
            c.place(self.panel_slot("Zoom4SlotPanel", k, item), name=f"s{k}", x=200 + (k - 1) * 260, y=340,
                    first=1, last=10)
        # Open, the screen shows the code of the door in main4.
        if "zm4" in self.clues:
            c.place(self.clues["zm4"], x=126, y=98, scale=0.85, first=10)
        return c

    # ---- lids ----

    def lid(self, link, body, lid_shapes, open_shapes, inside, clue=None):
        """A lid clip: frame 1 closed with the lid `mc` (a button), frame 2 open, with the clue that
        lies inside (symbol, x, y, scale)."""
        c = self.m.clip(link, frames=2, resting=True, linkage=link, shapes=body)
        mc = self.m.clip(f"{link}.mc", shapes=lid_shapes)
        c.place(mc, name="mc", first=1)
        c.place(self.m.shape(f"{link}.open", open_shapes), first=2)
        c.place(self.m.shape(f"{link}.inside", inside), first=2)
        if clue:
            sym, x, y, scale = clue
            c.place(sym, x=x, y=y, scale=scale, first=2)
        return c

    def casket_lid(self):
        """lid2, close-up iner2: the casket of item 7, closed by its lid with a gold clasp; open, its
        lid stands up behind and a sheet of paper in it gives the cabinet's code."""
        body = [ellipse(20, 400, 560, 50, "#00000050"), rrect(40, 190, 520, 220, 20, WOOD, WOOD_DARK, 5),
                rect(40, 250, 520, 8, GOLD_DARK), rect(100, 190, 16, 220, GOLD_DARK), rect(484, 190, 16, 220, GOLD_DARK)]
        lid = [rrect(30, 90, 540, 120, 40, WOOD_LIGHT, WOOD_DARK, 5), rect(30, 180, 540, 16, GOLD_DARK),
               rrect(270, 160, 60, 70, 10, GOLD, GOLD_DARK, 4), circle(300, 190, 8, INK),
               ellipse(90, 106, 200, 30, "#ffffff30")]
        opened = [rrect(30, -40, 540, 160, 40, "#6e4526", WOOD_DARK, 5), rect(30, 110, 540, 16, GOLD_DARK)]
        inside = [rect(60, 120, 480, 130, "#2a1a0e"), rect(70, 126, 460, 118, "#efe4c4", "#8f7a50", 2)]
        clue = self.clues.get("lid2")
        return self.lid("Iner2Lid", body, lid, opened, inside, clue and (clue, 80, 134, 0.92))

    def locket_lid(self):
        """lid4, close-up iner4: the locket of item 14, its heart-shaped cover shut; open, the cover
        hangs at its side and a sheet of paper inside gives the keypad's order."""
        red, dark = "#c0392b", "#6e1a12"

        def heart(cx, cy, s, fill, edge):
            return path([["M", cx, cy + 1.0 * s], ["C", cx - 1.2 * s, cy + 0.2 * s, cx - 1.15 * s, cy - 0.9 * s, cx - 0.4 * s, cy - 0.9 * s],
                         ["C", cx - 0.15 * s, cy - 0.9 * s, cx, cy - 0.6 * s, cx, cy - 0.48 * s],
                         ["C", cx, cy - 0.6 * s, cx + 0.15 * s, cy - 0.9 * s, cx + 0.4 * s, cy - 0.9 * s],
                         ["C", cx + 1.15 * s, cy - 0.9 * s, cx + 1.2 * s, cy + 0.2 * s, cx, cy + 1.0 * s], ["Z"]],
                        fill, edge, 6)

        body = [ellipse(140, 440, 320, 40, "#00000050"), circle(300, 20, 26, None, GOLD, 8), heart(300, 240, 200, "#7a2418", dark)]
        lid = [heart(300, 240, 190, red, dark), circle(300, 220, 40, GOLD, GOLD_DARK, 5), circle(300, 220, 16, "#f7d26a"),
               ellipse(160, 110, 80, 40, "#ffffff50")]
        opened = [heart(-10, 250, 120, "#9a2a1c", dark)]
        inside = [rrect(80, 50, 440, 370, 30, "#efe4c4", "#8f7a50", 3)]
        clue = self.clues.get("lid4")
        return self.lid("Iner4Lid", body, lid, opened, inside, clue and (clue, 101, 65, 1))

    # ---- the gate and the holder ----

    def gate(self):
        """gate1, room main3: a stone arch barred by a portcullis. Played from frame 2 the bars rise
        into the arch; on frame 35 the way through stands open (35 frames)."""
        stone, dark = "#7b7f86", "#3a3d44"
        items = [rect(0, 0, 270, 450, stone, dark, 4)]
        for row, y in enumerate(range(0, 450, 45)):
            for x in range(-45 + (row % 2) * 45, 270, 90):
                items.append(rect(max(0, x), y, min(90, 270 - max(0, x)), 45, None, "#00000030", 2))
        items += [rect(35, 50, 200, 400, "#0e0a12"), path([["M", 35, 110], ["C", 35, 30, 235, 30, 235, 110], ["L", 235, 50],
                                                          ["L", 35, 50], ["Z"]], stone)]
        # The stairs up to the tower, seen through the arch.
        items += [rect(55 + k * 20, 420 - k * 40, 160 - k * 40, 14, "#3a3340") for k in range(4)]
        items += [circle(135, 150, 18, "#f7d26a60")]
        c = self.m.clip("Main3Gate", frames=35, resting=True, linkage="Main3Gate", shapes=items)
        window = self.m.shape("Main3Gate.window", [rect(35, 50, 200, 400, "#000000")])
        c.place(window, first=1, last=35, mask_until=len(c.placements) + 2)
        bars = self.m.shape("Main3Gate.bars", [rect(6 + k * 38, 0, 12, 400, "#4a4e56", "#1f2126", 2) for k in range(6)]
                            + [rect(0, 60 + k * 110, 200, 12, "#4a4e56", "#1f2126", 2) for k in range(4)]
                            + [polygon([(6 + k * 38, 400), (18 + k * 38, 400), (12 + k * 38, 420)], "#4a4e56")
                               for k in range(6)])
        place_moving(c, bars, 1, 35, {"x": 35, "y": 50}, {"x": 35, "y": -370}, 2, 35, ease="linear")
        return c

    def holder(self):
        """holder13, view zoom13: a stand with a velvet cushion on which the casket (item 7) lies."""
        c = self.m.clip("Zoom13ItemHolder", resting=True, linkage="Zoom13ItemHolder",
                        shapes=[ellipse(60, 460, 280, 40, "#00000050"), rect(170, 230, 60, 230, METAL_DARK, INK, 2),
                                ellipse(90, 440, 220, 40, METAL, INK, 3), rrect(60, 170, 280, 70, 20, METAL, INK, 3),
                                ellipse(80, 140, 240, 70, "#8f2a4a", "#4a1020", 3)])
        c.place(self.object(7), name="object7", x=200, y=140)
        return c
