"""TOLVUTIL, the sysop's alias and face editor, on a pseudo-terminal."""

import os
import signal
import subprocess
import unittest

from player_store import PlayerStore
from tolv_harness import TOLVUTIL, GameDir, Node

ENTER, ESCAPE, UP = "\r", "\x1b", "\x1b[A"

NAME_PROMPT = "Enter Players name exactly as appears in the BBS"
ALIAS_PROMPT = "Enter Players Alias exactly as appears in the BBS"
NEW_ALIAS = "Enter New Gambler alias name.  (Currently: "
NEW_ALIAS_BY_ALIAS = "Enter New Gambler alias name.  (RealName: "
NEW_FACE = "      Enter New Face number.  (Currently: "

PLAYERS = [
    ("ANNA BERG", "Queen", 500, 3),
    None,                                 # number 2 has no record
    ("JOHN SMITH", "Lucky", 300, 7),
    ("JOHN SMITH", "Other", 400, 8),
    ("KARL LUND", "Lucky", 200, 9),
]


class UtilityTest(unittest.TestCase):
    def setUp(self):
        self.dir = GameDir()
        self.addCleanup(self.dir.remove)
        self.store = PlayerStore(self.dir)

    def start(self, game_dir=None, report_terminal=False):
        run = Node(game_dir or self.dir, program=TOLVUTIL, report_terminal=report_terminal)
        self.addCleanup(lambda: run.line.child.terminate(force=True))
        return run

    def menu(self, **options):
        run = self.start(**options)
        run.wait_for("Select a Function")
        run.wait_for_cursor(40, 12)
        return run

    def wait_for_row(self, run, text, row):
        """Waits for `text`, then checks it stands at column 15 of `row`."""
        run.wait_for(text)
        self.assertEqual(run.row(row)[14:14 + len(text)], text)

    def search(self, menu_key, text):
        """Starts TOLVUTIL, picks `menu_key` and types `text` into the search field."""
        run = self.menu()
        run.type(menu_key)
        self.wait_for_row(run, NAME_PROMPT if menu_key == "1" else ALIAS_PROMPT, 12)
        run.wait_for_cursor(23, 13)
        run.type(text)
        return run

    def assert_ends_quietly(self, run):
        self.assertEqual(run.wait_exit(), 0)
        self.assertNotIn("Enter New", run.text())

    def test_a_fresh_directory_gets_the_six_files_and_the_master_record(self):
        self.assertEqual(self.dir.data_files(), [])
        run = self.menu()
        self.assertEqual(run.row(1)[19:58], "Velloran Blackjack Utility Program 1.00")
        self.assertEqual(run.row(4)[19:36], "Select a Function")
        self.assertEqual(run.row(7)[19:57], "1)  Change Alias/Face - Search by Name")
        self.assertEqual(run.row(8)[19:58], "2)  Change Alias/Face - Search by Alias")
        self.assertEqual(run.cell(20, 1), ("white", "black", False))
        self.assertEqual(run.cell(20, 7), ("brown", "black", True))  # PC yellow
        self.assertEqual(run.cell(20, 8), ("brown", "black", True))
        self.assertTrue(set(self.dir.data_files()) >= {
            "Jack1.dat", "Jack1.IX", "Player.dat", "Player.IX", "Chat.dat", "Chat.IX"})

        run.type("1")
        self.wait_for_row(run, NAME_PROMPT, 12)
        run.wait_for_cursor(23, 13)  # the field is painted after the prompt
        self.assertEqual(run.cell(23, 13), ("white", "blue", False))
        self.assertEqual(run.cell(52, 13), ("white", "blue", False))
        self.assertEqual(run.cell(53, 13)[1], "default")
        run.type("ANNA BERG" + ENTER)
        self.assert_ends_quietly(run)
        self.assertEqual(self.store.master_count(), 0)
        self.assertEqual(self.store.players(), {})
        self.assertIn("Share.exe detected", run.console())

    def test_search_by_name_changes_the_lower_number_of_two(self):
        self.store.enrol(PLAYERS)
        run = self.search("1", "JOHN SMITH" + ENTER)
        self.wait_for_row(run, NEW_ALIAS + "Lucky)", 12)
        self.assertEqual(run.cell(23, 13), ("brown", "green", True))
        run.wait_for_cursor(23, 13)
        run.type("Ace" + ENTER)
        self.wait_for_row(run, NEW_FACE + " 7)", 12)
        self.assertEqual(run.row(12)[14:69], NEW_FACE + " 7)" + " " * 10)
        self.assertEqual(run.cell(23, 13), ("white", "black", False))
        self.assertEqual(run.cell(36, 13), ("brown", "magenta", True))
        self.assertEqual(run.cell(37, 13), ("brown", "magenta", True))
        run.wait_for_cursor(36, 13)
        run.type("60" + ENTER)
        self.assertEqual(run.wait_exit(), 0)
        players = self.store.players()
        self.assertEqual(players[3], ("JOHN SMITH", "Ace", 300, 60))
        self.assertEqual(players[4], ("JOHN SMITH", "Other", 400, 8))

    def test_search_by_alias_finds_the_lower_number_and_shows_the_real_name(self):
        self.store.enrol(PLAYERS)
        run = self.search("2", "Lucky" + ESCAPE)  # Escape searches what was typed
        self.wait_for_row(run, NEW_ALIAS_BY_ALIAS + "JOHN SMITH)", 12)
        run.type(ENTER)  # an empty alias keeps the alias; the face is still asked
        self.wait_for_row(run, NEW_FACE + " 7)", 12)
        run.type("1" + ENTER)
        self.assertEqual(run.wait_exit(), 0)
        players = self.store.players()
        self.assertEqual(players[3], ("JOHN SMITH", "Lucky", 300, 1))
        self.assertEqual(players[5], ("KARL LUND", "Lucky", 200, 9))

    def test_a_search_differing_by_case_or_a_trailing_blank_finds_nothing(self):
        self.store.enrol(PLAYERS)
        for menu_key, text in [("1", "john smith"), ("1", "JOHN SMITH "), ("2", "lucky"),
                               ("2", "Lucky "), ("1", ""), ("2", "")]:
            with self.subTest(menu_key=menu_key, text=text):
                self.assert_ends_quietly(self.search(menu_key, text + ENTER))
        self.assertEqual(self.store.players()[3], ("JOHN SMITH", "Lucky", 300, 7))

    def test_only_a_face_number_from_1_to_60_is_taken(self):
        self.store.enrol(PLAYERS)
        for entry, face in [("0", 3), ("61", 3), ("", 3), ("x", 3), ("60", 60)]:
            with self.subTest(entry=entry):
                run = self.search("1", "ANNA BERG" + ENTER)
                self.wait_for_row(run, NEW_ALIAS, 12)
                run.type(ENTER)
                self.wait_for_row(run, NEW_FACE, 12)
                run.wait_for_cursor(36, 13)
                run.type(entry + ENTER)
                self.assertEqual(run.wait_exit(), 0)
                self.assertEqual(self.store.players()[1], ("ANNA BERG", "Queen", 500, face))

    def test_any_other_menu_key_ends_at_once(self):
        self.store.enrol(PLAYERS)
        for key in ["3", "x", ENTER, ESCAPE, UP, " "]:
            with self.subTest(key=key):
                run = self.menu()
                run.type(key)
                self.assert_ends_quietly(run)
                self.assertNotIn(NAME_PROMPT, run.text())
        # The files were closed properly: a new run opens them as they were.
        self.assertEqual(self.store.players()[1], ("ANNA BERG", "Queen", 500, 3))

    def test_the_terminal_is_restored_on_every_end(self):
        self.store.enrol(PLAYERS)
        ends = {
            "normal end": lambda run: run.type("3"),
            "SIGTERM while waiting for a key": lambda run: os.kill(self.utility_pid(run),
                                                                   signal.SIGTERM),
        }
        for what, end in ends.items():
            with self.subTest(what):
                run = self.menu(report_terminal=True)
                end(run)
                self.assertEqual(run.wait_exit(), 0)
                self.assert_cooked(run)

        with self.subTest("no DATA folder: the files cannot be made"):
            bare = GameDir()
            self.addCleanup(bare.remove)
            os.rmdir(bare.data_path())
            run = self.start(bare, report_terminal=True)
            self.assertEqual(run.wait_exit(), 0)
            self.assertIn("Could not create data file: DATA/Jack1.dat", run.console())
            self.assert_cooked(run)

    def test_changes_keep_what_a_busy_node_writes_meanwhile(self):
        self.store.enrol(PLAYERS)
        stop = os.path.join(self.dir.path, "stop")
        node = self.store.crediting_node(1, stop)
        self.addCleanup(node.wait)
        self.addCleanup(lambda: open(stop, "w").close())
        run = self.search("1", "ANNA BERG" + ENTER)
        self.wait_for_row(run, NEW_ALIAS, 12)
        run.type("Diamond" + ENTER)
        self.wait_for_row(run, NEW_FACE, 12)
        run.type("42" + ENTER)
        self.assertEqual(run.wait_exit(), 0)
        open(stop, "w").close()
        credits = int(node.communicate(timeout=60)[0])
        self.assertEqual(node.returncode, 0)
        self.assertEqual(self.store.players()[1], ("ANNA BERG", "Diamond", 500 + credits, 42))

    @staticmethod
    def utility_pid(run):
        """The tolvutil process under the shell that reports the terminal."""
        children = subprocess.run(["pgrep", "-P", str(run.line.child.pid)], capture_output=True,
                                  text=True).stdout.split()
        return int(children[0])

    def assert_cooked(self, run):
        settings = run.text().split()
        for setting in ["icanon", "echo", "isig", "icrnl", "ixon"]:
            self.assertIn(setting, settings)


if __name__ == "__main__":
    unittest.main()
