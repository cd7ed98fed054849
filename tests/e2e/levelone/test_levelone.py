"""The level 1 generator's strip model, where the route it plans today does
not reach: paging to a slot beyond the window and back, and the gap a
consumed close-up item leaves."""

import unittest

from playgen.script import Script

from .play import Game


class StripModelTest(unittest.TestCase):
    def game(self, strip, flags=()):
        g = Game(Script())
        g.strip = list(strip)
        g.flags = set(flags)
        return g

    def test_a_slot_beyond_the_window_is_paged_to_and_back(self):
        g = self.game([2, 4, 5, 6, 7, 1])
        self.assertEqual(g.show_slot(1), 6)
        self.assertEqual(g.show_slot(4), 2)
        self.assertEqual([line for line in g.s.lines if line.startswith("tap")],
                         ["tap level.inventory_mc.downbtn", "tap level.inventory_mc.upbtn"])
        self.assertIn("expect level.inventory_mc.pos6 frame 1", g.s.lines)

    def test_a_consumed_item_closes_its_gap_and_the_slots_after_it_are_checked(self):
        g = self.game([9, 7, 8], flags={"puzzlesolved3"})
        self.assertTrue(g.consume())
        self.assertEqual(g.strip, [9, 8])
        self.assertEqual(g.s.lines, ["expect level.inventory_mc.pos2 frame 8", "expect level.inventory_mc.pos3 frame 21"])
        self.assertFalse(g.consume())


if __name__ == "__main__":
    unittest.main()
