"""The README's demo command: scripts/demo.sh opens three local nodes side by
side in tmux, and three callers meet at one table. The script runs detached
on a tmux server of the test's own (TMUX_TMPDIR), so a sysop's tmux and
other test runs are left alone; the test types into the panes as the
callers would and ends the server with every node."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

import game_records
from game_records import wait_until
from tolv_harness import BUILT_AS_THE_SCRIPTS_BUILD, SOURCE_ROOT, GameDir, accelerated_clock

DEMO = os.path.join(SOURCE_ROOT, "scripts", "demo.sh")
SESSION = "tolvane-demo"
CALLERS = [("ANN ABLE", "Ann"), ("BOB BAKER", "Bob"), ("CY COLE", "Cy")]


class TmuxServer:
    """The test's own tmux server, reached through TMUX_TMPDIR."""

    def __init__(self, env):
        self.env = env

    def run(self, *args):
        return subprocess.run(["tmux", *args], env=self.env, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, timeout=30)

    def pane(self, index):
        return f"{SESSION}:0.{index}"

    def screen(self, index):
        return self.run("capture-pane", "-p", "-t", self.pane(index)).stdout

    def wait_for(self, index, text, timeout=30):
        wait_until(lambda: text in self.screen(index), f"{text!r} in pane {index}", timeout)

    def keys(self, index, text, enter=False):
        self.run("send-keys", "-t", self.pane(index), "-l", text)
        if enter:
            self.run("send-keys", "-t", self.pane(index), "Enter")

    def pane_processes(self):
        """Every process of the session's panes: the shells and what they started."""
        shells = self.run("list-panes", "-s", "-t", SESSION, "-F", "#{pane_pid}").stdout.split()
        children = subprocess.run(["pgrep", "-P", ",".join(shells)], capture_output=True,
                                  text=True).stdout.split()
        return [int(pid) for pid in shells + children]


def running(pid):
    """True while the process exists and is not a zombie."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


@unittest.skipUnless(BUILT_AS_THE_SCRIPTS_BUILD,
                     "the suite was not built in build/ as the README's commands build it")
class DemoCommandTest(unittest.TestCase):
    def setUp(self):
        where = tempfile.mkdtemp(prefix="tolv-demo-")
        self.addCleanup(shutil.rmtree, where, ignore_errors=True)
        os.mkdir(os.path.join(where, "tmux"))
        self.game = GameDir.existing(os.path.join(where, "demo-dir"))
        env = {k: v for k, v in os.environ.items() if k not in ("TMUX", "TMUX_PANE")}
        env.update(TMUX_TMPDIR=os.path.join(where, "tmux"), TOLV_DEMO_DIR=self.game.path,
                   TOLV_CLOCK=accelerated_clock(6))
        self.tmux = TmuxServer(env)

    def test_three_nodes_side_by_side_seat_three_callers_at_one_table(self):
        self.addCleanup(self.tmux.run, "kill-server")
        started = subprocess.run([DEMO, "--detached"], env=self.tmux.env, capture_output=True,
                                 text=True, stdin=subprocess.DEVNULL, timeout=600)
        self.assertEqual(started.returncode, 0, started.stderr)
        self.assertIn(f"tmux attach-session -t {SESSION}", started.stdout)
        widths = self.tmux.run("list-panes", "-t", SESSION, "-F", "#{pane_width}").stdout.split()
        self.assertEqual(widths, ["80"] * 3)

        for index, (_, alias) in enumerate(CALLERS):
            self.tmux.wait_for(index, "Press any key to continue", timeout=60)
            self.tmux.keys(index, "k")
            self.tmux.wait_for(index, "Welcome to the Tolvane")
            self.tmux.keys(index, "Y")
            self.tmux.wait_for(index, "Your alias:")
            self.tmux.keys(index, alias, enter=True)
            self.tmux.wait_for(index, "Take a seat at this table?")
            self.tmux.keys(index, "Y")

        players = wait_until(lambda: (p := game_records.players(self.game)) and len(p) == 3 and p,
                             "three players enrolled")
        self.assertEqual(sorted(players), [name for name, _ in CALLERS])
        wait_until(lambda: (t := game_records.table(self.game)) and
                   sorted(t.chairs) == [0, 0] + sorted(p.number for p in players.values()),
                   "three callers at table 1")
        for index in range(len(CALLERS)):
            self.tmux.wait_for(index, "Place your bet,", timeout=60)

        # Ending the session hangs up on every node: each gives its seat
        # back (the table goes with the last), and nothing of the demo runs on.
        server = int(self.tmux.run("display-message", "-p", "#{pid}").stdout)
        processes = self.tmux.pane_processes() + [server]
        self.assertEqual(len(processes), 7)  # three shells, three nodes, the server
        self.tmux.run("kill-server")
        wait_until(lambda: not any(running(pid) for pid in processes),
                   "the demo's processes ended", timeout=30)
        self.assertIsNone(game_records.table(self.game))

if __name__ == "__main__":
    unittest.main()
