"""The README's play command: scripts/play.sh lays out a game directory and
starts a local node in it, the sysop as the caller."""

import os
import shutil
import tempfile
import unittest

from tolv_harness import BUILT_AS_THE_SCRIPTS_BUILD, SOURCE_ROOT, GameDir, Node

PLAY = os.path.join(SOURCE_ROOT, "scripts", "play.sh")


@unittest.skipUnless(BUILT_AS_THE_SCRIPTS_BUILD,
                     "the suite was not built in build/ as the README's commands build it")
class PlayCommandTest(unittest.TestCase):
    def test_play_lays_out_a_game_directory_and_keeps_it_between_runs(self):
        where = tempfile.mkdtemp(prefix="tolv-play-")
        self.addCleanup(shutil.rmtree, where, ignore_errors=True)
        game = GameDir.existing(where)
        os.environ["TOLV_GAME_DIR"] = os.path.join(where, "game-dir")
        self.addCleanup(os.environ.pop, "TOLV_GAME_DIR")
        for visit in ("first", "second"):
            with self.subTest(visit):
                node = Node(game, program=PLAY)
                node.wait_for("Press any key to continue", timeout=120).type("k")
                node.wait_for("Welcome to the Tolvane").type("n")
                self.assertEqual(node.wait_exit(), 0)
                game_dir = os.environ["TOLV_GAME_DIR"]
                self.assertLessEqual({"DATA", "TOLV.CTL", "TOLVANE.OVR"}, set(os.listdir(game_dir)))
                self.assertIn("Player.dat", os.listdir(os.path.join(game_dir, "DATA")))
                if visit == "first":
                    with open(os.path.join(game_dir, "TOLV.CTL"), "a") as edited:
                        edited.write("; the sysop's own line\n")
        with open(os.path.join(os.environ["TOLV_GAME_DIR"], "TOLV.CTL")) as kept:
            self.assertTrue(kept.read().endswith("; the sysop's own line\n"))


if __name__ == "__main__":
    unittest.main()
