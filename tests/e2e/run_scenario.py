#!/usr/bin/env python3
"""Runs one scenario file against the headless driver, as a player's session.

    run_scenario.py DRIVER SCENARIO.qhs

A scenario is a driver script with a few extra lines that the driver itself
reads as comments:

  #@ options ARGS...    extra driver options for every start (e.g. --clock MS)
  #@ write NAME TEXT    before the next start, write TEXT to the file NAME of
                        the data directory; \\n, \\t, \\\\ and \\xNN are escapes,
                        an empty TEXT makes an empty file
  #@ restart            ends one start; the lines after it run in a new start
                        on the same data directory
  #@ disabled REASON    read by the build: the test is registered disabled

Every `print`, `printsave` and `printlinks` command writes exactly one line;
the checks that follow such a command apply to its line:

  #? == JSON            the line decodes to exactly this value
  #? KEY == JSON        the decoded object has KEY with exactly this value
  #? KEY absent         the decoded object has no KEY
  #? keys N             the decoded object has exactly N keys
  #? text TEXT          the line is exactly TEXT (for `print PATH`)

Each start runs in the same fresh data directory and must exit with status
0; the first failed check, or any other status, fails the scenario.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

PRINTING = ("print", "printsave", "printlinks")


class ScenarioError(Exception):
    pass


def unescape(text):
    out = bytearray()
    i = 0
    raw = text.encode("utf-8")
    while i < len(raw):
        c = raw[i : i + 1]
        if c == b"\\" and i + 1 < len(raw):
            n = raw[i + 1 : i + 2]
            if n == b"n":
                out += b"\n"
            elif n == b"t":
                out += b"\t"
            elif n == b"\\":
                out += b"\\"
            elif n == b"x":
                out.append(int(raw[i + 2 : i + 4], 16))
                i += 2
            else:
                raise ScenarioError("unknown escape \\" + n.decode())
            i += 2
        else:
            out += c
            i += 1
    return bytes(out)


class Start:
    """One start of the driver: its script lines, files to write first, and
    the checks on its printed lines (by the index of the printing command)."""

    def __init__(self):
        self.lines = []
        self.writes = []
        self.checks = {}  # printing command index -> [(script line no, check)]
        self.prints = 0


def parse(path):
    options = []
    starts = [Start()]
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f.read().splitlines(), 1):
            cur = starts[-1]
            stripped = line.strip()
            if stripped.startswith("#@"):
                words = stripped[2:].split(None, 1)
                what = words[0] if words else ""
                rest = words[1] if len(words) > 1 else ""
                if what == "options":
                    options += rest.split()
                elif what == "write":
                    name, _, text = rest.partition(" ")
                    cur.writes.append((name, unescape(text)))
                elif what == "restart":
                    starts.append(Start())
                elif what == "disabled":
                    pass
                else:
                    raise ScenarioError("%s:%d: unknown directive %r" % (path, no, what))
                cur.lines.append("")
                continue
            if stripped.startswith("#?"):
                if cur.prints == 0:
                    raise ScenarioError("%s:%d: a check with no printing command before it" % (path, no))
                cur.checks.setdefault(cur.prints - 1, []).append((no, stripped[2:].strip()))
                cur.lines.append("")
                continue
            first = stripped.split(None, 1)[0] if stripped and not stripped.startswith("#") else ""
            if first in PRINTING:
                cur.prints += 1
            cur.lines.append(line)
    return options, starts


def check(line, spec, where):
    def fail(msg):
        raise ScenarioError("%s: %s\n  printed: %s" % (where, msg, line if len(line) < 600 else line[:600] + "..."))

    if spec.startswith("text "):
        if line != spec[5:]:
            fail("expected the line %r" % spec[5:])
        return
    try:
        value = json.loads(line)
    except ValueError:
        fail("the line is not JSON")
    m = re.fullmatch(r"keys (\d+)", spec)
    if m:
        if not isinstance(value, dict) or len(value) != int(m.group(1)):
            fail("expected %s keys, got %s" % (m.group(1), len(value) if isinstance(value, dict) else "no object"))
        return
    m = re.fullmatch(r"(\S+) absent", spec)
    if m:
        if not isinstance(value, dict) or m.group(1) in value:
            fail("expected no key %s" % m.group(1))
        return
    m = re.fullmatch(r"(?:(\S+) )?== (.*)", spec)
    if not m:
        raise ScenarioError("%s: bad check %r" % (where, spec))
    want = json.loads(m.group(2))
    if m.group(1) is None:
        got = value
    else:
        if not isinstance(value, dict) or m.group(1) not in value:
            fail("expected a key %s" % m.group(1))
        got = value[m.group(1)]
    # 3 and 3.0 are the same number; true and 1 are not.
    if type(got) is bool or type(want) is bool:
        same = type(got) is type(want) and got == want
    else:
        same = got == want
    if not same:
        fail("expected %s, got %s" % (json.dumps(want, ensure_ascii=False), json.dumps(got, ensure_ascii=False)))


def run(driver, path):
    options, starts = parse(path)
    name = os.path.basename(path)
    data = tempfile.mkdtemp(prefix="qh-e2e-")
    try:
        for n, start in enumerate(starts, 1):
            for fname, content in start.writes:
                with open(os.path.join(data, fname), "wb") as f:
                    f.write(content)
            script = os.path.join(data, "..", os.path.basename(data) + ".start%d.qhs" % n)
            with open(script, "w", encoding="utf-8") as f:
                f.write("\n".join(start.lines) + "\n")
            try:
                r = subprocess.run([driver, "--data-dir", data] + options + [script],
                                   capture_output=True, text=True, timeout=240)
            finally:
                os.remove(script)
            # The driver names the temporary script; name the scenario instead.
            err = r.stderr.replace(script, name)
            if r.returncode != 0:
                raise ScenarioError("start %d of %s exited with %d\n%s" % (n, name, r.returncode, err))
            printed = r.stdout.splitlines()
            if len(printed) != start.prints:
                raise ScenarioError("start %d printed %d lines for %d printing commands\n%s"
                                    % (n, len(printed), start.prints, r.stdout[:2000]))
            for index, checks in start.checks.items():
                for no, spec in checks:
                    check(printed[index], spec, "%s:%d" % (name, no))
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1], sys.argv[2])
    except ScenarioError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
