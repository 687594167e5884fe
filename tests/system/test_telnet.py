"""A caller with a real telnet client, served by the installed telnet
launcher with no BBS: through Debian's telnetd as inetd starts it, and with
the connected socket handed to the launcher directly."""

import os
import socket
import subprocess
import unittest

import pexpect

import game_records
from tolv_harness import COLUMNS, ROWS, GameDir, Node

TELNETD = "/usr/sbin/telnetd"


class _TelnetClientLine:
    """The `telnet` program on a pseudo-terminal, connected to a server
    started for the connection with the accepted socket as its standard
    input, output and error, as inetd starts it."""

    def __init__(self, server):
        self.server = server

    def start(self, args, cwd, env, console):
        with socket.create_server(("127.0.0.1", 0)) as listener:
            port = str(listener.getsockname()[1])
            self.client = pexpect.spawn("telnet", ["-E", "127.0.0.1", port], env=env,
                                        dimensions=(ROWS, COLUMNS))
            connection, _ = listener.accept()
        with connection:
            self.process = subprocess.Popen(self.server, cwd=cwd, env=env, stdin=connection,
                                            stdout=connection, stderr=console)

    def read(self, timeout):
        try:
            return self.client.read_nonblocking(65536, timeout=timeout)
        except pexpect.TIMEOUT:
            return b""
        except pexpect.EOF:
            return None

    def send(self, keys):
        self.client.send(keys)

    def hang_up(self):
        self.client.close(force=True)

    def exit_code(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the server did not end")
        finally:
            self.client.close(force=True)


class TelnetLauncherTest(unittest.TestCase):
    def setUp(self):
        self.game = GameDir.installed()
        self.addCleanup(self.game.remove)
        self.launcher = os.path.join(self.game.path, "tolvane-telnet")
        self.servers = {
            "telnetd": [TELNETD, "-E", self.launcher],
            "socket": [self.launcher],
        }

    def call(self, server):
        node = Node(self.game, line=_TelnetClientLine(self.servers[server]))
        self.addCleanup(self.hang_up, node)
        return node

    @staticmethod
    def hang_up(node):
        node.hang_up()
        node.line.exit_code(20)

    def test_a_telnet_caller_enrols_sits_and_bets(self):
        for server, name in (("telnetd", "Tess Telnet"), ("socket", "Sam Socket")):
            with self.subTest(server):
                node = self.call(server)
                node.wait_for("Your name:").type(name + "\r")
                node.wait_for("Press any key").type("k")
                node.wait_for("Welcome to the Tolvane").type("Y")
                node.wait_for("Your alias:").type(name.split()[0] + "\r")
                node.wait_for("Take a seat at this table?").type("Y")
                node.wait_for("Place your bet,", timeout=30).type("10\r")
                node.wait_for("Bets are in.", timeout=30)
                player = game_records.players(self.game)[name.upper()]
                self.assertIn(player.number, game_records.table(self.game).chairs)
                self.hang_up(node)

        # Each caller had node 1 in turn, its DOOR32.SYS written by the launcher.
        with open(os.path.join(self.game.path, "NODES", "1", "DOOR32.SYS"), newline="") as drop:
            lines = drop.read().split("\r\n")
        self.assertEqual([lines[0], lines[1], lines[5], lines[10]], ["2", "0", "Sam Socket", "1"])

    def test_two_callers_at_once_get_nodes_of_their_own(self):
        first, second = self.call("socket"), self.call("telnetd")
        first.wait_for("Your name:").type("Ann Able\r")
        first.wait_for("Press any key")
        second.wait_for("Your name:").type("Bob Baker\r")
        second.wait_for("Press any key")
        with open(os.path.join(self.game.path, "NODES", "2", "DOOR32.SYS")) as drop:
            self.assertIn("Bob Baker", drop.read())

    def test_names_are_refused_when_they_are_the_sysops_or_empty(self):
        node = self.call("socket")
        node.wait_for("Your name:").type("jane DOE\r")
        node.wait_for("That name is the sysop's")
        node.type("\x01\x1b\r")  # nothing printable is left of it
        node.type("!!\r")
        self.assertEqual(node.line.exit_code(20), 0)
        self.assertFalse(os.path.exists(os.path.join(self.game.path, "NODES")))

    def test_the_sysops_name_is_known_as_the_game_knows_it(self):
        # The game takes these for the caller "Jane Doe", who may then set
        # the table's limit: the launcher must refuse the name alike.
        control = os.path.join(self.game.path, "TOLV.CTL")
        with open(control) as sample:
            text = sample.read()
        for written in ("Jane  Doe", "Jane\tDoe", "  jane \t DOE  "):
            with self.subTest(repr(written)):
                with open(control, "w") as edited:
                    edited.write(text.replace("SysopName    Jane Doe", "SysopName " + written))
                node = self.call("socket")
                node.wait_for("Your name:").type("Jane Doe\r")
                node.wait_for("That name is the sysop's")
                self.hang_up(node)
        self.assertFalse(os.path.exists(os.path.join(self.game.path, "NODES")))


if __name__ == "__main__":
    unittest.main()
