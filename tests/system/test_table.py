"""Callers at the table: enrolment, seating, the betting round and the ways
of leaving, with several real nodes on one game directory and the
accelerated clock. RIP callers play the same scenarios, and every RIP line
their nodes send must parse."""

import os
import signal
import time
import unittest

import game_records
import rip_check
from game_records import wait_until
from tolv_harness import ROWS, GameDir, Node, ScreenHistory

SPEED = 6  # game seconds per real second

# What each mode's caller sees at each step.
TEXTS = {
    "ansi": {
        "enrol": "Welcome to the Tolvane", "alias": "Your alias:",
        "join": "Take a seat at this table?", "sorry": "Sorry, there is no seat",
        "bet": "Place your bet,", "bet in": "Bets are in.", "broke": "Your bank is empty.",
        "limit": "Sysop: change the table limit?", "new limit": "New limit:",
        "floor": "Tables in play", "closed": "Betting has closed: no bet",
        "waiting": "Your bet is in. Waiting for",
    },
    "rip": {
        "enrol": "Join the casino with 100?", "alias": "Your gambler's name",
        "join": "Take a seat at", "sorry": "No seat for you",
        "bet": "Your bet (", "bet in": "Waiting for the deal", "broke": "Your bank is empty.",
        "limit": "Sysop: change the table limit?",  # never shown on RIP
        "floor": "Tables in play: click one", "closed": "Betting has closed -",
        "waiting": " to bet",
    },
}


class Clock:
    """The accelerated clock all nodes of a test share, and its time stamp
    (seconds from the origin day's midnight; past the next midnight it
    goes on counting, where the nodes' time stamps start again at 0)."""

    def __init__(self, speed=SPEED, origin="20260314120000"):
        self.speed = speed
        self.anchor = int(time.time())
        self.setting = f"{speed},{origin},{self.anchor}"
        hours, minutes, seconds = int(origin[8:10]), int(origin[10:12]), int(origin[12:14])
        self.origin_seconds = hours * 3600 + minutes * 60 + seconds

    def now(self):
        return self.origin_seconds + (time.time() - self.anchor) * self.speed

    def sleep_until(self, stamp):
        time.sleep(max(0.0, (stamp - self.now()) / self.speed))


class Caller:
    """A scripted caller on a node of its own: reads what the node sent and
    types like a caller."""

    def __init__(self, game, clock, name, mode, minutes=30, rows=ROWS):
        """`minutes`: the time the BBS allows the caller, in game minutes;
        `rows`: the rows of the caller's terminal."""
        self.game, self.name, self.mode = game, name.upper(), mode
        folder = os.path.join(game.path, "node-" + name.replace(" ", "-"))
        os.makedirs(folder, exist_ok=True)
        drop = os.path.join(folder, "DOOR32.SYS")
        os.replace(game.door32(name=name, minutes=minutes, emulation=3 if mode == "rip" else 1),
                   drop)
        self.node = Node(game, args=[f"/D{drop}"], clock=clock.setting, rows=rows)
        self.seen = 0  # how far expect() has read

    def output(self):
        # RIP splits long lines with a backslash; the texts read on across it.
        return bytes(self.node.raw).decode("latin-1").replace("\\\r\n", "")

    # Where a text came: an ANSI caller's texts are read off the screens it
    # was shown (tolv_harness.ScreenHistory), a RIP caller's off the RIP
    # lines its node sent.

    def mark(self):
        """The place where what comes from now on begins."""
        return self.node.history.mark() if self.mode == "ansi" else len(self.output())

    def find(self, text, start=None):
        """The place where `text` came first at or after `start` (by default
        after what was seen before), or -1."""
        start = self.seen if start is None else start
        if self.mode == "ansi":
            return self.node.history.find(text, start)
        return self.output().find(text, start)

    def past(self, place, text):
        """Marks `text`, found at `place`, seen."""
        self.seen = (ScreenHistory.after(place, text) if self.mode == "ansi"
                     else place + len(text))

    def expect_text(self, text, timeout=20, pump=None):
        """Waits for `text` after what was seen before, reading the node
        (and, with `pump`, every other node too, so none blocks on its line)."""
        end = time.time() + timeout
        while True:
            at = self.find(text)
            if at >= 0:
                self.past(at, text)
                return self
            if time.time() > end or not self.node.pump(0.05 if pump else 0.1):
                raise AssertionError(f"{self.name}: {text!r} not seen; console: "
                                     f"{self.node.console()!r}\n{self.node.text()}")
            if pump:
                pump()

    def expect(self, what, timeout=20):
        """Waits for the text of step `what` after what was seen before."""
        return self.expect_text(TEXTS[self.mode][what], timeout)

    def saw(self, what):
        return self.find(TEXTS[self.mode][what], 0) >= 0

    def type(self, keys):
        self.node.type(keys)
        return self

    def arrive(self, alias=None):
        """Through the opening; a new caller (alias given) enrols."""
        if self.mode == "rip":
            self.node.wait_for("!|1F010000FACE01.ICN")
            self.type("0\r")  # the terminal has no face icons
        else:
            self.node.wait_for("Press any key to continue")
        self.type("k")
        if alias is not None:
            self.expect("enrol").type("Y").expect("alias").type(alias + "\r")
        return self

    def number(self):
        return game_records.players(self.game)[self.name].number

    def leaves(self):
        """The node ends normally; a RIP node sent only valid RIP lines."""
        code = self.node.wait_exit(timeout=20)
        if code != 0:
            raise AssertionError(f"{self.name} ended with {code}: {self.node.console()!r}")
        self.check_rip()

    def check_rip(self):
        if self.mode == "rip":
            if b"!|" not in self.node.raw:
                raise AssertionError(f"{self.name}: no RIP line at all")
            # The pseudo-terminal puts a CR before every LF it passes on.
            faults = rip_check.faults(bytes(self.node.raw).replace(b"\r\r\n", b"\r\n"))
            if faults:
                raise AssertionError(f"{self.name}: RIP faults: {faults[:5]}")

    def drop(self):
        if not self.node.ended:
            self.node.hang_up()
            self.node.wait_exit(timeout=20)


class CallersAtATable:
    """A game directory, the shared clock and the scripted callers of one
    test, dropped at its end; the test class says the display mode."""

    mode = None

    def setUp(self):
        self.game = GameDir()
        self.clock = Clock()
        self.callers = []

    def tearDown(self):
        for caller in self.callers:
            caller.drop()
        self.game.remove()

    def caller(self, name, rows=ROWS):
        c = Caller(self.game, self.clock, name, self.mode, rows=rows)
        self.callers.append(c)
        return c

    def table(self):
        return game_records.table(self.game)

    def seats(self):
        t = self.table()
        return t.chairs if t else [0] * 5


class TableScenarios(CallersAtATable):
    def test_callers_sit_bet_sit_out_run_out_of_money_and_leave(self):
        ann, bob, cy = (self.caller(n) for n in ("Ann Able", "Bob Baker", "Cy Cole"))
        for c, alias in ((ann, "Ann"), (bob, "Bobby"), (cy, "Cy")):
            c.arrive(alias).expect("join")
        for c in (ann, bob, cy):  # all three answer at once
            c.type("Y")
        seated = wait_until(lambda: sorted(self.seats()) == [0, 0, 1, 2, 3] and self.seats(),
                            "three callers seated")
        self.assertEqual(seated[3:], [0, 0])
        self.assertEqual(sorted(c.number() for c in (ann, bob, cy)), [1, 2, 3])

        # Everybody bets: the betting ends at once, not at its deadline.
        for c in (ann, bob, cy):
            c.expect("bet", timeout=30)
        deadline = wait_until(lambda: self.table().func == 1 and self.table(), "betting").deadline
        # The dealer's blackjack (hole ace, up king) beats every hand, so the
        # whole bank is lost for sure.
        game_records.put_shoe(self.game, [2, 3, 4, 1, 5, 6, 7, 13])
        ann.type("10\r")
        bob.type("10\r")
        cy.type("100\r")  # the whole bank
        wait_until(lambda: self.table().func >= 2, "the deal phase", timeout=5)
        self.assertLess(self.clock.now(), deadline - 2, "betting ran to its deadline")
        # The last bet is told the bets are in; one before it, whom the
        # table still waits for.
        for c in (ann, bob, cy):
            wait_until(lambda: c.node.pump(0.05) and (c.saw("bet in") or c.saw("waiting")),
                       f"{c.name}'s bet taken")
        banks = {n: p.money for n, p in game_records.players(self.game).items()}
        self.assertEqual(banks, {"ANN ABLE": 90, "BOB BAKER": 90, "CY COLE": 0})

        # Next round: the empty bank is sent away and frees the seat; one
        # caller sits the round out, so the betting runs to its deadline.
        cy.expect("broke", timeout=60)
        cy.leaves()
        wait_until(lambda: self.seats()[2] == 0, "Cy's seat given back")
        ann.expect("bet", timeout=30)
        bob.expect("bet", timeout=30)
        ann.type("10\r")
        bob.type("0\r")
        deadline = self.table().deadline
        self.clock.sleep_until(deadline - 3)
        self.assertEqual(self.table().func, 1, "betting ended before its deadline")
        wait_until(lambda: self.table().func >= 2, "the deal phase after the deadline")
        self.assertGreaterEqual(self.clock.now(), deadline)
        self.assertEqual(self.table().bets[:2], [10, 0])

        # "X" leaves the table and gives the seat back.
        bob.type("X")
        bob.leaves()
        wait_until(lambda: self.seats()[1] == 0, "Bob's seat given back")
        self.assertEqual(self.seats()[0], ann.number())

        # A hung-up line: the seat is freed (the table goes with its last
        # player), the visit's minutes are credited to the bank and the
        # bulletin is rebuilt with it.
        before = game_records.players(self.game)["ANN ABLE"]
        bulletin = os.path.join(self.game.path, "TOLVHIGH.TXT")
        os.remove(bulletin)  # Bob's leaving wrote it
        ann.node.line.child.kill(signal.SIGHUP)
        ann.leaves()
        self.assertIsNone(self.table())
        after = game_records.players(self.game)["ANN ABLE"]
        self.assertGreaterEqual(after.timeon, 1)
        self.assertEqual(after.money - before.money, after.timeon - before.timeon)
        with open(bulletin, encoding="cp437") as text:
            first = text.read().split("Ann", 1)[1].splitlines()[0]
        self.assertEqual(first.split()[-1], str(after.money))

    def test_a_bet_still_typed_when_the_betting_ends_is_told_it_has_closed(self):
        ann = self.caller("Ann Able").arrive("Ann")
        ann.expect("join").type("Y")
        ann.expect("bet", timeout=30)
        ann.type("1")
        ann.expect("closed", timeout=60)
        ann.type("0\r")
        self.assertEqual(self.table().bets[0], 0)
        self.assertEqual(game_records.players(self.game)["ANN ABLE"].money, 100)
        ann.type("X")
        ann.leaves()

    def test_a_seated_number_is_refused_and_a_full_table_is_not_offered(self):
        ann = self.caller("Ann Able").arrive("Ann")
        ann.expect("join").type("Y")
        wait_until(lambda: self.seats() == [1, 0, 0, 0, 0], "Ann in seat 1 of a new table")

        # The same caller on a second node is refused a second seat.
        again = self.caller("Ann Able").arrive()
        again.expect("join").type("Y").expect("sorry")
        again.leaves()
        self.assertIn("Player already in game.", again.node.console())
        self.assertEqual(self.seats(), [1, 0, 0, 0, 0])

        names = ("Bob Baker", "Cy Cole", "Di Dunn", "Ed Eng")
        others = [self.caller(n).arrive(n.split()[0]) for n in names]
        for c in others:
            c.expect("join").type("Y")
        wait_until(lambda: 0 not in self.seats(), "a full table")

        # Table 1 full: the late caller is shown the tables, not asked to
        # sit at the full one; taking none is sorry.
        late = self.caller("Flo Fox").arrive("Flo")
        late.expect("floor").type("x").expect("sorry")
        late.leaves()
        self.assertFalse(late.saw("join"), "a caller at a full table was asked to sit")
        self.assertEqual(len(game_records.players(self.game)), 6)
        for c in [ann] + others:
            c.drop()
            c.check_rip()

    def test_the_sysop_may_change_the_limit_on_ansi_and_a_declined_seat_is_sorry(self):
        jane = self.caller("Jane Doe").arrive("Jane")  # TOLV.CTL names her the sysop
        if self.mode == "ansi":
            jane.expect("limit").type("Y").expect("new limit").type("5000\r")
            wait_until(lambda: game_records.table_limit(self.game) == 5000, "the new limit")
        jane.expect("join").type("n").expect("sorry")
        jane.leaves()
        if self.mode == "rip":
            self.assertFalse(jane.saw("limit"), "a RIP sysop was asked")
        self.assertEqual(game_records.table_limit(self.game), 5000 if self.mode == "ansi" else 100)
        self.assertIsNone(self.table(), "a declined caller took a seat")


class AnsiTableTest(TableScenarios, unittest.TestCase):
    mode = "ansi"

    def test_the_bet_prompt_offers_what_the_bank_allows_and_says_why_an_amount_is_refused(self):
        jane = self.caller("Jane Doe").arrive("Jane")  # the sysop raises the limit above her bank
        jane.expect("limit").type("Y").expect("new limit").type("500\r")
        jane.expect("join").type("Y")
        jane.expect_text("Place your bet, 5 to 100 ", timeout=30)
        for amount, why in (("300", "300 is more than your bank allows: 100 at the most."),
                            ("600", "600 is above the table's limit of 500."),
                            ("3", "3 is below the least bet of 5.")):
            jane.type(amount + "\r").expect_text(why)
        self.assertEqual(self.table().bets[0], 0)
        jane.type("X")
        jane.leaves()


class RipTableTest(TableScenarios, unittest.TestCase):
    mode = "rip"


if __name__ == "__main__":
    unittest.main()
