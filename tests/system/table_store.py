"""The tables and the chat file of a game directory, set by system tests while
nodes run, through table_store_tool (the store as the game nodes use it).

The tool comes from the environment: TOLV_TABLE_TOOL.
"""

import os
import subprocess

TABLE_TOOL = os.environ.get("TOLV_TABLE_TOOL", "table_store_tool")


class TableStore:
    def __init__(self, game_dir, clock_setting):
        self.path = game_dir.path + "/"
        self.env = {**os.environ, "TOLV_CLOCK": clock_setting}

    def _run(self, *args):
        done = subprocess.run([TABLE_TOOL, self.path, *map(str, args)], capture_output=True,
                              env=self.env, timeout=60)
        if done.returncode != 0:
            raise AssertionError(f"table_store_tool {args}: exit {done.returncode} {done.stderr}")

    def hold_between_rounds(self, deadline):
        """Table 1 stays between rounds until the time stamp `deadline`
        (made with every seat empty when nobody sits yet)."""
        self._run("hold", deadline)

    def send(self, sender, receiver, line1, line2):
        """A message stored exactly as given, as any program could write it."""
        self._run("send", sender, receiver, line1, line2)

    def seat(self, table, first_player, count):
        """Seats `count` players from `first_player` on at `table`, alive as
        if their nodes ran, until the returned process's input is closed."""
        holder = subprocess.Popen([TABLE_TOOL, self.path, "seat", str(table), str(first_player),
                                   str(count)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  env=self.env)
        if holder.stdout.readline() != b"seated\n":
            holder.kill()
            raise AssertionError(f"table_store_tool seat {table}: exit {holder.wait()}")
        return holder
