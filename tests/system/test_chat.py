"""Callers at one table writing to each other, on three real nodes sharing
one game directory and the accelerated clock. The table is held between
rounds, so no bet entry takes the callers' keys while they chat."""

import time
import unittest

import game_records
from game_records import wait_until
from table_store import TableStore
from test_table import CallersAtATable

# Where an ANSI caller's screen shows a received message (columns count
# from 1): the sender on the first row, the two lines of 21 below it.
FROM_ROW, LINE_COLUMN = 22, 5

BEAT_MARK = "Time left"  # every beat of a node shows the time left


class ChatCallers(CallersAtATable):
    def setUp(self):
        super().setUp()
        # Every screen drawn whole: the test paces itself by the beats of
        # the nodes, counted by the time left each beat writes (held between
        # rounds, it stays the same, so a node sending only changed cells
        # sends none), and reads the bytes a message is sent as.
        self.game.write_control(ScreenDiff="No")
        self.store = TableStore(self.game, self.clock.setting)
        self.store.hold_between_rounds(int(self.clock.now()) + 3600)

    def sit_down(self, name, alias):
        c = self.caller(name)
        c.arrive(alias).expect("join").type("Y")
        wait_until(lambda: c.number() in self.seats(), f"{name} seated")
        self.beats(c, 2)
        return c

    def beats(self, caller, n):
        """Waits until the caller's node has run `n` more beats."""
        start = caller.output().count(BEAT_MARK)
        end = time.time() + 20
        while caller.output().count(BEAT_MARK) < start + n:
            if time.time() > end or not caller.node.pump(0.05):
                raise AssertionError(f"{caller.name}: no beat; console {caller.node.console()!r}")

    def mark(self, caller):
        caller.node.pump(0.05)
        return len(caller.output())

    def shows(self, caller, text, since=0, timeout=20):
        end = time.time() + timeout
        while text not in caller.output()[since:]:
            if time.time() > end or not caller.node.pump(0.05):
                raise AssertionError(f"{caller.name}: {text!r} not shown")

    def not_shown(self, caller, text, since=0):
        if text in caller.output()[since:]:
            raise AssertionError(f"{caller.name}: {text!r} shown")

    def message(self, sender, receiver, line1, line2=""):
        """Waits until the chat file holds this message."""
        def stored():
            m = game_records.chat(self.game, sender, receiver)
            return m and (m.line1.rstrip(), m.line2.rstrip()) == (line1, line2)
        wait_until(stored, f"{line1!r} stored")

    def expect_received(self, caller, expected, timeout=10):
        """The received rows come to show `expected` (the sender row and two
        lines); they follow the sender row as the node draws them."""
        end = time.time() + timeout
        while self.received(caller) != expected and time.time() < end:
            caller.node.pump(0.05)
        self.assertEqual(self.received(caller), expected)

    def received(self, caller):
        """The sender row and the two received lines of an ANSI screen."""
        rows = caller.node.screen.display
        return (rows[FROM_ROW - 1].strip(),
                rows[FROM_ROW][LINE_COLUMN - 1:LINE_COLUMN - 1 + 21],
                rows[FROM_ROW + 1][LINE_COLUMN - 1:LINE_COLUMN - 1 + 21])


class AnsiChatTest(ChatCallers, unittest.TestCase):
    mode = "ansi"

    def test_messages_between_seats(self):
        ann = self.sit_down("Ann Able", "Ann")

        # Alone at the table: 'C' and 'O' open nothing.
        since = self.mark(ann)
        ann.type("C")
        self.beats(ann, 2)
        ann.type("O")
        self.beats(ann, 2)
        self.not_shown(ann, "Send a message", since)
        self.not_shown(ann, "Mute or unmute", since)

        bob = self.sit_down("Bob Baker", "Bob")
        cy = self.sit_down("Cy Cole", "Cy")
        self.assertEqual(self.seats(), [ann.number(), bob.number(), cy.number(), 0, 0])
        self.beats(ann, 1)

        # Seat 1 writes to seat 3: exactly the two lines, padded to 21.
        ann.type("C3Hello there\rSeat three here\r")
        self.shows(cy, "Message from seat 1:")
        self.expect_received(cy, ("Message from seat 1:", "Hello there".ljust(21),
                                  "Seat three here".ljust(21)))
        self.assertIn("Hello there" + " " * 10 + "\x1b", cy.output())
        self.not_shown(bob, "Hello there")

        # Two messages while seat 3 is not looking (typing one of its own):
        # only the second is shown.
        since = self.mark(cy)
        cy.type("C1busy")
        self.shows(cy, "Your message", since)
        ann.type("C3first one\r\rC3second one\r\r")
        self.message(1, 3, "second one")
        self.beats(cy, 3)
        self.not_shown(cy, "second one", since)
        cy.type("\r\r")
        self.shows(cy, "second one", since)
        self.not_shown(cy, "first one")
        self.shows(ann, "busy")

        # A muted seat is not heard; after unmuting, its latest newer
        # message is shown.
        since = self.mark(cy)
        cy.type("O1")
        self.shows(cy, "1:on  2:on", since)
        self.shows(cy, "1:MUTED  2:on", since)  # the new state, at once
        ann.type("C3muted one\r\rC3muted two\r\r")
        self.message(1, 3, "muted two")
        self.beats(cy, 3)
        self.not_shown(cy, "muted one", since)
        self.not_shown(cy, "muted two", since)
        unmuted = self.mark(cy)
        cy.type("O1")
        self.shows(cy, "1:MUTED  2:on", unmuted)
        self.shows(cy, "1:on  2:on", unmuted)
        self.shows(cy, "muted two", since)
        self.not_shown(cy, "muted one")

        # Escape sequences and control characters arrive as harmless
        # printable text, typed or planted in the file by anything else.
        since = self.mark(cy)
        ann.type("C3a\x1b[2Jb\x1b[31mc\x07d\re\x08f\x1b[Hg\x01h\r")
        self.message(1, 3, "abcd", "fgh")
        self.shows(cy, "abcd", since)
        self.expect_received(cy, ("Message from seat 1:", "abcd".ljust(21), "fgh".ljust(21)))
        self.store.send(2, 3, "\x1b[2J\x1b[1;31mX\x1b]0;t\x07", "\x1b[10;10Hy\x08\x01")
        self.shows(cy, "Message from seat 2:", since)
        self.expect_received(cy, ("Message from seat 2:", "?[2J?[1;31mX?]0;t?".ljust(21),
                                  "?[10;10Hy??".ljust(21)))
        self.assertIn("DEALER", cy.node.text(), "the screen was not erased")
        for byte in ("\x07", "\x08", "\x01", "\x1b]", "\x1b[10;10H"):
            self.not_shown(cy, byte, since)

        # The typing area open across several beats does not stall the
        # table: the writer's node goes on beating, the others go on
        # chatting, and the message arrives as typed. What comes for the
        # writer meanwhile waits until the message is sent.
        since = self.mark(ann)
        ann.type("C3s")
        self.shows(ann, "Your message", since)
        bob.type("C3meanwhile\r\rC1for Ann\r\r")
        for key in "lowly":
            self.beats(ann, 1)
            ann.type(key)
        self.shows(cy, "meanwhile")
        self.message(2, 1, "for Ann")
        self.beats(ann, 2)
        self.not_shown(ann, "for Ann", since)
        ann.type("\rsteady\r")
        self.message(1, 3, "slowly", "steady")
        self.shows(cy, "slowly")
        self.shows(ann, "for Ann", since)


class RipChatTest(ChatCallers, unittest.TestCase):
    mode = "rip"

    def test_messages_between_rip_callers(self):
        ann = self.sit_down("Ann Able", "Ann")
        bob = self.sit_down("Bob Baker", "Bob")
        self.beats(ann, 1)

        # The RIP text of a message is escaped, and padded to 21.
        ann.type("C2Hi|there!\r\\back\r")
        self.message(1, 2, "Hi|there!", "\\back")
        self.shows(bob, "Hi\\|there\\!" + " " * 12)
        self.shows(bob, "\\\\back" + " " * 16)

        since = self.mark(bob)
        self.store.send(1, 2, "\x1b[2J\x07!|1K|", "\x1b|*\r\n!|e")
        self.shows(bob, "?[2J?\\!\\|1K\\|", since)
        self.shows(bob, "?\\|*??\\!\\|e", since)

        bob.type("C1ok\rfine\r")
        self.shows(ann, "fine")
        for c in (ann, bob):
            c.check_rip()


if __name__ == "__main__":
    unittest.main()
