"""A level's games as its scenarios start them: a new game bought and
begun, a saved game written and continued on a fresh start of the app, a
game in play left by Home and continued, and a route watched for the
states a scenario looks at. Every level's scenarios share them; the level
is the tables' own."""

from . import shell
from .play import Play, PlanError


def new_game(tables, art, s, coins=shell.SKIP_PRICE):
    """The first start: the level bought and fetched, Play pressed; `coins`
    are left in the wallet."""
    n = tables.level
    shell.header(s, coins + shell.LEVEL_PRICE)
    s.lines.append("")
    shell.start_app(s)
    shell.turn_to_page(s, shell.map_page(n))
    shell.buy_and_fetch(s, n, coins)
    play = Play(tables, art, s, coins)
    play.play_from_start()
    return play


def continued(tables, art, s, label, fields, coins=shell.SKIP_PRICE, first=False):
    """A start of the app on a saved game of the bought level (its resume
    label and the progress `fields`), continued from its start screen;
    returns the model, standing where the game went on."""
    n = tables.level
    main = None
    if first:
        shell.header(s, coins, unlocked=(n,))
    else:
        main = shell.main_record(coins, unlocked=(n,))
    record = shell.level_record(label, {k: v for k, v in fields.items() if v})
    shell.open_written(s, n, record, main=main, first=first)
    s.expect("level.btnContinue", "visible", True)
    play = Play(tables, art, s, coins)
    play.fields.update(fields)
    s.tap("level.btnContinue")
    play.started_at = s.clock
    s.wait(play.timing.nav)
    play.consume()
    play.arrive(label)
    return play


def left_and_continued(play):
    """Home, the level again, Continue: the game goes on where it was
    saved, a close-up's item back in the strip."""
    s = play.script
    resume = play.last_frame if play.at in play.tables.close_ups else play.at
    play.leave_session()
    shell.leave_by_home(s)
    shell.open_bought(s, play.tables.level)
    s.expect("level.btnContinue", "visible", True)
    play.hidden = None
    play.scroll = 0.0
    play.resume_session(resume)
    play.check_slots(1)


def watch(play, looks):
    """Plays the route and runs each look (a test of the model, an action)
    once, the moment the route first makes its test hold."""
    looks = list(looks)
    while looks and play.at != "cong":
        play.play_through(until=lambda: any(test() for test, _ in looks))
        for entry in [e for e in looks if e[0]()]:
            looks.remove(entry)
            entry[1]()
    if looks:
        raise PlanError("a state the scenario looks at never came")
