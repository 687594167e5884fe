"""Nodes on two hosts sharing one game on a real network file system: the
two-host GlusterFS rig (scripts/gluster-rig.sh), a node per caller, each on
host A's or host B's mount of the volume. Needs root, network namespaces
and FUSE; skipped, saying so, on a machine without them."""

import os
import subprocess
import tempfile
import unittest
from unittest import mock

import game_records
import gluster_rig
from game_records import wait_until
from player_store import PlayerStore
from soak import screen_bank
from table_store import TableStore
from test_dead_node import LONGEST_BEAT
from test_rounds import A, BET, J, K, Q, TURN, RoundTable, suit2
from test_table import SPEED, Caller, Clock

TOLVCHECK = os.environ.get("TOLV_CHECK", "tolvcheck")
LOCK_WATCH_LIB = os.environ.get("TOLV_LOCK_WATCH_LIB", "liblock_watch.so")

# Real seconds the volume's server takes at most to free a cut-off host's
# locks (its keep-alive and TCP time-outs, scripts/gluster-rig.sh).
LOCKS_FREED = 5

# What a node whose file calls stall tells its caller, and its console line
# when it gives up.
FILES_UNREACHABLE = "cannot be reached just now"
CALL_STALLED = "has not come back for"

# Seats 1 and 2 get 19 each, the dealer 17: the first two suits of the
# shoe in another order, so the shoe still holds every card four times
# (tolvcheck checks that while the table stands).
_DEAL = [10, K, Q, 9, suit2(9), 7]
NINETEENS_AGAINST_SEVENTEEN = _DEAL + [c for c in range(1, 27) if c not in _DEAL]


class TwoHostTable(RoundTable):
    """A table whose callers' nodes run on host A or host B."""

    mode = "ansi"

    def setUp(self):
        reason = gluster_rig.unavailable()
        if reason:
            self.skipTest(f"no two-host rig on this machine: {reason}")
        self.rig = gluster_rig.Rig()
        self.addCleanup(self.rig.down)
        self.hosts = {h: self.rig.game_dir(h) for h in ("A", "B")}
        for game in self.hosts.values():
            self.addCleanup(game.remove)
        self.game = self.hosts["A"]  # the records, read through host A's mount
        self.clock = Clock()
        self.callers = []

    def tearDown(self):
        for caller in self.callers:
            try:
                caller.drop()
            except AssertionError:
                pass  # a node still hanging on a cut mount ends with the rig

    def caller(self, name, host="A", lock_marks=None):
        """lock_marks: a directory where the node marks its waits for and
        holds of the table file's region (lock_watch.cpp)."""
        watch = {"LD_PRELOAD": LOCK_WATCH_LIB, "TOLV_LOCK_WATCH": lock_marks,
                 "TOLV_LOCK_WATCH_FILE": "Jack1.dat"} if lock_marks else {}
        with mock.patch.dict(os.environ, watch):
            c = Caller(self.hosts[host], self.clock, name, self.mode)
        self.callers.append(c)
        return c

    def lock_marks(self, host):
        return tempfile.mkdtemp(prefix="lock-marks-", dir=self.hosts[host].path)

    def sit_down(self, name, alias, host, lock_marks=None):
        c = self.caller(name, host, lock_marks)
        c.arrive(alias).expect("join").type("Y")
        wait_until(lambda: name.upper() in game_records.players(self.game) and
                   c.number() in self.seats(), f"{name} seated", timeout=60)
        return c

    def report(self, host):
        """The fatal report of host's nodes (they share its game
        directory), or None."""
        try:
            with open(os.path.join(self.hosts[host].path, "SEFARO.ERR")) as report:
                return report.read()
        except FileNotFoundError:
            return None

    def assert_check_clean(self):
        check = subprocess.run([TOLVCHECK, self.game.path], capture_output=True, text=True,
                               timeout=120)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)


class TwoHostsTest(TwoHostTable, unittest.TestCase):
    def test_nodes_on_both_hosts_chat_and_play_rounds_from_known_shoes(self):
        store = TableStore(self.game, self.clock.setting)
        store.hold_between_rounds(int(self.clock.now()) + 600)
        ann = self.sit_down("Ann Able", "Ann", "A")
        bob = self.sit_down("Bob Baker", "Bob", "B")
        cy = self.sit_down("Cy Cole", "Cy", "A")
        self.assertEqual(self.seats(), [ann.number(), bob.number(), cy.number(), 0, 0])

        # Chat crosses the hosts both ways.
        ann.type("C2From host A\rto seat two\r")
        self.wait_text(bob, "Message from seat 1:")
        bob.type("C3From host B\r\r")
        self.wait_text(cy, "Message from seat 2:")
        self.wait_text(cy, "From host B")

        # The hold ends; rounds from known shoes. The deal goes seat 1, 2,
        # 3, dealer, then again; everybody stands.
        store.hold_between_rounds(int(self.clock.now()))
        names = {ann: "ANN ABLE", bob: "BOB BAKER", cy: "CY COLE"}
        # 19, 18 and 16 against the dealer's 17.
        self.start_round([10, 10, 10, 10, 9, 8, 6, 7], {ann: 10, bob: 20, cy: 30})
        self.play_along([ann, bob, cy])
        self.expect_banks({names[ann]: 110, names[bob]: 120, names[cy]: 70})
        # A blackjack for seat 2 (paid 3 to 2); 20 and 20 push against 20.
        self.start_round([K, A, 10, 10, 10, K, Q, J], {ann: 10, bob: 10, cy: 10})
        self.play_along([ann, bob, cy])
        self.expect_banks({names[ann]: 110, names[bob]: 135, names[cy]: 70})

        for c in (ann, bob, cy):
            self.wait_text(c, BET, timeout=60).type("X")
            c.leaves()
        self.assert_check_clean()

    def test_callers_enrolling_at_once_on_both_hosts_get_numbers_of_their_own(self):
        # A fresh install each time: the first node makes the files on its
        # host while the others, on both hosts, open them and enrol.
        data = self.rig.mount("A", "DATA")
        names = [f"PLAYER {n}" for n in range(1, 6)]
        for install in range(1, 6):
            for name in os.listdir(data):
                os.unlink(os.path.join(data, name))
            nodes = [PlayerStore(self.hosts["AB"[i % 2]]).enrolling_node((name, name, 100, 0))
                     for i, name in enumerate(names)]
            for node in nodes:
                output, _ = node.communicate(timeout=120)
                self.assertEqual(node.returncode, 0, f"install {install}: {output}")
            numbers = {p.name: p.number for p in game_records.players(self.game).values()}
            self.assertEqual(sorted(numbers), names, f"install {install}")
            self.assertEqual(sorted(numbers.values()), [1, 2, 3, 4, 5], f"install {install}: {numbers}")
            self.assertEqual(PlayerStore(self.game).master_count(), 5, f"install {install}")
        self.assert_check_clean()

    def test_a_host_cut_while_its_node_holds_the_table_lock_loses_its_seat_and_nothing_else(self):
        self.game = self.hosts["B"]  # host A's mount hangs while A is cut off
        marks = self.lock_marks("A")
        ann = self.sit_down("Ann Able", "Ann", "A", lock_marks=marks)
        bob = self.sit_down("Bob Baker", "Bob", "B")
        self.start_round(NINETEENS_AGAINST_SEVENTEEN, {ann: 10, bob: 10})
        self.answer(ann, "go on", "G")
        self.answer(bob, "go on", "G")
        self.wait_text(ann, TURN)

        # Ann's node stops inside a step on the table file, holding its
        # region; her host is cut off, and her node goes on into calls that
        # do not come back.
        ann_number = ann.number()  # read through host A's mount while it still answers
        hold = os.path.join(marks, "hold")
        open(hold, "w").close()
        wait_until(lambda: os.path.exists(os.path.join(marks, "held")),
                   "Ann's node holding the table file", timeout=60)
        cut_at = self.clock.now()
        self.rig.cut("A")
        os.unlink(hold)
        wait_until(lambda: ann_number not in self.seats(), "the cut host's seat freed",
                   timeout=120)
        self.assertLessEqual(self.clock.now() - cut_at, 2 * LONGEST_BEAT + 1 + LOCKS_FREED * SPEED,
                             "the seat outlived the dead-seat bound")
        self.play_along([bob])
        self.expect_banks({"BOB BAKER": 110})

        # Back on the network (or, cut off long, before), the cut node ends
        # through the fatal report instead of writing on.
        self.rig.mend("A")
        ann.node.wait_exit(timeout=120)
        self.assertRegex(self.report("A") or "", r"Error \d+: ", ann.node.console())
        self.assert_check_clean()
        # Every bank a caller was last shown is the one the records keep;
        # Ann's stake, on the table when she was cut off, is lost.
        shown = {c.name: screen_bank(c.node) for c in (ann, bob)}
        self.assertEqual(shown, {"ANN ABLE": 90, "BOB BAKER": 110})
        self.assertEqual({name: self.banks()[name] for name in shown}, shown)

        # A new node on that host plays on.
        cy = self.sit_down("Cy Cole", "Cy", "A")
        self.assertEqual(self.seats()[:2], [cy.number(), bob.number()], "seat 1 is free again")
        self.start_round(NINETEENS_AGAINST_SEVENTEEN, {cy: 10, bob: 10})
        self.play_along([cy, bob])
        self.expect_banks({"BOB BAKER": 120, "CY COLE": 110})
        for c in (cy, bob):
            self.wait_text(c, BET, timeout=60).type("X")
            c.leaves()
        self.assert_check_clean()

    def test_a_node_waiting_for_a_lock_on_a_cut_host_ends_and_the_host_plays_on_after_the_mend(self):
        marks = self.lock_marks("B")
        bob = self.sit_down("Bob Baker", "Bob", "B", lock_marks=marks)
        self.wait_text(bob, BET, timeout=60)

        # Another process holds the table file's region; once Bob's node
        # waits for it, his host is cut off.
        held = gluster_rig.lock_byte_0(self.game.data_path("Jack1.dat"))
        self.assertIsNotNone(held, "the table file's region")
        try:
            wait_until(lambda: os.path.exists(os.path.join(marks, "waiting")),
                       "Bob's node waiting for the table file", timeout=60)
            self.rig.cut("B")
        finally:
            os.close(held)

        # His node tells him, and once its call has stalled past its
        # patience it gives up with its report, the host still cut off.
        self.wait_text(bob, FILES_UNREACHABLE, timeout=60)
        wait_until(lambda: self.report("B") and CALL_STALLED in bob.node.console(),
                   "Bob's node's report", timeout=120)
        self.assertIn("Error 1009: ", self.report("B"))

        # After the mend the node is gone, and the same mount serves a new
        # node: Bob sits down again.
        self.rig.mend("B")
        bob.node.wait_exit(timeout=120)
        again = self.sit_down("Bob Baker", None, "B")
        self.wait_text(again, BET, timeout=60)
        self.assert_check_clean()

class SeparateRigsTest(unittest.TestCase):
    """Every rig has names of its own: rigs up at once on one machine leave
    each other alone, and a rig whose run was killed is taken down by the
    next one made."""

    def setUp(self):
        reason = gluster_rig.unavailable()
        if reason:
            self.skipTest(f"no two-host rig on this machine: {reason}")

    def assert_serves(self, rig, text):
        """What host A writes host B reads, and A's lock stops B's."""
        with open(rig.mount("A", "DATA", "probe"), "w") as probe:
            probe.write(text)
        with open(rig.mount("B", "DATA", "probe")) as probe:
            self.assertEqual(probe.read(), text)
        held = gluster_rig.lock_byte_0(rig.mount("A", "DATA", "probe"))
        self.assertIsNotNone(held, "host A's lock")
        try:
            self.assertIsNone(gluster_rig.lock_byte_0(rig.mount("B", "DATA", "probe")),
                              "host B locked what host A holds")
        finally:
            os.close(held)

    def test_rigs_side_by_side_and_one_left_over_by_a_killed_run(self):
        kept = gluster_rig.Rig()
        self.addCleanup(kept.down)
        run = subprocess.Popen(["sleep", "600"])  # a run that will be killed
        self.addCleanup(run.kill)
        left = gluster_rig.Rig(owner=run.pid)
        self.addCleanup(left.down)
        with open(os.path.join(left.dir, "name")) as name:
            left_name = name.read().strip()
        self.assert_serves(kept, "kept")
        self.assert_serves(left, "left")

        run.kill()
        run.wait()
        third = gluster_rig.Rig()
        self.addCleanup(third.down)
        self.assertFalse(os.path.exists(left.dir), "the left-over rig's directory")
        with open("/proc/self/mountinfo") as mounts:
            self.assertNotIn(left.dir, mounts.read(), "the left-over rig's mounts")
        namespaces = subprocess.run(["ip", "netns", "list"], capture_output=True, text=True).stdout
        self.assertNotIn(left_name, namespaces, "the left-over rig's namespaces")
        self.assert_serves(kept, "kept on")
        self.assert_serves(third, "third")

        third.down()
        self.assert_serves(kept, "kept after the third went")


if __name__ == "__main__":
    unittest.main()
