"""A caller's own hands and answers through the real program: the offers
before the turn are never taken for the turn (a newcomer who stands on 15
stands), a surrender says what it cost, and a split at a full table draws
both hands at the caller's own seat without touching the others'."""

import re
import unittest

import game_records
import rip_check
from game_records import wait_until
from test_rounds import BET, BET_RIP, OFFERS, TURN, RoundTable, suit2

INFO_ROW = 19
TURN_HEADING = "Your move:"  # what a newcomer reads as the turn's prompt
# The mouse fields of the RIP buttons: the second command button stands at the turn.
RIP_BUTTON = re.compile(r"\|1M00(\w\w)(\w\w)\w{4}\w\w\w{5}([^|\r\n]*)")
SECOND_BUTTON = (152, 262)  # its top left corner (screens/rip/table_layout)
# The RIP places of the seats beside the caller's own, lower left and lower
# right (screens/rip/table_layout): nothing of the caller's split is drawn there.
RIP_SIDE_PLACES = ((4, 100, 214, 166), (425, 100, 635, 166))
# The caller's own place (its first hand), and the yellow frame that marks
# the hand in play.
RIP_OWN_PLACE = (214, 180, 424, 246)
RIP_MARK = re.compile(r"\|c0E\|R(\w{8})")
RIP_LINE_BREAK = re.compile(r"\r*\n!\|")  # commands read on across RIP lines
ANSI_MARK = "\u25ba"


def meganum(text):
    return int(text, 36)


def overlaps(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


class OwnHandsScenarios(RoundTable):
    def one_caller(self):
        ann = self.caller("Ann Able")
        ann.arrive("Ann").expect("join").type("Y")
        wait_until(lambda: ann.name in game_records.players(self.game) and
                   ann.number() in self.seats(), "Ann seated")
        return ann

    def second_button_key(self, caller, start):
        """The key of the command button at the second place, once one is
        drawn after `start`, as a caller who clicks where stand stands."""
        def found():
            self.pump_all()
            for x, y, key in RIP_BUTTON.findall(caller.output()[start:]):
                if (meganum(x), meganum(y)) == SECOND_BUTTON:
                    return key
            return None
        return wait_until(found, "a second command button")

    def test_a_newcomer_who_stands_on_fifteen_stands(self):
        ann = self.one_caller()
        # Ann 10 and 5, the dealer 10 under a 7: the offers carry no insurance.
        self.start_round([10, 10, 5, 7], {ann: 10})
        start = len(ann.output())
        # The newcomer lets the offers be and answers what reads as the turn.
        if self.mode == "ansi":
            self.wait_text(ann, TURN_HEADING, timeout=60)
            ann.type("S")
        else:
            ann.type(self.second_button_key(ann, start))
        self.wait_text(ann, BET if self.mode == "ansi" else BET_RIP, timeout=60)
        self.assertEqual(self.banks()["ANN ABLE"], 90, "15 stood against 17 loses the whole bet")
        ann.check_rip()

    def test_a_surrender_says_what_came_back_and_shows_nothing_at_stake(self):
        ann = self.one_caller()
        self.start_round([10, 10, 6, 7], {ann: 25})
        self.answer(ann, OFFERS if self.mode == "ansi" else "Surrender", "S")
        self.expect_banks({"ANN ABLE": 87})  # 12 of 25 back
        if self.mode == "ansi":
            self.wait_text(ann, "You surrender: 12 comes back to your bank, 13 goes to the house.")
            wait_until(lambda: self.pump_all() or
                       ann.node.row(INFO_ROW).split() == ["Bank:", "87", "Bet:", "0"],
                       "the bank and the bet shown anew")
        else:
            self.wait_text(ann, "12 back, 13 lost")
            self.wait_text(ann, "Bet 0")
        ann.check_rip()

    def test_a_split_at_a_full_table_keeps_to_its_own_seat(self):
        callers = [self.caller(n) for n in ("Al Ames", "Bob Baker", "Cy Cole", "Di Dee", "Ed Eng")]
        for c in callers:
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
        wait_until(lambda: 0 not in self.seats(), "a full table", timeout=60)
        cy = callers[2]
        # Seats 1 to 5: 17, 18, a pair of eights, 19, 17; the dealer 17.
        # Cy's split: a 3 to the first hand, a 2 to the second, which hits
        # a 5 and a 2 to 17; the first hand then hits a 9 to 20.
        shoe = [10, 10, 8, 10, 10, 10, 7, 8, suit2(8), 9, 7, 7, 3, 2, 5, 2, 9]
        self.start_round(shoe, {c: 10 for c in callers})
        for c in callers:
            self.answer(c, OFFERS if self.mode == "ansi" else "Go on", "G")
        turn = TURN if self.mode == "ansi" else "Hit"
        for c in callers[:2]:
            self.answer(c, turn, "S")
        self.wait_text(cy, "P split" if self.mode == "ansi" else "Split")
        before = self.side_seats(cy)
        start = len(cy.output())
        record = lambda: game_records.players(self.game)["CY COLE"]  # noqa: E731
        cy.type("P")
        wait_until(lambda: self.pump_all() or record().split == 1, "the split")
        if self.mode == "ansi":
            wait_until(lambda: self.pump_all() or cy.node.row(15)[16] == ANSI_MARK,
                       "the second hand marked as the hand in play")
        for key, done in (("H", lambda r: r.cards2[2]), ("H", lambda r: r.cards2[3]),
                          ("S", lambda r: r.split == 2), ("H", lambda r: r.cards[2])):
            cy.type(key)
            wait_until(lambda: self.pump_all() or done(record()), f"{key} taken")
        if self.mode == "ansi":
            wait_until(lambda: self.pump_all() or cy.node.row(15)[32] == ANSI_MARK,
                       "the first hand marked as the hand in play")
        else:
            self.wait_text(cy, "Score 20")
        split_drawn = cy.output()[start:]  # still Cy's turn: no other seat is marked
        if self.mode == "ansi":
            # The screen drawn afresh (Ctrl-R) shows both hands as they
            # stand, the bank and the whole stake (the mark aside: the
            # turn's time may run out meanwhile).
            def own_seat():
                return [cy.node.row(n).replace(ANSI_MARK, " ") for n in range(15, 20)]
            hands = own_seat()
            self.assertEqual(hands[-1].split()[:4], ["Bank:", "80", "Bet:", "20"])
            redrawn_from = len(cy.node.raw)
            cy.type("\x12")
            wait_until(lambda: self.pump_all() or (b"\x1b[2J" in bytes(cy.node.raw[redrawn_from:])
                                                   and own_seat() == hands),
                       "both hands drawn afresh")
        cy.type("S")
        wait_until(lambda: self.pump_all() or self.table().actions[2] == 0, "Cy's turn over")
        if self.mode == "ansi":
            cards = [cy.node.row(n) for n in (16, 17, 18)]
            # The second hand ends one column before the first hand's box.
            self.assertEqual(cards[1][20:33], "8\u2663\u25022\u2663\u25025\u2663\u25022\u2663\u2502 ")
            self.assertEqual(cards[1][33:43], "\u25028\u2666\u25023\u2663\u25029\u2663\u2502")
            self.assertEqual(cards[1][:19].strip(), "", "nothing of the second hand far left")
            self.assertEqual(cy.node.row(15)[17:32], "2nd hand:    17")
        self.assertEqual(self.side_seats(cy), before, "another seat's cards drawn over")
        if self.mode == "rip":
            drawn = rip_check.areas_drawn(split_drawn.replace("\r\r\n", "\r\n"))
            self.assertIn("Second hand", split_drawn)
            # The mark framed the second hand, right of the first, then the first.
            marks = [tuple(meganum(rect[i:i + 2]) for i in range(0, 8, 2))
                     for rect in RIP_MARK.findall(RIP_LINE_BREAK.sub("|", split_drawn))]
            self.assertTrue(marks, "no hand marked")
            self.assertTrue(any(m[0] > RIP_OWN_PLACE[2] for m in marks), "the second hand unmarked")
            self.assertTrue(RIP_OWN_PLACE[0] - 1 <= marks[-1][0] < RIP_OWN_PLACE[2], marks[-1])
            for area in drawn:
                for place in RIP_SIDE_PLACES:
                    self.assertFalse(overlaps(area, place), f"{area} drawn over {place}")
        for c in callers[3:]:
            self.answer(c, turn, "S")
        # 18 and 19 win, 17s push; Cy's 17 pushes and 20 wins.
        self.expect_banks({"AL AMES": 100, "BOB BAKER": 110, "CY COLE": 110, "DI DEE": 110,
                           "ED ENG": 100})
        for c in callers:
            c.check_rip()

    def side_seats(self, caller):
        """What the caller's screen shows of the seats beside it (on RIP,
        what it was sent: the side places are checked by what is drawn)."""
        if self.mode == "ansi":
            return [caller.node.row(n).replace(ANSI_MARK, " ") for n in range(7, 15)]
        return None


class AnsiOwnHandsTest(OwnHandsScenarios, unittest.TestCase):
    mode = "ansi"


class RipOwnHandsTest(OwnHandsScenarios, unittest.TestCase):
    mode = "rip"


if __name__ == "__main__":
    unittest.main()
