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


class WithoutSolvers(unittest.TestCase):
    """The fixture's puzzles are skipped unless a test registers a solver:
    the solvers that levels' plugins register are set aside meanwhile."""

    def setUp(self):
        self._solvers = dict(plugins._solvers)
        plugins._solvers.clear()

    def tearDown(self):
        plugins._solvers.clear()
        plugins._solvers.update(self._solvers)


class Route(WithoutSolvers):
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
        # The sequence's order ends the game; after it only the back button is tapped, which leads
        # nowhere while the level ends.
        presses = [line for line in lines if line.startswith("tap ")][-5:]
        self.assertEqual(presses, [f"tap level.zm6_mc.q{b}" for b in (2, 4, 1, 3)] + ["tap level.downbtn"])
        last_back = len(lines) - 1 - lines[::-1].index("tap level.downbtn")
        self.assertEqual(lines[last_back + 1], "expect level label zoom6")
        # Two paid skips; of the items only the swap door's reward is never used,
        # and the close-up's item left the strip when its box was emptied.
        self.assertEqual(play.coins, 100)
        self.assertEqual(play.strip, [8])

    def test_a_mini_puzzle_that_nothing_leads_to_is_no_step_of_the_road(self):
        tables = load("fixture-tables.json")
        zoom14 = next(v for v in tables["views"] if v["label"] == "zoom14")
        zoom14["steps"] = [k for k in zoom14["steps"] if k["kind"] != "puzzleDoor"]
        # The last room's view shows without the door's reward.
        main2 = next(r for r in tables["rooms"] if r["label"] == "main2")
        for rule in main2["rules"]:
            rule["when"] = [c for c in rule["when"] if c["field"] != "puzzle14"]
        play = fixture_play(tables)
        self.assertNotIn("the mini-puzzle zoom62", [str(s) for s in play.steps])
        play.play_from_start()
        play.play_through()
        self.assertEqual(play.at, "cong")
        self.assertEqual(play.field("puzzle62"), 0)
        self.assertEqual(play.coins, 150)  # the one skip on the road

    def test_items_that_leave_together_leave_at_once_and_the_strip_is_checked_once(self):
        tables = load("fixture-tables.json")
        tables["params"]["consumedCloseUps"] = [{"field": "puzzle9", "threshold": 1, "items": [2, 3]}]
        play = fixture_play(tables)
        play.strip = [1, 2, 3, 4]
        play.set("puzzle9", 1)
        self.assertTrue(play.consume())
        self.assertEqual(play.strip, [1, 4])
        slot = "expect level.mcContent.mcContainer.i"
        self.assertEqual(play.script.lines, [f"{slot}2 frame 4", f"{slot}2 visible true", f"{slot}3 visible false"])

    def test_the_last_of_the_nearest_steps_first_is_another_route_to_the_end(self):
        routes = {}
        for order in ("first", "last"):
            play = Play(Tables(load("fixture-tables.json")), fixture_art(), Script(), 200, own_steps=False, order=order)
            play.play_from_start()
            play.play_through()
            self.assertEqual([str(s) for s in play.steps if not s.done()], [], order)
            routes[order] = [line for line in play.script.lines if line.startswith("expect level label")]
        self.assertNotEqual(routes["first"], routes["last"])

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
            del plugins._level_steps[11]
        lines = play.script.lines
        self.assertEqual(taps(lines, "level.lever"), 1)
        at = lines.index("expect level label zoom61")
        self.assertEqual(lines[at + 1], "tap level.puzz61.q8")
        self.assertEqual(taps(lines, "level.skip_btn"), 1)
        self.assertEqual(play.coins, 150)

    def test_a_levels_own_need_orders_its_steps_and_only_with_its_own_steps(self):
        # The fixture's panel of zoom2, laid last slot first by the kinds, in its rule's order by a need
        # of its level's own.
        items = ["i1", "i2"]
        plugins.level_needs(11)(lambda play, step: "i1 first" if getattr(step, "item_id", None) == "i2"
                                and play.field("i1_hit") < 1 else None)
        try:
            order = {}
            for own in (True, False):
                play = fixture_play(own_steps=own)
                laid = []
                play.set = lambda name, value, set_=play.set: (laid.append(name), set_(name, value))
                play.play_from_start()
                play.play_through()
                order[own] = [name[:-4] for name in laid if name[:-4] in items and name.endswith("_hit")]
        finally:
            del plugins._level_needs[11]
        self.assertEqual(order[True], ["i1", "i2"])
        self.assertEqual(order[False], ["i2", "i1"])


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

    def test_a_game_left_and_continued_counts_the_whole_seconds_of_each_session(self):
        play = fixture_play()
        play.play_from_start()
        play.script.wait(2200)
        play.leave_session()
        self.assertEqual((play.script.clock - play.started_at) % 1000, 500)
        self.assertEqual(play.played_before, 2)
        play.script.wait(5000)  # the level left: its clock stands
        play.resume_session("main1")
        play.script.wait(1700)
        play.end_level(lambda: None, 1000)
        self.assertEqual(play.seconds, 2 + 3)


class Solvers(unittest.TestCase):
    def test_the_swap_exchanges_neighbours_only_and_leave_every_cell_on_its_picture(self):
        from playgen.plugins import swap
        entry = next(p for p in load("fixture-tables.json")["puzzles"] if p["setup"]["kind"] == "swap")
        setup = entry["setup"]
        shows = list(setup["startFrames"])
        moves = swap.exchanges(setup)
        for a, b in moves:
            self.assertIn(b, setup["neighbours"][a], (a, b))
            shows[a], shows[b] = shows[b], shows[a]
        self.assertTrue(all(shows[c] in setup["accepted"][c] for c in range(1, setup["tiles"] + 1)), shows)
        self.assertGreater(len(moves), 0)

    def test_the_4_by_4_swap_is_laid_place_by_place_never_passing_a_laid_place(self):
        from playgen.plugins import swap
        fixture = next(p for p in load("fixture-tables.json")["puzzles"] if p["setup"]["kind"] == "swap")["setup"]
        # The fixture's reversed start, and the goal with pictures 4 and 5 crossed, which a sort along a
        # path through every cell would take out of a laid place and back.
        crossed = dict(fixture, startFrames=[0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16])
        for setup in (fixture, crossed):
            shows = list(setup["startFrames"])
            laid = 0  # places 1 to `laid` hold their pictures
            for a, b in swap.exchanges(setup):
                self.assertIn(b, setup["neighbours"][a], (a, b))
                self.assertGreater(min(a, b), laid, (a, b))
                shows[a], shows[b] = shows[b], shows[a]
                while laid < setup["tiles"] and shows[laid + 1] in setup["accepted"][laid + 1]:
                    laid += 1
            self.assertEqual(laid, setup["tiles"])

    def test_a_small_swap_and_the_slide_take_their_fewest_moves(self):
        from playgen.plugins import slide, swap
        # Five cells joined as a tree (1 to 2, 4 and 5; 4 to 3), laid out in reverse: no path runs
        # through every cell.
        tree = {"tiles": 5, "neighbours": [[], [2, 5, 4], [1], [4], [3, 1], [1]], "startFrames": [0, 5, 4, 3, 2, 1],
                "accepted": [[], [1], [2], [3], [4], [5]]}
        self.assertEqual(swap.exchanges(tree), [(1, 2), (1, 4), (1, 2), (1, 5)])
        # The square q1 q2 q3 / q4 q9 q5 / q6 q7 q8, the hole (9) in the centre, turned half a turn;
        # each tap slides the tile into the first hole of its list.
        square = {"tiles": 9, "startFrames": [0, 8, 7, 6, 5, 4, 3, 2, 1, 9],
                  "neighbours": [[], [2, 4], [1, 9, 3], [2, 5], [1, 6, 9], [3, 9, 8], [7, 4], [6, 9, 8], [5, 7],
                                 [2, 4, 5, 7]],
                  "goalFrames": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]}
        taps = slide.moves(square)
        shows = list(square["startFrames"])
        for p in taps:
            to = next((q for q in square["neighbours"][p] if shows[q] == slide.EMPTY), None)
            self.assertTrue(shows[p] != slide.EMPTY and to, p)
            shows[p], shows[to] = shows[to], shows[p]
        self.assertEqual(shows, square["goalFrames"])
        self.assertEqual(len(taps), 30)

    def test_the_rotation_takes_the_fewest_turns_found_from_both_ends(self):
        import collections
        from playgen.plugins import rotation
        # Two groups of four and a cross group of one tile of each, colours swapped between them.
        setup = {"tiles": 8, "groups": [[], [1, 2, 3, 4], [5, 6, 7, 8], [3, 8, 5, 2]],
                 "startFrames": [0, 2, 2, 2, 2, 1, 1, 1, 1], "goalFrames": [0, 1, 1, 1, 1, 2, 2, 2, 2]}
        start, goal = tuple(setup["startFrames"][1:]), tuple(setup["goalFrames"][1:])
        found = rotation.turns(setup)
        frames = start
        for k in found:
            frames = rotation.turned(frames, setup["groups"][k])
        self.assertEqual(frames, goal)
        # A search from the start alone: the same number of turns.
        depth, queue = {start: 0}, collections.deque([start])
        while goal not in depth:
            at = queue.popleft()
            for g in setup["groups"][1:]:
                after = rotation.turned(at, g)
                if after not in depth:
                    depth[after] = depth[at] + 1
                    queue.append(after)
        self.assertEqual(len(found), depth[goal])
        # A turn back undoes a turn.
        self.assertEqual(rotation.turned(rotation.turned(start, [3, 8, 5, 2]), [3, 8, 5, 2], back=True), start)

    def test_the_slide_moves_a_tile_into_the_empty_place_each_tap_and_ends_on_the_goal(self):
        from playgen.plugins import slide
        setup = next(p for p in load("fixture-tables.json")["puzzles"] if p["setup"]["kind"] == "slide")["setup"]
        # The fixture's start, and a ring of seven places whose pairs of spokes want one picture each.
        ring = {"tiles": 7, "startFrames": [0, 3, 3, 1, 1, 2, 2, 9], "goalFrames": [0, 1, 1, 2, 2, 3, 3, 9],
                "neighbours": [[], [2, 5, 3], [7, 6, 4, 1], [1, 5, 4], [2, 6, 7, 3], [3, 1, 6], [4, 2, 7, 5],
                               [2, 4, 6]]}
        for case in (setup, ring):
            shows = list(case["startFrames"])
            route = slide.moves(case)
            for k in route:
                empty = next((p for p in case["neighbours"][k] if shows[p] == slide.EMPTY), None)
                self.assertIsNotNone(empty, (k, shows))
                shows[empty], shows[k] = shows[k], slide.EMPTY
            self.assertEqual(shows, case["goalFrames"])
            self.assertGreater(len(route), 0)

    def test_the_drag_puts_each_piece_on_its_own_target(self):
        from playgen.plugins import drag
        play = fixture_play()
        drag.solve_drag(play, {"puzzle": 61, "setup": {"pieces": 3, "testDelayMs": 200}})
        self.assertEqual(play.script.lines[:3], [f"drag level.puzz61.q{i} level.puzz61.hit{i}" for i in (1, 2, 3)])
        self.assertGreater(play.script.clock, 200)

    def test_the_token_puzzle_takes_the_fewest_moves_tapped_as_a_player_taps_them(self):
        from playgen.plugins import token
        # Three places in a row with a fourth beside the middle one: the two
        # tokens change ends by way of the side place.
        setup = {"nodes": 4, "neighbours": [[], [2], [1, 3, 4], [2], [2]],
                 "startFrames": [0, 1, 3, 2, 3], "goalFrames": [0, 2, 3, 1, 3]}
        self.assertEqual(len(token.moves(setup)), 6)
        # The taps, played on the puzzle's rules, reach the goal.
        frames, selected = list(setup["startFrames"]), None
        taps = [node for move in token.taps(setup) for node in move]
        for node in taps:
            if frames[node] != token.EMPTY:
                selected = node
            else:
                self.assertIn(node, setup["neighbours"][selected])
                frames[node], frames[selected], selected = frames[selected], token.EMPTY, node
        self.assertEqual(frames, setup["goalFrames"])
        # A moved token stays selected: it is not tapped again for its next step.
        self.assertEqual(len(taps), 9)


if __name__ == "__main__":
    unittest.main()
