"""Level 14's own step: on the way, the in-level bar's walkthrough button
opens level 14's walkthrough link and changes nothing in the level."""

import json

from . import level_steps
from .. import shell
from ..steps import Step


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


@level_steps(14)
def level14(play):
    return [Walkthrough(play)]
