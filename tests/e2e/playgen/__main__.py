"""Writes generated scenarios (run with tests/e2e on PYTHONPATH).

    python3 -m playgen enter OUT.qhs --measure TOOL (--tables FILE... | --tables-tool EXE --levels N...)
    python3 -m playgen play OUT.qhs --measure TOOL (--tables FILE | --tables-tool EXE --level N)
                            --art ART.json [--coins N] [--skip-puzzles] [--order first|last]
    python3 -m playgen hosted OUT.qhs --measure TOOL (--tables FILE | --tables-tool EXE --level N|fixture)
                              --art ART.json --movie MOVIE.qhm [--coins N] [--driver NAME]
                              [--kinds-only]
    python3 -m playgen level OUT.qhs --measure TOOL (--tables FILE | --tables-tool EXE --level N)
                             --art ART.json --name NAME

--measure: the text-measure tool, with which the art sources fit their
captions (the strip's geometry is taken from them).

enter: the levels bought, fetched and entered (scenarios.enter_levels).
play: a new game of a level bought, fetched and played to its completion
(scenarios.level_playthrough).
hosted: a new game of one level hosted from its movie file, played to its
completion with the mini-puzzles skipped (scenarios.hosted_playthrough);
--kinds-only leaves out the level's own steps from plugins/.
level: a scenario of a level's own, registered by its plugin under NAME.
"""

import argparse
import os
import sys

from . import plugins, scenarios
from .geometry import use_text_measure
from .movieart import ArtError, LevelArt
from .play import PlanError
from .tables import Tables


def tables_of(args, levels):
    if args.tables:
        return [Tables.load(p) for p in args.tables]
    return [Tables.from_tool(args.tables_tool, "--fixture" if n == "fixture" else n) for n in levels]


def write(path, script):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(script.text())


def main(argv=None):
    ap = argparse.ArgumentParser(prog="playgen", description="Writes scenarios from levels' tables.")
    sub = ap.add_subparsers(dest="what", required=True)
    for name in ("enter", "play", "hosted", "level"):
        p = sub.add_parser(name)
        p.add_argument("out")
        p.add_argument("--measure", required=True, help="the text-measure tool")
        src = p.add_mutually_exclusive_group(required=True)
        src.add_argument("--tables", nargs="+", help="exported tables (JSON files)")
        src.add_argument("--tables-tool", help="the level-tables tool")
        if name == "enter":
            p.add_argument("--levels", nargs="+", type=int, default=[])
            continue
        p.add_argument("--level", default=None, help="the level number" + (", or fixture" if name == "hosted" else ""))
        p.add_argument("--art", required=True, help="the art source of the level's movie")
        if name == "level":
            p.add_argument("--name", required=True, help="the scenario's name in the level's plugin")
            continue
        p.add_argument("--coins", type=int, default=None if name == "play" else 200, help="the wallet at the start")
    sub.choices["play"].add_argument("--skip-puzzles", action="store_true", help="skip every mini-puzzle")
    sub.choices["play"].add_argument("--order", choices=("first", "last"), default="first",
                                     help="of the nearest steps ready, the first or the last in table order")
    hosted = sub.choices["hosted"]
    hosted.add_argument("--movie", required=True, help="the movie file the scenario hosts")
    hosted.add_argument("--driver", help="the scenario's driver (see run_scenario.py)")
    hosted.add_argument("--kinds-only", action="store_true", help="without the level's own steps")
    args = ap.parse_args(argv)
    use_text_measure(args.measure)
    try:
        if args.what == "enter":
            script = scenarios.enter_levels(tables_of(args, args.levels))
        elif args.what == "level":
            tables = tables_of(args, [args.level])[0]
            make = plugins.scenario_for(tables.level, args.name)
            if not make:
                print(f"playgen: level {tables.level} has no scenario {args.name!r}", file=sys.stderr)
                return 1
            script = make(tables, LevelArt.load(args.art))
        elif args.what == "play":
            script = scenarios.level_playthrough(tables_of(args, [args.level])[0], LevelArt.load(args.art),
                                                 args.coins, args.skip_puzzles, args.order)
        else:
            script = scenarios.hosted_playthrough(tables_of(args, [args.level])[0], LevelArt.load(args.art),
                                                  os.path.abspath(args.movie), args.coins,
                                                  own_steps=not args.kinds_only, driver=args.driver)
    except (PlanError, ArtError) as e:
        print(f"playgen: {e}", file=sys.stderr)
        return 1
    write(args.out, script)
    return 0


if __name__ == "__main__":
    sys.exit(main())
