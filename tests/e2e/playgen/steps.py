"""The steps that the interaction kinds give, made from a level's tables.

A step is done in one scene (`scene`), says whether it is done already
(`done`), what it still needs (`missing`: None when it can be done now, else
a short text naming the need) and plays itself (`run`, with the player in
its scene). The planner in play.py does every step once, walking between
their scenes, and the step that ends the level last.

A level's own steps (plugins/) derive from Step the same way.
"""

from .tables import hit_flag, item_number


class Step:
    scene = None
    ends_level = False  # the step may end the level: it is done after every other

    def __init__(self, play):
        self.play = play

    def done(self):
        raise NotImplementedError

    def missing(self):
        return None

    def run(self):
        raise NotImplementedError

    def __str__(self):
        return f"{type(self).__name__} in {self.scene}"


def clip_path(clip, child=None):
    return f"level.{clip}" + (f".{child}" if child else "")


class TakeReward(Step):
    """A reward object on a clip's last frame: its own field goes from 0 to
    1, or (without one) the step's field from 1 to 2."""

    def __init__(self, play, scene, clip, reward, step_field, finished):
        super().__init__(play)
        self.scene, self.clip, self.reward, self.finished = scene, clip, reward, finished
        self.field = reward["field"] or step_field
        self.taken_at = 1 if reward["field"] else 2

    def done(self):
        return self.play.field(self.field) >= self.taken_at

    def missing(self):
        return None if self.finished() else f"{self.clip} finished"

    def run(self):
        self.play.script.tap(clip_path(self.clip, self.reward["obj"]))
        self.play.take(self.reward["item"])
        self.play.set(self.field, self.taken_at)

    def __str__(self):
        return f"the reward {self.reward['obj']} of {self.clip} in {self.scene}"


def rewards(play, scene, clip, step, step_field, finished):
    out = []
    for key in ("reward", "second"):
        r = step.get(key)
        if r and r.get("obj"):
            out.append(TakeReward(play, scene, clip, r, step_field, finished))
    return out


class FreeItem(Step):
    def __init__(self, play, scene, k):
        super().__init__(play)
        self.scene, self.k = scene, k

    def done(self):
        return self.play.field(self.k["field"]) >= 1

    def run(self):
        self.play.script.tap(f"level.{self.k['obj']}")
        self.play.take(self.k["item"])
        self.play.set(self.k["field"], 1)

    def __str__(self):
        return f"the free item {self.k['obj']} in {self.scene}"


class Clue(Step):
    """Seen by entering its scene (play.arrive sets the flag)."""

    def __init__(self, play, scene, k):
        super().__init__(play)
        self.scene, self.flag = scene, k["flag"]

    def done(self):
        return self.play.field(self.flag) >= 1

    def run(self):
        pass

    def __str__(self):
        return f"the clue {self.flag} in {self.scene}"


class DialLock(Step):
    """Each dial starts on frame 1 and steps one frame a tap, so dial k takes
    its answer minus 1 taps; the last tap that makes them all right opens
    the lock, which plays from "a1" to its last frame."""

    def __init__(self, play, scene, k):
        super().__init__(play)
        self.scene, self.k = scene, k

    def done(self):
        return self.play.field(self.k["progress"]) >= 1

    def missing(self):
        clue = self.k["clue"]
        return f"the clue {clue}" if clue and self.play.field(clue) == 0 else None

    def taps(self):
        """The dial number of each tap, in order."""
        answers = self.k["answers"][1:self.k["dials"] + 1]
        taps = [d for d, a in enumerate(answers, 1) for _ in range(a - 1)]
        if not taps:
            # Every dial rests on its answer already: a full turn of the first
            # one (its last frame is skipped) makes the tap that checks them.
            dial = self.play.art.clip(self.scene, f"{self.k['clip']}.q1")
            taps = [1] * (dial.frames - 1)
        return taps

    def run(self):
        clip = self.k["clip"]
        for d in self.taps():
            self.play.script.tap(clip_path(clip, f"q{d}"))
        self.play.set(self.k["progress"], 1)
        self.play.animate(clip, "a1")
        self.play.script.expect("level.lock1", "frame", 2)

    def __str__(self):
        return f"the dial lock {self.k['clip']} in {self.scene}"


class ClickOpen(Step):
    def __init__(self, play, scene, k):
        super().__init__(play)
        self.scene, self.k = scene, k

    def done(self):
        return self.play.field(self.k["flag"]) >= 1

    def run(self):
        self.play.script.tap(clip_path(self.k["clip"]))
        self.play.set(self.k["flag"], 1)
        self.play.animate(self.k["clip"], "a1")

    def __str__(self):
        return f"the click-to-open {self.k['clip']} in {self.scene}"


class PanelItem(Step):
    """One item of an item panel, dragged onto it. The item that fills the
    panel sets its field and plays it (or, two-stage, rests it on frame 2);
    a panel that is a gated door's then leads to the puzzle."""

    def __init__(self, play, scene, rule, item_id, kind):
        super().__init__(play)
        self.scene, self.rule, self.item_id, self.kind = scene, rule, item_id, kind
        # The item that fills a panel ending the level ends it; which one
        # that is, the route decides.
        self.ends_level = kind.get("end") == "levelEnd" and rule.get("finish") != "stopOnFrame2"

    def done(self):
        return self.play.field(hit_flag(self.item_id)) >= 1

    def missing(self):
        item = item_number(self.item_id)
        return None if item in self.play.strip else f"item {item}"

    def run(self):
        play, rule = self.play, self.rule
        item = item_number(self.item_id)
        trigger = lambda: play.use_item(item, clip_path(rule["panel"]))  # noqa: E731
        fills = all(play.field(hit_flag(i)) >= 1 for i in rule["items"] if i != self.item_id)
        play.set(hit_flag(self.item_id), 1)
        if not fills:
            trigger()
            return
        play.set(rule["doneField"], 1)
        if rule.get("finish") == "stopOnFrame2":
            trigger()
            play.script.wait(play.timing.short)
            play.script.expect(clip_path(rule["panel"]), "frame", 2)
        elif self.kind.get("kind") == "puzzleDoor":
            trigger()
            play.script.wait(play.timing.short)
            play.arrive(play.landing(self.scene))
        else:
            play.finish(self.scene, rule["panel"], self.kind, 2, trigger, delay=play.timing.panel)

    def __str__(self):
        return f"item {item_number(self.item_id)} on the panel {self.rule['panel']} in {self.scene}"


class Drop(Step):
    """An item dropped on its target: a drop target, a gated door, or the
    second stage of a two-stage panel. The target plays on from the frame
    after the rule's."""

    def __init__(self, play, rule, kind):
        super().__init__(play)
        self.scene, self.rule, self.kind = rule["label"], rule, kind
        self.ends_level = kind.get("end") == "levelEnd"

    def done(self):
        return self.play.field(hit_flag(self.rule["item"])) >= 1

    def missing(self):
        item = item_number(self.rule["item"])
        if item not in self.play.strip:
            return f"item {item}"
        if self.rule["frame"] == 2 and self.kind.get("kind") == "itemPanel":
            return None if self.play.field(self.kind["progress"]) >= 1 else f"{self.rule['target']} full"
        return None

    def run(self):
        play, rule, kind = self.play, self.rule, self.kind
        trigger = lambda: play.use_item(item_number(rule["item"]), clip_path(rule["target"]))  # noqa: E731
        play.set(hit_flag(rule["item"]), 1)
        if kind.get("kind") == "puzzleDoor":
            trigger()
            play.script.wait(play.timing.nav)
            play.arrive(play.landing(self.scene))
        else:
            play.finish(self.scene, rule["target"], kind, rule["frame"] + 1, trigger)

    def __str__(self):
        return f"item {item_number(self.rule['item'])} on {self.rule['target']} in {self.scene}"


class MiniPuzzle(Step):
    """The puzzle behind a door, in its mini-puzzle view: solved by the
    level's solver for its kind, or skipped for coins."""

    def __init__(self, play, n):
        super().__init__(play)
        self.n = n
        self.scene = f"zoom{n}"

    def done(self):
        return self.play.field(f"puzzle{self.n}") >= 1

    def run(self):
        self.play.solve_puzzle(self.n)

    def __str__(self):
        return f"the mini-puzzle {self.scene}"


class Sequence(Step):
    """The buttons pressed in the set-up's order; 300 ms after the last one
    the clip plays its solved animation, whose last frame gives a reward,
    ends the level or does nothing."""

    def __init__(self, play, scene, k):
        super().__init__(play)
        self.scene, self.setup = scene, k["setup"]
        self.ends_level = self.setup.get("ending") == "levelEnd"

    def done(self):
        return self.play.field(self.setup["progress"]) >= 1

    def missing(self):
        pre = self.setup["prerequisite"]
        return f"the prerequisite {pre}" if pre and self.play.field(pre) < 1 else None

    def run(self):
        play, setup = self.play, self.setup
        clip = setup["clip"]
        order = setup["order"]
        for b in order[:-1]:
            play.script.tap(clip_path(clip, f"q{b}"))
            play.script.wait(play.timing.press)
        last = lambda: play.script.tap(clip_path(clip, f"q{order[-1]}"))  # noqa: E731
        play.set(setup["progress"], 1)
        anim = play.timing.sequence + play.animation_ms(clip, 2)
        if self.ends_level:
            play.end_level(last, anim + setup["levelEndDelayMs"])
            return
        last()
        play.script.wait(anim + play.timing.margin)
        play.script.expect(clip_path(clip), "frame", play.art.clip(self.scene, clip).frames)

    def __str__(self):
        return f"the sequence {self.setup['clip']} in {self.scene}"


def panel_items(play, scene, rule, k):
    """A panel's items, last slot first: the route lays them in an order
    other than the table's, as a player may."""
    return [PanelItem(play, scene, rule, i, k) for i in reversed(rule["items"] if rule else [])]


def finished(play, k):
    """Whether a kind's clip has reached its last frame, by its fields."""
    kind = k["kind"]
    if kind == "dialLock":
        return play.field(k["progress"]) >= 1
    if kind == "clickOpen":
        return play.field(k["flag"]) >= 1
    if kind == "itemPanel":
        return play.field(k["progress"]) >= 1 and (not k.get("secondStage") or play.field(k["secondStage"]) >= 1)
    if kind == "dropTarget":
        return play.field(k["hitFlag"]) >= 1
    if kind == "puzzleDoor":
        return play.field(k["opened"]) >= 1
    if kind == "sequence":
        return play.field(k["setup"]["progress"]) >= 1
    return False


def kind_of_clip(tables, clip):
    """The kind instance that drives a clip, from the views and close-ups."""
    for _, steps in tables.scenes():
        for k in steps:
            if k.get("clip") == clip or k.get("setup", {}).get("clip") == clip:
                return k
    return {}


def make_steps(play):
    """Every step the level's kinds give, in table order."""
    t = play.tables
    out = []
    for scene, kinds in t.scenes():
        for k in kinds:
            kind = k["kind"]
            done = lambda k=k: finished(play, k)  # noqa: E731
            if kind == "freeItem":
                out.append(FreeItem(play, scene, k))
            elif kind == "clue":
                out.append(Clue(play, scene, k))
            elif kind == "dialLock":
                out.append(DialLock(play, scene, k))
                out += rewards(play, scene, k["clip"], k, k["progress"], done)
            elif kind == "clickOpen":
                out.append(ClickOpen(play, scene, k))
                out += rewards(play, scene, k["clip"], k, k["flag"], done)
            elif kind == "itemPanel":
                rule = t.panel_rule(k["view"], k["clip"])
                out += panel_items(play, scene, rule, k)
                out += rewards(play, scene, k["clip"], k, k["progress"], done)
            elif kind == "dropTarget":
                out += rewards(play, scene, k["clip"], k, k["hitFlag"], done)
            elif kind == "puzzleDoor":
                if k.get("gate"):
                    rule = t.panel_rule(k["view"], k["clip"])
                    out += panel_items(play, scene, rule, k)
                out += rewards(play, scene, k["clip"], k, k["gate"] or k["opened"], done)
            elif kind == "sequence":
                out.append(Sequence(play, scene, k))
                setup = k["setup"]
                if setup.get("ending") == "reward" and setup.get("rewardItem"):
                    reward = {"obj": f"obj{setup['rewardItem']}", "item": setup["rewardItem"], "field": ""}
                    out.append(TakeReward(play, scene, setup["clip"], reward, setup["progress"], done))
    for rule in t.drop_rules:
        out.append(Drop(play, rule, kind_of_clip(t, rule["target"])))
    for n in sorted(t.puzzles):
        if leads_to_puzzle(t, n):
            out.append(MiniPuzzle(play, n))
    return out


def leads_to_puzzle(tables, n):
    """Whether the level's road reaches mini-puzzle n: a door stands in front
    of it, or a room's spot is named after its view. A puzzle that nothing
    leads to is no step of the road (a test reaches it by a resume label)."""
    doors = [k for _, kinds in tables.scenes() for k in kinds if k["kind"] == "puzzleDoor"]
    doors += [k for r in tables.rooms.values() for k in r.get("miniViews", []) if k["kind"] == "puzzleDoor"]
    spots = [s for r in tables.rooms.values() for s in r.get("spots", [])]
    return any(d["puzzle"] == n for d in doors) or f"zoom{n}" in spots
