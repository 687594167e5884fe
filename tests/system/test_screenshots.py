"""The screenshot script captures the key screens from real nodes and
renders each to a PNG picture."""

import os
import subprocess
import tempfile
import unittest

from tolv_harness import BUILD_DIR

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "screenshots.py")
PICTURES = ("title", "chat", "table", "help", "insurance", "split", "settlement",
            "high-scores")


class ScreenshotsTest(unittest.TestCase):
    def test_every_key_screen_becomes_a_png_from_its_ansi_bytes(self):
        with tempfile.TemporaryDirectory(prefix="tolv-pictures-") as out:
            subprocess.run(["/usr/bin/python3", SCRIPT, BUILD_DIR, out], check=True,
                           timeout=240)
            for name in PICTURES:
                with self.subTest(name):
                    with open(os.path.join(out, name + ".ans"), "rb") as ans:
                        self.assertIn(b"\x1b[", ans.read())
                    with open(os.path.join(out, name + ".png"), "rb") as png:
                        picture = png.read()
                    self.assertTrue(picture.startswith(b"\x89PNG\r\n\x1a\n"))
                    self.assertGreater(len(picture), 1000)


if __name__ == "__main__":
    unittest.main()
