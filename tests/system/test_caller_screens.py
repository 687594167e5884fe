"""What a caller sees of his own moves: answers in either case, the bet
echoed in its own field, the waiting screen after sitting a round out, and
the goodbye with the bank taken home and the place among the best banks."""

import unittest

import game_records
from test_table import SPEED, Caller, Clock
from tolv_harness import GameDir

INFO_ROW = 19  # Bank and Bet


class CallerScreensTest(unittest.TestCase):
    def setUp(self):
        self.game = GameDir()
        self.addCleanup(self.game.remove)
        self.clock = Clock(SPEED)

    def test_lower_case_answers_an_echo_in_the_bet_field_a_fresh_bank_and_a_goodbye(self):
        ann = Caller(self.game, self.clock, "Ann Able", "ansi")
        self.addCleanup(ann.node.line.hang_up)
        ann.node.wait_for("Press any key to continue")
        ann.type("k")
        ann.expect("enrol").type("y").expect("alias").type("Ann\r")
        ann.expect("join").type("y")
        ann.expect("bet")
        ann.node.wait_for("Bank:")
        ann.type("2")
        ann.node.wait_for("Bet:")
        ann.type("0")
        ann.node.wait_for("Bet: 20")
        bank_part, _, bet_part = ann.node.row(INFO_ROW).partition("Bet:")
        self.assertEqual(bank_part.split(), ["Bank:", "100"], "the typed bet runs into the bank")
        self.assertEqual(bet_part.split(), ["20"])
        ann.type("\r")
        ann.expect("bet in")
        # A round later, with no bet made: the waiting screen says so and
        # shows the bank as it stands.
        ann.expect("bet", timeout=120)
        bank = game_records.players(self.game)["ANN ABLE"].money
        ann.node.wait_for("No bet this round", timeout=60)
        self.assertEqual(ann.node.row(INFO_ROW).partition("Bet:")[0].split(), ["Bank:", str(bank)])
        ann.type("x")
        ann.node.wait_for("Thanks for playing!", timeout=30)
        self.assertIn(str(bank), ann.node.text())
        ann.leaves()


if __name__ == "__main__":
    unittest.main()
