"""A live table on the real clock: five scripted callers on real TOLVANE
nodes sit at one table and act as soon as they are asked (bet 10, go on,
stand), round after round. Prints

  - per round: its seconds and the rounds an hour that makes, and the bytes
    and writes the first caller's node sent for it (writes to its line,
    counted by strace);
  - the delay from a card put on the table in the shared table files (the
    deal, the dealer's cards) to each other seat's screen (the first bytes
    that node sends after the change;
    the seat that made the change is left out, its screen drawn by the step
    itself: the last to type, or the last whose part of the phase ended,
    within half a second before it; where several parts were seen ended at
    once, all of those seats): p50, p95 and max;
  - an idle seated node (every caller seated, nobody betting) over
    IDLE_SECONDS: its share of one core (/proc), its calls on files a
    second and its disk syncs a minute (strace -c), and the bytes a second
    its caller is sent.

    TOLV_BIN=build/tolvane TOLV_OVR=build/TOLVANE.OVR TOLV_PUT_SHOE=build/tests/system/put_shoe \\
    TOLV_TABLE_TOOL=build/tests/system/table_store_tool /usr/bin/python3 bench/rounds_bench.py [rounds] [whole]

With `whole` the nodes draw every screen whole (TOLV.CTL ScreenDiff No),
as before only changed cells were sent.
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "system"))

import game_records  # noqa: E402
import test_rounds  # noqa: E402
from table_store import TableStore  # noqa: E402
from game_records import wait_until  # noqa: E402

IDLE_SECONDS = 60  # two rounds nobody bets in, and more
# System calls on files and the locks on them; the waits for the caller's
# line (poll, select, sleeps) and the writes to it are not counted.
FILE_CALLS = {"openat", "open", "close", "read", "pread64", "write", "pwrite64", "lseek", "fcntl",
              "fstat", "newfstatat", "statx", "stat", "fsync", "fdatasync", "flock", "ftruncate",
              "rename", "unlink", "access"}


class RealClock:
    """The clock of the nodes as they run for callers: one second a second
    (the test clock's setting at speed 1, so the harness can read it)."""

    def __init__(self):
        self.anchor = int(time.time())
        self.setting = f"1,20260314120000,{self.anchor}"

    def now(self):
        return 12 * 3600 + time.time() - self.anchor


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def pid_of(caller):
    return caller.node.line.child.pid


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class FullTable(test_rounds.RoundTable, unittest.TestCase):
    mode = "ansi"
    rounds = 2
    screen_diff = "Yes"

    def setUp(self):
        super().setUp()
        self.clock = RealClock()
        self.game.write_control(ScreenDiff=self.screen_diff)
        self.start_measures()

    def start_measures(self):
        self.typed_at = {}     # caller -> when it last typed
        self.arrivals = {}     # caller -> times its node sent bytes
        self.delays = []

    def pump_timed(self, callers):
        for c in callers:
            before = len(c.node.raw)
            c.node.pump(0)
            if len(c.node.raw) > before:
                self.arrivals.setdefault(c, []).append(time.time())

    def type(self, caller, keys):
        self.typed_at[caller] = time.time()
        caller.type(keys)

    def play_round(self, callers):
        """Bets, goes on, stands; notes each card put on the table and when
        every other seat's node next sent something."""
        changes = []
        last = None
        numbers = {c: c.number() for c in callers}
        ended = {}  # caller -> when its seat's part of a phase was last seen ended
        for c in callers:
            self.type(c, "10\r")
        while True:
            self.pump_timed(callers)
            t = game_records.table(self.game)
            now = time.time()
            if t is not None and last is not None:
                for c in callers:
                    if numbers[c] in t.chairs:
                        seat = t.chairs.index(numbers[c])
                        if last.actions[seat] and not t.actions[seat]:
                            ended[c] = now
            if t is not None and last is not None and any(
                    not was and now_card for was, now_card in zip(last.data + last.cards, t.data + t.cards)):
                # The last to type; the seats whose part ended last (seen
                # ended at one look: one of them made the change).
                typist = max(callers, key=lambda c: self.typed_at.get(c, 0))
                makers = {typist} if now - self.typed_at.get(typist, 0) < 0.5 else set()
                last_end = max(ended.values(), default=0)
                if now - last_end < 0.5:
                    makers |= {c for c, at in ended.items() if at == last_end}
                # When the change was committed (its journal entry written): a
                # quick node may show it before this loop, busy with five
                # nodes, reads it.
                written = os.stat(self.game.data_path("Jack1.jnl")).st_mtime
                changes.append((min(written, now), [c for c in callers if c not in makers]))
            last = t or last
            if self.answer_prompts(callers, self.type):
                break
            time.sleep(0.005)
        for c in callers:
            self.wait_text(c, test_rounds.BET)
        for at, seats in changes:
            for c in seats:
                later = [t for t in self.arrivals.get(c, []) if t >= at]
                if later:
                    self.delays.append(later[0] - at)

    def test_rounds(self):
        callers = [self.caller(n) for n in ("Al Ames", "Bob Baker", "Cy Cole", "Di Dee", "Ed Eng")]
        # One after the other, so that the seats follow the callers' order;
        # the table held meanwhile, so that the rounds start with all five.
        store = TableStore(self.game, self.clock.setting)
        store.hold_between_rounds(int(self.clock.now()) + 3600)
        for c in callers:
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
            wait_until(lambda: c.name in game_records.players(self.game) and
                       c.number() in self.seats(), f"{c.name} seated", timeout=120)
        store.hold_between_rounds(int(self.clock.now()))
        for c in callers:
            self.wait_text(c, test_rounds.BET, timeout=120)
        trace = tempfile.NamedTemporaryFile(prefix="tolv-writes-", suffix=".log", delete=False).name
        tracer = subprocess.Popen(["strace", "-qq", "-p", str(pid_of(callers[0])), "-e", "trace=write,writev",
                                   "-e", "signal=none", "-o", trace])
        time.sleep(0.5)
        seconds_all = 0.0
        for n in range(1, self.rounds + 1):
            start, sent, writes = time.time(), len(callers[0].node.raw), self.line_writes(trace)
            self.play_round(callers)
            seconds = time.time() - start
            seconds_all += seconds
            print(f"round {n}: {seconds:.1f} s ({3600 / seconds:.0f} rounds an hour), "
                  f"{len(callers[0].node.raw) - sent} bytes and {self.line_writes(trace) - writes} "
                  f"writes to one ANSI caller", flush=True)
        tracer.send_signal(signal.SIGINT)
        tracer.wait()
        os.unlink(trace)
        print(f"{self.rounds} rounds: {3600 * self.rounds / seconds_all:.0f} rounds an hour")
        if self.delays:
            print(f"a change in the shared files on another seat's screen after "
                  f"{percentile(self.delays, 0.5):.2f} s median, {percentile(self.delays, 0.95):.2f} s p95, "
                  f"{max(self.delays):.2f} s max ({len(self.delays)} screens)", flush=True)
        self.idle(callers)

    def line_writes(self, trace):
        with open(trace, errors="replace") as log:
            return sum(1 for line in log if re.match(r"(\d+ +)?writev?\(1,", line))

    def idle(self, callers):
        """Nobody bets from now on; the second seat's node is measured."""
        node = callers[1]
        start, cpu, sent = time.time(), cpu_seconds(pid_of(node)), len(node.node.raw)
        while time.time() - start < IDLE_SECONDS:
            self.pump_timed(callers)
            time.sleep(0.05)
        share = (cpu_seconds(pid_of(node)) - cpu) / (time.time() - start)
        sent_a_second = (len(node.node.raw) - sent) / (time.time() - start)
        summary = tempfile.NamedTemporaryFile(prefix="tolv-idle-", suffix=".log", delete=False).name
        tracer = subprocess.Popen(["strace", "-c", "-f", "-p", str(pid_of(node)), "-o", summary])
        start = time.time()
        while time.time() - start < IDLE_SECONDS:
            self.pump_timed(callers)
            time.sleep(0.05)
        tracer.send_signal(signal.SIGINT)
        tracer.wait()
        elapsed = time.time() - start
        file_calls = all_calls = syncs = 0
        with open(summary) as log:
            for line in log:
                fields = line.split()
                if len(fields) >= 5 and fields[-1] not in ("syscall", "total") and fields[3].isdigit():
                    all_calls += int(fields[3])
                    if fields[-1] in FILE_CALLS:
                        file_calls += int(fields[3])
                    if fields[-1] in ("fsync", "fdatasync"):
                        syncs += int(fields[3])
        os.unlink(summary)
        print(f"an idle seated node ({IDLE_SECONDS} s, nobody betting): {100 * share:.2f} % of a core, "
              f"{file_calls / elapsed:.1f} file calls a second ({all_calls / elapsed:.1f} system calls), "
              f"{60 * syncs / elapsed:.1f} disk syncs a minute; {sent_a_second:.1f} bytes a second to its caller",
              flush=True)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        FullTable.rounds = int(sys.argv[1])
    if "whole" in sys.argv[2:]:
        FullTable.screen_diff = "No"
    unittest.main(argv=[sys.argv[0]], verbosity=0)
