"""Level 13's own part of its playthroughs.

The order: a panel's items are laid last slot first, each waiting for the
ones after it, so the route shows that a panel takes its items in an order
other than its rule's (items 2 then 1 on "zoom3").

Its scenarios:
- playthrough: a new game bought, fetched and played to cong, the token
  puzzle solved in its fewest moves;
- skip_route: the same with the token puzzle skipped for 50 coins;
- resume_points: the route left by Home and continued at the points where
  a game is half way through a step: a lock open with one of its two
  rewards taken, a close-up open (the game resumes at the scene it was
  opened from), the two-stage panel half filled, the token puzzle half
  played (it starts afresh) and the door opened with its reward lying,
  then played on to its completion, the play time summed over the
  sessions;
- zoom62: the swap puzzle, which no spot leads to, reached by Continue on
  a saved game at its view, solved by play and then skipped; each time the
  player stands in its return label with input on.
"""

from . import level_needs, level_scenario
from .. import scenarios, shell
from ..games import continued, left_and_continued, new_game, watch
from ..script import Script
from ..steps import MiniPuzzle, PanelItem, TakeReward
from ..tables import hit_flag

LEVEL = 13
GENERATED = "Written by tests/e2e/playgen (plugins/level13.py) from the level's tables and art; do not edit."


@level_needs(LEVEL)
def last_slot_first(play, step):
    if not isinstance(step, PanelItem):
        return None
    items = step.rule["items"]
    waiting = [i for i in items[items.index(step.item_id) + 1:] if play.field(hit_flag(i)) < 1]
    return f"{waiting[-1]} laid first" if waiting else None


def kinds(tables):
    """Every step of the views and close-ups, in table order."""
    return [k for _, steps in tables.scenes() for k in steps]


@level_scenario(LEVEL, "playthrough")
def playthrough(tables, art):
    return scenarios.level_playthrough(tables, art)


@level_scenario(LEVEL, "skip_route")
def skip_route(tables, art):
    return scenarios.level_playthrough(tables, art, skip_puzzles=True)


@level_scenario(LEVEL, "resume_points")
def resume_points(tables, art):
    lock = next(k for k in kinds(tables) if k["kind"] == "dialLock" and (k.get("second") or {}).get("obj"))
    opener = next(k for k in kinds(tables) if k["kind"] == "clickOpen")
    panel = next(k for k in kinds(tables) if k["kind"] == "itemPanel" and k.get("secondStage"))
    rule = tables.panel_rule(panel["view"], panel["clip"])
    door = next(k for k in kinds(tables) if k["kind"] == "puzzleDoor")
    n = door["puzzle"]
    setup = tables.puzzles[n]["setup"]
    start = setup["startFrames"]
    empty = max(start[1:])  # the empty node's frame, the last of a node's three

    s = Script()
    s.comment(f"Level {LEVEL} left by Home and continued half way through its steps: a lock open with one of\n"
              "its two rewards taken, a close-up open (the game goes on where it was opened), the two-stage\n"
              "panel half filled, the token puzzle half played (it starts afresh) and the door open with\n"
              "its reward lying; then on to the completion, the play time summed over the sessions.\n"
              f"{GENERATED}")
    play = new_game(tables, art, s, coins=0)
    rewards = lambda clip: [st for st in play.steps if isinstance(st, TakeReward) and st.clip == clip]  # noqa: E731
    token = next(st for st in play.steps if isinstance(st, MiniPuzzle) and st.n == n)
    laid = lambda: sum(play.field(hit_flag(i)) >= 1 for i in rule["items"])  # noqa: E731

    def one_reward_taken():
        s.comment("A lock with two rewards, one taken: the other still lies armed.")
        left_and_continued(play)
        s.expect(f"level.{lock['clip']}", "frame", art.clip(play.at, lock["clip"]).frames)
        s.expect("level.lock1", "frame", 2)
        for st in rewards(lock["clip"]):
            s.expect(f"level.{lock['clip']}.{st.reward['obj']}", "visible", not st.done())

    def close_up_open():
        s.comment("A close-up open: the game goes on where it was opened, its item in the strip.")
        left_and_continued(play)

    def half_filled():
        s.comment("The two-stage panel half filled.")
        play.walk_to(panel["view"])
        left_and_continued(play)
        s.expect(f"level.{panel['clip']}", "frame", 1)
        for j, item in enumerate(rule["items"], 1):
            s.expect(f"level.{panel['clip']}.i{j}", "visible", play.field(hit_flag(item)) >= 1)

    def half_played():
        s.comment("The token puzzle half played starts afresh: one token one step on, then away.")
        play.walk_to(token.scene)
        a = next(a for a in range(1, setup["nodes"] + 1)
                 if start[a] != empty and any(start[b] == empty for b in setup["neighbours"][a]))
        b = next(b for b in setup["neighbours"][a] if start[b] == empty)
        s.tap(f"level.puzz{n}.i{a}")
        s.tap(f"level.puzz{n}.i{b}")
        s.wait(play.timing.lead)
        s.expect(f"level.puzz{n}.i{b}", "frame", start[a])
        left_and_continued(play)
        for node in range(1, setup["nodes"] + 1):
            s.expect(f"level.puzz{n}.i{node}", "frame", start[node])

    def door_open():
        s.comment("The door open, its reward lying.")
        play.walk_to(door["view"])
        left_and_continued(play)
        s.expect(f"level.{door['clip']}", "frame", art.clip(door["view"], door["clip"]).frames)
        s.expect(f"level.{door['clip']}.{door['reward']['obj']}", "visible", True)

    looks = [
        (lambda: len({st.done() for st in rewards(lock["clip"])}) == 2, one_reward_taken),
        (lambda: play.at in tables.close_ups and play.field(opener["flag"]) >= 1, close_up_open),
        (lambda: laid() == len(rule["items"]) // 2, half_filled),
        (lambda: not token.done() and token.scene in play.route(), half_played),
        (lambda: play.field(door["opened"]) >= 1 and not any(st.done() for st in rewards(door["clip"])), door_open),
    ]
    watch(play, looks)
    play.play_through()
    play.completion(LEVEL)
    return s


@level_scenario(LEVEL, "zoom62")
def zoom62(tables, art):
    """The swap puzzle by a saved game at its view, solved by play, then skipped."""
    n = next(p for p, e in tables.puzzles.items() if e["setup"]["kind"] == "swap")
    back = tables.views[tables.puzzles[n]["setup"]["exit"]["returnLabel"]]["back"]
    s = Script()
    s.comment(f"Level {LEVEL}'s \"zoom{n}\", which no spot leads to, continued on a saved game at its view:\n"
              "solved by exchanges along a path through every tile, then skipped; each time the player\n"
              f"stands in its return label with input on: its back button leads to {back}.\n{GENERATED}")
    coins = shell.SKIP_PRICE
    for skip in (False, True):
        s.comment("Skipped." if skip else "Solved by play.")
        play = continued(tables, art, s, f"zoom{n}", {}, coins=coins, first=not skip)
        play.skip_puzzles = skip
        play.solve_puzzle(n)
        coins = play.coins
        play.move(("back",))
    s.printsave(shell.MAIN_RECORD, {"tcoin": 0})
    return s
