"""TOLVANE's start-up and its ends, run as a BBS runs it."""

import os
import re
import subprocess
import tempfile
import unittest

import game_records
from player_store import PlayerStore
from tolv_harness import TOLVANE, GameDir, Node, accelerated_clock

TITLE = "C  A  S  I  N  O"
PAUSE = "Press any key to continue"
# A new caller is offered to join the casino; any key but Y declines, and
# the visit ends.
JOIN_CASINO = "Welcome to the Tolvane"


class StartupTest(unittest.TestCase):
    def setUp(self):
        self.game = GameDir()

    def tearDown(self):
        self.game.remove()

    def test_each_drop_file_kind_shows_the_title_and_ends_normally(self):
        drops = {
            "DOOR32.SYS": lambda: self.game.door32(),
            "DOOR.SYS": lambda: self.game.door_sys(),
            "DORINFO1.DEF": lambda: self.game.dorinfo(),
        }
        for kind, write in drops.items():
            with self.subTest(kind):
                node = Node(self.game, args=[f"/D{write()}"])
                node.wait_for(TITLE).wait_for(PAUSE)
                self.assertEqual(node.row(22).strip("║ "), "Test Harbour BBS")
                node.type("k")
                node.wait_for(JOIN_CASINO).type("n")
                self.assertEqual(node.wait_exit(), 0)
                self.assertRegex(node.console(), r"^Share\.exe (not )?detected")
        self.assertLessEqual(
            {"Chat.IX", "Chat.dat", "Jack1.IX", "Jack1.dat", "Player.IX", "Player.dat"},
            set(self.game.data_files()))

    def test_help_prints_the_usage_wherever_it_is_run(self):
        with tempfile.TemporaryDirectory() as elsewhere:  # no TOLV.CTL, no DATA
            for args in (["--help"], ["-h"], ["/Dnowhere/door32.sys", "/N3", "--help"]):
                with self.subTest(args=args):
                    done = subprocess.run([TOLVANE, *args], cwd=elsewhere, capture_output=True,
                                          text=True, timeout=30)
                    self.assertEqual(done.returncode, 0)
                    self.assertTrue(done.stdout.startswith("usage: tolvane "), done.stdout)
                    self.assertIn("/D<path>", done.stdout)
                    self.assertEqual(done.stderr, "")
                    self.assertEqual(os.listdir(elsewhere), [])

    def test_missing_overlay_ends_with_code_one_on_one_console_line(self):
        game = GameDir(overlay=False)
        try:
            node = Node(game, args=[f"/D{game.door32()}"])
            self.assertEqual(node.wait_exit(), 1)
            self.assertRegex(node.console(),
                             r"^Share\.exe (not )?detected\nOverlay Manager initialization failed\.\n$")
            self.assertEqual(game.data_files(), [])
        finally:
            game.remove()

    def test_a_mode_neither_ansi_nor_rip_ends_before_any_data_file(self):
        node = Node(self.game, args=[f"/D{self.game.door32(emulation=0)}"])
        node.wait_for(" unknown graphical type...... ending")
        self.assertEqual(node.wait_exit(), 0)
        self.assertEqual(self.game.data_files(), [])
        self.assertIn("The caller's display mode is plain text, neither ANSI nor RIP", node.console())

    def test_carrier_loss_mid_visit_ends_normally_and_closes_the_files(self):
        node = Node(self.game, args=[f"/D{self.game.door32()}"])
        node.wait_for(PAUSE)
        node.hang_up()
        self.assertEqual(node.wait_exit(), 0)
        self.assertIn("Carrier Dropped, returning to BBS.", node.console())
        self.assertFalse(os.path.exists(os.path.join(self.game.path, "SEFARO.ERR")))
        # The files were closed whole: the next caller's node opens them and plays on.
        sizes = {name: os.path.getsize(self.game.data_path(name)) for name in self.game.data_files()}
        again = Node(self.game, args=[f"/D{self.game.door32()}"])
        again.wait_for(PAUSE).type("k")
        again.wait_for(JOIN_CASINO).type("n")
        self.assertEqual(again.wait_exit(), 0)
        self.assertEqual(
            {name: os.path.getsize(self.game.data_path(name)) for name in self.game.data_files()},
            sizes, "a second start finds the files, seeded once")

    def test_time_left_runs_out_at_the_prompt(self):
        node = Node(self.game, args=[f"/D{self.game.door32(minutes=1)}"],
                    clock=accelerated_clock(30))
        node.wait_for(PAUSE)
        node.wait_for("(*** Time limit exceeded ***)", timeout=8)
        self.assertEqual(node.wait_exit(), 0)
        self.assertIn("(*** Time limit exceeded ***)", node.console())

    def test_no_time_left_ends_the_visit_before_the_sign_in_changes_anything(self):
        PlayerStore(self.game).enrol([("JOHN PUBLIC", "John", 50, 0)])
        before = game_records.players(self.game)["JOHN PUBLIC"]
        for minutes in (0, -5):
            with self.subTest(minutes=minutes):
                # A later day: a sign-in would pay the allowance.
                node = Node(self.game, args=[f"/D{self.game.door32(minutes=minutes)}"],
                            clock=accelerated_clock(1, origin="20991231120000"))
                self.assertEqual(node.wait_exit(), 0)
                self.assertIn("(*** Time limit exceeded ***)", node.console())
                after = game_records.players(self.game)["JOHN PUBLIC"]
                self.assertEqual((after.money, after.stamp), (50, before.stamp))

    def test_local_mode_needs_no_drop_file(self):
        node = Node(self.game, args=["/L"])
        node.wait_for(TITLE).wait_for(PAUSE).type("\r")
        node.wait_for(JOIN_CASINO).type("n")
        self.assertEqual(node.wait_exit(), 0)

    def test_rip_caller_sees_the_opening_scene(self):
        node = Node(self.game, args=[f"/D{self.game.door32(emulation=3)}"])
        node.wait_for("!|1U").wait_for("!|1F010000FACE01.ICN")
        self.assertIn(b"|@7452Test Harbour BBS\r", node.raw)  # centred in the box
        node.type("0\r")  # the terminal has no face icons
        node.type("k")
        node.type("n")  # declines to join the casino
        node.wait_for("!|*|1K|#|#|#")
        self.assertEqual(node.wait_exit(), 0)


class ConsoleOnTheCallersLineTest(unittest.TestCase):
    """Some BBSes start a door with standard error on the caller's own
    terminal or socket: the console's lines must go to the node log, or
    nowhere, and never to the caller."""

    def setUp(self):
        self.game = GameDir(NodeLog="node{node}.log")

    def tearDown(self):
        self.game.remove()

    def node_log(self, node=1):
        with open(os.path.join(self.game.path, f"node{node}.log"), "rb") as log:
            return log.read().decode("cp437")

    def test_the_caller_gets_screens_only_and_the_node_log_every_line(self):
        cases = {
            "RIP on a pseudo-terminal": lambda: Node(
                self.game, args=[f"/D{self.game.door32(emulation=3)}"], console_on_line=True),
            "ANSI over a telnet socket": lambda: Node.on_socket(
                self.game, drop_args={"node": 2}, console_on_line=True),
        }
        for case, start in cases.items():
            with self.subTest(case):
                node = start()
                node.wait_for(PAUSE if "ANSI" in case else "!|1U")
                if "RIP" in case:
                    self.assertTrue(node.raw.startswith(b"!|"), bytes(node.raw[:80]))
                node.hang_up()
                self.assertEqual(node.wait_exit(), 0)
                self.assertNotIn(b"Share.exe", node.raw)
                self.assertEqual(node.console(), "")
                self.assertRegex(self.node_log(2 if "socket" in case else 1),
                                 r"^Share\.exe (not )?detected\n"
                                 r"Carrier Dropped, returning to BBS\.\n$")

    def test_a_bad_drop_file_is_told_in_the_node_log_named_by_n(self):
        missing = os.path.join(self.game.path, "nowhere", "DOOR32.SYS")
        node = Node(self.game, args=[f"/D{missing}", "/N3"], console_on_line=True)
        self.assertEqual(node.wait_exit(), 0)
        self.assertEqual(bytes(node.raw), b"")
        self.assertIn(f"Cannot read the drop file {missing}", self.node_log(3))

    def test_without_a_node_log_the_console_says_nothing(self):
        self.game.write_control()
        node = Node(self.game, args=[f"/D{self.game.door32()}"], console_on_line=True)
        node.wait_for(PAUSE).type("k")
        node.wait_for(JOIN_CASINO).type("n")
        self.assertEqual(node.wait_exit(), 0)
        self.assertNotIn(b"Share.exe", node.raw)


class SocketTest(unittest.TestCase):
    def setUp(self):
        self.game = GameDir()

    def tearDown(self):
        self.game.remove()

    def test_the_door_talks_over_the_socket_and_telnet_never_reaches_the_keys(self):
        node = Node.on_socket(self.game)
        node.wait_for(TITLE).wait_for(PAUSE)
        self.assertTrue(node.line.commands, "the door opens with its telnet offers")
        # A client's negotiation: DO SUPPRESS-GO-AHEAD (its 3 is Ctrl-C), WILL
        # NAWS with a window size, WILL TERMINAL-TYPE, and an escaped 255 byte
        # would each end the pause if it got through as a key.
        node.type(bytes([255, 253, 3, 255, 251, 31, 255, 250, 31, 0, 80, 0, 25, 255, 240,
                         255, 251, 24]))
        self.assertTrue(node.stays_quiet(1.0), "negotiation ended the pause")
        node.type("k")
        node.wait_for(JOIN_CASINO).type("n")
        self.assertEqual(node.wait_exit(), 0)

    def test_a_closed_socket_is_carrier_loss(self):
        node = Node.on_socket(self.game)
        node.wait_for(PAUSE)
        node.hang_up()
        self.assertEqual(node.wait_exit(), 0)
        self.assertIn("Carrier Dropped, returning to BBS.", node.console())


if __name__ == "__main__":
    unittest.main()
