"""Level 16's scenarios, on the generator's route over its tables: the
playthrough with the ring slide solved by play and no coin to spare, the
skip route that opens the door first and skips the slide, the resume
points, and "zoom62", which no spot leads to, reached by a written resume
label."""

from . import level_scenario
from .. import scenarios, shell
from ..games import continued, left_and_continued, new_game
from ..script import Script
from ..steps import ClickOpen, TakeReward

LEVEL = 16


def _bought(tables, art, coins, comment):
    """A script that buys and fetches the level with `coins` in the wallet,
    and the new game begun on it."""
    s = Script()
    s.comment(comment + "\n" + scenarios.GENERATED)
    return s, new_game(tables, art, s, coins=coins - shell.LEVEL_PRICE)


def _door(tables):
    """The door in front of the ring slide, as the tables give it."""
    exit_label = tables.puzzles[61]["setup"]["exit"]["returnLabel"]
    return next(k for k in tables.views[exit_label]["steps"] if k["kind"] == "puzzleDoor")


@level_scenario(LEVEL, "playthrough")
def playthrough(tables, art):
    """The generator's playthrough with exactly the level's price in the
    wallet: every lock, both sequences and the ring slide solved by play."""
    return scenarios.level_playthrough(tables, art, coins=shell.LEVEL_PRICE)


@level_scenario(LEVEL, "skip_route")
def skip_route(tables, art):
    """The door of the ring slide first, the slide skipped for 50 coins (its
    flag on the disk at once), the door opening as after a solve, then the
    rest of the road."""
    coins = shell.LEVEL_PRICE + shell.SKIP_PRICE
    s, play = _bought(tables, art, coins, f"Level {LEVEL} with its ring slide skipped for {shell.SKIP_PRICE} coins before "
                      "any other step:\nthe door is its own road.")
    play.skip_puzzles = True
    door = _door(tables)
    play.walk_to(f"zoom{door['puzzle']}")
    s.expect("level.txtCoins1", "text", play.coins)
    play.skip_puzzle(door["puzzle"])
    s.printsave(shell.level_file(LEVEL), {f"puzz{door['puzzle']}Skip": True})
    play.set(f"puzzle{door['puzzle']}", 1)
    play.arrive(door["view"])
    s.expect(f"level.{door['clip']}.{door['reward']['obj']}", "visible", True)
    s.expect("level.txtCoins", "text", play.coins)
    play.play_through()
    s.comment(f"The level's end stopped the clock at {play.seconds} s of play.")
    play.completion(LEVEL)
    return s


@level_scenario(LEVEL, "resume_points")
def resume_points(tables, art):
    """A game left by Home and continued at each of its resume points: the
    ring slide half played, a close-up shown, a lock open with its reward
    lying; the level left by the Back key during its end and continued on
    the view that ends it, then on its room; and a record that holds a paid
    skip but not the solve."""
    s, play = _bought(tables, art, shell.LEVEL_PRICE, f"Level {LEVEL} left and continued at its resume points.")

    s.comment("Inside the ring slide, a few moves made: Continue starts it from its start layout.")
    door = _door(tables)
    n = door["puzzle"]
    setup = tables.puzzles[n]["setup"]
    play.walk_to(f"zoom{n}")
    first = next(k for k in range(1, setup["tiles"] + 1) if setup["startFrames"][k] != 9
                 and any(setup["startFrames"][p] == 9 for p in setup["neighbours"][k]))
    s.tap(f"level.puzz{n}.q{first}")
    s.wait(500 + play.timing.margin)
    s.expect(f"level.puzz{n}.q{first}", "frame", 9)
    left_and_continued(play)
    for k in range(1, setup["tiles"] + 1):
        s.expect(f"level.puzz{n}.q{k}", "frame", setup["startFrames"][k])
    s.expect("level.skip_btn", "visible", True)
    play.solve_puzzle(n)

    s.comment("A close-up shown: the game goes on where the close-up was opened from.")
    step = play.play_through(before=lambda st: isinstance(st, ClickOpen))
    play.walk_to(step.scene)
    left_and_continued(play)

    s.comment("A lock open, its reward lying: the last frame at once, the lock art open, the reward armed.")
    reward = play.play_through(before=lambda st: isinstance(st, TakeReward) and st.clip.startswith("zm")
                               and tables.views.get(st.scene, {}).get("steps", [{}])[0].get("kind") == "dialLock")
    play.walk_to(reward.scene)
    left_and_continued(play)
    s.expect(f"level.{reward.clip}", "frame", art.clip(reward.scene, reward.clip).frames)
    s.expect("level.lock1", "frame", 2)
    s.expect(f"level.{reward.clip}.{reward.reward['obj']}", "visible", True)
    reward.run()

    s.comment("The last item in the exit's lock and the level left by the Back key during its end: no completion.")
    end = play.play_through(before=lambda st: st.ends_level)
    play.walk_to(end.scene)
    item = int(end.rule["item"][1:])
    anim = play.animation_ms(end.rule["target"], 2) + play.timing.margin
    # Timed so that the leave falls in the middle of a second of play, well
    # within the end's delay.
    s.wait((500 - (s.clock - play.started_at + anim)) % 1000)
    play.use_item(item, f"level.{end.rule['target']}")
    play.set(f"{end.rule['item']}_hit", 1)
    s.wait(anim)
    s.expect(f"level.{end.rule['target']}", "frame", art.clip(end.scene, end.rule["target"]).frames)
    play.leave_session()  # within the end's delay: the level has not ended yet
    shell.leave_by_back_key(s)
    s.printsave(shell.MAIN_RECORD, {"tcoin": play.coins}, absent=(f"Level{LEVEL}completedstardata",))
    s.printsave(shell.level_file(LEVEL), {f"{end.rule['item']}_hit": 1, "labelname": end.scene})
    delay = tables.setup.get("levelEndDelayMs", 1000)
    shell.open_bought(s, LEVEL)
    s.tap("level.btnContinue")
    play.started_at = s.clock
    s.wait(delay - play.timing.short)
    s.expect("level", "label", end.scene)
    s.wait(play.timing.short + play.timing.cong)
    s.expect("level", "label", "cong")
    # The clock ran from Continue until the end's leave routine.
    play.seconds = play.played_before + delay // 1000
    play.at = "cong"
    play.completion(LEVEL)

    s.comment("The same record continued on the room of the exit's lock: the level ends again.")
    room = next(label for label, r in tables.rooms.items() if end.scene in r.get("spots", []))
    continued(tables, art, s, room, {f"{end.rule['item']}_hit": 1}, coins=play.coins)
    s.wait(delay + play.timing.cong)
    s.expect("level", "label", "cong")

    s.comment("A record holding the paid skip but not the solve: the skip is free, and the door opens.")
    coins = play.coins + shell.REWARD_COINS[shell.stars_for(1)]
    continued(tables, art, s, f"zoom{n}", {f"puzz{n}Skip": True}, coins=coins)
    s.tap("level.skip_btn")
    s.wait(play.timing.short)
    s.expect("shell.coin_puzzle_skip", "visible", False)
    s.expect("level", "label", door["view"])
    s.wait(1000)  # the door's opening
    s.expect(f"level.{door['clip']}", "frame", art.clip(door["view"], door["clip"]).frames)
    s.expect(f"level.{door['clip']}.{door['reward']['obj']}", "visible", True)
    s.printsave(shell.MAIN_RECORD, {"tcoin": coins})
    return s


@level_scenario(LEVEL, "zoom62")
def zoom62(tables, art):
    """The swap puzzle, reached through a written resume label, solved by the
    generated exchanges and, in the later starts, skipped (paid, then free by
    a record that holds the paid flag); each with the panel of its exit
    partly filled and complete in the record, and each arriving at that panel
    unchanged, with input on: its back button leads to the panel's room. The
    puzzle's own back button leads to its back label."""
    entry = tables.puzzles[62]
    exit_label = entry["setup"]["exit"]["returnLabel"]
    back = tables.views[exit_label]["back"]
    panel = next(k for k in tables.views[exit_label]["steps"] if k["kind"] == "itemPanel")
    rule = tables.panel_rule(panel["view"], panel["clip"])
    hits = [f"{i}_hit" for i in rule["items"]]
    partly = {hits[0]: 1, hits[2]: 1}
    full = dict({h: 1 for h in hits}, **{rule["doneField"]: 1})
    coins = 2 * shell.SKIP_PRICE
    s = Script()
    s.comment(f"Level {LEVEL}'s \"zoom62\", which no spot leads to, by a written resume label: solved by\n"
              "exchanges, then skipped for coins, then skipped free by a record that holds the paid flag;\n"
              "the panel it returns to partly filled, then full.\n" + scenarios.GENERATED)
    first = True
    for how in ("solve", "skip", "free"):
        for fields in (partly, full):
            s.comment(f"{how}, the panel {'full' if fields is full else 'partly filled'}.")
            saved = dict(fields, puzz62Skip=True) if how == "free" else fields
            play = continued(tables, art, s, "zoom62", saved, coins=coins, first=first)
            first = False
            play.skip_puzzles = how != "solve"
            play.paid_skips = {62} if how == "free" else set()
            play.solve_puzzle(62)
            coins = play.coins
            if fields is full:
                s.expect(f"level.{panel['clip']}", "frame", art.clip(exit_label, panel["clip"]).frames)
                s.expect(f"level.{panel['clip']}.{panel['reward']['obj']}", "visible", True)
            else:
                s.expect(f"level.{panel['clip']}", "frame", 1)
                for j, h in enumerate(hits, 1):
                    s.expect(f"level.{panel['clip']}.i{j}", "visible", h in fields)
            s.tap("level.downbtn")
            s.wait(play.timing.nav)
            s.expect("level", "label", back)
            shell.leave_by_home(s)
            s.printsave(shell.level_file(LEVEL), {"puzzle62": 1})
    s.comment("The puzzle's own back button.")
    play = continued(tables, art, s, "zoom62", {}, coins=coins)
    play.move(("back",))
    s.expect("level", "label", entry["back"])
    s.printsave(shell.MAIN_RECORD, {"tcoin": 0})
    return s
