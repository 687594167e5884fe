"""A short soak in the test suite: rounds at two tables with at least two
nodes killed outright, a caller or two leaving, callers doing unexpected
things (soak_moves.py) and a TOLVUTIL run, checked round by round as
tests/system/soak.py describes; the clock starts just before
midnight, so that a replacement caller's sign-in can get the day's
allowance."""

import sys
import unittest

import soak


class ShortSoakTest(unittest.TestCase):
    def test_rounds_with_killed_nodes_keep_seats_cards_phases_and_banks_sound(self):
        stats = soak.Soak(rounds=24, seed=9, speed=15, origin="20260314235000",
                          report=lambda line: print(line, file=sys.stderr, flush=True)).run()
        self.assertGreaterEqual(stats["kills"], 2)
        self.assertGreaterEqual(sum(n for what, n in stats.items()
                                    if what.startswith("moves planned")), 6)
        self.assertGreaterEqual(stats["TOLVUTIL runs"], 1)
        self.assertGreaterEqual(stats["rounds at table 2"], 24)
        self.assertGreater(stats["banks checked"], 0)


if __name__ == "__main__":
    unittest.main()
