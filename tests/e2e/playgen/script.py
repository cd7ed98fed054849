"""A scenario being written (the format run_scenario.py reads) and the
virtual time its waits add up to. Taps take no virtual time; only waits
move the clock, so the time between two lines is the sum of the waits
between them.
"""

import json


class Script:
    def __init__(self):
        self.lines = []
        self.clock = 0.0  # ms of virtual time since the start of the current start

    def comment(self, text):
        for line in text.splitlines():
            self.lines.append("# " + line if line else "#")

    def directive(self, what, rest=""):
        self.lines.append(f"#@ {what} {rest}".rstrip())

    def restart(self):
        self.directive("restart")
        self.clock = 0.0

    def command(self, *words):
        self.lines.append(" ".join(str(w) for w in words))

    def wait(self, ms):
        """Moves the virtual clock on; waits in a row become one."""
        ms = int(round(ms))
        if ms <= 0:
            return
        self.clock += ms
        if self.lines and self.lines[-1].startswith("wait "):
            ms += int(self.lines.pop()[5:])
        self.command("wait", ms)

    def tap(self, path):
        self.command("tap", path)

    def drag(self, path, target):
        self.command("drag", path, target)

    def expect(self, path, attr, value):
        if isinstance(value, bool):
            value = "true" if value else "false"
        self.command("expect", path, attr, value)

    def printsave(self, name, equals=None, absent=(), keys=None):
        """Prints a save file and checks members of it."""
        self.command("printsave", name)
        if keys is not None:
            self.lines.append(f"#? keys {keys}")
        for key, value in (equals or {}).items():
            self.lines.append(f"#? {key} == {json.dumps(value, ensure_ascii=False)}")
        for key in absent:
            self.lines.append(f"#? {key} absent")

    def text(self):
        return "\n".join(self.lines) + "\n"
