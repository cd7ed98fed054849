"""One game of a level in a scenario: a model of what the level holds (its
progress fields, the strip in slot order, the scene shown, the scroll, the
wallet) kept in step with the script that plays it, and the planner that
finds the route.

The model follows the engine as a player sees it:
- a view's back button and a close-up's close button take the consumed
  close-up items out of the strip; taking an item out closes the gap;
- a plain puzzle door sends the player on to its mini-puzzle 100 ms after
  its view is entered while the puzzle is unsolved; a gated door does so at
  once once its gate is set; a solved door opens on the next entry of its
  view or of a room that shows it;
- the level clock ticks once a second from Play until the level's leave
  routine, which runs at the end of the level's end delay.
"""

import collections
import math

from . import plugins, shell
from .geometry import strip_geometry
from .steps import make_steps
from .walk import PlanError, Walk  # noqa: F401 (PlanError is the planner's error)


class Timing:
    """The waits, each longer than what it waits for."""

    nav = 100        # a scene's scripts run at the next frame
    door = 200       # a plain door leads on 100 ms after its view is entered
    flight = 1000    # an item flies into its slot in 800 ms
    scroll = 600     # the strip scrolls in 500 ms
    short = 100
    press = 150      # a pulse button lights for 100 ms
    sequence = 300   # a finished sequence plays 300 ms after its last press
    panel = 10       # a full panel plays 10 ms after its last item
    lead = 400       # an open panel moves on to its room 300 ms after its last frame
    margin = 150     # after the computed length of an animation
    cong = 300       # after the level's end, before the completion is looked at


def nav_target(name):
    """The label a tapped child of this name leads to."""
    return {"bmain1": "main1", "dmain3": "main3", "zoom21A": "zoom22"}.get(name, name)


class Play(Walk):
    def __init__(self, tables, art, script, coins, skip_puzzles=False, own_steps=True, order="first"):
        self.tables, self.art, self.script = tables, art, script
        # Of the nearest steps ready, the first in table order, or ("last") the last: another order
        # that the needs allow.
        self.order = order
        self.timing = Timing()
        self.geometry = strip_geometry()
        self.fields = collections.defaultdict(int)
        self.strip = []            # item numbers in slot order
        self.hidden = None         # the item whose close-up is open
        self.at = None             # the label shown
        self.back = None           # where the view's back button leads
        self.last_frame = None     # where the close-up's close button leads
        self.scroll = 0.0
        self.coins = coins
        self.paid_skips = set()
        self.skip_puzzles = skip_puzzles
        self.started_at = None     # the script's clock at Play (or at the latest Continue)
        self.played_before = 0     # whole seconds of play of the sessions before the latest Continue
        self.seconds = None        # the play time the level's end stopped at
        # `own_steps`: the level's own steps from plugins/ join the kinds'
        # (a fixture level numbered like a real one runs on the kinds alone).
        self.own_steps = own_steps
        self.steps = make_steps(self) + (plugins.steps_for(self) if own_steps else [])

    # --- progress ---------------------------------------------------------------

    def field(self, name):
        return self.fields[name] if name else 0

    def set(self, name, value):
        if name:
            self.fields[name] = value

    def holds(self, cond):
        if not cond.get("field"):
            return True
        v, want = self.field(cond["field"]), cond.get("value", 1)
        return {"atLeast": v >= want, "equals": v == want, "below": v < want}[cond.get("cmp", "atLeast")]

    def shown(self, label, child):
        """Whether a child of a room shows, by the art and the room's rules."""
        placed = self.art.children(label).get(child)
        if placed is None:
            return False
        visible = placed.get("visible", True)
        for rule in self.tables.rooms.get(label, {}).get("rules", []):
            if rule["child"] != child:
                continue
            all_hold = all(self.holds(c) for c in rule["when"])
            if rule["effect"] == "show":
                visible = all_hold
            elif all_hold:
                visible = False
        return visible

    # --- the start ---------------------------------------------------------------

    def play_from_start(self):
        """Play on the start screen: a new game in the first room, the clock running."""
        self.script.expect("level", "label", "start")
        self.script.tap("level.btnPlay")
        self.started_at = self.script.clock
        self.script.wait(self.timing.nav)
        self.consume()
        self.arrive("main1")
        self.script.expect("level.hint_btn", "visible", True)

    # --- scenes and walking ------------------------------------------------------------

    def doors(self, label):
        """The puzzle doors a scene runs: a view's own, a room's mini-views."""
        if label in self.tables.rooms:
            kinds = self.tables.rooms[label].get("miniViews", [])
        elif label in self.tables.views:
            kinds = self.tables.views[label].get("steps", [])
        else:
            kinds = []
        return [k for k in kinds if k["kind"] == "puzzleDoor"]

    def landing(self, label):
        """Where entering `label` ends up once its doors have acted."""
        for d in self.doors(label):
            if d["view"] != label:
                continue
            solved = self.field(f"puzzle{d['puzzle']}") >= 1
            opened = self.field(d["opened"]) >= 1
            if (solved or opened) and d.get("leadsTo"):
                return d["leadsTo"]
            if not solved and not opened:
                if d.get("gate") and self.field(d["gate"]) >= 1:
                    return f"zoom{d['puzzle']}"
                if not d.get("gate") and (not d["extraFlag"] or self.field(d["extraFlag"]) == d["extraValue"]):
                    return f"zoom{d['puzzle']}"
        return label

    def moves(self):
        """From the scene shown: (the label a move leads to, how it is made)."""
        here, t = self.at, self.tables
        out = []
        if here in t.rooms:
            room = t.rooms[here]
            for child in room.get("spots", []) + room.get("exits", []):
                if self.art.has_label(nav_target(child)) and self.shown(here, child):
                    out.append((nav_target(child), ("tap", child)))
        elif here in t.close_ups:
            out.append((self.last_frame, ("close",)))
        else:
            back = t.views.get(here, {}).get("back") or t.puzzles.get(_puzzle_number(here), {}).get("back")
            if back:
                out.append((back, ("back",)))
        if here not in t.close_ups:
            for item in self.strip:
                label = t.close_up_of(item)
                if label and self.art.has_label(label):
                    out.append((label, ("closeUp", item)))
        return out

    def is_close_up(self, label):
        return label in self.tables.close_ups

    def lands_at(self, target, move):
        return self.landing(target) if move[0] in ("tap", "back") else target

    def move(self, move):
        what = move[0]
        if what == "tap":
            self.script.tap(f"level.{move[1]}")
            self.script.wait(self.timing.nav)
            # A tapped name with "zoom" in it saves the level on the way (not one beginning with "f").
            self.arrive(nav_target(move[1]), saved="zoom" in move[1] and not move[1].startswith("f"))
        elif what == "back":
            self.script.tap("level.downbtn")
            self.script.wait(self.timing.nav)
            self.consume()
            self.arrive(self.back)
        elif what == "close":
            self.script.tap("level.closeBtn")
            self.script.wait(self.timing.nav)
            slot = self.strip.index(self.hidden) + 1
            self.hidden = None
            if not self.consume():
                self.check_slots(slot)
            self.arrive(self.last_frame)
        elif what == "closeUp":
            item = move[1]
            slot = self.show_slot(item)
            self.script.tap(self.slot_path(slot))
            self.script.wait(self.timing.nav)
            self.last_frame, self.hidden = self.at, item
            self.script.expect(self.slot_path(slot), "visible", False)
            self.arrive(self.tables.close_up_of(item))

    def arrive(self, label, saved=False):
        """The player is on `label`: its clues are seen, its doors act, a room
        shows each spot and drawing as its rules say. With `saved` the way
        there wrote the level file, which then holds the progress so far."""
        self.at = label
        t = self.tables
        if label in t.views:
            self.back = t.views[label].get("back")
        elif _puzzle_number(label) in t.puzzles:
            self.back = t.puzzles[_puzzle_number(label)].get("back")
        for scene, kinds in t.scenes():
            if scene == label:
                for k in kinds:
                    if k["kind"] == "clue":
                        self.set(k["flag"], 1)
        if saved:
            self.check_saved()
        # A room's rules run on entry, before its doors act.
        entered = dict(self.fields)
        for d in self.doors(label):
            own = d["view"] == label
            solved = self.field(f"puzzle{d['puzzle']}") >= 1
            if self.field(d["opened"]) >= 1:
                if own and d.get("leadsTo"):
                    # An open door's last frame moves on at once.
                    self.arrive(d["leadsTo"])
                    return
                continue
            if solved and (not d.get("gate") or self.field(d["gate"]) >= 1):
                self.set(d["opened"], 1)
                self.script.wait(self.animation_ms(d["clip"], 3) + self.timing.margin)
                if own and d.get("leadsTo"):
                    # The open door's last frame has moved on to its room.
                    self.arrive(d["leadsTo"])
                    return
                self.script.expect(f"level.{d['clip']}", "frame", self.art.clip(label, d["clip"]).frames)
            elif own and not solved and self.landing(label) != label:
                if not d.get("gate"):
                    self.script.wait(self.timing.door)
                self.arrive(self.landing(label))
                return
        self.script.expect("level", "label", label)
        if label in t.rooms:
            self.check_room(label, entered)

    def check_room(self, label, fields):
        """Each spot, exit and drawing of the room shown exactly as its rules
        say for `fields`, the progress when the room was entered."""
        room = self.tables.rooms[label]
        names = room.get("spots", []) + room.get("exits", []) + room.get("props", [])
        names += [r["child"] for r in room.get("rules", []) if r["child"] not in names]
        now, self.fields = self.fields, collections.defaultdict(int, fields)
        try:
            shown = {name: self.shown(label, name) for name in names if self.art.children(label).get(name) is not None}
        finally:
            self.fields = now
        for name, visible in shown.items():
            self.script.expect(f"level.{name}", "visible", visible)

    def check_saved(self):
        """The level file: each member of the level's families at its value, 0 as absent."""
        members = self.tables.data.get("members", [])
        self.script.printsave(shell.level_file(self.tables.level), {m: self.field(m) for m in members if self.field(m)},
                              absent=[m for m in members if not self.field(m)])

    # --- the strip ---------------------------------------------------------------------

    def slot_path(self, slot):
        return f"level.mcContent.mcContainer.i{slot}"

    def check_slots(self, first):
        """The strip from slot `first` on: each item in its slot, then one free slot."""
        for slot in range(first, min(len(self.strip) + 1, self.geometry.slots) + 1):
            if slot <= len(self.strip):
                item = self.strip[slot - 1]
                self.script.expect(self.slot_path(slot), "frame", item)
                self.script.expect(self.slot_path(slot), "visible", item != self.hidden)
            else:
                self.script.expect(self.slot_path(slot), "visible", False)

    def take(self, item):
        """After a tap on an item: it flies into the first free slot."""
        if len(self.strip) >= self.geometry.slots:
            raise PlanError(f"item {item} finds the strip full")
        self.script.wait(self.timing.flight)
        self.strip.append(item)
        self.check_slots(len(self.strip))

    def show_slot(self, item):
        """Scrolls the strip, when needed, so that the item's slot lies in the
        window (the thumb dragged from where it is); returns the slot."""
        slot = self.strip.index(item) + 1
        g = self.geometry
        if g.shows(slot, self.scroll):
            return slot
        to = g.fraction_showing(slot)
        x, y0 = g.thumb_centre(self.scroll)
        _, y1 = g.thumb_centre(to)
        self.script.command("pressat", round(x), round(y0))
        self.script.command("moveto", round(x), round(y1))
        self.script.command("releaseat", round(x), round(y1))
        self.script.wait(self.timing.scroll)
        self.scroll = (round(y1) - round(y0)) / g.thumb_span + self.scroll
        return slot

    def use_item(self, item, target):
        """Drags an item from its slot onto a target, which takes it."""
        slot = self.show_slot(item)
        self.script.drag(self.slot_path(slot), target)
        self.strip.remove(item)
        self.check_slots(slot)

    def consume(self):
        """The consumed close-up items leave the strip; returns whether any did.
        They leave at once, however many, so the strip is checked once, from
        the first slot that changed."""
        first = None
        for row in self.tables.consumed:
            if self.field(row["field"]) < row["threshold"]:
                continue
            for item in row["items"]:
                if item in self.strip:
                    slot = self.strip.index(item) + 1
                    first = slot if first is None else min(first, slot)
                    self.strip.remove(item)
        if first is not None:
            self.check_slots(first)
        return first is not None

    # --- animations and the level's end --------------------------------------------------

    def animation_ms(self, clip, start):
        """How long a clip of the scene shown plays from `start` (a frame or
        a label) to its last frame."""
        c = self.art.clip(self.at, clip)
        first = c.labels[start] if isinstance(start, str) else start
        return self.art.ms(c.frames - first)

    def animate(self, clip, start):
        """Waits for a clip that plays from `start` to its last frame."""
        self.script.wait(self.animation_ms(clip, start) + self.timing.margin)
        self.script.expect(f"level.{clip}", "frame", self.art.clip(self.at, clip).frames)

    def finish(self, scene, clip, kind, start, trigger, delay=0):
        """`trigger` plays a kind's clip from `start` to its last frame, which
        rests, ends the level, or (a panel) moves to a room."""
        anim = delay + self.animation_ms(clip, start)
        if kind.get("end") == "levelEnd":
            self.end_level(trigger, anim + self.tables.setup.get("levelEndDelayMs", 1000))
            return
        trigger()
        self.script.wait(anim + self.timing.margin)
        self.script.expect(f"level.{clip}", "frame", self.art.clip(scene, clip).frames)
        if kind.get("leadsTo") and self.at == kind.get("view"):
            self.script.wait(self.timing.lead)
            self.arrive(kind["leadsTo"])

    def end_level(self, trigger, after_ms):
        """The action that ends the level, `after_ms` before its leave routine
        stops the clock. A pause first puts that stop in the middle of a
        second of play, so the clock's count is known."""
        stop = self.script.clock - self.started_at + after_ms
        self.script.wait((500 - stop) % 1000)
        trigger()
        stop = self.script.clock - self.started_at + after_ms
        self.seconds = self.played_before + math.floor(stop / 1000)
        # Not before its time: the scene still shows just before the end. Input stays off from the
        # last step to the completion: half-way, the back button leads nowhere.
        early = max(0, after_ms - self.timing.cong)
        waited = 0
        if self.at and self.art.has_label(self.at) and self.art.drawn(self.at, "downbtn"):
            waited = min(early, after_ms // 2)
            self.script.wait(waited)
            self.script.tap("level.downbtn")
            self.script.expect("level", "label", self.at)
        self.script.wait(early - waited)
        self.script.expect("level", "label", self.at)
        self.script.wait(after_ms - early + self.timing.cong)
        self.at = "cong"
        self.script.expect("level", "label", "cong")

    # --- mini-puzzles ------------------------------------------------------------------------

    def solve_puzzle(self, n):
        entry = self.tables.puzzles[n]
        setup = entry["setup"]
        solver = None if self.skip_puzzles else plugins.solver_for(setup["kind"])
        if solver:
            solver(self, entry)
        else:
            self.skip_puzzle(n)
        self.set(f"puzzle{n}", 1)
        self.arrive(setup["exit"]["returnLabel"])
        self.script.expect("level.txtCoins", "text", self.coins)

    def skip_puzzle(self, n):
        """The paid skip: 50 coins the first time in a game, free after."""
        self.script.tap("level.skip_btn")
        self.script.wait(self.timing.short)
        if n not in self.paid_skips:
            if self.coins < shell.SKIP_PRICE:
                raise PlanError(f"the skip of zoom{n} needs {shell.SKIP_PRICE} coins, the wallet holds {self.coins}")
            self.script.expect("shell.coin_puzzle_skip", "visible", True)
            self.script.expect("shell.coin_puzzle_skip", "frame", 1)
            self.script.tap("shell.coin_puzzle_skip.btn1")
            self.script.wait(self.timing.short)
            self.coins -= shell.SKIP_PRICE
            self.paid_skips.add(n)
            # The first paid skip of a game writes the level file at once: the skip
            # bought, the puzzle not yet solved there.
            self.script.printsave(shell.level_file(self.tables.level), {f"puzz{n}Skip": True}, absent=[f"puzzle{n}"])
            self.script.printsave(shell.MAIN_RECORD, {"tcoin": self.coins})

    # --- the route ---------------------------------------------------------------------------

    def leave_session(self):
        """Before the level is left mid-game: a pause to the middle of a second
        of play, so that the clock's count is known, and that count kept. The
        level's leave routine stops the clock; Continue starts it again from
        the saved count (resume_session)."""
        self.script.wait((500 - (self.script.clock - self.started_at)) % 1000)
        self.played_before += math.floor((self.script.clock - self.started_at) / 1000)

    def resume_session(self, label):
        """Continue on the start screen: the clock runs again, and the game is
        back on `label`, the strip as it was left."""
        self.script.tap("level.btnContinue")
        self.started_at = self.script.clock
        self.script.wait(self.timing.nav)
        self.consume()
        self.arrive(label)

    def play_through(self, before=None, until=None):
        """Does every step once, nearest first, with the step that ends the
        level last; stops on "cong", or (`before`) short of the first step
        chosen for which before(step) holds, where the step before it left
        the player, or (`until`, a test of the model) after the first step
        that makes it hold."""
        while self.at != "cong" and not (until and until()):
            pending = [s for s in self.steps if not s.done()]
            others = [s for s in pending if not s.ends_level]
            ready = [s for s in pending if self.needs(s) is None and (not s.ends_level or not others)]
            if _puzzle_number(self.at) in self.tables.puzzles:
                ready = [s for s in ready if s.scene == self.at]
            way = self.route()
            reachable = [s for s in ready if s.scene in way]
            if not pending:
                raise PlanError(f"level {self.tables.level} has no step that ends it")
            if not reachable:
                needs = "; ".join(f"{s}: {self.needs(s) or 'cannot be reached'}" for s in pending)
                raise PlanError(f"level {self.tables.level} is stuck on {self.at}; steps left: {needs}")
            step = min(reachable if self.order == "first" else reachable[::-1], key=lambda s: len(way[s.scene]))
            if before and before(step):
                return step
            self.walk_to(step.scene)
            if not step.done():
                step.run()

    def needs(self, step):
        """What a step still waits for: its kind's needs, then its level's own order."""
        return step.missing() or (plugins.need_of(self, step) if self.own_steps else None)

    def completion(self, level):
        """The completion panel and the records after the level's end."""
        stars = shell.stars_for(self.seconds)
        reward = shell.REWARD_COINS[stars]
        self.coins += reward
        s = self.script
        s.expect("level.starMc", "frame", stars)
        s.expect("level.timetxt", "text", shell.clock_text(self.seconds))
        s.expect("level.rewardcointxt", "text", reward)
        s.expect("level.txtCoins", "text", self.coins)
        s.printsave(shell.MAIN_RECORD, {"tcoin": self.coins, f"Level{level}completedstardata": stars})
        s.printsave(shell.level_file(level), keys=0)
        return stars


def _puzzle_number(label):
    return int(label[4:]) if label and label.startswith("zoom") and label[4:].isdigit() else None

