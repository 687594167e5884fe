"""TOLVUTIL, the sysop's alias and face editor, on a pseudo-terminal, alone and
beside callers playing at the table."""

import os
import signal
import subprocess
import time
import unittest

import game_records
from game_records import wait_until
from player_store import PlayerStore
from test_rounds import BET, RoundTable
from test_table import Clock
from tolv_harness import TOLVUTIL, GameDir, Node

ENTER, ESCAPE, UP = "\r", "\x1b", "\x1b[A"

NAME_PROMPT = "Enter Players name exactly as appears in the BBS"
ALIAS_PROMPT = "Enter Players Alias exactly as appears in the BBS"
# The line under the search field, and what stands there when nothing matched.
NAME_HELP = "The name as the BBS gives it, e.g. John Smith.  Enter quits."
ALIAS_HELP = "Case and blanks count, as the table shows it.  Enter alone quits."
NEW_ALIAS = "Enter New Gambler alias name.  (Currently: "
NEW_ALIAS_BY_ALIAS = "Enter New Gambler alias name.  (RealName: "
NEW_FACE = "      Enter New Face number.  (Currently: "

PLAYERS = [
    ("ANNA BERG", "Queen", 500, 3),
    None,                                 # number 2 has no record
    ("JOHN SMITH", "Lucky", 300, 7),
    ("JOHN SMITH", "Other", 400, 8),
    ("KARL LUND", "Lucky", 200, 9),
    ("SAM SAMPLE", "Sam", 100, 0),
    ("CHER ", "Diva", 150, 2),            # a caller with one name, filed as the game files it
]
NOT_A_GAME_DIRECTORY = "Not in a game directory: "


class UtilityRuns:
    """TOLVUTIL runs on the test's game directory `self.dir`."""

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

    @staticmethod
    def wait_for_field(run, column, row, colours, timeout=10):
        """Waits until the field at `column`, `row` is painted in `colours` and
        the cursor stands in it (the cursor passes there before the paint)."""
        end = time.time() + timeout
        while run.cell(column, row) != colours or run.cursor() != (column, row):
            if time.time() > end or not run.pump(0.1):
                break
        run.wait_for_cursor(column, row, timeout=0)
        return run

    def search(self, menu_key, text):
        """Starts TOLVUTIL, picks `menu_key` and types `text` into the search field."""
        run = self.menu()
        run.type(menu_key)
        self.wait_for_row(run, NAME_PROMPT if menu_key == "1" else ALIAS_PROMPT, 12)
        run.wait_for_cursor(23, 13)
        run.type(text)
        return run

    def change_by_name(self, name, alias, face):
        """One whole run: the player found by `name` gets `alias` and `face`."""
        run = self.search("1", name + ENTER)
        self.wait_for_row(run, NEW_ALIAS, 12)
        run.type(alias + ENTER)
        self.wait_for_row(run, NEW_FACE, 12)
        run.wait_for_cursor(36, 13)
        run.type(f"{face}{ENTER}")
        self.assertEqual(run.wait_exit(), 0)
        return run


class UtilityTest(UtilityRuns, unittest.TestCase):
    def setUp(self):
        self.dir = GameDir()
        self.addCleanup(self.dir.remove)
        self.store = PlayerStore(self.dir)

    def assert_ends_quietly(self, run):
        self.assertEqual(run.wait_exit(), 0)
        self.assertNotIn("Enter New", run.text())

    def test_the_menu_and_a_search_in_a_game_without_players(self):
        self.assertIsNone(self.store.master_count())  # the six files, no master record yet
        run = self.menu()
        self.assertEqual(run.row(1)[19:58], "Velloran Blackjack Utility Program 1.00")
        self.assertEqual(run.row(4)[19:36], "Select a Function")
        self.assertEqual(run.row(7)[19:57], "1)  Change Alias/Face - Search by Name")
        self.assertEqual(run.row(8)[19:58], "2)  Change Alias/Face - Search by Alias")
        self.assertEqual(run.cell(20, 1), ("white", "black", False))
        self.assertEqual(run.cell(20, 7), ("brown", "black", True))  # PC yellow
        self.assertEqual(run.cell(20, 8), ("brown", "black", True))

        run.type("1")
        self.wait_for_row(run, NAME_PROMPT, 12)
        self.wait_for_field(run, 23, 13, ("white", "blue", False))
        self.assertEqual(run.cell(52, 13), ("white", "blue", False))
        self.assertEqual(run.cell(53, 13)[1], "default")
        self.wait_for_row(run, NAME_HELP, 15)
        run.type("ANNA BERG" + ENTER)
        self.assert_ends_quietly(run)
        self.assertEqual(run.row(15)[14:].rstrip(), "No player is named ANNA BERG.")
        self.assertEqual(run.cursor(), (1, 17))  # the shell's prompt goes below it all
        self.assertEqual(self.store.master_count(), 0)
        self.assertEqual(self.store.players(), {})
        self.assertIn("Share.exe detected", run.console())

    def test_search_by_name_changes_the_lower_number_of_two(self):
        self.store.enrol(PLAYERS)
        run = self.search("1", "JOHN SMITH" + ENTER)
        self.wait_for_row(run, NEW_ALIAS + "Lucky)", 12)
        self.wait_for_field(run, 23, 13, ("brown", "green", True))
        run.type("Ace" + ENTER)
        self.wait_for_row(run, NEW_FACE + " 7)", 12)
        self.wait_for_field(run, 36, 13, ("brown", "magenta", True))
        self.assertEqual(run.row(12)[14:69], NEW_FACE + " 7)" + " " * 10)
        self.assertEqual(run.cell(23, 13), ("white", "black", False))
        self.assertEqual(run.cell(37, 13), ("brown", "magenta", True))
        run.type("60" + ENTER)
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(run.cursor(), (1, 17))  # off the field, below the screen drawn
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

    def test_help_and_an_unknown_option(self):
        self.store.enrol(PLAYERS)
        before = self.dir.data_files()
        for args, code, out, err in [
                (["--help"], 0, "usage: tolvutil", ""),
                (["/Z", "-h"], 0, "usage: tolvutil", ""),
                (["-x"], 2, "", "tolvutil: unknown option -x (tolvutil --help shows the usage)\n"),
                (["--repair"], 2, "", "tolvutil: unknown option --repair")]:
            with self.subTest(args=args):
                done = subprocess.run([TOLVUTIL, *args], cwd=self.dir.path, capture_output=True,
                                      text=True, timeout=30)
                self.assertEqual(done.returncode, code)
                self.assertTrue(done.stdout.startswith(out), done.stdout)
                self.assertTrue(done.stderr.startswith(err), done.stderr)
                self.assertEqual(self.dir.data_files(), before)

    def test_outside_a_game_directory_it_says_so_and_makes_nothing(self):
        for what, lay_out in [
                ("no DATA folder", lambda game: os.rmdir(game.data_path())),
                ("an empty DATA folder", lambda game: None),
                ("a set without its index",
                 lambda game: (PlayerStore(game).master_count(),
                               os.remove(game.data_path("Player.IX"))))]:
            with self.subTest(what):
                game = GameDir()
                self.addCleanup(game.remove)
                lay_out(game)
                before = game.data_files() if os.path.isdir(game.data_path()) else None
                run = self.start(game)
                self.assertEqual(run.wait_exit(), 2)
                self.assertIn(NOT_A_GAME_DIRECTORY, run.console())
                self.assertNotIn("Select a Function", run.text())
                after = game.data_files() if os.path.isdir(game.data_path()) else None
                self.assertEqual(after, before)

    def test_the_search_by_name_finds_the_name_as_the_drop_file_writes_it(self):
        self.store.enrol(PLAYERS)
        for typed, number in [("JOHN SMITH", 3), ("John Smith", 3), ("john smith", 3),
                              ("  John   Smith ", 3), ("Sam Sample", 6), ("Cher", 7)]:
            with self.subTest(typed=typed):
                alias = PLAYERS[number - 1][1]
                run = self.search("1", typed + ENTER)
                self.wait_for_row(run, NEW_ALIAS + alias + ")", 12)
                run.type(alias + "!" + ENTER)
                self.wait_for_row(run, NEW_FACE, 12)
                run.type(ENTER)
                self.assertEqual(run.wait_exit(), 0)
                self.assertEqual(self.store.players()[number][1], alias + "!")
                self.store.set_alias(number, alias)

    def test_a_search_that_finds_nobody_says_so(self):
        self.store.enrol(PLAYERS)
        for menu_key, text, told in [
                ("1", "John Smyth", "No player is named John Smyth."),
                ("1", "JohnSmith", "No player is named JohnSmith."),
                ("2", "lucky", "No player has the alias lucky."),
                ("2", "Lucky ", "No player has the alias Lucky ."),
                ("1", "", NAME_HELP), ("2", "", ALIAS_HELP)]:
            with self.subTest(menu_key=menu_key, text=text):
                run = self.search(menu_key, text + ENTER)
                self.assert_ends_quietly(run)
                self.assertEqual(run.row(15)[14:].rstrip(), told)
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
        """Cooked again, and the shell's output starts below the utility's
        screen, never on a field."""
        self.store.enrol(PLAYERS)

        def in_the_field(run):
            run.type("1")
            run.wait_for_cursor(23, 13)
            run.type("ANNA")
            run.wait_for_cursor(27, 13)
            os.kill(self.utility_pid(run), signal.SIGTERM)
            run.wait_exit()
            self.assertIn("ANNA", [row.strip() for row in run.text().splitlines()])

        ends = {
            "normal end": lambda run: run.type("3"),
            "SIGTERM while waiting for a key": lambda run: os.kill(self.utility_pid(run),
                                                                   signal.SIGTERM),
            "SIGTERM in the search field": in_the_field,
        }
        for what, end in ends.items():
            with self.subTest(what):
                run = self.menu(report_terminal=True)
                end(run)
                self.assertEqual(run.wait_exit(), 0)
                self.assert_cooked(run)
                rows = run.text().splitlines()
                settings = next(i for i, row in enumerate(rows) if "speed" in row)
                self.assertTrue(rows[settings].startswith("speed"), rows[settings])
                self.assertEqual(rows[settings - 1].strip(), "")

        with self.subTest("no DATA folder: it ends before taking the terminal"):
            bare = GameDir()
            self.addCleanup(bare.remove)
            os.rmdir(bare.data_path())
            run = self.start(bare, report_terminal=True)
            self.assertEqual(run.wait_exit(), 2)
            self.assertIn(NOT_A_GAME_DIRECTORY, run.console())
            self.assert_cooked(run)

    def test_changes_keep_what_a_busy_node_writes_meanwhile(self):
        self.store.enrol(PLAYERS)
        stop = os.path.join(self.dir.path, "stop")
        node = self.store.crediting_node(1, stop)
        self.addCleanup(node.wait)
        self.addCleanup(lambda: open(stop, "w").close())
        self.change_by_name("ANNA BERG", "Diamond", 42)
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


class UtilityBesidePlayTest(UtilityRuns, RoundTable, unittest.TestCase):
    """TOLVUTIL on the game directory of two callers playing at the table."""

    mode = "ansi"

    def setUp(self):
        super().setUp()
        # Slower than the other table tests: a bet entry stays open while
        # the sysop types.
        self.clock = Clock(speed=3)
        self.dir = self.game
        self.store = PlayerStore(self.game)

    def test_an_alias_changed_during_the_betting_reaches_the_table_and_the_next_sign_in(self):
        ann, bob = self.caller("Ann Able"), self.caller("Bob Baker")
        for c, alias in ((ann, "Ann"), (bob, "Bobby")):
            c.arrive(alias).expect("join").type("Y")
            wait_until(lambda: c.name in game_records.players(self.game) and
                       c.number() in self.seats(), f"{c.name} seated")
        ann_seat, bob_seat = (self.seats().index(c.number()) + 1 for c in (ann, bob))

        # Bob's bet is in; Ann's bet entry is open on the record her node
        # read before the sysop changed it. Her bet then writes her bank.
        for c in (ann, bob):
            self.wait_text(c, BET, timeout=60)
        self.put_shoe([10, 9, 10, 8, 9, 7])  # 18 each against the dealer's 17
        bob.type("10\r")
        wait_until(lambda: game_records.table(self.game).bets[bob_seat - 1] == 10, "Bob's bet")
        self.change_by_name("ANN ABLE", "Lady Luck", 42)
        self.assertEqual(game_records.table(self.game).func, 1, "the betting ended meanwhile")
        ann.type("10\r")
        self.play_along([ann, bob])
        self.expect_banks({"ANN ABLE": 110, "BOB BAKER": 110})
        self.assertEqual(self.store.players()[ann.number()], ("ANN ABLE", "Lady Luck", 110, 42))
        self.assertEqual(self.store.players()[bob.number()], ("BOB BAKER", "Bobby", 110, 0))
        # The other seat's label is read from the record whenever it is drawn
        # (only its changed cells are sent).
        wait_until(lambda: self.pump_all() or f"{ann_seat} Lady Luck" in bob.node.text(),
                   f"Ann's new alias on Bob's screen:\n{bob.node.text()}")

        # Ann leaves; the bulletin and her next sign-in know the new alias,
        # and Bob plays on in his seat.
        ann.type("X")
        ann.leaves()
        with open(os.path.join(self.game.path, "TOLVHIGH.TXT"), encoding="cp437") as bulletin:
            self.assertIn("Lady Luck", bulletin.read())
        again = self.caller("Ann Able").arrive()
        again.expect("join").type("Y")
        wait_until(lambda: ann.number() in self.seats(), "Ann seated again")
        self.wait_text(again, "Lady Luck", timeout=60)
        self.wait_text(bob, BET, timeout=60)
        self.assertFalse(bob.node.ended)
        self.assertEqual(self.seats()[bob_seat - 1], bob.number())
        self.assertEqual(self.store.players()[ann.number()][1::2], ("Lady Luck", 42))
        for c in (ann, bob, again):
            self.assertEqual(c.node.console().strip(), "Share.exe detected", c.name)


if __name__ == "__main__":
    unittest.main()
