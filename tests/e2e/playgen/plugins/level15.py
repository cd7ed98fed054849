"""Level 15's scenarios, on the generator's route over its tables: the
playthrough with the nine-tile swap solved by play, the skip route in
another order with the swap skipped, the resume points, and the rotation
puzzle of "zoom61", which no spot leads to, reached by a written resume
label."""

from . import level_scenario
from .. import scenarios, shell
from ..play import Play, Timing
from ..script import Script
from ..steps import ClickOpen, Drop, MiniPuzzle

LEVEL = 15


def _start(s, coins, unlocked=False):
    shell.header(s, coins, unlocked=(LEVEL,) if unlocked else ())
    s.lines.append("")


def _bought(s, coins_after):
    """The first start: the level map's page of the level, the level bought and fetched."""
    shell.start_app(s)
    shell.turn_to_page(s, shell.map_page(LEVEL))
    shell.buy_and_fetch(s, LEVEL, coins_after)


def _finish(play):
    """The rest of the road and the completion; every item of the level went
    through the strip and none is left in it."""
    play.play_through()
    assert play.strip == [], f"items {play.strip} are left in the strip"
    play.script.comment(f"The level's end stopped the clock at {play.seconds} s of play.")
    return play.completion(LEVEL)


# The fields of the road up to the vault door's full panel (items 1, 3 and 4 in).
VAULT_FULL = {"puzzle1": 1, "puzzle35": 1, "puzzle2": 1, "puzzle3": 2, "puzzle4": 2, "i1_hit": 1, "i3_hit": 1,
              "i4_hit": 1, "puzzle5": 1}


@level_scenario(LEVEL, "playthrough")
def playthrough(tables, art):
    """Seeded with the level's price: the level bought on the map's second
    page, fetched and played from Play through the chain, every lock, both
    sequences and the nine-tile swap by play, to its completion."""
    coins = shell.LEVEL_PRICE
    s = Script()
    s.comment(f"A new game of level {LEVEL} with exactly its price in the wallet: bought on the map's second page,\n"
              "fetched, and played through its chain, the nine-tile swap solved by play in its fewest\n"
              "exchanges; every item goes through the strip and none is left.\n" + scenarios.GENERATED)
    _start(s, coins)
    _bought(s, 0)
    play = Play(tables, art, s, 0)
    play.play_from_start()
    _finish(play)
    return s


@level_scenario(LEVEL, "skip_route")
def skip_route(tables, art):
    """Seeded with the price and a skip: the kinds' steps taken in the
    reverse of the table's order where the needs allow, the swap skipped for
    50 coins, its flag on the disk at once, and the vault door opening as it
    does after a solve."""
    coins = shell.LEVEL_PRICE + shell.SKIP_PRICE
    s = Script()
    s.comment(f"Level {LEVEL} in another order, the nine-tile swap skipped for {shell.SKIP_PRICE} coins: the skip's\n"
              "flag is on the disk at once, and the vault door opens and gives its two items as after a solve.\n"
              + scenarios.GENERATED)
    _start(s, coins)
    _bought(s, shell.SKIP_PRICE)
    play = Play(tables, art, s, shell.SKIP_PRICE, skip_puzzles=True)
    play.steps.reverse()
    play.play_from_start()
    play.play_through(before=lambda step: isinstance(step, MiniPuzzle))
    play.walk_to("zoom62")
    s.expect("level.txtCoins1", "text", play.coins)
    play.skip_puzzle(62)
    s.printsave(shell.level_file(LEVEL), {"puzz62Skip": True, "labelname": "zoom62"})
    play.set("puzzle62", 1)
    play.arrive("zoom5")  # the door opens, input back: both items are offered
    for obj in ("obj5", "obj15"):
        s.expect(f"level.zm5_mc.{obj}", "visible", True)
    s.expect("level.txtCoins", "text", play.coins)
    _finish(play)
    return s


def _iner2_step(step):
    return isinstance(step, ClickOpen) and step.scene == "iner2"


def _level_end(step):
    return isinstance(step, Drop) and step.ends_level


@level_scenario(LEVEL, "resume_points")
def resume_points(tables, art):
    """A game saved and continued at its resume points: a close-up open when
    the app is sent to the background, the level ended by the Back key in
    its last second, then written records: the vault door's panel full with
    the swap unsolved, a paid skip not yet used, and the book laid in before
    "cong", continued in its view and in its room."""
    coins = shell.LEVEL_PRICE
    s = Script()
    s.comment(f"Level {LEVEL} saved and continued at its resume points: the key's close-up open when the app is\n"
              "sent to the background (the game resumes where the close-up was opened from), the Back key in\n"
              "the last second before \"cong\" (no completion), then written records: the vault's panel full\n"
              "with the swap unsolved, a paid skip before its solve, and the book laid in before \"cong\".\n"
              + scenarios.GENERATED)
    _start(s, coins)
    _bought(s, 0)
    play = Play(tables, art, s, 0)
    play.play_from_start()

    s.comment("The key's close-up \"iner2\" open; the app goes to the background, which saves the game.")
    play.play_through(before=_iner2_step)
    opened_from = play.at
    play.walk_to("iner2")
    play.leave_session()
    s.command("app", "deactivate")
    s.wait(Timing.short)
    s.expect("shell.popupmc", "visible", True)
    s.printsave(shell.level_file(LEVEL), {"labelname": opened_from, "timeCount": play.played_before})
    s.restart()
    shell.start_app(s, first=False)
    shell.turn_to_page(s, shell.map_page(LEVEL))
    shell.open_bought(s, LEVEL)
    play.hidden = None
    play.resume_session(opened_from)

    s.comment("The book laid in, and the level left by the Back key before \"cong\": no stars, no coins.")
    step = play.play_through(before=_level_end)
    play.walk_to(step.scene)
    target = step.rule["target"]
    play.use_item(14, f"level.{target}")
    play.set("i14_hit", 1)
    s.wait(play.animation_ms(target, 2) + Timing.short)
    s.expect(f"level.{target}", "frame", art.clip(step.scene, target).frames)
    play.leave_session()  # within the end's delay: the level has not ended yet
    shell.leave_by_back_key(s)
    s.printsave(shell.MAIN_RECORD, {"tcoin": 0}, absent=(f"Level{LEVEL}completedstardata",))
    s.printsave(shell.level_file(LEVEL), {"i14_hit": 1, "labelname": step.scene})

    s.comment("The book laid in before \"cong\", continued in its view and in its room: the level ends again.")
    saved = dict(play.fields)
    for label in (step.scene, tables.views[step.scene]["back"]):
        record = shell.level_record(label, saved, extra={"timeCount": 100})
        shell.continue_written(s, LEVEL, label, record)
        s.wait(tables.setup["levelEndDelayMs"] - Timing.short)
        s.expect("level", "label", label)
        s.wait(Timing.short + Timing.cong)
        s.expect("level", "label", "cong")
        # The clock counted from Continue to the end's leave routine.
        s.expect("level.timetxt", "text", shell.clock_text(100 + tables.setup["levelEndDelayMs"] // 1000))
    coins = sum(shell.REWARD_COINS[shell.stars_for(101)] for _ in range(2))
    s.printsave(shell.MAIN_RECORD, {"tcoin": coins})

    s.comment("The vault's panel full and the swap unsolved: entering \"zoom5\" goes on to \"zoom62\" at once.")
    strip = [2]
    shell.continue_written(s, LEVEL, "zoom62", shell.level_record("zoom5", VAULT_FULL, strip))
    s.expect("level.skip_btn", "visible", True)
    s.tap("level.downbtn")
    s.wait(Timing.nav)
    s.expect("level", "label", tables.puzzles[62]["back"])
    s.expect("level.zm5_mc", "frame", 2)

    s.comment("A record holding the paid skip but not the solve: the skip is free, and the door opens.")
    shell.continue_written(s, LEVEL, "zoom62", shell.level_record("zoom62", VAULT_FULL, strip, {"puzz62Skip": True}))
    s.tap("level.skip_btn")
    s.wait(Timing.short)
    s.expect("shell.coin_puzzle_skip", "visible", False)
    s.expect("level", "label", "zoom5")
    s.wait(1000)  # the door's opening
    s.expect("level.zm5_mc", "frame", art.clip("zoom5", "zm5_mc").frames)
    for obj in ("obj5", "obj15"):
        s.expect(f"level.zm5_mc.{obj}", "visible", True)
    s.expect("level.txtCoins", "text", coins)
    s.printsave(shell.MAIN_RECORD, {"tcoin": coins})
    return s


@level_scenario(LEVEL, "zoom61")
def zoom61(tables, art):
    """The rotation puzzle, which no spot leads to, by a written resume
    label: solved by play with the pad box of "zoom13" unsolved and solved,
    skipped for 50 coins, skipped for free on a record that holds the paid
    flag; each arrives in "zoom13" with input on. Last, its back button
    leads to the empty room "main6", whose exits lead on."""
    entry = tables.puzzles[61]
    to = entry["setup"]["exit"]["returnLabel"]
    back = tables.views[to]["back"]
    coins = shell.SKIP_PRICE
    s = Script()
    s.comment(f"Level {LEVEL}'s \"zoom61\", which no spot leads to, by a written resume label: solved by the\n"
              "fewest turns, found from both ends, with the pad box unsolved and solved; skipped, paid and\n"
              "free; each arrives in \"zoom13\" with input on. Then its back button and the empty room.\n"
              + scenarios.GENERATED)
    _start(s, coins, unlocked=True)
    cases = [("solved, the pads unsolved", False, {}, {}), ("solved, the pads solved", False,
                                                             {"puzzlein3": 1, "puzzle13": 1}, {}),
             ("skipped for coins", True, {}, {}), ("skipped on a paid flag", True, {}, {"puzz61Skip": True})]
    for k, (what, skip, fields, extra) in enumerate(cases):
        s.comment(f"\"zoom61\" {what}.")
        shell.continue_written(s, LEVEL, "zoom61", shell.level_record("zoom61", fields, extra=extra), first=k == 0)
        play = Play(tables, art, s, coins, skip_puzzles=skip)
        play.fields.update(fields)
        play.paid_skips = {61} if extra else set()
        play.at = "zoom61"
        play.started_at = s.clock
        play.solve_puzzle(61)
        coins = play.coins
        s.tap("level.downbtn")
        s.wait(Timing.nav)
        s.expect("level", "label", back)
        # The next visit of a view saves the game: the puzzle is solved in the record.
        s.tap("level.zoom9")
        s.wait(Timing.nav)
        if skip:
            s.printsave(shell.level_file(LEVEL), {"puzzle61": 1, "puzz61Skip": True})
        else:
            s.printsave(shell.level_file(LEVEL), {"puzzle61": 1}, absent=("puzz61Skip",))
    s.printsave(shell.MAIN_RECORD, {"tcoin": 0})

    for room in tables.rooms[entry["back"]]["exits"]:
        s.comment(f"The back button of \"zoom61\" leads to \"{entry['back']}\", and its exit on to \"{room}\".")
        shell.continue_written(s, LEVEL, "zoom61", shell.level_record("zoom61"))
        s.tap("level.downbtn")
        s.wait(Timing.nav)
        s.expect("level", "label", entry["back"])
        s.tap(f"level.{room}")
        s.wait(Timing.nav)
        s.expect("level", "label", room)
    return s
