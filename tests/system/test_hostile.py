"""Hostile names on real nodes: a caller whose drop file carries control
bytes in the name sits down under an alias full of escape sequences and RIP
command characters (filed by another process, as the sysop's utility or any
program could), and the ANSI and RIP callers at the table get only harmless
text: the payload never reaches their terminals unescaped. (Hostile chat
lines between nodes: test_chat.)"""

import unittest

import game_records
from game_records import wait_until
from player_store import PlayerStore
from test_rounds import BET, BET_RIP, RoundTable
from test_table import Caller

# Each piece would act on a terminal if it went out as it stands: an OSC
# setting the window title and ringing the bell, a cursor jump, an 8-bit
# CSI (0x9B, as a surrogate escape: one byte on the tool's command line)
# and, on RIP, a second command and an escaped backslash run into the text.
ALIAS = "x|1K!|*\\" + "\x1b]0;P\x07" + "\x1b[99H" + "\udc9b2J"
# The game's lines are UTF-8 here: 0x9B is the CP437 cent sign, never the
# C1 control U+009B; RIP text is 7-bit.
ANSI_SHOWN = "x|1K!|*\\" + "?]0;P?" + "?[99H" + "\u00a2" + "2J"
RIP_SHOWN = "x\\|1K\\!\\|*\\\\" + "?]0;P?" + "?[99H" + "?2J"
NAME = "Eve\x1b[2J\x07\x08\x01 Evil"


class HostileNamesTest(RoundTable, unittest.TestCase):

    def test_a_hostile_alias_reaches_ansi_and_rip_callers_as_text(self):
        ann = Caller(self.game, self.clock, "Ann Able", "ansi")
        bob = Caller(self.game, self.clock, "Bob Baker", "rip")
        eve = Caller(self.game, self.clock, NAME, "ansi")
        self.callers += [ann, bob, eve]
        for c, alias in ((ann, "Ann"), (bob, "Bob"), (eve, "Eve")):
            c.arrive(alias).expect("join")
        eve_record = next(p for p in game_records.players(self.game).values() if p.alias == "Eve")
        self.assertEqual(eve_record.name, "EVE[2J EVIL", "control bytes of the drop file kept")
        PlayerStore(self.game).set_alias(eve_record.number, ALIAS)
        for c in (ann, bob, eve):
            c.type("Y")
        wait_until(lambda: self.pump_all() or 0 not in self.seats()[:3], "all three seated")

        # Labels of the other seats are drawn with their cards: one deal.
        for c in (ann, bob, eve):
            c.seen = c.mark()
        for c in (ann, bob, eve):
            self.answer(c, BET if c.mode == "ansi" else BET_RIP, "10\r")
        self.wait_text(ann, ANSI_SHOWN)
        self.wait_text(bob, RIP_SHOWN)
        for c, payloads in ((ann, ("\x1b]", "\x07", "\x1b[99H", "\xc2\x9b")),
                            (bob, ("\x1b]", "\x07", "\x1b[99H", "\x9b", "x|1K", "\xc2"))):
            sent = c.output()
            for payload in payloads:
                self.assertFalse(payload in sent, f"{c.name}: {payload!r} went out")
        bob.check_rip()


if __name__ == "__main__":
    unittest.main()
