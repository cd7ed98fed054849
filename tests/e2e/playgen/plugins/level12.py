"""Level 12's own scenarios: its door and slide puzzle, its locks, sequences,
items and close-ups at the moments the route alone does not show, the swap
puzzle that only a resume label reaches, and games left and continued.

Every route is played by the generator's model from the tables: a
scenario plays up to a state (Play.play_through with `until`), looks at it,
and goes on. Saved games that a scenario continues are written from the
tables' own names and values.
"""

from . import level_scenario
from .. import scenarios, shell
from ..games import continued, left_and_continued, new_game, watch
from ..script import Script
from ..steps import ClickOpen, DialLock, clip_path
from .slide import SLIDE_MS
from .slide import moves as slide_moves
from .swap import solve_swap

LEVEL = 12
GENERATED = "Written by tests/e2e/playgen (plugins/level12.py) from the level's tables and art; do not edit."


def step_of(play, cls, scene):
    return next(st for st in play.steps if isinstance(st, cls) and st.scene == scene)


def kind_in(tables, view, kind):
    return next(k for k in tables.views[view]["steps"] if k["kind"] == kind)


def door(tables):
    return kind_in(tables, "zoom5", "puzzleDoor")


def start_frames(tables, n):
    setup = tables.puzzles[n]["setup"]
    return setup["startFrames"][1:setup["tiles"] + 1]


def expect_layout(s, n, frames):
    for k, f in enumerate(frames, 1):
        s.expect(f"level.puzz{n}.q{k}", "frame", f)


# --- the playthroughs -----------------------------------------------------------------

@level_scenario(LEVEL, "play")
def play_scenario(tables, art):
    """The generator's playthrough, the slide puzzle solved by play."""
    return scenarios.level_playthrough(tables, art)


@level_scenario(LEVEL, "play_skip")
def play_skip_scenario(tables, art):
    """The same with the slide puzzle skipped for 50 coins."""
    return scenarios.level_playthrough(tables, art, skip_puzzles=True)


# --- the door and the slide puzzle --------------------------------------------------

@level_scenario(LEVEL, "door")
def door_scenario(tables, art):
    s = Script()
    s.comment("Level 12's door in front of the slide puzzle: item 4 leads to zoom61 at once; leaving\n"
              "it finds the door shut and a fresh layout on the way back; a door found open on Continue\n"
              "sends the player on, one found solved opens in the room; a finished panel ends the level\n"
              f"on Continue.\n{GENERATED}")
    d = door(tables)
    play = new_game(tables, art, s)
    play.play_through(until=lambda: 4 in play.strip)
    play.walk_to("zoom5")
    s.comment("Item 4 on the door: zoom61 at once, with no delay.")
    slot = play.show_slot(4)
    s.drag(play.slot_path(slot), clip_path(d["clip"]))
    s.expect("level", "label", "zoom61")
    play.strip.remove(4)
    play.set(d["gate"], 1)
    s.wait(play.timing.nav)
    play.arrive("zoom61")
    play.check_slots(slot)
    s.expect("level.skip_btn", "visible", True)
    s.comment("A move, then back: the door in main1 shut on its second frame; zoom5 leads straight back\n"
              "to a fresh start layout.")
    first = slide_moves(tables.puzzles[61]["setup"])[0]
    s.tap(f"level.puzz61.q{first}")
    s.wait(SLIDE_MS + play.timing.margin)
    play.move(("back",))
    s.expect(clip_path(d["clip"]), "frame", 2)
    play.move(("tap", "zoom5"))
    expect_layout(s, 61, start_frames(tables, 61))
    play.solve_puzzle(61)
    s.expect("level.zoom5", "visible", False)

    s.comment("Continued at zoom5 after the door has opened: on to main1 at once.")
    opened = dict(play.fields)
    continued(tables, art, s, "zoom5", opened)

    s.comment("Continued in main1 with the puzzle solved and the door shut: the room's copy opens without\n"
              "leaving the room; the spot goes at the next entry.")
    shut = dict(opened, **{d["opened"]: 0})
    play = continued(tables, art, s, "main1", shut)
    s.expect("level.zoom5", "visible", True)
    play.walk_to("main2")
    play.walk_to("main1")

    s.comment("Continued in main2 and in zoom24 with the last panel complete: the level ends 1000 ms later.")
    end = kind_in(tables, "zoom24", "itemPanel")
    rule = tables.panel_rule("zoom24", end["clip"])
    done = {f"{i}_hit": 1 for i in rule["items"]}
    done[rule["doneField"]] = 1
    delay = tables.setup["levelEndDelayMs"]
    for label in ("main2", "zoom24"):
        play = continued(tables, art, s, label, done)
        s.wait(delay - play.timing.nav - 200)
        s.expect("level", "label", label)
        s.wait(400)
        s.expect("level", "label", "cong")
    return s


@level_scenario(LEVEL, "zoom61")
def zoom61_scenario(tables, art):
    s = Script()
    s.comment("Level 12 continued at zoom61: the puzzle starts from its start layout; solved, it shows no\n"
              f"skip, reset or hint button, its tiles do not react and its back button leads to main1.\n{GENERATED}")
    d = door(tables)
    gate = {d["gate"]: 1}
    continued(tables, art, s, "zoom61", gate, first=True)
    expect_layout(s, 61, start_frames(tables, 61))
    for name in ("skip_btn", "reset_btn", "hint_btn"):
        s.expect(f"level.{name}", "visible", True)
    solved = dict(gate, puzzle61=1, **{d["opened"]: 1})
    play = continued(tables, art, s, "zoom61", solved)
    for name in ("skip_btn", "reset_btn", "hint_btn"):
        s.expect(f"level.{name}", "visible", False)
    # Nothing laid the tiles out: they rest on their first frame, and a tap moves nothing.
    first = slide_moves(tables.puzzles[61]["setup"])[0]
    s.tap(f"level.puzz61.q{first}")
    s.wait(SLIDE_MS + play.timing.margin)
    expect_layout(s, 61, [1] * tables.puzzles[61]["setup"]["tiles"])
    play.move(("back",))
    return s


# --- the swap puzzle that only a resume label reaches -----------------------------------

@level_scenario(LEVEL, "zoom62")
def zoom62_scenario(tables, art):
    s = Script()
    s.comment("Level 12 continued at zoom62, which no spot leads to: solved by play and skipped (paid once,\n"
              "free on a game that holds the paid skip), each with zm14_mc closed and open; every way ends\n"
              f"in zoom14 with input on.\n{GENERATED}")
    opener = kind_in(tables, "zoom14", "clickOpen")
    first = True
    for by_play in (True, False):
        for opened in (0, 1):
            fields = {opener["flag"]: opened}
            play = continued(tables, art, s, "zoom62", fields, first=first)
            first = False
            if by_play:
                solve_swap(play, tables.puzzles[62])
            else:
                play.skip_puzzle(62)
                if not opened:
                    # What the file held right after the payment: the next game that
                    # holds it skips for free.
                    paid = dict(fields, puzz62Skip=True)
                    play = continued(tables, art, s, "zoom62", paid)
                    play.paid_skips.add(62)
                    play.skip_puzzle(62)
                    s.printsave(shell.MAIN_RECORD, {"tcoin": play.coins})
            play.set("puzzle62", 1)
            play.arrive("zoom14")
            s.expect("level.txtCoins", "text", play.coins)
            if opened:
                s.expect(clip_path(opener["clip"]), "frame", art.clip("zoom14", opener["clip"]).frames)
            else:
                # Closed, armed, and input on: one tap opens it.
                s.expect(clip_path(opener["clip"]), "frame", 1)
                step_of(play, ClickOpen, "zoom14").run()
    return s


# --- locks, sequences, items and close-ups ---------------------------------------------

def lock_kind(tables, view):
    return kind_in(tables, view, "dialLock")


@level_scenario(LEVEL, "steps")
def steps_scenario(tables, art):
    s = Script()
    s.comment("Level 12's locks, sequences, items and close-ups at the moments the route alone does not\n"
              "show: a lock set before its clue, a sequence before its clue and after it, the clue sources'\n"
              "spots gone while the reward still lies there, the close-up items' presses and their leaving,\n"
              f"items dropped where they do not belong, and item 8's target once used.\n{GENERATED}")
    play = new_game(tables, art, s)

    s.comment("The dials of zm10_mc set to its answer before zm9_mc is opened: shut, no hint button.")
    zm10 = lock_kind(tables, "zoom10")
    play.walk_to("zoom10")
    for d in DialLock(play, "zoom10", zm10).taps():
        s.tap(clip_path(zm10["clip"], f"q{d}"))
    s.wait(play.timing.short)
    for k, a in enumerate(zm10["answers"][1:zm10["dials"] + 1], 1):
        s.expect(clip_path(zm10["clip"], f"q{k}"), "frame", a)
    s.expect(clip_path(zm10["clip"]), "frame", 1)
    s.expect("level.lock1", "frame", 1)
    s.expect("level.hint_btn", "visible", False)

    s.comment("Items dropped where they do not belong go back to their slots and change no field: item 1\n"
              "on the door of zoom5, and on the panel's copy in main1.")
    play.play_through(until=lambda: 1 in play.strip)
    panel = kind_in(tables, "zoom4", "itemPanel")
    for scene, target in (("zoom5", door(tables)["clip"]), ("main1", panel["clip"])):
        play.walk_to(scene)
        slot = play.show_slot(1)
        s.drag(play.slot_path(slot), clip_path(target))
        s.wait(play.timing.short)
        play.check_slots(slot)
        s.expect(clip_path(target), "frame", 1)
    play.walk_to("main1")
    play.move(("tap", "zoom4"))  # an entry that saves: nothing was used

    s.comment("Inside a close-up another close-up item is only pressed: the close-up stays open.")
    held = lambda: [i for i in play.strip if tables.close_up_of(i)]  # noqa: E731
    play.play_through(until=lambda: len(held()) >= 2)
    opened, other = held()[:2]
    play.move(("closeUp", opened))
    other_slot = play.show_slot(other)
    s.tap(play.slot_path(other_slot))
    s.wait(play.timing.short)
    s.expect("level", "label", tables.close_up_of(opened))
    s.expect(play.slot_path(other_slot), "visible", True)
    play.move(("close",))

    zm13 = kind_in(tables, "zoom13", "sequence")["setup"]
    iner3 = tables.close_up_of(9)
    clue = next(k["flag"] for k in tables.close_ups[iner3]["steps"] if k["kind"] == "clue")
    in1 = tables.close_ups[tables.close_up_of(7)]["steps"][0]
    zm11 = lock_kind(tables, "zoom11")

    def dead_then_armed():
        s.comment("zoom13 before item 9's close-up has been seen: its buttons are dead. The close-up opened\n"
                  "from zoom13 and closed again arms them.")
        play.walk_to("zoom13")
        b = zm13["order"][0]
        s.tap(clip_path(zm13["clip"], f"q{b}"))
        s.wait(play.timing.press)
        s.expect(clip_path(zm13["clip"], f"q{b}"), "frame", 1)
        s.expect("level.loadMc1", "frame", 1)
        play.move(("closeUp", 9))
        play.move(("close",))
        s.tap(clip_path(zm13["clip"], f"q{b}"))
        s.wait(play.timing.press)
        s.expect("level.loadMc1", "frame", 2)
        assert play.field(clue) == 1
        play.move(("back",))  # the try goes with the view

    def gone(spot, room):
        def look():
            s.comment(f"The spot {spot} is gone while the reward of the step it serves still lies there.")
            play.walk_to(room)
            s.expect(f"level.{spot}", "visible", False)
        return look

    def target_used():
        s.comment("Item 8 in item 7's close-up: its target shows its last frame when the close-up opens again.")
        play.move(("close",))
        play.move(("closeUp", 7))
        s.expect(clip_path(in1["clip"]), "frame", art.clip(play.at, in1["clip"]).frames)
        play.move(("close",))

    def still_held():
        s.comment("A close-up item leaves the strip only at the back button after the step its close-up\n"
                  "informs: item 7 is still in its slot once the lock of zoom11 is open.")
        slot = play.strip.index(7) + 1
        s.expect(play.slot_path(slot), "frame", 7)
        s.expect(play.slot_path(slot), "visible", True)

    looks = [
        (lambda: 9 in play.strip, dead_then_armed),
        (lambda: play.field(lock_kind(tables, "zoom10")["progress"]) == 1, gone("zoom9", "main2")),
        (lambda: play.field(kind_in(tables, "zoom15", "sequence")["setup"]["progress"]) == 1, gone("zoom14", "main4")),
        (lambda: play.field(lock_kind(tables, "zoom19")["progress"]) == 1, gone("zoom18", "main2")),
        (lambda: play.field(in1["hitFlag"]) >= 1, target_used),
        (lambda: play.field(zm11["progress"]) >= 1, still_held),
    ]
    watch(play, looks)
    play.play_through()
    play.completion(LEVEL)
    return s


# --- games left and continued ---------------------------------------------------------

@level_scenario(LEVEL, "resume")
def resume_scenario(tables, art):
    s = Script()
    s.comment("Level 12 left by Home and continued: a lock open with its reward lying, a panel half filled,\n"
              "the door open, a close-up open (the game goes on where it was opened), and a sequence half\n"
              f"entered, which starts afresh.\n{GENERATED}")
    play = new_game(tables, art, s)
    zm10 = lock_kind(tables, "zoom10")
    zm11 = lock_kind(tables, "zoom11")
    zm4 = kind_in(tables, "zoom4", "itemPanel")
    zm15 = kind_in(tables, "zoom15", "sequence")["setup"]
    rule = tables.panel_rule("zoom4", zm4["clip"])
    hits = lambda: sum(play.field(f"{i}_hit") for i in rule["items"])  # noqa: E731

    def half_filled():
        s.comment("A panel half filled.")
        left_and_continued(play)
        play.walk_to("zoom4")
        for j, item in enumerate(rule["items"], 1):
            s.expect(clip_path(zm4["clip"], f"i{j}"), "visible", play.field(f"{item}_hit") >= 1)

    def door_open():
        s.comment("The door open.")
        left_and_continued(play)

    def close_up_open():
        s.comment("A close-up open: the game goes on in the scene it was opened from, the item in its slot.")
        play.move(("closeUp", 7))
        left_and_continued(play)

    def reward_lying():
        s.comment("A lock open with its reward lying.")
        left_and_continued(play)
        s.expect(clip_path(zm10["clip"]), "frame", art.clip("zoom10", zm10["clip"]).frames)
        s.expect("level.lock1", "frame", 2)
        s.expect(clip_path(zm10["clip"], zm10["reward"]["obj"]), "visible", True)
        s.expect("level.hint_btn", "visible", False)

    def consumed_at_start():
        s.comment("Left right after the lock of zoom11 opened: item 7, whose close-up informs it, leaves the\n"
                  "strip when the game starts again.")
        assert 7 in play.strip
        left_and_continued(play)
        assert 7 not in play.strip

    def half_entered():
        s.comment("A sequence half entered starts afresh.")
        play.walk_to("zoom15")
        half = zm15["order"][:len(zm15["order"]) // 2]
        for b in half:
            s.tap(clip_path(zm15["clip"], f"q{b}"))
            s.wait(play.timing.press)
        s.expect("level.loadMc1", "frame", 2 * len(half))
        left_and_continued(play)
        s.expect("level.loadMc1", "frame", 1)
        for b in half:
            s.expect(clip_path(zm15["clip"], f"q{b}"), "frame", 1)

    looks = [
        (lambda: 0 < hits() < len(rule["items"]), half_filled),
        (lambda: play.field(door(tables)["opened"]) >= 1, door_open),
        (lambda: 7 in play.strip, close_up_open),
        (lambda: play.field(zm10["progress"]) == 1, reward_lying),
        (lambda: play.field(zm11["progress"]) >= 1, consumed_at_start),
        (lambda: play.field(zm15["prerequisite"]) >= 1, half_entered),
    ]
    watch(play, looks)
    play.play_through()
    return s
