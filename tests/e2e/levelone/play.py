"""One game of level 1 in a scenario: a model of the level (its flags, the
strip in slot order with its window, the scene shown) kept in step with the
script that plays it, and the small searches that plan it: an order of the
chain's steps that their needs allow, the shortest way between scenes, and
the slide puzzle's moves.

The model follows the level as a player sees it:
- a picked item flies into the first free slot; a used one leaves its slot
  and the items behind it close the gap; the consumed close-up items leave
  at the start of play, on the way back from a view and on closing a
  close-up;
- the strip shows five slots from its window's first; the page buttons move
  the window by five;
- the level clock ticks once a second from 1 ms after Play (or Continue)
  until the level's leave or finish routine.
Before each use of a slot the scenario checks the frame it shows, so a
model that goes wrong fails at once.
"""

import collections
import math

from playgen import shell
from playgen.walk import PlanError, Walk

from . import tables as T


class Timing:
    """The waits, each longer than what it waits for (the movie runs at 30 frames a second)."""

    nav = 100        # a scene's scripts run as it is entered; its captions one step later
    flight = 600     # a picked item flies into its slot in 500 ms
    frame = 1000 / 30
    margin = 200     # after the computed length of an animation
    lid = 150        # a lid, a drawer: one frame on
    press = 50       # between the presses of a sequence
    end = 400        # after the level's finish, before the completion panel is looked at


def slide_moves(start, neighbours, solved, blank):
    """The fewest taps that solve the slide puzzle from `start` (frames by tile, index 0 empty):
    a breadth-first search over layouts; a tap on a tile beside the blank exchanges their frames."""
    start, solved = tuple(start), tuple(solved)
    seen = {start: None}
    queue = collections.deque([start])
    while queue:
        at = queue.popleft()
        if at == solved:
            taps = []
            while seen[at] is not None:
                at, tile = seen[at]
                taps.append(tile)
            return taps[::-1]
        b = at.index(blank, 1)
        for n in neighbours[b]:
            nxt = list(at)
            nxt[b], nxt[n] = nxt[n], nxt[b]
            nxt = tuple(nxt)
            if nxt not in seen:
                seen[nxt] = (at, n)
                queue.append(nxt)
    raise PlanError("the slide puzzle cannot be solved from its start")


class Game(Walk):
    def __init__(self, script, skip_slide=False):
        self.s = script
        self.t = Timing()
        self.flags = set()
        self.strip = []          # item numbers, slot 1 first
        self.first = 1           # the strip window's first slot
        self.hidden = None       # the item whose close-up is open
        self.at = None           # the label shown
        self.behind = None       # where the open close-up returns to
        self.skip_slide = skip_slide
        self.done = set()        # the chain's steps done
        self.started_at = None   # the script's clock at Play or the latest Continue
        self.played_before = 0   # whole seconds of the sessions before the latest Continue
        self.seconds = None      # the play time the level's finish stopped at

    # --- flags and what the rooms show -------------------------------------------------------

    def holds(self, flag):
        return flag in self.flags

    def set(self, flag):
        self.flags.add(flag)

    def shown(self, room, child):
        # The gate opens as the room is entered once its lever has been used.
        if room == T.GATE["room"] and child == T.GATE["exit"]:
            return self.holds(T.GATE["open"]) or self.holds(T.GATE["opens"])
        for name, flags in T.HIDES.get(room, []):
            if name == child and all(self.holds(f) for f in flags):
                return False
        return True

    @staticmethod
    def room_of(view_label):
        n = int(view_label[4:])
        return next(room for room, views in T.ROOM_VIEWS.items() if n in views)

    # --- walking ------------------------------------------------------------------------------

    def moves(self):
        """From the scene shown: (the label a move leads to, the move)."""
        here, out = self.at, []
        if here in T.ROOM_VIEWS:
            for v in T.ROOM_VIEWS[here]:
                if self.shown(here, f"zoom{v}"):
                    out.append((f"zoom{v}", ("tap", f"zoom{v}")))
            for room in T.EXITS[here]:
                if room in T.ROOM_VIEWS and self.shown(here, room):
                    out.append((room, ("tap", room)))
        elif here.startswith("zoom"):
            out.append((self.room_of(here), ("back",)))
        else:
            out.append((self.behind, ("close",)))
        if not self.is_close_up(here):
            for item in self.strip:
                if item in T.CLOSE_UPS:
                    out.append((T.CLOSE_UPS[item], ("closeUp", item)))
        return out

    @staticmethod
    def is_close_up(label):
        return label.startswith("iner")

    def move(self, move):
        what = move[0]
        if what == "tap":
            self.s.tap(f"level.{move[1]}")
            self.s.wait(self.t.nav)
            self.arrive(move[1])
        elif what == "back":
            room = self.room_of(self.at)
            self.s.tap("level.backbtn")
            self.s.wait(self.t.nav)
            self.consume()
            self.arrive(room)
        elif what == "close":
            slot = self.strip.index(self.hidden) + 1
            self.s.tap("level.closeBtn1")
            self.s.wait(self.t.nav)
            self.hidden = None
            if not self.consume():
                self.check_slots(slot)
            self.arrive(self.behind)
        elif what == "closeUp":
            item = move[1]
            slot = self.show_slot(item)
            self.s.tap(self.slot_path(slot))
            self.s.wait(self.t.nav)
            self.behind, self.hidden = self.at, item
            self.s.expect(self.slot_path(slot), "frame", T.SLOT_FRAMES)
            self.arrive(T.CLOSE_UPS[item])

    def arrive(self, label):
        """The player is on `label`: its entry flags are set, what it shows is checked."""
        self.at = label
        self.s.expect("level", "label", label)
        if label in T.CLOSE_UP_FLAGS:
            self.set(T.CLOSE_UP_FLAGS[label])
        if label.startswith("zoom"):
            v = int(label[4:])
            self.set(f"Clue{v}_saw")
            unless, needs = T.VIEW_HINTS.get(v, (None, None))
            hint = unless is not None and not self.holds(unless) and all(self.holds(f) for f in needs)
            self.s.expect("level.hint_btn", "visible", hint)
        if label in T.ROOM_VIEWS:
            self.check_room(label)
        for clip, flag, frames, rewards in self.solved_clips(label):
            if self.holds(flag):
                self.s.expect(f"level.{clip}", "frame", frames)
                for item in rewards:
                    self.s.expect(f"level.{clip}.object{item}", "visible", not self.holds(f"obj_taken{item}"))

    @staticmethod
    def solved_clips(label):
        """The locks, puzzles and targets of a scene: (clip, the flag that solves it, its last frame,
        its rewards); solved, each shows its last frame at once, with the rewards not yet taken."""
        out = []
        for name, lock in T.LOCKS.items():
            if lock["view"] == label and lock["reward"]:
                out.append((name, lock["sets"], lock["frames"], [lock["reward"]]))
        for name, seq in T.SEQUENCES.items():
            if seq["view"] == label:
                out.append((name, seq["sets"], seq["frames"], [seq["reward"]]))
        for name, rule in T.DROPS.items():
            if rule["view"] == label:
                out.append((name, rule.get("panel", rule["flags"][0]), rule["frames"], rule["rewards"]))
        if T.SLIDE["view"] == label:
            out.append((T.SLIDE["clip"], T.SLIDE["sets"], T.SLIDE["frames"], [T.SLIDE["reward"]]))
        return out

    def check_room(self, room):
        """The room as its flags say: its done spots hidden; in main3 the gate plays once, holding
        the level's input for its whole opening, and then stands open with the way to main4."""
        g = T.GATE
        # The gate's lever spot goes at the entry after the gate has opened.
        lever = {child for child, flags in T.HIDES[room] if g["open"] in flags}
        lever_shown = not self.holds(g["open"])
        if room == g["room"] and self.holds(g["opens"]) and not self.holds(g["open"]):
            self.s.expect(f"level.{g['exit']}", "visible", False)
            self.s.wait(10 * self.t.frame)
            # Input is locked while it opens: the exit back does not lead away.
            self.s.tap(f"level.{T.EXITS[room][0]}")
            self.s.wait(self.t.nav)
            self.s.expect("level", "label", room)
            self.s.wait((g["frames"] - 12) * self.t.frame + self.t.margin)
            self.set(g["open"])
        if room == g["room"]:
            self.s.expect(f"level.{g['clip']}", "frame", g["frames"] if self.holds(g["open"]) else 1)
        for v in T.ROOM_VIEWS[room]:
            spot = f"zoom{v}"
            self.s.expect(f"level.{spot}", "visible", lever_shown if spot in lever else self.shown(room, spot))
        for child, _ in T.HIDES[room]:
            if not child.startswith("zoom"):
                self.s.expect(f"level.{child}", "visible", self.shown(room, child))
        for exit_room in T.EXITS[room]:
            self.s.expect(f"level.{exit_room}", "visible", self.shown(room, exit_room))

    # --- the strip ------------------------------------------------------------------------------

    @staticmethod
    def slot_path(slot):
        return f"level.inventory_mc.pos{slot}"

    def check_slots(self, first):
        """From slot `first` on: each item on its frame (the open close-up's looking empty), then
        one empty slot."""
        for slot in range(first, min(len(self.strip) + 1, T.STRIP_SLOTS) + 1):
            item = self.strip[slot - 1] if slot <= len(self.strip) else None
            frame = item if item and item != self.hidden else T.SLOT_FRAMES
            self.s.expect(self.slot_path(slot), "frame", frame)

    def show_slot(self, item):
        """Pages the strip until the item's slot is in its window; returns the slot, checked."""
        slot = self.strip.index(item) + 1
        while slot >= self.first + T.WINDOW:
            self.s.tap("level.inventory_mc.downbtn")
            self.first += T.WINDOW
        while slot < self.first:
            self.s.tap("level.inventory_mc.upbtn")
            self.first -= T.WINDOW
        self.s.expect(self.slot_path(slot), "frame", item)
        return slot

    def take(self, path, item):
        self.s.tap(f"level.{path}")
        self.s.wait(self.t.flight)
        self.set(f"obj_taken{item}")
        self.strip.append(item)
        self.check_slots(len(self.strip))

    def use(self, item, target):
        slot = self.show_slot(item)
        self.s.drag(self.slot_path(slot), f"level.{target}")
        self.strip.remove(item)
        self.check_slots(slot)

    def consume(self):
        """The close-up items whose work is done leave the strip; whether any did."""
        first = None
        for item, flag in T.CONSUMED:
            if self.holds(flag) and item in self.strip:
                slot = self.strip.index(item) + 1
                first = slot if first is None else min(first, slot)
                self.strip.remove(item)
        if first is not None:
            self.check_slots(first)
        return first is not None

    # --- the steps ------------------------------------------------------------------------------

    def ready(self, step):
        return (step["step"] not in self.done and all(i in self.strip for i in step.get("items", []))
                and all(self.holds(f) for f in step.get("flags", [])))

    def run(self, step):
        if "take" in step:
            for path, item in zip(step["take"], step["gives"]):
                self.take(path, item)
        elif "drop" in step:
            self.drop(step["drop"])
        elif "lid" in step:
            lid = step["lid"]
            self.s.tap(f"level.{lid}.mc")
            self.s.wait(self.t.lid)
            self.set(T.LIDS[lid]["sets"])
            self.s.expect(f"level.{lid}", "frame", 2)
        elif "lock" in step:
            self.open_lock(step["lock"])
        elif "lamps" in step:
            lamps = T.LAMPS
            for _ in range(lamps["taps"]):
                self.s.tap(f"level.{lamps['clip']}.{lamps['chaser']}")
            self.set(lamps["sets"])
            self.s.expect(f"level.{lamps['clip']}.s{lamps['lamps']}", "frame", 2)
        elif "sequence" in step:
            self.press_sequence(step["sequence"])
        elif "slide" in step:
            self.solve_slide()
        self.done.add(step["step"])

    def anim_ms(self, frames):
        return frames * self.t.frame + self.t.margin

    def drop(self, target):
        rule = T.DROPS[target]
        if "panel" not in rule:
            self.use(rule["items"][0], target)
            self.set(rule["flags"][0])
            self.s.wait(self.anim_ms(rule["frames"]))
            self.s.expect(f"level.{target}", "frame", rule["frames"])
        else:
            # Each drop fills the first free slot, whose flag is the slot's own.
            for k, (item, flag) in enumerate(zip(rule["items"], rule["flags"]), start=1):
                self.use(item, f"{target}.s{k}")
                self.set(flag)
                self.s.wait(self.anim_ms(T.PANEL_SLOT_FRAMES))
                self.s.expect(f"level.{target}.s{k}", "frame", T.PANEL_SLOT_FRAMES)
            self.set(rule["panel"])
            self.s.wait(self.anim_ms(rule["frames"]))
            self.s.expect(f"level.{target}", "frame", rule["frames"])
        for item in rule["rewards"]:
            self.take(f"{target}.object{item}", item)

    def open_lock(self, name):
        lock = T.LOCKS[name]
        rest = 1
        if "drawer" in lock and not self.holds(lock["drawer"]):
            self.s.tap(f"level.{name}.mc")
            self.s.wait(self.t.lid)
            self.set(lock["drawer"])
            rest = 2
            self.s.expect(f"level.{name}", "frame", rest)
        taps = [(k, a) for k, a in enumerate(lock["answer"], start=1)]
        last = max(k for k, a in taps if a > 1)
        for k, a in taps:
            for n in range(a - 1):
                if k == last and n == a - 2:
                    return self.last_dial(name, lock, k, a, rest)
                self.s.tap(f"level.{name}.s{k}")
            self.s.expect(f"level.{name}.s{k}", "frame", a)
        raise PlanError(f"{name} has no dial to turn")

    def last_dial(self, name, lock, k, a, rest):
        """The tap that opens the lock: after its delay the lock plays from frame 2 to its last
        frame, which shows the reward or finishes the level."""
        opening = lock["delay"] + (lock["frames"] - max(rest, 2)) * self.t.frame
        tap = lambda: self.s.tap(f"level.{name}.s{k}")  # noqa: E731
        self.set(lock["sets"])
        if lock["reward"] is None:
            return self.end_level(tap, opening)
        tap()
        self.s.expect(f"level.{name}.s{k}", "frame", a)
        self.s.wait(opening + self.t.margin)
        self.s.expect(f"level.{name}", "frame", lock["frames"])
        self.take(f"{name}.object{lock['reward']}", lock["reward"])

    def press_sequence(self, name):
        seq = T.SEQUENCES[name]
        for k, b in enumerate(seq["order"], start=1):
            self.s.tap(f"level.{name}.s{b}")
            if "loader" in seq:
                self.s.expect(f"level.{name}.loadermc", "frame", 2 * k)
            self.s.wait(self.t.press)
        self.set(seq["sets"])
        self.s.wait(seq["delay"] + self.anim_ms(seq["frames"] - 1))
        self.s.expect(f"level.{name}", "frame", seq["frames"])
        self.take(f"{name}.object{seq['reward']}", seq["reward"])

    def solve_slide(self):
        sl = T.SLIDE
        clip = sl["clip"]
        if self.skip_slide:
            self.s.tap(f"level.{clip}.skip")
            self.s.wait(self.anim_ms(sl["frames"] - 1))
        else:
            layout = list(sl["start"])
            moves = slide_moves(layout, sl["neighbours"], sl["solved"], sl["blank"])
            self.s.comment(f"The slide puzzle in {len(moves)} moves.")
            for k in moves:
                self.s.expect(f"level.{clip}.{sl['tiles']}.q{k}", "frame", layout[k])
                self.s.tap(f"level.{clip}.{sl['tiles']}.q{k}")
                self.s.wait(sl["move_ms"] + self.t.margin)
                b = layout.index(sl["blank"], 1)
                layout[b], layout[k] = layout[k], layout[b]
            self.s.wait(sl["check_ms"] + sl["reveal_ms"] + self.anim_ms(sl["frames"] - 1))
        self.set(sl["sets"])
        self.s.expect(f"level.{clip}", "frame", sl["frames"])
        self.s.expect("level.txtCoins", "text", T.START_COINS)
        self.take(f"{clip}.object{sl['reward']}", sl["reward"])

    # --- the clock, the start and the finish --------------------------------------------------

    def mid_second(self, after=0):
        """Waits until `after` ms from now falls in the middle of a second of play, so that the
        clock's count then is known."""
        self.s.wait((500 - (self.s.clock + after - self.started_at - 1)) % 1000)

    def played(self, at=None):
        at = self.s.clock if at is None else at
        return self.played_before + math.floor((at - self.started_at - 1) / 1000)

    def play_from_start(self):
        self.s.expect("level", "label", "start")
        self.s.expect("level.continue_btn", "visible", False)
        self.s.tap("level.play_btn")
        self.started_at = self.s.clock
        self.s.wait(self.t.nav)
        self.s.expect("level.time_txt", "text", "00:00")
        self.arrive("main1")

    def end_level(self, trigger, after_ms):
        """The tap that finishes the level, `after_ms` before the finish stops the clock."""
        self.mid_second(after_ms)
        trigger()
        self.seconds = self.played(self.s.clock + after_ms)
        self.s.wait(after_ms + self.t.end)
        self.at = "end"
        self.s.expect("level", "label", "end")

    def leave_by_home(self):
        """Home from play, in the middle of a second: the leave saves the game as it stands."""
        self.mid_second()
        self.played_before = self.played()
        resume = self.behind if self.at.startswith("iner") else self.at
        self.s.tap("level.Home_btn")
        self.s.wait(self.t.nav)
        self.s.expect("shell", "label", "App_Level_sel")
        saved = {"saved": "Saved", "currentlabel": resume, "timeCount": self.played_before}
        for slot, item in enumerate(self.strip, start=1):
            saved[f"inv{slot}"] = [True, slot, item, 1]
        saved[f"inv{len(self.strip) + 1}"] = []
        for flag in sorted(self.flags):
            saved[flag] = True
        self.s.printsave(T.STORE, saved)
        return resume

    def continue_game(self, resume):
        """A new start of the app, the level map, and Continue: the game is back where it was
        left (behind a close-up that was open), the strip and the clock as they were."""
        self.s.restart()
        shell.start_app(self.s, first=False)
        self.s.tap("shell.stagelevels.l1")
        self.s.wait(500)
        self.s.expect("level", "label", "start")
        self.s.expect("level.continue_btn", "visible", True)
        self.s.tap("level.continue_btn")
        self.started_at = self.s.clock
        self.s.wait(self.t.nav)
        self.hidden, self.first = None, 1
        self.consume()
        self.arrive(resume)
        self.check_slots(1)
        self.s.wait(1000)
        self.s.expect("level.time_txt", "text", shell.clock_text(self.played_before + 1))

    def play_through(self, pause=None):
        """Every step of the chain once, nearest first, the finishing step last; `pause(game)` runs
        after every move and step (where a scenario leaves and continues)."""
        while self.at != "end":
            pending = [st for st in T.CHAIN if st["step"] not in self.done]
            others = [st for st in pending if not st.get("ends")]
            ready = [st for st in pending if self.ready(st) and (not st.get("ends") or not others)]
            way = self.route()
            reachable = [st for st in ready if st["scene"] in way]
            if not reachable:
                raise PlanError("stuck on {}; steps left: {}".format(
                    self.at, ", ".join(str(st["step"]) for st in pending)))
            step = min(reachable, key=lambda st: (len(way[st["scene"]]), st["step"]))
            while self.at != step["scene"]:
                self.move(self.route()[step["scene"]][0])
                if pause:
                    pause(self)
            self.run(step)
            if pause and self.at != "end":
                pause(self)

    def completion(self):
        """The completion panel and the records after the finish."""
        stars = shell.stars_for(self.seconds)
        reward = shell.REWARD_COINS[stars]
        coins = T.START_COINS + reward
        s = self.s
        s.expect("level.starMc", "frame", stars)
        s.expect("level.timetxt", "text", shell.clock_text(self.seconds))
        s.expect("level.rewardcointxt", "text", reward)
        s.expect("level.txtCoins", "text", coins)
        s.printsave(shell.MAIN_RECORD, {"tcoin": coins, "Level1completedstardata": stars})
        s.command("printsave", T.STORE)
        s.lines.append("#? text missing")
        return stars, coins
