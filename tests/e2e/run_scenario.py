#!/usr/bin/env python3
"""Runs one scenario file against the headless driver, as a player's session.

    run_scenario.py [--fixture-driver EXE] [--fixture-assets DIR]
                    [--fixture-level-driver EXE]
                    [--level-server EXE] [--levels DIR] DRIVER SCENARIO.qhs

The level server and its folder default to level-server and levels/ next
to DRIVER; the fixture drivers to quillhaven-script-fixtures and
quillhaven-script-fixture-level next to it.

A scenario is a driver script with a few extra lines that the driver itself
reads as comments:

  #@ options ARGS...    extra driver options for every start (e.g. --clock MS)
  #@ write NAME TEXT    before the next start, write TEXT to the file NAME of
                        the data directory; \\n, \\t, \\\\ and \\xNN are escapes,
                        an empty TEXT makes an empty file
  #@ restart            ends one start; the lines after it run in a new start
                        on the same data directory
  #@ disabled REASON    read by the build: the test is registered disabled
  #@ driver fixtures    run the driver that has the fixture levels registered,
                        on the app folder that holds the fixture level 1
  #@ driver fixture-level
                        run the driver that has the fixture level of the
                        kinds registered as level 11 (hosted with `host`)
  #@ level-server [unreachable]
                        for the whole scenario, a level server on 127.0.0.1:
                        a CA and a server certificate for 127.0.0.1 are made
                        in the scenario's temporary folder, the server serves
                        a copy of the levels folder on a free port, and every
                        start gets --level-server, --ca-file and --probe-url;
                        with "unreachable" the server and probe addresses are
                        a free port with nothing listening
  #@ level-file NAME tamper|remove|swap OTHER|restore
                        before the next start, change the served copy of the
                        level file NAME: one byte flipped, the file removed,
                        the bytes of OTHER under its name, or the original

Every `print`, `printsave`, `printlinks` and `monkey` command writes exactly
one line; the checks that follow such a command apply to its line:

  #? == JSON            the line decodes to exactly this value
  #? KEY == JSON        the decoded object has KEY with exactly this value
  #? KEY absent         the decoded object has no KEY
  #? keys N             the decoded object has exactly N keys
  #? text TEXT          the line is exactly TEXT (for `print PATH`)

Each start runs in the same fresh data directory and must exit with status
0; the first failed check, or any other status, fails the scenario.
"""
import argparse
import json
import os
import re
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import time

PRINTING = ("print", "printsave", "printlinks", "monkey")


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
        self.level_files = []  # (name, action, other)
        self.checks = {}  # printing command index -> [(script line no, check)]
        self.prints = 0


class Scenario:
    def __init__(self):
        self.options = []
        self.starts = [Start()]
        self.driver = "real"
        self.level_server = None  # None, "up" or "unreachable"


LEVEL_FILE_ACTIONS = ("tamper", "remove", "swap", "restore")


def parse(path):
    scenario = Scenario()
    options = scenario.options
    starts = scenario.starts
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
                elif what == "driver":
                    if rest not in ("real", "fixtures", "fixture-level"):
                        raise ScenarioError("%s:%d: the driver is real, fixtures or fixture-level" % (path, no))
                    scenario.driver = rest
                elif what == "level-server":
                    if rest not in ("", "unreachable"):
                        raise ScenarioError("%s:%d: unknown level server mode %r" % (path, no, rest))
                    scenario.level_server = rest or "up"
                elif what == "level-file":
                    args = rest.split()
                    ok = len(args) >= 2 and args[1] in LEVEL_FILE_ACTIONS
                    ok = ok and len(args) == (3 if args[1] == "swap" else 2)
                    if not ok or any(not re.fullmatch(r"Zova\d+\.qhm", a) for a in args[:1] + args[2:]):
                        raise ScenarioError("%s:%d: level-file takes NAME tamper|remove|swap OTHER|restore" % (path, no))
                    cur.level_files.append((args[0], args[1], args[2] if len(args) == 3 else None))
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
    if any(st.level_files for st in starts) and scenario.level_server != "up":
        raise ScenarioError("%s: level-file needs a running level server (#@ level-server)" % path)
    return scenario


def check(line, want, where):
    def fail(msg):
        raise ScenarioError("%s: %s\n  printed: %s" % (where, msg, line if len(line) < 600 else line[:600] + "..."))

    if want.startswith("text "):
        if line != want[5:]:
            fail("expected the line %r" % want[5:])
        return
    try:
        value = json.loads(line)
    except ValueError:
        fail("the line is not JSON")
    m = re.fullmatch(r"keys (\d+)", want)
    if m:
        if not isinstance(value, dict) or len(value) != int(m.group(1)):
            fail("expected %s keys, got %s" % (m.group(1), len(value) if isinstance(value, dict) else "no object"))
        return
    m = re.fullmatch(r"(\S+) absent", want)
    if m:
        if not isinstance(value, dict) or m.group(1) in value:
            fail("expected no key %s" % m.group(1))
        return
    m = re.fullmatch(r"(?:(\S+) )?== (.*)", want)
    if not m:
        raise ScenarioError("%s: bad check %r" % (where, want))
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


def free_port():
    """A port on 127.0.0.1 that nothing listens on (just released)."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def openssl(args, cwd):
    r = subprocess.run(["openssl"] + args, cwd=cwd, capture_output=True, text=True)
    if r.returncode != 0:
        raise ScenarioError("openssl %s failed:\n%s" % (args[0], r.stderr))


def make_pki(folder):
    """A certificate authority and a server certificate for 127.0.0.1 signed
    by it; returns the paths of the CA certificate, server certificate and
    server key."""
    os.makedirs(folder)
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"]
    openssl(["req", "-x509", "-new"] + ec + ["-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
             "-subj", "/CN=Scenario level authority",
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign"], folder)
    openssl(["req", "-new"] + ec + ["-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"], folder)
    with open(os.path.join(folder, "server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=critical,CA:FALSE\n"
                "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
    openssl(["x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
             "-out", "server.pem", "-days", "2", "-sha256", "-extfile", "server.ext"], folder)
    return tuple(os.path.join(folder, n) for n in ("ca.pem", "server.pem", "server.key"))


class LevelServer:
    """The level server of one scenario, serving a private copy of the level
    folder so that a scenario may change what is served."""

    def __init__(self, exe, levels, work):
        if not os.path.isfile(exe):
            raise ScenarioError("the level server is not built: %s" % exe)
        if not os.path.isdir(levels):
            raise ScenarioError("the level folder is not built: %s" % levels)
        self.original = levels
        self.root = os.path.join(work, "levels")
        shutil.copytree(levels, self.root)
        self.ca, cert, key = make_pki(os.path.join(work, "pki"))
        self.proc = subprocess.Popen([exe, "--root", self.root, "--port", "0", "--cert", cert, "--key", key],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        line = b""
        deadline = time.monotonic() + 10
        while not line.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready = select.select([self.proc.stdout], [], [], max(left, 0))[0] if left > 0 else []
            if not ready:
                break
            chunk = os.read(self.proc.stdout.fileno(), 256)
            if not chunk:
                break
            line += chunk
        m = re.match(rb"listening on (https://127\.0\.0\.1:\d+/)\n", line)
        if not m:
            self.stop()
            raise ScenarioError("the level server did not start: %r %s" % (line, self.proc.stderr.read().decode()))
        self.url = m.group(1).decode()

    def change(self, name, action, other):
        target = os.path.join(self.root, name)
        if action == "remove":
            if os.path.exists(target):
                os.remove(target)
        elif action == "restore":
            shutil.copyfile(os.path.join(self.original, name), target)
        elif action == "swap":
            shutil.copyfile(os.path.join(self.original, other), target)
        elif action == "tamper":
            data = bytearray(open(target, "rb").read())
            data[len(data) // 2] ^= 0x01
            with open(target, "wb") as f:
                f.write(data)

    def options(self):
        return ["--level-server", self.url, "--ca-file", self.ca, "--probe-url", self.url + "probe"]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()
        self.proc.stderr.close()


def run(tools, path):
    scenario = parse(path)
    name = os.path.basename(path)
    work = tempfile.mkdtemp(prefix="qh-e2e-")
    data = os.path.join(work, "data")
    os.makedirs(data)
    server = None
    try:
        driver = tools.driver
        options = list(scenario.options)
        if scenario.driver == "fixtures":
            driver = tools.fixture_driver
            if not os.path.isfile(driver):
                raise ScenarioError("the fixture driver is not built: %s" % driver)
            options += ["--assets", tools.fixture_assets]
        elif scenario.driver == "fixture-level":
            driver = tools.fixture_level_driver
            if not os.path.isfile(driver):
                raise ScenarioError("the fixture level's driver is not built: %s" % driver)
        if scenario.level_server == "up":
            server = LevelServer(tools.level_server, tools.levels, work)
            options += server.options()
        elif scenario.level_server == "unreachable":
            # A real authority, so only the missing listener fails the fetch.
            ca = make_pki(os.path.join(work, "pki"))[0]
            url = "https://127.0.0.1:%d/" % free_port()
            options += ["--level-server", url, "--ca-file", ca, "--probe-url", url + "probe"]
        for n, start in enumerate(scenario.starts, 1):
            for fname, content in start.writes:
                with open(os.path.join(data, fname), "wb") as f:
                    f.write(content)
            for fname, action, other in start.level_files:
                server.change(fname, action, other)
            script = os.path.join(work, "start%d.qhs" % n)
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
                for no, want in checks:
                    check(printed[index], want, "%s:%d" % (name, no))
    finally:
        if server:
            server.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description="Runs one scenario against the headless driver.")
    parser.add_argument("--fixture-driver")
    parser.add_argument("--fixture-assets")
    parser.add_argument("--fixture-level-driver")
    parser.add_argument("--level-server")
    parser.add_argument("--levels")
    parser.add_argument("driver")
    parser.add_argument("scenario")
    tools = parser.parse_args()
    here = os.path.dirname(os.path.abspath(tools.driver))
    tools.fixture_driver = tools.fixture_driver or os.path.join(here, "quillhaven-script-fixtures")
    tools.fixture_assets = tools.fixture_assets or os.path.join(here, "tests", "e2e-app")
    tools.fixture_level_driver = tools.fixture_level_driver or os.path.join(here, "quillhaven-script-fixture-level")
    tools.level_server = tools.level_server or os.path.join(here, "level-server")
    tools.levels = tools.levels or os.path.join(here, "levels")
    try:
        run(tools, tools.scenario)
    except ScenarioError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
