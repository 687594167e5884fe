"""Rounds an hour and bytes a round at a full table, on the real clock.

Five scripted callers on real TOLVANE nodes sit at one table and act as
soon as they are asked (bet 10, go on, stand), round after round; the
program prints the seconds each round took from one betting prompt to the
next, the rounds an hour that makes, and the bytes one ANSI caller's node
sent for the round.

    TOLV_BIN=build/tolvane TOLV_OVR=build/TOLVANE.OVR \\
    TOLV_PUT_SHOE=build/tests/system/put_shoe /usr/bin/python3 bench/rounds_bench.py [rounds]
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "system"))

import game_records  # noqa: E402
import test_rounds  # noqa: E402
from table_store import TableStore  # noqa: E402
from game_records import wait_until  # noqa: E402


class RealClock:
    """The clock of the nodes as they run for callers: one second a second
    (the test clock's setting at speed 1, so the harness can read it)."""

    def __init__(self):
        self.anchor = int(time.time())
        self.setting = f"1,20260314120000,{self.anchor}"

    def now(self):
        return 12 * 3600 + time.time() - self.anchor


class FullTable(test_rounds.RoundTable, unittest.TestCase):
    mode = "ansi"
    rounds = 2

    def setUp(self):
        super().setUp()
        self.clock = RealClock()

    def test_rounds(self):
        callers = [self.caller(n) for n in ("Al Ames", "Bob Baker", "Cy Cole", "Di Dee", "Ed Eng")]
        # One after the other, so that the seats follow the callers' order;
        # the table held meanwhile, so that the rounds start with all five.
        store = TableStore(self.game, self.clock.setting)
        store.hold_between_rounds(int(self.clock.now()) + 3600)
        for c in callers:
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
            wait_until(lambda: c.name in game_records.players(self.game) and
                       c.number() in self.seats(), f"{c.name} seated", timeout=120)
        store.hold_between_rounds(int(self.clock.now()))
        for c in callers:
            self.wait_text(c, test_rounds.BET, timeout=120)
        for n in range(1, self.rounds + 1):
            start, sent = time.time(), len(callers[0].node.raw)
            for c in callers:
                c.type("10\r")
            self.play_along(callers)
            for c in callers:
                self.wait_text(c, test_rounds.BET)  # this round's end is the next one's start
            seconds = time.time() - start
            print(f"round {n}: {seconds:.1f} s ({3600 / seconds:.0f} rounds an hour), "
                  f"{len(callers[0].node.raw) - sent} bytes to one ANSI caller", flush=True)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        FullTable.rounds = int(sys.argv[1])
    unittest.main(argv=[sys.argv[0]], verbosity=0)
