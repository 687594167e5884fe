"""Callers whose terminals have 24 rows, beside one with 25, at one table:
the node learns the rows (the terminal's answer to where its far corner is,
or a telnet client's window size) and lays the table out in them, so that
the key hint, the chat rows and the help's last line each stay whole; and
the redraw keys and every round's start, which wipe what the game did not
draw."""

import re
import unittest

from game_records import wait_until
from table_store import TableStore
from test_table import TEXTS, CallersAtATable
from tolv_harness import OVERLAY, Node

INFO_ROW = 19
HINT = "X leave the table   ? help   C chat   O mute a seat"
ALONE_HINT = "X leave the table   ? help"
SHORT_HINT = "X leave  ? help  C chat  O mute"
SHORT_HINT_COLUMN = 42
CHAT_ROWS = (22, 23, 24)
HELP_MORE = "-- press a key --"
COLOURS = re.compile(r"\^\[\[[0-9;]*m")


def help_lines():
    """The visible lines of the ANSI help in TOLVANE.OVR, pages run together."""
    lines, inside = [], False
    with open(OVERLAY, encoding="cp437") as overlay:
        for line in overlay.read().splitlines():
            if line.startswith("@@"):
                inside = line == "@@ANSI_HELP"
            elif inside and line != "%PAGE%":
                lines.append(COLOURS.sub("", line).rstrip())
    return lines


class RowsTest(CallersAtATable, unittest.TestCase):
    mode = "ansi"

    def setUp(self):
        super().setUp()
        # Between rounds the whole visit: no bet entry takes the keys.
        TableStore(self.game, self.clock.setting).hold_between_rounds(int(self.clock.now()) + 3600)

    def sit_down(self, name, alias, rows):
        c = self.caller(name, rows=rows)
        c.arrive(alias).expect("join").type("Y")
        wait_until(lambda: c.number() in self.seats(), f"{name} seated")
        return c

    def row(self, caller, number, column=1, width=80):
        return caller.node.row(number)[column - 1:column - 1 + width]

    def wait_row(self, caller, number, text, column=1):
        caller.node.wait_for(text)
        wait_until(lambda: caller.node.pump(0.05) and
                   self.row(caller, number, column, len(text)) == text,
                   f"{text!r} at row {number} of {caller.name}'s screen:\n{caller.node.text()}")

    def test_a_24_row_caller_sees_hint_chat_and_help_whole_and_apart(self):
        ann = self.sit_down("Ann Able", "Ann", rows=24)
        bob = self.sit_down("Bob Baker", "Bob", rows=25)

        # The hint, short, at the end of the bank row; on 25 rows its own row.
        self.wait_row(ann, INFO_ROW, SHORT_HINT, SHORT_HINT_COLUMN)
        self.assertEqual(self.row(ann, INFO_ROW, 1, 6), " Bank:")
        self.wait_row(bob, 25, " " + HINT)
        self.assertNotIn(SHORT_HINT, bob.node.text())

        # A message arrives while Ann types one of her own: the received
        # rows, the typing area and the hint, each whole.
        bob.type("C1Hello Ann\rfrom seat two\r")
        ann.node.wait_for("Message from seat 2:")
        ann.type("C2")
        ann.node.wait_for("Your message")
        ann.type("Hi")
        wait_until(lambda: ann.node.pump(0.05) and "Hi" in self.row(ann, 23, 42), "Ann's typing")
        rows = [self.row(ann, n) for n in CHAT_ROWS]
        self.assertEqual(rows[0][1:21], "Message from seat 2:")
        self.assertEqual(rows[1][4:25], "Hello Ann".ljust(21))
        self.assertEqual(rows[2][4:25], "from seat two".ljust(21))
        self.assertEqual(rows[0][41:77], "Your message (Enter: next line/send)")
        self.assertEqual(rows[1][41:47], "1> Hi ")
        self.assertEqual(rows[2][41:44], "2> ")
        # No hint while the chat has the keys; back, whole, once it is sent.
        self.assertEqual(self.row(ann, INFO_ROW, SHORT_HINT_COLUMN - 1), " " * 40)
        ann.type("\r\r")
        wait_until(lambda: bob.node.pump(0.05) and "Hi" in bob.node.text(), "Ann's message at Bob's")
        self.wait_row(ann, INFO_ROW, SHORT_HINT, SHORT_HINT_COLUMN)

        # The help: every line of every page shown, the prompt on the last
        # row of each screen and on no line of the text.
        ann.type("?")
        shown = []
        last_line = [line for line in help_lines() if line][-1]
        for _ in range(6):
            ann.node.wait_for(HELP_MORE)
            wait_until(lambda: ann.node.pump(0.05) and ann.node.row(24).strip() == HELP_MORE,
                       f"the prompt on row 24:\n{ann.node.text()}")
            screen = [ann.node.row(n).rstrip() for n in range(1, 24)]
            shown += screen
            ann.type(" ")
            if last_line in screen:
                break
            wait_until(lambda: ann.node.pump(0.05) and ann.node.row(1).rstrip() != screen[0],
                       "the next help screen")
        expected = help_lines()
        self.assertEqual([line for line in shown if line], [line for line in expected if line])
        self.wait_row(ann, INFO_ROW, SHORT_HINT, SHORT_HINT_COLUMN)


    def test_ctrl_r_and_ctrl_l_wipe_what_the_game_did_not_draw(self):
        ann = self.sit_down("Ann Able", "Ann", rows=25)
        self.wait_row(ann, 25, " " + ALONE_HINT)
        for key in ("\x12", "\x0c"):
            with self.subTest(key=key):
                # Written by something else on the caller's line (a BBS's
                # pop-up): only changed cells are sent, so it would stay.
                ann.node._stream.feed(b"\x1b[10;3H\x1b[41mPAGE FROM THE SYSOP\x1b[25;70Hecho")
                since = len(ann.node.raw)
                ann.type(key)
                wait_until(lambda: ann.node.pump(0.05) and "PAGE FROM" not in ann.node.text()
                           and "echo" not in ann.node.text(),
                           f"the screen afresh:\n{ann.node.text()}")
                self.assertIn(b"\x1b[2J", ann.node.raw[since:])
                self.wait_row(ann, 25, " " + ALONE_HINT)
                self.assertIn("DEALER", ann.node.row(2))
                self.assertIn("Bank:", ann.node.row(INFO_ROW))

    def test_a_telnet_clients_window_size_gives_the_rows_without_asking(self):
        for window_rows, screen_rows, hint_row in ((24, 24, INFO_ROW), (40, 25, 25)):
            with self.subTest(window_rows=window_rows):
                node = Node.on_socket(self.game, window_rows=window_rows, rows=screen_rows,
                                      clock=self.clock.setting,
                                      drop_args={"name": f"Tel Net{window_rows}"})
                self.addCleanup(node.hang_up)
                node.wait_for("Press any key to continue").type("k")
                node.wait_for(TEXTS["ansi"]["enrol"]).type("Y")
                node.wait_for(TEXTS["ansi"]["alias"]).type(f"T{window_rows}\r")
                node.wait_for(TEXTS["ansi"]["join"]).type("Y")
                node.wait_for(ALONE_HINT)
                self.assertIn(ALONE_HINT, node.row(hint_row))
                self.assertNotIn(b"\x1b[6n", node.raw)


class RoundRepaintTest(CallersAtATable, unittest.TestCase):
    mode = "ansi"

    def test_each_round_starts_from_a_whole_drawing(self):
        ann = self.caller("Ann Able")
        ann.arrive("Ann").expect("join").type("Y")
        ann.expect("bet")
        ann.node._stream.feed(b"\x1b[10;3H\x1b[41mPAGE FROM THE SYSOP\x1b[25;70Hecho")
        since = len(ann.node.raw)
        # She sits the round out; the next round's betting draws the table
        # whole, and with it goes what the game did not draw.
        ann.type("0\r")
        wait_until(lambda: ann.node.pump(0.05) and b"\x1b[2J" in ann.node.raw[since:]
                   and TEXTS["ansi"]["bet"] in ann.node.text()
                   and "PAGE FROM" not in ann.node.text() and "echo" not in ann.node.text(),
                   f"the next round drawn whole:\n{ann.node.text()}", timeout=90)
        self.assertIn("DEALER", ann.node.row(2))
