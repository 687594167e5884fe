"""The screenshot script captures the key screens from real nodes and
renders each to a PNG picture that shows what the README says it shows."""

import os
import subprocess
import tempfile
import unittest

import pyte

import rip_check
from tolv_harness import BUILD_DIR, COLUMNS, ROWS

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "screenshots.py")
SEATS = ("1 Ann", "2 Bobby", "3 Cy", "4 Di", "5 Eddie")
# Each picture and what must stand on it; a seat's own label is its alias
# alone, the others' are numbered. The banks follow from the known shoes
# and fixed bets: Cy's 100 less a bet of 20 doubled, then 80 paid for the
# doubled 20; Ann's 110 less a bet of 10 and the split's second 10.
PICTURES = {
    "title": ("Press any key to continue",),
    "chat": ("Message from seat 2:", "hot tonight, Ann.", "Then bet big"),
    "help": ("HOW TO PLAY BLACKJACK",),
    "table": (*SEATS[:2], "Cy", *SEATS[3:], "Bank:  80", "Bet: 20", "H hit", "D double"),
    "settlement": (*SEATS[:2], "Cy", *SEATS[3:], "Bank:  140"),
    "insurance": (*SEATS[:3], "Di", SEATS[4], "Bank:  80", "G go on", "I insurance"),
    "split": ("Ann", *SEATS[1:], "Bank:  90", "Bet: 20", "H hit"),  # both hands' stakes
    "high-scores": ("The Ten Best Banks", "Cy", "Ann", "Bobby", "Di", "Eddie"),
}

# The RIP opening names the BBS; at Eddie's turn (he stands on 12 against
# the dealer's six) every seat's alias, his bet and his buttons are drawn.
RIP_PICTURES = {
    "rip-title": (b"TOLVANE CASINO BLACKJACK", b"The Lucky Seven BBS", b"Press any key"),
    "rip-table": (b"Ann", b"Bobby", b"Cy", b"Di", b"Eddie", b"Hit", b"Stand"),
}


def screen_text(ansi):
    screen = pyte.Screen(COLUMNS, ROWS)
    pyte.ByteStream(screen).feed(ansi)
    return "\n".join(screen.display)


class ScreenshotsTest(unittest.TestCase):
    def test_every_key_screen_becomes_a_png_from_its_ansi_bytes(self):
        with tempfile.TemporaryDirectory(prefix="tolv-pictures-") as out:
            subprocess.run(["/usr/bin/python3", SCRIPT, BUILD_DIR, out], check=True,
                           timeout=240)
            for name, texts in PICTURES.items():
                with self.subTest(name):
                    with open(os.path.join(out, name + ".ans"), "rb") as ans:
                        ansi = ans.read()
                    self.assertIn(b"\x1b[", ansi)
                    shown = screen_text(ansi)
                    for text in texts:
                        self.assertIn(text, shown)
                    with open(os.path.join(out, name + ".png"), "rb") as png:
                        picture = png.read()
                    self.assertTrue(picture.startswith(b"\x89PNG\r\n\x1a\n"))
                    self.assertGreater(len(picture), 1000)
            # The RIP caller's screens are kept as the bytes the renderer
            # draws (scripts/screenshots.sh has it draw them).
            for name, texts in RIP_PICTURES.items():
                with self.subTest(name):
                    with open(os.path.join(out, name + ".rip"), "rb") as rip:
                        lines = rip.read()
                    self.assertEqual(rip_check.faults(lines), [])
                    joined = lines.replace(b"\\\r\n", b"")  # long lines go on after a backslash
                    for text in texts:
                        self.assertIn(text, joined)


if __name__ == "__main__":
    unittest.main()
