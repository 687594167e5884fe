"""Only the cells that change reach an ANSI caller (TOLV.CTL ScreenDiff Yes),
and the caller sees the very screen the whole drawing (ScreenDiff No) gives.
Two callers play the same rounds from the same shoes at the same speed in
both settings, in both character sets; the screen of the caller in seat 1,
cell by cell and colour by colour, must be the same at every step where it
waits for that caller, and the difference must cost far fewer bytes."""

import time
import unittest

import pyte

import game_records
from game_records import wait_until
import test_rounds
from test_rounds import A, K, Q

# Shoes: a stand on 20 against 17; a hit to 21 against a bust; a push.
SHOES = [
    [10, 9, 7, K, 9, 10, 9],
    [5, 10, 10, 6, 7, 8, 6, 10],
    [K, Q, 9, 8, 8, 9, 10],
]
PROMPT_BET = "Place your bet,"
PROMPT_OFFERS = "go on"
PROMPT_TURN = "hit"


class Cp437Stream(pyte.Stream):
    """A BBS terminal's reading of the line: every byte one CP437 glyph, the
    card suits 3..6 included (pyte itself reads UTF-8, where a lone byte of
    a pair shows differently, and skips the suits as controls)."""

    SUITS = {3: "\u2665", 4: "\u2666", 5: "\u2663", 6: "\u2660"}

    def feed(self, data):
        super().feed(data.decode("cp437").translate(self.SUITS))


def picture(node):
    """What a caller sees: each cell's character, background and, unless
    the cell is blank, its foreground and brightness."""
    rows = []
    for y in range(node.screen.lines):
        line = node.screen.buffer[y]
        cells = []
        for x in range(node.screen.columns):
            c = line[x]
            cells.append((c.data, c.bg) if c.data == " " else (c.data, c.bg, c.fg, c.bold))
        rows.append(cells)
    return rows


class ScreenDiffTest(test_rounds.RoundTable, unittest.TestCase):
    mode = "ansi"

    def settle(self, seconds=0.4):
        end = time.time() + seconds
        while time.time() < end:
            self.pump_all()
            time.sleep(0.02)

    def on_screen(self, caller, text, timeout=30):
        wait_until(lambda: (self.pump_all() or text in caller.node.text()), f"{text!r} shown",
                   timeout=timeout)

    def play(self, diff, charset):
        """The pictures of seat 1's screen at each of its prompts, and the
        bytes its node sent for the rounds."""
        self.game.write_control(ScreenDiff="Yes" if diff else "No", Charset=charset)
        al, bob = self.caller("Al Ames"), self.caller("Bob Baker")
        # pyte erases only the cells written before; a terminal erases all.
        for y in range(al.node.screen.lines):
            for x in range(al.node.screen.columns):
                al.node.screen.buffer[y][x] = al.node.screen.default_char
        if charset == "CP437":
            al.node._stream = Cp437Stream(al.node.screen)
        for c in (al, bob):
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
            wait_until(lambda: c.name in game_records.players(self.game) and
                       c.number() in self.seats(), f"{c.name} seated", timeout=60)
        pictures = []
        self.on_screen(al, PROMPT_BET, timeout=60)
        self.on_screen(bob, PROMPT_BET, timeout=60)
        sent = len(al.node.raw)
        for shoe in SHOES:
            self.settle()
            pictures.append(("bet", picture(al.node)))
            self.put_shoe(shoe)
            bob.type("10\r")
            self.settle()
            al.type("10\r")
            for step, prompt, key in (("offers", PROMPT_OFFERS, "G"), ("turn", PROMPT_TURN, None)):
                self.on_screen(al, prompt)
                if step == "offers":
                    self.on_screen(bob, prompt)
                    bob.type("G")
                self.settle()
                pictures.append((step, picture(al.node)))
                al.type(key or ("H" if shoe is SHOES[1] else "S"))
            if shoe is SHOES[1]:
                self.on_screen(al, PROMPT_TURN)
                al.type("S")
            self.on_screen(bob, PROMPT_TURN)
            bob.type("S")
            self.on_screen(al, PROMPT_BET)
        self.settle()
        pictures.append(("end", picture(al.node)))
        return pictures, len(al.node.raw) - sent

    def compare(self, charset):
        whole, whole_bytes = self.play(False, charset)
        for c in self.callers:
            c.drop()
        self.tearDown()
        self.setUp()
        changes, changes_bytes = self.play(True, charset)
        self.assertEqual([step for step, _ in changes], [step for step, _ in whole])
        for n, ((step, expected), (_, got)) in enumerate(zip(whole, changes)):
            for y, (want, have) in enumerate(zip(expected, got)):
                for x, (a, b) in enumerate(zip(want, have)):
                    self.assertEqual(a, b, f"{charset}: picture {n} ({step}), column {x + 1} row {y + 1}")
        self.assertLess(changes_bytes, whole_bytes / 2, (changes_bytes, whole_bytes))

    def test_the_difference_shows_what_the_whole_drawing_shows_cp437(self):
        self.compare("CP437")

    def test_the_difference_shows_what_the_whole_drawing_shows_utf8(self):
        self.compare("UTF8")


if __name__ == "__main__":
    unittest.main()
