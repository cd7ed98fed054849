"""The scenarios the level 1 generator writes, by name."""

import json

from playgen import shell
from playgen.script import Script

from . import tables as T
from .play import Game

GENERATED = "Written by tests/e2e/levelone from level 1's tables; do not edit."


def _open_level(s):
    """A fresh install, 100 coins: from the app's start to level 1's title."""
    shell.header(s, T.START_COINS)
    s.lines.append("")
    shell.start_app(s)
    s.tap("shell.stagelevels.l1")
    s.wait(500)


def _finish(game):
    s = game.s
    s.comment(f"The finish stopped the clock at {game.seconds} s of play.")
    stars, coins = game.completion()
    # Play again: the title of a new game, and nothing paid twice.
    s.tap("level.playagnbtn")
    s.wait(200)
    s.expect("level", "label", "start")
    s.expect("level.continue_btn", "visible", False)
    s.expect("level.txtCoins", "text", coins)
    s.printsave(shell.MAIN_RECORD, {"tcoin": coins, "Level1completedstardata": stars})
    return stars


def playthrough(skip_slide=False):
    s = Script()
    s.comment("Level 1 from the level map to its end, every lock and puzzle by play and the slide puzzle\n"
              + ("by its free skip" if skip_slide else "by its moves") + ", by a route over the chain's steps; every room "
              "shows what its flags say, every\nview its hint as its rule says, and the strip is checked "
              f"slot by slot.\n{GENERATED}")
    _open_level(s)
    game = Game(s, skip_slide=skip_slide)
    game.play_from_start()
    game.play_through()
    _finish(game)
    if game.seconds > 360:
        raise ValueError(f"the route takes {game.seconds} s, more than the 360 s that earn 5 stars")
    return s


def resume_points():
    """Route 1, left by Home and continued after a restart of the app in each room of the chain,
    in two views (a lock's and a target's, both done) and in an open close-up."""
    s = Script()
    s.comment("Level 1 played to its end, left by Home and continued after a restart of the app in\n"
              "each of the four rooms, in a view and in an open close-up: each time the game is back\n"
              "where it was left (behind the close-up), every room rebuilt from its flags, the strip\n"
              f"and the clock as they were.\n{GENERATED}")
    _open_level(s)
    # Where to leave: the first time the player stands there after that many steps.
    points = [("main1", 4), ("zoom2", 11), ("main2", 11), ("main4", 12), ("main3", 14), ("zoom12", 16), ("iner4", 17)]

    def pause(game):
        if not points:
            return
        label, steps = points[0]
        if game.at == label and len(game.done) >= steps:
            points.pop(0)
            s.comment(f"Leave in {label} and continue.")
            game.continue_game(game.leave_by_home())

    game = Game(s)
    game.play_from_start()
    game.play_through(pause)
    if points:
        raise ValueError(f"the route never stood in {points[0][0]}")
    _finish(game)
    return s


def leave_mid_way():
    """The Back key's leave while a lock waits to open, while a sequence waits for its reveal and
    while a slide move runs; each continued afterwards."""
    s = Script()
    s.comment("The Back key's leave of level 1 in the middle of a lock's delay, a sequence's delay and a\n"
              "slide move: the store keeps what the leave saved, also after a long wait, and Continue\n"
              f"shows the lock and the sequence solved and the slide puzzle on its start layout.\n{GENERATED}")
    lock, seq, slide = T.LOCKS["lock2"], T.SEQUENCES["seq14"], T.SLIDE
    tiles = f"level.{slide['clip']}.{slide['tiles']}"
    first_move = next(k for k in range(1, 10) if slide["start"][k] != slide["blank"]
                      and any(slide["start"][n] == slide["blank"] for n in slide["neighbours"][k]))
    cases = [
        (lock["view"], {lock["needs"]: True},
         [f"level.lock2.s{k}" for k, a in enumerate(lock["answer"], start=1) for _ in range(a - 1)],
         {lock["sets"]: True}, [("level.lock2", "frame", lock["frames"])]),
        (seq["view"], {seq["needs"]: True}, [f"level.seq14.s{b}" for b in seq["order"]], {seq["sets"]: True},
         [("level.seq14", "frame", seq["frames"])]),
        (slide["view"], {}, [f"{tiles}.q{first_move}"], {},
         [(f"{tiles}.q{k}", "frame", slide["start"][k]) for k in range(1, 10)]),
    ]
    shell.header(s, T.START_COINS)
    for n, (view, flags, taps, saved, after) in enumerate(cases):
        record = {"saved": "Saved", "currentlabel": view, **flags}
        if n:
            s.restart()
        s.lines.append("")
        s.directive("write", T.STORE + " " + json.dumps(record))
        shell.start_app(s, first=n == 0)
        s.tap("shell.stagelevels.l1")
        s.wait(500)
        s.tap("level.continue_btn")
        s.wait(100)
        s.expect("level", "label", view)
        for path in taps:
            s.tap(path)
        shell.leave_by_back_key(s)
        expected = {"saved": "Saved", "currentlabel": view, **saved}
        s.printsave(T.STORE, expected)
        s.wait(5000)
        s.printsave(T.STORE, expected)
        s.restart()
        shell.start_app(s, first=False)
        s.tap("shell.stagelevels.l1")
        s.wait(500)
        s.tap("level.continue_btn")
        s.wait(100)
        s.expect("level", "label", view)
        for path, attr, value in after:
            s.expect(path, attr, value)
        shell.leave_by_home(s)
    return s


SCENARIOS = {
    "playthrough": playthrough,
    "skip_route": lambda: playthrough(skip_slide=True),
    "resume_points": resume_points,
    "leave_mid_way": leave_mid_way,
}
