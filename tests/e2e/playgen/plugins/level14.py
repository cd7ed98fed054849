"""Level 14's own step and its scenarios. On the way, the in-level bar's
walkthrough button opens level 14's walkthrough link and changes nothing in
the level. The scenarios: every lock and both puzzles solved by play, on the
price of the level alone; and another order that the needs allow, both
puzzles skipped for 50 coins each."""

import json

from . import level_scenario, level_steps
from .. import scenarios, shell
from ..steps import Step

LEVEL = 14


class Walkthrough(Step):
    scene = "main1"

    def __init__(self, play):
        super().__init__(play)
        self.ran = False

    def done(self):
        return self.ran

    def run(self):
        s, level = self.play.script, self.play.tables.level
        s.tap("level.WalkThroughMc")
        s.wait(self.play.timing.short)
        s.command("printlinks")
        s.lines.append(f"#? == {json.dumps([shell.walkthrough_link(level)])}")
        s.expect("level", "label", self.scene)
        self.ran = True

    def __str__(self):
        return f"the walkthrough button in {self.scene}"


@level_steps(LEVEL)
def level14(play):
    return [Walkthrough(play)]


@level_scenario(LEVEL, "solved")
def solved(tables, art):
    return scenarios.level_playthrough(tables, art, coins=shell.LEVEL_PRICE)


@level_scenario(LEVEL, "skipped")
def skipped(tables, art):
    coins = shell.LEVEL_PRICE + shell.SKIP_PRICE * len(tables.puzzles)
    return scenarios.level_playthrough(tables, art, coins=coins, skip_puzzles=True, order="last")
