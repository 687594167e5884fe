"""What a caller sees of his own moves: answers in either case, the bet
echoed in its own field, the waiting screen after sitting a round out, the
goodbye with the bank taken home and the place among the best banks, a
table after the help read during a turn and the dealer's reveal, the mark on the seat whose turn it
is, and a key typed ahead of its prompt."""

import re
import unittest

import game_records
import rip_check
from game_records import wait_until
from test_rounds import J, OFFERS, TURN, RoundTable
from test_table import SPEED, Caller, Clock
from tolv_harness import GameDir

INFO_ROW = 19  # Bank and Bet
HELP_MORE = "-- press a key --"
TURN_MARK = "\u25ba"  # the ANSI mark before the label of the seat whose turn it is
# The RIP mark is a frame (a colour, then a rectangle) in yellow; taking it
# away draws it again in the felt's green.
RIP_FRAME = re.compile(r"\|c(0E|02)\|R(\w{8})")
RIP_MARK_COLOUR = "0E"
RIP_LINE_BREAK = re.compile(r"\r*\n!\|")  # commands read on across RIP lines
LABEL_WIDTH = 24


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
        # A round later, with no bet made by the betting's end: the waiting
        # screen says so and shows the bank as it stands.
        ann.expect("bet", timeout=120)
        bank = game_records.players(self.game)["ANN ABLE"].money
        ann.node.wait_for("Betting has closed: no bet this round", timeout=60)
        self.assertEqual(ann.node.row(INFO_ROW).partition("Bet:")[0].split(), ["Bank:", str(bank)])
        ann.type("x")
        ann.node.wait_for("Thanks for playing!", timeout=30)
        self.assertIn(str(bank), ann.node.text())
        ann.leaves()

    def test_leaving_with_a_bet_says_it_stays_with_the_house_and_the_goodbye_shows_the_bank_kept(self):
        ann = Caller(self.game, self.clock, "Ann Able", "ansi")
        self.addCleanup(ann.node.line.hang_up)
        ann.arrive("Ann").expect("join")
        self.clock.sleep_until(self.clock.origin_seconds + 130)  # two minutes to credit
        ann.type("Y")
        ann.expect("bet", timeout=60)
        game_records.put_shoe(self.game, [10, 6, 9, 7])  # her 19 against 13: a turn to wait at
        ann.type("10\r")
        ann.expect("bet in")
        ann.type("x")
        ann.node.wait_for("Thanks for playing!", timeout=30)
        screen = ann.node.text()
        self.assertIn("Your bet on the table stays with the house.", screen)
        self.assertNotIn("X leave", screen, "the key legend outlives the table")
        shown = int(re.search(r"You take ([\d,]+) home", screen).group(1).replace(",", ""))
        ann.leaves()
        kept = game_records.players(self.game)["ANN ABLE"].money
        self.assertGreaterEqual(shown, 92, "the minutes were not credited before the goodbye")
        self.assertIn(kept - shown, (0, 1), "a minute more may fall in the goodbye's pause")

    @staticmethod
    def rip_fields(caller):
        # The pseudo-terminal puts a CR before every LF it passes on.
        return rip_check.mouse_fields(bytes(caller.node.raw).replace(b"\r\r\n", b"\r\n"))

    def test_a_rip_caller_sees_each_opening_question_alone_and_types_the_alias_without_ansi_cursor_moves(self):
        cy = Caller(self.game, self.clock, "Cy Cole", "rip")
        self.addCleanup(cy.node.line.hang_up)
        cy.arrive()
        # Each question takes the place of the one before: only its own
        # buttons answer a click (the title's "Press any key" sent Enter,
        # which declined the enrolment).
        cy.expect("enrol")
        wait_until(lambda: cy.node.pump(0.05) or {"Y", "N"} <= set(self.rip_fields(cy)), "the Yes and No buttons")
        self.assertEqual(sorted(self.rip_fields(cy)), ["N", "Y"])
        cy.type("Y").expect("alias")
        cy.node.stays_quiet(0.5)
        self.assertEqual(self.rip_fields(cy), [])
        typed_from = cy.seen
        cy.type("Cyx\x7f\r")  # a typing slip taken back with Delete
        cy.expect("join")
        self.assertNotIn("\x1b[", cy.output()[typed_from:cy.seen], "an ANSI sequence on a RIP line")
        self.assertEqual(game_records.players(self.game)["CY COLE"].alias, "Cy")
        cy.type("n")
        cy.leaves()


class HelpScenarios(RoundTable):
    """The help lies over the table while the round goes on beneath it;
    closed, it leaves the table as a caller who never opened it sees it."""

    def open_help(self, caller):
        caller.type("?")
        self.wait_text(caller, HELP_MORE if self.mode == "ansi" else "How to play at this table")

    def close_help(self, caller):
        if self.mode == "rip":
            caller.type("k")
            return
        while HELP_MORE in caller.node.text():
            caller.type("k")
            caller.node.stays_quiet(0.2)

    def test_the_table_after_the_help_is_the_table_as_it_went_on(self):
        ann = self.caller("Ann Able")
        ann.arrive("Ann").expect("join").type("Y")
        # Ann's 19 against the dealer's 16 (a jack down, a 6 up), who draws
        # a 2: 18.
        self.start_round([10, J, 9, 6, 2], {ann: 10})
        offers, turn = (OFFERS, TURN) if self.mode == "ansi" else ("Go on", "Hit")
        self.answer(ann, offers, "G")
        self.wait_text(ann, turn)
        ann.node.stays_quiet(0.3)
        # At her turn: the help, closed again, leaves the table as it was
        # (the time left, on the title row, runs on).
        before = ann.node.screen.display[1:]
        self.open_help(ann)
        self.close_help(ann)
        if self.mode == "ansi":
            wait_until(lambda: ann.node.pump(0.05) or ann.node.screen.display[1:] == before,
                       "the table as before the help", timeout=5)
        # Standing, she opens the help at once: the dealer's hand is revealed
        # and paid beneath it.
        seen = len(ann.output())
        ann.type("S")
        self.open_help(ann)
        self.expect_banks({"ANN ABLE": 110})
        closed_at = len(ann.output())
        self.close_help(ann)
        if self.mode == "ansi":
            ann.node.wait_for("You win!", timeout=10)
            screen = ann.node.text()
            # Hers, and the dealer's three with the hole card face up.
            for card in ("T\u2663", "9\u2663", "J\u2663", "6\u2663", "2\u2663"):
                self.assertIn(card, screen)
            self.assertEqual(ann.node.row(INFO_ROW).partition("Bet:")[0].split(), ["Bank:", "110"])
        else:
            won = "You win\\! 20 goes to"  # RIP text escapes "!"
            wait_until(lambda: self.pump_all() or won in ann.output()[closed_at:],
                       "the settlement after the help", timeout=10)
            after = ann.output()[closed_at:]
            paste = after.find("|1P")
            self.assertGreaterEqual(paste, 0, "the table under the help put back")
            self.assertGreater(after.find(won), paste, "the settlement drawn after what lay under the help")
            self.assertNotIn(won, ann.output()[seen:closed_at], "nothing drawn over the help")
            ann.check_rip()
        ann.type("x")
        ann.leaves()


class AnsiHelpTest(HelpScenarios, unittest.TestCase):
    mode = "ansi"


class RipHelpTest(HelpScenarios, unittest.TestCase):
    mode = "rip"


class TurnMarkScenarios(RoundTable):
    """The seat whose turn it is carries a mark on every caller's table, and
    the mark follows the turn and goes when the turns are over."""

    def marked(self, caller):
        """Where `caller`'s screen marks a turn: ANSI, the labels the mark
        stands before; RIP, the frames whose last colour is the mark's,
        leaving out the yellow frames of the screen before the round."""
        self.pump_all()
        if self.mode == "ansi":
            rows = caller.node.screen.display
            return [row.split(TURN_MARK, 1)[1][:LABEL_WIDTH].strip() for row in rows
                    if TURN_MARK in row]
        return sorted(self.yellow_frames(caller) - self.before_round[caller.name])

    def yellow_frames(self, caller):
        last = {}
        for colour, rect in RIP_FRAME.findall(RIP_LINE_BREAK.sub("|", caller.output())):
            last[rect] = colour
        return {rect for rect, colour in last.items() if colour == RIP_MARK_COLOUR}

    def test_the_turn_is_marked_on_every_screen_and_the_mark_follows_it(self):
        ann, bob = self.ann_and_bob()
        # Seat 1 holds 17, seat 2 holds 18, the dealer 19 with a 9 up.
        self.start_round([10, 10, 10, 7, 8, 9], {ann: 10, bob: 10})
        if self.mode == "rip":
            self.before_round = {c.name: self.yellow_frames(c) for c in (ann, bob)}
        offers, turn = (OFFERS, TURN) if self.mode == "ansi" else ("Go on", "Hit")
        self.answer(ann, offers, "G")
        self.answer(bob, offers, "G")

        self.wait_text(ann, turn)
        if self.mode == "ansi":
            wait_until(lambda: self.marked(ann) == ["Ann"] and self.marked(bob) == ["1 Ann"],
                       "Ann's turn marked on both screens")
        else:
            wait_until(lambda: len(self.marked(ann)) == 1 and len(self.marked(bob)) == 1,
                       "Ann's turn marked on both screens")
            ann_turn = (self.marked(ann), self.marked(bob))
        ann.type("S")

        self.wait_text(bob, turn)
        if self.mode == "ansi":
            wait_until(lambda: self.marked(ann) == ["2 Bob"] and self.marked(bob) == ["Bob"],
                       "the mark moved to Bob's seat")
        else:
            wait_until(lambda: len(self.marked(ann)) == 1 and len(self.marked(bob)) == 1
                       and (self.marked(ann), self.marked(bob)) != ann_turn,
                       "the mark moved to Bob's seat")
            self.assertNotEqual(self.marked(ann), ann_turn[0])
            self.assertNotEqual(self.marked(bob), ann_turn[1])
        bob.type("S")

        self.expect_banks({"ANN ABLE": 90, "BOB BAKER": 90})
        wait_until(lambda: self.marked(ann) == [] and self.marked(bob) == [],
                   "no mark once the turns are over")
        for c in (ann, bob):
            c.check_rip()


class AnsiTurnMarkTest(TurnMarkScenarios, unittest.TestCase):
    mode = "ansi"


class RipTurnMarkTest(TurnMarkScenarios, unittest.TestCase):
    mode = "rip"


class TypedAheadTest(RoundTable, unittest.TestCase):
    """A key typed before its prompt is drawn is taken by that prompt only
    in the phase the caller saw when typing it, and never after another
    seat's turn."""

    mode = "ansi"

    def cards_of(self, caller):
        return sum(1 for card in game_records.players(self.game)[caller.name].cards if card)

    def test_no_move_typed_during_another_seats_turn_nor_at_the_offers_is_made(self):
        ann, bob = self.ann_and_bob()
        # Seat 1 holds 17, seat 2 holds 15 and draws a 3; the dealer 19.
        shoe = [10, 10, 10, 7, 5, 9, 3]

        # A hit typed at the offers is no move in the turns.
        self.start_round(shoe, {ann: 10, bob: 10})
        self.wait_text(ann, OFFERS)
        self.answer(bob, OFFERS, "G")
        bob.type("H")
        ann.type("G")
        self.answer(ann, TURN, "S")
        self.wait_text(bob, TURN)
        bob.node.stays_quiet(1)
        self.assertEqual(self.cards_of(bob), 2, "a key typed at the offers made a move")
        bob.type("S")
        self.expect_banks({"ANN ABLE": 90, "BOB BAKER": 90})

        # A hit typed while seat 1 plays is no move of seat 2's when its turn comes.
        self.start_round(shoe, {ann: 10, bob: 10})
        self.answer(ann, OFFERS, "G")
        self.answer(bob, OFFERS, "G")
        self.wait_text(ann, TURN)
        bob.type("H")
        bob.node.stays_quiet(0.5)
        ann.type("S")
        self.wait_text(bob, TURN)
        bob.node.stays_quiet(1)
        self.assertEqual(self.cards_of(bob), 2, "a key typed during another seat's turn made a move")
        bob.type("S")
        self.expect_banks({"ANN ABLE": 80, "BOB BAKER": 80})  # 17 and 15 against 19


if __name__ == "__main__":
    unittest.main()
