"""Level 11's scenarios, on the generator's route over its tables: the
playthrough with play again, the skip route padded into a lower band with
the skip that too few coins cannot buy, the resume points, and "zoom62",
which no spot leads to, reached by a written resume label."""

from . import level_scenario
from .. import scenarios, shell
from ..games import left_and_continued
from ..play import Play, Timing
from ..script import Script
from ..steps import MiniPuzzle, Sequence, TakeReward

LEVEL = 11
# The skip route ends in the middle of the band below five stars.
PADDED_SECONDS = 390
# Waits shorter than the minute after which the app pauses an idle level.
PAD_CHUNK_MS = 30000


def _start(s, coins, unlocked=False):
    shell.header(s, coins, unlocked=(LEVEL,) if unlocked else ())
    s.lines.append("")




def _reward_step(play, obj):
    return lambda step: isinstance(step, TakeReward) and step.reward["obj"] == obj


@level_scenario(LEVEL, "playthrough")
def playthrough(tables, art):
    """The generator's playthrough (the drag puzzle solved by play), then
    play again: the start screen without Continue."""
    s = scenarios.level_playthrough(tables, art)
    s.tap("level.playagnbtn")
    s.wait(100)
    s.expect("level", "label", "start")
    s.expect("level.btnContinue", "visible", False)
    return s


def _skip_route(tables, art, s, coins, pad_seconds):
    play = Play(tables, art, s, coins, skip_puzzles=True)
    play.play_from_start()
    # Time passes in the first room, the hint tapped now and then so that the
    # level never idles into its pause.
    left = pad_seconds * 1000
    while left > 0:
        s.wait(min(left, PAD_CHUNK_MS))
        left -= PAD_CHUNK_MS
        s.tap("level.hint_btn")
    play.play_through(before=lambda step: isinstance(step, MiniPuzzle))
    play.walk_to("zoom61")
    s.expect("level.txtCoins1", "text", play.coins)
    play.skip_puzzle(61)
    s.expect("level.txtCoins", "text", play.coins)
    play.set("puzzle61", 1)
    play.arrive("zoom6")  # the door opens, input back: its reward is offered
    s.expect("level.zm6_mc.obj6", "visible", True)
    play.play_through()
    return play


@level_scenario(LEVEL, "skip_route")
def skip_route(tables, art):
    """Level 11 played with "zoom61" skipped for 50 coins, padded so that it
    ends below the playthrough's band; then, with too few coins, the skip
    dialog's not-enough frame, and the level untouched."""
    coins = shell.LEVEL_PRICE + shell.SKIP_PRICE
    # A dry run tells the play time of the route unpadded.
    dry = _skip_route(tables, art, _fresh_script(coins), coins - shell.LEVEL_PRICE, 0)
    pad = PADDED_SECONDS - dry.seconds
    s = Script()
    s.comment(f"Level {LEVEL} with its drag puzzle skipped for {shell.SKIP_PRICE} coins, the time padded into a lower\n"
              "band; then a second start with too few coins for the skip.\n" + scenarios.GENERATED)
    _start(s, coins)
    shell.start_app(s)
    shell.turn_to_page(s, shell.map_page(LEVEL))
    shell.buy_and_fetch(s, LEVEL, coins - shell.LEVEL_PRICE)
    play = _skip_route(tables, art, s, coins - shell.LEVEL_PRICE, pad)
    s.comment(f"The level's end stopped the clock at {play.seconds} s of play.")
    stars = play.completion(LEVEL)
    assert stars < 5, "the padded skip route must end below five stars"

    s.comment("Too few coins: the skip offers the store and a video, and the puzzle stays as it is.")
    poor = shell.SKIP_PRICE - 1
    shell.continue_written(s, LEVEL, "zoom61", shell.level_record("zoom61", {"puzzle5": 2, "puzzlein1": 1}, [5]),
                           main=shell.main_record(poor, unlocked=(LEVEL,)))
    s.tap("level.skip_btn")
    s.wait(100)
    s.expect("shell.coin_puzzle_skip", "visible", True)
    s.expect("shell.coin_puzzle_skip", "frame", 2)
    s.tap("shell.coin_puzzle_skip.close_btn")
    s.wait(100)
    s.expect("shell.coin_puzzle_skip", "visible", False)
    s.expect("level", "label", "zoom61")
    s.expect("level.skip_btn", "visible", True)
    s.expect("level.txtCoins", "text", poor)
    s.printsave(shell.level_file(LEVEL), absent=("puzzle61", "puzz61Skip"))
    s.printsave(shell.MAIN_RECORD, {"tcoin": poor})
    return s


def _fresh_script(coins):
    s = Script()
    _start(s, coins)
    return s


@level_scenario(LEVEL, "resume_points")
def resume_points(tables, art):
    """A game left by Home (and once by the Back key) and continued at each of
    its resume points; then a record as the paid skip's own save leaves it."""
    coins = shell.LEVEL_PRICE
    s = Script()
    s.comment(f"Level {LEVEL} left and continued at its resume points: the panel full with its reward\n"
              "lying, a fresh drag puzzle, a lock open with its reward lying, the sequence solved and\n"
              "the level left by the Back key before its end; then a written record that holds a paid\n"
              "skip but not the solve.\n" + scenarios.GENERATED)
    _start(s, coins)
    shell.start_app(s)
    shell.turn_to_page(s, shell.map_page(LEVEL))
    shell.buy_and_fetch(s, LEVEL, 0)
    play = Play(tables, art, s, 0)
    play.play_from_start()

    s.comment("The panel full, the crowbar not taken.")
    play.play_through(before=_reward_step(play, "obj5"))
    play.walk_to("zoom5")
    left_and_continued(play)
    s.expect("level.zm5_mc", "frame", art.clip("zoom5", "zm5_mc").frames)
    s.expect("level.zm5_mc.obj5", "visible", True)

    s.comment("Inside the drag puzzle: a fresh one, with its skip and reset.")
    play.play_through(before=lambda step: isinstance(step, MiniPuzzle))
    play.walk_to("zoom61")
    left_and_continued(play)
    s.expect("level.skip_btn", "visible", True)
    s.expect("level.reset_btn", "visible", True)
    for i in range(1, tables.puzzles[61]["setup"]["pieces"] + 1):
        s.expect(f"level.puzz61.q{i}", "visible", True)
        s.expect(f"level.puzz61.hit{i}", "frame", 1)
    play.solve_puzzle(61)

    s.comment("A lock open, its reward lying: the last frame at once, the lock clip open.")
    play.play_through(before=_reward_step(play, "obj8"))
    play.walk_to("zoom8")
    left_and_continued(play)
    s.expect("level.zm8_mc", "frame", art.clip("zoom8", "zm8_mc").frames)
    s.expect("level.lock1", "frame", 2)
    s.expect("level.zm8_mc.obj8", "visible", True)

    s.comment("The sequence solved and the level left by the Back key during its end: no completion.")
    step = play.play_through(before=lambda st: isinstance(st, Sequence))
    play.walk_to(step.scene)
    setup = step.setup
    for b in setup["order"]:
        s.tap(f"level.{setup['clip']}.q{b}")
        s.wait(play.timing.press)
    play.set(setup["progress"], 1)
    s.wait(play.timing.sequence + play.animation_ms(setup["clip"], 2))
    s.expect(f"level.{setup['clip']}", "frame", art.clip(step.scene, setup["clip"]).frames)
    play.leave_session()  # within the end's delay: the level has not ended yet
    shell.leave_by_back_key(s)
    s.printsave(shell.MAIN_RECORD, {"tcoin": 0}, absent=(f"Level{LEVEL}completedstardata",))
    s.printsave(shell.level_file(LEVEL), {setup["progress"]: 1, "labelname": step.scene})
    shell.open_bought(s, LEVEL)
    s.tap("level.btnContinue")
    play.started_at = s.clock
    s.wait(setup["levelEndDelayMs"] - play.timing.short)
    s.expect("level", "label", step.scene)
    s.wait(play.timing.short + play.timing.cong)
    s.expect("level", "label", "cong")
    # The clock ran from Continue until the end's leave routine.
    play.seconds = play.played_before + setup["levelEndDelayMs"] // 1000
    play.at = "cong"
    play.completion(LEVEL)

    s.comment("A record holding the paid skip but not the solve: the skip is free.")
    shell.continue_written(s, LEVEL, "zoom61",
                           shell.level_record("zoom61", {"puzzle5": 2, "puzzlein1": 1}, [5], {"puzz61Skip": True}))
    s.tap("level.skip_btn")
    s.wait(play.timing.short)
    s.expect("shell.coin_puzzle_skip", "visible", False)
    s.expect("level", "label", "zoom6")
    s.wait(1000)  # the door's opening
    s.expect("level.zm6_mc", "frame", art.clip("zoom6", "zm6_mc").frames)
    s.expect("level.zm6_mc.obj6", "visible", True)
    s.expect("level.txtCoins", "text", play.coins)
    s.printsave(shell.MAIN_RECORD, {"tcoin": play.coins})
    return s


@level_scenario(LEVEL, "zoom62")
def zoom62(tables, art):
    """The swap puzzle, reached through a written resume label, solved by the
    generated exchanges and, in the later starts, skipped; each with the
    last lock closed and open in the record, and each arriving at that lock
    with input on: its back button leads to the lock's room."""
    entry = tables.puzzles[62]
    back = tables.views[entry["setup"]["exit"]["returnLabel"]]["back"]
    coins = 2 * shell.SKIP_PRICE
    s = Script()
    s.comment(f"Level {LEVEL}'s \"zoom62\", which no spot leads to, by a written resume label: solved by\n"
              "exchanges along a path through every cell, then skipped; the last lock closed, then open.\n"
              + scenarios.GENERATED)
    _start(s, coins, unlocked=True)
    first = True
    for skip in (False, True):
        for lock in (0, 2):
            if not first:
                s.restart()
            s.comment(f"{'Skipped' if skip else 'Solved'}, the lock {'open' if lock else 'closed'}.")
            s.directive("write", shell.level_file(LEVEL) + " " + shell.level_record(
                "zoom62", {"puzzlein4": 1, "puzzle14": lock}))
            shell.start_app(s, first=first)
            first = False
            shell.turn_to_page(s, shell.map_page(LEVEL))
            shell.open_bought(s, LEVEL)
            play = Play(tables, art, s, coins, skip_puzzles=skip)
            play.paid_skips = set()
            play.resume_session("zoom62")
            play.solve_puzzle(62)
            coins = play.coins
            s.tap("level.downbtn")
            s.wait(play.timing.nav)
            s.expect("level", "label", back)
    s.printsave(shell.MAIN_RECORD, {"tcoin": 0})
    return s
