"""Level 11's own drawings, on the shared level-art source (make_level.py calls `level`).

What only this level looks like: the boarded door in front of the drag puzzle, the crowbar that
unfolds in its close-up, the tag of the key that opens to a code, the frame that shows the found
pieces with their numbers, the water bottle with its label, the place where the book opens on the
button order, and the exit door whose buttons end the level. Every number and every link between a
clue and its lock is read from the level's tables:
- a close-up shows what the step that uses up its item needs (the consumed close-up table);
- a piece of the found-pieces frame is the item that its show rule waits for;
- the boarded door shows the item whose close-up clip its extra condition waits for.
"""

import math


def level(ml):
    rrect, rect, circle, ellipse, polygon = ml.rrect, ml.rect, ml.circle, ml.ellipse, ml.polygon
    stroke_line, darker, lighter, mix = ml.stroke_line, ml.darker, ml.lighter, ml.mix
    ic, INK, GOLD, GOLD_DARK, TEXT = ml.ic, ml.INK, ml.GOLD, ml.GOLD_DARK, ml.TEXT
    OPENING, ArtError, Tables = ml.OPENING, ml.ArtError, ml.Tables

    class Level11(ml.Level):
        # -- what the tables say about a close-up, a piece, a door --

        def item_given_at(self, field, value):
            """The item whose taking sets `field` to `value`."""
            for _, s in self.tables.steps():
                if s["kind"] == "freeItem" and s["field"] == field and value == 1:
                    return s["item"]
                own = {"dialLock": s.get("progress"), "itemPanel": s.get("progress"), "clickOpen": s.get("flag")}
                for key in ("reward", "second"):
                    r = s.get(key) or {}
                    if not r.get("obj"):
                        continue
                    if (r.get("field") == field and value == 1) or (not r.get("field") and own.get(s["kind"]) == field
                                                                    and value == 2):
                        return r["item"]
            raise ArtError(f"no item sets '{field}' to {value}")

        def door_item(self, step):
            """The item whose close-up clip the door's extra condition waits for (level 11: the crowbar)."""
            opener = next((s for _, s in self.tables.steps() if s["kind"] == "clickOpen"
                           and s["flag"] == step.get("extraFlag")), None)
            if not opener:
                raise ArtError(f"{step['clip']}: no clip sets '{step.get('extraFlag')}'")
            items = self.close_up_items(self.close_up_of_clip(opener["clip"]))
            if not items:
                raise ArtError(f"no item opens the close-up of '{opener['clip']}'")
            return items[0]

        def button_colours(self, setup):
            return self.options(setup["clip"]).get("colours", [])

        # -- the clips --

        def kind_clip(self, name):
            own = {"zm6_mc": self.boarded_door, "in1_mc": self.folded_crowbar, "in4_mc": self.key_tag,
                   "in5_mc": self.book_place, "zm16_mc": self.exit_door}.get(name)
            if not own:
                return super().kind_clip(name)
            return self.once(("kind", name), lambda: own(name, self.tables.step_of(name)))

        def boards(self, w, h, loose):
            """Three planks nailed across a door w by h (its top-left at 0, 0); loosened, they hang askew
            with the nails out."""
            items = []
            for k, (y, tilt) in enumerate(((h * 0.22, -18), (h * 0.5, 14), (h * 0.78, -10))):
                t = tilt * (2.2 if loose else 1)
                dy = (k - 1) * 6 if loose else 0
                pts = [(-14, y - 30 + t + dy), (w + 14, y - 30 - t + dy), (w + 14, y + 30 - t + dy),
                       (-14, y + 30 + t + dy)]
                items.append(polygon(pts, "#b07a44", "#4a2a12", 4))
                items.append(stroke_line([(0, y + t + dy), (w, y - t + dy)], "#8a5a2b", 3))
                for nx in (14, w - 14):
                    ny = y + (t if nx < w / 2 else -t) + dy
                    if loose:
                        items += [stroke_line([(nx, ny), (nx + 10, ny - 16)], "#9aa6b8", 4)]
                    else:
                        items.append(circle(nx, ny, 6, "#9aa6b8", "#3a4150", 2))
            return items

        def boarded_door(self, name, step):
            """The door in front of the mini-puzzle: frame 1 boarded, with the opening item's outline on the
            boards; frame 2 the boards loosened; then the door swings open onto its reward."""
            w, h = 360, 520
            last = OPENING + 3
            item = self.door_item(step)
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rect(-w / 2 - 24, -h / 2 - 24, w + 48, h + 24, "#3d2414"),
                                    rect(-w / 2, -h / 2, w, h, "#0e0a06"),
                                    ellipse(-w / 2 + 30, -h / 2 + 60, w - 60, h - 120, "#fff3c418")])
            leaf = self.m.shape(name + ".leaf", [rect(0, 0, w, h, "#6b4226", "#3d2414", 4)]
                                + [rect(12 + k * (w - 24) / 5, 10, (w - 24) / 5 - 6, h - 20, "#7a4d2c", "#5a3720", 2)
                                   for k in range(5)]
                                + [circle(w - 36, h / 2 + 10, 14, GOLD, GOLD_DARK, 3)])
            keys = [{"frame": 2 + k, "x": -w / 2, "y": -h / 2, "scaleX": round(1 - 0.9 * k / (OPENING + 1), 3)}
                    for k in range(1, OPENING + 2)]
            c.place(leaf, x=-w / 2, y=-h / 2, first=1, last=last, keys=keys)
            nailed = self.m.shape(name + ".boards", self.boards(w, h, False))
            loose = self.m.shape(name + ".loose", self.boards(w, h, True))
            c.place(nailed, x=-w / 2, y=-h / 2, first=1)
            # The opening item's outline on the middle board: what will prise the boards off.
            self.place_silhouette(c, item, 0, 0, first=1)
            c.place(loose, x=-w / 2, y=-h / 2, first=2)
            falls = [{"frame": 3 + k, "x": -w / 2, "y": round(-h / 2 + 70 * k, 1)} for k in range(1, OPENING)]
            c.place(loose, x=-w / 2, y=-h / 2, first=3, last=last - 1, keys=falls)
            self.place_reward(c, step.get("reward"), 0, 60, last)
            return c, w, h

        def door_picture(self, name):
            """The door's closed look, small, for a clue that points at it."""
            def make():
                door = self.tables.step_of(name)
                w, h = 360, 520
                c = self.m.clip(self.m.auto_id("DoorPicture"), shapes=[rect(-w / 2 - 24, -h / 2 - 24, w + 48, h + 24,
                                                                           "#3d2414")])
                c.place(self.m.shape(self.m.auto_id("DoorPicture.leaf"), [rect(0, 0, w, h, "#6b4226", "#3d2414", 4)]
                                     + self.boards(w, h, False)), x=-w / 2, y=-h / 2)
                self.place_silhouette(c, self.door_item(door), 0, 0)
                return c
            return self.once(("doorpicture", name), make)

        def folded_crowbar(self, name, step):
            """The crowbar folded, with a tap mark; the tap unfolds it, and the last frame shows it ready
            beside a small picture of the door it opens."""
            w, h = 640, 360
            item, user, c, last = self.close_up_clip(name, w, h)
            icon = self.m.shape(self.m.auto_id("Folded"), ml.item_icon(item))
            # Folded: the two halves of the bar side by side; unfolding turns the upper half up.
            for k in range(1, last + 1):
                t = min(1, (k - 1) / (OPENING + 1))
                x = -170 * (1 - t) + (-150) * t
                c.place(icon, x=x - 30, y=10, scale=round(2.2 - 0.2 * t, 3), rotation=round(90 * (1 - t), 1),
                        first=k)
                if k < last:
                    c.place(icon, x=x + 40, y=10, scale=2.0, rotation=round(-90 * (1 - t), 1), first=k, alpha=0.9)
            c.place(self.m.shape(self.m.auto_id("TapMark"), ml.tap_mark(0, 0, 120)), x=120, y=-60, first=1)
            # Ready: the bar beside the door, an arrow from one to the other.
            c.place(self.m.shape(self.m.auto_id("ToDoor"), [polygon([(-10, -22), (40, 0), (-10, 22)], GOLD, GOLD_DARK, 3),
                                                            rect(-60, -8, 52, 16, GOLD, GOLD_DARK, 2)]),
                    x=40, y=0, first=last)
            c.place(self.door_picture(user["clip"]), x=200, y=0, scale=0.5, first=last)
            return c, w, h

        def open_book(self, lock, w, h):
            """A book open on a sequence's order: its buttons, in their colours and numbers, in the order."""
            def make():
                c = self.m.clip(self.m.auto_id("OpenBook"),
                                shapes=[rrect(-w / 2 - 12, -h / 2 - 8, w + 24, h + 20, 14, "#5a1a16"),
                                        rrect(-w / 2, -h / 2, w / 2, h, 10, "#f4ead2", "#8a6a3a", 3),
                                        rrect(0, -h / 2, w / 2, h, 10, "#f4ead2", "#8a6a3a", 3),
                                        rect(-3, -h / 2, 6, h, "#8a6a3a")])
                shape, colour = self.emblem_of(lock)
                c.place(self.m.shape(self.m.auto_id("Book.emblem"), ml.emblem_shapes(shape, colour, 0, 0, 24)),
                        x=-w / 2 + 40, y=-h / 2 + 40)
                order = lock["setup"]["order"]
                colours = self.button_colours(lock["setup"])
                pitch = (w - 60) / len(order)
                for k, b in enumerate(order):
                    x = -w / 2 + 30 + pitch * (k + 0.5)
                    c.place(self.sequence_button(b, colours[b - 1] if b - 1 < len(colours) else None),
                            x=x, y=10, scale=round(min(0.9, (pitch - 16) / 100), 3))
                    if k + 1 < len(order):
                        c.place(self.m.shape(self.m.auto_id("BookArrow"), [
                            polygon([(-7, -10), (8, 0), (-7, 10)], "#8a6a3a")]), x=x + pitch / 2, y=10)
                return c
            return self.once(("openbook", Tables.clip_of(lock)), make)

        def book_place(self, name, step):
            """An empty place outlined in the shape and colour of the item it takes; the item laid in
            opens on the order of the sequence that waits for it."""
            rule = self.tables.drop_rule(name)
            item = self.tables.item_of_id(rule["item"])
            lock = next(s for s in self.tables.guarded_by(step["hitFlag"]))
            w, h = 720, 420
            last = OPENING + 1
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rrect(-w / 2, -h / 2, w, h, 30, "#3d2414", "#2a180c", 6),
                                    rrect(-w / 2 + 20, -h / 2 + 20, w - 40, h - 40, 20, "#5a3720")])
            c.place(self.m.shape(self.m.auto_id("Place"), [rrect(-90, -100, 180, 200, 20, "#2a180c", "#ffffffa0", 4)]),
                    first=1)
            self.place_silhouette(c, item, 0, 0, first=1)
            c.place(self.m.shape(self.m.auto_id("Place.icon"), ml.item_icon(item)), x=0, y=0, scale=2.4, first=1,
                    alpha=0.35)
            for k in range(1, OPENING):
                s = round(0.35 + 0.65 * k / OPENING, 3)
                c.place(self.open_book(lock, 640, 300), x=0, y=0, sx=s, sy=1, first=1 + k)
            c.place(self.open_book(lock, 640, 300), x=0, y=0, first=last)
            return c, w, h

        def exit_door(self, name, step):
            """The way out: a door with the sequence's buttons on it, each in its own colour and number; the
            right order swings the door open onto the light outside."""
            setup = step["setup"]
            b = setup["buttons"]
            colours = self.button_colours(setup)
            w, h = 560, 520
            last = OPENING + 2
            shape, colour = self.emblem_of(step)
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rect(-w / 2 - 24, -h / 2 - 24, w + 48, h + 24, "#3d2414"),
                                    rect(-w / 2, -h / 2, w, h, "#fff3c4"),
                                    ellipse(-w / 2 + 40, -h / 2 + 40, w - 80, h - 80, "#ffffff")])
            leaf = self.m.shape(name + ".leaf", [rect(0, 0, w, h, "#6b4226", "#3d2414", 4),
                                                 rrect(40, 40, w - 80, h * 0.42, 12, None, "#3d2414", 6),
                                                 rrect(40, h * 0.55, w - 80, h * 0.38, 12, None, "#3d2414", 6),
                                                 circle(w - 40, h / 2, 16, GOLD, GOLD_DARK, 3)]
                                 + ml.emblem_shapes(shape, colour, w / 2, 80, 30))
            keys = [{"frame": 1 + k, "x": -w / 2, "y": -h / 2, "scaleX": round(1 - 0.92 * k / (OPENING + 1), 3)}
                    for k in range(1, OPENING + 2)]
            c.place(leaf, x=-w / 2, y=-h / 2, first=1, last=last, keys=keys)
            for i in range(b):
                x = (i - (b - 1) / 2) * 124
                c.place(self.sequence_button(i + 1, colours[i] if i < len(colours) else None), name=f"q{i + 1}",
                        x=x, y=40, first=1)
            return c, w, h

        # -- part forms of this level --

        def part_forms(self):
            return super().part_forms() + [("found", self.found_pieces), ("label", self.labelled_item)]

        def found_pieces(self, frame_clip, part, f):
            """The frame of the found pieces: a place for each piece, with the piece's item drawn faintly;
            its child i<j> shows piece j with the j-th number of the code of the lock that uses them up."""
            name = part["found"]
            label = next(c["label"] for c in self.tables.t["closeUps"]
                         if any(r["child"].startswith(name + ".") for s in c["steps"] if s["kind"] == "showRules"
                                for r in s["rules"]))
            rules = [r for c in self.tables.t["closeUps"] if c["label"] == label for s in c["steps"]
                     if s["kind"] == "showRules" for r in s["rules"] if r["child"].startswith(name + ".")]
            lock = self.user_of(self.close_up_items(label)[0])
            code = self.lock_code(lock)
            if len(code) != len(rules):
                raise ArtError(f"{name}: {len(rules)} pieces for a code of {len(code)}")
            shape, colour = self.emblem_of(lock)
            n = len(rules)
            pitch = 230
            w, h = n * pitch + 60, 400
            c = self.m.clip(name, shapes=[rrect(-w / 2 + 8, -h / 2 + 10, w, h, 24, "#00000050"),
                                          rrect(-w / 2, -h / 2, w, h, 24, "#8a5a2b", "#3d2414", 8),
                                          rrect(-w / 2 + 24, -h / 2 + 24, w - 48, h - 48, 16, "#2a180c")])
            c.place(self.m.shape(self.m.auto_id("Found.emblem"), ml.emblem_shapes(shape, colour, 0, 0, 30)),
                    x=0, y=-h / 2 + 60)
            for j, (rule, digit) in enumerate(zip(rules, code)):
                cond = rule["when"][0]
                item = self.item_given_at(cond["field"], cond["value"])
                x = (j - (n - 1) / 2) * pitch
                c.shapes.append(rrect(x - 90, -90, 180, 230, 18, "#120c08", "#ffffff70", 3))
                self.place_silhouette(c, item, x, -20)
                piece = self.m.clip(self.m.auto_id(f"Found.{j + 1}"),
                                    shapes=[rrect(-90, -70, 180, 230, 18, "#3b4f73", GOLD, 4)])
                self.place_item(piece, item, 0, 0, scale=1.2)
                self.place_text(piece, digit, 0, 110, 60, color="#fff6d8")
                c.place(piece, name=rule["child"].split(".", 1)[1], x=x, y=-20, visible=False)
            x, y = part["at"]
            frame_clip.place(c, name=name, x=x, y=y, first=f)

        def labelled_item(self, frame_clip, part, f):
            """The item whose close-up this is, large, with the code of the lock its clue opens on its label."""
            flag = part["label"]
            label = next(c["label"] for c in self.tables.t["closeUps"]
                         if any(s["kind"] == "clue" and s["flag"] == flag for s in c["steps"]))
            item = self.close_up_items(label)[0]
            locks = self.tables.guarded_by(flag)
            x, y = part["at"]
            frame_clip.place(self.m.shape(self.m.auto_id("Big.item"), ml.item_icon(item)), x=x, y=y - 40, scale=6,
                             first=f)
            card = self.m.clip(self.m.auto_id("Label." + flag),
                               shapes=[rrect(-260, -70, 520, 140, 16, "#fffaf0", "#5a4a3a", 5)])
            self.lock_emblem_and_code(card, locks[0], 0, 0, tile=56)
            frame_clip.place(card, x=x, y=y + 90, first=f)

    return Level11
