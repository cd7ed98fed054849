"""The mini-puzzle solvers of plugins/: their moves, played by the kinds'
rules, reach the goal, and the searched ones take the fewest moves."""

import json
import os
import unittest

from playgen.plugins import slide, swap

TESTDATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "testdata")

# Five tiles joined as a tree (1 to 2, 4 and 5; 4 to 3), laid out in reverse.
TREE = {"tiles": 5, "neighbours": [[], [2, 5, 4], [1], [4], [3, 1], [1]], "startFrames": [0, 5, 4, 3, 2, 1],
        "accepted": [[], [1], [2], [3], [4], [5]]}
# The square q1 q2 q3 / q4 q9 q5 / q6 q7 q8, the empty place (9) in the centre, turned half a turn.
SQUARE = {"tiles": 9, "startFrames": [0, 8, 7, 6, 5, 4, 3, 2, 1, 9],
          "neighbours": [[], [2, 4], [1, 9, 3], [2, 5], [1, 6, 9], [3, 9, 8], [7, 4], [6, 9, 8], [5, 7], [2, 4, 5, 7]],
          "goalFrames": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]}


def fixture_puzzle(kind):
    with open(os.path.join(TESTDATA, "fixture-tables.json"), encoding="utf-8") as f:
        return next(p["setup"] for p in json.load(f)["puzzles"] if p["setup"]["kind"] == kind)


def swapped(setup, presses):
    """The frames after the presses, each pair exchanging only when the second is in the first's list."""
    frames = list(setup["startFrames"])
    for a, b in presses:
        if b not in setup["neighbours"][a]:
            raise AssertionError(f"a{a} then a{b} exchanges nothing")
        frames[a], frames[b] = frames[b], frames[a]
    return frames


def slid(setup, taps):
    """The frames after the taps, each sliding the tile into the first empty place of its list."""
    frames = list(setup["startFrames"])
    for p in taps:
        to = next((q for q in setup["neighbours"][p] if frames[q] == slide.EMPTY), None)
        if frames[p] == slide.EMPTY or to is None:
            raise AssertionError(f"a tap on q{p} moves nothing")
        frames[p], frames[to] = frames[to], frames[p]
    return frames


class Solvers(unittest.TestCase):
    def test_a_swap_reaches_its_goal_in_the_fewest_exchanges_or_tile_by_tile(self):
        for name, setup, fewest in [("tree", TREE, 4), ("4 by 4 grid", fixture_puzzle("swap"), None)]:
            presses = swap.exchanges(setup)
            frames = swapped(setup, presses)
            self.assertTrue(all(frames[k] in setup["accepted"][k] for k in range(1, setup["tiles"] + 1)), name)
            if fewest is not None:
                self.assertEqual(len(presses), fewest, name)
        self.assertEqual(swap.exchanges(TREE), [(1, 2), (1, 4), (1, 2), (1, 5)])

    def test_a_slide_reaches_its_goal_in_the_fewest_moves(self):
        taps = slide.shortest_moves(SQUARE)
        self.assertEqual(slid(SQUARE, taps), SQUARE["goalFrames"])
        self.assertEqual(len(taps), 30)


if __name__ == "__main__":
    unittest.main()
