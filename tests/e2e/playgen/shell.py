"""The player's way through the app outside a level, and what the shell
pays: the start of the app, the level map, buying and fetching a level,
its start screen, leaving it, and the rating of a completion.

The prices, rates and bands are written here on purpose rather than read
from the shell: the scenarios check the app against them.
"""

import json

MAIN_RECORD = "Brindlemoor-KZP–ver1.0.config"
CLOCK = 1767225600000  # the wall clock of every start: a fixed day, so the daily gift is predictable
LEVEL_PRICE = 100
SKIP_PRICE = 50
LEVELS_PER_PAGE = 10
# The most seconds of play for 5, 4, 3 and 2 stars; anything longer earns 1.
STAR_BANDS = ((360, 5), (420, 4), (480, 3), (540, 2))
REWARD_COINS = {1: 75, 2: 85, 3: 95, 4: 105, 5: 115}


def walkthrough_link(level):
    """The video link that a level's walkthrough button opens (a setting of the shell)."""
    return f"https://video.example.com/quillhaven/walkthrough-{level}"


def stars_for(seconds):
    return next((stars for limit, stars in STAR_BANDS if seconds <= limit), 1)


def clock_text(seconds):
    """The level clock's text: minutes and seconds, two digits each."""
    return f"{seconds // 60:02d}:{seconds % 60:02d}"


def level_file(n):
    return f"Zova{n}.config"


def level_record(label, fields=None, strip=(), extra=None):
    """A level record as the level writes it, as JSON: the resume label,
    progress fields, the strip in slot order and any further keys."""
    r = {"saved": "saved", "labelname": label}
    r.update(fields or {})
    for k, item in enumerate(strip, 1):
        r[f"inven{k}"] = [True, True, item, f"i{item}"]
    r.update(extra or {})
    return json.dumps(r)


def main_record(coins, unlocked=()):
    """The main record of a player with `coins` in English, the levels
    `unlocked` bought."""
    record = {"tcoin": coins, "tmpmain_languge": 1}
    record.update({f"Level{n}unlock": True for n in unlocked})
    return record


def header(script, coins, unlocked=(), level_server=True):
    """The scenario's directives: the level server, the clock, a main record
    holding the coins (and any levels already bought)."""
    if level_server:
        script.directive("level-server")
    script.directive("options", f"--clock {CLOCK}")
    script.directive("write", MAIN_RECORD + " " + json.dumps(main_record(coins, unlocked), ensure_ascii=False))


def start_app(script, first=True):
    """From the loader to the level map; the first start answers the consent form."""
    script.wait(3000)
    script.tap("shell.LoaderBar._playbtn")
    script.wait(1500)
    if first:
        script.tap("stage.consentPanel.card.decline")
        script.wait(200)
    script.tap("shell.playbtn")
    script.wait(100)
    script.expect("shell", "label", "App_Level_sel")


def map_page(level):
    return (level - 1) // LEVELS_PER_PAGE + 1


def turn_to_page(script, page):
    """From the map's first page to `page`."""
    for _ in range(page - 1):
        script.tap("shell.Rbtn")
        script.wait(100)
    script.expect("shell.stagelevels", "frame", page)


def buy_and_fetch(script, level, coins_after):
    """Taps a level not yet bought, buys it in the unlock dialog and waits
    for the level server's copy to be fetched, verified and hosted."""
    script.tap(f"shell.stagelevels.l{level}")
    script.wait(100)
    script.expect("shell.coin_level", "visible", True)
    script.expect("shell.coin_level", "frame", 1)
    script.tap("shell.coin_level.btn1")
    script.expect("shell.server_load", "visible", True)
    script.wait(1000)
    script.expect("shell.server_load", "visible", False)
    script.expect("level", "label", "start")
    script.expect("level.txtCoins", "text", coins_after)


def open_bought(script, level):
    """Taps a bought level: no dialog, straight to the fetch."""
    script.tap(f"shell.stagelevels.l{level}")
    script.expect("shell.coin_level", "visible", False)
    script.wait(1000)
    script.expect("shell.server_load", "visible", False)
    script.expect("level", "label", "start")


def open_written(script, level, record, main=None, first=False):
    """A new start of the app (the scenario's first with `first`) on a level
    record written as the level leaves it (and, when given, a main record):
    the level opened from the map, standing on its start screen."""
    if not first:
        script.restart()
    if main is not None:
        script.directive("write", MAIN_RECORD + " " + json.dumps(main, ensure_ascii=False))
    script.directive("write", level_file(level) + " " + record)
    start_app(script, first=first)
    turn_to_page(script, map_page(level))
    open_bought(script, level)


def continue_written(script, level, label, record, main=None, first=False):
    """open_written, then Continue: the game goes on on `label`."""
    open_written(script, level, record, main=main, first=first)
    script.tap("level.btnContinue")
    script.wait(100)
    script.expect("level", "label", label)


def leave_by_home(script):
    script.tap("level.Home_btn")
    script.wait(100)
    script.expect("shell", "label", "App_Level_sel")


def leave_by_back_key(script):
    """The Back key inside a level asks on the exit dialog's second frame; yes leaves."""
    script.command("key", "back")
    script.wait(100)
    script.expect("shell.Exit_mc", "visible", True)
    script.expect("shell.Exit_mc", "frame", 2)
    script.tap("shell.Exit_mc.btn1")
    script.wait(100)
    script.expect("shell.Exit_mc", "visible", False)
    script.expect("shell", "label", "App_Level_sel")
