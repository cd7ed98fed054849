#!/usr/bin/env python3
"""Writes the art source of a controller-driven level's movie.

    make_level.py N OUT_DIR

OUT_DIR receives ZovaN.json, which the movie packer turns into the level's
movie. The movie carries art only: its root holds `gamecontainer`, which
holds the art timeline `gameMc` with the frames "add" (frame 1), "start"
(title screen), "game" (play set-up), "main1" (the first room) and "cong"
(completion), and the named children the level controller drives on them.
Every level gets the same structure in its own colours and furniture, with
its number on the title plaque and on the room's door.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHELL_ART = os.path.join(HERE, "..", "shell")
sys.dont_write_bytecode = True  # keep the source folders clean
sys.path.insert(0, SHELL_ART)

import icons as ic  # noqa: E402
from art import Movie, circle, ellipse, localised_clip, polygon, rect, rrect  # noqa: E402

W, H = 1600, 900
FLOOR_Y = 600
CAPTIONS = json.load(open(os.path.join(SHELL_ART, "captions.json"), encoding="utf-8"))["captions"]
CAPTIONS.update(json.load(open(os.path.join(HERE, "captions.json"), encoding="utf-8"))["captions"])

# Per level: wall (top, bottom), floor (light, dark), rug, and the layout
# variant that decides where the window, door and furniture stand.
PALETTES = {
    11: {"wall": ("#1f4f4b", "#2f756e"), "floor": ("#8a5a33", "#5e3a20"), "rug": "#a8453c", "variant": 0},
    12: {"wall": ("#4a1f2a", "#7a3342"), "floor": ("#7b6a55", "#4f4334"), "rug": "#2f6f8f", "variant": 1},
    13: {"wall": ("#3a4222", "#5f6c38"), "floor": ("#6e4a2c", "#4a2f1a"), "rug": "#c08a2e", "variant": 2},
    14: {"wall": ("#1f2d4a", "#344c78"), "floor": ("#8c7048", "#5c472a"), "rug": "#8f3f6f", "variant": 0},
    15: {"wall": ("#3d2347", "#643b74"), "floor": ("#765438", "#4d3522"), "rug": "#3f8f5f", "variant": 1},
    16: {"wall": ("#5a3c12", "#8a6124"), "floor": ("#5c4636", "#3b2c20"), "rug": "#2f4f8f", "variant": 2},
}

TEXT = "#ffffff"
GOLD = "#f2b632"
GOLD_DARK = "#9a6a12"


def mix(a, b, t):
    """The colour t of the way from a to b (both #rrggbb)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


# ---- buttons --------------------------------------------------------------

def pill_shapes(w, h, fill, edge):
    r = h * 0.3
    return [rrect(0, 6, w, h, r, edge), rrect(0, 0, w, h, r, fill, edge, 3),
            rrect(8, 5, w - 16, h * 0.42, r * 0.7, "#ffffff40")]


def round_shapes(d, fill, edge):
    r = d / 2
    return [circle(r, r + 5, r, edge), circle(r, r, r, fill, edge, 3),
            ellipse(r * 0.45, r * 0.15, r * 1.1, r * 0.7, "#ffffff40")]


def loc_button(m, sid, key, w, h, fill, edge, size, icon=None, color=TEXT):
    """A localised button: its art on the canvas, its caption per language
    right of the icon when there is one."""
    box = (h * 0.95, 0, w - h * 1.05, h - 4) if icon else (16, 0, w - 32, h - 4)
    return localised_clip(m, sid, CAPTIONS[key], w, h, size=size, color=color,
                          shapes=pill_shapes(w, h, fill, edge) + (icon or []), box=box)


# ---- the room -------------------------------------------------------------

def wall_and_floor(pal):
    top, bottom = pal["wall"]
    light, dark = pal["floor"]
    items = []
    bands = 10
    for i in range(bands):  # a soft vertical gradient, painted in bands
        items.append(rect(0, i * FLOOR_Y / bands, W, FLOOR_Y / bands + 1, mix(top, bottom, i / (bands - 1))))
    for x, y, w, h in [(120, 80, 520, 260), (820, 40, 640, 300), (380, 300, 700, 220)]:
        items.append(ellipse(x, y, w, h, "#ffffff0c"))  # brush marks
    items.append(rect(0, FLOOR_Y - 50, W, 50, mix(bottom, "#000000", 0.35)))  # skirting
    items.append(rect(0, FLOOR_Y - 54, W, 6, mix(bottom, "#ffffff", 0.25)))
    items.append(rect(0, FLOOR_Y, W, H - FLOOR_Y, dark))
    rows = 6
    y = FLOOR_Y
    for i in range(rows):  # planks get deeper towards the viewer
        h = 18 + i * 14
        items.append(rect(0, y, W, h - 3, mix(dark, light, 0.35 + 0.1 * i)))
        y += h
    for k in range(-6, 7):  # plank seams running to the vanishing point
        x0 = 800 + k * 40
        x1 = 800 + k * 260
        items.append(polygon([(x0 - 1, FLOOR_Y), (x0 + 1, FLOOR_Y), (x1 + 3, H), (x1 - 3, H)], "#00000030"))
    items.append(rect(0, FLOOR_Y, W, 24, "#00000040"))  # shadow under the skirting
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


def room_shapes(pal):
    """The painted room, without the number plate (a text of its own)."""
    items = wall_and_floor(pal)
    v = pal["variant"]
    window_x, door_x, furniture_x, table_x = [(180, 900, 1080, 260), (1000, 240, 560, 1100),
                                              (560, 1120, 160, 200)][v]
    items += window(window_x, 110)
    items += ic.door(door_x, 170, 230, FLOOR_Y - 170)
    items += [rrect(door_x + 55, 120, 120, 44, 8, "#c8a24a", "#7a5a1a", 3)]  # number plate
    items += painting(furniture_x + 20, 120, 220, 160) if v != 1 else bookshelf(furniture_x)
    items += [ellipse(520, 740, 560, 120, "#00000040"), ellipse(520, 728, 560, 120, pal["rug"]),
              ellipse(560, 744, 480, 88, None, "#ffffff40", 4)]
    items += table_and_lamp(table_x)
    return items, door_x


# ---- the movie --------------------------------------------------------------

def build(n):
    pal = PALETTES[n]
    m = Movie(background=pal["wall"][0])

    room_items, door_x = room_shapes(pal)
    room = m.shape("Room", room_items)
    plate = m.text("Room.number", str(n), 120, 50, size=34, color="#3b2a08", bold=True)
    dim = m.shape("Dim", [rect(0, 0, W, H, "#0a0f1ab0")])
    plaque = m.clip("TitlePlaque", shapes=[rrect(0, 10, 560, 250, 40, "#00000060"),
                                           rrect(0, 0, 560, 250, 40, "#2b3d5c", GOLD, 6),
                                           rrect(16, 16, 528, 218, 30, None, "#ffffff22", 2)]
                    + ic.key(110, 125, 110) + ic.door(420, 40, 100, 170))
    plaque.place(m.text("TitlePlaque.number", str(n), 240, 190, size=130, color="#f7d26a"), x=175, y=30)
    rays = m.shape("CongRays", [polygon([(800, 450), (800 + 1400 * dx, 450 + 1400 * dy),
                                         (800 + 1400 * ex, 450 + 1400 * ey)], "#f7d26a14")
                                for dx, dy, ex, ey in [(1, -0.3, 1, 0.2), (-1, -0.3, -1, 0.2), (0.2, -1, -0.2, -1),
                                                       (0.2, 1, -0.2, 1), (1, 0.7, 0.7, 1), (-1, 0.7, -0.7, 1)]])

    # Title-screen and play buttons.
    play = loc_button(m, "StartPlay", "play", 440, 130, "#3fbf5f", "#1f7a3a", 56, icon=ic.play(66, 64, 60))
    cont = loc_button(m, "StartContinue", "continue", 440, 110, "#3a8fd9", "#1d5a93", 44,
                      icon=ic.arrow(56, 54, 56, "right"))
    more = loc_button(m, "StartMoreGames", "more_games", 440, 100, "#8f5bd6", "#563092", 38,
                      icon=sum((ic.star(26 + k * 18, 50 + (k % 2) * 10, 12) for k in range(3)), []))
    home = m.clip("HomeButton", shapes=round_shapes(76, "#3a8fd9", "#1d5a93") + ic.home(38, 40, 44))
    earn = m.clip("EarnButton", shapes=round_shapes(76, "#3fbf5f", "#1f7a3a")
                  + [rect(22, 34, 32, 8, TEXT), rect(34, 22, 8, 32, TEXT)])
    pill = m.shape("CoinPill", [rrect(0, 4, 250, 76, 38, "#00000055"), rrect(0, 0, 250, 76, 38, "#233453", GOLD, 4)]
                   + ic.coin(40, 38, 30))
    coins = m.text("CoinText", "0", 160, 56, size=38, color="#fff6d8")
    ads = m.clip("PromoPlaceholder")
    ads.place(m.shape("PromoPlaceholder.frame", [rrect(0, 8, 300, 380, 28, "#00000060"),
                                                 rrect(0, 0, 300, 380, 28, "#2b3d5c", GOLD, 5),
                                                 rrect(20, 20, 260, 250, 20, "#3b2f6b")]
                      + ic.star(150, 145, 70) + [rrect(70, 300, 160, 56, 28, "#e0524a", "#8e2a25", 3)]
                      + ic.play(150, 328, 30)))

    # Play: the containers the controller fills, the pause marker and the inventory.
    bar_box = m.clip("PlayBarContainer")
    zoom_box = m.clip("ZoomContainer")
    cong_box = m.clip("CongContainer")
    pause = m.clip("PauseMarker", frames=2, resting=True)
    pause.place(m.shape("PauseMarker.paused", [rrect(700, 14, 200, 70, 35, "#141f33cc", GOLD, 3)]
                        + ic.pause(800, 49, 36)), first=2)

    slot = m.clip("InventorySlot", resting=True)
    slots = m.clip("InventorySlots", shapes=[rrect(6, 6 + k * 100, 88, 88, 14, "#00000040", "#f2b63260", 2)
                                             for k in range(34)])
    for k in range(34):
        slots.place(slot, name=f"i{k + 1}", x=6, y=6 + k * 100)
    strip = m.clip("InventoryStrip")
    strip.place(m.shape("InventoryStrip.window", [rect(0, 0, 100, 800, "#000000")]), mask_until=2)
    strip.place(slots, name="mcContainer")
    strip_back = m.shape("InventoryStrip.back", [rrect(1454, 82, 116, 816, 18, "#141f33b0", "#f2b63280", 3)])

    # The room's hint button: closed on frame 1, the hint panel open on frame 2.
    hint_caption = localised_clip(m, "HintCaption", CAPTIONS["hint"], 140, 40, size=28, color="#fff6d8")
    hint = m.clip("HintButton", frames=2, resting=True)
    hint.place(m.shape("HintButton.panel", [rrect(-10, -330, 560, 320, 30, "#00000060"),
                                            rrect(0, -340, 560, 320, 30, "#2b3d5c", GOLD, 5),
                                            circle(280, -200, 70, None, "#f7d26a", 12),
                                            polygon([(322, -150), (340, -168), (420, -88), (402, -70)], "#f7d26a")]),
               first=2)
    hint.place(m.clip("HintClose", shapes=round_shapes(90, GOLD, GOLD_DARK)
                      + [circle(45, 38, 22, "#fff3c4", "#b8860b", 3), rect(36, 58, 18, 14, "#b8860b")]),
               name="clsbtn", first=1, last=2)
    hint.place(hint_caption, name="lang_mc", x=-25, y=96, first=1, last=2,
               keys=[{"frame": 2, "x": 210, "y": -320}])

    # The art timeline.
    art = m.clip("LevelArt", frames=5, resting=True,
                 labels=[{"name": "add", "frame": 1}, {"name": "start", "frame": 2}, {"name": "game", "frame": 3},
                         {"name": "main1", "frame": 4}, {"name": "cong", "frame": 5}])
    # Entry and title: the room behind a veil, the level's plaque and buttons.
    art.place(room, first=1, last=2)
    art.place(plate, x=door_x + 55, y=117, first=1, last=2)
    art.place(dim, first=1, last=2)
    art.place(plaque, x=520, y=60, first=1, last=2)
    art.place(play, name="btnPlay", x=580, y=360, first=2)
    art.place(cont, name="btnContinue", x=580, y=530, first=2)
    art.place(more, name="mcMoreGames", x=580, y=680, first=2)
    art.place(ads, name="Adsmc", x=1220, y=300, first=2)
    art.place(home, name="Home_btn", x=1000, y=10, first=2)
    art.place(pill, x=1090, y=10, first=2)
    art.place(coins, name="txtCoins", x=1160, y=20, first=2)
    art.place(earn, name="earnbtn", x=1350, y=10, first=2)
    # Play set-up and the first room.
    art.place(room, first=3, last=4)
    art.place(plate, x=door_x + 55, y=117, first=3, last=4)
    art.place(hint, name="hint_btn", x=40, y=760, first=4)
    art.place(zoom_box, name="zoomUI", first=3, last=4)
    art.place(strip_back, first=3, last=4)
    art.place(strip, name="mcContent", x=1462, y=90, first=3, last=4)
    art.place(bar_box, name="mcGamePlayUiContainer", first=3, last=4)
    art.place(pause, name="pauseMc", first=3, last=4)
    art.place(home, name="Home_btn", x=1000, y=10, first=3, last=4)
    art.place(pill, x=1090, y=10, first=3, last=4)
    art.place(coins, name="txtCoins", x=1160, y=20, first=3, last=4)
    art.place(earn, name="earnbtn", x=1350, y=10, first=3, last=4)
    # Completion: the room in a glow; the controller adds its panel.
    art.place(room, first=5)
    art.place(plate, x=door_x + 55, y=117, first=5)
    art.place(dim, first=5, alpha=0.6)
    art.place(rays, first=5)
    art.place(cong_box, name="congUI", first=5)

    container = m.clip("GameContainer")
    container.place(art, name="gameMc")
    doc = m.clip("LevelDocument", resting=True)
    doc.place(container, name="gamecontainer")
    m.document = doc.id
    return m


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or int(sys.argv[1]) not in PALETTES:
        print("usage: make_level.py N OUT_DIR  (N from %d to %d)" % (min(PALETTES), max(PALETTES)), file=sys.stderr)
        return 2
    n, out_dir = int(sys.argv[1]), sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    build(n).write(os.path.join(out_dir, f"Zova{n}.json"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
