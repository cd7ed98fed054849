"""Writes one of level 1's scenarios (run with tests/e2e on PYTHONPATH).

    python3 -m levelone OUT.qhs --name NAME

NAME is one of scenarios.SCENARIOS: playthrough, skip_route, resume_points,
leave_mid_way.
"""

import argparse
import os
import sys

from playgen.walk import PlanError
from .scenarios import SCENARIOS


def main(argv=None):
    ap = argparse.ArgumentParser(prog="levelone", description="Writes level 1's scenarios from its tables.")
    ap.add_argument("out")
    ap.add_argument("--name", required=True, choices=sorted(SCENARIOS))
    args = ap.parse_args(argv)
    try:
        script = SCENARIOS[args.name]()
    except (PlanError, ValueError) as e:
        print(f"levelone: {e}", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(script.text())
    return 0


if __name__ == "__main__":
    sys.exit(main())
