"""Drives the real TOLVANE program the way a BBS and its callers do, and the
maintenance utility TOLVUTIL the way a sysop does.

A GameDir is a fresh game directory (DATA folder, TOLVANE.OVR, TOLV.CTL)
that can write drop files of each kind. A Node is one running TOLVANE (or,
given program=TOLVUTIL, one TOLVUTIL on its local console) on such a
directory: its caller's terminal is a pyte screen fed from the line
(a pseudo-terminal for standard-I/O doors, or a telnet socket handed over
through DOOR32.SYS), keys are typed into it, and its local console (standard
error) goes to a file of its own. Several Nodes may share one GameDir. The
screen has 80 columns and 25 rows unless a Node asks for other rows; it
answers a cursor position query as a terminal does, and a telnet caller
given window_rows reports that window size when the door asks (NAWS).

The programs come from the environment: TOLV_BIN (the tolvane binary),
TOLV_UTIL (the tolvutil binary), TOLV_OVR (the TOLVANE.OVR the build
assembled) and TOLV_BUILD_DIR (the build tree, for `cmake --install`).
"""

import os
import select
import shutil
import socket
import subprocess
import tempfile
import time

import pexpect
import pyte

TOLVANE = os.environ.get("TOLV_BIN", "tolvane")
BUILD_DIR = os.environ.get("TOLV_BUILD_DIR", "build")
TOLVUTIL = os.environ.get("TOLV_UTIL", "tolvutil")
OVERLAY = os.environ.get("TOLV_OVR", "TOLVANE.OVR")

COLUMNS, ROWS = 80, 25

# The source tree, whose scripts build in its build/ as the README's
# commands do; in another build tree they would start a second whole build.
SOURCE_ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILT_AS_THE_SCRIPTS_BUILD = (os.path.realpath(BUILD_DIR) == os.path.join(SOURCE_ROOT, "build")
                              and os.environ.get("TOLV_BUILD_TYPE") == "RelWithDebInfo")

IAC, SB, SE, WILL, DO, NAWS = 255, 250, 240, 251, 253, 31


def accelerated_clock(speed, origin="20260314120000"):
    """A TOLV_CLOCK value: `speed` times real time from `origin`, starting now."""
    return f"{speed},{origin},{int(time.time())}"


class GameDir:
    """A game directory in a temporary folder; remove() deletes it."""

    def __init__(self, overlay=True, **settings):
        self.path = tempfile.mkdtemp(prefix="tolv-system-")
        os.mkdir(self.data_path())
        if overlay:
            shutil.copy(OVERLAY, os.path.join(self.path, "TOLVANE.OVR"))
        self.write_control(**settings)

    @classmethod
    def existing(cls, path):
        """A game directory laid out elsewhere (an installed one), used as it is."""
        game = cls.__new__(cls)
        game.path = path
        return game

    @classmethod
    def installed(cls):
        """A game directory laid out by `cmake --install` into a fresh prefix."""
        game = cls.existing(tempfile.mkdtemp(prefix="tolv-install-"))
        game.install()
        return game

    def install(self):
        """`cmake --install` of the build tree into this directory, again."""
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", self.path],
                       check=True, stdout=subprocess.DEVNULL)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)

    def data_path(self, name=""):
        return os.path.join(self.path, "DATA", name)

    def data_files(self):
        return sorted(os.listdir(self.data_path()))

    def write_control(self, **settings):
        """TOLV.CTL with test defaults; keyword=value arguments override them.
        An ANSI caller is sent only the cells that change, as callers get it:
        tests read what appears on the screen (Node.find), not the bytes."""
        values = {"BBSName": "Test Harbour BBS", "SysopName": "Jane Doe", "Charset": "UTF8",
                  "Inactivity": "10", "Graphics": "Auto", "Local": "No"}
        values.update(settings)
        lines = ["; written by the system test harness"]
        lines += [f"{key} {value}" for key, value in values.items()]
        self._write("TOLV.CTL", lines)

    def door32(self, name="John Public", minutes=30, emulation=1, node=1, comm=1, handle=0):
        """DOOR32.SYS; comm 0 local, 1 standard I/O, 2 telnet socket `handle`;
        emulation 0 ASCII, 1 ANSI, 3 RIP."""
        return self._write("DOOR32.SYS", [
            comm, handle, 38400, "Harbour 1.0", 7, name, "Johnny", 20, minutes, emulation, node])

    def door_sys(self, name="John Public", minutes=30, graphics="GR", node=1):
        lines = ["COM1:", 38400, 8, node, 38400, "Y", "Y", "Y", "Y", name, "Springfield",
                 "555-0100", "555-0101", "secret", 20, 12, "03/14/26", minutes * 60, minutes,
                 graphics, 25, "N", "", "", "", 7, 0, 0, 0, 0, 0]
        return self._write("DOOR.SYS", lines)

    def dorinfo(self, first="John", last="Public", minutes=30, graphics=1, node=1):
        return self._write(f"DORINFO{node}.DEF", [
            "Test Harbour BBS", "Jane", "Doe", "COM1", "38400 BAUD,N,8,1", 0, first, last,
            "Springfield", graphics, 20, minutes, -1])

    def _write(self, name, lines):
        path = os.path.join(self.path, name)
        with open(path, "w", newline="") as out:
            out.write("".join(f"{line}\r\n" for line in lines))
        return path


class _PtyLine:
    """The program's standard input and output on a pseudo-terminal."""

    def __init__(self, program, args, cwd, env, console, report_terminal=False,
                 console_on_line=False, rows=ROWS):
        # The shell only points standard error at the console file and
        # becomes the program, which keeps the pseudo-terminal as its own.
        script = 'exec "$0" "$@" 2>>"$TOLV_CONSOLE_FILE"'
        if console_on_line:
            script = 'exec "$0" "$@"'  # standard error on the caller's terminal too
        if report_terminal:
            # The terminal's settings once the program has ended land on the
            # screen, for tests of what the program left behind.
            script = '"$0" "$@" 2>>"$TOLV_CONSOLE_FILE"; code=$?; stty -a; exit $code'
        self.child = pexpect.spawn("/bin/sh", ["-c", script, program, *args], cwd=cwd,
                                   env={**env, "TOLV_CONSOLE_FILE": console.name},
                                   dimensions=(rows, COLUMNS))

    def read(self, timeout):
        """Bytes that arrived within `timeout` seconds; b"" if none; None at the end."""
        try:
            return self.child.read_nonblocking(65536, timeout=timeout)
        except pexpect.TIMEOUT:
            return b""
        except pexpect.EOF:
            return None

    def send(self, keys):
        self.child.send(keys)

    def hang_up(self):
        self.child.ptyproc.fileobj.close()

    def exit_code(self, timeout):
        end = time.time() + timeout
        while self.child.isalive():
            if time.time() > end:
                raise AssertionError("the node did not end")
            time.sleep(0.05)
        return self.child.exitstatus if self.child.signalstatus is None else -self.child.signalstatus


class _SocketLine:
    """The BBS's telnet connection: a connected TCP socket whose door end the
    node inherits and finds through DOOR32.SYS. Telnet commands from the door
    are kept apart from the screen bytes."""

    def __init__(self, console_on_line=False, window_rows=None):
        self.console_on_line = console_on_line
        self.window_rows = window_rows
        with socket.create_server(("127.0.0.1", 0)) as listener:
            self.caller = socket.create_connection(listener.getsockname())
            self.door_end, _ = listener.accept()
        self.commands = []
        self._pending = b""
        self.process = None

    def start(self, args, cwd, env, console):
        self.process = subprocess.Popen(
            [TOLVANE, *args], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=self.door_end if self.console_on_line else console,
            pass_fds=[self.door_end.fileno()])
        self.door_end.close()

    def read(self, timeout):
        ready, _, _ = select.select([self.caller], [], [], timeout)
        if not ready:
            return b""
        data = self.caller.recv(65536)
        if not data:
            return None
        return self._screen_bytes(self._pending + data)

    def _screen_bytes(self, data):
        out = bytearray()
        i = 0
        while i < len(data):
            if data[i] != IAC:
                out.append(data[i])
                i += 1
                continue
            if i + 1 >= len(data):
                break
            if data[i + 1] == IAC:
                out.append(IAC)
                i += 2
            elif data[i + 1] == SB:
                end = data.find(bytes([IAC, SE]), i)
                if end < 0:
                    break
                self.commands.append(data[i:end + 2])
                i = end + 2
            elif data[i + 1] in range(251, 255):
                if i + 2 >= len(data):
                    break
                self.commands.append(data[i:i + 3])
                if data[i:i + 3] == bytes([IAC, DO, NAWS]) and self.window_rows:
                    self.send(bytes([IAC, WILL, NAWS, IAC, SB, NAWS, 0, COLUMNS, 0,
                                     self.window_rows, IAC, SE]))
                i += 3
            else:
                self.commands.append(data[i:i + 2])
                i += 2
        self._pending = data[i:]
        return bytes(out)

    def send(self, keys):
        self.caller.sendall(keys if isinstance(keys, bytes) else keys.encode())

    def hang_up(self):
        self.caller.close()

    def exit_code(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the node did not end")
        finally:
            self.caller.close()


class ScreenHistory:
    """Every change of a row of a caller's screen, one after another, so that
    a text can be found where it appeared, as a caller notices it: at a
    place of a row whose previous content did not show it there. A node
    that sends only the cells that change never sends again what stays on
    the screen, so the bytes cannot tell when a prompt came back; and a text
    drawn again over itself does not appear again, as the caller sees
    nothing new. Rows are followed as each piece of the output changes them,
    so a text shown for a moment is found even when the next screen came
    with it in one read.

    A place in the history is an integer: the change's number times the
    columns of a row, plus the column, so places read in the order the
    changes came."""

    def __init__(self):
        self.rows = [" " * COLUMNS] * ROWS
        self.changes = []  # (row, its text before, its text after)
        self._searched = {}  # (text, start) -> changes searched without a find

    def note(self, screen):
        """Takes in the rows `screen` changed since the last note."""
        for y in sorted(screen.dirty):
            if y >= len(self.rows):
                continue
            line = screen.buffer[y]
            text = "".join(line[x].data for x in range(COLUMNS))
            if text != self.rows[y]:
                self.changes.append((y, self.rows[y], text))
                self.rows[y] = text
        screen.dirty.clear()

    def mark(self):
        """The place where the changes still to come begin."""
        return len(self.changes) * COLUMNS

    def find(self, text, start=0):
        """The place of the first appearance of `text` (within one row) at
        or after `start`, or -1."""
        first = self._searched.get((text, start), start // COLUMNS)
        for number in range(first, len(self.changes)):
            _, before, after = self.changes[number]
            column = after.find(text)
            while column >= 0:
                place = number * COLUMNS + column
                if place >= start and before[column:column + len(text)] != text:
                    return place
                column = after.find(text, column + 1)
        self._searched[(text, start)] = len(self.changes)
        return -1

    @staticmethod
    def after(place, text):
        """The place just past an appearance found at `place`, within its
        change: a later appearance of the same text in the same change, or
        any in the next, is still to be found."""
        return min(place + len(text), (place // COLUMNS + 1) * COLUMNS)


class WatchedScreen(pyte.Screen):
    """A pyte screen that tells its history of each change as it is made."""

    CHANGES = ("draw", "erase_in_display", "erase_in_line", "erase_characters",
               "delete_characters", "insert_characters", "delete_lines", "insert_lines",
               "index", "reverse_index", "linefeed", "reset", "alignment_display")

    def __init__(self, columns, rows):
        super().__init__(columns, rows)
        self.history = ScreenHistory()
        self.answer = None  # where a query's answer goes: the terminal's keys
        for name in self.CHANGES:
            setattr(self, name, self._watched(getattr(self, name)))

    def write_process_input(self, data):
        if self.answer:
            self.answer(data.encode())

    def _watched(self, change):
        def watched(*args, **kwargs):
            change(*args, **kwargs)
            self.history.note(self)
        return watched


class Node:
    """One TOLVANE process and the screen its caller sees (or one TOLVUTIL
    and its console, with program=TOLVUTIL)."""

    def __init__(self, game_dir, args=(), clock=None, line=None, program=TOLVANE,
                 report_terminal=False, console_on_line=False, rows=ROWS):
        """console_on_line: standard error is the caller's line itself (as
        some BBSes start doors), so console() stays empty. rows: the rows of
        the caller's terminal."""
        env = {k: v for k, v in os.environ.items() if k != "TOLV_CLOCK"}
        if clock:
            env["TOLV_CLOCK"] = clock
        env["TERM"] = "ansi"
        fd, self.console_path = tempfile.mkstemp(prefix="console-", suffix=".log", dir=game_dir.path)
        os.close(fd)
        self.screen = WatchedScreen(COLUMNS, rows)
        self.history = self.screen.history
        self._stream = pyte.ByteStream(self.screen)
        self.raw = bytearray()  # every byte the node sent, as sent
        self.ended = False
        with open(self.console_path, "wb") as console:
            if line is None:
                self.line = _PtyLine(program, args, game_dir.path, env, console,
                                     report_terminal, console_on_line, rows)
            else:
                self.line = line
                line.start(args, game_dir.path, env, console)
        self.screen.answer = self.line.send

    @classmethod
    def on_socket(cls, game_dir, drop_args=(), console_on_line=False, window_rows=None,
                  **kwargs):
        """A node whose caller comes over telnet: DOOR32.SYS names the socket.
        window_rows: the rows its client reports when asked (NAWS)."""
        line = _SocketLine(console_on_line, window_rows)
        drop = game_dir.door32(comm=2, handle=line.door_end.fileno(), **dict(drop_args))
        return cls(game_dir, args=[f"/D{drop}", *kwargs.pop("args", ())], line=line, **kwargs)

    def pump(self, timeout=0.05):
        """Feeds what the node sent into the screen; False once the line closed."""
        if self.ended:
            return False
        data = self.line.read(timeout)
        if data is None:
            self.ended = True
            return False
        self.raw += data
        self._stream.feed(data)
        return True

    def text(self):
        return "\n".join(self.screen.display)

    def row(self, number):
        """Screen row `number`, counted from 1."""
        return self.screen.display[number - 1]

    def cell(self, column, row):
        """(foreground, background, bold) of a cell, counted from 1."""
        char = self.screen.buffer[row - 1][column - 1]
        return char.fg, char.bg, char.bold

    def cursor(self):
        """(column, row) of the cursor, counted from 1."""
        return self.screen.cursor.x + 1, self.screen.cursor.y + 1

    def wait_for_cursor(self, column, row, timeout=10):
        end = time.time() + timeout
        while self.cursor() != (column, row):
            if time.time() > end or not self.pump(0.1) and self.cursor() != (column, row):
                raise AssertionError(f"cursor at {self.cursor()}, not {(column, row)}:\n"
                                     f"{self.text()}")
        return self

    def wait_for(self, text, timeout=10):
        end = time.time() + timeout
        while text not in self.text():
            if time.time() > end or not self.pump(0.1) and text not in self.text():
                raise AssertionError(f"{text!r} not on the screen:\n{self.text()}\n"
                                     f"console: {self.console()!r}")
        return self

    def stays_quiet(self, seconds):
        """True when the node is still running `seconds` later."""
        end = time.time() + seconds
        while time.time() < end:
            if not self.pump(0.05):
                return False
        return True

    def type(self, keys):
        self.line.send(keys)

    def hang_up(self):
        """Drops carrier: the BBS side of the line goes away."""
        self.line.hang_up()
        self.ended = True

    def wait_exit(self, timeout=10):
        """The exit code once the node has ended (-signal if killed)."""
        end = time.time() + timeout
        while self.pump(0.1):
            if time.time() > end:
                break
        return self.line.exit_code(max(end - time.time(), 1))

    def console(self):
        with open(self.console_path, "rb") as log:
            return log.read().decode("cp437")
