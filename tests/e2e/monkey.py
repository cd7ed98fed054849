#!/usr/bin/env python3
"""Plays the random player (the driver's `monkey` command) on every hosted
level the build has made, each in its own driver process and data folder.

    monkey.py --driver EXE --levels DIR --app DIR
              [--fixture-level-driver EXE --fixture-level MOVIE]
              [--actions N] [--seconds S] [--seed N] [--jobs N]

The levels are found, not listed: every controller-driven level movie
DIR/Zova<N>.qhm (hosted as level N, so its class must be registered), level
1 from the app folder's Asset/Zova1.qhm, and the fixture level with the
driver that registers it. Each level's run starts the app on the level map
and hosts the level from its file; `monkey` plays N actions (default 2000)
with a seed of its own for each level (--seed plus 1000 times the level's
place in the list), so that levels of the same shape are not played alike.
With --seconds, each level plays runs of N actions, the seed counting up,
until that much time has passed.

Network addresses point at a port on 127.0.0.1 with nothing listening. A
run fails on the driver's failure (a finding of the monkey, a crash, a
sanitizer report) and on a callback that threw (the runtime logs and goes
on). Prints one line per level: the actions played, the times the level
was hosted again and the seeds.
"""
import argparse
import concurrent.futures
import glob
import os
import re
import socket
import subprocess
import sys
import tempfile
import time

OPENING = """wait 3000
tap shell.LoaderBar._playbtn
wait 1500
tap stage.consentPanel.card.decline
wait 200
tap shell.playbtn
wait 100
"""
RECORD = ("Brindlemoor-KZP\u2013ver1.0.config", '{"tcoin": 200, "tmpmain_languge": 1}')
START_CLOCK_MS = "1767225600000"
THREW = re.compile(r"callback failed")
SUMMARY = re.compile(r"^monkey: (\d+) actions, the level hosted again (\d+) times")


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def levels(args):
    """(name, driver, level number, movie file) of every level to play."""
    found = []
    for path in sorted(glob.glob(os.path.join(args.levels, "Zova*.qhm"))):
        m = re.fullmatch(r"Zova(\d+)\.qhm", os.path.basename(path))
        if m:
            found.append(("level %s" % m.group(1), args.driver, int(m.group(1)), path))
    level_one = os.path.join(args.app, "Asset", "Zova1.qhm")
    if os.path.exists(level_one):
        found.append(("level 1", args.driver, 1, level_one))
    if args.fixture_level:
        found.append(("the fixture level", args.fixture_level_driver, 11, args.fixture_level))
    return found


def play(driver, number, movie, actions, seed):
    """One driver run; returns (played, hosted again, failure text or None)."""
    with tempfile.TemporaryDirectory(prefix="qh-monkey-") as data:
        with open(os.path.join(data, RECORD[0]), "w", encoding="utf-8") as f:
            f.write(RECORD[1])
        nowhere = "https://127.0.0.1:%d/" % free_port()
        script = OPENING + "host %d %s\nmonkey %d %d\n" % (number, movie, actions, seed)
        r = subprocess.run([driver, "--data-dir", data, "--clock", START_CLOCK_MS, "--probe-url", nowhere + "probe",
                            "--level-server", nowhere, "-"], input=script, capture_output=True, text=True)
    summary = next((SUMMARY.match(line) for line in r.stdout.splitlines() if SUMMARY.match(line)), None)
    if r.returncode != 0 or not summary:
        return 0, 0, "the driver ended with status %d\n%s%s" % (r.returncode, r.stdout, r.stderr)
    if THREW.search(r.stderr):
        return 0, 0, "a callback threw (seed %d)\n%s" % (seed, r.stderr)
    return int(summary.group(1)), int(summary.group(2)), None


def play_level(place, level, args):
    name, driver, number, movie = level
    played = hosted = runs = 0
    first = seed = args.seed + 1000 * place
    deadline = time.monotonic() + args.seconds if args.seconds else None
    while True:
        done, again, failure = play(driver, number, movie, args.actions, seed)
        if failure:
            return "%s: FAILED\n%s" % (name, failure), False
        played, hosted, runs = played + done, hosted + again, runs + 1
        seed += 1
        if deadline is None or time.monotonic() >= deadline:
            break
    seeds = "seed %d" % first if runs == 1 else "seeds %d to %d" % (first, seed - 1)
    return "%s: %d actions, hosted again %d times, %s" % (name, played, hosted, seeds), True


def main():
    p = argparse.ArgumentParser(description="The random player on every hosted level.")
    p.add_argument("--driver", required=True)
    p.add_argument("--levels", required=True)
    p.add_argument("--app", required=True)
    p.add_argument("--fixture-level-driver")
    p.add_argument("--fixture-level")
    p.add_argument("--actions", type=int, default=2000)
    p.add_argument("--seconds", type=float, default=0)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = p.parse_args()
    if args.fixture_level and not args.fixture_level_driver:
        p.error("--fixture-level needs --fixture-level-driver")

    todo = levels(args)
    if not todo:
        print("monkey.py: no level movie found", file=sys.stderr)
        return 1
    ok = True
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for line, passed in pool.map(lambda item: play_level(item[0], item[1], args), enumerate(todo)):
            print(line, flush=True)
            ok = ok and passed
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
