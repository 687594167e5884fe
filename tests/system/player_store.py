"""A game directory's player records for system tests, through
player_store_tool (the store as the programs use it): enrolment without a
caller, the records as stored, and a busy node's stand-in.

The tool comes from the environment: TOLV_STORE_TOOL.
"""

import os
import subprocess

STORE_TOOL = os.environ.get("TOLV_STORE_TOOL", "player_store_tool")


class PlayerStore:
    def __init__(self, game_dir):
        self.path = game_dir.path + "/"

    def _run(self, *args):
        done = subprocess.run([STORE_TOOL, self.path, *map(str, args)], capture_output=True,
                              text=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError(f"player_store_tool {args}: exit {done.returncode} {done.stderr}")
        return done.stdout

    def enrol(self, players):
        """Issues player numbers in order, each player (name, alias, bank, face)
        filed under its number; None leaves a number without a record."""
        for player in players:
            if player is None:
                self._run("skip")
            else:
                self._run("add", *player)

    def master_count(self):
        """The master record's count of player numbers; None without one."""
        count = int(self._run("show").splitlines()[0].split("\t")[1])
        return None if count < 0 else count

    def players(self):
        """{number: (name, alias, bank, face)} of every player record."""
        records = {}
        for line in self._run("show").splitlines()[1:]:
            number, name, alias, bank, face = line.split("\t")
            records[int(number)] = (name, alias, int(bank), int(face))
        return records

    def set_alias(self, number, alias):
        """Files `alias` for the player as the sysop's utility does: ASCII
        characters as themselves, a surrogate escape ("\\udc9b") as its one
        byte."""
        self._run("alias", number, alias)

    def enrolling_node(self, player):
        """A process that enrols one player (name, alias, bank, face) as
        enrol does, without waiting for it."""
        return subprocess.Popen([STORE_TOOL, self.path, "add", *map(str, player)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def crediting_node(self, number, stop_file):
        """A process that adds 1 to the player's bank every few milliseconds,
        one locked step at a time, until `stop_file` exists; it then prints
        how many it added."""
        return subprocess.Popen([STORE_TOOL, self.path, "credit", str(number), stop_file],
                                stdout=subprocess.PIPE, text=True)
