"""The generator on the fixture level's tables and art (testdata/: the
tables as level-tables exports them, the scenes as the fixture places them;
the art is drawn from both by the shared level-art source)."""

import copy
import functools
import json
import os
import unittest

from playgen import plugins
from playgen.geometry import _art_module, strip_geometry, use_text_measure
from playgen.movieart import LevelArt
from playgen.play import Play, PlanError
from playgen.script import Script
from playgen.steps import Step
from playgen.tables import Tables

TESTDATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "testdata")


def setUpModule():
    # The art sources fit their captions with the build's text-measure tool.
    tool = os.environ.get("QH_TEXT_MEASURE")
    if not tool:
        raise RuntimeError("QH_TEXT_MEASURE names no text-measure tool (the build's tools/text-measure)")
    use_text_measure(tool)


def load(name):
    with open(os.path.join(TESTDATA, name), encoding="utf-8") as f:
        return json.load(f)


@functools.lru_cache(maxsize=1)
def fixture_art():
    ml = _art_module("levels", "make_level")
    movie = ml.Level(load("fixture-scenes.json"), ml.Tables(load("fixture-tables.json"))).build()
    return LevelArt(movie.to_json())


def fixture_play(tables=None, coins=200, own_steps=False):
    t = Tables(tables or load("fixture-tables.json"))
    return Play(t, fixture_art(), Script(), coins, own_steps=own_steps)


def taps(lines, path):
    return sum(1 for line in lines if line == f"tap {path}")


class Route(unittest.TestCase):
    def test_the_fixture_level_is_played_to_its_end_with_every_step_once(self):
        play = fixture_play()
        play.play_from_start()
        play.play_through()
        lines = play.script.lines
        self.assertEqual(play.at, "cong")
        self.assertEqual([str(s) for s in play.steps if not s.done()], [])
        # Dial k takes its answer minus 1 taps (answers 3, 7, 1), after the clue was seen.
        self.assertEqual([taps(lines, f"level.zm1_mc.q{k}") for k in (1, 2, 3)], [2, 6, 0])
        self.assertLess(lines.index("expect level label zoom4"), lines.index("tap level.zm1_mc.q1"))
        # The sequence's order ends the game; nothing is tapped after it.
        presses = [line for line in lines if line.startswith("tap ")][-4:]
        self.assertEqual(presses, [f"tap level.zm6_mc.q{b}" for b in (2, 4, 1, 3)])
        # Two paid skips; of the items only the swap door's reward is never used,
        # and the close-up's item left the strip when its box was emptied.
        self.assertEqual(play.coins, 100)
        self.assertEqual(play.strip, [8])

    def test_a_need_never_met_stops_the_plan_and_names_the_step_and_the_need(self):
        tables = load("fixture-tables.json")
        zoom4 = next(v for v in tables["views"] if v["label"] == "zoom4")
        zoom4["steps"] = [k for k in zoom4["steps"] if k["kind"] != "clue"]
        play = fixture_play(tables)
        play.play_from_start()
        with self.assertRaises(PlanError) as e:
            play.play_through()
        self.assertIn("the dial lock zm1_mc in zoom1: the clue puzzlein1", str(e.exception))

    def test_a_registered_solver_replaces_the_skip_and_a_levels_own_step_joins_the_route(self):
        class Lever(Step):
            scene = "zoom4"

            def done(self):
                return self.play.field("lever") >= 1

            def run(self):
                self.play.script.tap("level.lever")
                self.play.set("lever", 1)

        def slide(play, entry):
            play.script.tap(f"level.puzz{entry['puzzle']}.q8")

        plugins.solver("slide")(slide)
        plugins.level_steps(11)(lambda play: [Lever(play)])
        try:
            play = fixture_play(own_steps=True)
            play.play_from_start()
            play.play_through()
        finally:
            del plugins._solvers["slide"]
            del plugins._level_steps[11]
        lines = play.script.lines
        self.assertEqual(taps(lines, "level.lever"), 1)
        at = lines.index("expect level label zoom61")
        self.assertEqual(lines[at + 1], "tap level.puzz61.q8")
        self.assertEqual(taps(lines, "level.skip_btn"), 1)
        self.assertEqual(play.coins, 150)


class Strip(unittest.TestCase):
    def test_a_slot_outside_the_window_is_scrolled_into_it_by_the_thumb_before_it_is_pressed(self):
        g = strip_geometry()
        fresh = fixture_play()
        fresh.strip = list(range(1, g.slots + 1))
        first_scrolled = next(k for k in fresh.strip if fresh.show_slot(k) and fresh.script.lines)
        self.assertEqual(first_scrolled, 8)
        play = fixture_play()
        play.strip = list(range(1, g.slots + 1))
        thumb_y = round(g.thumb_centre(0)[1])
        for slot in (8, 34, 20, 1, 12):
            before = len(play.script.lines)
            play.show_slot(slot)
            self.assertTrue(g.shows(slot, play.scroll), slot)
            # The press is on the thumb where the last scroll left it.
            press, move, release = (line.split() for line in play.script.lines[before:before + 3])
            self.assertEqual((press[0], move[0], release[0]), ("pressat", "moveto", "releaseat"))
            self.assertEqual(int(press[2]), thumb_y)
            thumb_y = int(release[2])

    def test_an_item_used_leaves_a_gap_that_the_next_items_close(self):
        play = fixture_play()
        play.strip = [1, 2, 3]
        play.use_item(2, "level.zm2_mc")
        self.assertEqual(play.strip, [1, 3])
        self.assertEqual(play.script.lines, [
            "drag level.mcContent.mcContainer.i2 level.zm2_mc",
            "expect level.mcContent.mcContainer.i2 frame 3",
            "expect level.mcContent.mcContainer.i2 visible true",
            "expect level.mcContent.mcContainer.i3 visible false"])


class Clock(unittest.TestCase):
    def test_the_level_end_is_timed_to_stop_the_clock_in_the_middle_of_a_second(self):
        for played, after, seconds in [(0, 0, 0), (499, 1000, 1), (501, 1000, 2), (61999, 2500, 64)]:
            play = fixture_play()
            play.started_at = 0
            play.script.wait(played)
            ended = []
            play.end_level(lambda: ended.append(play.script.clock), after)
            self.assertEqual((ended[0] + after) % 1000, 500, played)
            self.assertEqual(play.seconds, seconds, played)
            self.assertGreaterEqual(play.script.clock, ended[0] + after)


if __name__ == "__main__":
    unittest.main()
