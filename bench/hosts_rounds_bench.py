"""Whole rounds at a full table whose five nodes are spread over the two
hosts of the GlusterFS rig (seats 1, 3, 5 on host A, 2 and 4 on host B), on
the real clock: rounds_bench.py's rounds (its figures on one disk are the
ones to set beside these), and the slowest wait for a lock of any node,
from each node's lock calls as strace times them (node_traces.py).

Needs root, network namespaces, FUSE, the glusterfs packages and strace.

    TOLV_BIN=build/tolvane TOLV_OVR=build/TOLVANE.OVR TOLV_CHECK=build/check/tolvcheck \\
    TOLV_PUT_SHOE=build/tests/system/put_shoe TOLV_TABLE_TOOL=build/tests/system/table_store_tool \\
    /usr/bin/python3 bench/hosts_rounds_bench.py [rounds]
"""

import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "system"))

from node_traces import lock_waits, trace_nodes  # noqa: E402

# Every node runs under strace, which times its lock calls.
TRACES = trace_nodes("-f --seccomp-bpf -e trace=fcntl -ttt -T")

import rounds_bench  # noqa: E402
import test_hosts  # noqa: E402


class FullTableOnTwoHosts(test_hosts.TwoHostTable, rounds_bench.FullTable):
    def setUp(self):
        test_hosts.TwoHostTable.setUp(self)
        self.clock = rounds_bench.RealClock()
        for game in self.hosts.values():
            game.write_control(ScreenDiff=self.screen_diff)
        self.start_measures()

    def caller(self, name, host=None):
        return super().caller(name, host or "AB"[len(self.callers) % 2])


def slowest_lock_wait():
    """Seconds, over every lock any node took."""
    return max([0.0] + [w for waits in lock_waits(TRACES).values() for w in waits])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        FullTableOnTwoHosts.rounds = int(sys.argv[1])
    result = unittest.main(argv=[sys.argv[0], "FullTableOnTwoHosts"], verbosity=0, exit=False).result
    print(f"slowest lock wait of any node: {slowest_lock_wait() * 1000:.1f} ms")
    shutil.rmtree(TRACES, ignore_errors=True)
    sys.exit(0 if result.wasSuccessful() else 1)
