"""Level 14's own drawings, on the shared level-art source (make_level.py calls `level`).

What only this level looks like: the nailed crate, the socket that lights, the cabinet and the exit
door that keys open, the open book with its missing page, the capped button and the folded paper of
its close-ups, the two doors with their plates (a star, a square of tiles), the board of switches, the
two mini-puzzles as numbered tiles (a tree of five, a square of nine) and the lock hints that show
where each clue was found. Every number, every link between a clue and its lock and every item is
read from the level's tables.
"""

import math


def level(ml):
    rrect, rect, circle, ellipse, polygon, path = ml.rrect, ml.rect, ml.circle, ml.ellipse, ml.polygon, ml.path
    stroke_line, darker, lighter, shifted = ml.stroke_line, ml.darker, ml.lighter, ml.shifted
    ic, INK, GOLD, GOLD_DARK, TEXT, NAVY = ml.ic, ml.INK, ml.GOLD, ml.GOLD_DARK, ml.TEXT, ml.NAVY
    OPENING, ArtError, Tables = ml.OPENING, ml.ArtError, ml.Tables
    SWITCH = ["down", "up"]  # the symbols of a switch: frame 1 down, frame 2 up
    EMPTY = 9  # the slide's empty place

    def switch_shapes(up, s=1.0, cx=0, cy=0):
        """A toggle switch around (cx, cy): a plate with its lever up or down, 60 by 100 at s = 1."""
        lever_y = -26 if up else 26
        tip = "#3fbf5f" if up else "#e0524a"
        return [rrect(cx - 30 * s, cy - 50 * s, 60 * s, 100 * s, 12 * s, "#d8dde6", INK, max(2, 3 * s)),
                rrect(cx - 10 * s, cy - 34 * s, 20 * s, 68 * s, 8 * s, "#3a4150"),
                stroke_line([(cx, cy), (cx, cy + lever_y * s)], "#5d6776", 12 * s),
                circle(cx, cy + lever_y * s, 14 * s, tip, "#ffffff", max(2, 3 * s)),
                circle(cx, cy, 7 * s, "#1b2333")]

    def opening_keys(first, x, y, scale_x=None, scale_y=None, dy=0.0, rotate=0.0):
        """Per-frame keys of a part that moves over the opening, frames first+1 .. first+OPENING."""
        keys = []
        for k in range(1, OPENING + 1):
            t = k / OPENING
            key = {"frame": first + k, "x": x, "y": round(y + dy * t, 2)}
            if scale_x is not None:
                key["scaleX"] = round(1 + (scale_x - 1) * t, 3)
            if scale_y is not None:
                key["scaleY"] = round(1 + (scale_y - 1) * t, 3)
            if rotate:
                key["rotation"] = round(rotate * t, 2)
            keys.append(key)
        return keys

    class Level14(ml.Level):
        # -- emblems: the star belongs to the door whose plate the tube's cap hides --

        def emblem_of(self, step):
            clips = [Tables.clip_of(s) for s in self.tables.locks()]
            k = clips.index(Tables.clip_of(step))
            shapes = [s for s in ml.EMBLEM_SHAPES if s != "star"]
            return shapes[k % len(shapes)], ml.EMBLEM_COLOURS[k % len(ml.EMBLEM_COLOURS)]

        # -- the switches of a board --

        def dial(self, frames, symbols):
            if list(symbols[:2]) != SWITCH:
                return super().dial(frames, symbols)

            def make():
                d = self.m.clip(self.m.auto_id(f"Switch{frames}"), frames=frames, resting=True,
                                shapes=[rrect(-50, -56, 100, 120, 16, "#00000050"),
                                        rrect(-50, -60, 100, 120, 16, "#2b3d5c", INK, 4)])
                for j in range(1, frames + 1):
                    up = symbols[(j - 1) % (frames - 1)] == "up"
                    d.place(self.once(("switch", up), lambda up=up: self.m.shape(
                        self.m.auto_id("Switch.up" if up else "Switch.down"), switch_shapes(up))), first=j)
                return d
            return self.once(("switchdial", frames), make)

        def code_tiles(self, clip, values, cx, cy, tile=64, per_row=8, order=False):
            if not values or any(v not in SWITCH for v in values):
                return super().code_tiles(clip, values, cx, cy, tile, per_row, order)
            # A row of switches as the board must show them, rows of eight, the first on the left.
            s = tile / 70
            per_row = 8
            rows = [values[i:i + per_row] for i in range(0, len(values), per_row)]
            pitch_x, pitch_y = 70 * s, 110 * s
            for r, row in enumerate(rows):
                y = cy + (r - (len(rows) - 1) / 2) * pitch_y
                for k, v in enumerate(row):
                    x = cx + (k - (len(row) - 1) / 2) * pitch_x
                    clip.place(self.once(("switchtile", v, tile), lambda v=v: self.m.shape(
                        self.m.auto_id("SwitchTile"), switch_shapes(v == "up", s))), x=x, y=y)

        # -- where a clue lies, for the lock views' hints --

        def clue_source(self, flag):
            """The scene where a lock's clue flag is set: ("closeUp", item) for a close-up opened by an
            item, ("view", label) for a view."""
            for label, steps in self.tables._scenes():
                for s in steps:
                    sets = {"clue": s.get("flag"), "clickOpen": s.get("flag"), "dropTarget": s.get("hitFlag")}
                    if sets.get(s["kind"]) != flag:
                        continue
                    if label.startswith("iner"):
                        rows = [r for r in self.tables.t["params"]["closeUps"] if r["label"] == label]
                        if rows:
                            return "closeUp", self.tables.item_of_id(rows[0]["item"])
                    if label.startswith("zoom"):
                        return "view", label
            raise ArtError(f"no scene sets the clue flag '{flag}'")

        def where_icon(self, flag):
            """A small picture, about 80 by 110, of where the clue was found: the item whose close-up
            shows it, or the room's object that leads to its view with the room's number."""
            def make():
                kind, what = self.clue_source(flag)
                c = self.m.clip(self.m.auto_id("Where." + flag))
                if kind == "closeUp":
                    self.place_item(c, what, 0, 0, scale=0.9)
                    return c
                for scene in self.data["scenes"]:
                    for part in scene.get("parts", []):
                        if part.get("spot") != what:
                            continue
                        room = ml.number_of(scene["label"], "main")
                        obj = part.get("object", "cabinet")
                        mini = part.get("mini") or {}
                        w, h = part.get("size", [240, 220])
                        s = min(80 / w, 70 / h)
                        if obj == "bare" and mini.get("clip"):
                            clip, cw, ch = self.kind_clip(mini["clip"])
                            c.place(clip, x=0, y=-12, scale=round(min(80 / cw, 70 / ch), 3))
                        else:
                            shapes, _ = ml.spot_shapes(obj, w, h, False)
                            c.place(self.once(("whereobj", obj, w, h), lambda: self.m.shape(
                                self.m.auto_id("Where.object"), shapes)), x=0, y=-12, scale=round(s, 3))
                        c.shapes += [circle(26, 34, 20, NAVY, "#ffffff", 2)]
                        self.place_text(c, str(room), 26, 34, 22)
                        return c
                raise ArtError(f"no room holds the spot {what}")
            return self.once(("where", flag), make)

        def code_hint(self, step):
            """A lock view's hint: its emblem, the code in the dials' symbols and, beside it, where the
            clue was found."""
            def make():
                c = self.m.clip(self.m.auto_id("Hint." + Tables.clip_of(step)))
                shape, colour = self.emblem_of(step)
                c.place(self.m.shape(self.m.auto_id("Hint.emblem"), ml.emblem_shapes(shape, colour, 0, 0, 22)),
                        x=24, y=70)
                code = self.lock_code(step)
                if all(v in SWITCH for v in code):
                    self.code_tiles(c, code, 190, 70, tile=31)
                else:
                    self.code_tiles(c, code, 192, 70, tile=36, per_row=6)
                c.place(self.where_icon(step["clue"]), x=376, y=70)
                return c
            return self.once(("codehint", Tables.clip_of(step)), make)

        # -- the clips of their own look --

        def kind_clip(self, name):
            own = {"dropTarget": self.target_look, "clickOpen": self.close_up_look,
                   "puzzleDoor": self.plated_door}
            step = self.tables.step_of(name)
            build = own.get(step["kind"])
            if not build or not self.options(name).get("look") and step["kind"] != "puzzleDoor":
                return super().kind_clip(name)
            return self.once(("kind", name), lambda: build(name, step))

        def target_look(self, name, step):
            look = self.options(name)["look"]
            rule = self.tables.drop_rule(name)
            if not rule:
                raise ArtError(f"{name}: no drop rule names this target")
            item = self.tables.item_of_id(rule["item"])
            return {"crate": self.crate, "socket": self.socket, "cabinet": self.cabinet, "exit": self.exit_door,
                    "book": self.book}[look](name, step, item)

        def crate(self, name, step, item):
            """A crate nailed shut, the crowbar's place at its lid; the lid prised off, what lay inside."""
            w, h = 340, 280
            last = 1 + OPENING
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[ellipse(-w / 2 - 10, h / 2 - 30, w + 20, 50, "#00000050"),
                                    rect(-w / 2, -h / 2 + 60, w, h - 60, "#8a5a2b", "#3d2414", 5)]
                            + [rect(-w / 2 + 8, y, w - 16, 10, "#6b4226") for y in (-h / 2 + 120, -h / 2 + 180)]
                            + [polygon([(-w / 2 + 20, -h / 2 + 70), (-w / 2 + 60, -h / 2 + 70), (w / 2 - 20, h / 2 - 10),
                                        (w / 2 - 60, h / 2 - 10)], "#a06a34", "#3d2414", 3),
                               rect(-w / 2 + 24, -h / 2 + 66, w - 48, 40, "#1c110a")])
            lid = self.m.shape(name + ".lid", [rect(0, 0, w + 20, 56, "#a06a34", "#3d2414", 5)]
                               + [circle(x, 28, 6, "#9aa6b8", "#3a4150", 2) for x in (24, w / 2 + 10, w - 4)]
                               + [rect(12, 24, w - 4, 8, "#8a5a2b")])
            c.place(lid, x=-w / 2 - 10, y=-h / 2 + 40, first=1, last=last,
                    keys=opening_keys(1, -w / 2 - 10, -h / 2 + 40, dy=-90, rotate=-14))
            self.place_silhouette(c, item, w / 2 - 60, -h / 2 + 20, first=1)
            for k in range(1, OPENING + 1):
                self.place_item(c, item, w / 2 - 60 + 20 * k / OPENING, -h / 2 + 20 - 30 * k / OPENING,
                                first=1 + k)
            self.place_reward(c, step.get("reward"), -20, -h / 2 + 110, last)
            return c, w, h + 80

        def socket(self, name, step, item):
            """A wall plate with a socket that the button fits and a lamp above it that lights."""
            w, h = 240, 320
            last = 1 + OPENING
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rrect(-w / 2 + 6, -h / 2 + 8, w, h, 24, "#00000050"),
                                    rrect(-w / 2, -h / 2, w, h, 24, "#c9d1dc", "#3a4150", 5),
                                    circle(0, -h / 2 + 80, 52, "#3a4150"),
                                    circle(0, h / 2 - 90, 56, "#3a4150", "#1b2333", 4)])
            c.place(self.m.shape(name + ".off", [circle(0, 0, 44, "#5d6776", "#1b2333", 3)]), x=0, y=-h / 2 + 80,
                    first=1, last=last - 1)
            c.place(self.m.shape(name + ".on", [circle(0, 0, 64, "#fff3c460"), circle(0, 0, 46, "#fff3c4", "#f2b632", 5)]
                                 + ic.star(0, 0, 22, "#f2b632", "#ffffff")), x=0, y=-h / 2 + 80, first=last)
            self.place_silhouette(c, item, 0, h / 2 - 90, first=1)
            self.place_item(c, item, 0, h / 2 - 90, first=2, last=last)
            return c, w, h

        def cabinet(self, name, step, item):
            """A wall cabinet locked by its key (the key's outline at the lock); its two doors swing open
            onto what it holds."""
            clue = self.clue_inside(step["hitFlag"])
            w = max(420, clue[1] + 60) if clue else 420
            h = max(340, clue[2] + 140) if clue else 340
            last = 1 + OPENING
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rect(-w / 2 + 8, -h / 2 + 10, w, h, "#00000050"),
                                    rect(-w / 2, -h / 2, w, h, "#6b4226", "#3d2414", 5),
                                    rect(-w / 2 + 18, -h / 2 + 18, w - 36, h - 36, "#1c110a")])
            half = w / 2 - 18
            door = self.m.shape(name + ".door", [rect(0, 0, half, h - 36, "#8a5a2b", "#3d2414", 4),
                                                 rrect(16, 20, half - 32, h - 76, 10, None, "#6b4226", 4)])
            right = self.m.shape(name + ".doorR", [rect(-half, 0, half, h - 36, "#8a5a2b", "#3d2414", 4),
                                                   rrect(-half + 16, 20, half - 32, h - 76, 10, None, "#6b4226", 4)])
            c.place(door, x=-w / 2 + 18, y=-h / 2 + 18, first=1, last=last,
                    keys=opening_keys(1, -w / 2 + 18, -h / 2 + 18, scale_x=0.12))
            c.place(right, x=w / 2 - 18, y=-h / 2 + 18, first=1, last=last,
                    keys=opening_keys(1, w / 2 - 18, -h / 2 + 18, scale_x=0.12))
            c.place(self.m.shape(name + ".lock", [rrect(-40, -30, 80, 60, 12, GOLD, GOLD_DARK, 3)]), x=0, y=0, first=1)
            self.place_silhouette(c, item, 0, 0, first=1)
            self.place_item(c, item, 0, 0, first=2)
            if clue:
                c.place(clue[0], x=0, y=0, first=last)
            return c, w, h

        def exit_door(self, name, step, item):
            """The way out: a door with its key's outline at the lock; it swings open onto daylight."""
            w, h = 380, 540
            last = 1 + OPENING
            sky = [rect(-w / 2, -h / 2 + i * 40, w, 41, ml.mix("#6fb6ff", "#fff0b0", i / 9)) for i in range(10)]
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rect(-w / 2 - 26, -h / 2 - 26, w + 52, h + 26, "#3d2414")] + sky
                            + [circle(w / 2 - 90, -h / 2 + 110, 46, "#fff3c4"), circle(w / 2 - 90, -h / 2 + 110, 64,
                                                                                     "#fff3c450"),
                               rect(-w / 2, h / 2 - 140, w, 140, "#4f9a4a"),
                               polygon([(-40, h / 2), (40, h / 2), (12, h / 2 - 140), (-12, h / 2 - 140)], "#d8c08a")])
            # The leaf fills the frame, so no daylight shows until it opens; an arrow out of the door
            # above its panels says where it leads.
            leaf = self.m.shape(name + ".leaf", [rect(0, 0, w, h, "#5a3720", "#2a180c", 6)]
                                + [rrect(x, y, w * 0.32, h * 0.3, 8, None, "#3d2414", 5)
                                   for x in (w * 0.12, w * 0.56) for y in (h * 0.3, h * 0.64)]
                                + [rrect(w / 2 - 70, 30, 140, 90, 14, "#1f7a3a", "#ffffff", 4)]
                                + ic.arrow(w / 2, 75, 60, "right")
                                + [rrect(w - 120, h * 0.5 - 36, 64, 72, 10, GOLD, GOLD_DARK, 3)])
            c.place(leaf, x=-w / 2, y=-h / 2, first=1, last=last, keys=opening_keys(1, -w / 2, -h / 2, scale_x=0.1))
            self.place_silhouette(c, item, w / 2 - 88, 0, first=1)
            self.place_item(c, item, w / 2 - 88, 0, first=2, last=2)
            return c, w, h

        def book(self, name, step, item):
            """The open book of a close-up, its right page missing: the page (item 12) fills the gap, and
            the completed page shows the code it held."""
            clue = self.clue_inside(step["hitFlag"])
            pw, h = 440, 420
            w = 2 * pw + 40
            card_scale = round(min(1, (pw - 40) / clue[1]), 3) if clue else 1
            last = 1 + OPENING
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rrect(-w / 2 + 8, -h / 2 + 12, w, h, 20, "#00000060"),
                                    rrect(-w / 2, -h / 2, w, h, 20, "#8e2a25", "#4a1410", 6),
                                    rrect(-w / 2 + 20, -h / 2 + 20, pw, h - 40, 10, "#f4ead2", "#8a7a5a", 2),
                                    rect(-4, -h / 2 + 14, 8, h - 28, "#4a1410")]
                            + [rect(-w / 2 + 60, y, pw - 80, 8, "#d8cdb0") for y in range(int(-h / 2 + 70), int(h / 2 - 50), 40)]
                            + [rrect(20, -h / 2 + 20, pw, h - 40, 10, "#2a1c10", "#f4ead290", 3)])
            page = self.m.shape(name + ".page", [rrect(0, 0, pw, h - 40, 10, "#f4ead2", "#8a7a5a", 2)])
            # The page slides in from the right edge over the opening.
            c.place(page, x=20 + pw * (1 - 1 / OPENING), y=-h / 2 + 20, first=2, last=last,
                    keys=[{"frame": 1 + k, "x": round(20 + pw * (1 - k / OPENING), 2), "y": -h / 2 + 20}
                          for k in range(2, OPENING + 1)])
            self.place_silhouette(c, item, 20 + pw / 2, 0, first=1)
            if clue:
                c.place(clue[0], x=20 + pw / 2, y=0, scale=card_scale, first=last)
            return c, w, h

        def close_up_look(self, name, step):
            look = self.options(name)["look"]
            return {"capped": self.capped, "folded": self.folded}[look](name, step)

        def close_up_item(self, name):
            """The item whose close-up holds a clip."""
            for cu in self.tables.t.get("closeUps", []):
                if any(Tables.clip_of(s) == name for s in cu["steps"]):
                    rows = [r for r in self.tables.t["params"]["closeUps"] if r["label"] == cu["label"]]
                    if rows:
                        return self.tables.item_of_id(rows[0]["item"])
            raise ArtError(f"no close-up item opens the close-up of '{name}'")

        def capped(self, name, step):
            """The item close up, a cap screwed on its face; one tap lifts the cap off the star that
            the star door's plate shows."""
            item = self.close_up_item(name)
            w, h = 420, 460
            last = OPENING + 2
            body = self.once(("bigicon", item), lambda: self.m.shape(f"BigItem{item}", ml.item_icon(item)))
            c = self.m.clip(name, frames=last, labels=[{"name": "a1", "frame": 2}], resting=True,
                            shapes=[ellipse(-w / 2 + 40, h / 2 - 60, w - 80, 60, "#00000040"),
                                    rect(-w / 2, -h / 2, w, h, "#00000000")])
            c.place(body, x=0, y=40, scale=5, first=1, last=last)
            c.place(self.m.shape(name + ".star", [circle(0, 0, 100, "#141f33", "#ffffff", 5)]
                                 + ic.star(0, 0, 80, GOLD, "#ffffff")), x=0, y=40, first=last)
            # The cap covers the item's whole face; its ridges say it turns off.
            cap = self.m.shape(name + ".cap", [circle(0, 8, 128, "#00000040"), circle(0, 0, 126, "#b8c2d0", "#3a4150", 6)]
                               + [stroke_line([(126 * math.cos(math.radians(a)), 126 * math.sin(math.radians(a))),
                                               (108 * math.cos(math.radians(a)), 108 * math.sin(math.radians(a)))],
                                              "#7d8796", 5) for a in range(0, 360, 15)]
                               + [circle(0, 0, 70, "#c9d1dc", "#9aa6b8", 4)])
            c.place(cap, x=0, y=40, first=1, last=last - 1,
                    keys=[{"frame": 1 + k, "x": round(150 * k / OPENING, 2), "y": round(40 - 240 * k / OPENING, 2),
                           "rotation": round(30 * k / OPENING, 2)} for k in range(1, OPENING + 1)])
            c.place(self.m.shape(name + ".tap", ml.ic.star(150, -160, 20, "#fff3c4", GOLD)), first=1)
            return c, w, h

        def folded(self, name, step):
            """The item close up, folded; one tap unfolds it onto the code it carries."""
            item = self.close_up_item(name)
            clue = self.clue_inside(step["flag"])
            if not clue:
                raise ArtError(f"{name}: its flag is no lock's clue")
            card, cw, ch = clue
            w, h = cw + 80, ch + 200
            last = OPENING + 2
            c = self.m.clip(name, frames=last, labels=[{"name": "a1", "frame": 2}], resting=True,
                            shapes=[rect(-w / 2, -h / 2, w, h, "#00000000")])
            sheet = self.m.shape(name + ".sheet", [rrect(-w / 2, -h / 2, w, h, 14, "#f4ead2", "#8a7a5a", 4)])
            # Folded, the sheet is a quarter of its width; each frame of the opening unfolds it further.
            c.place(sheet, x=0, y=0, sx=0.22, first=1, last=last,
                    keys=[{"frame": 1 + k, "x": 0, "y": 0, "scaleX": round(0.22 + 0.78 * k / OPENING, 3)}
                          for k in range(1, OPENING + 1)])
            self.place_item(c, item, 0, 0, scale=1.6, first=1)
            c.place(card, x=0, y=0, first=last)
            return c, w, h

        def plated_door(self, name, step):
            """A door in front of a mini-puzzle, with the plate that tells its puzzle: a star (the star
            the tube's cap hides) or the square of tiles. Frame 1 shut with a red lamp, 2 shut with a green
            one, then it swings open; the last frame open with the reward inside."""
            plate = self.options(name).get("plate", "star")
            w, h = 360, 520
            last = OPENING + 3
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rect(-w / 2 - 24, -h / 2 - 24, w + 48, h + 24, "#3d2414"),
                                    rect(-w / 2, -h / 2, w, h, "#0e0a06"),
                                    ellipse(-w / 2 + 30, -h / 2 + 60, w - 60, h - 120, "#fff3c418")])
            face = [rect(0, 0, w, h, "#6b4226", "#3d2414", 4),
                    rrect(30, 270, w - 60, 210, 12, None, "#3d2414", 6),
                    circle(w - 40, h / 2 + 60, 14, GOLD, GOLD_DARK, 3),
                    rrect(w / 2 - 110, 40, 220, 200, 18, "#c8a24a", "#7a5a1a", 5)]
            if plate == "star":
                face += ic.star(w / 2, 140, 80, "#f2b632", "#ffffff")
            else:
                face += [rrect(w / 2 - 84 + (k % 3) * 58, 56 + (k // 3) * 58, 52, 52, 6,
                               "#f4ead2" if k != 4 else "#3d2414", "#3d2414", 2) for k in range(9)]
            shut = self.m.shape(name + ".shut", face + [circle(w / 2, 258, 12, "#e0524a", "#ffffff", 3)])
            solved = self.m.shape(name + ".solved", face + [circle(w / 2, 258, 12, "#3fbf5f", "#ffffff", 3)])
            c.place(shut, x=-w / 2, y=-h / 2, first=1)
            keys = [{"frame": 2 + k, "x": -w / 2, "y": -h / 2, "scaleX": round(1 - 0.9 * k / (OPENING + 1), 3)}
                    for k in range(1, OPENING + 2)]
            c.place(solved, x=-w / 2, y=-h / 2, first=2, last=last, keys=keys)
            self.place_reward(c, step.get("reward"), 30, 60, last)
            return c, w, h

        # -- the mini-puzzles as numbered tiles --

        def number_tile(self, frames, empty=None):
            """A tile whose frame N shows the number N large; frame `empty` shows a hole."""
            def make():
                t = self.m.clip(self.m.auto_id(f"NumberTile{frames}"), frames=frames, resting=True)
                face = self.once("numface", lambda: self.m.shape("NumberTile.face", [
                    rrect(-65, -61, 130, 130, 14, "#00000060"), rrect(-65, -65, 130, 130, 14, "#f4ead2", "#8a6a3a", 4)]))
                hole = self.once("numhole", lambda: self.m.shape("NumberTile.hole", [
                    rrect(-65, -65, 130, 130, 14, "#00000000"), rrect(-58, -58, 116, 116, 12, "#120c08")]))
                for f in range(1, frames + 1):
                    if f == empty:
                        t.place(hole, first=f)
                        continue
                    t.place(face, first=f)
                    self.place_text(t, str(f), 0, 0, 72, color=INK, first=f, width=110)
                return t
            return self.once(("numtile", frames, empty), make)

        def goal_plate(self, c, goal, x, y):
            c.shapes.append(rrect(x - 26, y - 17, 52, 34, 17, "#f7d26a", "#9a6a12", 2))
            self.place_text(c, str(goal), x, y, 24, color=INK)

        def tile_board(self, label, n, pos, neighbours, goals, frames, empty, names):
            xs, ys = [p[0] for p in pos], [p[1] for p in pos]
            box = (min(xs) - 65 - 30, min(ys) - 65 - 60, max(xs) - min(xs) + 130 + 60, max(ys) - min(ys) + 130 + 90)
            c = self.m.clip(f"Board.{label}")
            c.shapes += [rrect(box[0], box[1] + 8, box[2], box[3], 24, "#00000060"),
                         rrect(*box, 24, "#2a1c10", "#6b4226", 6)]
            c.shapes += [stroke_line([pos[a - 1], pos[b - 1]], "#f7d26a", 14) for a, b in self.links(neighbours)]
            c.shapes += [rrect(x - 71, y - 71, 142, 142, 18, "#120c08", "#f7d26a", 3) for x, y in pos]
            for k, (x, y) in enumerate(pos):  # each place's goal, on a plate above it
                if goals[k] != empty:
                    self.goal_plate(c, goals[k], x, y - 65 - 30)
            sym = self.number_tile(frames, empty)
            for k, (x, y) in enumerate(pos):
                c.place(sym, name=f"{names}{k + 1}", x=x, y=y)
            return c, box, sym

        def swap_board(self, label, setup):
            n = setup["tiles"]
            frames = max(setup["startFrames"][1:] + [f for row in setup["accepted"][1:] for f in row])
            pos = self.board_positions(label, n, 200)
            goals = [row[0] for row in setup["accepted"][1:]]
            c, box, sym = self.tile_board(label, n, pos, setup["neighbours"], goals, frames, None, "a")
            for t in ("t1", "t2"):
                c.place(sym, name=t, x=pos[0][0], y=pos[0][1], visible=False)
            return c, box, ("numbers", pos, goals, setup["neighbours"], None)

        def slide_board(self, label, setup):
            n = setup["tiles"]
            pos = self.board_positions(label, n, 200, cols=3)
            goals = setup["goalFrames"][1:]
            c, box, _ = self.tile_board(label, n, pos, setup["neighbours"], goals, 9, EMPTY, "q")
            return c, box, ("numbers", pos, goals, setup["neighbours"], EMPTY)

        def goal_hint(self, label, setup, how):
            """A puzzle view's hint, in 420 by 280: the places as they stand, each with the number that
            belongs there."""
            if how[0] != "numbers":
                return super().goal_hint(label, setup, how)
            _, pos, goals, neighbours, empty = how
            c = self.m.clip(self.m.auto_id("Goal." + label))
            xs, ys = [p[0] for p in pos], [p[1] for p in pos]
            s = min(400 / (max(xs) - min(xs) + 150), 270 / (max(ys) - min(ys) + 150))
            at = [(210 + (px - (min(xs) + max(xs)) / 2) * s, 140 + (py - (min(ys) + max(ys)) / 2) * s) for px, py in pos]
            c.shapes += [stroke_line([at[a - 1], at[b - 1]], "#f7d26a", 6) for a, b in self.links(neighbours)]
            for (x, y), g in zip(at, goals):
                if g == empty:
                    c.shapes.append(rrect(x - 62 * s, y - 62 * s, 124 * s, 124 * s, 10 * s, "#120c08", "#f7d26a", 2))
                    continue
                c.shapes.append(rrect(x - 62 * s, y - 62 * s, 124 * s, 124 * s, 10 * s, "#f4ead2", "#8a6a3a", 2))
                self.place_text(c, str(g), x, y, int(70 * s), color=INK)
            return c

    return Level14
