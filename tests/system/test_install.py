"""`cmake --install` lays out a game directory a node can start in as it is."""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

from tolv_harness import SOURCE_ROOT, GameDir, Node

JOIN_CASINO = "Welcome to the Tolvane"


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.game = GameDir.installed()
        self.addCleanup(self.game.remove)
        self.prefix = self.game.path

    def test_first_node_in_a_fresh_install_creates_the_game_files(self):
        self.assertEqual(sorted(os.listdir(self.prefix)),
                         ["DATA", "TOLV.CTL", "TOLVANE.OVR", "tolvane", "tolvane-telnet",
                          "tolvcheck", "tolvsysop", "tolvutil"])
        for program in ("tolvane", "tolvutil", "tolvcheck", "tolvsysop", "tolvane-telnet"):
            self.assertTrue(os.access(os.path.join(self.prefix, program), os.X_OK), program)
        self.assertEqual(self.game.data_files(), [])

        # The sample TOLV.CTL as installed; the BBS passes the drop file.
        node = Node(self.game, args=[f"/D{self.game.door32()}"],
                    program=os.path.join(self.prefix, "tolvane"))
        node.wait_for("Press any key").type("k")
        node.wait_for(JOIN_CASINO).type("n")
        self.assertEqual(node.wait_exit(), 0)
        self.assertLessEqual({"Chat.dat", "Jack1.dat", "Player.dat"}, set(self.game.data_files()))

    def test_installing_again_keeps_the_sysops_settings_screens_and_data(self):
        ctl = os.path.join(self.prefix, "TOLV.CTL")
        with open(ctl, "a") as edited:
            edited.write("Inactivity 3\n")
        overlay = os.path.join(self.prefix, "TOLVANE.OVR")
        with open(overlay, "rb") as installed:
            original = installed.read()
        for edit in (b"first edit", b"second edit"):
            with open(overlay, "ab") as edited:
                edited.write(edit)
            self.game.install()
        for n, edit in ((1, b"first edit"), (2, b"second edit")):
            with open(f"{overlay}.~{n}~", "rb") as kept:
                self.assertEqual(kept.read(), original + edit)
        with open(overlay, "rb") as fresh:
            self.assertEqual(fresh.read(), original)

        data_file = self.game.data_path("Player.dat")
        with open(data_file, "wb") as data:
            data.write(b"records")
        self.game.install()
        with open(ctl) as kept:
            self.assertTrue(kept.read().endswith("Inactivity 3\n"))
        with open(data_file, "rb") as data:
            self.assertEqual(data.read(), b"records")


class SysopBuildTest(unittest.TestCase):
    def test_the_guides_build_makes_the_four_programs_only(self):
        with open(os.path.join(SOURCE_ROOT, "docs", "SYSOP.md")) as guide:
            configure = next(line.split() for line in guide
                             if line.strip().startswith("cmake -S . -B build"))
        build = tempfile.mkdtemp(prefix="tolv-sysop-build-")
        self.addCleanup(shutil.rmtree, build, True)
        configure[configure.index("build")] = build
        subprocess.run(configure, cwd=SOURCE_ROOT, check=True, stdout=subprocess.DEVNULL)
        targets = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], check=True,
                                 capture_output=True, text=True).stdout.splitlines()
        programs = {os.path.basename(line.split(":")[0]) for line in targets
                    if ": CXX_EXECUTABLE_LINKER" in line}
        self.assertEqual(programs, {"tolvane", "tolvutil", "tolvcheck", "tolvsysop"},
                         shlex.join(configure))


if __name__ == "__main__":
    unittest.main()
