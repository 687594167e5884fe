"""Only the cells that change reach an ANSI caller (TOLV.CTL ScreenDiff Yes),
and the caller sees the very screen the whole drawing (ScreenDiff No) gives.

Two callers play whole rounds from known shoes with every screen drawn
whole, and what the node of the caller in seat 1 sent, piece by piece as it
came, is run through the node's own screen layer (screen_diff_tool) for each
character set the line may send: after every piece the caller's screen, cell
by cell and colour by colour, must be the one the whole drawing shows; a
piece that changes nothing on the screen must send nothing; and the
difference must cost far fewer bytes. One recording serves both: two runs
of a table never reach a prompt at the same moment of their beats. (Every
other system test plays with only the changes sent.) And at a table where
nothing happens, a caller is sent nothing at all."""

import glob
import os
import struct
import subprocess
import time
import unittest

import pyte

import game_records
from game_records import wait_until
from table_store import TableStore
import test_rounds
from test_rounds import K, Q
from tolv_harness import COLUMNS, ROWS

SCREEN_DIFF_TOOL = os.environ.get("TOLV_SCREEN_DIFF_TOOL", "screen_diff_tool")
# Recordings kept because their pieces split where a live run seldom does:
# every failing recording found goes here (the live test writes its own
# beside the build when it fails).
RECORDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen_diff_recordings")
FAILED_RECORDINGS = os.path.join(os.path.abspath(os.environ.get("TOLV_BUILD_DIR", "build")),
                                 "screen-diff-failures")

# Shoes: a stand on 20 against 17; a hit to 21 against a bust; a push.
SHOES = [
    [10, 9, 7, K, 9, 10, 9],
    [5, 10, 10, 6, 7, 8, 6, 10],
    [K, Q, 9, 8, 8, 9, 10],
]
PROMPT_BET = "Place your bet,"
PROMPT_OFFERS = "go on"
PROMPT_TURN = "hit"
CLEAR = b"\x1b[2J"


GLYPHS = {3: "\u2665", 4: "\u2666", 5: "\u2663", 6: "\u2660", 0x10: "\u25ba"}


class Cp437Stream(pyte.Stream):
    """A BBS terminal's reading of the line: every byte one CP437 glyph, the
    card suits 3..6 and the turn mark 0x10 included (pyte itself reads
    UTF-8, where a lone byte of a pair shows differently, and skips those
    bytes as controls)."""

    def feed(self, data):
        super().feed(data.decode("cp437").translate(GLYPHS))


class SkippingStream(pyte.Stream):
    """A terminal that takes the bytes below 0x20 as controls: it draws
    nothing for the suits and the mark and leaves the cursor where it was."""

    def feed(self, data):
        super().feed(data.decode("cp437").translate(dict.fromkeys(GLYPHS)))


def terminal(stream=Cp437Stream):
    """A screen as a terminal shows it, and the stream that feeds it."""
    screen = pyte.Screen(COLUMNS, ROWS)
    # pyte erases only the cells written before; a terminal erases all.
    for y in range(ROWS):
        for x in range(COLUMNS):
            screen.buffer[y][x] = screen.default_char
    return screen, stream(screen)


def picture(screen):
    """What a caller sees: each cell's character, background and, unless
    the cell is blank, its foreground and brightness."""
    rows = []
    for y in range(ROWS):
        line = screen.buffer[y]
        cells = []
        for x in range(COLUMNS):
            c = line[x]
            cells.append((c.data, c.bg) if c.data == " " else (c.data, c.bg, c.fg, c.bold))
        rows.append(cells)
    return rows


def framed(pieces):
    """Pieces in the framing screen_diff_tool reads and writes."""
    return b"".join(struct.pack("<I", len(p)) + p for p in pieces)


def unframed(data):
    pieces, at = [], 0
    while at < len(data):
        size, = struct.unpack_from("<I", data, at)
        pieces.append(data[at + 4:at + 4 + size])
        at += 4 + size
    return pieces


def differences(pieces, charset):
    """What the screen layer sends for each piece of a whole drawing."""
    return unframed(subprocess.run([SCREEN_DIFF_TOOL, charset], input=framed(pieces), stdout=subprocess.PIPE,
                                   check=True).stdout)


class DifferenceCheck:
    def check_difference(self, pieces, name):
        """After every piece, the difference shows what the whole drawing
        shows, on a terminal that draws the glyphs below 0x20 and (but for
        the glyphs' own cells) on one that skips them; a piece that changes
        nothing sends nothing; and the difference costs far fewer bytes."""
        whole_bytes = sum(len(p) for p in pieces)
        for charset in ("CP437", "UTF8"):
            sent = differences(pieces, charset)
            self.assertEqual(len(sent), len(pieces))
            whole, whole_stream = terminal()
            shown, shown_stream = terminal()
            skipping, skipping_stream = terminal(SkippingStream)
            before = (picture(whole), (whole.cursor.x, whole.cursor.y))
            # Until the first clear the layer cannot know the screen and
            # sends what comes as it is (the terminal query among it).
            known = False
            for n, (piece, difference) in enumerate(zip(pieces, sent)):
                whole_stream.feed(piece)
                shown_stream.feed(difference)
                skipping_stream.feed(difference)
                expected = picture(whole)
                for reading, got in (("drawing the glyphs", picture(shown)),
                                     ("skipping the glyphs", picture(skipping))):
                    for y, (want, have) in enumerate(zip(expected, got)):
                        for x, (a, b) in enumerate(zip(want, have)):
                            if reading == "skipping the glyphs" and a[0] in GLYPHS.values():
                                continue
                            self.assertEqual(a, b, f"{name}, {charset}, {reading}: piece {n}, column {x + 1}"
                                                   f" row {y + 1}: {piece!r} sent as {difference!r}")
                after = (expected, (whole.cursor.x, whole.cursor.y))
                if after == before and known:
                    self.assertEqual(difference, b"", f"{name}, {charset}: piece {n} changes nothing: {piece!r}")
                before = after
                known = known or CLEAR in piece
            changes_bytes = sum(len(d) for d in sent)
            self.assertLess(changes_bytes, whole_bytes / 2, (name, charset, changes_bytes, whole_bytes))


class ScreenDiffTest(DifferenceCheck, test_rounds.RoundTable, unittest.TestCase):
    mode = "ansi"

    def settle(self, seconds=0.4):
        end = time.time() + seconds
        while time.time() < end:
            self.pump_all()
            time.sleep(0.02)

    def on_screen(self, caller, text, timeout=30):
        wait_until(lambda: (self.pump_all() or text in caller.node.text()), f"{text!r} shown",
                   timeout=timeout)

    def sit_down(self, callers):
        for c in callers:
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
            wait_until(lambda: c.name in game_records.players(self.game) and
                       c.number() in self.seats(), f"{c.name} seated", timeout=60)

    def record_rounds(self):
        """The pieces Al's node sent, every screen drawn whole, from its
        start through the rounds of SHOES."""
        self.game.write_control(ScreenDiff="No", Charset="CP437")
        al, bob = self.caller("Al Ames"), self.caller("Bob Baker")
        pieces = []
        read = al.node.line.read

        def recorded(timeout):
            data = read(timeout)
            if data:
                pieces.append(bytes(data))
            return data
        al.node.line.read = recorded
        self.sit_down((al, bob))
        self.on_screen(al, PROMPT_BET, timeout=60)
        self.on_screen(bob, PROMPT_BET, timeout=60)
        for shoe in SHOES:
            self.settle()
            self.put_shoe(shoe)
            bob.type("10\r")
            self.settle()
            al.type("10\r")
            for prompt, key in ((PROMPT_OFFERS, "G"), (PROMPT_TURN, "H" if shoe is SHOES[1] else "S")):
                self.on_screen(al, prompt)
                if prompt == PROMPT_OFFERS:
                    self.on_screen(bob, prompt)
                    bob.type("G")
                self.settle()
                al.type(key)
            if shoe is SHOES[1]:
                self.on_screen(al, PROMPT_TURN)
                al.type("S")
            self.on_screen(bob, PROMPT_TURN)
            bob.type("S")
            self.on_screen(al, PROMPT_BET)
        self.settle()
        return pieces

    def test_the_difference_shows_what_the_whole_drawing_shows_in_both_charsets(self):
        pieces = self.record_rounds()
        try:
            self.check_difference(pieces, "live")
        except AssertionError:
            os.makedirs(FAILED_RECORDINGS, exist_ok=True)
            kept = os.path.join(FAILED_RECORDINGS, f"{int(time.time())}.pieces")
            with open(kept, "wb") as f:
                f.write(framed(pieces))
            print(f"the failing recording is kept as {kept}: add it to {RECORDINGS}")
            raise

    def test_a_caller_whose_screen_stays_is_sent_nothing(self):
        """Two callers at a table held between rounds: the nodes beat on,
        and once the screens are drawn nothing on them changes."""
        self.game.write_control(Charset="CP437")
        TableStore(self.game, self.clock.setting).hold_between_rounds(int(self.clock.now()) + 3600)
        al, bob = self.caller("Al Ames"), self.caller("Bob Baker")
        self.sit_down((al, bob))
        self.on_screen(al, "Time left 999s")
        # Quiet for 20 game seconds: ten beats of each node (the beat is a
        # second a seated caller, two at least).
        quiet_seconds = 20 / self.clock.speed
        quiet_since, sent = time.time(), len(al.node.raw)
        end = time.time() + 60
        while time.time() - quiet_since < quiet_seconds:
            self.assertLess(time.time(), end, f"Al's node kept sending: {bytes(al.node.raw[sent:])!r}")
            self.pump_all()
            if len(al.node.raw) != sent:
                quiet_since, sent = time.time(), len(al.node.raw)
            time.sleep(0.05)


class KeptRecordingsTest(DifferenceCheck, unittest.TestCase):
    def test_the_kept_recordings(self):
        recordings = sorted(glob.glob(os.path.join(RECORDINGS, "*.pieces")))
        self.assertTrue(recordings, RECORDINGS)
        for path in recordings:
            with self.subTest(os.path.basename(path)):
                with open(path, "rb") as f:
                    self.check_difference(unframed(f.read()), os.path.basename(path))


if __name__ == "__main__":
    unittest.main()
