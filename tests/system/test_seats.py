"""Every seat, bet and bank as they stand, on every caller's screen: who the
table still waits for once a bet is in, the round as a caller without a
hand watches it, a seat given up gone from the others' tables at once, and
a caller who comes back mid-round shown his own name and bank."""

import unittest

import game_records
import rip_check
from game_records import wait_until
from test_rounds import OFFERS, TURN, RoundTable

INFO_ROW = 19  # Bank and Bet
DEALER_ROWS = range(3, 6)  # the dealer's cards
OTHER_PLACE = (11, 14, 2, 32)  # place 2 (the seat after one's own): rows and columns
OWN_LABEL_ROW, OWN_COLUMN = 15, 34
CLUB = "\u2663"
K = 13

# The RIP table's place 2 (screens/rip/table_layout.cpp), and the bar that
# paints it over when its seat is given up.
RIP_PLACE_2 = (4, 100, 214, 166)


def meganum(n):
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    return digits[n // 36] + digits[n % 36]


def rip_sent(caller, start=0):
    """What a RIP caller's node sent from byte `start` on, as it sent it (the
    pseudo-terminal puts a CR before every LF it passes on)."""
    return bytes(caller.node.raw[start:]).replace(b"\r\r\n", b"\r\n")


def rip_texts(caller, start=0):
    """The texts a RIP caller's node drew from byte `start` of its output."""
    return [text for name, text in rip_check.commands(rip_sent(caller, start)) if name == "@"]


def rip_commands_line(caller, start=0):
    """The commands from byte `start` on as one line, long lines joined."""
    return rip_sent(caller, start).decode("latin-1").replace("\\\r\n", "")


class SeatScenarios(RoundTable):
    TEXTS = {
        "ansi": {"waiting": "Your bet is in. Waiting for Bob to bet...", "all in": "Bets are in.",
                 "sit out": "You sit this round out: the cards are dealt.",
                 "round over": "Round over: the dealer has 19.", "offers": OFFERS, "turn": TURN,
                 "bet": "Place your bet,", "join": "Take a seat at this table?"},
        "rip": {"waiting": "Waiting for Bob to bet", "all in": "Waiting for the deal",
                "sit out": "You sit this round out:", "round over": "the dealer has 19",
                "offers": "Go on", "turn": "Hit", "bet": "Your bet (", "join": "Take a seat at"},
    }

    def text(self, what):
        return self.TEXTS[self.mode][what]

    def region(self, caller, top, bottom, left, right):
        return [caller.node.row(r)[left - 1:right] for r in range(top, bottom + 1)]

    def appeared_in_rows(self, caller, rows, text):
        """Whether `text` was drawn in one of `rows` at any moment."""
        return any(y + 1 in rows and text in after for y, _, after in caller.node.history.changes)

    def bank_shown(self, caller):
        return caller.node.row(INFO_ROW).partition("Bet:")[0].split()[1:]

    def test_the_table_names_who_it_waits_for_and_a_seat_given_up_leaves_every_screen_at_once(self):
        ann, bob = self.ann_and_bob()
        for c in (ann, bob):
            self.wait_text(c, self.text("bet"), timeout=60)
        # Ann 17, Bob 18, the dealer a king in the hole and a 9 up.
        self.put_shoe([10, 10, K, 7, 8, 9])
        placed, placed_at = ann.mark(), len(ann.node.raw)
        ann.type("10\r")
        self.wait_text(ann, self.text("waiting"))
        if self.mode == "ansi":
            self.assertEqual(ann.node.row(INFO_ROW).partition("Bet:")[2].split(), ["10"])
        else:
            self.assertIn("Bet 10", rip_texts(ann, placed_at))
        bob.node.stays_quiet(1)
        self.pump_all()
        self.assertEqual(ann.find(self.text("all in"), placed), -1, "bets said to be in while Bob bets")
        bob.type("10\r")

        self.wait_text(ann, self.text("offers"))
        self.wait_text(bob, self.text("offers"))
        if self.mode == "ansi":
            self.assertIn("2 Bob", "".join(self.region(ann, *OTHER_PLACE)))
        left = len(ann.node.raw)
        bob.type("X")
        bob.leaves()
        if self.mode == "ansi":
            wait_until(lambda: self.pump_all() or
                       not "".join(self.region(ann, *OTHER_PLACE)).strip(), "Bob's place emptied",
                       timeout=5)
        else:
            bar = "|B" + "".join(meganum(n) for n in RIP_PLACE_2)
            wait_until(lambda: self.pump_all() or bar in rip_commands_line(ann, left),
                       "Bob's place emptied", timeout=5)
        # Ann has not answered the offers: the round is far from over.
        self.assertEqual(self.table().func, 4)
        ann.type("G")
        self.answer(ann, self.text("turn"), "S")
        self.expect_banks({"ANN ABLE": 90})
        ann.check_rip()

    def test_a_caller_who_sits_the_round_out_sees_the_dealers_hand_and_how_the_round_ended(self):
        ann, bob = self.ann_and_bob()
        for c in (ann, bob):
            self.wait_text(c, self.text("bet"), timeout=60)
        # Ann 17 against the dealer's 19: a king in the hole, a 9 up.
        self.put_shoe([10, K, 7, 9])
        ann.type("10\r")
        bob.type("0\r")
        self.wait_text(bob, self.text("sit out"), timeout=30)
        self.answer(ann, self.text("offers"), "G")
        self.answer(ann, self.text("turn"), "S")
        self.wait_text(bob, self.text("round over"))
        if self.mode == "ansi":
            for card in ("K" + CLUB, "9" + CLUB):
                self.assertTrue(self.appeared_in_rows(bob, DEALER_ROWS, card),
                                f"the dealer's {card} not shown")
        self.expect_banks({"ANN ABLE": 90, "BOB BAKER": 100})
        bob.check_rip()

    def test_a_caller_coming_back_mid_round_is_shown_his_bank_and_name_at_once(self):
        ann, bob = self.ann_and_bob()
        self.wait_text(bob, self.text("bet"), timeout=60).type("X")
        bob.leaves()
        self.wait_text(ann, self.text("bet"), timeout=60)
        self.put_shoe([10, K, 7, 9])
        ann.type("10\r")
        self.wait_text(ann, self.text("offers"))

        back = self.caller("Bob Baker").arrive()
        self.wait_text(back, self.text("join"))
        if self.mode == "ansi":
            self.assertEqual(self.bank_shown(back), ["100"], "no bank before sitting down")
            self.assertIn("1 Ann", back.node.text())
        else:
            self.assertIn("100", rip_texts(back))
            self.assertIn("1 Ann", rip_texts(back))
        seated = len(back.node.raw)
        back.type("Y")
        if self.mode == "ansi":
            wait_until(lambda: self.pump_all() or
                       "Bob" in back.node.row(OWN_LABEL_ROW)[OWN_COLUMN - 1:], "his own name")
            self.assertEqual(self.bank_shown(back), ["100"], "no bank after sitting down")
            self.assertIn("1 Ann", back.node.text())
        else:
            wait_until(lambda: self.pump_all() or
                       {"Bob", "100", "1 Ann"} <= set(rip_texts(back, seated)),
                       "his own name, his bank and Ann's")
        # Ann has not answered the offers: the round is still on.
        self.assertEqual(self.table().func, 4)
        ann.type("G")
        self.answer(ann, self.text("turn"), "S")
        self.expect_banks({"ANN ABLE": 90, "BOB BAKER": 100})
        back.check_rip()


class AnsiSeatTest(SeatScenarios, unittest.TestCase):
    mode = "ansi"


class RipSeatTest(SeatScenarios, unittest.TestCase):
    mode = "rip"


if __name__ == "__main__":
    unittest.main()
