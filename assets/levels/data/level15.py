"""Level 15's own drawings, on the shared level-art source (make_level.py calls `level`).

What only this level looks like: the box of two pads that opens on a code, the machine whose
display lights up once its button is in, the lectern whose book opens the way out, the clue card
of the pads' order, the grid drawing of the sixteen pads and the picture of the nine-tile puzzle.
Every number and every link between a clue and its lock is read from the level's tables:
- the pad box shows the code of the lock that its solve is the clue of;
- the machine's display shows the code of the lock whose clue is the machine's hit flag;
- the clue card shows the order of the sequence whose clue its close-up sets;
- the grid drawing shows, for the sequence it is the clue of, each pad's place in the order.
"""


def level(ml):
    rrect, rect, circle, ellipse, polygon = ml.rrect, ml.rect, ml.circle, ml.ellipse, ml.polygon
    stroke_line, darker, lighter, mix = ml.stroke_line, ml.darker, ml.lighter, ml.mix
    ic, INK, GOLD, GOLD_DARK, TEXT = ml.ic, ml.INK, ml.GOLD, ml.GOLD_DARK, ml.TEXT
    OPENING, ArtError, Tables = ml.OPENING, ml.ArtError, ml.Tables

    def pad_shape(shape, colour, r, lit=False):
        """A pad's face: its shape in its colour, brighter when lit."""
        fill = lighter(colour, 0.45) if lit else colour
        return ([circle(0, 0, r * 1.25, "#fff3c450")] if lit else []) + ml.emblem_shapes(shape, fill, 0, 0, r)

    class Level15(ml.Level):
        # -- what the tables say --

        def served_by(self, field):
            """The one lock or sequence that waits for `field`."""
            locks = self.tables.guarded_by(field)
            if len(locks) != 1:
                raise ArtError(f"{len(locks)} locks wait for '{field}', the drawing shows one")
            return locks[0]

        def pad_looks(self, name):
            """The shape and colour of each pad of a sequence (data: "kinds": {name: {"pads": [...]}})."""
            looks = self.options(name).get("pads")
            if not looks:
                raise ArtError(f"{name}: the data give its pads no looks")
            return [tuple(look) for look in looks]

        def code_card(self, lock, w, h):
            """A card with a lock's emblem and its code, w by h around (0, 0)."""
            def make():
                c = self.m.clip(self.m.auto_id("CodeCard"), shapes=[rrect(-w / 2, -h / 2, w, h, 14, "#efe3c2",
                                                                         "#8a6a3a", 4)])
                self.lock_emblem_and_code(c, lock, 0, 0, tile=56)
                return c
            return self.once(("codecard", Tables.clip_of(lock), w, h), make)

        # -- the clips --

        def kind_clip(self, name):
            own = {"zm13_mc": self.pad_box, "zm17_mc": self.pad_board, "zm7_mc": self.machine,
                   "zm19_mc": self.lectern}.get(name)
            if not own:
                return super().kind_clip(name)
            return self.once(("kind", name), lambda: own(name, self.tables.step_of(name)))

        def pad(self, name, i, shape, colour):
            """Pad i of a sequence: frame 1 at rest, frame 2 lit; its number on it."""
            def make():
                p = self.m.clip(f"{name}.q{i}", frames=2, resting=True)
                p.place(self.m.shape(f"{name}.q{i}.rest", [circle(0, 6, 76, "#00000050")] + pad_shape(shape, colour, 66)),
                        first=1)
                p.place(self.m.shape(f"{name}.q{i}.lit", pad_shape(shape, colour, 66, lit=True)), first=2)
                self.place_text(p, str(i), 0, 6, 48, first=1)
                self.place_text(p, str(i), 0, 6, 48, color=INK, first=2)
                return p
            return self.once(("pad", name, i), make)

        def pad_box(self, name, step):
            """A box with two large pads of their own shape and colour on its lid; the right order lifts
            the lid onto the code of the lock that the solve is the clue of."""
            setup = step["setup"]
            looks = self.pad_looks(name)
            if len(looks) < setup["buttons"]:
                raise ArtError(f"{name}: {len(looks)} pad looks for {setup['buttons']} pads")
            lock = self.served_by(setup["progress"])
            w, h = 560, 400
            last = OPENING + 2
            shape, colour = self.emblem_of(step)
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[ellipse(-w / 2, h / 2 - 30, w, 60, "#00000050"),
                                    rrect(-w / 2, -h / 2, w, h, 24, "#3d2414", "#2a180c", 6),
                                    rrect(-w / 2 + 24, -h / 2 + 24, w - 48, h - 48, 16, "#1c110a")])
            c.place(self.code_card(lock, w - 90, 150), x=0, y=20, first=2, last=last)
            lid = self.m.shape(name + ".lid", [rrect(0, 0, w, h, 24, "#8a5a2b", "#3d2414", 6),
                                               rrect(16, 16, w - 32, h - 32, 16, None, "#6b4226", 4)]
                               + ml.emblem_shapes(shape, colour, 54, 54, 26))
            keys = [{"frame": 1 + k, "x": -w / 2, "y": -h / 2, "scaleY": round(1 - 0.95 * k / (OPENING + 1), 3)}
                    for k in range(1, OPENING + 2)]
            c.place(lid, x=-w / 2, y=-h / 2, first=1, last=last, keys=keys)
            b = setup["buttons"]
            for i in range(b):
                s, col = looks[i]
                c.place(self.pad(name, i + 1, s, col), name=f"q{i + 1}", x=(i - (b - 1) / 2) * 230, y=20, first=1)
            return c, w, h

        def pad_board(self, name, step):
            """A board of numbered pads in rows of the data's "columns", q1 top left, row by row, under the
            sequence's emblem; the right order leaves its pads lit and opens a hatch in the middle onto the
            reward."""
            setup = step["setup"]
            cols = self.options(name).get("columns")
            if not cols:
                raise ArtError(f"{name}: the data give its board no \"columns\"")
            b = setup["buttons"]
            rows = -(-b // cols)
            pitch = 130
            w, h = cols * pitch + 60, rows * pitch + 130
            last = OPENING + 2
            shape, colour = self.emblem_of(step)
            top = -h / 2 + 100
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rrect(-w / 2 + 8, -h / 2 + 10, w, h, 24, "#00000050"),
                                    rrect(-w / 2, -h / 2, w, h, 24, "#44597d", "#24324c", 6)]
                            + ml.emblem_shapes(shape, colour, -w / 2 + 56, -h / 2 + 52, 28))
            at = [((k - (cols - 1) / 2) * pitch, top + r * pitch + pitch / 2)
                  for r, k in (divmod(i, cols) for i in range(b))]
            # The pads stay through the opening, so the lit ones stay lit; a hatch in the middle opens
            # over them onto the reward.
            for i, (x, y) in enumerate(at):
                c.place(self.sequence_button(i + 1), name=f"q{i + 1}", x=x, y=y, first=1, last=last)
            mid = top + rows * pitch / 2
            hatch = self.m.shape(name + ".hatch", [rrect(-90, -90, 180, 180, 20, "#120c08", GOLD, 5)])
            keys = [{"frame": 1 + k, "x": 0, "y": mid, "scaleX": round(min(1, k / OPENING), 3), "scaleY": round(min(1, k / OPENING), 3)}
                    for k in range(2, OPENING + 2)]
            c.place(hatch, x=0, y=mid, first=2, last=last, sx=round(1 / OPENING, 3), sy=round(1 / OPENING, 3), keys=keys)
            if setup.get("ending") == "reward" and setup.get("rewardItem"):
                item = setup["rewardItem"]
                c.place(self.item_object(item), name=f"obj{item}", x=0, y=mid, first=last)
            return c, w, h

        def machine(self, name, step):
            """A machine with a button socket and a dark display; the button pressed in lights the display
            on the code of the lock whose clue the machine's use is."""
            rule = self.tables.drop_rule(name)
            if not rule:
                raise ArtError(f"{name}: no drop rule names this target")
            item = self.tables.item_of_id(rule["item"])
            lock = self.served_by(step["hitFlag"])
            w, h = 520, 460
            last = 1 + OPENING
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[ellipse(-w / 2, h / 2 - 30, w, 50, "#00000050"),
                                    rrect(-w / 2, -h / 2, w, h, 22, "#5d6776", "#2a3140", 6),
                                    rrect(-w / 2 + 30, -h / 2 + 30, w - 60, 190, 14, "#0c1016", "#2a3140", 4),
                                    rrect(-70, h / 2 - 150, 140, 120, 18, "#3a4150", "#2a3140", 4)]
                            + [circle(x, h / 2 - 40, 10, col, "#2a3140", 2)
                               for x, col in ((-w / 2 + 50, "#8e2a25"), (w / 2 - 50, "#8e2a25"))])
            sy = h / 2 - 90
            self.place_silhouette(c, item, 0, sy, first=1)
            for k in range(1, OPENING + 1):
                self.place_item(c, item, 0, sy + 4 * k / OPENING, scale=round(1 - 0.08 * k / OPENING, 3), first=1 + k)
                glow = self.once(("mglow", k), lambda k=k: self.m.shape(self.m.auto_id("MachineGlow"), [
                    rrect(-w / 2 + 30, -h / 2 + 30, w - 60, 190, 14, mix("#0c1016", "#1f7a3a", k / OPENING))]))
                c.place(glow, first=1 + k)
            c.place(self.code_card(lock, w - 100, 150), x=0, y=-h / 2 + 125, first=last)
            c.place(self.m.shape(name + ".on", [circle(x, h / 2 - 40, 10, "#3fbf5f", "#2a3140", 2)
                                                for x in (-w / 2 + 50, w / 2 - 50)]), first=last)
            return c, w, h

        def lectern(self, name, step):
            """A lectern with a gap the shape of its book before a closed door; the book laid in swings the
            door open on the light outside."""
            rule = self.tables.drop_rule(name)
            if not rule:
                raise ArtError(f"{name}: no drop rule names this target")
            item = self.tables.item_of_id(rule["item"])
            w, h = 520, 520
            last = 1 + 2 * OPENING
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rect(-w / 2 + 60, -h / 2, w - 120, h - 140, "#3d2414"),
                                    rect(-w / 2 + 80, -h / 2 + 20, w - 160, h - 160, "#fff3c4"),
                                    ellipse(-w / 2 + 100, -h / 2 + 60, w - 200, h - 240, "#ffffff")])
            dw, dh = w - 160, h - 160
            leaf = self.m.shape(name + ".door", [rect(0, 0, dw, dh, "#6b4226", "#3d2414", 4),
                                                 rrect(24, 24, dw - 48, dh / 2 - 36, 10, None, "#3d2414", 5),
                                                 rrect(24, dh / 2 + 12, dw - 48, dh / 2 - 36, 10, None, "#3d2414", 5),
                                                 circle(dw - 30, dh / 2, 12, GOLD, GOLD_DARK, 3)])
            keys = [{"frame": 1 + OPENING + k, "x": -w / 2 + 80, "y": -h / 2 + 20,
                     "scaleX": round(1 - 0.92 * k / OPENING, 3)} for k in range(0, OPENING + 1)]
            c.place(leaf, x=-w / 2 + 80, y=-h / 2 + 20, first=1, last=last, keys=keys[1:])
            stand = self.m.shape(name + ".stand", [
                polygon([(-60, h / 2 - 10), (60, h / 2 - 10), (30, h / 2 - 150), (-30, h / 2 - 150)], "#8a5a2b", "#3d2414", 4),
                polygon([(-150, h / 2 - 140), (150, h / 2 - 140), (120, h / 2 - 230), (-120, h / 2 - 230)], "#a06a34",
                        "#3d2414", 5)])
            c.place(stand, first=1, last=last)
            gy = h / 2 - 185
            self.place_silhouette(c, item, 0, gy, first=1)
            for k in range(1, 2 * OPENING + 1):
                self.place_item(c, item, 0, gy - 30 * max(0, 1 - k / OPENING), first=1 + k)
            return c, w, h

        # -- clues --

        def clue_card(self, flag):
            """The clue of a sequence whose pads stand in a grid (data "columns"): the grid drawn with each
            pad's place in the order on it; every other clue as the shared card shows it."""
            locks = self.tables.guarded_by(flag)
            if len(locks) != 1 or locks[0]["kind"] != "sequence" or "columns" not in self.options(locks[0]["setup"]["clip"]):
                return super().clue_card(flag)
            return self.once(("clue", flag), lambda: self.grid_drawing(locks[0]))

        def grid_drawing(self, step):
            setup = step["setup"]
            cols = self.options(setup["clip"])["columns"]
            rows = -(-setup["buttons"] // cols)
            cell = 96
            w, h = cols * cell + 160, rows * cell + 60
            c = self.m.clip(self.m.auto_id("Clue.grid"), shapes=[rrect(-w / 2 + 8, -h / 2 + 10, w, h, 12, "#00000050"),
                                                                 rrect(-w / 2, -h / 2, w, h, 12, "#efe3c2", "#8a6a3a", 5)])
            shape, colour = self.emblem_of(step)
            c.place(self.m.shape(self.m.auto_id("Clue.emblem"), ml.emblem_shapes(shape, colour, 0, 0, 30)),
                    x=-w / 2 + 50, y=-h / 2 + 50)
            x0, y0 = -w / 2 + 130, -h / 2 + 30
            place = {b: k + 1 for k, b in enumerate(setup["order"])}
            dot = self.once("griddot", lambda: self.m.shape("GridDot", [circle(0, 0, 34, "#2b3d5c", "#141f33", 3)]))
            for i in range(setup["buttons"]):
                r, k = divmod(i, cols)
                x, y = x0 + k * cell, y0 + r * cell
                c.shapes.append(rrect(x + 4, y + 4, cell - 8, cell - 8, 12, "#d9c79a", "#8a6a3a", 3))
                if i + 1 in place:
                    c.place(dot, x=x + cell / 2, y=y + cell / 2)
                    self.place_text(c, str(place[i + 1]), x + cell / 2, y + cell / 2, 40, color="#fff6d8")
            return c, w, h

        def part_forms(self):
            return super().part_forms() + [("marks", self.order_card)]

        def order_card(self, frame_clip, part, f):
            """A close-up's clue card: the card item large, and on it the emblem of the sequence its
            clue flag arms and one mark per press, in the pads' shapes, colours and numbers, in order."""
            flag = part["marks"]
            label = next(cu["label"] for cu in self.tables.t["closeUps"]
                         if any(s["kind"] == "clue" and s["flag"] == flag for s in cu["steps"]))
            item = self.close_up_items(label)[0]
            step = self.served_by(flag)
            setup = step["setup"]
            looks = self.pad_looks(setup["clip"])
            order = setup["order"]
            x, y = part["at"]
            w, h = 1000, 460
            card = self.m.clip(self.m.auto_id("OrderCard"), shapes=[
                polygon([(-w / 2, -h / 2), (w / 2 - 60, -h / 2), (w / 2, -h / 2 + 60), (w / 2, h / 2), (-w / 2, h / 2)],
                        ml.ITEMS[item]["colour"], "#5a4a3a", 5),
                polygon([(w / 2 - 60, -h / 2), (w / 2 - 60, -h / 2 + 60), (w / 2, -h / 2 + 60)], "#d8cdb0", "#5a4a3a", 4)])
            card.place(self.m.shape(self.m.auto_id("OrderCard.icon"), ml.item_icon(item)), x=-w / 2 + 70,
                       y=-h / 2 + 70, scale=1.2)
            shape, colour = self.emblem_of(step)
            card.place(self.m.shape(self.m.auto_id("OrderCard.emblem"), ml.emblem_shapes(shape, colour, 0, 0, 34)),
                       x=0, y=-h / 2 + 70)
            pitch = (w - 80) / len(order)
            arrow = self.m.shape(self.m.auto_id("OrderCard.arrow"), [polygon([(-7, -11), (9, 0), (-7, 11)], "#8a6a3a")])
            for k, b in enumerate(order):
                s, col = looks[b - 1]
                mx = -w / 2 + 40 + pitch * (k + 0.5)
                mark = self.once(("ordermark", b, pitch), lambda s=s, col=col: self.m.shape(
                    self.m.auto_id("OrderCard.mark"), pad_shape(s, col, pitch * 0.34)))
                card.place(mark, x=mx, y=40)
                self.place_text(card, str(b), mx, 40, 34)
                if k + 1 < len(order):
                    card.place(arrow, x=mx + pitch / 2, y=40)
            frame_clip.place(card, x=x, y=y, first=f)

        # -- the nine-tile picture --

        def picture(self, size):
            """The picture of the nine-tile puzzle: a tower of bricks down its left side, whose top two
            parts look the same, beside a night sky over a house and a tree."""
            return self.once(("picture", size), lambda: self.m.shape(f"Picture{size}", night_picture(size)))

    def night_picture(s):
        u = s / 3
        items = [rect(0, 0, s, s, "#1a2a4f")]
        for i in range(6):  # the sky, lighter towards the ground
            items.append(rect(u, i * u * 2 / 6, 2 * u, u * 2 / 6 + 1, mix("#101b3a", "#3b4f8a", i / 5)))
        items += [circle(u * 1.55, u * 0.5, u * 0.26, "#fff3c4"), circle(u * 1.66, u * 0.42, u * 0.22, "#1d2b55")]
        items += ic.star(u * 2.55, u * 0.35, u * 0.14, "#fff3c4", "#f2b632")
        items += [circle(u * 2.25, u * 0.75, u * 0.05, "#fff3c4"), circle(u * 1.2, u * 0.22, u * 0.04, "#fff3c4")]
        # The house: roof in the middle part, its wall and door below.
        items += [rect(u, 2 * u, 2 * u, u, "#2f6a3a"),
                  polygon([(u * 1.1, u * 1.75), (u * 1.5, u * 1.2), (u * 1.9, u * 1.75)], "#a8453c", "#5a1a16", 3),
                  rect(u * 1.62, u * 1.25, u * 0.12, u * 0.3, "#5a1a16"),
                  rect(u * 1.15, u * 1.75, u * 0.7, u * 0.25, "#f4ead2", "#5a4a3a", 2),
                  rect(u * 1.15, 2 * u, u * 0.7, u * 0.55, "#f4ead2", "#5a4a3a", 2),
                  rect(u * 1.42, 2 * u + u * 0.15, u * 0.18, u * 0.4, "#8a5a2b", "#3d2414", 2),
                  rect(u * 1.22, 2 * u + u * 0.08, u * 0.14, u * 0.14, "#f7d26a", "#5a4a3a", 1.5),
                  rect(u * 1.66, 2 * u + u * 0.08, u * 0.14, u * 0.14, "#f7d26a", "#5a4a3a", 1.5)]
        # The tree: crown on the right of the middle row, its trunk and flowers below.
        items += [rect(u * 2.45, u * 1.7, u * 0.12, u * 0.3, "#6b4226"), rect(u * 2.45, 2 * u, u * 0.12, u * 0.5, "#6b4226"),
                  circle(u * 2.5, u * 1.35, u * 0.38, "#2f7a3a"), circle(u * 2.35, u * 1.2, u * 0.2, "#3f9a4a"),
                  circle(u * 2.68, u * 1.45, u * 0.18, "#3f9a4a")]
        items += [circle(u * (2.2 + 0.18 * k), u * (2.75 + 0.06 * (k % 2)), u * 0.05, col)
                  for k, col in enumerate(["#f2d03b", "#e86fb0", "#ffffff", "#f28c28"])]
        # The tower: the same bricks in its top two parts, a door at its foot.
        brick = u / 4
        for row in range(8):
            off = (row % 2) * brick * 0.75
            for k in range(-1, 3):
                x0, x1 = max(0, k * brick * 1.5 + off), min(u, (k + 1) * brick * 1.5 + off)
                if x1 - x0 > 8:
                    items.append(rect(x0 + 2, row * brick + 2, x1 - x0 - 4, brick - 4,
                                      "#8a7a68" if (row + k) % 2 else "#7a6a58"))
        items += [rect(0, 2 * u, u, u, "#5a4a3a"), rect(0, 2.7 * u, u, 0.3 * u, "#2f6a3a"),
                  rrect(u * 0.3, 2 * u + u * 0.15, u * 0.4, u * 0.55, u * 0.18, "#3d2414", "#1c110a", 2),
                  circle(u * 0.62, 2 * u + u * 0.45, u * 0.04, GOLD)]
        return items

    return Level15
