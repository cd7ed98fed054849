"""Level 16's own drawings, on the shared level-art source (make_level.py calls `level`).

What only this level looks like: the door with the wheel emblem in front of the ring slide, and the
ring slide itself, a wheel of eight spokes; the chalkboard that shows the order of the two buttons
of "zoom13" in the buttons themselves; the card reader that turns the card into a
button, and the exit whose lock takes that button; the three close-ups (item 1 with its cover over
the keypad's order, item 2 with the socket that lights a code once item 3 is in, the water whose
label shows a code); the note, the framed picture and the poster that carry the other codes; and
the locks' hints, which show the code beside a small picture of where its clue is. Every number
and every link between a clue and its lock is read from the level's tables:
- a clue view shows the code of the lock its flag opens the way to;
- a close-up shows the code of the lock that waits for its flag (or its item's hit flag);
- the wheel's pictures and the rim's marks are the slide's start and goal frames.
"""

import math

WHEEL_COLOURS = ["#e0524a", "#f28c28", "#f2d03b", "#4fb35a", "#2bb3a3", "#3a8fd9", "#8f5bd6", "#e86fb0"]


def level(ml):
    rrect, rect, circle, ellipse, polygon = ml.rrect, ml.rect, ml.circle, ml.ellipse, ml.polygon
    stroke_line, darker, lighter = ml.stroke_line, ml.darker, ml.lighter
    ic, INK, GOLD, GOLD_DARK, TEXT = ml.ic, ml.INK, ml.GOLD, ml.GOLD_DARK, ml.TEXT
    OPENING, ArtError, Tables, tap_mark = ml.OPENING, ml.ArtError, ml.Tables, ml.tap_mark

    def wheel_shapes(r, colours=None, spokes=8, rim="#d8cdb0", ink="#3d2414"):
        """The wheel emblem: a rim, eight spokes from the hub, and (with `colours`) a dot of each spoke's
        picture at its end, spoke 1 at the top and the spokes clockwise."""
        items = [circle(0, 0, r, "#2a1c10", rim, max(3, r * 0.08))]
        for k in range(spokes):
            a = math.radians(-90 + 360 / spokes * k)
            items.append(stroke_line([(0, 0), (r * 0.92 * math.cos(a), r * 0.92 * math.sin(a))], rim, max(2, r * 0.07)))
        items.append(circle(0, 0, r * 0.2, rim, ink, max(1.5, r * 0.04)))
        if colours:
            for k in range(spokes):
                a = math.radians(-90 + 360 / spokes * k)
                items.append(circle(r * 0.72 * math.cos(a), r * 0.72 * math.sin(a), r * 0.16, colours[k], "#ffffff",
                                    max(1.5, r * 0.03)))
        return items

    class Level16(ml.Level):
        # -- what the tables say about a clue, a close-up, a lock --

        def lock_of_flag(self, flag):
            """The one dial lock or sequence that waits for a clue flag."""
            locks = self.tables.guarded_by(flag)
            if len(locks) != 1:
                raise ArtError(f"'{flag}' opens the way to {len(locks)} locks, not one")
            return locks[0]

        def close_up_item(self, clip):
            """The item whose press opens the close-up that holds `clip`."""
            label = next((c["label"] for c in self.tables.t.get("closeUps", [])
                          if any(Tables.clip_of(s) == clip for s in c["steps"])), None)
            if not label:
                raise ArtError(f"no close-up holds '{clip}'")
            items = [self.tables.item_of_id(r["item"]) for r in self.tables.t["params"]["closeUps"] if r["label"] == label]
            if not items:
                raise ArtError(f"no item opens the close-up '{label}'")
            return items[0]

        def dropped_item(self, target):
            """The item that a drop target takes, by its drop rule."""
            rule = self.tables.drop_rule(target)
            if not rule:
                raise ArtError(f"{target}: no drop rule names this target")
            return self.tables.item_of_id(rule["item"])

        # -- the clips of this level --

        def kind_clip(self, name):
            own = {"zm7_mc": self.wheel_door, "zm15_mc": self.card_reader,
                   "zm16_mc": self.exit_lock, "in1_mc": self.covered_button, "in2_mc": self.socket_button,
                   "in3_mc": self.water_label}.get(name)
            if not own:
                return super().kind_clip(name)
            return self.once(("kind", name), lambda: own(name, self.tables.step_of(name)))

        def wheel(self, r, solved_colours=True):
            return self.once(("wheel", r, solved_colours), lambda: self.m.shape(
                self.m.auto_id("Wheel"), wheel_shapes(r, WHEEL_COLOURS if solved_colours else None)))

        def wheel_door(self, name, step):
            """The door in front of the ring slide: frame 1 shut under the wheel emblem with a red lamp; frame 2
            the lamp green (the wheel solved); then the door swings open onto its reward."""
            w, h = 360, 520
            last = OPENING + 3  # 1 closed, 2 solved but closed, 3.. opening, last open
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rect(-w / 2 - 24, -h / 2 - 24, w + 48, h + 24, "#3d2414"),
                                    rect(-w / 2, -h / 2, w, h, "#0e0a06"),
                                    ellipse(-w / 2 + 30, -h / 2 + 60, w - 60, h - 120, "#fff3c418")])
            face = [rect(0, 0, w, h, "#5a3a22", "#2a180c", 4),
                    rrect(24, 24, w - 48, h - 48, 14, None, "#2a180c", 5),
                    circle(w - 40, h / 2 + 120, 14, GOLD, GOLD_DARK, 3)]
            wheel = ml.shifted(wheel_shapes(120, WHEEL_COLOURS), w / 2, 190)
            closed = self.m.shape(name + ".closed", face + wheel + [circle(w / 2, 400, 22, "#e0524a", "#ffffff", 4)])
            solved = self.m.shape(name + ".solved", face + wheel + [circle(w / 2, 400, 22, "#3fbf5f", "#ffffff", 4),
                                                                     circle(w / 2, 400, 34, None, "#3fbf5f80", 6)])
            c.place(closed, x=-w / 2, y=-h / 2, first=1)
            keys = [{"frame": 2 + k, "x": -w / 2, "y": -h / 2, "scaleX": round(1 - 0.9 * k / (OPENING + 1), 3)}
                    for k in range(1, OPENING + 2)]
            c.place(solved, x=-w / 2, y=-h / 2, first=2, last=last, keys=keys)
            self.place_reward(c, step.get("reward"), 0, 60, last)
            return c, w, h

        def card_reader(self, name, step):
            """The reader: a slot that shows the outline of the card it takes; the card slides in, the light
            turns green and a hatch below opens onto the reward."""
            item = self.dropped_item(name)
            w, h = 340, 380
            last = 1 + OPENING
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rrect(-w / 2 + 8, -h / 2 + 10, w, h, 24, "#00000060"),
                                    rrect(-w / 2, -h / 2, w, h, 24, "#3a4150", "#1b2030", 6),
                                    rrect(-w / 2 + 30, -h / 2 + 30, w - 60, 40, 12, "#0b0e14"),
                                    rrect(-w / 2 + 40, 40, w - 80, 110, 16, "#1b2030", "#5d6776", 4)])
            self.place_silhouette(c, item, 0, -h / 2 + 50 + 60, first=1)
            for k in range(1, OPENING + 1):
                t = k / OPENING
                self.place_item(c, item, 0, round(-h / 2 + 110 - 70 * t, 1), scale=round(1 - 0.3 * t, 3), first=1 + k,
                                alpha=round(1 - 0.7 * t, 2))
            red = self.m.shape(name + ".red", [circle(w / 2 - 44, -h / 2 + 50, 12, "#e0524a", "#ffffff", 3)])
            green = self.m.shape(name + ".green", [circle(w / 2 - 44, -h / 2 + 50, 12, "#3fbf5f", "#ffffff", 3),
                                                   circle(w / 2 - 44, -h / 2 + 50, 20, None, "#3fbf5f80", 5)])
            c.place(red, first=1)
            c.place(green, first=2, last=last)
            hatch = self.m.shape(name + ".hatch", [rrect(0, 0, w - 80, 110, 16, "#5d6776", "#1b2030", 4),
                                                   rrect((w - 80) / 2 - 30, 44, 60, 20, 8, "#c9d1dc")])
            keys = [{"frame": 1 + k, "x": -w / 2 + 40, "y": 40, "scaleY": round(1 - 0.9 * k / OPENING, 3)}
                    for k in range(1, OPENING + 1)]
            c.place(hatch, x=-w / 2 + 40, y=40, first=1, last=last, keys=keys)
            self.place_reward(c, step.get("reward"), 0, 95, last)
            return c, w, h

        def exit_lock(self, name, step):
            """The way out: a door whose lock plate shows the outline of the button it takes; the button goes
            in and the door swings open onto the light outside."""
            item = self.dropped_item(name)
            w, h = 380, 520
            last = 1 + OPENING
            c = self.m.clip(name, frames=last, resting=True,
                            shapes=[rect(-w / 2 - 24, -h / 2 - 24, w + 48, h + 24, "#2a180c"),
                                    rect(-w / 2, -h / 2, w, h, "#fff3c4"),
                                    ellipse(-w / 2 + 30, -h / 2 + 40, w - 60, h - 80, "#ffffff"),
                                    polygon([(-w / 2, h / 2), (w / 2, h / 2), (w / 2 - 70, h / 2 - 120),
                                             (-w / 2 + 70, h / 2 - 120)], "#9fd08a")])
            leaf = self.m.shape(name + ".leaf", [rect(0, 0, w, h, "#4a5a6a", "#1b2333", 5),
                                                 rrect(30, 30, w - 60, h - 60, 12, None, "#1b2333", 5)]
                                + ic.arrow(w / 2, 110, 110, "right", fill="#9fd08a")
                                + [rrect(w / 2 - 90, 250, 180, 180, 24, "#c9d1dc", "#1b2333", 5)])
            keys = [{"frame": 1 + k, "x": -w / 2, "y": -h / 2, "scaleX": round(1 - 0.92 * k / OPENING, 3)}
                    for k in range(1, OPENING + 1)]
            c.place(leaf, x=-w / 2, y=-h / 2, first=1, last=last, keys=keys)
            self.place_silhouette(c, item, 0, -h / 2 + 340, first=1)
            self.place_item(c, item, 0, -h / 2 + 340, first=2, last=3)
            return c, w, h

        # -- the close-ups --

        def close_up_card(self, name, w, h, frames, labels=None):
            return self.m.clip(name, frames=frames, labels=labels, resting=True,
                               shapes=[rrect(-w / 2, -h / 2, w, h, 30, "#2b3d5c", GOLD, 5)])

        def emblem_at(self, clip, lock, x, y, r=30, first=1, last=None):
            shape, colour = self.emblem_of(lock)
            clip.place(self.once(("emblemshape", shape, colour, r), lambda: self.m.shape(
                self.m.auto_id("Emblem"), ml.emblem_shapes(shape, colour, 0, 0, r))), x=x, y=y, first=first, last=last)

        def keypad_order(self, setup, cell=70):
            """A keypad's buttons as a grid (the data's columns), each button that the order presses
            numbered with its place in the order."""
            def make():
                cols = self.options(setup["clip"]).get("columns", 5)
                b = setup["buttons"]
                rows = math.ceil(b / cols)
                pitch = cell + 14
                order_of = {}
                for k, button in enumerate(setup["order"], 1):
                    order_of.setdefault(button, []).append(str(k))
                c = self.m.clip(self.m.auto_id("KeypadOrder"),
                                shapes=[rrect(-cols * pitch / 2 - 16, -rows * pitch / 2 - 16, cols * pitch + 32,
                                              rows * pitch + 32, 18, "#24324c", "#fff6d8", 4)])
                for i in range(b):
                    r, k = divmod(i, cols)
                    x, y = (k - (cols - 1) / 2) * pitch, (r - (rows - 1) / 2) * pitch
                    pressed = i + 1 in order_of
                    c.shapes.append(circle(x, y, cell / 2, "#f7d26a" if pressed else "#44597d", "#fff6d8", 3))
                    if pressed:
                        self.place_text(c, ",".join(order_of[i + 1]), x, y, int(cell * 0.55), color=INK, width=cell)
                return c
            return self.once(("keypadorder", setup["clip"], cell), make)

        def covered_button(self, name, step):
            """Item 1 close up under a cover with a tap mark; the tap lifts the cover off a keypad drawn on
            the item, its buttons numbered in the order of the sequence that waits for the close-up."""
            lock = self.lock_of_flag(step["flag"])
            item = self.close_up_item(name)
            w, h = 700, 420
            last = OPENING + 2
            c = self.close_up_card(name, w, h, last, labels=[{"name": "a1", "frame": 2}])
            c.place(self.m.shape(self.m.auto_id("BigItem"), ml.item_icon(item)), x=-w / 2 + 110, y=-h / 2 + 110,
                    scale=1.8, first=1, last=last)
            self.emblem_at(c, lock, w / 2 - 60, -h / 2 + 60, last=last)
            c.place(self.keypad_order(lock["setup"]), x=40, y=10, first=1, last=last)
            cover = self.m.shape(self.m.auto_id("Cover"), [rrect(-170, -170, 340, 340, 30, "#c8453c", "#6a1e18", 6),
                                                          circle(0, 0, 110, None, "#ffffff50", 6),
                                                          rrect(-40, -150, 80, 24, 10, "#ffffff60")])
            keys = [{"frame": 1 + k, "x": 40 + round(420 * k / (OPENING + 1), 1), "y": 10,
                     "rotation": round(40 * k / (OPENING + 1), 1)} for k in range(1, OPENING + 1)]
            c.place(cover, x=40, y=10, first=1, last=last - 1, keys=keys)
            c.place(self.m.shape(self.m.auto_id("TapMark"), tap_mark(0, 0, 120)), x=40, y=10, first=1)
            return c, w, h

        def socket_button(self, name, step):
            """Item 2 close up with a socket showing the outline of the item it takes; once that item is in,
            the code of the lock that waits for it lights up around it."""
            taken = self.dropped_item(name)
            lock = self.lock_of_flag(step["hitFlag"])
            item = self.close_up_item(name)
            w, h = 760, 460
            last = 1 + OPENING
            c = self.close_up_card(name, w, h, last)
            c.place(self.m.shape(self.m.auto_id("BigItem"), ml.item_icon(item)), x=0, y=-40, scale=3.6, first=1,
                    last=last)
            socket = self.m.shape(self.m.auto_id("Socket"), [circle(0, 0, 62, "#120c08", "#ffffffc0", 5)])
            c.place(socket, x=0, y=-40, first=1, last=last)
            self.place_item(c, taken, 0, -40, first=1, alpha=0.4)
            for k in range(1, OPENING + 1):
                self.place_item(c, taken, 0, -40, scale=round(1.4 - 0.4 * k / OPENING, 3), first=1 + k)
            self.emblem_at(c, lock, -w / 2 + 60, -h / 2 + 60, last=last)
            # The code, unlit until the item is in; lit on the last frame.
            code = self.lock_code(lock)
            dark = self.m.clip(self.m.auto_id("CodeDark"))
            for j in range(len(code)):
                x = (j - (len(code) - 1) / 2) * 100
                dark.shapes.append(rrect(x - 40, -45, 80, 90, 14, "#1b2333", "#44597d", 3))
            lit = self.m.clip(self.m.auto_id("CodeLit"))
            lit.shapes.append(rrect(-len(code) * 50 - 10, -60, len(code) * 100 + 20, 120, 20, "#fff3c440"))
            self.code_tiles(lit, code, 0, 0, tile=78, per_row=len(code))
            c.place(dark, x=0, y=h / 2 - 80, first=1, last=last - 1)
            c.place(lit, x=0, y=h / 2 - 80, first=last)
            return c, w, h

        def water_label(self, name, step):
            """The water close up: a bottle with a blank label and a tap mark; the tap wets the label, and the
            code of the lock that waits for the close-up comes out on it."""
            lock = self.lock_of_flag(step["flag"])
            item = self.close_up_item(name)
            w, h = 760, 460
            last = OPENING + 2
            c = self.close_up_card(name, w, h, last, labels=[{"name": "a1", "frame": 2}])
            c.place(self.m.shape(self.m.auto_id("BigItem"), ml.item_icon(item)), x=-220, y=0, scale=4.4, first=1,
                    last=last)
            code = self.lock_code(lock)
            lw = len(code) * 84 + 70
            label = self.m.clip(self.m.auto_id("WaterLabel"),
                                shapes=[rrect(-lw / 2, -90, lw, 180, 16, "#fffaf0", "#5a4a3a", 5)])
            inked = self.m.clip(self.m.auto_id("WaterCode"))
            self.code_tiles(inked, code, 20, 0, tile=64, per_row=len(code))
            self.emblem_at(inked, lock, -lw / 2 + 40, -50, r=22)
            # The label hangs from the bottle's neck on a string.
            c.place(self.m.shape(self.m.auto_id("LabelString"), [
                stroke_line([(-220, -100), (-120, -110), (120 - lw / 2 + 30, -90)], "#d8cdb0", 5)]), first=1, last=last)
            c.place(label, x=120, y=0, first=1, last=last)
            for k in range(1, OPENING + 2):
                c.place(inked, x=120, y=0, first=1 + k, alpha=round(k / (OPENING + 1), 2))
            drops = self.m.shape(self.m.auto_id("Drops"), [ellipse(-12, -20, 24, 36, "#3a9be0c0"),
                                                         ellipse(30, 10, 18, 28, "#3a9be0a0"),
                                                         ellipse(-40, 24, 16, 24, "#3a9be0a0")])
            for k in range(1, OPENING + 1):
                c.place(drops, x=round(-60 + 20 * k, 1), y=round(-80 + 12 * k, 1), first=1 + k)
            c.place(self.m.shape(self.m.auto_id("TapMark"), tap_mark(0, 0, 120)), x=120, y=0, first=1)
            return c, w, h

        # -- the ring slide --

        def slide_board(self, label, setup):
            if self.scene_data(label).get("board") != "wheel":
                return super().slide_board(label, setup)
            return self.wheel_board(label, setup)

        @staticmethod
        def spoke_radius(a, r_axis, r_diagonal):
            """The outer ring's radius at angle a: further out between the axes, so that the places of a
            slanting spoke, whose boxes meet corner to corner, keep the same gap as those of an upright one."""
            return r_axis + (r_diagonal - r_axis) * abs(math.sin(2 * a))

        def ring_places(self, setup, r_in, r_axis, r_diagonal):
            """The places of the ring slide: spoke k's outer place q<2k-1> and inner place q<2k>, spoke 1 at
            the top and the spokes clockwise, and the centre last."""
            n = setup["tiles"]
            spokes = (n - 1) // 2
            if spokes * 2 + 1 != n:
                raise ArtError(f"a wheel has an odd number of places, not {n}")
            pos = []
            for k in range(spokes):
                a = math.radians(-90 + 360 / spokes * k)
                r_out = self.spoke_radius(a, r_axis, r_diagonal)
                pos += [(r_out * math.cos(a), r_out * math.sin(a)), (r_in * math.cos(a), r_in * math.sin(a))]
            return pos + [(0.0, 0.0)], spokes

        def wheel_tile(self, tile, frames):
            """A tile of the ring slide: frame k shows picture k, a colour and the number k; the empty frame an
            empty hole. Its drawing, border included, is `tile` across."""
            def make():
                t = self.m.clip(self.m.auto_id("WheelTile"), frames=frames, resting=True)
                s = tile / 2 - 2
                for f in range(1, frames + 1):
                    if f == frames:
                        t.place(self.m.shape(self.m.auto_id("WheelHole"), [
                            circle(0, 0, s, "#0b0806", "#6b4226", 4), circle(0, 0, s * 0.7, None, "#ffffff18", 3)]),
                            first=f)
                        continue
                    colour = WHEEL_COLOURS[(f - 1) % len(WHEEL_COLOURS)]
                    t.place(self.m.shape(self.m.auto_id(f"WheelPicture{f}"), [
                        circle(0, 0, s, colour, "#ffffff", 4), circle(0, 0, s * 0.62, darker(colour, 0.25))]), first=f)
                    self.place_text(t, str(f), 0, 0, int(tile * 0.5), first=f)
                return t
            return self.once(("wheeltile", tile, frames), make)

        def wheel_board(self, label, setup):
            """The ring slide on a wheel of spokes: lines along both rings, along the spokes and from the hub
            to the inner ring show where a picture can slide; the rim outside the outer ring shows, at each
            spoke, the picture that belongs there."""
            tile, r_in, r_axis, r_diagonal = 92, 160, 274, 312
            pos, spokes = self.ring_places(setup, r_in, r_axis, r_diagonal)
            frames = max(setup["startFrames"][1:] + setup["goalFrames"][1:])
            goal = setup["goalFrames"]
            edge = 390  # the board's half side: the whole height below the bar
            c = self.m.clip(f"Board.{label}")
            c.shapes += [rrect(-edge, -edge + 8, 2 * edge, 2 * edge, 90, "#00000060"),
                         rrect(-edge, -edge, 2 * edge, 2 * edge, 90, "#2a1c10", "#6b4226", 8),
                         circle(0, 0, r_in + tile / 2 + 30, "#3d2a18", "#8a6a3a", 3)]
            # The rim, just outside the outer ring: at each spoke, the picture that belongs on the spoke.
            marks = []
            for k in range(spokes):
                want = {goal[2 * k + 1], goal[2 * k + 2]}
                if len(want) != 1:
                    raise ArtError(f"{label}: spoke {k + 1} wants two pictures, {sorted(want)}")
                a = math.radians(-90 + 360 / spokes * k)
                r = self.spoke_radius(a, r_axis, r_diagonal) + tile / 2 + 26
                marks.append((r * math.cos(a), r * math.sin(a), want.pop()))
            ring = [(x, y) for x, y, _ in marks]
            c.shapes += [polygon(ring, None, "#8a6a3a", 16), polygon(ring, None, "#c8a24a", 5)]
            c.shapes += [stroke_line([pos[a - 1], pos[b - 1]], "#f7d26a", 12) for a, b in self.links(setup["neighbours"])]
            c.shapes += [circle(x, y, tile / 2 + 8, "#120c08", "#f7d26a", 3) for x, y in pos]
            for x, y, f in marks:
                colour = WHEEL_COLOURS[(f - 1) % len(WHEEL_COLOURS)]
                c.shapes += [circle(x, y, 24, colour, "#ffffff", 3)]
                self.place_text(c, str(f), x, y, 26)
            sym = self.wheel_tile(tile, frames)
            for k, (x, y) in enumerate(pos):
                c.place(sym, name=f"q{k + 1}", x=round(x, 2), y=round(y, 2))
            box = (-edge, -edge, 2 * edge, 2 * edge)
            return c, box, ("wheel", tile, r_in, r_axis, r_diagonal)

        def goal_hint(self, label, setup, how):
            if how[0] != "wheel":
                return super().goal_hint(label, setup, how)
            _, tile, r_in, r_axis, r_diagonal = how
            c = self.m.clip(self.m.auto_id("Goal." + label))
            s = 130 / (r_diagonal + tile / 2)
            pos, _ = self.ring_places(setup, r_in * s, r_axis * s, r_diagonal * s)
            cx, cy = 210, 140
            c.shapes += [circle(cx, cy, 138, "#2a1c10", "#8a6a3a", 4)]
            c.shapes += [stroke_line([(cx + pos[a - 1][0], cy + pos[a - 1][1]), (cx + pos[b - 1][0], cy + pos[b - 1][1])],
                                     "#f7d26a", 4) for a, b in self.links(setup["neighbours"])]
            for k, (x, y) in enumerate(pos):
                f = setup["goalFrames"][k + 1]
                if f == 9:
                    c.shapes.append(circle(cx + x, cy + y, tile * s / 2, "#0b0806", "#6b4226", 2))
                    continue
                colour = WHEEL_COLOURS[(f - 1) % len(WHEEL_COLOURS)]
                c.shapes.append(circle(cx + x, cy + y, tile * s / 2, colour, "#ffffff", 2))
                self.place_text(c, str(f), cx + x, cy + y, 16)
            return c

        # -- room objects of this level --

        def spot_object(self, obj, w, h, window):
            x0, y0 = -w / 2, -h / 2
            if obj == "poster":
                front = (x0 + 16, y0 + 16, w - 32, h - 32)
                return ([rect(x0 + 6, y0 + 10, w, h, "#00000040"), rect(x0, y0, w, h, "#f4ead2", "#8a7a6a", 3),
                         rect(x0 + 16, y0 + 16, w - 32, h * 0.45, "#2f6f8f"),
                         circle(0, y0 + 16 + h * 0.22, h * 0.14, "#f2d03b")]
                        + [rect(x0 + 24, y0 + h * 0.6 + k * 26, w - 48, 10, "#b8a88a") for k in range(3)]
                        + [rect(x - 20, y - 8, 40, 16, "#ffffff90") for x, y in ((x0 + 8, y0 + 4), (x0 + w - 8, y0 + 4))]), front
            if obj == "chalkboard":
                front = (x0 + 20, y0 + 20, w - 40, h - 60)
                return ([rect(x0 + 6, y0 + 10, w, h, "#00000040"), rect(x0, y0, w, h - 30, "#8a5a2b", "#3d2414", 4),
                         rect(x0 + 18, y0 + 18, w - 36, h - 66, "#24463a"),
                         rect(x0 - 10, y0 + h - 36, w + 20, 14, "#6b4226", "#3d2414", 2),
                         rect(x0 + 30, y0 + h - 44, 30, 8, "#f4ead2")]
                        + [stroke_line([(x0 + 40 + k * 60, y0 + 60), (x0 + 70 + k * 60, y0 + 90)], "#ffffff60", 4)
                           for k in range(int((w - 80) / 60))]), front
            if obj == "table":
                top = y0 + h * 0.55
                front = (x0 + 30, y0, w - 60, top - y0 - 4)
                return [ellipse(x0, y0 + h - 24, w, 30, "#00000050"),
                        rect(x0, top, w, 26, "#6b4226", "#3d2414", 3),
                        rect(x0 + 24, top + 26, 20, h - (top - y0) - 40, "#5a3720"),
                        rect(x0 + w - 44, top + 26, 20, h - (top - y0) - 40, "#5a3720"),
                        rect(*front, "#00000000")], front
            return super().spot_object(obj, w, h, window)

        # -- the clue views and the locks' hints --

        def part_forms(self):
            return super().part_forms() + [("sheet", self.clue_sheet)]

        def order_in_buttons(self, setup, size=92, gap=30):
            """A sequence's order drawn in its own buttons (each its colour and symbol), an arrow from each
            press to the next; returns the clip and its width."""
            def make():
                symbols = self.button_symbols(setup)
                colours = self.options(setup["clip"]).get("colours", [])
                order = setup["order"]
                pitch = size + gap
                c = self.m.clip(self.m.auto_id("ButtonOrder"))
                arrow = self.once("orderarrow", lambda: self.m.shape(self.m.auto_id("OrderArrow"), [
                    polygon([(-8, -12), (10, 0), (-8, 12)], "#fff6d8c0")]))
                for k, b in enumerate(order):
                    x = (k - (len(order) - 1) / 2) * pitch
                    c.place(self.sequence_button(symbols[b - 1], colours[b - 1] if b <= len(colours) else None),
                            x=x, scale=round(size / 100, 3))
                    if k + 1 < len(order):
                        c.place(arrow, x=x + pitch / 2, scale=round(min(1.0, gap / 30), 3))
                return c, len(order) * pitch
            return self.once(("buttonorder", setup["clip"], size, gap), make)

        def clue_sheet(self, frame_clip, part, f):
            """A clue view's sheet, in the look of the room object it is: a pinned note, a framed picture or a
            poster carrying the code of the lock its flag opens the way to, or a chalkboard with a
            sequence's order in its buttons' marks."""
            flag, style = part["sheet"], part.get("style", "note")
            x, y = part["at"]
            if style == "chalk":
                lock = self.lock_of_flag(flag)
                marks, width = self.order_in_buttons(lock["setup"])
                w, h = max(width + 80, 600), 360
                board = self.once(("chalkboard", flag), lambda: self.m.shape(self.m.auto_id("Chalkboard"), [
                    rect(-w / 2 - 30 + 10, -h / 2 - 30 + 12, w + 60, h + 60, "#00000060"),
                    rect(-w / 2 - 30, -h / 2 - 30, w + 60, h + 60, "#8a5a2b", "#3d2414", 6),
                    rect(-w / 2, -h / 2, w, h, "#24463a", "#1a3028", 3),
                    rect(-w / 2 - 40, h / 2 + 30, w + 80, 18, "#6b4226", "#3d2414", 3),
                    rect(-w / 2 + 30, h / 2 + 18, 46, 12, "#f4ead2")]))
                frame_clip.place(board, x=x, y=y, first=f)
                self.emblem_at(frame_clip, lock, x - w / 2 + 50, y - h / 2 + 50, first=f)
                frame_clip.place(marks, x=x, y=y + 20, first=f)
                return
            card, w, h = self.clue_card(flag)
            if style == "frame":
                back = [rect(-w / 2 - 60 + 10, -h / 2 - 60 + 12, w + 120, h + 120, "#00000060"),
                        rect(-w / 2 - 60, -h / 2 - 60, w + 120, h + 120, "#c8a24a", "#7a5a1a", 6),
                        rect(-w / 2 - 30, -h / 2 - 30, w + 60, h + 60, "#4f7aa8", "#7a5a1a", 3)]
            elif style == "poster":
                back = [rect(-w / 2 - 50 + 8, -h / 2 - 90 + 10, w + 100, h + 180, "#00000050"),
                        rect(-w / 2 - 50, -h / 2 - 90, w + 100, h + 180, "#f4ead2", "#8a7a6a", 3),
                        rect(-w / 2 - 30, -h / 2 - 70, w + 60, 50, "#2f6f8f")] + \
                    [rect(px - 30, py - 12, 60, 24, "#ffffff90") for px in (-w / 2 - 50, w / 2 + 50)
                     for py in (-h / 2 - 90, h / 2 + 90)]
            else:
                back = [circle(0, -h / 2 - 6, 16, "#e0524a", "#8e2a25", 4)]
            sheet = self.once(("sheet", flag, style), lambda: self.m.shape(self.m.auto_id("Sheet." + style), back))
            if style == "note":
                frame_clip.place(card, x=x, y=y, rotation=-3, first=f)
                frame_clip.place(sheet, x=x, y=y, first=f)
            else:
                frame_clip.place(sheet, x=x, y=y, first=f)
                frame_clip.place(card, x=x, y=y, first=f)

        def where_picture(self, where, size=120):
            """A small picture of where a clue is: a room object of this level, or an item."""
            def make():
                c = self.m.clip(self.m.auto_id("Where"))
                c.shapes.append(rrect(-size / 2, -size / 2, size, size, 16, "#141f33", "#fff6d880", 3))
                if "item" in where:
                    self.place_item(c, where["item"], 0, 0, scale=round(size / 110, 3))
                else:
                    obj = where["object"]
                    ow, oh = {"note": (160, 130), "picture": (180, 140), "poster": (130, 170),
                              "chalkboard": (200, 150)}.get(obj, (160, 160))
                    shapes, _ = self.spot_object(obj, ow, oh, False)
                    s = (size - 20) / max(ow, oh)
                    c.place(self.m.shape(self.m.auto_id("Where." + obj), shapes), scale=round(s, 3))
                return c
            return self.once(("where", tuple(sorted(where.items()))), make)

        def hint_picture(self, hint, lock):
            """A lock's hint, in 420 by 140: a small picture of where its clue is, then the lock's emblem and
            its code (a sequence drawn in its buttons' marks where it has them)."""
            if "where" not in hint:
                return super().hint_picture(hint, lock)
            def make():
                c = self.m.clip(self.m.auto_id("Hint.where"))
                c.place(self.where_picture(hint["where"]), x=64, y=70)
                arrow = self.once("hintarrow", lambda: self.m.shape(self.m.auto_id("HintArrow"), [
                    polygon([(-10, -16), (14, 0), (-10, 16)], GOLD, GOLD_DARK, 2)]))
                c.place(arrow, x=142, y=70)
                self.emblem_at(c, lock, 180, 70, r=22)
                if lock["kind"] == "sequence" and self.options(lock["setup"]["clip"]).get("symbols"):
                    marks, width = self.order_in_buttons(lock["setup"], size=26, gap=10)
                    c.place(marks, x=315, y=70, scale=round(min(1.0, 205 / width), 3))
                else:
                    code = self.lock_code(lock)
                    self.code_tiles(c, code, 310, 70, tile=min(48, int(210 / len(code)) - 12), per_row=len(code),
                                    order=lock["kind"] == "sequence")
                return c
            return self.once(("hintwhere", Tables.clip_of(lock)), make)

    return Level16
