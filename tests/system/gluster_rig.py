"""The two-host rig (scripts/gluster-rig.sh) for tests and benchmarks: a
GlusterFS volume mounted once by host A and once by host B, and game
directories whose DATA is that volume as each host sees it.

A node on a host is a node whose DATA is that host's mount: its every file
call goes through that host's FUSE client and network link, so cutting the
link cuts the node off the volume, as on a real machine."""

import contextlib
import errno
import fcntl
import os
import struct
import subprocess
import tempfile
import time

from tolv_harness import SOURCE_ROOT, GameDir

SCRIPT = os.path.join(SOURCE_ROOT, "scripts", "gluster-rig.sh")


def unavailable():
    """Why this machine cannot run the rig (no root, FUSE or network
    namespaces), or None. Missing packages are no reason: scripts/test.sh
    installs them, and a test that finds them missing fails."""
    check = subprocess.run([SCRIPT, "can-run"], capture_output=True, text=True)
    if check.returncode == 0 or "not installed" in check.stderr:
        return None
    return check.stderr.strip()


class Rig:
    """A rig of its own, up from construction until down(). It belongs to
    `owner` (by default this process): once that has ended, the next rig
    made on the machine takes this one down, if nothing did before."""

    def __init__(self, owner=None):
        parent = tempfile.mkdtemp(prefix="tolv-rig-")
        self.dir = os.path.join(parent, "rig")
        self._parent = parent
        owner = os.getpid() if owner is None else owner
        try:
            subprocess.run([SCRIPT, "up", self.dir, str(owner)], check=True, timeout=180)
        except BaseException:
            with contextlib.suppress(OSError):
                os.rmdir(parent)
            raise
        os.mkdir(self.mount("A", "DATA"))

    def mount(self, host, *names):
        return os.path.join(self.dir, host, *names)

    def cut(self, host):
        subprocess.run([SCRIPT, "cut", self.dir, host], check=True)

    def mend(self, host, timeout=90):
        """The link back up; returns once the host's client has reconnected
        and its mount answers again."""
        subprocess.run([SCRIPT, "mend", self.dir, host], check=True)
        end = time.time() + timeout
        while True:
            try:
                os.listdir(self.mount(host, "DATA"))
                return
            except OSError:
                if time.time() > end:
                    raise AssertionError(f"host {host}'s mount did not come back")
                time.sleep(0.5)

    def down(self):
        """Takes the rig down, unless another rig's making did already."""
        if os.path.exists(self.dir):
            subprocess.run([SCRIPT, "down", self.dir], check=True, timeout=180)
        with contextlib.suppress(FileNotFoundError):
            os.rmdir(self._parent)

    def game_dir(self, host, **settings):
        """A game directory of its own on `host` whose DATA is the volume
        through that host's mount."""
        game = GameDir(**settings)
        os.rmdir(game.data_path())
        os.symlink(self.mount(host, "DATA"), game.data_path().rstrip("/"))
        return game


def lock_byte_0(path):
    """A descriptor of `path` whose open holds byte 0, which every region a
    node locks covers (an open file description's lock, as the nodes'), or
    None when another holder has it."""
    fd = os.open(path, os.O_RDWR)
    try:
        fcntl.fcntl(fd, fcntl.F_OFD_SETLK, struct.pack("hhqqi4x", fcntl.F_WRLCK, os.SEEK_SET, 0, 1, 0))
        return fd
    except OSError as e:
        os.close(fd)
        if e.errno in (errno.EAGAIN, errno.EACCES):
            return None
        raise
