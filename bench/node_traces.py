"""Every node a benchmark starts runs under strace: import this before the
system tests' harness, which takes the program from TOLV_BIN when it is
first imported, and call trace_nodes once.

A lock on the game's files is taken by trying again after short pauses
(keyed/lock.cpp), so a wait runs from the first try that found the region
held to the try that took it; lock_waits reads them from traces made with
"-e trace=fcntl -ttt -T"."""

import glob
import os
import re
import tempfile

# With strace -f a line starts with the thread's id.
LOCK_TRY = re.compile(r"^(?:\d+ +)?([0-9.]+) fcntl\(\d+, F_OFD_SETLK, \{l_type=F_(?:WR|RD)LCK.*\) = (0|-1 EAGAIN)"
                      r".* <([0-9.]+)>")


def trace_nodes(strace_options):
    """Makes TOLV_BIN a wrapper that runs the node under strace with these
    options, one trace a node; returns the folder of the traces."""
    traces = tempfile.mkdtemp(prefix="tolv-node-traces-")
    program = os.path.abspath(os.environ.get("TOLV_BIN", "tolvane"))
    wrapper = os.path.join(traces, "tolvane")
    with open(wrapper, "w") as script:
        script.write("#!/bin/sh\n"
                     f'exec strace {strace_options} -o "{traces}/node.$$" "{program}" "$@"\n')
    os.chmod(wrapper, 0o755)
    os.environ["TOLV_BIN"] = wrapper
    return traces


def lock_waits(traces):
    """Seconds of each lock taken, by the process id of the node's strace
    (the wrapper's shell, which became strace)."""
    waits = {}
    for trace in glob.glob(os.path.join(traces, "node.*")):
        found, first_try = [], None
        with open(trace) as lines:
            for m in map(LOCK_TRY.search, lines):
                if not m:
                    continue
                at, taken, took = float(m.group(1)), m.group(2) == "0", float(m.group(3))
                if not taken:
                    first_try = at if first_try is None else first_try
                    continue
                found.append(at + took - (at if first_try is None else first_try))
                first_try = None
        waits[int(trace.rsplit(".", 1)[1])] = found
    return waits
