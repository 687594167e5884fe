"""A busy casino on the real clock: TABLES full tables of five scripted
callers each, on real TOLVANE nodes sharing one game directory, every
caller acting as soon as asked (bet 10, go on, stand). The sixth caller on
sees the tables and opens the next one; the rest of each five join it.
Every node runs under strace timing its lock calls. Fifty callers' screens
are too many for the system tests' terminal emulation on a small machine,
so the driver reads each caller's bytes as plain text (escape sequences
dropped) and the nodes draw every screen whole (ScreenDiff No), which keeps
each prompt's text whole in the bytes. Prints, per table:

  - rounds an hour over the playing window;
  - another seat's screen after a card is put on the table (the deal, the
    dealer's cards): from the moment this driver first reads the change in
    the shared table file to the first bytes each other seat's node sends
    after it, p50/p95/max (the seat that made the change is left out, as
    rounds_bench.py does);
  - the lock waits of its five nodes (every lock taken on the game's files,
    from the first try that found it held): p95 and max;
  - its nodes' share of one core while playing, and while idle (seated,
    nobody betting), mean and max.

    TOLV_BIN=build/tolvane TOLV_OVR=build/TOLVANE.OVR TOLV_PUT_SHOE=build/tests/system/put_shoe \\
    TOLV_TABLE_TOOL=build/tests/system/table_store_tool /usr/bin/python3 bench/tables_bench.py \\
    [tables] [playing seconds] [idle seconds]
"""

import os
import re
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "system"))

from node_traces import lock_waits, trace_nodes  # noqa: E402

TRACES = trace_nodes("--seccomp-bpf -e trace=fcntl -ttt -T")

import game_records  # noqa: E402
import test_rounds  # noqa: E402
from game_records import wait_until  # noqa: E402
from rounds_bench import RealClock, cpu_seconds, percentile  # noqa: E402
from test_table import TEXTS, Caller  # noqa: E402

SEATS = 5
ESCAPE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")


class PlainText:
    """What a node sent, as text without its escape sequences: it stands in
    for the caller's terminal emulation (the node feeds it)."""

    def __init__(self):
        self.text = ""

    def feed(self, data):
        self.text += ESCAPE.sub(b"", bytes(data)).decode("cp437")


class PlainCaller(Caller):
    """A scripted caller that finds its prompts in the plain text."""

    def __init__(self, *args):
        super().__init__(*args)
        self.node._stream = self.plain = PlainText()

    def mark(self):
        return len(self.plain.text)

    def find(self, text, start=None):
        return self.plain.text.find(text, self.seen if start is None else start)

    def past(self, place, text):
        self.seen = place + len(text)

    def arrive(self, alias=None):
        self.expect_text("Press any key to continue", timeout=120).type("k")
        if alias is not None:
            self.expect("enrol", timeout=120).type("Y").expect("alias", timeout=120).type(alias + "\r")
        return self


class Table:
    """One table's callers and what was measured of it."""

    def __init__(self, number, callers):
        self.number, self.callers = number, callers
        self.last = None
        self.typed_at = {}
        self.arrivals = {c: [] for c in callers}
        self.changes = []  # (when seen, the seats that did not make it)
        self.delays = []
        self.rounds = 0
        self.betting = False


class BusyCasino(test_rounds.RoundTable, unittest.TestCase):
    mode = "ansi"
    tables = 10
    playing_seconds = 300
    idle_seconds = 60

    def setUp(self):
        super().setUp()
        self.clock = RealClock()
        self.game.write_control(ScreenDiff="No")

    def caller(self, name):
        c = PlainCaller(self.game, self.clock, name, self.mode)
        self.callers.append(c)
        return c

    def node_pid(self, caller):
        """The game program's own process (strace runs it as its child)."""
        tracer = caller.node.line.child.pid
        with open(f"/proc/{tracer}/task/{tracer}/children") as children:
            kids = children.read().split()
        return int(kids[0]) if kids else tracer

    def seat(self, table, place):
        c = self.caller(f"Table{table:02d} Seat{place}")
        c.arrive(f"T{table}S{place}")
        if table > 1:
            key = "N" if place == 1 else str(table % 10)
            self.wait_text(c, TEXTS["ansi"]["floor"], timeout=120).type(key)
        self.wait_text(c, TEXTS["ansi"]["join"], timeout=120).type("Y")
        wait_until(lambda: self.pump_all() or (
            (t := game_records.table(self.game, table)) and c.number() in t.chairs),
            f"{c.name} seated", timeout=120)
        return c

    def pump_table(self, t):
        for c in t.callers:
            before = len(c.node.raw)
            c.node.pump(0)
            if len(c.node.raw) > before:
                t.arrivals[c].append(time.time())

    def step(self, t):
        """One look at a table: bets when every seat is asked, answers the
        offers and the turns, notes the cards put on the table."""
        self.pump_table(t)
        now = time.time()
        rec = game_records.table(self.game, t.number)
        if rec is not None and t.last is not None and any(
                not was and card for was, card in zip(t.last.data + t.last.cards, rec.data + rec.cards)):
            typist = max(t.callers, key=lambda c: t.typed_at.get(c, 0))
            makers = {typist} if now - t.typed_at.get(typist, 0) < 0.5 else set()
            t.changes.append((now, [c for c in t.callers if c not in makers]))
        t.last = rec or t.last

        def type_keys(c, keys):
            t.typed_at[c] = time.time()
            c.type(keys)

        if not t.betting and all(c.find(test_rounds.BET) >= 0 for c in t.callers):
            for c in t.callers:
                c.past(c.find(test_rounds.BET), test_rounds.BET)
                type_keys(c, "10\r")
            t.betting = True
        elif t.betting and self.answer_prompts(t.callers, type_keys):
            t.rounds += 1
            t.betting = False

    def test_tables(self):
        tables = []
        for number in range(1, self.tables + 1):
            tables.append(Table(number, [self.seat(number, p) for p in range(1, SEATS + 1)]))
        print(f"{self.tables * SEATS} callers seated at {self.tables} tables", flush=True)
        pids = {c: self.node_pid(c) for t in tables for c in t.callers}

        cpu = {c: cpu_seconds(p) for c, p in pids.items()}
        start = time.time()
        while time.time() - start < self.playing_seconds:
            for t in tables:
                self.step(t)
            time.sleep(0.002)
        playing = time.time() - start
        playing_share = {c: (cpu_seconds(p) - cpu[c]) / playing for c, p in pids.items()}
        for t in tables:
            for at, seats in t.changes:
                for c in seats:
                    later = [a for a in t.arrivals[c] if a >= at]
                    if later:
                        t.delays.append(later[0] - at)

        cpu = {c: cpu_seconds(p) for c, p in pids.items()}
        start = time.time()
        while time.time() - start < self.idle_seconds:
            self.pump_all()
            time.sleep(0.05)
        idle = time.time() - start
        idle_share = {c: (cpu_seconds(p) - cpu[c]) / idle for c, p in pids.items()}

        waits = lock_waits(TRACES)
        print(f"table  rounds/h  screen p50/p95/max s  lock wait p95/max ms  "
              f"core playing mean/max %  core idle mean/max %")
        for t in tables:
            d = t.delays or [0.0]
            w = [x for c in t.callers for x in waits.get(c.node.line.child.pid, [])] or [0.0]
            ps = [100 * playing_share[c] for c in t.callers]
            ids = [100 * idle_share[c] for c in t.callers]
            print(f"{t.number:5d}  {3600 * t.rounds / playing:8.0f}  "
                  f"{percentile(d, 0.5):6.2f} {percentile(d, 0.95):5.2f} {max(d):5.2f}        "
                  f"{1000 * percentile(w, 0.95):7.1f} {1000 * max(w):7.1f}         "
                  f"{sum(ps) / len(ps):6.2f} {max(ps):6.2f}            "
                  f"{sum(ids) / len(ids):5.2f} {max(ids):5.2f}", flush=True)


if __name__ == "__main__":
    for attribute, arg in zip(("tables", "playing_seconds", "idle_seconds"), sys.argv[1:]):
        setattr(BusyCasino, attribute, int(arg))
    result = unittest.main(argv=[sys.argv[0]], verbosity=0, exit=False).result
    shutil.rmtree(TRACES, ignore_errors=True)
    sys.exit(0 if result.wasSuccessful() else 1)
