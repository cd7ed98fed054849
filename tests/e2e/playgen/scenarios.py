"""The scenarios the generator writes."""

from . import shell
from .geometry import strip_geometry
from .play import Play
from .script import Script

GENERATED = "Written by tests/e2e/playgen from the level's tables and art; do not edit."


def enter_levels(levels):
    """Every level of `levels` (their tables) bought on the level map with
    exactly the coins they cost, fetched from the level server, played to
    its first room, left by Home, opened again, continued and left by the
    Back key."""
    s = Script()
    numbers = [t.level for t in levels]
    s.comment(f"Levels {', '.join(map(str, numbers))}, each bought on the level map, fetched from the level\n"
              "server and verified, hosted by its own class: the start screen, Play to the first room,\n"
              "Home, the level again without the dialog, Continue, and the Back key's leave.\n"
              "Written by tests/e2e/playgen from the levels' tables; do not edit.")
    coins = shell.LEVEL_PRICE * len(levels)
    shell.header(s, coins)
    s.lines.append("")
    shell.start_app(s)
    page = 1
    slots = strip_geometry().slots
    for t in levels:
        n = t.level
        if shell.map_page(n) != page:
            shell.turn_to_page(s, shell.map_page(n))
            page = shell.map_page(n)
        first = next(iter(t.rooms))
        coins -= shell.LEVEL_PRICE
        s.comment(f"Level {n}.")
        shell.buy_and_fetch(s, n, coins)
        s.expect("level.btnContinue", "visible", False)
        s.tap("level.btnPlay")
        s.wait(100)
        s.expect("level", "label", first)
        s.expect("level.hint_btn", "visible", True)
        for k in range(1, slots + 1):
            s.expect(f"level.mcContent.mcContainer.i{k}", "visible", False)
        s.printsave(shell.MAIN_RECORD, {"tcoin": coins, f"Level{n}unlock": True, f"Level{n}entrybol": True})
        shell.leave_by_home(s)
        s.expect("shell.stagelevels", "frame", page)
        s.printsave(shell.level_file(n), {"labelname": first, "saved": "saved"})
        shell.open_bought(s, n)
        s.expect("level.btnContinue", "visible", True)
        s.tap("level.btnContinue")
        s.wait(100)
        s.expect("level", "label", first)
        shell.leave_by_back_key(s)
    s.printsave(shell.MAIN_RECORD, {"tcoin": 0})
    return s


def _play(s, tables, art, coins, skip_puzzles, own_steps, order="first"):
    """From the start screen's Play to the completion and its records."""
    play = Play(tables, art, s, coins, skip_puzzles=skip_puzzles, own_steps=own_steps, order=order)
    play.play_from_start()
    play.play_through()
    s.comment(f"The level's end stopped the clock at {play.seconds} s of play.")
    play.completion(tables.level)
    return play


def level_playthrough(tables, art, coins=None, skip_puzzles=False, order="first"):
    """A new game of a level as a player has it: bought on the level map,
    fetched from the level server, played from Play to its completion. The
    wallet holds the level's price and a skip for each mini-puzzle; `order`
    is the planner's (Play)."""
    n = tables.level
    if coins is None:
        coins = shell.LEVEL_PRICE + shell.SKIP_PRICE * len(tables.puzzles)
    s = Script()
    s.comment(f"A new game of level {n}: bought on the level map and fetched, played from Play to its\n"
              "completion by a route over the level's steps, the strip followed slot by slot, and the\n"
              f"stars and coins of the predicted play time.\n{GENERATED}")
    shell.header(s, coins)
    s.lines.append("")
    shell.start_app(s)
    shell.turn_to_page(s, shell.map_page(n))
    shell.buy_and_fetch(s, n, coins - shell.LEVEL_PRICE)
    _play(s, tables, art, coins - shell.LEVEL_PRICE, skip_puzzles, own_steps=True, order=order)
    return s


def hosted_playthrough(tables, art, movie, coins, own_steps=True, driver=None):
    """A new game of a level hosted straight from its movie file (a level the
    level server does not serve), from Play to its completion, the
    mini-puzzles skipped."""
    s = Script()
    s.comment(f"A new game of level {tables.level}, hosted from {movie.rsplit('/', 1)[-1]}, played from Play to its\n"
              "completion: every step of the level's kinds once, the mini-puzzles skipped, the strip\n"
              f"followed slot by slot, and the stars and coins of the predicted play time.\n{GENERATED}")
    if driver:
        s.directive("driver", driver)
    shell.header(s, coins, level_server=False)
    s.lines.append("")
    shell.start_app(s)
    s.command("host", tables.level, movie)
    s.wait(100)
    _play(s, tables, art, coins, skip_puzzles=True, own_steps=own_steps)
    return s
