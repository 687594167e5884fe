"""A node killed outright, with no exit procedure run: the other nodes at
the table free its seat at their next beat, and its player may come back
and sit down again."""

import os
import signal
import subprocess
import unittest

from game_records import wait_until
from test_table import CallersAtATable

# Longest a beat may be, in game seconds: the command wait at its longest
# plus the stagger of the fifth seat.
LONGEST_BEAT = 9 + 4

TOLVCHECK = os.environ.get("TOLV_CHECK", "tolvcheck")


class DeadNodeTest(CallersAtATable, unittest.TestCase):
    mode = "ansi"

    def test_a_killed_nodes_seat_is_freed_and_its_player_sits_again(self):
        ann, bob, cy = (self.caller(n) for n in ("Ann Able", "Bob Baker", "Cy Cole"))
        for c, alias in ((ann, "Ann"), (bob, "Bobby"), (cy, "Cy")):
            c.arrive(alias).expect("join").type("Y")
        wait_until(lambda: 0 not in self.seats()[:3], "three callers seated")
        for c in (ann, bob, cy):
            c.expect("bet", timeout=30)
        bob_number = bob.number()
        bob_seat = self.seats().index(bob_number)

        killed_at = self.clock.now()
        bob.node.line.child.kill(signal.SIGKILL)
        self.assertEqual(bob.node.wait_exit(timeout=10), -signal.SIGKILL)
        wait_until(lambda: bob_number not in self.seats(), "the dead node's seat freed")
        # Game seconds pass many times faster than real ones here, so a busy
        # machine that holds a live node back for a moment stretches its beat
        # in game time; two beats still tell "freed at the next beat" from a
        # seat that waits for a time-out or is never freed.
        self.assertLessEqual(self.clock.now() - killed_at, 2 * LONGEST_BEAT + 1,
                             "the seat outlived the others' next beats")
        self.assertEqual(sorted(self.seats()), sorted([0, 0, 0, ann.number(), cy.number()]))

        again = self.caller("Bob Baker").arrive()
        again.expect("join").type("Y")
        wait_until(lambda: bob_number in self.seats(), "Bob seated again")
        again.expect("bet", timeout=30)
        self.assertNotIn("Player already in game.", again.node.console())
        self.assertEqual(self.seats()[bob_seat], bob_number, "the lowest free seat is his old one")

    def test_a_player_journal_cut_short_stops_the_nodes_and_tolvcheck_reports_it(self):
        ann, bob = (self.caller(n) for n in ("Ann Able", "Bob Baker"))
        for c, alias in ((ann, "Ann"), (bob, "Bob")):
            c.arrive(alias).expect("join").type("Y")
        wait_until(lambda: 0 not in self.seats()[:2], "two callers seated")
        for c in (ann, bob):
            c.expect("bet", timeout=30)

        # The callers' records since the last checkpoint stand only in it.
        os.truncate(self.game.data_path("Player.jnl"), 10)
        for c in (ann, bob):
            c.type("10\r")  # the bet's step on the player file
            self.assertEqual(c.node.wait_exit(timeout=20), 0)
            self.assertIn("1006: Run Ramvel", c.node.console())

        check = subprocess.run([TOLVCHECK, self.game.path], capture_output=True, text=True,
                               timeout=120)
        self.assertEqual(check.returncode, 1, check.stdout + check.stderr)
        self.assertIn("Player.jnl: its header cannot be read", check.stdout)
        repair = subprocess.run([TOLVCHECK, "--repair", self.game.path], capture_output=True,
                                text=True, timeout=120)
        self.assertEqual(repair.returncode, 0, repair.stdout + repair.stderr)
        self.assertIn("Player.jnl was damaged", repair.stdout)
        # Their records were lost with the journal; the seats the stopped
        # nodes left are noted, for the next node frees them.
        self.assertIn("Seats at the tables: sound", repair.stdout)
        self.assertIn("by a node that is gone", repair.stdout)


if __name__ == "__main__":
    unittest.main()
